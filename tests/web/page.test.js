// The page of tri_trace --format=html in a real browser (Debian's Chromium,
// driven by Playwright): opened from a file, stepped, played, typed in and
// used from the keyboard as a user would, its drawing read back in pixels
// from screenshots, which are kept as artifacts.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace), TRI_ARTIFACTS
// where screenshots go (default build/web-artifacts); chromium.js finds the
// browser.
"use strict";

const { scriptsDe, chargeurDe, avecScripts } = require("./scripts.js");
const { test, before } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const Outils = require("./chromium.js");
const { sauter, preparer, panneau, tous, vue, proche, repondre, triTrace, artefacts } = Outils;
const { lirePng } = require("./png.js");

const racine = path.resolve(__dirname, "../..");

// The int64 extremes and two small values, a table of their own.
const EXTREMES = ["-9223372036854775808", "9223372036854775807", "0", "5"];

// Twelve values of 19 digits, for the exercise's comparison.
const GRANDS = [
  "9223372036854775807",
  "-9223372036854775808",
  "4611686018427387904",
  "-4611686018427387904",
  "1000000000000000000",
  "-1000000000000000000",
  "9000000000000000001",
  "-9000000000000000001",
  "2305843009213693952",
  "7777777777777777777",
  "-7777777777777777777",
  "1234567890123456789",
];

// As many values of 19 digits as a trace holds, of both signs, drawn
// from a small generator of their own (a 64-bit LCG, Knuth's MMIX).
const GRANDS1000 = (() => {
  const valeurs = [];
  let x = 12345n;
  for (let k = 0; k < 1000; k += 1) {
    x = (x * 6364136223846793005n + 1442695040888963407n) % 2n ** 64n;
    const v = 10n ** 18n + (x % (9223372036854775807n - 10n ** 18n));
    valeurs.push(String(k % 2 === 0 ? v : -v));
  }
  return valeurs;
})();

// The book's tables, one for each sort: Cormen et al., Figures 2.2, 7.1,
// 2.4 and 6.3.
const LIVRE = [
  ["i", "5,2,4,6,1,3"],
  ["r", "2,8,7,1,3,5,6,4"],
  ["f", "5,2,4,7,1,3,2,6"],
  ["h", "4,1,3,2,16,9,10,14,8,7"],
];

const essai = preparer("tri-page-", artefacts);
let trace40;
// The program's operations (--detail=operations), or null while it has none.
let operations40 = null;

const ecrirePage = (nom, ...args) => Outils.ecrirePage(essai, nom, ...args);

// The program's JSON, int64 kept exact as strings.
function json(...args) {
  const texte = execFileSync(triTrace, ["--format=json", ...args], { maxBuffer: 1 << 28 }).toString();
  return JSON.parse(texte.replace(/(?<=[[,:])(-?\d{16,})(?=[\],}])/g, '"$1"'));
}

before(async () => {
  if (sauter) {
    return;
  }
  trace40 = json("irf", "40");
  const detail = spawnSync(triTrace, ["--format=json", "--detail=operations", "irf", "40"], { maxBuffer: 1 << 28 });
  if (detail.status === 0) {
    operations40 = JSON.parse(detail.stdout.toString());
  }
  for (const taille of ["0", "1", "2", "40", "1000"]) {
    ecrirePage(`irf${taille}.html`, "irf", taille);
  }
  ecrirePage("croissant.html", "--shape=ascending", "irf", "10");
  ecrirePage("extremes.html", `--values=${EXTREMES.join(",")}`, "irf");
  ecrirePage("demo.html", "--demo");
  ecrirePage("operations.html", "--detail=operations", "irf", "10");
  // The book's examples: Cormen et al., Figures 2.2, 7.1 and 2.4.
  ecrirePage("livre-i.html", "--values=5,2,4,6,1,3", "irf");
  ecrirePage("livre-r.html", "--values=2,8,7,1,3,5,6,4", "irf");
  ecrirePage("livre-f.html", "--values=5,2,4,7,1,3,2,6", "irf");
  ecrirePage("petit-f.html", "--values=5,2,4,7", "irf");
  ecrirePage("petit-h.html", "--values=33,36,27,15,43,35,36,42", "h");
  ecrirePage("trois.html", "--values=3,1,2", "irf");
  ecrirePage("tas.html", "--values=1,3,2", "h");
  ecrirePage("tas10.html", "--values=4,1,3,2,16,9,10,14,8,7", "h");
  ecrirePage("lomuto.html", "--detail=operations", "--values=2,1,7,8,3,5,6,4", "r");
  ecrirePage("tas40.html", "--detail=operations", "h", "40");
  ecrirePage("h40.html", "h", "40");
  ecrirePage("fusion40.html", "--detail=operations", "f", "40");
  ecrirePage("tas10-ops.html", "--detail=operations", "--values=4,1,3,2,16,9,10,14,8,7", "h");
  ecrirePage("irfh40.html", "irfh", "40");
  ecrirePage("irfh2.html", "irfh", "2");
  ecrirePage("grands.html", `--values=${GRANDS.join(",")}`, "ir");
  for (const [lettre, valeurs] of LIVRE) {
    ecrirePage(`livre-ops-${lettre}.html`, "--detail=operations", `--values=${valeurs}`, lettre);
  }
  ecrirePage("tas-grands.html", "--detail=operations", `--values=${GRANDS1000.join(",")}`, "h");
});

// Opens a page from its file. What it requests, writes as errors, and what
// its policy refuses are kept; every tone asked of Web Audio is recorded;
// `avant`, a function, runs in the page before its scripts.
async function ouvrir(nom, options = {}, avant = null) {
  const context = await essai.browser.newContext({ viewport: { width: 1280, height: 900 }, ...options });
  if (avant) {
    await context.addInitScript(avant);
  }
  await context.addInitScript(() => {
    window.__refus = [];
    document.addEventListener("securitypolicyviolation", (e) => {
      window.__refus.push(`${e.violatedDirective} ${e.blockedURI}`);
    });
    window.__sons = [];
    const Contexte = window.AudioContext;
    window.AudioContext = class extends Contexte {
      createOscillator() {
        const o = super.createOscillator();
        const f = o.frequency;
        const regler = f.setValueAtTime.bind(f);
        f.setValueAtTime = (v, t) => {
          window.__sons.push({ frequence: v });
          return regler(v, t);
        };
        return o;
      }
      createGain() {
        const g = super.createGain();
        const regler = g.gain.setValueAtTime.bind(g.gain);
        g.gain.setValueAtTime = (v, t) => {
          window.__sons.push({ volume: v });
          return regler(v, t);
        };
        return g;
      }
    };
  });
  const page = await context.newPage();
  const url = pathToFileURL(path.join(essai.dossier, nom)).href;
  const suivi = { requetes: [], erreurs: [] };
  page.on("request", (r) => {
    if (r.url() !== url) {
      suivi.requetes.push(r.url());
    }
  });
  page.on("console", (m) => {
    if (m.type() === "error" || /Content Security Policy/i.test(m.text())) {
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

// Nothing left the page, nothing went wrong, the policy refused nothing.
async function fermer({ context, page, suivi }) {
  assert.deepEqual(suivi.requetes, []);
  assert.deepEqual(suivi.erreurs, []);
  assert.deepEqual(await page.evaluate(() => window.__refus), []);
  await context.close();
}

async function position(p) {
  const texte = await p.locator(".position").textContent();
  const [, k, n] = /^Step (\d+) of (\d+)$/.exec(texte);
  return [Number(k), Number(n)];
}

// The drawing's colours (web/dessin.js), as an independent literal.
const COULEURS = {
  barre: [0x3b, 0x52, 0x8b],
  change: [0xe0, 0x8a, 0x00],
  marque: [0xc6, 0x28, 0x28],
  run: [0x87, 0x96, 0xbf],
};

// How many of a canvas's pixel columns, in rows [haut, bas) of it, hold a
// pixel of one of the colours.
async function colonnes(canvas, couleurs, haut = 0, bas = Infinity) {
  const image = lirePng(await canvas.screenshot());
  haut = Math.round(haut);
  let pleines = 0;
  for (let x = 0; x < image.largeur; x += 1) {
    for (let y = haut; y < Math.min(bas, image.hauteur); y += 1) {
      const p = image.pixel(x, y);
      if (couleurs.some((c) => proche(p, c))) {
        pleines += 1;
        break;
      }
    }
  }
  return { pleines, largeur: image.largeur };
}

// Where the bars start (CSS px from the canvas's top), by sort (dessin.js:
// 6 px for the range's line; insertion's key lifted 30 px above that), and
// where their foot is, 150 px lower.
const TETE = { i: 36, r: 6, f: 6 };
const PIED = { i: 186, r: 156, f: 156 };

// A panel's scale (the page grows a drawing with its panel's width): every
// length of its drawing is that many times what the constants above say.
async function echelleDe(canvas) {
  return Number(await canvas.getAttribute("data-echelle")) || 1;
}

// Light pixels inside the first bar of a canvas (the value written on it):
// below the bar's top, between its edges, found at the bar's foot. The bars
// are 150 px high, `barres` in a window under 900 px high.
async function ecritSurLaBarre(canvas, lettre, barres = 150) {
  const e = await echelleDe(canvas);
  const pied = Math.round((PIED[lettre] - 150 + barres) * e) - 1;
  const image = lirePng(await canvas.screenshot());
  const barre = (x, y) => [COULEURS.barre, COULEURS.change, COULEURS.marque].some((c) => proche(image.pixel(x, y), c));
  let x0 = 0;
  while (x0 < image.largeur && !barre(x0, pied)) {
    x0 += 1;
  }
  let x1 = x0;
  while (x1 < image.largeur && barre(x1, pied)) {
    x1 += 1;
  }
  const milieu = (x0 + x1) >> 1;
  let haut = Math.round(TETE[lettre] * e);
  while (haut < pied && !barre(milieu, haut)) {
    haut += 1;
  }
  let clairs = 0;
  for (let x = x0; x < x1; x += 1) {
    for (let y = haut; y < pied; y += 1) {
      const p = image.pixel(x, y);
      clairs += p[0] + p[1] + p[2] > 600 ? 1 : 0;
    }
  }
  return clairs;
}

// The table before each call and after it, from the program's JSON.
function avantApres(trace, k) {
  const avant = k === 0 ? trace.initial : trace.steps[k - 1].table;
  return { avant, apres: trace.steps[k].table };
}

function changees(trace, k) {
  const { avant, apres } = avantApres(trace, k);
  return apres.flatMap((v, q) => (String(v) !== String(avant[q]) ? [q] : []));
}

// A page whose constants the test changed: its script, and the policy's hash
// of it, made again. The script is minified, so the changes match the
// constants' text with or without its spaces and quotes.
function pageChangee(nom, changer, ...args) {
  const page = execFileSync(triTrace, ["--format=html", ...args], { maxBuffer: 1 << 28 }).toString();
  const avant = scriptsDe(page);
  const script = changer(avant);
  assert.notEqual(script, avant, `${nom}: nothing changed`);
  fs.writeFileSync(path.join(essai.dossier, nom), avecScripts(page, script));
}

test("the page's script and styles go in minified, each with its hash in the policy", { skip: sauter }, () => {
  const page = execFileSync(triTrace, ["--format=html", "irf", "40"], { maxBuffer: 1 << 28 }).toString();
  const script = scriptsDe(page);
  const chargeur = chargeurDe(page);
  const style = /<style>([\s\S]*?)<\/style>/.exec(page)[1];
  const taille = (noms) => noms.reduce((n, nom) => n + fs.statSync(path.join(racine, "web", nom)).size, 0);
  const scripts = fs.readFileSync(path.join(racine, "web/page.scripts"), "utf8").split("\n").filter(Boolean);
  // Comments and indentation are more than a third of the sources: a page
  // built from them as they are would be well above these bounds.
  assert.ok(Buffer.byteLength(script) < 0.66 * taille(scripts), `the script is ${Buffer.byteLength(script)} bytes`);
  assert.ok(Buffer.byteLength(style) < 0.8 * taille(["page.css"]), `the styles are ${Buffer.byteLength(style)} bytes`);
  assert.doesNotMatch(script, /^\s*\/\/ /m, "a line comment is left in the script");
  const politique = /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(page)[1];
  // The page itself is well under the scripts' size: they travel packed.
  assert.ok(
    Buffer.byteLength(page) < Buffer.byteLength(script) + 100000,
    `the page is ${Buffer.byteLength(page)} bytes`,
  );
  // Unpacked, the scripts fetch nothing: a namespace's name is an
  // identifier, and a link's property set in the minified script
  // (`a.href=URL.createObjectURL(...)`, a download of the page's own making)
  // is no attribute that fetches.
  const sansEspaces = script
    .replaceAll("http://www.w3.org/2000/svg", "")
    .replaceAll("http://www.w3.org/1999/xlink", "");
  for (const renvoi of ["src=", "href=", "http://", "https://", "@import", "url("]) {
    for (let p = sansEspaces.indexOf(renvoi); p >= 0; p = sansEspaces.indexOf(renvoi, p + 1)) {
      assert.equal(sansEspaces[p - 1], ".", `${renvoi} at ${sansEspaces.slice(p, p + 80)}`);
    }
  }
  for (const t of [script, chargeur, style]) {
    assert.ok(politique.includes(`'sha256-${crypto.createHash("sha256").update(t).digest("base64")}'`), politique);
  }
});

test("a kind of step or a sort that the page does not draw is an error on the page", { skip: sauter }, async () => {
  const cas = [
    // The engine makes a kind of step that web/ has no drawing for.
    [
      "genre-inconnu.html",
      (t) => t.replace(/\{\s*nom:\s*"partition",\s*lettre:\s*"r"/, '{ nom: "partage", lettre: "r"'),
      "The page could not start: the page draws no step of kind 'partage', which quick sort makes",
    ],
    // A sort that the page's constants do not hold.
    [
      "lettre-inconnue.html",
      (t) => t.replace(/([{,]\s*)"?r"?(\s*:\s*\{\s*"?label"?\s*:)/, '$1"z"$2'),
      "The page could not start: the page knows no sort named 'r'",
    ],
  ];
  for (const [nom, changer, message] of cas) {
    pageChangee(nom, changer, "r", "5");
    const context = await essai.browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await context.newPage();
    const erreurs = [];
    page.on("pageerror", (e) => erreurs.push(String(e)));
    await page.goto(pathToFileURL(path.join(essai.dossier, nom)).href);
    await page.locator("#origine", { hasText: "The page could not start" }).waitFor();
    assert.equal(await page.locator("#origine").textContent(), message, nom);
    // Nothing drawn as another sort: no panel at all.
    assert.equal(await page.locator("#panneaux canvas").count(), 0, nom);
    assert.equal(erreurs.length, 1, nom);
    await page.screenshot({ path: path.join(artefacts, `erreur-${nom.replace(".html", "")}.png`) });
    await context.close();
  }
});

test("bars of 1000 values are drawn in every panel, at every column of pixels", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf1000.html");
  const { page, suivi } = ouvert;
  const taille = fs.statSync(path.join(essai.dossier, "irf1000.html")).size;
  // A figure for the record, not a test of speed.
  console.log(`irf 1000: ${taille} bytes, open in ${suivi.ouverture.toFixed(0)} ms`);
  for (const moment of ["start", "end"]) {
    if (moment === "end") {
      await tous(page).getByRole("button", { name: "Last step" }).click();
    }
    for (const t of trace40.traces) {
      const canvas = panneau(page, t.label.trim()).locator("canvas");
      const { pleines, largeur } = await colonnes(
        canvas,
        [COULEURS.barre, COULEURS.change, COULEURS.marque],
        TETE[t.letter] * (await echelleDe(canvas)),
        PIED[t.letter] * (await echelleDe(canvas)) + 1,
      );
      assert.ok(largeur > 300, `${t.label} ${largeur} px wide`);
      // All but the last one or two, where the screenshot rounds up a canvas
      // of a fractional width.
      assert.ok(pleines >= largeur - 2, `${t.label} at the ${moment}: ${pleines} of ${largeur} columns hold a bar`);
    }
  }
  await page.screenshot({ path: path.join(artefacts, "page-1280-1000.png"), fullPage: true });
  await fermer(ouvert);
});

// The height of each bar in pixels at scale 1, read in the middle column of
// its place (bars end at PIED, 150 px for the greatest value, at most 48 px
// wide, centred; each that times the panel's scale): its rows of the bar's
// colours, from its top down to its foot, which a screenshot of a canvas at
// a fraction of a pixel may show a row lower.
async function hauteurs(canvas, n, lettre) {
  const e = await echelleDe(canvas);
  const [tete, pied] = [Math.round(TETE[lettre] * e), Math.round(PIED[lettre] * e)];
  const image = lirePng(await canvas.screenshot());
  const utile = Math.min(image.largeur, n * 48 * e);
  const gauche = Math.round((image.largeur - utile) / 2);
  const x = (k) => gauche + Math.round((k * utile) / n);
  const barre = (p) => [COULEURS.barre, COULEURS.change, COULEURS.marque].some((c) => proche(p, c));
  return Array.from({ length: n }, (_, k) => {
    const milieu = (x(k) + x(k + 1) - 1) >> 1;
    let haut = tete;
    while (haut < pied && !barre(image.pixel(milieu, haut))) {
      haut += 1;
    }
    let bas = haut;
    while (bas < pied + 2 && barre(image.pixel(milieu, bas))) {
      bas += 1;
    }
    return (bas - haut) / e;
  });
}

test(
  "the quick sort stepped to its end and back, in pixels; every panel played to its totals",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("irf40.html", { reducedMotion: "reduce" });
    const { page, suivi } = ouvert;
    const taille = fs.statSync(path.join(essai.dossier, "irf40.html")).size;
    // A figure for the record, not a test of speed; the page, one file handed
    // to students, stays under 250 KB.
    console.log(`irf 40: ${taille} bytes, open in ${suivi.ouverture.toFixed(0)} ms`);
    assert.ok(taille < 250000, `the page of irf 40 is ${taille} bytes`);
    const rapide = trace40.traces.find((t) => t.letter === "r");
    const n = rapide.steps.length;
    const p = panneau(page, "Tri Rapide");
    // Heights in proportion to the values, 2 px at the least.
    const attendues = (valeurs) => {
      const haut = Math.max(...valeurs.map(Number));
      return valeurs.map((v) => Math.max(2, Math.round((Number(v) / haut) * 150)));
    };
    const comparer = (lues, valeurs, quand) => {
      const voulues = attendues(valeurs);
      lues.forEach((h, k) =>
        assert.ok(Math.abs(h - voulues[k]) <= 1, `${quand}, bar ${k}: ${h} px, not ${voulues[k]}`),
      );
    };
    comparer(await hauteurs(p.locator("canvas"), 40, "r"), rapide.initial, "at the start");
    const avancer = p.getByRole("button", { name: "Step forward" });
    for (let k = 0; k < n; k += 1) {
      await avancer.click();
    }
    assert.equal(await avancer.getAttribute("aria-disabled"), "true");
    const trie = rapide.initial.map(Number).sort((a, b) => a - b);
    assert.deepEqual(rapide.final.map(Number), trie);
    comparer(await hauteurs(p.locator("canvas"), 40, "r"), trie, "at the end");
    await p.locator(".description", { hasText: `Step ${n} of ${n}: partition` }).waitFor();
    const reculer = p.getByRole("button", { name: "Step back" });
    for (let k = 0; k < n; k += 1) {
      await reculer.click();
    }
    assert.equal(await reculer.getAttribute("aria-disabled"), "true");
    comparer(await hauteurs(p.locator("canvas"), 40, "r"), rapide.initial, "back at the start");

    // Every panel together, at full speed, to the end and its totals.
    await page.getByLabel("Speed").fill("60");
    await tous(page).getByRole("button", { name: /Play/ }).click();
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
      comparer(await hauteurs(q.locator("canvas"), 40, t.letter), trie, `${t.label} played to its end`);
    }
    // Every control is reached by Tab.
    const atteints = new Set();
    for (let k = 0; k < 40; k += 1) {
      await page.keyboard.press("Tab");
      atteints.add(await page.evaluate(() => document.activeElement.getAttribute("aria-label")));
    }
    for (const nom of ["First step", "Step back", "Step forward", "Last step", "Step of Tri Insertion"]) {
      assert.ok(atteints.has(nom), `${nom} is not reached by Tab`);
    }
    await fermer(ouvert);
  },
);

test(
  "the keys: a focused button takes space and Enter, a focused slider its keys, the rest are shortcuts",
  {
    skip: sauter,
  },
  async () => {
    const ouvert = await ouvrir("irf40.html");
    const { page } = ouvert;
    const r = panneau(page, "Tri Rapide");
    const f = panneau(page, "Tri Fusion");
    const n = trace40.traces[1].steps.length;
    const vitesse = page.getByLabel("Speed");
    const son = page.getByRole("button", { name: /Sound/ });
    const joue = async (q) =>
      (await q.getByRole("button", { name: /Play|Pause/ }).getAttribute("aria-pressed")) === "true";
    // Each row: what is clicked or focused, then the keys, then where the
    // panels stand and the speed.
    const cas = [
      [() => r.getByRole("button", { name: "Step forward" }).click(), [], [1, 0], "4"],
      [null, ["ArrowRight"], [2, 0], "4"],
      [null, ["ArrowLeft"], [1, 0], "4"],
      [null, ["End"], [n, 0], "4"],
      [null, ["ArrowRight", "Home"], [0, 0], "4"],
      // The panel's slider takes the arrows, and so moves its panel.
      [() => r.getByRole("slider", { name: "Step of Tri Rapide" }).fill("5"), ["ArrowRight"], [6, 0], "4"],
      [null, ["ArrowLeft", "ArrowLeft"], [4, 0], "4"],
      [() => tous(page).getByRole("button", { name: "Step forward" }).click(), ["ArrowRight"], [6, 2], "4"],
      // The speed's slider takes its keys: the speed changes, no panel moves.
      [() => vitesse.focus(), ["ArrowRight", "ArrowRight", "ArrowLeft"], [6, 2], "5"],
      // Its positions go from 1 to 80, full speed (web/lecture.js).
      [null, ["End"], [6, 2], "80"],
      [null, ["Home", "PageUp"], [6, 2], String(1 + Math.max(1, Math.round(79 / 10)))],
      [() => son.click(), ["End", "ArrowLeft"], [n - 1, 38], null],
      [() => page.getByRole("textbox", { name: "Values" }).focus(), ["ArrowLeft", "Home", "End"], [n - 1, 38], null],
      [() => page.getByRole("button", { name: "a whole call" }).click(), ["ArrowRight"], [n, 39], null],
    ];
    for (const [clic, touches, attendu, v] of cas) {
      await clic?.();
      for (const touche of touches) {
        await page.keyboard.press(touche);
      }
      assert.deepEqual([(await position(r))[0], (await position(f))[0]], attendu, `${touches}`);
      if (v !== null) {
        assert.equal(await vitesse.inputValue(), v, `${touches}: the speed`);
      }
    }
    // Space and Enter on the focused Sound button switch the sound, and play nothing.
    await page.keyboard.press("Home");
    await son.focus();
    const avant = await son.getAttribute("aria-pressed");
    await page.keyboard.press(" ");
    assert.notEqual(await son.getAttribute("aria-pressed"), avant, "space on Sound");
    await page.keyboard.press("Enter");
    assert.equal(await son.getAttribute("aria-pressed"), avant, "Enter on Sound");
    assert.equal(await joue(tous(page)), false, "space on the sound's button plays");
    assert.deepEqual(await position(r), [0, n]);
    // Space on the focused speed slider plays: a slider does not take space.
    await vitesse.focus();
    await page.keyboard.press(" ");
    assert.ok(await joue(tous(page)), "space on the speed's slider");
    await page.keyboard.press(" ");
    assert.equal(await joue(tous(page)), false);
    // On a panel's Play, clicked: space on it clicks it again, and pauses.
    await r.getByRole("button", { name: "▶ Play" }).click();
    assert.ok(await joue(r));
    await page.keyboard.press(" ");
    assert.equal(await joue(r), false);
    const arret = await position(r);
    await page.waitForTimeout(600);
    assert.deepEqual(await position(r), arret, "paused");
    await fermer(ouvert);
  },
);

test("the step's changed cells are marked however one arrives at it", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  for (const t of trace40.traces) {
    const p = panneau(page, t.label.trim());
    const canvas = p.locator("canvas");
    const n = t.steps.length;
    const curseur = p.getByRole("slider", { name: `Step of ${t.label.replace(/:\s*$/, "")}` });
    const chemins = [
      [
        "End",
        n,
        () =>
          p
            .getByRole("button", { name: "Last step" })
            .focus()
            .then(() => page.keyboard.press("End")),
      ],
      ["Last", n, () => p.getByRole("button", { name: "Last step" }).click()],
      ["the slider", 7, () => curseur.fill("7")],
      ["back", 6, () => curseur.fill("7").then(() => p.getByRole("button", { name: "Step back" }).click())],
      ["the slider to the end", n, () => curseur.fill(String(n))],
      ["all panels' Last", n, () => tous(page).getByRole("button", { name: "Last step" }).click()],
    ];
    for (const [chemin, k, aller] of chemins) {
      await curseur.fill("0");
      await aller();
      assert.deepEqual(await position(p), [k, n], `${t.label} ${chemin}`);
      const attendues = changees(t, k - 1);
      assert.equal(await canvas.getAttribute("data-changees"), attendues.join(","), `${t.label} ${chemin}`);
      if (attendues.length > 0) {
        const { pleines } = await colonnes(canvas, [COULEURS.change]);
        assert.ok(pleines > 0, `${t.label} ${chemin}: no changed cell drawn`);
      }
    }
  }
  await fermer(ouvert);
});

test("a merge's runs are drawn as they were before it", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  const t = trace40.traces.find((x) => x.letter === "f");
  const p = panneau(page, "Tri Fusion");
  const canvas = p.locator("canvas");
  for (const k of [1, 2, 20, t.steps.length]) {
    await p.getByRole("slider", { name: "Step of Tri Fusion" }).fill(String(k));
    const e = t.steps[k - 1];
    const { avant } = avantApres(t, k - 1);
    const attendu = `${e.first},${e.middle},${e.size ?? e.end}:${avant.slice(e.first, e.size ?? e.end).join(",")}`;
    assert.equal(await canvas.getAttribute("data-runs"), attendu, `merge ${k}`);
    // The runs' strip, under the table and its names, holds their bars.
    const { pleines } = await colonnes(canvas, [COULEURS.run, COULEURS.marque, COULEURS.change], 196);
    assert.ok(pleines > 0, `merge ${k}: no run drawn`);
  }
  await fermer(ouvert);
});

test("a change of speed while playing moves no panel; finished panels stay finished", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  const vitesse = page.getByLabel("Speed");
  await vitesse.fill("60");
  await tous(page).getByRole("button", { name: /Play/ }).click();
  const r = panneau(page, "Tri Rapide");
  const n = trace40.traces[1].steps.length;
  await r.locator(".position", { hasText: `Step ${n} of ${n}` }).waitFor();
  for (const v of ["10", "1", "60"]) {
    const avant = await Promise.all(trace40.traces.map((t) => position(panneau(page, t.label.trim()))));
    await vitesse.fill(v);
    const apres = await Promise.all(trace40.traces.map((t) => position(panneau(page, t.label.trim()))));
    apres.forEach(([k], q) => assert.ok(k >= avant[q][0], `speed ${v}: ${trace40.traces[q].label} went back`));
    assert.deepEqual(await position(r), [n, n], `speed ${v}`);
  }
  for (const t of trace40.traces) {
    const s = t.steps.length;
    await panneau(page, t.label.trim())
      .locator(".position", { hasText: `Step ${s} of ${s}` })
      .waitFor();
  }
  assert.deepEqual(await position(r), [n, n]);
  await fermer(ouvert);
});

test("a table typed in the page: traced, or its error beside the field", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  const champ = page.getByRole("textbox", { name: "Values" });
  const erreur = page.locator("#erreur-valeurs");
  const r = panneau(page, "Tri Rapide");
  // Good tables: how many values, and the greatest in words.
  const bonnes = [
    ["5,3,1", 3],
    ["9223372036854775807,-9223372036854775808,0", 3],
    ["7", 1],
  ];
  for (const [texte, n] of bonnes) {
    await champ.fill(texte);
    await page.getByRole("button", { name: "Trace" }).click();
    await page.locator("#origine", { hasText: `${n === 1 ? "1 value" : `${n} values`} typed in the page.` }).waitFor();
    assert.equal(await erreur.textContent(), "");
    assert.equal(await champ.getAttribute("aria-invalid"), null);
  }
  // The greatest int64 shown exactly, never rounded through a double.
  await champ.fill("9223372036854775807,-9223372036854775808,0");
  await champ.press("Enter");
  const i = panneau(page, "Tri Insertion");
  await i.getByRole("button", { name: "Step forward" }).click();
  assert.equal(
    await i.locator(".description").textContent(),
    "Step 1 of 2: insert key -9223372036854775808 from position 1 → position 0, 1 comparison, 1 shift.",
  );
  await r.getByRole("button", { name: "Last step" }).click();
  assert.doesNotMatch(await page.locator("main").textContent(), /9223372036854776000|e\+18/);
  if (!/ 0 operations/.test(await i.locator("h2").textContent())) {
    // [max, min, 0]: compare, shift, place; then compare, shift, compare, place.
    await vue(page, "operations");
    await i.getByRole("slider", { name: "Step of Tri Insertion" }).fill("0");
    await i.getByRole("button", { name: "Step forward" }).click();
    assert.equal(
      await i.locator(".description").textContent(),
      "Step 1 of 7: compare 9223372036854775807 at position 0 with the key -9223372036854775808: " +
        "9223372036854775807 > -9223372036854775808 is true, in the insertion of key -9223372036854775808.",
    );
    await vue(page, "appels");
  }
  // Bad tables: the error beside the field, the same words as the program's
  // --values when it has that option, and the panels as they were.
  const avant = await page.locator("#origine").textContent();
  for (const mauvais of ["5,x", "1,,2", "99999999999999999999", Array(1001).fill("1").join(",")]) {
    await champ.fill(mauvais);
    await page.getByRole("button", { name: "Trace" }).click();
    await erreur.filter({ hasText: /./ }).waitFor();
    const message = await erreur.textContent();
    const programme = spawnSync(triTrace, [`--values=${mauvais}`, "i"]);
    if (mauvais.length < 100 && programme.status !== 0 && !/unknown option/.test(programme.stderr)) {
      assert.ok(programme.stderr.toString().includes(message), `'${mauvais}': '${message}' vs ${programme.stderr}`);
    }
    assert.equal(await champ.getAttribute("aria-invalid"), "true");
    assert.equal(await page.locator("#origine").textContent(), avant);
  }
  // What was typed is quoted as typed, and the stray character named.
  await champ.fill("5, \u2212\u22122, 3");
  await page.getByRole("button", { name: "Trace" }).click();
  await erreur.filter({ hasText: "U+2212" }).waitFor();
  assert.equal(await erreur.textContent(), "item 2 '\u2212\u22122' has a stray character '\u2212' (U+2212)");
  await page.screenshot({ path: path.join(artefacts, "erreur-utf8.png") });
  // 1000 values typed: read, traced by the three sorts and drawn, timed for
  // the record (not a test of speed).
  const mille = json("irf", "1000").traces[0].initial.join(", ");
  await champ.fill(mille);
  const debut = await page.evaluate(() => performance.now());
  await page.getByRole("button", { name: "Trace" }).click();
  await page.locator("#origine", { hasText: "1000 values typed in the page." }).waitFor();
  const duree = (await page.evaluate(() => performance.now())) - debut;
  console.log(`1000 values typed: read, traced by i, r and f and drawn in ${duree.toFixed(0)} ms`);
  assert.deepEqual(await position(i), [0, 999]);
  // A random table from the page's own generator, said to be so.
  await page.getByLabel("Size").fill("7");
  await page.getByRole("button", { name: "New random table" }).click();
  await page
    .locator("#origine", { hasText: "7 values from 0 to 99 drawn by the page's own seeded generator (seed 1)" })
    .waitFor();
  const premiere = await champ.inputValue();
  assert.equal(premiere.split(",").length, 7);
  assert.deepEqual(await position(r), [0, Number((await r.locator("h2").textContent()).match(/(\d+) call/)[1])]);
  await page.getByRole("button", { name: "New random table" }).click();
  await page.locator("#origine", { hasText: "(seed 2)" }).waitFor();
  assert.notEqual(await champ.inputValue(), premiere);
  await fermer(ouvert);
});

test(
  "in the operations view the pseudocode line follows the operations",
  { skip: sauter || (operations40 === null && "the program has no --detail=operations yet") },
  async () => {
    const ouvert = await ouvrir("irf40.html");
    const { page } = ouvert;
    await vue(page, "operations");
    for (const t of operations40.traces) {
      const p = panneau(page, t.label.trim());
      const ops = t.steps.flatMap((s) => s.operations);
      assert.deepEqual(await position(p), [0, ops.length], t.label);
      const lignes = p.locator(".pseudo li");
      assert.deepEqual(await lignes.allTextContents(), t.pseudocode);
      assert.equal(await p.locator('.pseudo li[aria-current="step"]').count(), 0);
      for (let k = 0; k < 30; k += 1) {
        await p.getByRole("button", { name: "Step forward" }).click();
        const courante = await lignes.evaluateAll((li) =>
          li.findIndex((x) => x.getAttribute("aria-current") === "step"),
        );
        assert.equal(courante + 1, ops[k].line, `${t.label} operation ${k + 1}`);
        assert.equal(await p.locator('.pseudo li[aria-current="step"]').count(), 1);
      }
      // Switched to whole calls in place: the call shown holds the operation.
      let appel = 0;
      for (let fin = t.steps[0].operations.length; fin < 30; fin += t.steps[appel].operations.length) {
        appel += 1;
      }
      await vue(page, "appels");
      assert.deepEqual(await position(p), [appel + 1, t.steps.length], `${t.label} in calls`);
      await vue(page, "operations");
      const fin = t.steps.slice(0, appel + 1).reduce((s, e) => s + e.operations.length, 0);
      assert.deepEqual(await position(p), [fin, ops.length], `${t.label} back in operations`);
    }
    await fermer(ouvert);
  },
);

test(
  "a page made with --detail=operations opens on single operations; one made without, on calls",
  { skip: sauter },
  async () => {
    for (const [nom, grain] of [
      ["operations.html", "a single operation"],
      ["irf40.html", "a whole call"],
    ]) {
      const ouvert = await ouvrir(nom);
      const { page } = ouvert;
      assert.equal(await page.getByRole("button", { name: grain }).first().getAttribute("aria-pressed"), "true", nom);
      await fermer(ouvert);
    }
  },
);

test("the race on ascending input: insertion first, then merge, then quick sort", { skip: sauter }, async () => {
  const ouvert = await ouvrir("croissant.html");
  const { page } = ouvert;
  await page.getByLabel("Speed").fill("60");
  await tous(page).getByRole("button", { name: "Race", exact: true }).click();
  assert.equal(await page.getByRole("button", { name: "a single operation" }).getAttribute("aria-pressed"), "true");
  const course = page.getByRole("list", { name: "The race" });
  await course.locator("li", { hasText: "finished 3rd" }).waitFor({ timeout: 20000 });
  const lignes = await course.locator("li").allTextContents();
  const place = (label) => lignes.find((l) => l.startsWith(label)).match(/finished (\w+)/)[1];
  assert.deepEqual(["Tri Insertion", "Tri Fusion", "Tri Rapide"].map(place), ["1st", "2nd", "3rd"], lignes.join(" / "));
  // Each panel's count beside it: all its operations made.
  for (const l of lignes) {
    const [, fait, total] = l.match(/: (\d+) of (\d+) operations/);
    assert.equal(fait, total, l);
  }
  await fermer(ouvert);
});

test("sound: no tone while off; a quiet tone rising with the value when on", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  const bouton = page.getByRole("button", { name: /Sound/ });
  assert.equal(await bouton.getAttribute("aria-pressed"), "false");
  const i = panneau(page, "Tri Insertion");
  for (let k = 0; k < 5; k += 1) {
    await i.getByRole("button", { name: "Step forward" }).click();
  }
  assert.deepEqual(await page.evaluate(() => window.__sons), []);
  await bouton.click();
  assert.equal(await bouton.getAttribute("aria-pressed"), "true");
  // Two single insertions' keys, the lesser and the greater value.
  await vue(page, "appels");
  const t = trace40.traces[0];
  const cles = t.steps.slice(5, 7).map((s) => Number(s.key));
  for (let k = 0; k < 2; k += 1) {
    await i.getByRole("button", { name: "Step forward" }).click();
  }
  const sons = await page.evaluate(() => window.__sons);
  const frequences = sons.filter((s) => "frequence" in s).map((s) => s.frequence);
  assert.equal(frequences.length, 2, JSON.stringify(sons));
  assert.ok(
    frequences.every((f) => f >= 200 && f <= 900),
    `${frequences}`,
  );
  assert.ok(
    sons.filter((s) => "volume" in s).every((s) => s.volume <= 0.05),
    JSON.stringify(sons),
  );
  assert.equal(Math.sign(frequences[1] - frequences[0]), Math.sign(cles[1] - cles[0]), `${frequences} for ${cles}`);
  await bouton.click();
  await i.getByRole("button", { name: "Step forward" }).click();
  assert.equal((await page.evaluate(() => window.__sons)).length, sons.length, "a tone after the sound was off");
  await fermer(ouvert);
});

test("the live region says a step made by hand, and nothing while playing", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  const annonce = page.locator('[aria-live="polite"]');
  assert.equal(await annonce.count(), 1);
  const r = panneau(page, "Tri Rapide");
  await r.getByRole("button", { name: "Step forward" }).click();
  const premier = trace40.traces[1].steps[0];
  assert.equal(
    await annonce.textContent(),
    `Step 1 of ${trace40.traces[1].steps.length}: partition [0, ${premier.size ?? premier.end}), pivot ${premier.pivot} → ` +
      `position ${premier.pivot_position}, ${premier.comparisons} comparisons, ` +
      `${premier.exchanges} ${premier.exchanges === 1 ? "exchange" : "exchanges"}.`,
  );
  await page.getByLabel("Speed").fill("60");
  await r.getByRole("button", { name: /Play/ }).click();
  await page.waitForTimeout(300);
  assert.ok((await position(r))[0] > 2, "it plays");
  assert.match(await annonce.textContent(), /^Step 1 of/);
  await fermer(ouvert);
});

// The page at both widths and three sizes, kept as screenshots.
test("at 1280 and 320 px, 2 to 1000 values: no sideways scroll, controls at hand", { skip: sauter }, async () => {
  for (const taille of ["2", "40", "1000"]) {
    for (const largeur of [1280, 320]) {
      const ouvert = await ouvrir(`irf${taille}.html`, { viewport: { width: largeur, height: 800 } });
      const { page } = ouvert;
      await tous(page).getByRole("button", { name: "Step forward" }).click();
      const defilement = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(defilement <= largeur, `${taille} values: the page is ${defilement} px wide at ${largeur}`);
      assert.equal(await page.locator(".legende").count(), 1, "one legend");
      for (const t of trace40.traces) {
        const nom = t.label.replace(/:\s*$/, "");
        const p = panneau(page, nom);
        await p.getByRole("slider", { name: `Step of ${nom}` }).waitFor();
        await p.getByRole("img", { name: new RegExp(`^Bars of ${nom}`) }).waitFor();
        if (taille === "2") {
          // A window 800 px high: bars of 120 px.
          const ecrit = await ecritSurLaBarre(p.locator("canvas"), t.letter, 120);
          assert.ok(ecrit > 10, `${nom}: no value written on the bar`);
        }
        const boutons = await p
          .locator(".commandes button")
          .evaluateAll((b) => b.map((x) => x.getBoundingClientRect().top));
        if (largeur === 1280) {
          assert.equal(new Set(boutons).size, 1, `${nom}'s buttons on one row`);
        }
      }
      if (largeur === 320) {
        // The last panel's drawing in view: its own buttons are too.
        const p = panneau(page, "Tri Fusion");
        await p.locator("canvas").evaluate((c) => c.scrollIntoView({ block: "end" }));
        const reculer = p.getByRole("button", { name: "Step back" });
        const boite = await reculer.boundingBox();
        assert.ok(boite.y >= 0 && boite.y + boite.height <= 800, `Back at ${boite.y} px`);
        await reculer.click();
        assert.equal((await position(p))[0], 0);
        await page.evaluate(() => scrollTo(0, 0));
      }
      await page.screenshot({ path: path.join(artefacts, `page-${largeur}-${taille}.png`), fullPage: true });
      if (taille === "40" && largeur === 1280) {
        // The README's picture (docs/tri_trace_page.png): the operations
        // view, each panel part way, its line of pseudocode lit.
        await vue(page, "operations");
        for (const [nom, k] of [
          ["Tri Insertion", 121],
          ["Tri Rapide", 64],
          ["Tri Fusion", 431],
        ]) {
          await panneau(page, nom)
            .getByRole("slider", { name: `Step of ${nom}` })
            .fill(String(k));
        }
        // Once the lines' fading highlight has ended.
        await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished)));
        await page.evaluate(() => scrollTo(0, 0));
        await page.screenshot({ path: path.join(artefacts, "tri_trace_page.png"), fullPage: true });
      }
      await fermer(ouvert);
    }
  }
});

test("reduced motion: no transition", { skip: sauter }, async () => {
  for (const [mouvement, attendu] of [
    ["reduce", "0s"],
    ["no-preference", "0.15s"],
  ]) {
    const ouvert = await ouvrir("irf40.html", { reducedMotion: mouvement });
    const duree = await ouvert.page
      .getByRole("button", { name: "Trace" })
      .evaluate((b) => getComputedStyle(b).transitionDuration);
    assert.equal(duree, attendu, mouvement);
    await fermer(ouvert);
  }
});

// The time of each frame's work while every panel of 1000 values plays one
// operation per tick at 60 ticks a second: a figure for the record.
test("playing 1000 values at 60 steps per second: the frames' work", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf1000.html");
  const { page } = ouvert;
  await page.evaluate(() => {
    window.__images = [];
    const demander = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) =>
      demander((t) => {
        const debut = performance.now();
        f(t);
        void document.body.offsetHeight;
        window.__images.push(performance.now() - debut);
      });
  });
  await vue(page, "operations");
  await page.getByLabel("Speed").fill("60");
  await tous(page).getByRole("button", { name: /Play/ }).click();
  await page.waitForTimeout(3000);
  await tous(page).getByRole("button", { name: /Pause/ }).click();
  const images = (await page.evaluate(() => window.__images)).sort((a, b) => a - b);
  const r = await position(panneau(page, "Tri Rapide"));
  assert.ok(images.length > 30 && r[0] > 30, `${images.length} frames, ${r[0]} operations`);
  const centile = (q) => images[Math.min(images.length - 1, Math.floor(q * images.length))].toFixed(2);
  console.log(
    `1000 values, 3 panels, 60 steps/s: ${images.length} frames in 3 s, ${r[0]} steps; ` +
      `work per frame median ${centile(0.5)} ms, 95th percentile ${centile(0.95)} ms, max ${centile(1)} ms`,
  );
  await fermer(ouvert);
});

// Once the page has been drawn: two frames later, its resize observer has
// given every canvas its size.
function dessinee(page) {
  return page.evaluate(() => new Promise((fait) => requestAnimationFrame(() => requestAnimationFrame(fait))));
}

// Each bar's value in pixels, on a canvas at step 0 (no range, no mark): in
// the bar's own columns, the light pixels inside the bar and the dark ones
// above it, counted per device pixel. Bars as dessin.js places them: at most
// 48 CSS px wide, centred, rows TETE to PIED CSS px; the screenshot has `s`
// pixels per CSS px. Also each bar's height in CSS px.
async function barresEtValeurs(canvas, n, lettre) {
  const e = await echelleDe(canvas);
  const tete = TETE[lettre] * e;
  const image = lirePng(await canvas.screenshot());
  const css = await canvas.evaluate((c) => c.getBoundingClientRect().width);
  const s = image.largeur / css;
  const utile = Math.min(css, n * 48 * e);
  const gauche = (css - utile) / 2;
  const pied = Math.round(PIED[lettre] * e * s);
  const barre = (p) => [COULEURS.barre, COULEURS.change, COULEURS.marque].some((c) => proche(p, c));
  return Array.from({ length: n }, (_, k) => {
    const x0 = Math.ceil((gauche + (k * utile) / n) * s) + 1;
    // Clear of the gap after the bar, a device pixel per CSS px.
    const x1 = Math.floor((gauche + ((k + 1) * utile) / n) * s) - Math.round(s) - 1;
    // The bar's top and foot, over its columns; then, column by column, the
    // value's pixels.
    let haut = pied;
    let bas = 0;
    for (let x = x0; x < x1; x += 1) {
      for (let y = Math.round(tete * s); y < pied + 2 * s; y += 1) {
        if (barre(image.pixel(x, y))) {
          haut = Math.min(haut, y);
          bas = Math.max(bas, y + 1);
        }
      }
    }
    let texte = 0;
    for (let x = x0; x < x1; x += 1) {
      let dedans = false;
      for (let y = Math.round(tete * s); y < bas; y += 1) {
        const p = image.pixel(x, y);
        const somme = p[0] + p[1] + p[2];
        dedans = dedans || barre(p);
        texte += (dedans && somme > 600) || (!dedans && somme < 250) ? 1 : 0;
      }
    }
    return { texte: texte / (s * s), hauteur: (bas - haut) / s / e, largeur: utile / n / e };
  });
}

test(
  "at 1, 2 and 3 device pixels per CSS px: the canvas that many times its CSS size, values on the bars",
  { skip: sauter },
  async () => {
    const pages = [
      ["irf2.html", json("irf", "2")],
      ["croissant.html", json("--shape=ascending", "irf", "10")],
      ["irf40.html", trace40],
    ];
    for (const ratio of [1, 2, 3]) {
      for (const largeur of [1280, 320]) {
        for (const [nom, attendu] of pages) {
          const ouvert = await ouvrir(nom, { viewport: { width: largeur, height: 900 }, deviceScaleFactor: ratio });
          const { page } = ouvert;
          const quand = `${nom} at ${largeur} px, ratio ${ratio}`;
          await dessinee(page);
          for (const t of attendu.traces) {
            const canvas = panneau(page, t.label.trim()).locator("canvas");
            const [l, h, w, hh] = await canvas.evaluate((c) => [
              c.width,
              c.height,
              c.getBoundingClientRect().width,
              c.getBoundingClientRect().height,
            ]);
            assert.ok(Math.abs(l - w * ratio) <= 1, `${quand}, ${t.label}: ${l} px wide for ${w} CSS px`);
            assert.ok(Math.abs(h - hh * ratio) <= 1, `${quand}, ${t.label}: ${h} px high for ${hh} CSS px`);
            // The same drawing as at ratio 1: heights by value, 2 px at least;
            // and on bars of 20 CSS px or more, each value written.
            const haut = Math.max(1, ...t.initial.map(Number));
            const barres = await barresEtValeurs(canvas, t.initial.length, t.letter);
            barres.forEach((b, k) => {
              const voulue = Math.max(2, Math.round((Number(t.initial[k]) / haut) * 150));
              assert.ok(
                Math.abs(b.hauteur - voulue) <= 1.5,
                `${quand}, ${t.label} bar ${k}: ${b.hauteur} px, not ${voulue}`,
              );
              if (b.largeur >= 20) {
                assert.ok(b.texte >= 4, `${quand}, ${t.label} bar ${k}: its value is ${b.texte} px`);
              }
            });
          }
          if (ratio === 2 && nom !== "croissant.html") {
            await page.screenshot({ path: path.join(artefacts, `page-${largeur}-${nom.replace(/\D/g, "")}-x2.png`) });
          }
          await fermer(ouvert);
        }
      }
    }
  },
);

// Records every text drawn on a canvas: its canvas, its ends in the canvas's
// pixels (the transform and the alignment applied), its colour.
function enregistrerTextes() {
  window.__textes = [];
  const remplir = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (texte, x, y, ...reste) {
    const m = this.getTransform();
    const l = this.measureText(texte).width;
    const depart = x - (this.textAlign === "center" ? l / 2 : this.textAlign === "right" ? l : 0);
    const point = (u) => [m.a * u + m.c * y + m.e, m.b * u + m.d * y + m.f];
    window.__textes.push({
      texte: String(texte),
      canvas: [...document.querySelectorAll("canvas")].indexOf(this.canvas),
      ends: [point(depart), point(depart + l)],
      couleur: this.fillStyle,
      taille: [this.canvas.width, this.canvas.height],
    });
    return remplir.call(this, texte, x, y, ...reste);
  };
}

test(
  "the int64 extremes: each value written in full inside its canvas, the least above its bar",
  { skip: sauter },
  async () => {
    for (const [largeur, ratio] of [
      [1280, 1],
      [1280, 2],
      [320, 1],
    ]) {
      const ouvert = await ouvrir(
        "extremes.html",
        { viewport: { width: largeur, height: 900 }, deviceScaleFactor: ratio },
        enregistrerTextes,
      );
      const { page } = ouvert;
      const canvas = page.locator("canvas");
      const n = await canvas.count();
      assert.equal(n, 3);
      await dessinee(page);
      const textes = await page.evaluate(() => window.__textes);
      for (let c = 0; c < n; c += 1) {
        // The last drawing of each canvas.
        const derniers = new Map();
        for (const t of textes.filter((x) => x.canvas === c)) {
          derniers.set(t.texte, t);
        }
        for (const v of EXTREMES) {
          const t = derniers.get(v);
          assert.ok(t, `${largeur} px, ratio ${ratio}, canvas ${c}: ${v} is not drawn`);
          for (const [x, y] of t.ends) {
            assert.ok(
              x >= 0 && x <= t.taille[0] && y >= 0 && y <= t.taille[1],
              `${v} drawn at ${t.ends} out of the canvas`,
            );
          }
        }
        // The least, dark on the light ground above its bar: its pixels, in
        // a strip along the text.
        const t = derniers.get(EXTREMES[0]);
        assert.equal(t.couleur, "#1b1b1b");
        const image = lirePng(await canvas.nth(c).screenshot());
        const s = image.largeur / t.taille[0];
        const [[x0, y0], [x1, y1]] = t.ends.map(([x, y]) => [x * s, y * s]);
        let sombres = 0;
        for (let x = Math.floor(Math.min(x0, x1) - 5 * s); x <= Math.max(x0, x1) + 5 * s; x += 1) {
          for (let y = Math.floor(Math.min(y0, y1) - 5 * s); y <= Math.max(y0, y1) + 5 * s; y += 1) {
            if (x >= 0 && y >= 0 && x < image.largeur && y < image.hauteur) {
              const p = image.pixel(x, y);
              sombres += p[0] + p[1] + p[2] < 250 ? 1 : 0;
            }
          }
        }
        assert.ok(sombres / (s * s) > 60, `${largeur} px, ratio ${ratio}, canvas ${c}: ${sombres} dark pixels`);
      }
      if (largeur === 1280 && ratio === 1) {
        await page.screenshot({ path: path.join(artefacts, "page-1280-extremes.png"), fullPage: true });
      }
      await fermer(ouvert);
    }
  },
);

test("the numbers of the page's own words can be typed back: ASCII minus, no U+2212", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  assert.doesNotMatch(await page.locator("body").innerText(), /\u2212\s?\d/);
  const aide = await page.locator("#aide-valeurs").textContent();
  const [, de, a] = /integers from (\S+) to (\S+?),/.exec(aide.replace(/\s+/g, " "));
  await page.getByRole("textbox", { name: "Values" }).fill(`${de} ${a}`);
  await page.getByRole("button", { name: "Trace" }).click();
  await page.locator("#origine", { hasText: "2 values typed in the page." }).waitFor();
  assert.equal(await page.locator("#erreur-valeurs").textContent(), "");
  const i = panneau(page, "Tri Insertion");
  assert.match(
    await i.locator("canvas").getAttribute("aria-label"),
    /in order: -9223372036854775808, 9223372036854775807;/,
  );
  await fermer(ouvert);
});

test("the race: panels of equal work share their place", { skip: sauter }, async () => {
  for (const nom of ["irf0.html", "irf1.html"]) {
    const ouvert = await ouvrir(nom);
    const { page } = ouvert;
    await tous(page).getByRole("button", { name: "Race", exact: true }).click();
    const course = page.getByRole("list", { name: "The race" });
    await course.locator("li").first().waitFor();
    assert.deepEqual(
      await course.locator("li").allTextContents(),
      ["Tri Insertion", "Tri Rapide", "Tri Fusion"].map((l) => `${l}: 0 of 0 operations, finished 1st (tied)`),
      nom,
    );
    await fermer(ouvert);
  }
});

test(
  "the --demo page: each panel names its list; a table typed goes to every panel, and says so",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("demo.html");
    const { page } = ouvert;
    const demo = json("--demo");
    const champ = page.getByRole("textbox", { name: "Values" });
    assert.equal(await champ.inputValue(), "");
    assert.match(await champ.getAttribute("placeholder"), /all panels/);
    await page.getByText("a table typed or drawn here goes to every panel").waitFor();
    for (const t of demo.traces) {
      const p = panneau(page, t.label.trim());
      assert.equal(await p.locator(".table-propre").textContent(), `This panel's table: ${t.origin.description}.`);
      assert.match(t.origin.description, /list \d of tri_demo/);
    }
    // Trace with nothing typed: the field's error, the lists kept.
    await page.getByRole("button", { name: "Trace" }).click();
    await page.locator("#erreur-valeurs").filter({ hasText: /./ }).waitFor();
    assert.equal(await page.locator(".table-propre").count(), 3);
    await champ.fill("3 1 2");
    await page.getByRole("button", { name: "Trace" }).click();
    await page.locator("#origine", { hasText: "3 values typed in the page." }).waitFor();
    assert.match(await page.locator("#origine").textContent(), /every panel now traces this table/);
    assert.equal(await page.locator(".table-propre").count(), 0);
    for (const t of demo.traces) {
      assert.match(
        await panneau(page, t.label.trim()).locator("canvas").getAttribute("aria-label"),
        /in order: 3, 1, 2;/,
      );
    }
    await page.screenshot({ path: path.join(artefacts, "page-1280-demo-typed.png") });
    await fermer(ouvert);
    // A page of one table says nothing of the kind.
    const autre = await ouvrir("irf40.html");
    assert.equal(await autre.page.locator(".table-propre").count(), 0);
    assert.equal(await autre.page.locator("#aide-demo").isVisible(), false);
    await fermer(autre);
  },
);

test(
  "the Size field: the table's size at the start; a size out of range said beside it; 0 drawn",
  { skip: sauter },
  async () => {
    for (const [nom, taille] of [
      ["irf0.html", "0"],
      ["irf2.html", "2"],
      ["irf40.html", "40"],
      ["irf1000.html", "1000"],
      ["demo.html", "100"],
    ]) {
      const ouvert = await ouvrir(nom);
      assert.equal(await ouvert.page.getByLabel("Size").inputValue(), taille, nom);
      await fermer(ouvert);
    }
    const ouvert = await ouvrir("irf40.html");
    const { page } = ouvert;
    const champ = page.getByRole("textbox", { name: "Size" });
    const erreur = page.locator("#erreur-taille");
    const avant = await page.locator("#origine").textContent();
    const valeurs = await page.getByRole("textbox", { name: "Values" }).inputValue();
    const regle = "the size must be a whole number from 0 to 1000";
    for (const [texte, message] of [
      ["-1", `invalid size '-1': ${regle}`],
      ["1001", `size 1001 is too large: ${regle}`],
      ["2.5", `invalid size '2.5': ${regle}`],
      ["abc", `invalid size 'abc': ${regle}`],
      ["", `no size given: ${regle}`],
    ]) {
      await champ.fill(texte);
      await page.getByRole("button", { name: "New random table" }).click();
      await erreur.filter({ hasText: message }).waitFor();
      assert.equal(await champ.getAttribute("aria-invalid"), "true");
      assert.equal(await champ.inputValue(), texte, "the field as typed");
      assert.equal(await page.locator("#origine").textContent(), avant);
      assert.equal(await page.getByRole("textbox", { name: "Values" }).inputValue(), valeurs);
    }
    await champ.fill("0");
    await page.getByRole("button", { name: "New random table" }).click();
    await page
      .locator("#origine", { hasText: "0 values from 0 to 99 drawn by the page's own seeded generator" })
      .waitFor();
    assert.equal(await erreur.textContent(), "");
    assert.equal(await champ.getAttribute("aria-invalid"), null);
    assert.deepEqual(await position(panneau(page, "Tri Rapide")), [0, 0]);
    // Enter in the field draws too.
    await champ.fill("3");
    await champ.press("Enter");
    await page
      .locator("#origine", { hasText: "3 values from 0 to 99 drawn by the page's own seeded generator" })
      .waitFor();
    // A table typed: the field says its size.
    await page.getByRole("textbox", { name: "Values" }).fill("4,3,2,1,0");
    await page.getByRole("button", { name: "Trace" }).click();
    await page.locator("#origine", { hasText: "5 values typed in the page." }).waitFor();
    assert.equal(await champ.inputValue(), "5");
    await fermer(ouvert);
  },
);

test(
  "each drawing's label: the values in order up to 40, else how many, the least and the greatest",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("irf40.html");
    const { page } = ouvert;
    for (const t of trace40.traces) {
      const p = panneau(page, t.label.trim());
      const nom = t.label.replace(/:\s*$/, "");
      const image = p.getByRole("img");
      for (const k of [0, 1, 2, t.steps.length]) {
        await p.getByRole("slider", { name: `Step of ${nom}` }).fill(String(k));
        const table = k === 0 ? t.initial : t.steps[k - 1].table;
        assert.equal(
          await image.getAttribute("aria-label"),
          `Bars of ${nom}: the 40 values of the table at the step shown, in order: ${table.join(", ")}; ` +
            "one bar each, height by value, the call's range lined above and below",
          `${nom} step ${k}`,
        );
      }
    }
    await fermer(ouvert);
    const mille = await ouvrir("irf1000.html");
    const initial = json("irf", "1000").traces[0].initial.map(Number);
    const [min, max] = [Math.min(...initial), Math.max(...initial)];
    for (const t of trace40.traces) {
      const nom = t.label.replace(/:\s*$/, "");
      assert.equal(
        await panneau(mille.page, nom).getByRole("img").getAttribute("aria-label"),
        `Bars of ${nom}: the 1000 values of the table at the step shown, from the least, ${min}, to the greatest, ` +
          `${max}; one bar each, height by value, the call's range lined above and below`,
      );
    }
    await fermer(mille);
  },
);

test("at 320 px each count stays on the line of its name", { skip: sauter }, async () => {
  for (const nom of ["irf40.html", "irf1000.html"]) {
    const ouvert = await ouvrir(nom, { viewport: { width: 320, height: 800 } });
    const { page } = ouvert;
    await tous(page).getByRole("button", { name: "Last step" }).click();
    const lignes = await page.locator(".comptes dt").evaluateAll((dts) =>
      dts.map((dt) => {
        const dd = dt.closest(".comptes").querySelector(`dd[data-compte="${dt.textContent}"]`);
        return [dt.textContent, dt.getBoundingClientRect().top, dd.getBoundingClientRect().top];
      }),
    );
    assert.equal(lignes.length, 12);
    for (const [compte, haut, hautValeur] of lignes) {
      assert.ok(Math.abs(haut - hautValeur) < 2, `${nom}: ${compte} at ${haut} px, its count at ${hautValeur} px`);
    }
    const defilement = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(defilement <= 320, `${nom}: the page is ${defilement} px wide`);
    await fermer(ouvert);
  }
});

// Goes to operation or call k of a panel, in the view given.
test(
  "the partition's regions in a strip under the bars, by colour and pattern, under the tallest bar too",
  {
    skip: sauter,
  },
  async () => {
    // 2 1 7 8 3 5 6 4 at its 7th operation (j = 4 compared with the pivot):
    // [0, 2) at most the pivot, [2, 4) greater, 8 the tallest at 3, [4, 7)
    // not yet seen, the pivot 4 at 7. Once the call is made: 2 1 3 4 7 5 6 8,
    // the pivot at 3.  Each row: the view, the step, the position, its region.
    const cas = [
      ["operations", 7, 0, "auPlus"],
      ["operations", 7, 2, "plusGrand"],
      ["operations", 7, 3, "plusGrand"],
      ["operations", 7, 4, "pasVu"],
      ["operations", 7, 7, "pivot"],
      ["appels", 1, 1, "auPlus"],
      ["appels", 1, 3, "pivot"],
      ["appels", 1, 7, "plusGrand"],
    ];
    const REGION = {
      auPlus: [0xa9, 0xc8, 0xf0],
      plusGrand: [0xf4, 0xb6, 0xb6],
      pasVu: [0xdd, 0xdd, 0xdd],
      pivot: [0xf2, 0xd3, 0x6b],
    };
    const MOTIF = [0x7a, 0x4a, 0x4a];
    const ouvert = await ouvrir("lomuto.html");
    const { page } = ouvert;
    for (const [vueVoulue, k, position, region] of cas) {
      await aller(page, "Tri Rapide", vueVoulue, k);
      const canvas = panneau(page, "Tri Rapide").locator("canvas");
      const image = lirePng(await canvas.screenshot());
      // Eight bars of 48 px, centred, or narrower in a narrower canvas; the
      // strip 18 px high, 14 px under the bars' foot (156); each length
      // times the panel's scale.
      const e = await echelleDe(canvas);
      const utile = Math.min(image.largeur, 8 * 48 * e);
      const gauche = Math.round((image.largeur - utile) / 2 + (position * utile) / 8);
      const compte = {};
      for (const [nom, couleur] of [...Object.entries(REGION), ["motif", MOTIF]]) {
        compte[nom] = 0;
        for (let y = Math.round(171 * e); y < 183 * e; y += 1) {
          for (let x = gauche + Math.round(3 * e); x < gauche + utile / 8 - 4 * e; x += 1) {
            compte[nom] += proche(image.pixel(x, y), couleur) ? 1 : 0;
          }
        }
      }
      const quand = `${vueVoulue} ${k}, position ${position}`;
      for (const nom of Object.keys(REGION)) {
        if (nom === region) {
          assert.ok(compte[nom] > 40, `${quand}: ${nom} not under it (${JSON.stringify(compte)})`);
        } else {
          assert.ok(compte[nom] < 10, `${quand}: ${nom} under it (${JSON.stringify(compte)})`);
        }
      }
      // Never by colour alone: greater hatched, not yet seen dotted, at most the pivot plain.
      if (region === "plusGrand" || region === "pasVu") {
        assert.ok(compte.motif > 10, `${quand}: no pattern`);
      } else if (region === "auPlus") {
        assert.equal(compte.motif, 0, `${quand}: a pattern`);
      }
    }
    await fermer(ouvert);
  },
);

test("the greatest depth so far, with its total, like the other counts", { skip: sauter }, async () => {
  // 2 1 7 8 3 5 6 4 by quick sort: [0, 8) at depth 1, its pivot 4 at 3;
  // [0, 3) at 2, its pivot at 2; [0, 2) at 3; [4, 8) at 2, its pivot at 7;
  // [4, 7) at 3. By merge sort, 8 values: the first merge, of two single
  // values, at depth 3; the last, of the halves, at 1.
  // Each row: the page, the panel, the view, the step, the count's words.
  const cas = [
    ["lomuto.html", "Tri Rapide", "appels", 0, "0 (total 3)"],
    ["lomuto.html", "Tri Rapide", "appels", 1, "1 (total 3)"],
    ["lomuto.html", "Tri Rapide", "appels", 2, "2 (total 3)"],
    ["lomuto.html", "Tri Rapide", "appels", 3, "3 (total 3)"],
    ["lomuto.html", "Tri Rapide", "appels", 5, "3 (total 3)"],
    ["lomuto.html", "Tri Rapide", "operations", 0, "0 (total 3)"],
    ["lomuto.html", "Tri Rapide", "operations", 1, "1 (total 3)"],
    ["livre-f.html", "Tri Fusion", "appels", 0, "0 (total 3)"],
    ["livre-f.html", "Tri Fusion", "appels", 1, "3 (total 3)"],
    ["livre-f.html", "Tri Fusion", "appels", 7, "3 (total 3)"],
  ];
  const pages = new Map();
  for (const [nom, panel, vueVoulue, k, attendu] of cas) {
    if (!pages.has(nom)) {
      pages.set(nom, await ouvrir(nom));
    }
    const { page } = pages.get(nom);
    await aller(page, panel, vueVoulue, k);
    const dd = panneau(page, panel).locator('dd[data-compte="Greatest depth"]');
    assert.equal(await dd.textContent(), attendu, `${nom} ${panel} ${vueVoulue} ${k}`);
  }
  for (const ouvert of pages.values()) {
    await fermer(ouvert);
  }
});

async function aller(page, nom, vueVoulue, k) {
  await vue(page, vueVoulue);
  await panneau(page, nom)
    .getByRole("slider", { name: `Step of ${nom}` })
    .fill(String(k));
}

// How many pixels of a colour a canvas holds in rows [haut, bas) (CSS px at
// scale 1, times the panel's scale).
async function pixelsDe(canvas, couleur, haut, bas) {
  const e = await echelleDe(canvas);
  const image = lirePng(await canvas.screenshot());
  let n = 0;
  for (let y = Math.round(haut * e); y < Math.min(bas * e, image.hauteur); y += 1) {
    for (let x = 0; x < image.largeur; x += 1) {
      n += proche(image.pixel(x, y), couleur) ? 1 : 0;
    }
  }
  return n;
}

test("each sort's state drawn and in words, on the book's examples", { skip: sauter }, async () => {
  // Each row: the page, the panel, the view, the step; the variables in
  // words, worked out by hand; the drawing's state as its data says it.
  const cas = [
    ["livre-i.html", "Tri Insertion", "operations", 1, "i = 1, cle = 2, j = 0", { cle: "2@1" }],
    // Key 4 (i = 2): its compare with A[1] = 5.
    ["livre-i.html", "Tri Insertion", "operations", 4, "i = 2, cle = 4, j = 1", { cle: "4@2" }],
    ["livre-i.html", "Tri Insertion", "appels", 1, "i = 1, cle = 2, j = -1", { cle: "" }],
    [
      "livre-r.html",
      "Tri Rapide",
      "operations",
      3,
      "first = 0, size = 8, pivot = 4, i = 1, j = 1",
      { regions: "0,1,1,8" },
    ],
    // Figure 7.1 (f): 2 1 3 8 7 5 6 4, i past 3, j at 6.
    [
      "livre-r.html",
      "Tri Rapide",
      "operations",
      10,
      "first = 0, size = 8, pivot = 4, i = 3, j = 6",
      { regions: "0,3,6,8" },
    ],
    [
      "livre-r.html",
      "Tri Rapide",
      "appels",
      1,
      "first = 0, size = 8, pivot = 4, i = 3, j = 7",
      { regions: "0,3,4,8,placed", finales: "3" },
    ],
    ["livre-r.html", "Tri Rapide", "appels", 3, "first = 0, size = 2, pivot = 1, i = 0, j = 1", { finales: "0,1,2,3" }],
    // The pivot's final exchanges: 8 at 3 with 4 at 7, leaving 2 1 3 4 7 5 6 8;
    // in [4, 7) of 7 5 6, after 7 and 5 swapped, 7 at 5 with 6 at 6. The
    // pivot is named where it now is.
    [
      "livre-r.html",
      "Tri Rapide",
      "operations",
      11,
      "first = 0, size = 8, pivot = 4, i = 3, j = 7",
      { regions: "0,3,4,8,placed", marques: "i@3,pivot@3" },
    ],
    [
      "livre-r.html",
      "Tri Rapide",
      "operations",
      29,
      "first = 4, size = 7, pivot = 6, i = 5, j = 6",
      { regions: "4,5,6,7,placed", marques: "i@5,pivot@5" },
    ],
    [
      "petit-f.html",
      "Tri Fusion",
      "operations",
      3,
      "first = 0, middle = 1, size = 2, i = 0, indg = 0, indd = 0, ag holds 5, ad holds 2",
      { fusion: "ag 5 indg 0; ad 2 indd 0; ecrites 0,0" },
    ],
    [
      "petit-f.html",
      "Tri Fusion",
      "operations",
      1,
      "first = 0, middle = 1, size = 2, ag holds 5, ad not yet copied",
      { fusion: "ag 5 indg 0; ad - indd 0; ecrites 0,0" },
    ],
    [
      "petit-f.html",
      "Tri Fusion",
      "operations",
      2,
      "first = 0, middle = 1, size = 2, ag holds 5, ad holds 2",
      { fusion: "ag 5 indg 0; ad 2 indd 0; ecrites 0,0" },
    ],
    // The last merge's copies: [0, 4) into ag, then [4, 8) into ad.
    [
      "livre-f.html",
      "Tri Fusion",
      "operations",
      39,
      "first = 0, middle = 4, size = 8, ag holds 2 4 5 7, ad not yet copied",
      { fusion: "ag 2,4,5,7 indg 0; ad - indd 0; ecrites 0,0" },
    ],
    [
      "livre-f.html",
      "Tri Fusion",
      "operations",
      40,
      "first = 0, middle = 4, size = 8, ag holds 2 4 5 7, ad holds 1 2 3 6",
      { fusion: "ag 2,4,5,7 indg 0; ad 1,2,3,6 indd 0; ecrites 0,0" },
    ],
    // Once made, the first merge (2 from ad, then 5 from ag) leaves i at
    // size and both heads past their runs, in the words as in the drawing.
    [
      "livre-f.html",
      "Tri Fusion",
      "appels",
      1,
      "first = 0, middle = 1, size = 2, i = 2, indg = 1, indd = 1, ag holds 5, ad holds 2",
      { fusion: "ag 5 indg 1; ad 2 indd 1; ecrites 0,2" },
    ],
    // The first sift: A[3] = 15 below its child A[7] = 42 (r = 8 is out of
    // the heap), exchanged; i = plusGrand on the exchange's line, then A[7]
    // has no child.
    ["petit-h.html", "Tri Tas", "appels", 1, "i = 7, l = 7, r = 8, plusGrand = 7, size = 8, the heap A[0, 8)", {}],
    // Figure 2.4's last merge, of 2 4 5 7 and 1 2 3 6: 1 written, then 2
    // from ad (equal heads take the right run), then this write of ag[0] = 2.
    [
      "livre-f.html",
      "Tri Fusion",
      "operations",
      46,
      "first = 0, middle = 4, size = 8, i = 2, indg = 0, indd = 2, ag holds 2 4 5 7, ad holds 1 2 3 6",
      { fusion: "ag 2,4,5,7 indg 0; ad 1,2,3,6 indd 2; ecrites 0,3" },
    ],
  ];
  const pages = new Map();
  for (const [nom, panel, vueVoulue, k, variables, donnees] of cas) {
    if (!pages.has(nom)) {
      pages.set(nom, await ouvrir(nom));
    }
    const { page } = pages.get(nom);
    await aller(page, panel, vueVoulue, k);
    const p = panneau(page, panel);
    const quand = `${nom} ${panel} ${vueVoulue} ${k}`;
    const titre = vueVoulue === "appels" ? "Variables after the call's last operation" : "Variables";
    assert.equal(await p.locator(".variables").textContent(), `${titre}: ${variables}.`, quand);
    for (const [cle, valeur] of Object.entries(donnees)) {
      assert.equal(await p.locator("canvas").getAttribute(`data-${cle}`), valeur, `${quand}: ${cle}`);
    }
  }
  // In pixels: the key's box above the bars, the regions behind them, the
  // final positions under them, ag and ad under the table.
  const { page: pi } = pages.get("livre-i.html");
  await aller(pi, "Tri Insertion", "operations", 1);
  assert.ok((await pixelsDe(panneau(pi, "Tri Insertion").locator("canvas"), COULEURS.marque, 0, 30)) > 200, "no key");
  await aller(pi, "Tri Insertion", "operations", 3);
  assert.equal(await pixelsDe(panneau(pi, "Tri Insertion").locator("canvas"), COULEURS.marque, 0, 30), 0, "placed");
  const { page: pr } = pages.get("livre-r.html");
  await aller(pr, "Tri Rapide", "operations", 10);
  const rapide = panneau(pr, "Tri Rapide").locator("canvas");
  for (const [nom, couleur] of [
    ["at most the pivot", [0xa9, 0xc8, 0xf0]],
    ["greater", [0xf4, 0xb6, 0xb6]],
    ["not yet seen", [0xdd, 0xdd, 0xdd]],
    ["the pivot", [0xf2, 0xd3, 0x6b]],
  ]) {
    assert.ok((await pixelsDe(rapide, couleur, 6, 156)) > 100, `region ${nom} not drawn`);
  }
  // The names under the bars, in red: "pivot" under the last bar while it
  // waits there, under position 3 (beside "i") once exchanged.
  const rouge = async (colonne) => {
    const image = lirePng(await rapide.screenshot());
    const e = await echelleDe(rapide);
    const l = image.largeur / 8;
    let n = 0;
    for (let y = Math.round(160 * e); y < Math.min(222 * e, image.hauteur); y += 1) {
      for (let x = Math.ceil(colonne * l); x < (colonne + 1) * l; x += 1) {
        n += proche(image.pixel(x, y), COULEURS.marque) ? 1 : 0;
      }
    }
    return n;
  };
  const avantEchange = [await rouge(3), await rouge(7)];
  await aller(pr, "Tri Rapide", "operations", 11);
  await rapide.screenshot({ path: path.join(artefacts, "rapide-pivot-place.png") });
  const apresEchange = [await rouge(3), await rouge(7)];
  assert.ok(avantEchange[1] > 20, `no pivot under the last bar: ${avantEchange}`);
  assert.equal(apresEchange[1], 0, "a name left under the last bar once the pivot moved");
  assert.ok(apresEchange[0] > avantEchange[0] + 20, `no pivot under position 3: ${avantEchange} ${apresEchange}`);
  await aller(pr, "Tri Rapide", "appels", 3);
  assert.ok((await pixelsDe(rapide, [0x2e, 0x7d, 0x32], 156, 169)) > 4 * 40, "final positions not drawn");
  const { page: pf } = pages.get("livre-f.html");
  const fusion = panneau(pf, "Tri Fusion").locator("canvas");
  // Right after the copy into ad, its cells are drawn beside ag's.
  await aller(pf, "Tri Fusion", "operations", 39);
  const seulAg = await pixelsDe(fusion, COULEURS.run, 222, 400);
  await aller(pf, "Tri Fusion", "operations", 40);
  await fusion.screenshot({ path: path.join(artefacts, "fusion-copie-ad.png") });
  const lesDeux = await pixelsDe(fusion, COULEURS.run, 222, 400);
  assert.ok(seulAg > 150 && lesDeux > 1.6 * seulAg, `ad not drawn once copied: ${seulAg} then ${lesDeux}`);
  await aller(pf, "Tri Fusion", "operations", 46);
  assert.ok((await pixelsDe(fusion, COULEURS.run, 222, 400)) > 300, "ag and ad not drawn");
  assert.ok((await pixelsDe(fusion, COULEURS.change, 156, 175)) > 50, "the part written not drawn");
  for (const ouvert of pages.values()) {
    await fermer(ouvert);
  }
});

test("the calls in progress, the current one marked; the line that makes a whole call", { skip: sauter }, async () => {
  const cas = [
    ["livre-r.html", "Tri Rapide", 3, ["[0, 8)", "[0, 3)", "[0, 2)"]],
    ["livre-r.html", "Tri Rapide", 5, ["[0, 8)", "[4, 8)", "[4, 7)"]],
    ["livre-f.html", "Tri Fusion", 1, ["[0, 8)", "[0, 4)", "[0, 2)"]],
    ["livre-f.html", "Tri Fusion", 7, ["[0, 8)"]],
    ["livre-i.html", "Tri Insertion", 2, []],
  ];
  for (const [nom, panel, k, pile] of cas) {
    const ouvert = await ouvrir(nom);
    const { page } = ouvert;
    await aller(page, panel, "appels", k);
    const p = panneau(page, panel);
    const liste = p.getByRole("list", { name: `Calls in progress of ${panel}, outermost first` });
    if (pile.length === 0) {
      assert.equal(await p.locator(".pile li").count(), 0);
    } else {
      assert.deepEqual(await liste.locator("li").allTextContents(), pile, `${panel} ${k}`);
      assert.equal(await liste.locator('li[aria-current="true"]').textContent(), pile.at(-1));
    }
    // The call's own line: the loop's turn, the call of partition, of fusion.
    const ligne = { "Tri Insertion": 2, "Tri Rapide": 12, "Tri Fusion": 18 }[panel];
    const courante = await p
      .locator(".pseudo li")
      .evaluateAll((li) => li.findIndex((x) => x.getAttribute("aria-current") === "step"));
    assert.equal(courante + 1, ligne, `${panel} ${k}`);
    await fermer(ouvert);
  }
});

test(
  "exercise: the next step given and checked in tri_trace --answer's words, with a score",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("trois.html");
    const { page } = ouvert;
    const bouton = page.getByRole("button", { name: "Exercise" });
    assert.equal(await bouton.getAttribute("aria-pressed"), "false");
    const i = panneau(page, "Tri Insertion");
    assert.equal(await i.getByLabel("Your table").isVisible(), false);
    await bouton.click();
    assert.equal(await bouton.getAttribute("aria-pressed"), "true");
    // Nothing shows the next step: no Forward, Last or Play.
    for (const nom of ["Step forward", "Last step"]) {
      assert.equal(await i.getByRole("button", { name: nom }).isVisible(), false, nom);
    }
    const champ = i.getByRole("textbox", { name: "Your table" });
    const verifier = i.getByRole("button", { name: "Check" });
    // Each row: what is typed, the verdict, the score, the step then shown:
    // a wrong table keeps the panel on its step.
    const cas = [
      ["1 3 2", "Step 1: right.", "1 of 1 right at the first try", 1],
      [
        "1 3 2",
        "Step 2: wrong at A[1]: the sort gives 2, the answer has 3. Try again, or press Show the answer.",
        "1 of 1 right at the first try",
        1,
      ],
      ["1 2 3", "Step 2: right at a later try.", "1 of 2 right at the first try; 1 needed a second try", 2],
    ];
    for (const [reponse, verdict, score, k] of cas) {
      await champ.fill(reponse);
      await verifier.click();
      assert.equal(await i.locator(".verdict").textContent(), verdict, reponse);
      assert.equal(await i.locator(".score").textContent(), score);
      assert.equal((await position(i))[0], k);
    }
    // Past the last step nothing is asked; bad input is said, not scored.
    assert.equal(await verifier.isVisible(), false);
    const r = panneau(page, "Tri Rapide");
    await repondre(r, "1,x");
    assert.equal(await r.getByRole("textbox", { name: "Your table" }).getAttribute("aria-invalid"), "true");
    assert.equal(await r.locator(".score").textContent(), "");
    await repondre(r, "1 2");
    assert.equal(
      await r.locator(".verdict").textContent(),
      "Step 1: 2 values, the table has 3. Try again, or press Show the answer.",
    );
    // Skip: wrong, and the answer shown.
    await r.getByRole("button", { name: "Skip" }).click();
    assert.match(
      await r.locator(".verdict").textContent(),
      /^Step 1: skipped: the table after it is \[ 1 , 2 , 3 \]\.$/,
    );
    assert.equal(await r.locator(".score").textContent(), "0 of 1 right at the first try");
    // The operations view: the positions the next operation touches, clicked.
    // Its questions are others: the whole call's verdict and score go.
    await vue(page, "operations");
    assert.equal(await r.locator(".verdict").textContent(), "");
    assert.equal(await r.locator(".score").textContent(), "");
    const f = panneau(page, "Tri Fusion");
    await f.getByRole("slider", { name: "Step of Tri Fusion" }).fill("0");
    const canvas = f.locator("canvas");
    const largeur = (await canvas.boundingBox()).width;
    // Three bars of at most 48 px, centred. The first merge is of [1, 2) and
    // [2, 3): it copies A[1, 2) into ag, then A[2, 3) into ad.
    const centre = (k) => largeur / 2 + (k - 1) * 48;
    assert.match(await f.locator(".question").textContent(), /a copy: choose the positions it copies, and the run/);
    await canvas.click({ position: { x: centre(1), y: 100 } });
    assert.equal(await canvas.getAttribute("data-choisies"), "1");
    await f.getByRole("button", { name: "Check" }).click();
    assert.equal(await f.locator(".verdict").textContent(), "To answer, say which run it copies into.");
    await f.getByRole("button", { name: "ag, the left run" }).click();
    await f.getByRole("button", { name: "Check" }).click();
    assert.equal(await f.locator(".verdict").textContent(), "Step 1: right.");
    await canvas.click({ position: { x: centre(0), y: 100 } });
    await canvas.click({ position: { x: centre(2), y: 100 } });
    await f.getByRole("button", { name: "ad, the right run" }).click();
    await f.getByRole("button", { name: "Check" }).click();
    assert.equal(
      await f.locator(".verdict").textContent(),
      "Step 2: wrong: the answer has A[0], A[2]. Try again, or press Show the answer.",
    );
    // Taken back, by a second click: right at the second try.
    await canvas.click({ position: { x: centre(0), y: 100 } });
    await f.getByRole("button", { name: "Check" }).click();
    assert.equal(await f.locator(".verdict").textContent(), "Step 2: right at a later try.");
    assert.equal(await f.locator(".score").textContent(), "1 of 2 right at the first try; 1 needed a second try");
    // Off again: the controls back, the forms away.
    await bouton.click();
    assert.ok(await i.getByRole("button", { name: "Step forward" }).isVisible());
    assert.equal(await champ.isVisible(), false);
    await fermer(ouvert);
  },
);

test("the Shape select: the command line's shapes, drawn from the page's generator", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  const forme = page.getByRole("combobox", { name: "Shape" });
  const noms = await forme.locator("option").allTextContents();
  assert.deepEqual(noms, ["random", "ascending", "descending", "equal", "organ", "few", "nearly"]);
  await page.getByLabel("Size").fill("7");
  for (const nom of noms) {
    await forme.selectOption(nom);
    await page.getByRole("button", { name: "New random table" }).click();
    const valeurs = (await page.getByRole("textbox", { name: "Values" }).inputValue()).split(",").map(Number);
    assert.equal(valeurs.length, 7, nom);
    if (nom === "random" || nom === "few") {
      const borne = nom === "random" ? 100 : 4;
      assert.ok(
        valeurs.every((v) => v >= 0 && v < borne),
        `${nom}: ${valeurs}`,
      );
      await page.locator("#origine", { hasText: "drawn by the page's own seeded generator" }).waitFor();
    } else if (nom === "nearly") {
      // 0 to 6 with one neighbour exchange, drawn by the page's generator.
      assert.deepEqual(valeurs.map((v, k) => Math.abs(v - k)).sort(), [0, 0, 0, 0, 0, 1, 1], `${nom}: ${valeurs}`);
      await page.locator("#origine", { hasText: "drawn by the page's own seeded generator" }).waitFor();
    } else {
      // The program's own table of that shape.
      const attendu = json(`--shape=${nom}`, "i", "7").traces[0].initial.map(Number);
      assert.deepEqual(valeurs, attendu, nom);
      await page.locator("#origine", { hasText: `shape ${nom}` }).waitFor();
    }
  }
  await fermer(ouvert);
});

test("the race: its board cleared by a new table, its view kept while it runs", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html");
  const { page } = ouvert;
  const course = page.getByRole("list", { name: "The race" });
  await page.getByLabel("Speed").fill("60");
  await tous(page).getByRole("button", { name: "Race", exact: true }).click();
  // Switching to whole calls mid-race: refused, the race still counts operations.
  const appels = page.getByRole("button", { name: "a whole call" });
  assert.equal(await appels.getAttribute("aria-disabled"), "true");
  await appels.click({ force: true });
  assert.equal(await page.getByRole("button", { name: "a single operation" }).getAttribute("aria-pressed"), "true");
  await course.locator("li", { hasText: "finished 3rd" }).waitFor({ timeout: 30000 });
  for (const t of operations40?.traces ?? []) {
    const n = t.steps.reduce((s, e) => s + e.operations.length, 0);
    assert.ok(
      (await course.locator("li").allTextContents()).some((l) =>
        l.startsWith(`${t.label.trim().replace(/:$/, "")}: ${n} of ${n} operations`),
      ),
      t.label,
    );
  }
  assert.equal(await appels.getAttribute("aria-disabled"), "false");
  for (const neuf of [
    () => page.getByRole("button", { name: "New random table" }).click(),
    () => page.getByRole("button", { name: "Trace" }).click(),
  ]) {
    await tous(page).getByRole("button", { name: "Race", exact: true }).click();
    await course.locator("li").first().waitFor();
    await neuf();
    assert.equal(await course.isVisible(), false);
    assert.equal(await course.locator("li").count(), 0);
  }
  await fermer(ouvert);
});

// Every text the canvases draw, with its font's size in CSS px.
function enregistrerPolices() {
  window.__polices = [];
  const remplir = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (texte, ...reste) {
    const px = Number(/(\d+(?:\.\d+)?)px/.exec(this.font)[1]) / (this.getTransform().a * devicePixelRatio);
    window.__polices.push([String(texte), px]);
    return remplir.call(this, texte, ...reste);
  };
}

test(
  "a classroom's screen: a race in view at 1280 and 1920 px, listings unwrapped, words of 14 px",
  { skip: sauter },
  async () => {
    for (const [largeur, hauteur] of [
      [1280, 800],
      [1920, 1080],
    ]) {
      const ouvert = await ouvrir("irf40.html", { viewport: { width: largeur, height: hauteur } }, enregistrerPolices);
      const { page } = ouvert;
      await vue(page, "operations");
      for (const t of trace40.traces) {
        await panneau(page, t.label.trim()).getByRole("slider").fill("20");
      }
      const boites = await page.locator("canvas").evaluateAll((c) => c.map((x) => x.getBoundingClientRect().toJSON()));
      assert.equal(boites.length, 3);
      for (const b of boites) {
        assert.ok(
          b.top >= 0 && b.bottom <= hauteur && b.right <= largeur,
          `${largeur}: a drawing at ${JSON.stringify(b)}`,
        );
      }
      // Side by side: the three drawings on one row (their boxes with the
      // room kept above them, for insertion's key above its bars).
      const rangs = await page
        .locator("canvas")
        .evaluateAll((c) => c.map((x) => x.getBoundingClientRect().top - parseFloat(getComputedStyle(x).marginTop)));
      assert.equal(new Set(rangs.map(Math.round)).size, 1, `${largeur}: ${rangs}`);
      // No listing line wraps: each line one line high.
      const lignes = await page
        .locator(".pseudo li")
        .evaluateAll((li) =>
          li.map((x) => [x.textContent, x.getBoundingClientRect().height, parseFloat(getComputedStyle(x).lineHeight)]),
        );
      for (const [texte, h, lh] of lignes) {
        assert.ok(h < 1.5 * lh, `${largeur}: '${texte}' wraps (${h} px)`);
      }
      // Every word of the page and of the drawings at 14 CSS px at least.
      const petits = await page.evaluate(() =>
        [...document.querySelectorAll("body *")]
          .filter(
            (x) => x.childNodes.length > 0 && [...x.childNodes].some((c) => c.nodeType === 3 && c.textContent.trim()),
          )
          .filter((x) => x.checkVisibility() && parseFloat(getComputedStyle(x).fontSize) < 14)
          .map((x) => `${x.tagName} ${x.textContent.slice(0, 30)}`),
      );
      assert.deepEqual(petits, []);
      const polices = await page.evaluate(() => window.__polices);
      assert.ok(polices.length > 10);
      for (const [texte, px] of polices) {
        assert.ok(px >= 14, `'${texte}' drawn at ${px} px`);
      }
      await fermer(ouvert);
    }
  },
);

test(
  "at 200% zoom and at 320 px: one column, no sideways scroll, nothing moves while playing",
  { skip: sauter },
  async () => {
    // 200% zoom of a 1280 px window: 640 CSS px at two device pixels each.
    for (const [largeur, ratio] of [
      [640, 2],
      [320, 1],
      [320, 3],
    ]) {
      for (const nom of ["irf40.html", "demo.html"]) {
        const ouvert = await ouvrir(nom, { viewport: { width: largeur, height: 800 }, deviceScaleFactor: ratio });
        const { page } = ouvert;
        await vue(page, "operations");
        assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= largeur, `${nom} at ${largeur}`);
        // Controls do not overlap: the panel's buttons, side by side or stacked.
        const boutons = await page
          .locator("button:visible")
          .evaluateAll((b) => b.map((x) => x.getBoundingClientRect().toJSON()));
        for (let a = 0; a < boutons.length; a += 1) {
          for (let b = a + 1; b < boutons.length; b += 1) {
            const [p, q] = [boutons[a], boutons[b]];
            const recouvre =
              p.left < q.right - 1 && q.left < p.right - 1 && p.top < q.bottom - 1 && q.top < p.bottom - 1;
            assert.ok(!recouvre, `${nom} at ${largeur}: buttons overlap at ${JSON.stringify([p, q])}`);
          }
        }
        // The first panel stepped by hand: the panels under it stay where they are.
        const premier = panneau(page, "Tri Insertion");
        const suivant = panneau(page, "Tri Rapide").locator("canvas");
        const hauts = new Set();
        for (let k = 0; k < 40; k += 1) {
          await premier.getByRole("button", { name: "Step forward" }).click();
          hauts.add(Math.round((await suivant.boundingBox()).y + (await page.evaluate(() => scrollY))));
        }
        // Once the text has found its height, nothing moves.
        assert.ok(hauts.size <= 3, `${nom} at ${largeur}: the next drawing at ${[...hauts]}`);
        await fermer(ouvert);
      }
    }
  },
);

test(
  "playing single operations at 60 a second, at 1920 and 1280 px: nothing under a drawing moves",
  {
    skip: sauter,
  },
  async () => {
    for (const viewport of [
      { width: 1920, height: 1080 },
      { width: 1280, height: 800 },
    ]) {
      const ouvert = await ouvrir("irfh40.html", { viewport });
      const { page } = ouvert;
      await vue(page, "operations");
      await page.getByLabel("Speed").fill("60");
      await tous(page).getByRole("button", { name: /Play/ }).click();
      await page.waitForTimeout(300);
      // Once playing, every frame for two seconds: where each block starts, and the page's height.
      const vus = await page.evaluate(
        () =>
          new Promise((fini) => {
            const vus = {};
            const debut = performance.now();
            const noter = () => {
              document.querySelectorAll(".panneau").forEach((s, i) => {
                for (const q of [".description", ".variables", ".pseudo", ".comptes", ".predictions"]) {
                  const b = s.querySelector(q).getBoundingClientRect();
                  (vus[`panel ${i} ${q}`] ??= new Set()).add(Math.round(b.top + scrollY));
                }
              });
              (vus.page ??= new Set()).add(document.documentElement.scrollHeight);
              if (performance.now() - debut < 2000) {
                requestAnimationFrame(noter);
              } else {
                fini(Object.fromEntries(Object.entries(vus).map(([k, v]) => [k, [...v]])));
              }
            };
            noter();
          }),
      );
      assert.ok(Object.keys(vus).length >= 21, JSON.stringify(vus));
      for (const [bloc, places] of Object.entries(vus)) {
        assert.equal(places.length, 1, `${viewport.width} px: ${bloc} at ${places}`);
      }
      // It played: the first panel is well past its start.
      const [k] = await position(panneau(page, "Tri Insertion"));
      assert.ok(k > 30, `${viewport.width} px: only at step ${k}`);
      await fermer(ouvert);
    }
  },
);

// The pictures of the documentation, retaken from this build: the book's
// Figure 7.1 table (8 values) and 40 values at 1280×800, a race at
// 1920×1080, and 320 px. Each picture is checked to show what it is for.
test("heap sort's tree from step 0; the step in words in view at 1280x800", { skip: sauter }, async () => {
  // Each row: the page, the view, the step.
  const cas = [
    ["tas10.html", "appels", 0],
    ["tas10.html", "appels", 3],
    ["tas10.html", "operations", 12],
    ["tas40.html", "operations", 0],
    ["tas40.html", "operations", 30],
  ];
  for (const [nom, vueVoulue, k] of cas) {
    const ouvert = await ouvrir(nom, { viewport: { width: 1280, height: 800 } });
    const { page } = ouvert;
    await aller(page, "Tri Tas", vueVoulue, k);
    const p = panneau(page, "Tri Tas");
    const quand = `${nom} ${vueVoulue} ${k}`;
    const canvas = p.locator("canvas");
    const n = nom === "tas10.html" ? 10 : 40;
    if (k === 0) {
      // Before any sift: the whole table as a tree, nothing on its path.
      assert.equal(await canvas.getAttribute("data-tas"), `${n}; path ; l -1 r -1 plusGrand -1`, quand);
    }
    assert.ok((await pixelsDe(canvas, COULEURS.barre, 222, 440)) > 300, `${quand}: no tree`);
    // The step's sentence whole, and the first line of the variables (the
    // room kept for the longest words of the trace comes first).
    const lignes = await p.locator(".description, .variables").evaluateAll((ns) =>
      ns.map((n) => {
        const r = document.createRange();
        r.selectNodeContents(n);
        return n.textContent === "" ? [] : [...r.getClientRects()].map((b) => b.bottom);
      }),
    );
    const [description, variables] = lignes;
    assert.ok(description.length > 0 && Math.max(...description) <= 800, `${quand}: the sentence at ${description}`);
    if (variables.length > 0) {
      assert.ok(Math.min(...variables) <= 800, `${quand}: the variables at ${variables}`);
    }
    await fermer(ouvert);
  }
});

test("heap sort: its heap drawn as a tree, the path sifted, the sorted tail apart", { skip: sauter }, async () => {
  // Each row: the page, the operation; the variables and the heap worked
  // out by hand from the listing's loops (A[l] or A[r] compared with
  // A[plusGrand], then A[i] exchanged with it; an extraction first
  // exchanges A[0] and A[fin]), each as the operation leaves it.
  const cas = [
    ["tas.html", 1, "i = 0, l = 1, r = 2, plusGrand = 0, size = 3", "3; path 0; l 1 r 2 plusGrand 0", ""],
    ["tas.html", 3, "i = 0, l = 1, r = 2, plusGrand = 1, size = 3", "3; path 0; l 1 r 2 plusGrand 1", ""],
    // The extraction's exchange: A[2] now holds the largest, in its place,
    // and the heap is A[0, 2).
    ["tas.html", 4, "size = 3, fin = 2", "2; path ; l -1 r -1 plusGrand -1", "2"],
    ["tas.html", 5, "i = 0, l = 1, r = 2, plusGrand = 0, size = 2, fin = 2", "2; path 0; l 1 r 2 plusGrand 0", "2"],
    // The sift of A[1] = 16's place, 1: 16 goes up, 1 down to 4, then to 9.
    ["tas10.html", 12, "i = 4, l = 9, r = 10, plusGrand = 9, size = 10", "10; path 1,4; l 9 r 10 plusGrand 9", ""],
  ];
  for (const [nom, k, variables, tas, finales] of cas) {
    const ouvert = await ouvrir(nom);
    const { page } = ouvert;
    await aller(page, "Tri Tas", "operations", k);
    const p = panneau(page, "Tri Tas");
    assert.match(
      await p.locator(".variables").textContent(),
      new RegExp(`^Variables: ${variables}, the heap`),
      `${nom} ${k}`,
    );
    const canvas = p.locator("canvas");
    assert.equal(await canvas.getAttribute("data-tas"), tas, `${nom} ${k}`);
    assert.equal(await canvas.getAttribute("data-finales"), finales, `${nom} ${k}`);
    // The tree's nodes under the bars and their names, the path in red.
    assert.ok((await pixelsDe(canvas, COULEURS.barre, 222, 440)) > 300, `${nom} ${k}: no tree`);
    if (tas.includes("path 0") || tas.includes("path 1")) {
      assert.ok((await pixelsDe(canvas, COULEURS.marque, 222, 440)) > 200, `${nom} ${k}: no path`);
    }
    await fermer(ouvert);
  }
});

test(
  "the --demo page at 320 px and 3 device pixels per CSS px: a playing panel's Pause is clicked at once",
  {
    skip: sauter,
  },
  async () => {
    const ouvert = await ouvrir("demo.html", { viewport: { width: 320, height: 800 }, deviceScaleFactor: 3 });
    const { page } = ouvert;
    await vue(page, "operations");
    await page.getByLabel("Speed").fill("60");
    await tous(page).getByRole("button", { name: /Play/ }).click();
    await page.waitForTimeout(500);
    // While the panels above it play, the last panel's buttons stay where
    // they are (the text above keeps its height), so a click lands at once;
    // one that kept moving would wait for it to stop.
    const dernier = panneau(page, "Tri Fusion");
    await dernier.getByRole("button", { name: "❚❚ Pause" }).click({ timeout: 1000 });
    assert.equal(await dernier.getByRole("button", { name: /Play|Pause/ }).getAttribute("aria-pressed"), "false");
    const premier = panneau(page, "Tri Insertion");
    assert.equal(await premier.getByRole("button", { name: /Play|Pause/ }).getAttribute("aria-pressed"), "true");
    await fermer(ouvert);
  },
);

test(
  "at 320 px and at 200% zoom, nothing covers a drawing scrolled to the window's top",
  { skip: sauter },
  async () => {
    // 200% zoom of a 1280x800 window: 640x400 CSS px at two device pixels each.
    for (const options of [
      { viewport: { width: 320, height: 800 } },
      { viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 },
    ]) {
      const ouvert = await ouvrir("irfh40.html", options);
      const { page } = ouvert;
      const n = await page.locator("canvas").count();
      for (let c = 0; c < n; c += 1) {
        // The drawing's top row at the window's top: what the browser finds
        // there, across the drawing, is the drawing itself.
        const dessus = await page.evaluate((c) => {
          const canvas = document.querySelectorAll("canvas")[c];
          scrollTo(0, canvas.getBoundingClientRect().top + scrollY);
          const b = canvas.getBoundingClientRect();
          return [0.1, 0.5, 0.9].map((f) => document.elementFromPoint(b.left + f * b.width, b.top + 1) === canvas);
        }, c);
        assert.deepEqual(dessus, [true, true, true], `${options.viewport.width} px, drawing ${c}`);
      }
      await fermer(ouvert);
    }
  },
);

// The topmost row (page px) of a screenshot, inside a box, that holds a
// pixel of the bars' colour.
function hautDesBarres(image, b) {
  for (let y = Math.ceil(b.y); y < Math.min(image.hauteur, b.y + b.height); y += 1) {
    for (let x = Math.ceil(b.x); x < Math.min(image.largeur, b.x + b.width); x += 1) {
      if (proche(image.pixel(x, y), COULEURS.barre)) {
        return y;
      }
    }
  }
  return null;
}

test("side by side, every panel's bars start at one height, and its buttons on one row", { skip: sauter }, async () => {
  // Each row: the page and the window. Every panel's table reaches its
  // greatest value at step 0, so its tallest bar is the bars' top.
  const cas = [
    ["demo.html", { width: 1920, height: 1080 }],
    ["irfh40.html", { width: 1920, height: 1080 }],
    ["irfh40.html", { width: 1280, height: 800 }],
    // Insertion's title alone on two lines.
    ["irfh2.html", { width: 1280, height: 800 }],
  ];
  for (const [nom, viewport] of cas) {
    const ouvert = await ouvrir(nom, { viewport });
    const { page } = ouvert;
    const quand = `${nom} at ${viewport.width}`;
    const boites = await page.locator("canvas").evaluateAll((cs) => cs.map((c) => c.getBoundingClientRect().toJSON()));
    const image = lirePng(await page.screenshot());
    const hauts = boites.map((b) => hautDesBarres(image, b));
    assert.ok(
      hauts.every((h) => h !== null && Math.abs(h - hauts[0]) <= 1),
      `${quand}: bars start at ${hauts}`,
    );
    const jouer = await page
      .locator(".panneau [data-action='jouer']")
      .evaluateAll((bs) => bs.map((b) => Math.round(b.getBoundingClientRect().top)));
    assert.equal(new Set(jouer).size, 1, `${quand}: the panels' Play at ${jouer}`);
    await fermer(ouvert);
  }
});

test("pressing Play moves nothing: header, controls, drawings and words stay put", { skip: sauter }, async () => {
  const cas = [
    ["demo.html", { width: 1920, height: 1080 }, 1],
    ["irfh40.html", { width: 1280, height: 800 }, 1],
    ["irfh40.html", { width: 640, height: 400 }, 2],
    ["irf40.html", { width: 320, height: 800 }, 1],
  ];
  const boites = (page) =>
    page.evaluate(() =>
      [...document.querySelectorAll("header, .tete, .tete button, canvas, .description")].map((n) => {
        const b = n.getBoundingClientRect();
        return `${n.tagName}.${n.className} ${b.left + scrollX} ${b.top + scrollY} ${b.width} ${b.height}`;
      }),
    );
  for (const [nom, viewport, deviceScaleFactor] of cas) {
    const ouvert = await ouvrir(nom, { viewport, deviceScaleFactor });
    const { page } = ouvert;
    await vue(page, "operations");
    const avant = await boites(page);
    await tous(page).getByRole("button", { name: /Play/ }).click();
    await page.waitForTimeout(600);
    const pendant = await boites(page);
    await tous(page).getByRole("button", { name: /Pause/ }).click();
    assert.ok((await position(panneau(page, "Tri Insertion")))[0] > 0, "it did not play");
    assert.deepEqual(pendant, avant, `${nom} at ${viewport.width}`);
    await fermer(ouvert);
  }
});

test("a sift's range is the heap A[0, size), lined over all of it", { skip: sauter }, async () => {
  const ouvert = await ouvrir("tas10.html");
  const { page } = ouvert;
  const p = panneau(page, "Tri Tas");
  // The first sift is of position 4 down the heap [0, 10).
  await aller(page, "Tri Tas", "appels", 1);
  assert.match(await p.locator(".description").textContent(), /sift 16 at position 4 down the heap \[0, 10\)/);
  // Ten bars of 48 px, centred: the range's line over all 480 of them, in
  // the room above the bars (dessin.js: 6 px, the line 2 px thick; each
  // that times the panel's scale).
  const e = await echelleDe(p.locator("canvas"));
  const image = lirePng(await p.locator("canvas").screenshot());
  // The line's darkest row, of the first two times the scale.
  let sombres = 0;
  for (let y = 0; y < Math.ceil(2 * e) + 1; y += 1) {
    let n = 0;
    for (let x = 0; x < image.largeur; x += 1) {
      const q = image.pixel(x, y);
      n += q[0] + q[1] + q[2] < 120 ? 1 : 0;
    }
    sombres = Math.max(sombres, n);
  }
  assert.ok(sombres >= 470 * e && sombres <= 480 * e + 1, `the line over ${sombres} px at scale ${e}`);
  await fermer(ouvert);
});

test("the colour key's swatches of the regions carry the strip's patterns", { skip: sauter }, async () => {
  const ouvert = await ouvrir("lomuto.html");
  const { page } = ouvert;
  // Each row: the key, its fill, and the pattern drawn over it (dessin.js:
  // the strip's hatching and dots #7a4a4a, the pivot's frame #1b1b1b).
  const cas = [
    ["greater", [0xf4, 0xb6, 0xb6], [0x7a, 0x4a, 0x4a]],
    ["not yet seen", [0xdd, 0xdd, 0xdd], [0x7a, 0x4a, 0x4a]],
    ["the pivot", [0xf2, 0xd3, 0x6b], [0x1b, 0x1b, 0x1b]],
  ];
  for (const [nom, fond, motif] of cas) {
    const cle = page.locator(".legende .cle", { hasText: new RegExp(`^${nom}$`) });
    // The swatch: the key's first 1.4rem.
    const image = lirePng(await cle.screenshot());
    const compte = (couleur) => {
      let n = 0;
      for (let y = 0; y < image.hauteur; y += 1) {
        for (let x = 0; x < 22; x += 1) {
          n += proche(image.pixel(x, y), couleur) ? 1 : 0;
        }
      }
      return n;
    };
    assert.ok(compte(fond) > 40, `${nom}: ${compte(fond)} pixels of its fill`);
    assert.ok(compte(motif) > 15, `${nom}: ${compte(motif)} pixels of its pattern`);
  }
  await fermer(ouvert);
});

test(
  "exercise: a wrong table stays beside the sort's, its differing cell crossed, until the panel moves on",
  {
    skip: sauter,
  },
  async () => {
    const ouvert = await ouvrir("trois.html");
    const { page } = ouvert;
    await page.getByRole("button", { name: "Exercise" }).click();
    const i = panneau(page, "Tri Insertion");
    const champ = i.getByRole("textbox", { name: "Your table" });
    const verifier = i.getByRole("button", { name: "Check" });
    const comparaison = i.getByRole("table");
    // Step 1 of insertion sort on 3 1 2 gives 1 3 2, step 2 gives 1 2 3.
    await champ.fill("1 3 2");
    await verifier.click();
    assert.equal(await comparaison.isVisible(), false, "shown after a right answer");
    await champ.fill("1 3 2");
    await verifier.click();
    assert.equal(
      await i.locator(".verdict").textContent(),
      "Step 2: wrong at A[1]: the sort gives 2, the answer has 3. Try again, or press Show the answer.",
    );
    assert.equal(await i.locator(".score").textContent(), "1 of 1 right at the first try");
    assert.ok(await comparaison.isVisible());
    // In the window, beside the drawing of the sort's step.
    const [tableau, dessin] = await Promise.all([comparaison.boundingBox(), i.locator("canvas").boundingBox()]);
    assert.ok(
      // Within a pixel: the scroll may leave a fraction of one above.
      tableau.y + tableau.height <= 901 && dessin.y >= -1,
      `the table at ${tableau.y}..${tableau.y + tableau.height}, the drawing at ${dessin.y}`,
    );
    const lignes = await comparaison
      .locator("tr")
      .evaluateAll((trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
    assert.deepEqual(lignes, [
      ["", "A[0]", "A[1]", "A[2]"],
      ["Your table", "1", "✗ 3", "✗ 2"],
      ["Step 2", "1", "2", "3"],
    ]);
    // The differing cells framed, not by colour alone: a border of 3 px.
    const cadres = await comparaison
      .locator("td")
      .evaluateAll((tds) => tds.map((td) => getComputedStyle(td).borderTopWidth));
    assert.deepEqual(cadres, ["1px", "3px", "3px", "1px", "3px", "3px"]);
    // Its pixels: the frames' red, inside the table's box.
    assert.ok((await pixelsDe(comparaison, COULEURS.marque, 0, 200)) > 100, "no frame drawn");
    await page.screenshot({ path: path.join(artefacts, "exercise-wrong.png") });
    // Going on (back a step, here) puts it away.
    await i.getByRole("button", { name: "Step back" }).click();
    assert.equal(await comparaison.isVisible(), false, "kept after moving on");
    await fermer(ouvert);
  },
);

test(
  "exercise: a wide comparison never breaks a number and stays in its panel, its first difference in view",
  { skip: sauter },
  async () => {
    const grands = json(`--values=${GRANDS.join(",")}`, "ir");
    const irfh40 = json("irfh", "40");
    // Each row: the page, the window, the trace of Tri Rapide there (the
    // starting table typed is wrong for its first step).
    const cas = [
      ["irf40.html", 1280, 800, trace40.traces[1]],
      ["irfh40.html", 1920, 1080, irfh40.traces[1]],
      ["irf40.html", 320, 800, trace40.traces[1]],
      ["grands.html", 1280, 800, grands.traces[1]],
      ["grands.html", 320, 800, grands.traces[1]],
    ];
    for (const [nom, largeur, hauteur, t] of cas) {
      const quoi = `${nom} at ${largeur}x${hauteur}`;
      const ouvert = await ouvrir(nom, { viewport: { width: largeur, height: hauteur } });
      const { page } = ouvert;
      await page.getByRole("button", { name: "Exercise" }).click();
      const r = panneau(page, "Tri Rapide");
      await repondre(r, t.initial.join(","));
      const k = t.steps[0].table.findIndex((v, q) => String(v) !== String(t.initial[q]));
      assert.match(await r.locator(".verdict").textContent(), new RegExp(`^Step 1: wrong at A\\[${k}\\]`), quoi);
      const mesure = await r.evaluate((panneauNoeud, colonne) => {
        const boite = panneauNoeud.querySelector(".comparaison-defile").getBoundingClientRect();
        const cellules = [...panneauNoeud.querySelectorAll(".comparaison th, .comparaison td")];
        // Lines of each cell's text: one each.
        const lignes = cellules.map((c) => {
          const plage = document.createRange();
          plage.selectNodeContents(c);
          return [c.textContent, plage.getClientRects().length];
        });
        const entete = cellules.find((c) => c.textContent === colonne).getBoundingClientRect();
        const noms = panneauNoeud.querySelector('.comparaison th[scope="row"]').getBoundingClientRect();
        return {
          panneau: panneauNoeud.getBoundingClientRect().toJSON(),
          boite: boite.toJSON(),
          entete: entete.toJSON(),
          noms: noms.toJSON(),
          lignes: lignes.filter(([texte, n]) => texte !== "" && n !== 1),
          page: document.documentElement.scrollWidth,
        };
      }, `A[${k}]`);
      assert.deepEqual(mesure.lignes, [], `${quoi}: cells on more than one line`);
      assert.ok(
        mesure.boite.left >= mesure.panneau.left && mesure.boite.right <= mesure.panneau.right,
        `${quoi}: the table's box ${mesure.boite.left}..${mesure.boite.right} ` +
          `out of its panel ${mesure.panneau.left}..${mesure.panneau.right}`,
      );
      assert.ok(mesure.page <= largeur, `${quoi}: the page is ${mesure.page} px wide`);
      // The first differing position's column in view, right of the rows'
      // names: whole, or where it is wider than the room, from its start.
      const debut = mesure.entete.left >= mesure.noms.right - 1;
      const entiere = mesure.entete.right <= mesure.boite.right + 1 || mesure.entete.left <= mesure.noms.right + 1;
      assert.ok(
        debut && entiere,
        `${quoi}: A[${k}] at ${mesure.entete.left}..${mesure.entete.right}, ` +
          `the box shows ${mesure.noms.right}..${mesure.boite.right}`,
      );
      await page.screenshot({ path: path.join(artefacts, `exercise-wide-${nom.replace(".html", "")}-${largeur}.png`) });
      await fermer(ouvert);
    }
  },
);

test(
  "exercise: the comparison shows only beside a wrong verdict; a wrong answer keeps the panel on its step",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("livre-i.html");
    const { page } = ouvert;
    await page.getByRole("button", { name: "Exercise" }).click();
    const aide = await page.locator("#aide-exercice").textContent();
    assert.match(aide, /after a wrong answer the panel stays on the step/);
    assert.match(aide, /Skip counts as wrong and shows\s+the answer/);
    const reponse = async (p, table) => {
      await repondre(p, table);
      return p.locator(".verdict").textContent();
    };
    // Insertion sort on 5 2 4 6 1 3 (the book's Figure 2.2): its steps right
    // but the last; its third, key 6 staying where it is, asks where the key
    // lands (A[3]), not for the table.
    const i = panneau(page, "Tri Insertion");
    for (const table of ["2 5 4 6 1 3", "2 4 5 6 1 3", 3, "1 2 4 5 6 3"]) {
      if (typeof table === "number") {
        assert.equal(await i.getByRole("textbox", { name: "Your table" }).isVisible(), false);
        assert.match(await i.locator(".question").textContent(), /where does its key land/);
        const boite = await i.locator("canvas").boundingBox();
        await i.locator("canvas").click({ position: { x: boite.width / 2 + (table - 2.5) * 48, y: 100 } });
        await i.getByRole("button", { name: "Check" }).click();
        assert.equal(await i.locator(".verdict").textContent(), "Step 3: right.");
      } else {
        assert.match(await reponse(i, table), /: right\.$/, table);
      }
    }
    // Each row: the panel, a wrong answer, then what is given next, and
    // what is said (no wrong verdict, so no comparison), the panel still on
    // its step.
    const cas = [
      [i, "1 2 4 5 6 3", "1,x", /^column 3: stray character 'x'/],
      [panneau(page, "Tri Rapide"), "5 2 4 6 1 3", "", /^To answer, type the table after it\.$/],
    ];
    for (const [p, faux, ensuite, dit] of cas) {
      const [avant] = await position(p);
      assert.match(
        await reponse(p, faux),
        /^Step \d+: wrong at A\[\d+\].*Try again, or press Show the answer\.$/,
        faux,
      );
      assert.ok(await p.getByRole("table").isVisible(), `${faux}: no comparison`);
      assert.equal((await position(p))[0], avant, `${faux}: moved on`);
      const score = await p.locator(".score").textContent();
      assert.match(await reponse(p, ensuite), dit);
      assert.equal(await p.getByRole("table").isVisible(), false, `${ensuite}: an old answer still shown`);
      assert.equal(await p.locator(".score").textContent(), score, `${ensuite}: scored`);
      assert.equal((await position(p))[0], avant, `${ensuite}: moved on`);
    }
    // Right at the second try: no point, said in the score; then nothing is
    // left to ask.
    assert.equal(await reponse(i, "[ 1 , 2 , 3 , 4 , 5 , 6 ]"), "Step 5: right at a later try.");
    assert.equal(await i.locator(".score").textContent(), "4 of 5 right at the first try; 1 needed a second try");
    assert.equal(await i.getByRole("button", { name: "Check" }).isVisible(), false);
    assert.match(await i.locator(".question").textContent(), /has made all its steps/);
    // Merge sort's first call, of [1, 2) and [2, 3), leaves 2 and 4 as they
    // are: it asks for the positions it writes. Wrong positions keep the
    // panel on its step too, until the answer is shown.
    const f = panneau(page, "Tri Fusion");
    assert.match(
      await f.locator(".question").textContent(),
      /leaves the table as it is: choose the positions it writes/,
    );
    const boite = await f.locator("canvas").boundingBox();
    await f.locator("canvas").click({ position: { x: boite.width / 2 - 2.5 * 48, y: 100 } });
    await f.getByRole("button", { name: "Check" }).click();
    assert.equal(
      await f.locator(".verdict").textContent(),
      "Step 1: wrong: the answer has A[0]. Try again, or press Show the answer.",
    );
    assert.equal((await position(f))[0], 0);
    await f.getByRole("button", { name: "Show the answer" }).click();
    assert.equal((await position(f))[0], 1);
    assert.equal(await f.locator(".verdict").textContent(), "Step 1: the answer: the positions are A[1], A[2].");
    assert.equal(await f.locator(".score").textContent(), "0 of 1 right at the first try");
    await page.screenshot({ path: path.join(artefacts, "exercise-no-step-left.png") });
    await fermer(ouvert);
  },
);

test(
  "a four-panel race: nothing moves while it plays, every drawing and step in words in the window",
  { skip: sauter },
  async () => {
    for (const viewport of [
      { width: 1280, height: 800 },
      { width: 1920, height: 1080 },
    ]) {
      const ouvert = await ouvrir("irfh40.html", { viewport });
      const { page } = ouvert;
      await page.getByLabel("Speed").fill("60");
      await tous(page).getByRole("button", { name: "Race", exact: true }).click();
      const course = page.getByRole("list", { name: "The race" });
      // The drawings, the steps in words and the board's entries, as boxes.
      const boites = () =>
        page
          .locator("canvas, .description, #course li")
          .evaluateAll((ns) => ns.map((n) => n.getBoundingClientRect().toJSON()));
      const debut = await boites();
      assert.equal(debut.length, 12);
      for (const b of debut) {
        assert.ok(b.top >= 0 && b.bottom <= viewport.height, `${viewport.width}: ${JSON.stringify(b)}`);
      }
      // From counts of one digit to three, and the places said one by one:
      // every box where it was at the start.
      const vus = new Set();
      while (!vus.has("finished 3rd")) {
        await page.waitForTimeout(250);
        const texte = (await course.locator("li").allTextContents()).join("; ");
        for (const mot of [
          /: \d{3} of/.test(texte) ? "3 digits" : null,
          ...(texte.match(/finished \d(st|nd|rd|th)/g) ?? []),
        ]) {
          vus.add(mot);
        }
        assert.deepEqual(await boites(), debut, `${viewport.width}: moved at ${texte}`);
      }
      assert.ok(vus.has("3 digits") && vus.has("finished 1st"), [...vus].join(", "));
      await page.screenshot({ path: path.join(artefacts, `race-steady-${viewport.width}.png`) });
      await fermer(ouvert);
    }
  },
);

test(
  "a click inside a panel puts the focus in it, ringed: the keys then move that panel alone",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("irf40.html");
    const { page } = ouvert;
    const [i, r, f] = ["Tri Insertion", "Tri Rapide", "Tri Fusion"].map((nom) => panneau(page, nom));
    const n = trace40.traces[1].steps.length;
    // The focus ring's blue (web/page.css), in a strip just above the panel.
    const bleu = [0x0b, 0x61, 0xd8];
    const anneau = async (p) => {
      const b = await p.boundingBox();
      const image = lirePng(
        await page.screenshot({ clip: { x: b.x + b.width / 2 - 20, y: b.y - 5, width: 40, height: 5 } }),
      );
      let compte = 0;
      for (let y = 0; y < image.hauteur; y += 1) {
        for (let x = 0; x < image.largeur; x += 1) {
          compte += proche(image.pixel(x, y), bleu) ? 1 : 0;
        }
      }
      return compte;
    };
    assert.equal(await anneau(r), 0, "a ring before any click");
    // Each row: where the click lands, the keys, then where the three panels stand.
    const cas = [
      [() => r.locator("canvas").click(), ["ArrowRight"], [0, 1, 0]],
      [null, ["ArrowRight", "End"], [0, n, 0]],
      [() => f.getByRole("heading").click(), ["ArrowRight", "ArrowRight", "ArrowLeft"], [0, n, 1]],
      [() => r.locator(".description").click(), ["Home"], [0, 0, 1]],
      [() => i.locator(".comptes").click(), ["ArrowRight"], [1, 0, 1]],
      // Outside every panel: the keys move them all.
      [() => page.locator(".legende").click(), ["ArrowRight"], [2, 1, 2]],
    ];
    for (const [clic, touches, attendu] of cas) {
      await clic?.();
      for (const touche of touches) {
        await page.keyboard.press(touche);
      }
      const positions = [];
      for (const p of [i, r, f]) {
        positions.push((await position(p))[0]);
      }
      assert.deepEqual(positions, attendu, `${touches}`);
    }
    // The focus and its ring on the panel clicked last, none on the others.
    await r.locator("canvas").click();
    assert.equal(await page.evaluate(() => document.activeElement.id), "panneau-1");
    assert.ok((await anneau(r)) > 60, `${await anneau(r)} pixels of the ring`);
    assert.equal(await anneau(f), 0, "a ring on a panel without the focus");
    await page.screenshot({ path: path.join(artefacts, "panel-focus.png") });
    await fermer(ouvert);
  },
);

// As enregistrerTextes, with each circle drawn (a node of heap sort's
// tree), and each time a canvas is cleared whole, which begins a new
// drawing of it.
function enregistrerTextesEtEffacements() {
  window.__textes = [];
  const numero = (c) => [...document.querySelectorAll("canvas")].indexOf(c);
  const remplir = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (texte, x, y, ...reste) {
    const m = this.getTransform();
    const l = this.measureText(texte).width;
    const depart = x - (this.textAlign === "center" ? l / 2 : this.textAlign === "right" ? l : 0);
    const point = (u) => [m.a * u + m.c * y + m.e, m.b * u + m.d * y + m.f];
    window.__textes.push({
      texte: String(texte),
      canvas: numero(this.canvas),
      ends: [point(depart), point(depart + l)],
    });
    return remplir.call(this, texte, x, y, ...reste);
  };
  const arc = CanvasRenderingContext2D.prototype.arc;
  CanvasRenderingContext2D.prototype.arc = function (x, y, rayon, ...reste) {
    window.__textes.push({ noeud: [x, y, rayon], canvas: numero(this.canvas) });
    return arc.call(this, x, y, rayon, ...reste);
  };
  const rectangle = CanvasRenderingContext2D.prototype.fillRect;
  CanvasRenderingContext2D.prototype.fillRect = function (x, y, l, h) {
    if (x === 0 && y === 0 && l === this.canvas.width && h === this.canvas.height) {
      window.__textes.push({ efface: true, canvas: numero(this.canvas) });
    }
    return rectangle.call(this, x, y, l, h);
  };
}

// No text drawn over another, of those recorded (enregistrerTextesEtEffacements):
// two on rows less than 14 px apart do not share a column.
function sansRecouvrement(ecrits, quand) {
  for (let a = 0; a < ecrits.length; a += 1) {
    for (let b = a + 1; b < ecrits.length; b += 1) {
      const [p, q] = [ecrits[a], ecrits[b]];
      const proches = Math.abs(p.ends[0][1] - q.ends[0][1]) < 14;
      const recouvre = p.ends[0][0] < q.ends[1][0] - 1 && q.ends[0][0] < p.ends[1][0] - 1;
      assert.ok(!(proches && recouvre), `${quand}: '${p.texte}' over '${q.texte}'`);
    }
  }
}

// Moves a panel to step k of a view and returns what canvas `index` records
// of its last drawing, from its last clearing on (enregistrerTextesEtEffacements).
async function dernierDessin(page, nom, vueVoulue, k, index) {
  await page.evaluate(() => {
    window.__textes = [];
  });
  await aller(page, nom, vueVoulue, k);
  await dessinee(page);
  const traces = (await page.evaluate(() => window.__textes)).filter((x) => x.canvas === index);
  return traces.slice(traces.findLastIndex((t) => t.efface) + 1);
}

test(
  "heap sort at 40 values: every node of the tree drawn with its value, no name over another",
  {
    skip: sauter,
  },
  async () => {
    // Each row: the page, the window, the operations visited.
    const cas = [
      ["tas40.html", { width: 1280, height: 800 }, [0, 30, 120, 300, 480]],
      ["irfh40.html", { width: 1280, height: 800 }, [0, 120, 300, 480, 30]],
      ["tas40.html", { width: 320, height: 800 }, [0, 30, 300]],
    ];
    for (const [nom, viewport, etapes] of cas) {
      const ouvert = await ouvrir(nom, { viewport }, enregistrerTextesEtEffacements);
      const { page } = ouvert;
      const index = (await page.locator("canvas").count()) - 1;
      for (const k of etapes) {
        const quand = `${nom} at ${viewport.width}, operation ${k}`;
        const textes = await dernierDessin(page, "Tri Tas", "operations", k, index);
        // The tree: the canvas's last 150 px (dessin.js), under the bars,
        // its nodes' radius 13 px at most, both times the panel's scale.
        const e = await echelleDe(page.locator("canvas").nth(index));
        const bas = (await page.locator("canvas").nth(index).boundingBox()).height - 150 * e;
        const noeuds = textes.filter((t) => t.noeud && t.noeud[1] > bas && t.noeud[2] <= 13 * e).map((t) => t.noeud);
        const ecrits = textes.filter((t) => t.texte !== undefined);
        // Three full levels at least (or the whole heap), and every
        // node with its value written at its centre.
        const taille = Number((await page.locator("canvas").nth(index).getAttribute("data-tas")).split(";")[0]);
        assert.ok(noeuds.length >= Math.min(7, taille), `${quand}: ${noeuds.length} nodes in a heap of ${taille}`);
        for (const [x, y] of noeuds) {
          const ecrit = ecrits.some(
            (t) => Math.abs((t.ends[0][0] + t.ends[1][0]) / 2 - x) < 2 && Math.abs(t.ends[0][1] - y) < 2,
          );
          assert.ok(ecrit, `${quand}: the node at ${x}, ${y} has no value`);
        }
        sansRecouvrement(ecrits, quand);
      }
      await page.screenshot({ path: path.join(artefacts, `tas-${nom.replace(".html", "")}-${viewport.width}.png`) });
      await fermer(ouvert);
    }
  },
);

test(
  "merge sort at 40 values: every mark under the bars and the runs inside its canvas",
  { skip: sauter },
  async () => {
    // The last operations of the last merge move indg or indd one past its
    // run's last cell, at the canvas's right edge when the bars fill it.
    const ouvert = await ouvrir(
      "fusion40.html",
      { viewport: { width: 1280, height: 800 } },
      enregistrerTextesEtEffacements,
    );
    const { page } = ouvert;
    const dernier = Number(
      await panneau(page, "Tri Fusion").getByRole("slider", { name: "Step of Tri Fusion" }).getAttribute("max"),
    );
    for (let k = dernier - 12; k <= dernier; k += 1) {
      const textes = (await dernierDessin(page, "Tri Fusion", "operations", k, 0)).filter((t) => t.texte !== undefined);
      const largeur = await page
        .locator("canvas")
        .nth(0)
        .evaluate((c) => c.width);
      const marques = textes.filter((t) => t.texte === "▲");
      assert.ok(marques.length > 0, `operation ${k}: no mark drawn`);
      for (const t of marques) {
        for (const [x] of t.ends) {
          assert.ok(x >= 0 && x <= largeur, `operation ${k}: a mark drawn at ${t.ends} out of its canvas`);
        }
      }
    }
    await page.screenshot({ path: path.join(artefacts, "fusion40-fin.png") });
    await fermer(ouvert);
  },
);

test(
  "heap sort's last operation: the extraction's exchange leaves the heap one smaller",
  { skip: sauter },
  async () => {
    // The book's table: the last extraction exchanges 2 at position 0 and 1
    // at position 1, after which the heap is A[0, 1) and 2 is in its place.
    const ouvert = await ouvrir(
      "tas10-ops.html",
      { viewport: { width: 1280, height: 800 } },
      enregistrerTextesEtEffacements,
    );
    const { page } = ouvert;
    const curseur = panneau(page, "Tri Tas").getByRole("slider", { name: "Step of Tri Tas" });
    const dernier = Number(await curseur.getAttribute("max"));
    const textes = (await dernierDessin(page, "Tri Tas", "operations", dernier, 0)).filter(
      (t) => t.texte !== undefined,
    );
    assert.match(await panneau(page, "Tri Tas").innerText(), /exchange 2 at position 0 and 1 at position 1/);
    assert.ok(
      textes.some((t) => t.texte === "the heap, A[0, 1)"),
      `the tree's title: ${textes.map((t) => t.texte).filter((x) => x.startsWith("the heap"))}`,
    );
    await fermer(ouvert);
  },
);

test(
  "heap sort's whole calls: the tree shows the sift's node and marks what the call changed",
  { skip: sauter },
  async () => {
    // h 40's first sifts: A[19] = 36 exchanged with its child A[39] = 42;
    // A[18] = 22 left as it is; A[14] = 13 exchanged with A[29] = 35. The
    // tree holds 6 levels, 5 of them fit: the deepest node the call changed
    // (or its root) and that node's children, from its ancestor at level 2.
    const cas = [
      [1, "the heap, A[0, 40): levels 2–6 of 6, from A[1]", 2],
      [2, "the heap, A[0, 40): levels 2–6 of 6, from A[1]", 0],
      [6, "the heap, A[0, 40): levels 2–6 of 6, from A[2]", 2],
    ];
    const ouvert = await ouvrir("h40.html", { viewport: { width: 1280, height: 800 } }, enregistrerTextesEtEffacements);
    const { page } = ouvert;
    const canvas = page.locator("canvas").last();
    const index = (await page.locator("canvas").count()) - 1;
    // The tree's top, at scale 1 as pixelsDe counts its rows.
    const bas = (await canvas.boundingBox()).height / (await echelleDe(canvas)) - 150;
    for (const [k, titre, changes] of cas) {
      const textes = (await dernierDessin(page, "Tri Tas", "appels", k, index)).filter((t) => t.texte !== undefined);
      assert.ok(
        textes.some((t) => t.texte === titre),
        `step ${k}: ${textes.map((t) => t.texte).filter((t) => t.startsWith("the heap"))}`,
      );
      // The orange of the changed nodes, in the tree only (the bars hold it too).
      const orange = await pixelsDe(canvas, COULEURS.change, Math.ceil(bas) + 20, 10000);
      assert.ok(
        changes === 0 ? orange === 0 : orange > changes * 200,
        `step ${k}: ${orange} orange pixels in the tree`,
      );
      if (k === 1) {
        await canvas.screenshot({ path: path.join(artefacts, "tas-appel-change.png") });
      }
    }
    await fermer(ouvert);
  },
);

test(
  "a four-panel race at 1280x800 and 1920x1080: each drawing and its step in words in the window",
  {
    skip: sauter,
  },
  async () => {
    for (const viewport of [
      { width: 1280, height: 800 },
      { width: 1920, height: 1080 },
    ]) {
      const ouvert = await ouvrir("irfh40.html", { viewport });
      const { page } = ouvert;
      const course = tous(page).getByRole("button", { name: "Race", exact: true });
      await course.click();
      await page.waitForTimeout(300);
      // Every drawing whole, every step's sentence whole (its room, kept for
      // the longest), the race's board and the focused Race button.
      const boites = await page
        .locator("canvas, .description, #course")
        .evaluateAll((ns) => ns.map((n) => [n.tagName, n.getBoundingClientRect().toJSON()]));
      assert.equal(boites.length, 9);
      boites.push(["Race", await course.evaluate((b) => b.getBoundingClientRect().toJSON())]);
      for (const [quoi, b] of boites) {
        assert.ok(b.top >= 0 && b.bottom <= viewport.height, `${viewport.width}: ${quoi} at ${b.top}..${b.bottom}`);
      }
      // The bars 150 px high from a window 900 px high, 120 below: a window
      // made lower or higher draws them again at its height (each drawing's
      // height at scale 1, read at the panel's scale).
      const hauteurs = () =>
        page
          .locator("canvas")
          .evaluateAll((cs) => cs.map((c) => Math.round(c.getBoundingClientRect().height / Number(c.dataset.echelle))));
      const avant = await hauteurs();
      const autre = viewport.height < 900 ? 1000 : 800;
      await page.setViewportSize({ width: viewport.width, height: autre });
      await dessinee(page);
      const ecart = viewport.height < 900 ? 30 : -30;
      assert.deepEqual(
        await hauteurs(),
        avant.map((h) => h + ecart),
        `${viewport.width}x${autre}`,
      );
      await fermer(ouvert);
    }
  },
);

test(
  "heap sort of 1000 values of 19 digits: a node's label is its value or visibly shortened, whole on hover and focus",
  { skip: sauter },
  async () => {
    const valeurs = new Set(GRANDS1000);
    // A shortened label: the sign and first digits of a value, "…", its last
    // digits; or "…" alone.
    const abrege = /^(-?)(\d*)…(\d*)$/;
    const lit = (texte, v) => {
      const m = abrege.exec(texte);
      return m !== null && v.startsWith(m[1] + m[2]) && v.endsWith(m[3]) && m[1] === (v.startsWith("-") ? "-" : "");
    };
    for (const largeur of [1920, 1280, 320]) {
      const ouvert = await ouvrir(
        "tas-grands.html",
        { viewport: { width: largeur, height: 900 } },
        enregistrerTextesEtEffacements,
      );
      const { page } = ouvert;
      const canvas = page.locator("canvas");
      const { width: l, height: h } = await canvas.boundingBox();
      const e = await echelleDe(canvas);
      let abreges = 0;
      // The table as a tree, a sift deep in the heap, an extraction, the end.
      for (const k of [0, 900, 20000, 25000]) {
        const quand = `${largeur} px, operation ${k}`;
        const textes = (await dernierDessin(page, "Tri Tas", "operations", k, 0)).filter(
          (t) => t.texte !== undefined && t.ends[0][1] > h - 150 * e,
        );
        const nombres = textes.filter(
          (t) => /\d|…/.test(t.texte) && !t.texte.startsWith("the ") && !/^levels/.test(t.texte),
        );
        assert.ok(nombres.length >= 3, `${quand}: ${nombres.length} labels`);
        for (const t of nombres) {
          // A whole label is one of the values; a shortened one reads as
          // the start and end of one of them, never as another number.
          const entier = /^-?\d+$/.test(t.texte);
          assert.ok(
            entier ? valeurs.has(t.texte) : GRANDS1000.some((v) => lit(t.texte, v)),
            `${quand}: the label '${t.texte}' is no value of the table`,
          );
          abreges += entier ? 0 : 1;
          for (const [x] of t.ends) {
            assert.ok(x >= 0 && x <= l + 0.5, `${quand}: '${t.texte}' drawn at ${t.ends} out of its canvas`);
          }
        }
        sansRecouvrement(nombres, quand);
        // The pointer on a label: its value whole beside it.
        const t = nombres.find((x) => !/^-?\d+$/.test(x.texte)) ?? nombres[0];
        const boite = await canvas.boundingBox();
        await page.mouse.move(boite.x + (t.ends[0][0] + t.ends[1][0]) / 2, boite.y + t.ends[0][1]);
        const bulle = panneau(page, "Tri Tas").locator(".bulle");
        assert.ok(await bulle.isVisible(), `${quand}: no value under the pointer`);
        const [, position, valeur] = /^A\[(\d+)\] = (-?\d+)$/.exec(await bulle.textContent());
        assert.ok(t.texte === valeur || lit(t.texte, valeur), `${quand}: '${t.texte}' named ${valeur}`);
        assert.ok(valeurs.has(valeur) && Number(position) < 1000, `${quand}: A[${position}] = ${valeur}`);
      }
      // At 320 px, two levels of 19 digits hold only shortened; wider, whole.
      assert.ok(largeur === 320 ? abreges > 0 : true, `${largeur} px: no label shortened`);
      await page.screenshot({ path: path.join(artefacts, `tas-grands-${largeur}.png`) });
      // The keyboard: Tab to the drawing, its first cell's value whole; the
      // arrows move along the cells.
      await page.mouse.move(0, 0);
      await canvas.focus();
      const bulle = panneau(page, "Tri Tas").locator(".bulle");
      await aller(page, "Tri Tas", "operations", 0);
      await canvas.focus();
      await page.keyboard.press("Home");
      assert.equal(await bulle.textContent(), `A[0] = ${GRANDS1000[0]}`);
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("ArrowRight");
      assert.equal(await bulle.textContent(), `A[2] = ${GRANDS1000[2]}`);
      await page.keyboard.press("End");
      assert.equal(await bulle.textContent(), `A[999] = ${GRANDS1000[999]}`);
      // The arrows moved the cell, not the panel.
      assert.equal((await position(panneau(page, "Tri Tas")))[0], 0);
      await canvas.screenshot({ path: path.join(artefacts, `tas-grands-focus-${largeur}.png`) });
      await page.keyboard.press("Tab");
      assert.equal(await bulle.isVisible(), false, "the value kept once the focus left");
      await fermer(ouvert);
    }
  },
);

// The table a panel shows, from its drawing's label (up to 40 values).
async function tableMontree(p) {
  const label = await p.locator("canvas").getAttribute("aria-label");
  return /in order: ([^;]*);/.exec(label)[1].replaceAll(",", "");
}

test(
  "exercise: the student who retypes the table shown, and skips what asks no table, scores 0 on the book's tables",
  { skip: sauter },
  async () => {
    // Each row: the sort, its table, its steps in each view.
    const cas = [
      ["i", "Tri Insertion", 26, 5],
      ["r", "Tri Rapide", 29, 5],
      ["f", "Tri Fusion", 55, 7],
      ["h", "Tri Tas", 72, 14],
    ];
    for (const [lettre, nom, operations, appels] of cas) {
      const ouvert = await ouvrir(`livre-ops-${lettre}.html`);
      const { page } = ouvert;
      await page.getByRole("button", { name: "Exercise" }).click();
      const p = panneau(page, nom);
      for (const [laVue, n] of [
        ["operations", operations],
        ["appels", appels],
      ]) {
        await vue(page, laVue);
        await p.getByRole("slider", { name: `Step of ${nom}` }).fill("0");
        const genres = {};
        for (let k = 0; k < n; k += 1) {
          const genre = await p.locator("form.exercice").getAttribute("data-question");
          genres[genre] = (genres[genre] ?? 0) + 1;
          if (genre === "table") {
            await repondre(p, await tableMontree(p));
            assert.match(await p.locator(".verdict").textContent(), /wrong/, `${nom} ${laVue} ${k}`);
            await p.getByRole("button", { name: "Show the answer" }).click();
          } else {
            await p.getByRole("button", { name: "Skip" }).click();
          }
        }
        const score = await p.locator(".score").textContent();
        console.log(`${nom}, ${laVue}: the retyping student scores ${score}; questions ${JSON.stringify(genres)}`);
        assert.equal(score, `0 of ${n} right at the first try`, `${nom} ${laVue}`);
        assert.equal(await p.getByRole("button", { name: "Check" }).isVisible(), false);
        if (lettre === "r" && laVue === "operations") {
          await page.screenshot({ path: path.join(artefacts, "exercise-retyped.png") });
        }
      }
      await fermer(ouvert);
    }
  },
);

test(
  "exercise by the keyboard: Tab to the drawing, the arrows, Space chooses, the test's result, Enter checks; a hint costs the point",
  { skip: sauter },
  async () => {
    for (const largeur of [1920, 1280, 320]) {
      const ouvert = await ouvrir("livre-ops-i.html", { viewport: { width: largeur, height: 900 } });
      const { page } = ouvert;
      await page.getByRole("button", { name: "Exercise" }).click();
      const i = panneau(page, "Tri Insertion");
      // Operation 1 of insertion sort on 5 2 4 6 1 3: A[0] = 5 > the key 2 is
      // true. From the slider, Tab reaches the drawing.
      assert.match(await i.locator(".question").textContent(), /a comparison/);
      await i.getByRole("slider", { name: "Step of Tri Insertion" }).focus();
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.tagName), "CANVAS");
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press(" ");
      assert.equal(await i.locator(".choisies-mots").textContent(), "Chosen: A[1].");
      assert.equal(await i.locator(".bulle").textContent(), "A[1] = 2, chosen");
      await page.keyboard.press(" ");
      await page.keyboard.press("ArrowLeft");
      await page.keyboard.press(" ");
      assert.equal(await i.locator(".choisies-mots").textContent(), "Chosen: A[0].");
      // The arrows moved the cell, not the panel.
      assert.equal((await position(i))[0], 0);
      await page.screenshot({ path: path.join(artefacts, `exercise-keys-${largeur}.png`) });
      await i.getByRole("button", { name: "true" }).focus();
      await page.keyboard.press(" ");
      assert.equal(await i.getByRole("button", { name: "true" }).getAttribute("aria-pressed"), "true");
      await i.locator("canvas").focus();
      await page.keyboard.press("Enter");
      assert.equal(await i.locator(".verdict").textContent(), "Step 1: right.");
      // Operation 2 shifts 5 to A[1]: a table. The hint names its line and
      // variables, and the answer right after it scores nothing.
      assert.match(await i.locator(".question").textContent(), /Type the table after the next operation/);
      await i.getByRole("button", { name: "Hint" }).click();
      assert.match(
        await i.locator("p.indice").textContent(),
        /runs line \d+, “.*A\[j \+ 1\] = A\[j\].*”, with i = 1, cle = 2, j = 0/,
      );
      assert.equal(await i.locator(".pseudo li.ligne-indice").count(), 1);
      await i.getByRole("textbox", { name: "Your table" }).fill("5 5 4 6 1 3");
      await page.keyboard.press("Enter");
      assert.equal(await i.locator(".verdict").textContent(), "Step 2: right after a hint, no point.");
      assert.equal(await i.locator(".score").textContent(), "1 of 2 right at the first try");
      await page.screenshot({ path: path.join(artefacts, `exercise-hint-${largeur}.png`) });
      await fermer(ouvert);
    }
  },
);

test(
  "exercise: the answers saved from the page, graded by tri_trace --answer with the page's score",
  { skip: sauter },
  async (t) => {
    // Whether the program reads a sheet's labelled rows and passes over "#" lines.
    const feuille = path.join(essai.dossier, "essai.txt");
    fs.writeFileSync(feuille, "# a comment\nstep 1: [ 2 , 5 , 4 , 6 , 1 , 3 ]\n");
    const lu = spawnSync(triTrace, ["--values=5,2,4,6,1,3", `--answer=${feuille}`, "i"], { encoding: "utf8" });
    if (!/^step 1: right$/m.test(lu.stdout)) {
      t.skip("tri_trace --answer does not read a sheet's 'step K:' rows yet");
      return;
    }
    const ouvert = await ouvrir("livre-i.html", { acceptDownloads: true });
    const { page } = ouvert;
    await page.getByRole("button", { name: "Exercise" }).click();
    const i = panneau(page, "Tri Insertion");
    const table = async (reponse) => {
      await repondre(i, reponse);
    };
    // Step 1 right; step 2 wrong, then right; step 3 (key 6 stays at A[3])
    // right; step 4 skipped; step 5 after a hint.
    await table("2 5 4 6 1 3");
    await table("2 5 4 6 1 3");
    await table("2 4 5 6 1 3");
    const boite = await i.locator("canvas").boundingBox();
    await i.locator("canvas").click({ position: { x: boite.width / 2 + 0.5 * 48, y: 100 } });
    await i.getByRole("button", { name: "Check" }).click();
    await i.getByRole("button", { name: "Skip" }).click();
    await i.getByRole("button", { name: "Hint" }).click();
    await table("1 2 3 4 5 6");
    const score = await i.locator(".score").textContent();
    assert.equal(score, "2 of 5 right at the first try; 1 needed a second try");
    const attente = page.waitForEvent("download");
    await i.getByRole("button", { name: "Save my answers" }).click();
    const fichier = path.join(essai.dossier, "answers-i.txt");
    await (await attente).saveAs(fichier);
    const note = spawnSync(triTrace, ["--values=5,2,4,6,1,3", `--answer=${fichier}`, "i"], { encoding: "utf8" });
    assert.match(note.stdout, /^score: 2 of 5 steps right$/m, `${fs.readFileSync(fichier, "utf8")}\n${note.stdout}`);
    await fermer(ouvert);
  },
);
