// Debian's Chromium for the browser tests, driven by Playwright: where it
// is, and whether the tests that need it run.
//
// CHROMIUM names the browser (default: chromium on PATH). Without a browser
// the tests are skipped, unless TRI_REQUIRE_BROWSER is set, as CI sets it.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { chromium } = require("playwright-core");

// The program the browser tests run (TRI_TRACE, default
// build/dev/bin/tri_trace) and where their screenshots go (TRI_ARTIFACTS,
// default build/web-artifacts).
const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");
const artefacts = process.env.TRI_ARTIFACTS || path.join(racine, "build/web-artifacts");

function trouverChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dossier of (process.env.PATH || "").split(path.delimiter)) {
    for (const nom of ["chromium", "chromium-browser"]) {
      const chemin = path.join(dossier, nom);
      if (fs.existsSync(chemin)) {
        return chemin;
      }
    }
  }
  return null;
}

const navigateur = trouverChromium();

// The `skip` option of a browser test: false, or why it is skipped.
const sauter = navigateur === null && !process.env.TRI_REQUIRE_BROWSER ? "no chromium on PATH (set CHROMIUM)" : false;

// Starts the browser, with nothing of its own reaching the network.
async function lancer() {
  if (navigateur === null) {
    throw new Error("no chromium on PATH: install Debian's chromium, or set CHROMIUM");
  }
  return chromium.launch({
    executablePath: navigateur,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"],
  });
}

// Writes into the tests' folder the page `nom` that tri_trace
// --format=html makes with the arguments given; gives its path.
function ecrirePage(essai, nom, ...args) {
  const fichier = path.join(essai.dossier, nom);
  fs.writeFileSync(fichier, execFileSync(triTrace, ["--format=html", ...args], { maxBuffer: 1 << 28 }));
  return fichier;
}

// For a file of browser tests: before them, a folder of their own in the
// system's temporary one (its name starts with `prefixe`) holding the
// `pages`, each [file, ...arguments] written by tri_trace --format=html
// with those arguments, the folder of artifacts made, and the browser
// started; after them, both closed. Nothing where the tests are skipped.
// Gives { dossier, browser }, set once they start.
function preparer(prefixe, artefacts, pages = []) {
  const { before, after } = require("node:test");
  const essai = { dossier: null, browser: null };
  before(async () => {
    if (sauter) {
      return;
    }
    essai.dossier = fs.mkdtempSync(path.join(os.tmpdir(), prefixe));
    fs.mkdirSync(artefacts, { recursive: true });
    for (const [nom, ...args] of pages) {
      ecrirePage(essai, nom, ...args);
    }
    essai.browser = await lancer();
  });
  after(async () => {
    await essai.browser?.close();
    if (essai.dossier) {
      fs.rmSync(essai.dossier, { recursive: true, force: true });
    }
  });
  return essai;
}

// Opens the page `nom` of the tests' folder in a context of its own (1280
// by 900 unless `options`, Playwright's context options, say otherwise),
// at the address's fragment given, `avant` run in the page before its
// scripts, once the page says it is ready. What the page writes as errors
// is kept in suivi.erreurs, what else it says on its console in
// suivi.messages.
async function ouvrirPage(essai, nom, { fragment = "", avant = null, ...options } = {}) {
  const context = await essai.browser.newContext({ viewport: { width: 1280, height: 900 }, ...options });
  if (avant) {
    await context.addInitScript(avant);
  }
  const page = await context.newPage();
  const suivi = { erreurs: [], messages: [] };
  page.on("console", (m) => (m.type() === "error" ? suivi.erreurs : suivi.messages).push(m.text()));
  page.on("pageerror", (e) => suivi.erreurs.push(String(e)));
  await page.goto(pathToFileURL(path.join(essai.dossier, nom)).href + fragment);
  await page.locator('body[data-pret="oui"]').waitFor();
  return { context, page, suivi };
}

// Nothing went wrong in a page that ouvrirPage opened; its context closed.
async function fermerPage({ context, suivi }) {
  assert.deepEqual(suivi.erreurs, []);
  await context.close();
}

// The page's parts as a user finds them: a panel by the start of its
// title, the controls of all panels, and the unit of a step chosen
// ("operations" or "appels").
const panneau = (page, label) => page.getByRole("region", { name: new RegExp(`^${label}`) });
const tous = (page) => page.getByRole("group", { name: "All panels" });
async function vue(page, laquelle) {
  await page.getByRole("button", { name: laquelle === "operations" ? "a single operation" : "a whole call" }).click();
}

// An answer to a panel's exercise: the table typed into Your table, then
// Check pressed.
async function repondre(pn, table) {
  await pn.getByRole("textbox", { name: "Your table" }).fill(table);
  await pn.getByRole("button", { name: "Check" }).click();
}

// Whether a pixel [r, g, b] is near the colour c, as a screenshot blurs it.
const proche = (p, c) => Math.abs(p[0] - c[0]) + Math.abs(p[1] - c[1]) + Math.abs(p[2] - c[2]) < 60;

module.exports = {
  repondre,
  ecrirePage,
  panneau,
  tous,
  vue,
  proche,
  navigateur,
  sauter,
  lancer,
  preparer,
  ouvrirPage,
  fermerPage,
  triTrace,
  artefacts,
};
