// What a teacher prints, as Chromium draws it: the step diagram of
// tri_trace --format=svg (every text within the picture at every size, the
// legend's labels apart, each value written in a cell inside that cell) and
// the exercise sheet of --exercise --format=html (one A4 page). Screenshots
// and the sheets' PDFs are kept as artifacts.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace), TRI_ARTIFACTS
// where screenshots go (default build/web-artifacts); chromium.js finds the
// essai.browser.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { sauter, preparer } = require("./chromium.js");
// Every sort's letter, as the descriptions list them.
const LETTRES = Object.keys(require("../../web/module.js").constantes.TRIS).join("");
const EXTREMES = "-9223372036854775808,9223372036854775807,0";

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");

// The sorts that trace a table: those the program does not refuse it for.
function tracent(valeurs) {
  return [...LETTRES]
    .filter((l) => {
      try {
        execFileSync(triTrace, [`--values=${valeurs}`, l], { stdio: "ignore" });
        return true;
      } catch {
        return false;
      }
    })
    .join("");
}
const artefacts = process.env.TRI_ARTIFACTS || path.join(racine, "build/web-artifacts");

const essai = preparer("tri-svg-", artefacts);

// What Chromium draws of the diagram: its size, the box of every text in it,
// and the cells' width, read from the drawn page.
async function dessiner(nom, args) {
  const fichier = path.join(essai.dossier, `${nom}.svg`);
  fs.writeFileSync(fichier, execFileSync(triTrace, ["--format=svg", ...args], { maxBuffer: 1 << 28 }));
  const page = await essai.browser.newPage();
  const erreurs = [];
  page.on("console", (m) => m.type() === "error" && erreurs.push(m.text()));
  await page.goto(pathToFileURL(fichier).href);
  const mesures = await page.evaluate(() => {
    const svg = document.documentElement;
    const cadre = svg.getBoundingClientRect();
    const textes = [...svg.querySelectorAll("text")].map((t) => {
      const r = t.getBoundingClientRect();
      return {
        texte: t.textContent,
        gauche: r.left - cadre.left,
        droite: r.right - cadre.left,
        haut: r.top - cadre.top,
        bas: r.bottom - cadre.top,
        valeur: t.parentElement.getAttribute("font-size") === "10",
      };
    });
    return { largeur: cadre.width, hauteur: cadre.height, textes };
  });
  await page.setViewportSize({ width: Math.ceil(mesures.largeur), height: Math.ceil(mesures.hauteur) });
  await page.screenshot({ path: path.join(artefacts, `svg-${nom}.png`) });
  await page.close();
  assert.deepEqual(erreurs, [], nom);
  return mesures;
}

const CAS = [
  ...[1, 2, 3, 5, 8, 12, 20, 40, 100].map((n) => ({ nom: `${LETTRES}${n}`, args: [LETTRES, String(n)] })),
  ...[1, 2, 8].map((n) => ({ nom: `r${n}`, args: ["r", String(n)] })),
  { nom: "cormen", args: ["--values=2,8,7,1,3,5,6,4", "r"] },
  // Every sort that traces the extremes: counting sort refuses their span.
  { nom: "extremes", args: [`--values=${EXTREMES}`, tracent(EXTREMES)] },
  { nom: "three-digits", args: ["--values=100,-20,999,5", "f"] },
];

test("every text of the diagram lies within it, at every size", { skip: sauter }, async () => {
  for (const c of CAS) {
    const m = await dessiner(c.nom, c.args);
    assert.ok(m.textes.length > 0, c.nom);
    for (const t of m.textes) {
      const ou = `${c.nom}: '${t.texte}' at ${t.gauche.toFixed(1)}..${t.droite.toFixed(1)} of ${m.largeur}`;
      assert.ok(t.gauche >= 0 && t.droite <= m.largeur, ou);
      assert.ok(t.haut >= 0 && t.bas <= m.hauteur, ou);
    }
  }
});

test("the title lies within the diagram whatever the file's name", { skip: sauter }, async () => {
  // The title names the file: names of the widest capitals and lower-case
  // letters, at the length that a name can reach, and a narrow one.
  const noms = ["W".repeat(64), "M".repeat(64), "m".repeat(150), "w".repeat(150), "W".repeat(200), "i".repeat(200)];
  noms.push(`${"W".repeat(60)}${"m".repeat(60)}${"@%".repeat(30)}`);
  for (const nom of noms) {
    const fichier = path.join(essai.dossier, nom);
    fs.writeFileSync(fichier, "5 2 4\n");
    // One sort, whose panel is narrower than the title: the title alone sets
    // the width (with every sort, the panels side by side would).
    const m = await dessiner(`title-${nom.slice(0, 1)}${nom.length}`, [`--input=${fichier}`, "i"]);
    const titre = m.textes.find((t) => t.texte.startsWith("Steps of the sort"));
    assert.ok(titre.texte.endsWith(nom), titre.texte);
    const ou = `${nom.slice(0, 8)}... (${nom.length}): title at ${titre.gauche.toFixed(1)}..${titre.droite.toFixed(1)}`;
    assert.ok(titre.droite <= m.largeur, `${ou} of ${m.largeur}`);
    // Not too wide either: at most a quarter of the title's width is room left.
    assert.ok(m.largeur - titre.droite <= (titre.droite - titre.gauche) / 4 + 30, `${ou} of ${m.largeur}`);
  }
});

test("no two labels of the diagram overlap", { skip: sauter }, async () => {
  const apart = (a, b) => a.droite <= b.gauche || b.droite <= a.gauche || a.bas <= b.haut || b.bas <= a.haut;
  for (const c of CAS) {
    const m = await dessiner(c.nom, c.args);
    // Each label against every other text, the values in cells included.
    for (let i = 0; i < m.textes.length; i += 1) {
      for (let j = i + 1; j < m.textes.length; j += 1) {
        const [a, b] = [m.textes[i], m.textes[j]];
        if (a.valeur && b.valeur) {
          continue;
        }
        // The legend of a table of one value has one label at both ends.
        const memeValeur = a.texte === b.texte && a.haut === b.haut;
        assert.ok(apart(a, b) || memeValeur, `${c.nom}: '${a.texte}' and '${b.texte}'`);
      }
    }
  }
});

test("the legend's two labels stand apart", { skip: sauter }, async () => {
  for (const c of CAS) {
    const m = await dessiner(c.nom, c.args);
    // The last two texts are the legend's ends, under the colour bar.
    const [bas, haut] = m.textes.slice(-2);
    assert.ok(bas.droite < haut.gauche || bas.texte === haut.texte, `${c.nom}: '${bas.texte}' and '${haut.texte}'`);
  }
});

test("each value is written in its cell where the cell holds it", { skip: sauter }, async () => {
  // Quick sort on 2 8 7 1 3 5 6 4: 6 rows (the start and 5 steps) of 8
  // cells, 24 px wide, each value written.
  const cormen = await dessiner("cormen", ["--values=2,8,7,1,3,5,6,4", "r"]);
  // In reading order: row by row, left to right.
  const valeurs = cormen.textes.filter((t) => t.valeur).sort((a, b) => a.haut - b.haut || a.gauche - b.gauche);
  assert.equal(valeurs.length, 6 * 8);
  assert.deepEqual(
    valeurs.slice(0, 8).map((t) => t.texte),
    ["2", "8", "7", "1", "3", "5", "6", "4"],
  );
  assert.deepEqual(
    valeurs.slice(-8).map((t) => t.texte),
    ["1", "2", "3", "4", "5", "6", "7", "8"],
  );
  for (const t of valeurs) {
    assert.ok(t.droite - t.gauche <= 24, `'${t.texte}' is wider than its cell`);
  }
  // The int64 extremes fit no cell: only the 0s are written.
  const extremes = await dessiner("extremes", ["--values=-9223372036854775808,9223372036854775807,0", "irf"]);
  assert.deepEqual([...new Set(extremes.textes.filter((t) => t.valeur).map((t) => t.texte))], ["0"]);
  // At 300 values a cell is two pixels: no value is written.
  const grand = await dessiner("ascending300", ["--shape=ascending", "r", "300"]);
  assert.equal(grand.textes.filter((t) => t.valeur).length, 0);
});

// The pages of a PDF, as its page objects count them.
function pages(pdf) {
  return (pdf.toString("latin1").match(/\/Type\s*\/Page(?![a-zA-Z])/g) || []).length;
}

test("the exercise sheet prints on one A4 page up to 12 steps of 10 values", { skip: sauter }, async () => {
  const cas = [
    // 12 steps of 13 values: more than the sheet promises to hold.
    { nom: "insertion13", args: ["--shape=descending", "i", "13"], lignes: 12 },
    { nom: "merge10", args: ["f", "10"], lignes: 9 },
    { nom: "quick10", args: ["--shape=ascending", "r", "10"], lignes: 9 },
    { nom: "key10", args: ["--key", "f", "10"], lignes: 9 },
    // Heap sort of 8 values: 4 sifts and 7 extractions, each row beside its
    // tree, on two pages; of 10 values, 14 steps on three.
    { nom: "heap8", args: ["h", "8"], lignes: 11, feuilles: 2, arbres: 12 },
    { nom: "heap10key", args: ["--key", "--values=4,1,3,2,16,9,10,14,8,7", "h"], lignes: 14, feuilles: 3, arbres: 15 },
    { nom: "extremes", args: ["--values=-9223372036854775808,9223372036854775807,0,5", "r"], lignes: 2 },
  ];
  for (const c of cas) {
    const fichier = path.join(essai.dossier, `${c.nom}.html`);
    fs.writeFileSync(fichier, execFileSync(triTrace, ["--exercise", "--format=html", ...c.args]));
    const page = await essai.browser.newPage();
    const erreurs = [];
    page.on("console", (m) => m.type() === "error" && erreurs.push(m.text()));
    await page.goto(pathToFileURL(fichier).href);
    // The positions' headings, one row for the table, then one to fill in
    // per step, each with a header cell that names it; a name and date line.
    const rangees = await page.getByRole("row").count();
    assert.equal(rangees, 2 + c.lignes, c.nom);
    assert.equal(await page.getByRole("rowheader", { name: "step 1", exact: true }).count(), 1, c.nom);
    assert.equal(await page.getByRole("columnheader", { name: "A[0]", exact: true }).count(), 1, c.nom);
    assert.match(await page.locator("p.nom").innerText(), /Name:\s*Date:/, c.nom);
    // Heap sort: a tree beside the table and each row, every node drawn.
    assert.equal(await page.locator("svg.arbre").count(), c.arbres ?? 0, c.nom);
    await page.emulateMedia({ media: "print" });
    await page.screenshot({ path: path.join(artefacts, `exercise-${c.nom}-print.png`), fullPage: true });
    const pdf = await page.pdf({ format: "A4", path: path.join(artefacts, `exercise-${c.nom}.pdf`) });
    assert.equal(pages(pdf), c.feuilles ?? 1, c.nom);
    await page.emulateMedia({ media: "screen" });
    // Nothing wider than the page: the table's boxes all show.
    const deborde = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
    assert.equal(deborde, false, c.nom);
    await page.screenshot({ path: path.join(artefacts, `exercise-${c.nom}.png`), fullPage: true });
    await page.close();
    assert.deepEqual(erreurs, [], c.nom);
  }
});

test(
  "the exercise sheet prints every value of a wide table, the values heading each block",
  { skip: sauter },
  async () => {
    for (const taille of [20, 40]) {
      // 1..taille, scrambled by a fixed stride, so that each value is unique.
      const valeurs = Array.from({ length: taille }, (_, k) => ((k * 7) % taille) + 1);
      const fichier = path.join(essai.dossier, `wide${taille}.html`);
      const args = ["--exercise", "--format=html", `--values=${valeurs.join(",")}`, "f"];
      fs.writeFileSync(fichier, execFileSync(triTrace, args));
      const page = await essai.browser.newPage();
      // The width an A4 page prints on, within its 15 mm margins.
      await page.setViewportSize({ width: Math.floor((180 / 25.4) * 96), height: 1000 });
      await page.emulateMedia({ media: "print" });
      await page.goto(pathToFileURL(fichier).href);
      const blocs = await page.evaluate(() =>
        [...document.querySelectorAll("table.cases")].map((t) => ({
          tete: t.tHead ? [...t.tHead.querySelectorAll("tr.table td")].map((c) => c.textContent) : null,
          positions: t.tHead ? [...t.tHead.querySelectorAll("tr.positions th")].map((c) => c.textContent) : null,
          nom: t.tHead?.querySelector("tr.table th")?.textContent,
          droite: Math.max(...[...t.querySelectorAll("td, th")].map((c) => c.getBoundingClientRect().right)),
          rangees: t.tBodies[0].rows.length,
        })),
      );
      const largeur = await page.evaluate(() => window.innerWidth);
      // Every value once, in order, over the blocks; each block headed by its
      // values (a table's head repeats on each page it runs to) and within the page.
      assert.deepEqual(blocs.flatMap((b) => b.tete ?? []).map(Number), valeurs, `size ${taille}`);
      for (const b of blocs) {
        assert.ok(b.tete !== null && b.tete.length > 0, `size ${taille}: a block without its values`);
        assert.ok(b.droite <= largeur, `size ${taille}: a block ends at ${b.droite}, past ${largeur}`);
        assert.equal(b.rangees, taille - 1, `size ${taille}: merge sort makes n - 1 merges`);
      }
      // Each block named by the positions it holds, each value under its own.
      let debut = 0;
      for (const b of blocs) {
        assert.equal(b.nom, `A[${debut}..${debut + b.tete.length - 1}]`, `size ${taille}`);
        assert.deepEqual(
          b.positions,
          b.tete.map((_, k) => `A[${debut + k}]`),
          `size ${taille}`,
        );
        debut += b.tete.length;
      }
      await page.pdf({ format: "A4", path: path.join(artefacts, `exercise-wide${taille}.pdf`) });
      await page.close();
    }
  },
);
