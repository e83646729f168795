// The page in a lecture hall, in a real browser (Debian's Chromium, driven
// by Playwright): the race at full speed in each unit of work, the panel
// presented on the whole window, the link to a step, equal keys and the
// saved pictures, read back in pixels from screenshots where a test of the
// DOM could pass on a blank screen.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace), TRI_ARTIFACTS
// where screenshots go (default build/web-artifacts).
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {
  sauter,
  preparer,
  ouvrirPage,
  fermerPage,
  triTrace,
  artefacts,
  panneau,
  tous,
  vue,
  proche,
} = require("./chromium.js");
const { lirePng } = require("./png.js");

function json(...args) {
  return JSON.parse(execFileSync(triTrace, ["--format=json", ...args], { maxBuffer: 1 << 28 }).toString());
}

const essai = preparer("tri-classe-", artefacts, [
  ["irf40.html", "irf", "40"],
  ["f12.html", "--values=4,2,4,1,2,4,3,1,2,3,4,1", "irf"],
  ["huit40.html", "irfhsblq", "40"],
  ["egaux16.html", `--values=${new Array(16).fill(7).join(",")}`, "irq"],
]);

// Opens a page from its file, at the address's fragment given; what it
// writes as errors is kept, and what it says on the console.
const ouvrir = (nom, options) => ouvrirPage(essai, nom, options);
const fermer = fermerPage;

// The drawing's bar colours (web/dessin.js), as an independent literal.
const BARRES = [
  [0x3b, 0x52, 0x8b],
  [0xe0, 0x8a, 0x00],
  [0xc6, 0x28, 0x28],
];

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
      await page.locator("#unite").selectOption(unite);
      await tous(page).getByRole("button", { name: "Race", exact: true }).click();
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

// The columns of a PNG where colour c runs down at least `part` of its rows:
// the upright sides of a frame drawn in c.
function cotesVerticaux(image, c, part) {
  const cotes = [];
  for (let x = 0; x < image.largeur; x += 1) {
    let n = 0;
    for (let y = 0; y < image.hauteur; y += 1) {
      n += proche(image.pixel(x, y), c) ? 1 : 0;
    }
    if (n >= part * image.hauteur && !cotes.includes(x - 1)) {
      cotes.push(x);
    }
  }
  return cotes;
}

// The pixels of a PNG dark enough to be text.
function sombres(image) {
  let n = 0;
  for (let x = 0; x < image.largeur; x += 1) {
    for (let y = 0; y < image.hauteur; y += 1) {
      const [r, g, b] = image.pixel(x, y);
      n += r + g + b < 200 ? 1 : 0;
    }
  }
  return n;
}

test(
  "Hoare beside Lomuto: the race sets their counts side by side, and Hoare's panel says why",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("egaux16.html");
    const { page } = ouvert;
    // Sixteen equal values, worked by hand. Lomuto sets the pivot alone apart
    // from each range: ranges of 16 down to 2, each of m making m - 1
    // comparisons and m exchanges (its m - 1 self-exchanges and the pivot's).
    // Hoare halves each range, m making 2(m/2 + 1) comparisons and m/2
    // exchanges: 18 + 2 * 10 + 4 * 6 + 8 * 4 comparisons, 8 on each level.
    const attendus = {
      comparisons: [120, 94],
      moves: [2 * 135, 2 * 32],
    };
    const mots = { comparisons: "comparisons", moves: "element moves" };
    const vitesse = page.getByLabel("Speed");
    await vitesse.fill(await vitesse.getAttribute("max"));
    const course = page.getByRole("list", { name: "The race" });
    for (const [unite, [lomuto, hoare]] of Object.entries(attendus)) {
      await page.getByLabel("Count", { exact: true }).selectOption(unite);
      await tous(page).getByRole("button", { name: "Race", exact: true }).click();
      await course.locator("li", { hasText: "finished" }).nth(2).waitFor({ timeout: 20000 });
      // One entry per panel, and one more for the pair, after them.
      const entrees = course.locator("li");
      assert.equal(await entrees.count(), 4);
      const duel = entrees.nth(3);
      assert.deepEqual(await duel.locator("span").allTextContents(), [
        `Tri Rapide ${lomuto}`,
        `Tri Hoare ${hoare}`,
        mots[unite],
      ]);
      assert.equal(await duel.getAttribute("aria-label"), `Tri Rapide ${lomuto}, Tri Hoare ${hoare} ${mots[unite]}`);
      // Side by side: two frames on one line, Lomuto's first, each drawn.
      const [a, b] = await Promise.all([0, 1].map((k) => duel.locator("span").nth(k).boundingBox()));
      assert.ok(Math.abs(a.y - b.y) < 1 && b.x >= a.x + a.width, JSON.stringify([a, b]));
      const image = lirePng(await duel.screenshot());
      assert.equal(cotesVerticaux(image, BARRES[0], 0.6).length, 4, `${unite}: the two frames' four sides`);
      assert.ok(sombres(image) > 200, `${unite}: the counts written`);
    }
    await page.screenshot({ path: path.join(artefacts, "classe-course-hoare.png") });
    // During a race the pair counts what each panel has done, as its entry.
    await page.getByLabel("Speed").fill("1");
    await tous(page).getByRole("button", { name: "Race", exact: true }).click();
    await page.waitForTimeout(1600);
    const lus = await course.locator("li").allTextContents();
    const faits = lus.slice(0, 3).map((l) => l.match(/: (\d+) of/)[1]);
    assert.deepEqual(await course.locator("li").nth(3).locator("span").allTextContents(), [
      `Tri Rapide ${faits[1]}`,
      `Tri Hoare ${faits[2]}`,
      "element moves",
    ]);
    // Hoare's panel says why, under its predictions; Lomuto's says nothing.
    const pourquoi = panneau(page, "Tri Hoare").getByText(/^Why it matters/);
    assert.equal(
      await pourquoi.textContent(),
      "Why it matters: on tri_choix's tables of values 0..49 each value comes about n/50 times, and on such runs of " +
        "equal values Lomuto's partition (r) is quadratic where Hoare's splits them in halves.",
    );
    assert.ok(sombres(lirePng(await pourquoi.screenshot())) > 500, "the sentence drawn");
    assert.equal(
      await panneau(page, "Tri Rapide")
        .getByText(/^Why it matters/)
        .count(),
      0,
    );
    await fermer(ouvert);
  },
);

// The rows of a PNG that hold a bar's colour in column x.
function rangeesDeBarre(image, x) {
  let n = 0;
  for (let y = 0; y < image.hauteur; y += 1) {
    if (BARRES.some((c) => proche(image.pixel(x, y), c))) {
      n += 1;
    }
  }
  return n;
}

test("the race's board in columns, and on a phone a drawing in view while it runs", { skip: sauter }, async () => {
  for (const [largeur, hauteur] of [
    [1280, 800],
    [320, 640],
  ]) {
    const ouvert = await ouvrir("huit40.html", { viewport: { width: largeur, height: hauteur } });
    const { page } = ouvert;
    await tous(page).getByRole("button", { name: "Race", exact: true }).click();
    const course = page.getByRole("list", { name: "The race" });
    await course.locator("li").nth(7).waitFor();
    const entrees = await course.locator("li").evaluateAll((lis) =>
      lis.map((li) => {
        const b = li.getBoundingClientRect();
        const style = getComputedStyle(li);
        return {
          gauche: Math.round(b.left),
          haut: Math.round(b.top),
          poids: style.fontWeight,
          taille: parseFloat(style.fontSize),
        };
      }),
    );
    // Every entry starts where one of the first row's starts.
    const premiere = entrees.filter((e) => e.haut === entrees[0].haut).map((e) => e.gauche);
    assert.ok(
      entrees.every((e) => premiere.includes(e.gauche)),
      `${largeur}: ${JSON.stringify(entrees.map((e) => [e.gauche, e.haut]))}`,
    );
    assert.ok(
      entrees.every((e) => Number(e.poids) < 600 && e.taille >= 16),
      JSON.stringify(entrees[0]),
    );
    // In pixels: bars in the window while the race runs.
    const image = lirePng(await page.screenshot({ path: path.join(artefacts, `classe-course-${largeur}.png`) }));
    const colonnes = Array.from({ length: largeur / 4 }, (_, k) => rangeesDeBarre(image, 4 * k)).filter((h) => h > 0);
    assert.ok(colonnes.length > 0.3 * (largeur / 4), `${largeur}: ${colonnes.length} columns of bars in view`);
    await fermer(ouvert);
  }
});

test("Present: the chosen panel on the whole window, scaled with it; F and Escape", { skip: sauter }, async () => {
  for (const [largeur, hauteur] of [
    [1920, 1080],
    [1280, 800],
  ]) {
    const ouvert = await ouvrir("irf40.html", { viewport: { width: largeur, height: hauteur } });
    const { page } = ouvert;
    const fusion = panneau(page, "Tri Fusion");
    await fusion.locator("h2").click();
    const bouton = page.getByRole("button", { name: "Present" });
    assert.equal(await bouton.getAttribute("aria-pressed"), "false");
    const echelleAvant = await fusion.locator("canvas").getAttribute("data-echelle");
    await bouton.click();
    assert.equal(await bouton.getAttribute("aria-pressed"), "true");
    await page.screenshot({ path: path.join(artefacts, `classe-present-${largeur}.png`) });
    const mesures = await page.evaluate(() => {
      const p = document.querySelector(".presente");
      const c = p.querySelector("canvas");
      const boite = c.getBoundingClientRect();
      // Every piece of text shown in the panel, and Present's own buttons.
      const ecrits = [...document.querySelectorAll(".presente *, .presentation *")].filter(
        (x) => x.checkVisibility() && [...x.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()),
      );
      const autres = [...document.querySelectorAll(".panneau:not(.presente)")].filter((x) => x.checkVisibility());
      return {
        nom: p.querySelector("h2").textContent,
        hauteur: boite.height,
        largeur: boite.width,
        echelle: Number(c.dataset.echelle),
        plusPetit: Math.min(...ecrits.map((x) => parseFloat(getComputedStyle(x).fontSize))),
        autres: autres.length,
        fenetre: [innerWidth, innerHeight],
      };
    });
    console.log(`Present at ${largeur}x${hauteur}: ${JSON.stringify(mesures)}`);
    assert.match(mesures.nom, /^Tri Fusion/);
    assert.equal(mesures.autres, 0);
    assert.ok(mesures.hauteur >= 0.6 * hauteur, `the drawing is ${mesures.hauteur} px high of ${hauteur}`);
    if (largeur === 1920) {
      assert.ok(mesures.plusPetit >= 24, `text of ${mesures.plusPetit} px`);
      // The drawing's words, 14 px at scale 1, drawn at 24 px at least.
      assert.ok(14 * mesures.echelle >= 24, `drawn at ${14 * mesures.echelle} px`);
    }
    // In pixels: the tallest bar is 150 px at scale 1 (120 in a window
    // under 900 px high), here at least that times the scale (taller where
    // the window has room left), and the bars span most of the window's
    // width.
    const barres = hauteur < 900 ? 120 : 150;
    const image = lirePng(await page.screenshot());
    const hauteurs = Array.from({ length: Math.floor(image.largeur / 4) }, (_, k) => rangeesDeBarre(image, 4 * k));
    const plusHaute = Math.max(...hauteurs);
    assert.ok(
      plusHaute >= barres * mesures.echelle - 4 && plusHaute <= 0.62 * hauteur,
      `tallest bar ${plusHaute} px at ${mesures.echelle}`,
    );
    assert.ok(hauteurs.filter((h) => h > 0).length * 4 > 0.4 * largeur);
    // Escape leaves it: every panel again, at its own scale.
    await page.keyboard.press("Escape");
    assert.equal(await bouton.getAttribute("aria-pressed"), "false");
    assert.equal(await page.locator(".panneau:visible").count(), 3);
    assert.equal(await fusion.locator("canvas").getAttribute("data-echelle"), echelleAvant);
    // F asks for the browser's full screen, Escape leaves it.
    assert.equal(await page.getByRole("button", { name: "Full screen" }).getAttribute("aria-pressed"), "false");
    await page.locator("body").press("f");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    // Its button follows the browser's full screen, once the browser says so.
    await page.locator('#plein-ecran[aria-pressed="true"]').waitFor();
    await bouton.click();
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.locator('#plein-ecran[aria-pressed="false"]').waitFor();
    assert.equal(await bouton.getAttribute("aria-pressed"), "false");
    await fermer(ouvert);
  }
});

// The highlighted line's colour (page.css: --ligne) and the words on the
// bars (web/dessin.js), as independent literals.
const LIGNE = [0xff, 0xf2, 0xc2];
const BLANC = [0xff, 0xff, 0xff];

test(
  "Present fits the window: the current line in view, the whole panel shown, values written on bars wide enough",
  { skip: sauter },
  async () => {
    for (const [largeur, hauteur] of [
      [1280, 800],
      [1920, 1080],
    ]) {
      const ouvert = await ouvrir("irf40.html", { viewport: { width: largeur, height: hauteur } });
      const { page } = ouvert;
      const fusion = panneau(page, "Tri Fusion");
      // Merge's second step: its current line is the listing's last.
      await fusion.getByRole("button", { name: "Step forward" }).click();
      await fusion.getByRole("button", { name: "Step forward" }).click();
      await page.getByRole("button", { name: "Present" }).click();
      const mesures = await page.evaluate(() => {
        const p = document.querySelector(".presente");
        const li = p.querySelector('.pseudo li[aria-current="step"]').getBoundingClientRect();
        const ol = p.querySelector(".pseudo").getBoundingClientRect();
        const c = p.querySelector("canvas").getBoundingClientRect();
        return {
          li: [li.left, li.top, li.width, li.height],
          ol: ol.bottom,
          dessin: [c.left, c.top, c.width, c.height],
          total: p.scrollHeight,
        };
      });
      console.log(`Present, merge's step 2, at ${largeur}x${hauteur}: ${JSON.stringify(mesures)}`);
      const image = lirePng(
        await page.screenshot({ path: path.join(artefacts, `classe-present-ligne-${largeur}.png`) }),
      );
      // In pixels: the line's highlight inside the window, across its row.
      const [g, y, l, h] = mesures.li.map(Math.round);
      assert.ok(y >= 0 && y + h <= hauteur, `the current line at y ${y}-${y + h} in ${hauteur}`);
      let surlignes = 0;
      for (let x = g + 4; x < g + l - 4; x += 1) {
        surlignes += proche(image.pixel(x, y + Math.floor(h / 2)), LIGNE) ? 1 : 0;
      }
      assert.ok(surlignes > l / 3, `${surlignes} of ${l} px of the line highlighted`);
      if (largeur === 1920) {
        // The whole panel in the window: the counts' predictions too.
        assert.ok(mesures.total <= hauteur, `the panel is ${mesures.total} px high`);
        // 40 bars over ~1150 px: each value written, white on its bar.
        const [dg, dy, dl, dh] = mesures.dessin.map(Math.round);
        let ecrites = 0;
        for (let k = 0; k < 40; k += 1) {
          const x0 = dg + Math.round(((k + 0.25) * dl) / 40);
          const x1 = dg + Math.round(((k + 0.75) * dl) / 40);
          let blanc = false;
          for (let x = x0; x < x1 && !blanc; x += 1) {
            for (let yy = dy; yy < dy + dh / 2 && !blanc; yy += 1) {
              const haut = yy > dy && BARRES.some((c) => proche(image.pixel(x, yy - 1), c));
              blanc = haut && proche(image.pixel(x, yy), BLANC);
            }
          }
          ecrites += blanc ? 1 : 0;
        }
        assert.ok(ecrites >= 30, `${ecrites} of 40 bars with a value written on them`);
        // ag and ad, both taken at the call's end, with their values 15 and
        // 43 written up their cells (the run's colour on the taken cell's).
        let ecritRuns = 0;
        for (let y = dy + Math.round(dh / 2); y < dy + dh; y += 1) {
          for (let x = dg; x < dg + Math.round(dl / 5); x += 1) {
            ecritRuns += proche(image.pixel(x, y), [0x87, 0x96, 0xbf]) ? 1 : 0;
          }
        }
        assert.ok(ecritRuns > 40, `${ecritRuns} px of the runs' values`);
      }
      await fermer(ouvert);
    }
  },
);

test("from the keyboard: P presents the panel the focus is in, S saves its picture", { skip: sauter }, async () => {
  const ouvert = await ouvrir("irf40.html", { viewport: { width: 1280, height: 800 } });
  const { page } = ouvert;
  for (const [label, lettre] of [
    ["Tri Fusion", "f"],
    ["Tri Rapide", "r"],
  ]) {
    // The focus on one of the panel's buttons, as Tab leaves it.
    await panneau(page, label).getByRole("button", { name: "Step forward" }).focus();
    assert.match(await page.locator("#presenter").getAttribute("title"), new RegExp(`^${label} `));
    assert.match(await page.locator("#image").getAttribute("title"), new RegExp(`^${label}: `));
    await page.keyboard.press("p");
    assert.equal(await page.getByRole("button", { name: "Present" }).getAttribute("aria-pressed"), "true");
    assert.match(await page.locator(".presente h2").textContent(), new RegExp(`^${label}:`));
    // In pixels: its bars across the window.
    const image = lirePng(await page.screenshot());
    const colonnes = Array.from({ length: 320 }, (_, k) => rangeesDeBarre(image, 4 * k)).filter((h) => h > 0);
    assert.ok(colonnes.length > 0.4 * 320, `${label}: ${colonnes.length} columns of bars`);
    const telechargement = page.waitForEvent("download");
    await page.keyboard.press("s");
    assert.match((await telechargement).suggestedFilename(), new RegExp(`^${lettre}-call-0\\.(svg|png)$`));
    await page.keyboard.press("p");
    assert.equal(await page.locator(".panneau:visible").count(), 3);
  }
  await fermer(ouvert);
});

test(
  "Present on a phone: the title across the window, the buttons in a bar at its foot",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("irf40.html", { viewport: { width: 320, height: 700 } });
    const { page } = ouvert;
    await panneau(page, "Tri Fusion").locator("h2").click();
    await page.getByRole("button", { name: "Present" }).click();
    const mesures = await page.evaluate(() => {
      const boite = (q) => document.querySelector(q).getBoundingClientRect();
      return {
        titre: boite(".presente h2"),
        barre: boite(".presentation"),
        dessin: boite(".presente canvas"),
        // A line of the title: its font's size, and its spacing.
        ligne: 1.3 * parseFloat(getComputedStyle(document.querySelector(".presente h2")).fontSize),
        large: document.documentElement.scrollWidth,
      };
    });
    console.log(`Present at 320x700: ${JSON.stringify(mesures)}`);
    assert.equal(mesures.large, 320);
    // The title on three lines at most, none under Present's bar.
    assert.ok(mesures.titre.height <= 3 * mesures.ligne, `a title ${mesures.titre.height} px high`);
    assert.ok(mesures.barre.top >= mesures.titre.bottom && mesures.barre.bottom <= 700, JSON.stringify(mesures.barre));
    // In pixels: the drawing across the window's width, its bars at its scale.
    assert.ok(mesures.dessin.width > 0.85 * 320, `a drawing ${mesures.dessin.width} px wide`);
    const image = lirePng(await page.screenshot({ path: path.join(artefacts, "classe-present-320.png") }));
    const colonnes = Array.from({ length: 80 }, (_, k) => rangeesDeBarre(image, 4 * k)).filter((h) => h > 0);
    assert.ok(colonnes.length > 0.8 * 80 * ((mesures.dessin.width - 8) / 320), `${colonnes.length} columns of bars`);
    await fermer(ouvert);
  },
);

test(
  "a link to a step: the fragment records the state, opens it again, and a bad one is said and ignored",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("irf40.html");
    const { page } = ouvert;
    const longueur = await page.evaluate(() => history.length);
    await vue(page, "operations");
    const rapide = panneau(page, "Tri Rapide");
    await rapide.getByRole("slider", { name: "Step of Tri Rapide" }).fill("57");
    const fusion = panneau(page, "Tri Fusion");
    await fusion.locator("h2").click();
    for (let k = 0; k < 9; k += 1) {
      await page.keyboard.press("ArrowRight");
    }
    await page.waitForFunction(() => location.hash.includes("p=0,57,9"));
    const adresse = await page.evaluate(() => location.hash);
    assert.equal(adresse, "#s=irf&v=operations&p=0,57,9");
    // Stepping wrote no entry into the browser's history.
    assert.equal(await page.evaluate(() => history.length), longueur);
    const dessins = await Promise.all(
      ["Tri Insertion", "Tri Rapide", "Tri Fusion"].map((l) => panneau(page, l).locator("canvas").screenshot()),
    );
    // A table typed in the page goes into the address too, with a subset of
    // the sorts in another order.
    const autre = await ouvrir("irf40.html", { fragment: adresse });
    for (const [k, label] of ["Tri Insertion", "Tri Rapide", "Tri Fusion"].entries()) {
      const p = panneau(autre.page, label);
      assert.equal(
        await p.locator(".position").textContent(),
        await panneau(page, label).locator(".position").textContent(),
      );
      assert.ok(dessins[k].equals(await p.locator("canvas").screenshot()), `${label}: another drawing`);
    }
    assert.equal(
      await autre.page.getByRole("button", { name: "a single operation" }).getAttribute("aria-pressed"),
      "true",
    );
    await fermer(autre);
    const choisie = await ouvrir("irf40.html", { fragment: "#s=fi&v=calls&p=3,2&t=5,2,4,6,1,3" });
    const titres = await choisie.page.locator(".panneau h2").allTextContents();
    assert.deepEqual(
      titres.map((t) => t.split(":")[0]),
      ["Tri Fusion", "Tri Insertion"],
    );
    assert.equal(await panneau(choisie.page, "Tri Insertion").locator(".position").textContent(), "Step 2 of 5");
    assert.equal(
      await panneau(choisie.page, "Tri Insertion")
        .locator("canvas")
        .getAttribute("aria-label")
        .then((x) => x.includes("2, 4, 5, 6, 1, 3")),
      true,
    );
    await fermer(choisie);
    // Bad fragments: the page as it opens, and one line that says why.
    for (const [mauvais, mots] of [
      ["#s=iz", "s=iz names sorts this page does not trace"],
      ["#v=tout", "v=tout is neither calls nor operations"],
      ["#p=1,2", "is not one step for each of the 3 panels"],
      ["#t=1,x", "t: "],
      ["#q=1", "'q' is not one of"],
    ]) {
      const o = await ouvrir("irf40.html", { fragment: mauvais });
      const annonce = await o.page.locator("#annonce").textContent();
      assert.ok(
        annonce.startsWith("The address's fragment is ignored: ") && annonce.includes(mots),
        `${mauvais}: ${annonce}`,
      );
      assert.equal(await o.page.locator(".panneau").count(), 3, mauvais);
      assert.equal(await panneau(o.page, "Tri Rapide").locator(".position").textContent(), "Step 0 of 24", mauvais);
      assert.equal(o.suivi.messages.filter((m) => m.includes("fragment is ignored")).length, 1, mauvais);
      await fermer(o);
    }
    await fermer(ouvert);
  },
);

test(
  "a link the page cannot follow as given: the line names the step or entry at fault, the address stays until a move",
  { skip: sauter },
  async () => {
    // Insertion sort of 40 values takes 39 calls, one per key from the second.
    for (const [mauvais, mots, insertion] of [
      [
        "#p=999,0,0",
        "The address asks for step 999 of Tri Insertion, whose last is step 39, shown here.",
        "Step 39 of 39",
      ],
      ["#p=2,0,5000", "step 5000 of Tri Fusion, whose last is step 39", "Step 2 of 39"],
      ["#p=-1,0,0", "p=-1,0,0: its entry 1, '-1', is not a step number", "Step 0 of 39"],
      ["#p=0,0,x", "its entry 3, 'x', is not a step number", "Step 0 of 39"],
      ["#p=1,2", "is not one step for each of the 3 panels", "Step 0 of 39"],
      ["#v=tout", "v=tout is neither calls nor operations", "Step 0 of 39"],
    ]) {
      const o = await ouvrir("irf40.html", { fragment: mauvais });
      const { page } = o;
      const annonce = await page.locator("#annonce").textContent();
      assert.ok(annonce.includes(mots), `${mauvais}: ${annonce}`);
      // The same line shows under the title, for those who see the page;
      // its box is drawn (dark pixels where it stands).
      const avis = page.locator("#avis");
      assert.equal(await avis.textContent(), annonce, mauvais);
      const boite = await avis.boundingBox();
      assert.ok(boite && boite.width > 100 && boite.height > 10, `${mauvais}: ${JSON.stringify(boite)}`);
      const image = lirePng(await page.screenshot({ clip: boite }));
      let sombres = 0;
      for (let y = 0; y < image.hauteur; y += 1) {
        for (let x = 0; x < image.largeur; x += 1) {
          const [r, g, b] = image.pixel(x, y);
          sombres += r + g + b < 200 ? 1 : 0;
        }
      }
      assert.ok(sombres > 50, `${mauvais}: the notice drew ${sombres} dark pixels`);
      const insertionPanneau = panneau(page, "Tri Insertion");
      assert.equal(await insertionPanneau.locator(".position").textContent(), insertion, mauvais);
      // Longer than the page waits before it writes the address.
      await page.waitForTimeout(600);
      assert.equal(await page.evaluate(() => location.hash), mauvais, mauvais);
      // A step by the user writes the state shown.
      await insertionPanneau.locator("h2").click();
      await page.keyboard.press(insertion === "Step 39 of 39" ? "ArrowLeft" : "ArrowRight");
      await page.waitForFunction((m) => location.hash !== m, mauvais);
      assert.match(await page.evaluate(() => location.hash), /^#s=irf&v=(calls|operations)&p=\d+,\d+,\d+$/, mauvais);
      // The user has moved on: the notice is gone.
      assert.equal(await avis.isVisible(), false, mauvais);
      await fermer(o);
    }
  },
);

// The sorts' moves on (value, original position) pairs, written from the
// textbook's loops: insertion shifts while A[j] > cle; Lomuto's partition
// exchanges A[j] <= pivot forward; the merge takes ag's head only when it
// is less than ad's, else ad's.
const PAIRES = {
  i(t) {
    for (let i = 1; i < t.length; i += 1) {
      const cle = t[i];
      let j = i - 1;
      while (j >= 0 && t[j].v > cle.v) {
        t[j + 1] = t[j];
        j -= 1;
      }
      t[j + 1] = cle;
    }
    return t;
  },
  r(t, first = 0, size = t.length) {
    if (first + 1 >= size) {
      return t;
    }
    const pivot = t[size - 1];
    let i = first;
    for (let j = first; j < size - 1; j += 1) {
      if (t[j].v <= pivot.v) {
        [t[i], t[j]] = [t[j], t[i]];
        i += 1;
      }
    }
    [t[i], t[size - 1]] = [t[size - 1], t[i]];
    PAIRES.r(t, first, i);
    return PAIRES.r(t, i + 1, size);
  },
  f(t, first = 0, size = t.length) {
    if (first + 1 < size) {
      const middle = Math.floor((first + size) / 2);
      PAIRES.f(t, first, middle);
      PAIRES.f(t, middle, size);
      const ag = t.slice(first, middle);
      const ad = t.slice(middle, size);
      let [g, d] = [0, 0];
      for (let k = first; k < size; k += 1) {
        t[k] = d === ad.length || (g < ag.length && ag[g].v < ad[d].v) ? ag[g++] : ad[d++];
      }
    }
    return t;
  },
};

test(
  "Equal keys: equal values coloured and labelled by their first order, followed through each sort",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("f12.html");
    const { page } = ouvert;
    const table = [4, 2, 4, 1, 2, 4, 3, 1, 2, 3, 4, 1];
    // Each value's label: its rank among its equals in the table given.
    const etiquette = (p) => `${p.v}${"abcd"[table.slice(0, p.k).filter((v) => v === p.v).length]}`;
    const bouton = page.getByRole("button", { name: "Equal keys" });
    const canvas = (label) => panneau(page, label).locator("canvas");
    const avant = await canvas("Tri Fusion").screenshot();
    await bouton.click();
    assert.equal(await bouton.getAttribute("aria-pressed"), "true");
    assert.equal(
      await canvas("Tri Fusion").getAttribute("data-egales"),
      table.map((v, k) => etiquette({ v, k })).join(","),
    );
    await tous(page).getByRole("button", { name: "Last step" }).click();
    const fins = {};
    for (const [lettre, label] of [
      ["i", "Tri Insertion"],
      ["r", "Tri Rapide"],
      ["f", "Tri Fusion"],
    ]) {
      const attendu = PAIRES[lettre](table.map((v, k) => ({ v, k }))).map(etiquette);
      fins[lettre] = (await canvas(label).getAttribute("data-egales")).split(",");
      assert.deepEqual(fins[lettre], attendu, label);
    }
    // Insertion keeps equal values in their order; merge and quick sort here
    // do not.
    const enOrdre = (t) => t.every((e, k) => k === 0 || t[k - 1] < e);
    assert.ok(enOrdre(fins.i));
    assert.ok(!enOrdre(fins.r) && !enOrdre(fins.f));
    // In pixels: the four ranks' colours on merge sort's bars, none before.
    const teintes = [
      [0x1b, 0x9e, 0x77],
      [0x9c, 0x27, 0xb0],
      [0xe7, 0x29, 0x8a],
      [0x66, 0xa6, 0x1e],
    ];
    // Rows [haut, image's end) of the screenshot, every other pixel.
    const compte = (png, haut = 0) => {
      const image = lirePng(png);
      return teintes.map((c) => {
        let n = 0;
        for (let y = haut; y < image.hauteur; y += 2) {
          for (let x = 0; x < image.largeur; x += 2) {
            n += proche(image.pixel(x, y), c) ? 1 : 0;
          }
        }
        return n;
      });
    };
    assert.deepEqual(compte(avant), [0, 0, 0, 0]);
    const apres = await canvas("Tri Fusion").screenshot({ path: path.join(artefacts, "classe-egales-fusion.png") });
    assert.ok(
      compte(apres).every((n) => n > 100),
      `${compte(apres)}`,
    );
    // The last merge's runs under the table, labelled and coloured as the
    // table is: each half sorted by the same loop, as the merge copied it.
    const paires = table.map((v, k) => ({ v, k }));
    const moitie = table.length / 2;
    const runs = `ag ${PAIRES.f(paires.slice(0, moitie)).map(etiquette)}; ad ${PAIRES.f(paires.slice(moitie)).map(etiquette)}`;
    // Back from the end, to the last merge's first write: both runs copied,
    // none of their cells taken yet.
    await vue(page, "operations");
    const curseur = panneau(page, "Tri Fusion").getByRole("slider", { name: "Step of Tri Fusion" });
    let k = Number(await curseur.getAttribute("max"));
    do {
      k -= 1;
      await curseur.fill(String(k));
    } while (!/^ag [\d,]+ indg 0; ad [\d,]+ indd 0;/.test(await canvas("Tri Fusion").getAttribute("data-fusion")));
    assert.equal(await canvas("Tri Fusion").getAttribute("data-egales-runs"), runs);
    // In pixels: the runs' rows, the canvas's last 2 x 74 px at its scale
    // (dessin.js), hold the ranks' colours with Equal keys on, none without.
    const echelle = Number(await canvas("Tri Fusion").getAttribute("data-echelle"));
    const boite = await canvas("Tri Fusion").boundingBox();
    const haut = Math.ceil(boite.height - 148 * echelle);
    const avecRuns = await canvas("Tri Fusion").screenshot({ path: path.join(artefacts, "classe-egales-runs.png") });
    assert.ok(
      compte(avecRuns, haut).every((n) => n > 20),
      `${compte(avecRuns, haut)}`,
    );
    await bouton.click();
    assert.equal(await canvas("Tri Fusion").getAttribute("data-egales-runs"), "");
    assert.deepEqual(compte(await canvas("Tri Fusion").screenshot(), haut), [0, 0, 0, 0]);
    await bouton.click();
    await page.screenshot({ path: path.join(artefacts, "classe-egales.png") });
    await fermer(ouvert);
  },
);

test("Equal keys: insertion's lifted key is labelled among its equals, as the bars are", { skip: sauter }, async () => {
  const ouvert = await ouvrir("f12.html");
  const { page } = ouvert;
  const table = [4, 2, 4, 1, 2, 4, 3, 1, 2, 3, 4, 1];
  const etiquette = (k) => `${table[k]}${"abcd"[table.slice(0, k).filter((v) => v === table[k]).length]}`;
  await page.getByRole("button", { name: "Equal keys" }).click();
  await vue(page, "operations");
  const insertion = panneau(page, "Tri Insertion");
  const canvas = insertion.locator("canvas");
  const curseur = insertion.getByRole("slider", { name: "Step of Tri Insertion" });
  // Every operation that shows the key out of the table: its label, each
  // call's key once in a row. Insertion takes its keys from A[1] on, in
  // the order given.
  const vues = [];
  const max = Number(await curseur.getAttribute("max"));
  for (let k = 1; k <= max; k += 1) {
    await curseur.fill(String(k));
    const [cle, egale] = await Promise.all([canvas.getAttribute("data-cle"), canvas.getAttribute("data-egales-cle")]);
    assert.equal(egale === "", cle === "", `operation ${k}: key ${cle}, label ${egale}`);
    if (cle !== "") {
      assert.equal(egale.replace(/[a-z]+$/, ""), cle.split("@")[0], `operation ${k}`);
      if (vues.at(-1) !== egale) {
        vues.push(egale);
      }
    }
  }
  assert.deepEqual(
    vues,
    table.slice(1).map((_, k) => etiquette(k + 1)),
  );
  // In pixels: at key 2b's first shift, the key's box reads wider than
  // with Equal keys off, where it says "cle 2".
  await curseur.fill("0");
  let k = 0;
  do {
    k += 1;
    await curseur.fill(String(k));
  } while ((await canvas.getAttribute("data-egales-cle")) !== "2b");
  const avec = await canvas.screenshot({ path: path.join(artefacts, "classe-egales-cle.png") });
  await page.getByRole("button", { name: "Equal keys" }).click();
  assert.equal(await canvas.getAttribute("data-egales-cle"), "");
  const sans = await canvas.screenshot();
  // The key's box is the marks' red, in the canvas's top rows.
  const rouge = (png) => {
    const image = lirePng(png);
    let n = 0;
    for (let y = 0; y < Math.min(40, image.hauteur); y += 1) {
      for (let x = 0; x < image.largeur; x += 1) {
        n += proche(image.pixel(x, y), [0xc6, 0x28, 0x28]) ? 1 : 0;
      }
    }
    return n;
  };
  assert.ok(rouge(avec) > rouge(sans), `${rouge(avec)} red pixels with the label, ${rouge(sans)} without`);
  await fermer(ouvert);
});

test(
  "Save picture: the panel's drawing and its words as SVG and PNG, from the drawing's own code",
  { skip: sauter },
  async () => {
    const ouvert = await ouvrir("irf40.html");
    const { page } = ouvert;
    const fusion = panneau(page, "Tri Fusion");
    await fusion.getByRole("slider", { name: "Step of Tri Fusion" }).fill("20");
    await fusion.locator("h2").click();
    const fichiers = {};
    const attente = new Promise((fini) => {
      page.on("download", async (t) => {
        fichiers[path.extname(t.suggestedFilename())] = {
          nom: t.suggestedFilename(),
          octets: fs.readFileSync(await t.path()),
        };
        if (Object.keys(fichiers).length === 2) {
          fini();
        }
      });
    });
    await page.getByRole("button", { name: "Save picture" }).click();
    await attente;
    assert.equal(fichiers[".svg"].nom, "f-call-20.svg");
    assert.equal(fichiers[".png"].nom, "f-call-20.png");
    const svg = fichiers[".svg"].octets.toString();
    const description = await fusion.locator(".description").textContent();
    // The words under the drawing, in both: in the SVG as text.
    assert.ok(svg.includes(description.split(" ").slice(0, 4).join(" ")), svg.slice(-400));
    // The PNG is a slide's picture, 1280 px wide whatever the panel's width,
    // with the sort's title over its drawing.
    assert.ok(svg.includes("Tri Fusion: "), svg.slice(0, 400));
    const png = lirePng(fichiers[".png"].octets);
    assert.equal(png.largeur, 1280);
    // Rows: the title's dark words first, then the drawing's bars, the
    // range's line (black) a few px under the title, not at the edge.
    const ligneDe = (test) => {
      for (let y = 0; y < png.hauteur; y += 1) {
        for (let x = 0; x < png.largeur; x += 1) {
          if (test(png.pixel(x, y))) {
            return y;
          }
        }
      }
      return -1;
    };
    const premiereEcrite = ligneDe((c) => c[0] < 100 && c[1] < 100 && c[2] < 100);
    const premiereBarre = ligneDe((c) => BARRES.some((b) => proche(c, b)));
    assert.ok(premiereEcrite > 0 && premiereEcrite < 30, `the title from y ${premiereEcrite}`);
    assert.ok(premiereBarre > premiereEcrite + 30, `the bars from y ${premiereBarre}`);
    const canvas = { largeur: png.largeur, hauteur: png.hauteur };
    let sombres = 0;
    for (let y = png.hauteur - 80; y < png.hauteur; y += 1) {
      for (let x = 0; x < png.largeur; x += 1) {
        sombres += png.pixel(x, y)[0] < 100 ? 1 : 0;
      }
    }
    assert.ok(sombres > 200, `${sombres} dark pixels under the drawing`);
    // The SVG drawn by the browser: the same picture, title, bars and words.
    fs.writeFileSync(path.join(artefacts, "classe-image.svg"), svg);
    fs.writeFileSync(path.join(artefacts, "classe-image.png"), fichiers[".png"].octets);
    const vue = await ouvert.context.newPage();
    await vue.setViewportSize({ width: png.largeur, height: png.hauteur });
    await vue.setContent(`<body style="margin:0">${svg}</body>`);
    const rendu = lirePng(await vue.screenshot({ path: path.join(artefacts, "classe-image-svg.png") }));
    let differentes = 0;
    for (let y = 0; y < canvas.hauteur; y += 2) {
      for (let x = 0; x < canvas.largeur; x += 2) {
        differentes += proche(rendu.pixel(x, y), png.pixel(x, y)) ? 0 : 1;
      }
    }
    assert.ok(differentes < (canvas.largeur * canvas.hauteur) / 4 / 50, `${differentes} of the SVG's pixels differ`);
    await vue.close();
    await fermer(ouvert);
  },
);
