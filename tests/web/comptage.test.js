// Counting sort and radix sort in the page, in a real browser (Debian's
// Chromium, driven by Playwright): the arrays C and B drawn under the table
// as the book's figures draw them, checked on the book's examples worked by
// hand, by the texts the drawing writes and by its pixels (a test of the DOM
// alone could pass on a blank canvas); the cells an operation touches marked
// in A, C and B; the digit of a radix pass picked out; the refusal of a span
// above the counts drawn; the exercise and the race on them.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace), TRI_ARTIFACTS
// where screenshots go (default build/web-artifacts).
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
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
  repondre,
} = require("./chromium.js");
const { lirePng } = require("./png.js");

// The book's figure of counting sort, and its figure of radix sort.
const LIVRE_C = "2,5,3,0,2,3,0,3";
const LIVRE_X = "329,457,657,839,436,720,355";

const essai = preparer("tri-comptage-", artefacts, [
  ["c8.html", `--values=${LIVRE_C}`, "c"],
  ["x7.html", `--values=${LIVRE_X}`, "x"],
  ["cx8.html", `--values=${LIVRE_C}`, "cx"],
  ["cx2.html", "cx", "2"],
  ["cx40.html", "cx", "40"],
  ["cx1000.html", "cx", "1000"],
]);

// Records every text drawn on a canvas (its middle in the canvas's pixels,
// the transform applied) and where each drawing starts (the canvas cleared).
function enregistrer() {
  window.__textes = [];
  const remplir = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (texte, x, y, ...reste) {
    const m = this.getTransform();
    const l = this.measureText(texte).width;
    const depart = x - (this.textAlign === "center" ? l / 2 : this.textAlign === "right" ? l : 0);
    const u = depart + l / 2;
    window.__textes.push({ texte: String(texte), x: m.a * u + m.c * y + m.e, y: m.b * u + m.d * y + m.f });
    return remplir.call(this, texte, x, y, ...reste);
  };
  const rectangle = CanvasRenderingContext2D.prototype.fillRect;
  CanvasRenderingContext2D.prototype.fillRect = function (x, y, l, h) {
    if (x === 0 && y === 0 && l === this.canvas.width && h === this.canvas.height) {
      window.__textes.push({ texte: "\u0000" });
    }
    return rectangle.call(this, x, y, l, h);
  };
}

// Opens a page from its file, at the address's fragment given, every text
// drawn on its canvases recorded.
const ouvrir = (nom, options = {}) => ouvrirPage(essai, nom, { ...options, avant: enregistrer });
const fermer = fermerPage;

// The page at the state of a link (#s=c&v=calls&p=2): the texts of the
// last drawing of the first canvas, and that canvas's pixels.
async function etat(page, fragment) {
  await page.evaluate((f) => {
    location.hash = f;
  }, fragment);
  await page.waitForTimeout(200);
  const textes = await page.evaluate(() => {
    const t = window.__textes;
    return t.slice(t.map((x) => x.texte).lastIndexOf("\u0000") + 1);
  });
  const image = lirePng(await page.locator("canvas").first().screenshot());
  return { textes, image };
}

// The k texts after the one that reads `titre`.
function apres(textes, titre, k) {
  const i = textes.findIndex((t) => t.texte === titre);
  assert.ok(i >= 0, `"${titre}" drawn, among ${textes.map((t) => t.texte).join(" | ")}`);
  return textes.slice(i + 1, i + 1 + k);
}

const mots = (liste) => liste.map((t) => t.texte).join(" ");

// The drawing's colours (web/dessin.js), as literals of their own.
const COULEURS = {
  cellule: [0x87, 0x96, 0xbf],
  change: [0xe0, 0x8a, 0x00],
  marque: [0xc6, 0x28, 0x28],
  chiffre: [0xf2, 0xd3, 0x6b],
  fond: [0xff, 0xff, 0xff],
  barre: [0x3b, 0x52, 0x8b],
};

// The colour of a cell whose value is written at t: beside the text, inside
// the cell (22 px high, at least 18 wide).
function fondDe(image, t, decalage = 12) {
  return image.pixel(Math.round(t.x - decalage), Math.round(t.y));
}

function couleurs(image, textes, decalage) {
  return textes.map((t) => {
    const p = fondDe(image, t, decalage);
    return Object.keys(COULEURS).find((c) => proche(p, COULEURS[c])) ?? p.join(",");
  });
}

test(
  "counting sort of the book's figure: C and B after each phase, drawn as the book draws them",
  {
    skip: sauter,
  },
  async () => {
    const ouvert = await ouvrir("c8.html");
    const { page } = ouvert;
    // The book's figure, worked by hand: C counted (a), summed (b); B placed
    // from the last value, C decremented for each (c) to (e); A = B.
    const phases = [
      { C: "2 0 2 3 0 1", B: null, changesC: "change change change change change change" },
      { C: "2 2 4 7 7 8", B: null, changesC: "cellule change change change change change" },
      { C: "0 2 2 4 7 7", B: "0 0 2 2 3 3 3 5", changesC: "change cellule change change cellule change" },
      { C: "0 2 2 4 7 7", B: "0 0 2 2 3 3 3 5", changesC: "cellule cellule cellule cellule cellule cellule" },
    ];
    for (const [k, attendu] of phases.entries()) {
      const { textes, image } = await etat(page, `#s=c&v=calls&p=${k + 1}`);
      const C = apres(textes, "C, indexed by value", 12);
      // The values C counts above its cells, then the counts in them.
      assert.equal(mots(C.slice(0, 6)), "0 1 2 3 4 5", `step ${k + 1}`);
      assert.equal(mots(C.slice(6)), attendu.C, `step ${k + 1}`);
      // Each count is written on its cell: the cells changed by the phase in
      // the colour of a change.
      assert.equal(couleurs(image, C.slice(6)).join(" "), attendu.changesC, `step ${k + 1}`);
      if (attendu.B) {
        const B = apres(textes, "B", 8);
        assert.equal(mots(B), attendu.B, `step ${k + 1}`);
        // B's cells under A's bars, one under each.
        const barres = textes.slice(0, 8);
        B.forEach((t, q) => assert.ok(Math.abs(t.x - barres[q].x) < 1, `B[${q}] under A[${q}]`));
      } else {
        assert.ok(textes.some((t) => t.texte === "B: not yet written"));
      }
    }
    // The table itself after the copy: the bars' labels.
    const { textes } = await etat(page, "#s=c&v=calls&p=4");
    assert.equal(mots(textes.slice(0, 8)), "0 0 2 2 3 3 3 5");
    await page.screenshot({ path: path.join(artefacts, "comptage-livre.png"), fullPage: true });

    // Operation 20: the sixth write of phase 3, A[2] = 3 into B[C[3] - 1] =
    // B[4], C[3] from 5 to 4 (the writes before it: A[7] into B[6], A[6]
    // into B[1], A[5] into B[5], A[4] into B[3], A[3] into B[0]). A[2], C[3]
    // and B[4] are marked, and named by the listing; B[2] and B[7] are not
    // yet written.
    const { textes: t20, image: i20 } = await etat(page, "#s=c&v=operations&p=20");
    const C = apres(t20, "C, indexed by value", 12).slice(6);
    assert.equal(mots(C), "0 2 3 4 7 8");
    assert.deepEqual(couleurs(i20, C), ["cellule", "cellule", "cellule", "marque", "cellule", "cellule"]);
    const B = apres(t20, "B", 6);
    assert.equal(mots(B), "0 0 2 3 3 3");
    assert.deepEqual(couleurs(i20, B), ["cellule", "cellule", "cellule", "marque", "cellule", "cellule"]);
    const barres = t20.slice(0, 8);
    assert.ok(proche(i20.pixel(Math.round(barres[2].x), Math.round(barres[2].y) + 10), COULEURS.marque), "A[2]");
    for (const q of [2, 7]) {
      const y = Math.round(B[0].y);
      assert.ok(proche(i20.pixel(Math.round(barres[q].x), y), COULEURS.fond), `B[${q}] empty`);
    }
    for (const nom of ["j", "A[j] - min", "C[A[j] - min] - 1"]) {
      assert.ok(
        t20.some((t) => t.texte === nom),
        nom,
      );
    }
    assert.match(
      await panneau(page, "Tri Comptage").locator(".description").textContent(),
      /^Step 20 of 30: write 3 from A\[2\] into B\[4\], C\[3\] becomes 4, in the placing into B\.$/,
    );
    await page
      .locator("canvas")
      .first()
      .screenshot({ path: path.join(artefacts, "comptage-op20.png") });
    await fermer(ouvert);
  },
);

test(
  "radix sort of the book's figure: each pass's table, its digit picked out, its ten counts",
  {
    skip: sauter,
  },
  async () => {
    const ouvert = await ouvrir("x7.html");
    const { page } = ouvert;
    // The book's figure: the table after each pass, the digit each pass
    // reads, and the ten counts of that digit, worked by hand.
    const passes = [
      { A: "720 355 436 457 657 329 839", chiffres: "0 5 6 7 7 9 9", comptes: "1 0 0 0 0 1 1 2 0 2" },
      { A: "720 329 436 839 355 457 657", chiffres: "2 2 3 3 5 5 5", comptes: "0 0 2 2 0 3 0 0 0 0" },
      { A: "329 355 436 457 657 720 839", chiffres: "3 3 4 4 6 7 8", comptes: "0 0 0 2 2 0 1 1 1 0" },
    ];
    for (const [r, attendu] of passes.entries()) {
      const { textes, image } = await etat(page, `#s=x&v=calls&p=${r + 1}`);
      // Each label, then its digit drawn again over a box of the digits'
      // colour, over no other glyph.
      const etiquettes = textes.slice(0, 14);
      assert.equal(mots(etiquettes.filter((_, q) => q % 2 === 0)), attendu.A, `pass ${r + 1}`);
      const surlignes = etiquettes.filter((_, q) => q % 2 === 1);
      assert.equal(mots(surlignes), attendu.chiffres, `pass ${r + 1}`);
      for (const t of surlignes) {
        assert.ok(
          proche(image.pixel(Math.round(t.x), Math.round(t.y) - 7), COULEURS.chiffre),
          `pass ${r + 1}: ${t.texte}`,
        );
      }
      // The row of digits under the bars.
      assert.equal(mots(textes.slice(14, 21)), attendu.chiffres, `pass ${r + 1}`);
      const titre = `C, the ten counts: how many values have d as digit ${r}`;
      const C = apres(textes, titre, 20);
      assert.equal(mots(C.slice(0, 10)), "0 1 2 3 4 5 6 7 8 9");
      assert.equal(mots(C.slice(10)), attendu.comptes, `pass ${r + 1}`);
      assert.ok(
        couleurs(image, C.slice(10)).every((c) => c === "cellule"),
        `pass ${r + 1}`,
      );
      assert.equal(mots(apres(textes, "B", 7)), attendu.A, `pass ${r + 1}`);
    }
    await page.screenshot({ path: path.join(artefacts, "radix-livre.png"), fullPage: true });
    await fermer(ouvert);
  },
);

test(
  "C and B drawn at 2, 40 and 1000 values, at 1920, 1280 and 320 px, in place and presented",
  {
    skip: sauter,
  },
  async () => {
    for (const largeur of [1920, 1280, 320]) {
      for (const n of [2, 40, 1000]) {
        const ouvert = await ouvrir(`cx${n}.html`, { viewport: { width: largeur, height: 1000 } });
        const { page } = ouvert;
        // Counting sort in phase 3 and radix sort in its first pass, each at
        // its middle write into B: after the clear, n counts and k - 1 sums
        // (k, the span the program's JSON gives), or the radix pass's clear,
        // n counts and 9 sums.
        const k = JSON.parse(execFileSync(triTrace, ["--format=json", "c", String(n)])).traces[0].steps[0].span;
        const c = 1 + n + (k - 1) + Math.ceil(n / 2);
        const x = 1 + n + 9 + Math.ceil(n / 2);
        for (const presente of [false, true]) {
          if (presente) {
            await page.getByRole("button", { name: "Present" }).click();
          }
          const { textes, image } = await etat(page, `#s=cx&v=operations&p=${c},${x}`);
          assert.ok(
            textes.some((t) => t.texte === "B"),
            `${largeur} px, ${n} values: B drawn`,
          );
          // Under the bars, rows of cells in C's and B's colours and a mark
          // in red, inside the canvas.
          const yB = textes.find((t) => t.texte === "B").y;
          const rangees = { cellule: 0, marque: 0 };
          for (let y = Math.round(yB) - 60; y < Math.min(image.hauteur, Math.round(yB) + 40); y += 1) {
            for (let xx = 0; xx < image.largeur; xx += 1) {
              const p = image.pixel(xx, y);
              rangees.cellule += proche(p, COULEURS.cellule) ? 1 : 0;
              rangees.marque += proche(p, COULEURS.marque) ? 1 : 0;
            }
          }
          assert.ok(rangees.cellule > 40 && rangees.marque > 2, `${largeur} px, ${n}: ${JSON.stringify(rangees)}`);
          const canvas = await page.locator("canvas").first().boundingBox();
          assert.ok(canvas.x >= 0 && canvas.x + canvas.width <= largeur + 1, `${largeur} px, ${n}: inside the window`);
          if (presente) {
            await page.screenshot({ path: path.join(artefacts, `comptage-${largeur}-${n}-present.png`) });
            await page.keyboard.press("Escape");
          } else {
            await page.screenshot({ path: path.join(artefacts, `comptage-${largeur}-${n}.png`), fullPage: true });
          }
        }
        await fermer(ouvert);
      }
    }
  },
);

test(
  "a span above the 1000 counts is refused in the module's one line, and the page stays whole",
  {
    skip: sauter,
  },
  async () => {
    const ouvert = await ouvrir("cx8.html");
    const { page } = ouvert;
    const avant = lirePng(await page.locator("canvas").first().screenshot());
    await page.getByRole("textbox", { name: "Values" }).fill("0,5000,3");
    await page.getByRole("button", { name: "Trace", exact: true }).click();
    await assert.doesNotReject(
      page
        .getByText(
          "Tri Comptage: the span of the values, max - min + 1 = 5001, is above the 1000 counts that a trace " +
            "of counting sort draws",
          { exact: true },
        )
        .waitFor(),
    );
    // The int64 extremes' span, exact: 2^64.
    await page.getByRole("textbox", { name: "Values" }).fill("-9223372036854775808,9223372036854775807");
    await page.getByRole("button", { name: "Trace", exact: true }).click();
    await page.getByText(/max - min \+ 1 = 18446744073709551616, is above/).waitFor();
    // The panels keep the table they had, drawn as before.
    const apresRefus = lirePng(await page.locator("canvas").first().screenshot());
    let differents = 0;
    for (let y = 0; y < avant.hauteur; y += 1) {
      for (let x = 0; x < avant.largeur; x += 1) {
        differents += avant.pixel(x, y).join() === apresRefus.pixel(x, y).join() ? 0 : 1;
      }
    }
    assert.equal(differents, 0);
    assert.equal(await page.locator("canvas").count(), 2);
    // A link to such a table is ignored, and says why.
    await page.evaluate(() => {
      location.hash = "#s=cx&t=0,5000";
    });
    await page.waitForFunction(() => /span of the values/.test(document.getElementById("annonce").textContent));
    assert.equal(await page.locator("canvas").count(), 2);
    await page.screenshot({ path: path.join(artefacts, "comptage-refus.png") });
    await fermer(ouvert);
  },
);

test(
  "the exercise on counting sort asks for C, C, B, then A, and names the array that differs",
  {
    skip: sauter,
  },
  async () => {
    const ouvert = await ouvrir("c8.html");
    const { page } = ouvert;
    await page.getByRole("button", { name: "Exercise" }).click();
    const pn = panneau(page, "Tri Comptage");
    const verifier = async (texte) => {
      await repondre(pn, texte);
      return pn.getByRole("status").first().textContent();
    };
    assert.match(await pn.locator(".question").textContent(), /writes the counts C: type C after it \(6 values\)/);
    assert.match(await verifier("2 0 2 3 0 1"), /^Step 1: right/);
    // A student who retypes C as it stood is told where C differs.
    assert.match(await verifier("2 0 2 3 0 1"), /wrong at C\[1\]: the sort gives 2, the answer has 0/);
    assert.match(await pn.locator(".comparaison-titre").textContent(), /beside C after step 2/);
    assert.match(await verifier("2,2,4,7,7,8"), /^Step 2: right at a later try/);
    assert.match(await pn.locator(".question").textContent(), /writes the output B: type B after it \(8 values\)/);
    assert.match(await verifier("[ 0 , 0 , 2 , 2 , 3 , 3 , 3 , 5 ]"), /^Step 3: right/);
    assert.match(await pn.locator(".question").textContent(), /^Type the table after the next call/);
    assert.match(await verifier("0 0 2 2 3 3 3 5"), /^Step 4: right/);
    assert.equal(await pn.locator(".score").textContent(), "3 of 4 right at the first try; 1 needed a second try");
    // The sheet saved holds C, C, B and A as the first answers, which the
    // program grades as the page scored them.
    const attente = page.waitForEvent("download");
    await pn.getByRole("button", { name: "Save my answers" }).click();
    const fichier = path.join(essai.dossier, "answers-c.txt");
    await (await attente).saveAs(fichier);
    const feuille = fs.readFileSync(fichier, "utf8");
    assert.match(feuille, /\nstep 2: \[ 2 , 0 , 2 , 3 , 0 , 1 \]\nstep 3: \[ 0 , 0 , 2 , 2 , 3 , 3 , 3 , 5 \]\n/);
    const note = spawnSync(triTrace, [`--values=${LIVRE_C}`, `--answer=${fichier}`, "c"], { encoding: "utf8" }).stdout;
    assert.match(note, /^score: 3 of 4 steps right$/m, `${feuille}\n${note}`);
    // One operation at a time: the write into B at operation 20 asks for
    // B's position, chosen by the bar above it.
    await vue(page, "operations");
    await page.evaluate(() => {
      location.hash = "#s=c&v=operations&p=19";
    });
    await pn.getByText(/choose the position of B it writes/).waitFor();
    const canvas = pn.locator("canvas");
    const boite = await canvas.boundingBox();
    // Eight bars of at most 48 px, centred: B[4] is under the fifth.
    await canvas.click({ position: { x: boite.width / 2 + 24, y: 60 } });
    await pn.getByRole("button", { name: "Check" }).click();
    assert.match(await pn.getByRole("status").first().textContent(), /right/);
    await page.screenshot({ path: path.join(artefacts, "comptage-exercice.png"), fullPage: true });
    await fermer(ouvert);
  },
);

test(
  "the race counts C's accesses: the book's table by counting and radix sort in each unit",
  {
    skip: sauter,
  },
  async () => {
    const ouvert = await ouvrir("cx8.html");
    const { page } = ouvert;
    // Worked by hand, n = 8. Counting sort, span 6: a clear, 8 counts, 5
    // sums, 8 writes into B, 8 back. Radix sort, one pass (max 5): a clear of
    // 10, 8 counts, 9 sums, 8 writes, 8 back. Accesses: a clear writes each
    // cell, a count reads A[j] and reads and writes its count, a sum reads two
    // and writes one, a write into B reads A[j] and its count and writes both
    // B and the count, a write back reads B and writes A.
    const attendus = {
      operations: [30, 34],
      comparisons: [0, 0],
      moves: [16, 16],
      accesses: [6 + 8 * 3 + 5 * 3 + 8 * 4 + 8 * 2, 10 + 8 * 3 + 9 * 3 + 8 * 4 + 8 * 2],
    };
    const vitesse = page.getByLabel("Speed");
    await vitesse.fill(await vitesse.getAttribute("max"));
    const course = page.getByRole("list", { name: "The race" });
    for (const [unite, totaux] of Object.entries(attendus)) {
      await page.locator("#unite").selectOption(unite);
      await tous(page).getByRole("button", { name: "Race", exact: true }).click();
      await course.locator("li", { hasText: "finished" }).nth(1).waitFor({ timeout: 20000 });
      const lus = (await course.locator("li").allTextContents()).map((l) => Number(l.match(/ of (\d+) /)[1]));
      assert.deepEqual(lus, totaux, unite);
    }
    await fermer(ouvert);
  },
);

test("the page of every sort, counting and radix sort's drawings in it, stays under 250 KB", () => {
  const lettres = "irfhsblqcx";
  const taille = execFileSync(triTrace, ["--format=html", lettres, "40"]).length;
  console.log(`# ${lettres} 40: ${taille} bytes`);
  assert.ok(taille < 250000, `the page of ${lettres} 40 is ${taille} bytes`);
});
