// The documentation's screenshots are what `npm run pictures` makes
// (tests/web/images.js): each is made again from the build and compared
// with the committed one, pixel by pixel. A browser draws text a little
// differently from one machine's fonts to another's, so a pixel counts as
// changed only where a channel moves by more than SEUIL, and a picture as
// changed only where more than PART of its pixels do (two runs on one machine
// differ in none; a word of the colour key changed is 0.03%); a picture of another
// size, a step or a drawing that changed, fails.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { sauter } = require("./chromium.js");
const { lirePng } = require("./png.js");
const { photographier } = require("./images.js");

const racine = path.resolve(__dirname, "../..");
const artefacts = process.env.TRI_ARTIFACTS || path.join(racine, "build/web-artifacts");
const SEUIL = 64;
const PART = 0.0001;

// The share of the pixels that differ between two images of one size.
function ecart(a, b) {
  let differents = 0;
  for (let y = 0; y < a.hauteur; y += 1) {
    for (let x = 0; x < a.largeur; x += 1) {
      const p = a.pixel(x, y);
      const q = b.pixel(x, y);
      differents += p.some((v, c) => Math.abs(v - q[c]) > SEUIL) ? 1 : 0;
    }
  }
  return differents / (a.largeur * a.hauteur);
}

test("the share of pixels that differ: a channel moved by SEUIL or less is none, a pixel changed counts", () => {
  const image = (f) => ({ largeur: 2, hauteur: 2, pixel: f });
  assert.equal(
    ecart(
      image(() => [0, 0, 0]),
      image(() => [60, 0, 0]),
    ),
    0,
  );
  assert.equal(
    ecart(
      image(() => [0, 0, 0]),
      image((x) => (x === 0 ? [255, 255, 255] : [0, 0, 0])),
    ),
    0.5,
  );
});

test(
  "every screenshot in docs/ is what npm run pictures makes, within a font's differences",
  { skip: sauter },
  async () => {
    const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tri-photos-"));
    try {
      const fichiers = await photographier(dossier);
      // Every screenshot a page of docs/ shows is one of them.
      const montrees = new Set();
      for (const nom of fs.readdirSync(path.join(racine, "docs")).filter((n) => n.endsWith(".md"))) {
        const texte = fs.readFileSync(path.join(racine, "docs", nom), "utf8");
        for (const [, cible] of texte.matchAll(/!\[[^\]]*\]\(([^)]+\.png)\)/g)) {
          montrees.add(cible);
        }
      }
      for (const cible of montrees) {
        assert.ok(fichiers.includes(cible), `docs/ shows ${cible}, which npm run pictures does not make`);
      }
      const fautes = [];
      for (const fichier of fichiers) {
        const faite = fs.readFileSync(path.join(dossier, fichier));
        fs.mkdirSync(artefacts, { recursive: true });
        fs.writeFileSync(path.join(artefacts, `docs-${fichier}`), faite);
        const chemin = path.join(racine, "docs", fichier);
        if (!fs.existsSync(chemin)) {
          fautes.push(`docs/${fichier} is missing`);
          continue;
        }
        const [a, b] = [lirePng(fs.readFileSync(chemin)), lirePng(faite)];
        if (a.largeur !== b.largeur || a.hauteur !== b.hauteur) {
          fautes.push(`docs/${fichier} is ${a.largeur}x${a.hauteur}, the command makes ${b.largeur}x${b.hauteur}`);
          continue;
        }
        const part = ecart(a, b);
        console.log(`docs/${fichier}: ${(100 * part).toFixed(2)}% of its pixels differ`);
        if (part > PART) {
          fautes.push(`docs/${fichier}: ${(100 * part).toFixed(1)}% of its pixels differ`);
        }
      }
      assert.deepEqual(fautes, [], "run TRI_TRACE=build/dev/bin/tri_trace npm run pictures, and look at them");
    } finally {
      fs.rmSync(dossier, { recursive: true, force: true });
    }
  },
);
