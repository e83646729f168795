// Times each sort's race at full speed on a table of 1000 values, in each
// unit of work the page counts, in Debian's Chromium: a figure for the
// record (docs/page.md), not a test. Writes a screenshot near each race's
// end into TRI_ARTIFACTS (default build/web-artifacts).
//
//   TRI_TRACE=build/dev/bin/tri_trace node tests/web/courses.js [LETTERS [SIZE]]
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { lancer } = require("./chromium.js");

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");
const artefacts = process.env.TRI_ARTIFACTS || path.join(racine, "build/web-artifacts");

async function principal() {
  const [lettres = "irfhsblq", taille = "1000"] = process.argv.slice(2);
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tri-courses-"));
  const fichier = path.join(dossier, "page.html");
  fs.writeFileSync(fichier, execFileSync(triTrace, ["--format=html", lettres, taille], { maxBuffer: 1 << 28 }));
  fs.mkdirSync(artefacts, { recursive: true });
  const browser = await lancer();
  try {
    const page = await browser.newPage({ viewport: { width: 1920, height: 1080 } });
    await page.goto(pathToFileURL(fichier).href);
    await page.locator('body[data-pret="oui"]').waitFor();
    const vitesse = page.getByLabel("Speed");
    await vitesse.fill(await vitesse.getAttribute("max"));
    for (const unite of ["operations", "comparisons", "moves", "accesses"]) {
      await page.locator("#unite").selectOption(unite);
      // Each entry of the board timed from the click to its first "finished".
      const attente = page.evaluate(
        (mots) =>
          new Promise((fini) => {
            const ol = document.getElementById("course");
            const debut = performance.now();
            const temps = new Map();
            const voir = () => {
              for (const li of ol.children) {
                const nom = li.textContent.split(":")[0];
                if (li.textContent.includes(`${mots}, finished`) && !temps.has(nom)) {
                  temps.set(nom, performance.now() - debut);
                }
              }
              if (temps.size === ol.children.length && ol.children.length > 0) {
                fini(
                  [...temps].map(([nom, t]) => [
                    nom,
                    t,
                    [...ol.children].find((l) => l.textContent.startsWith(nom)).textContent,
                  ]),
                );
              } else {
                requestAnimationFrame(voir);
              }
            };
            requestAnimationFrame(voir);
          }),
        { operations: "operations", comparisons: "comparisons", moves: "element moves", accesses: "array accesses" }[
          unite
        ],
      );
      await page.getByRole("group", { name: "All panels" }).getByRole("button", { name: "Race", exact: true }).click();
      if (unite === "operations") {
        // Near the race's end: all but the last panel finished.
        const n = await page.locator(".panneau").count();
        await page
          .locator("#course li", { hasText: "operations, finished" })
          .nth(n - 2)
          .waitFor({ timeout: 120000 });
        await page.screenshot({ path: path.join(artefacts, `course-${lettres}-${taille}-fin.png`) });
      }
      const temps = await attente;
      for (const [nom, t, mots] of temps) {
        console.log(`${unite.padEnd(11)} ${nom.padEnd(14)} ${(t / 1000).toFixed(1).padStart(5)} s  ${mots}`);
      }
    }
    await page.screenshot({ path: path.join(artefacts, `course-${lettres}-${taille}.png`) });
  } finally {
    await browser.close();
    fs.rmSync(dossier, { recursive: true, force: true });
  }
}

principal().catch((e) => {
  console.error(e.message);
  process.exitCode = 1;
});
