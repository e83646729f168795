// The page of tri_trace --format=html in a real browser (Debian's Chromium,
// driven by Playwright): opened from a file, stepped, played and used from the
// keyboard as a user would, with screenshots kept as artifacts.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace), TRI_ARTIFACTS
// where screenshots go (default build/web-artifacts); chromium.js finds the
// browser.
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { sauter, lancer } = require("./chromium.js");

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");
const artefacts = process.env.TRI_ARTIFACTS || path.join(racine, "build/web-artifacts");

let browser;
let dossier;
let trace40;

function ecrirePage(nom, ...args) {
  const fichier = path.join(dossier, nom);
  fs.writeFileSync(fichier, execFileSync(triTrace, ["--format=html", ...args], { maxBuffer: 1 << 28 }));
  return fichier;
}

before(async () => {
  if (sauter) {
    return;
  }
  dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tri-page-"));
  fs.mkdirSync(artefacts, { recursive: true });
  trace40 = JSON.parse(execFileSync(triTrace, ["--format=json", "irf", "40"]).toString());
  ecrirePage("irf40.html", "irf", "40");
  ecrirePage("irf1000.html", "irf", "1000");
  browser = await lancer();
});

after(async () => {
  await browser?.close();
  if (dossier) {
    fs.rmSync(dossier, { recursive: true, force: true });
  }
});

// Opens a page from its file; what it requests and writes as errors is kept.
async function ouvrir(nom, options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const url = pathToFileURL(path.join(dossier, nom)).href;
  const suivi = { requetes: [], erreurs: [] };
  page.on("request", (r) => {
    if (r.url() !== url) {
      suivi.requetes.push(r.url());
    }
  });
  page.on("console", (m) => {
    if (m.type() === "error") {
      suivi.erreurs.push(m.text());
    }
  });
  page.on("pageerror", (e) => suivi.erreurs.push(String(e)));
  const debut = performance.now();
  await page.goto(url);
  await page.locator('body[data-pret="oui"]').waitFor();
  suivi.ouverture = performance.now() - debut;
  return { context, page, suivi };
}

function panneau(page, label) {
  return page.getByRole("region", { name: new RegExp(`^${label}`) });
}

async function valeursDesBarres(p) {
  return p
    .locator(".barre")
    .evaluateAll((barres) =>
      barres.map((b) => ({ valeur: Number(b.dataset.value), hauteur: b.getBoundingClientRect().height })),
    );
}

function trier(t) {
  return t.slice().sort((a, b) => a - b);
}

test("the page steps through the quick sort, back, and plays to the end", { skip: sauter }, async () => {
  // Without motion, the bars stand at their heights as soon as a step is drawn.
  const { context, page, suivi } = await ouvrir("irf40.html", {
    viewport: { width: 1280, height: 900 },
    reducedMotion: "reduce",
  });
  const taille = fs.statSync(path.join(dossier, "irf40.html")).size;
  // A figure for the record, not a test of speed.
  console.log(`irf 40: ${taille} bytes, open in ${suivi.ouverture.toFixed(0)} ms`);
  const rapide = trace40.traces.find((t) => t.letter === "r");
  const n = rapide.steps.length;
  const p = panneau(page, "Tri Rapide");
  const avancer = p.getByRole("button", { name: "Step forward" });
  for (let k = 0; k < n; k += 1) {
    await avancer.click();
  }
  assert.equal(await avancer.isDisabled(), true);
  const barres = await valeursDesBarres(p);
  const attendu = trier(rapide.initial);
  assert.deepEqual(
    barres.map((b) => b.valeur),
    attendu,
  );
  assert.deepEqual(attendu, rapide.final);
  // Heights follow the values: ascending, and in proportion.
  const haut = Math.max(...attendu);
  const plusHaute = Math.max(...barres.map((b) => b.hauteur));
  for (let k = 0; k < barres.length; k += 1) {
    assert.ok(
      Math.abs(barres[k].hauteur - (plusHaute * attendu[k]) / haut) <= 1.5,
      `bar ${k}: ${barres[k].hauteur} px for ${attendu[k]}, the highest ${plusHaute} px for ${haut}`,
    );
    assert.ok(k === 0 || barres[k].hauteur >= barres[k - 1].hauteur, `bar ${k} is lower than the one before`);
  }
  await p.getByText(`Step ${n} of ${n}: partition`).waitFor();

  const reculer = p.getByRole("button", { name: "Step back" });
  for (let k = 0; k < n; k += 1) {
    await reculer.click();
  }
  assert.deepEqual(
    (await valeursDesBarres(p)).map((b) => b.valeur),
    rapide.initial,
  );
  assert.equal(await reculer.isDisabled(), true);

  // Play every panel together, at full speed, to the end.
  await page.getByLabel("Speed").fill("60");
  await page.getByRole("group", { name: "All panels" }).getByRole("button", { name: /Play/ }).click();
  for (const t of trace40.traces) {
    const q = panneau(page, t.label.trim());
    const mouvements = { i: "Shifts", r: "Exchanges", f: "Writes" }[t.letter];
    const total = t.totals[mouvements.toLowerCase()];
    await q.locator('dd[data-compte="Step"]', { hasText: `${t.steps.length} of ${t.steps.length}` }).waitFor();
    assert.equal(
      await q.locator('dd[data-compte="Comparisons"]').textContent(),
      `${t.totals.comparisons} (total ${t.totals.comparisons})`,
    );
    assert.equal(await q.locator(`dd[data-compte="${mouvements}"]`).textContent(), `${total} (total ${total})`);
    assert.deepEqual(
      (await valeursDesBarres(q)).map((b) => b.valeur),
      trier(t.initial),
    );
  }
  await page.screenshot({ path: path.join(artefacts, "page-1280.png"), fullPage: true });
  assert.deepEqual(suivi.requetes, []);
  assert.deepEqual(suivi.erreurs, []);
  await context.close();
});

test("the keyboard does what the buttons do", { skip: sauter }, async () => {
  const { context, page, suivi } = await ouvrir("irf40.html");
  const rapide = trace40.traces.find((t) => t.letter === "r");
  const n = rapide.steps.length;
  const p = panneau(page, "Tri Rapide");
  const etape = p.locator('dd[data-compte="Step"]');
  await p.focus();
  await page.keyboard.press("ArrowRight");
  assert.equal(await etape.textContent(), `1 of ${n}`);
  await page.keyboard.press("End");
  assert.equal(await etape.textContent(), `${n} of ${n}`);
  await page.keyboard.press("ArrowLeft");
  assert.equal(await etape.textContent(), `${n - 1} of ${n}`);
  await page.keyboard.press("Home");
  assert.equal(await etape.textContent(), `0 of ${n}`);
  // The other panels did not move.
  assert.equal(await panneau(page, "Tri Fusion").locator('dd[data-compte="Step"]').textContent(), `0 of 39`);
  await page.keyboard.press(" ");
  await p.getByRole("button", { name: /Pause/ }).waitFor();
  await page.keyboard.press(" ");
  await p.getByRole("button", { name: /Play/ }).waitFor();
  // From outside the panels, the keys move all of them.
  await page.locator("h1").click();
  await page.keyboard.press("End");
  for (const t of trace40.traces) {
    const s = t.steps.length;
    assert.equal(await panneau(page, t.label.trim()).locator('dd[data-compte="Step"]').textContent(), `${s} of ${s}`);
  }
  // Every control is reached by Tab.
  const atteints = new Set();
  for (let k = 0; k < 40; k += 1) {
    await page.keyboard.press("Tab");
    atteints.add(await page.evaluate(() => document.activeElement.getAttribute("aria-label")));
  }
  for (const nom of ["First step", "Step back", "Step forward", "Last step"]) {
    assert.ok(atteints.has(nom), `${nom} is not reached by Tab`);
  }
  assert.deepEqual(suivi.requetes, []);
  assert.deepEqual(suivi.erreurs, []);
  await context.close();
});

test("narrow screens, reduced motion and the largest trace", { skip: sauter }, async () => {
  const etroit = await ouvrir("irf40.html", { viewport: { width: 320, height: 800 }, reducedMotion: "reduce" });
  const largeur = await etroit.page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(largeur <= 320, `the page is ${largeur} px wide at 320`);
  const transition = await etroit.page
    .locator(".barre")
    .first()
    .evaluate((b) => getComputedStyle(b).transitionDuration);
  assert.equal(transition, "0s");
  await etroit.page.screenshot({ path: path.join(artefacts, "page-320.png"), fullPage: true });
  assert.deepEqual(etroit.suivi.erreurs, []);
  await etroit.context.close();

  const grand = await ouvrir("irf1000.html", { viewport: { width: 1280, height: 900 } });
  const taille = fs.statSync(path.join(dossier, "irf1000.html")).size;
  // A figure for the record, not a test of speed.
  console.log(`irf 1000: ${taille} bytes, open in ${grand.suivi.ouverture.toFixed(0)} ms`);
  await grand.page.getByRole("group", { name: "All panels" }).getByRole("button", { name: "Last step" }).click();
  const p = panneau(grand.page, "Tri Rapide");
  const valeurs = (await valeursDesBarres(p)).map((b) => b.valeur);
  assert.equal(valeurs.length, 1000);
  assert.deepEqual(valeurs, trier(valeurs));
  assert.deepEqual(grand.suivi.requetes, []);
  assert.deepEqual(grand.suivi.erreurs, []);
  await grand.context.close();
});
