// Debian's Chromium for the browser tests, driven by Playwright: where it
// is, and whether the tests that need it run.
//
// CHROMIUM names the browser (default: chromium on PATH). Without a browser
// the tests are skipped, unless TRI_REQUIRE_BROWSER is set, as CI sets it.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { chromium } = require("playwright-core");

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

// For a file of browser tests: before them, a folder of their own in the
// system's temporary one (its name starts with `prefixe`), the folder of
// artifacts made, and the browser started; after them, both closed. Nothing
// where the tests are skipped. Gives { dossier, browser }, set once they
// start.
function preparer(prefixe, artefacts) {
  const { before, after } = require("node:test");
  const essai = { dossier: null, browser: null };
  before(async () => {
    if (sauter) {
      return;
    }
    essai.dossier = fs.mkdtempSync(path.join(os.tmpdir(), prefixe));
    fs.mkdirSync(artefacts, { recursive: true });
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

module.exports = { navigateur, sauter, lancer, preparer };
