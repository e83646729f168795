// The page in a lecture hall, in a real browser (Debian's Chromium, driven
// by Playwright): the race at full speed in each unit of work, the panel
// presented on the whole window, the link to a step, equal keys and the
// saved pictures, read back in pixels from screenshots where a test of the
// DOM could pass on a blank screen.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace), TRI_ARTIFACTS
// where screenshots go (default build/web-artifacts).
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { sauter, lancer } = require("./chromium.js");
const { lirePng } = require("./png.js");

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");
const artefacts = process.env.TRI_ARTIFACTS || path.join(racine, "build/web-artifacts");

let dossier;
let browser;

function json(...args) {
  return JSON.parse(execFileSync(triTrace, ["--format=json", ...args], { maxBuffer: 1 << 28 }).toString());
}

before(async () => {
  if (sauter) {
    return;
  }
  dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tri-classe-"));
  fs.mkdirSync(artefacts, { recursive: true });
  for (const [nom, ...args] of [
    ["irf40.html", "irf", "40"],
    ["f12.html", "--values=4,2,4,1,2,4,3,1,2,3,4,1", "irf"],
  ]) {
    fs.writeFileSync(path.join(dossier, nom), execFileSync(triTrace, ["--format=html", ...args]));
  }
  browser = await lancer();
});

after(async () => {
  await browser?.close();
  if (dossier) {
    fs.rmSync(dossier, { recursive: true, force: true });
  }
});

// Opens a page from its file, at the address's fragment given; what it
// writes as errors is kept, and what it says on the console.
async function ouvrir(nom, { fragment = "", ...options } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, ...options });
  const page = await context.newPage();
  const suivi = { erreurs: [], messages: [] };
  page.on("console", (m) => (m.type() === "error" ? suivi.erreurs : suivi.messages).push(m.text()));
  page.on("pageerror", (e) => suivi.erreurs.push(String(e)));
  await page.goto(pathToFileURL(path.join(dossier, nom)).href + fragment);
  await page.locator('body[data-pret="oui"]').waitFor();
  return { context, page, suivi };
}

async function fermer({ context, suivi }) {
  assert.deepEqual(suivi.erreurs, []);
  await context.close();
}

const panneau = (page, label) => page.getByRole("region", { name: new RegExp(`^${label}`) });

// The drawing's bar colours (web/dessin.js), as an independent literal.
const BARRES = [
  [0x3b, 0x52, 0x8b],
  [0xe0, 0x8a, 0x00],
  [0xc6, 0x28, 0x28],
];

const proche = (p, c) => Math.abs(p[0] - c[0]) + Math.abs(p[1] - c[1]) + Math.abs(p[2] - c[2]) < 60;

// How many pixel columns of a PNG hold a bar's colour.
function colonnesDeBarres(png) {
  const image = lirePng(png);
  let pleines = 0;
  for (let x = 0; x < image.largeur; x += 1) {
    for (let y = 0; y < image.hauteur; y += 1) {
      if (BARRES.some((c) => proche(image.pixel(x, y), c))) {
        pleines += 1;
        break;
      }
    }
  }
  return { pleines, largeur: image.largeur, hauteur: image.hauteur };
}

test(
  "the race at full speed counts the unit chosen, and each panel ends on its whole work",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("irf40.html");
    const { page } = ouvert;
    // Each unit's totals from the program's own counts: insertion places its
    // key once a call; quick sort's exchange moves two elements; a merge copies
    // its range into ag and ad, then writes each element back.
    const [i, r, f] = json("irf", "40").traces.map((t) => t.totals);
    const attendus = {
      operations: [
        i.comparisons + i.shifts + i.steps,
        r.comparisons + r.exchanges,
        f.comparisons + f.writes + 2 * f.steps,
      ],
      comparisons: [i.comparisons, r.comparisons, f.comparisons],
      moves: [i.shifts + i.steps, 2 * r.exchanges, 2 * f.writes],
      accesses: [
        i.comparisons + 2 * i.shifts + i.steps,
        2 * r.comparisons + 4 * r.exchanges,
        2 * f.comparisons + 4 * f.writes,
      ],
    };
    const mots = {
      operations: "operations",
      comparisons: "comparisons",
      moves: "element moves",
      accesses: "array accesses",
    };
    const vitesse = page.getByLabel("Speed");
    await vitesse.fill(await vitesse.getAttribute("max"));
    assert.match(await page.locator("#vitesse-valeur").textContent(), /^full speed, \d+ steps per second$/);
    const course = page.getByRole("list", { name: "The race" });
    for (const [unite, totaux] of Object.entries(attendus)) {
      await page.getByLabel("Count").selectOption(unite);
      await page.getByRole("group", { name: "All panels" }).getByRole("button", { name: "Race", exact: true }).click();
      await course.locator("li", { hasText: "finished" }).nth(2).waitFor({ timeout: 20000 });
      const lignes = await course.locator("li").allTextContents();
      const lus = lignes.map((l) => l.match(new RegExp(`: (\\d+) of (\\d+) ${mots[unite]}, finished`)));
      assert.ok(
        lus.every((m) => m && m[1] === m[2]),
        `${unite}: ${lignes.join(" / ")}`,
      );
      assert.deepEqual(
        lus.map((m) => Number(m[2])),
        totaux,
        unite,
      );
      // The places follow the work: the least work is first.
      const rangs = lignes.map((l) => l.match(/finished (\d)/)[1]);
      const ordre = totaux.map((t) => 1 + totaux.filter((u) => u < t).length);
      assert.deepEqual(rangs.map(Number), ordre, `${unite}: ${lignes.join(" / ")}`);
    }
    // At the end every drawing shows its table, sorted, in bars.
    for (const label of ["Tri Insertion", "Tri Rapide", "Tri Fusion"]) {
      const png = await panneau(page, label).locator("canvas").screenshot();
      const { pleines, largeur } = colonnesDeBarres(png);
      assert.ok(pleines > largeur / 3, `${label}: ${pleines} of ${largeur} columns hold a bar`);
    }
    await page.screenshot({ path: path.join(artefacts, "classe-course-40.png") });
    await fermer(ouvert);
  },
);
