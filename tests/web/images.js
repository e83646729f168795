// The documentation's screenshots, every one of them made by one command:
//
//   TRI_TRACE=build/dev/bin/tri_trace npm run pictures    # into docs/
//
// Each is a page of tri_trace --format=html opened in Debian's Chromium
// (chromium.js), moved to the steps it shows and taken at its window's
// size. tests/web/images.test.js makes them again and compares them with
// the committed ones, pixel by pixel, within what a font's rendering moves.
// `node tests/web/images.js DIR` writes them into DIR instead.
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { lancer } = require("./chromium.js");

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");

// Each picture: its file in docs/, the command line of its page, the
// window, the view and the step of each panel in order (null: as it opens),
// and what else is done before it is taken.
const BOOK = ["--values=2,8,7,1,3,5,6,4", "irf"];
const IRF40 = ["irf", "40"];
const PHOTOS = [
  // The README's picture: the whole page, each panel part way.
  { fichier: "tri_trace_page.png", page: IRF40, fenetre: [1280, 900], pas: [121, 64, 431], entiere: true },
  // Cormen's eight values, one operation at a time: insertion's key lifted
  // above its gap, the partition's regions, a merge's ag being copied.
  { fichier: "page-1280-8.png", page: BOOK, fenetre: [1280, 800], pas: [10, 10, 20] },
  { fichier: "page-1280-40.png", page: IRF40, fenetre: [1280, 800], pas: [121, 64, 431] },
  // The book's eight values as page-1280-8.png, in French.
  { fichier: "page-fr-1280.png", page: BOOK, fenetre: [1280, 800], pas: [10, 10, 20], langue: "fr-FR" },
  // The first panel at 320 px wide: the header alone fills the window.
  { fichier: "page-320.png", page: IRF40, fenetre: [320, 800], pas: [121, 64, 431], panneau: true },
  // A race at 1920x1080, paused once the first has finished.
  { fichier: "page-race-1920.png", page: IRF40, fenetre: [1920, 1080], course: true },
  // Heap sort on the book's table (Figure 6.3), a sift under way: its path
  // in the tree, l, r and plusGrand ringed.
  { fichier: "page-heap-1280.png", page: ["--values=4,1,3,2,16,9,10,14,8,7", "h"], fenetre: [1280, 800], pas: [6] },
  // The exercise at a comparison of quick sort, A[1] = 8 ≤ the pivot 4 at
  // A[7]: the positions chosen right, the test's result wrong, and the panel
  // kept on the step for another try.
  {
    fichier: "page-exercise-1280.png",
    page: ["--values=2,8,7,1,3,5,6,4", "r"],
    fenetre: [1280, 1060],
    pas: [2],
    exercice: { positions: [1, 7], test: "true" },
  },
  // The Experiment view: insertion, quick and merge sort on random and
  // ascending tables, 10 to 640, the value of one point under the pointer.
  { fichier: "page-experiment-1280.png", page: IRF40, fenetre: [1280, 1000], experience: { serie: 3, point: 5 } },
];

async function prendre(browser, photo, dossier, sortie) {
  const html = path.join(dossier, photo.fichier.replace(/\.png$/, ".html"));
  fs.writeFileSync(html, execFileSync(triTrace, ["--format=html", ...photo.page], { maxBuffer: 1 << 26 }));
  const [width, height] = photo.fenetre;
  const context = await browser.newContext({
    viewport: { width, height },
    ...(photo.langue ? { locale: photo.langue } : {}),
  });
  try {
    const page = await context.newPage();
    const erreurs = [];
    page.on("pageerror", (e) => erreurs.push(String(e)));
    if (photo.course) {
      // The race paced by a clock of the test's own, so that it stops at
      // the same operations every time.
      await page.clock.install({ time: 0 });
    }
    await page.goto(pathToFileURL(html).href);
    await page.locator('body[data-pret="oui"]').waitFor();
    const panneaux = page.locator(".panneau");
    if (photo.pas) {
      await page.locator('[data-grain="operations"]').click();
      for (const [k, pas] of photo.pas.entries()) {
        await panneaux.nth(k).locator(".curseur").fill(String(pas));
      }
    }
    if (photo.exercice) {
      await page.getByRole("button", { name: "Exercise" }).click();
      const canvas = panneaux.first().locator("canvas");
      const boite = await canvas.boundingBox();
      // Bars of at most 48 px, centred (dessin.js).
      const n = photo.page[0].split(",").length;
      const utile = Math.min(boite.width, n * 48);
      for (const k of photo.exercice.positions) {
        await canvas.click({ position: { x: (boite.width - utile) / 2 + ((k + 0.5) * utile) / n, y: 100 } });
      }
      const panneau = panneaux.first();
      await panneau.getByRole("button", { name: photo.exercice.test, exact: true }).click();
      await panneau.getByRole("button", { name: "Check" }).click();
      await page.mouse.move(0, 0);
    }
    if (photo.experience) {
      await page.getByRole("button", { name: "Experiment" }).click();
      await page.getByRole("button", { name: "Run" }).click();
      const point = page.locator(`[data-serie="${photo.experience.serie}"][data-point="${photo.experience.point}"]`);
      await point.hover();
      // The run's own duration, which differs from one run to the next,
      // given as one figure, so that the picture is the same every time.
      const etat = page.locator("#experience-etat");
      await etat.filter({ hasText: / in [\d.]+ s\.$/ }).waitFor();
      await etat.evaluate((e) => {
        e.textContent = e.textContent.replace(/ in [\d.]+ s\.$/, " in 0.10 s.");
      });
    }
    if (photo.course) {
      await page.clock.pauseAt(60000);
      await page.getByLabel("Speed").fill("60");
      const tous = page.getByRole("group", { name: "All panels" });
      await tous.getByRole("button", { name: "Race", exact: true }).click();
      // Quick sort's 372 operations at 60 a second, and a little more.
      await page.clock.runFor(6400);
      await page.getByRole("list", { name: "The race" }).locator("li", { hasText: "finished 1st" }).waitFor();
      await tous.getByRole("button", { name: /Pause/ }).click();
      // The race's drawings and its board, all in the window.
      for (const b of await page
        .locator("canvas, #course")
        .evaluateAll((x) => x.map((c) => c.getBoundingClientRect().toJSON()))) {
        if (b.top < 0 || b.bottom > height) {
          throw new Error(`${photo.fichier}: a drawing or the board out of the window, ${JSON.stringify(b)}`);
        }
      }
    }
    // Once the lines' fading highlight has ended, at the top or at the
    // first panel.
    await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished)));
    await page.evaluate((panneau) => {
      if (panneau) {
        document.querySelector(".panneau").scrollIntoView();
      } else {
        scrollTo(0, 0);
      }
    }, photo.panneau === true);
    await page.screenshot({ path: path.join(sortie, photo.fichier), fullPage: photo.entiere === true });
    if (erreurs.length > 0) {
      throw new Error(`${photo.fichier}: ${erreurs.join("; ")}`);
    }
  } finally {
    await context.close();
  }
}

// Takes every picture into `sortie`; returns their files' names.
async function photographier(sortie) {
  fs.mkdirSync(sortie, { recursive: true });
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tri-images-"));
  const browser = await lancer();
  try {
    for (const photo of PHOTOS) {
      await prendre(browser, photo, dossier, sortie);
    }
  } finally {
    await browser.close();
    fs.rmSync(dossier, { recursive: true, force: true });
  }
  return PHOTOS.map((p) => p.fichier);
}

if (require.main === module) {
  const sortie = path.resolve(process.argv[2] ?? path.join(racine, "docs"));
  photographier(sortie).then(
    (fichiers) => console.log(`${fichiers.length} pictures written into ${sortie}: ${fichiers.join(", ")}`),
    (e) => {
      console.error(`tests/web/images.js: ${e.message}`);
      process.exitCode = 1;
    },
  );
}

module.exports = { PHOTOS, photographier };
