// The page's experiment under node, through web/module.js and
// web/experience.js: the counts that the module measures at each size and
// shape equal those of tri_trace --sizes --format=json, for every sort the
// descriptions list; the curves' values, the slopes' notes and the reading
// of a list of sizes are the program's too.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace); the module
// is the one its page carries.
"use strict";

const { test, before } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const path = require("node:path");
const Traceur = require("../../web/module.js");
const Experience = require("../../web/experience.js");
const { sauter, lancer } = require("./chromium.js");
const { lirePng } = require("./png.js");

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");
// Every sort's letter, as the descriptions list them, and every shape.
const LETTRES = Object.keys(Traceur.constantes.TRIS);
const FORMES = Traceur.constantes.FORMES;

let traceur;

before(async () => {
  const page = execFileSync(triTrace, ["--format=html", "r", "1"], { maxBuffer: 1 << 28 }).toString();
  const m = /<script type="application\/octet-stream" id="module">([^<]*)<\/script>/.exec(page);
  assert.ok(m, "the page carries no module");
  traceur = await Traceur.creerTraceur(Traceur.octetsDepuisBase64(m[1]));
});

function programme(lettres, formes, tailles, borne = null) {
  const args = ["--format=json", `--sizes=${tailles}`, ...formes.map((f) => `--shape=${f}`)];
  if (borne !== null) {
    args.push(`--bound=${borne}`);
  }
  return JSON.parse(execFileSync(triTrace, [...args, lettres], { maxBuffer: 1 << 28 }).toString()).experiment;
}

// The page's series of the program's run, measured by the module.
function page(e) {
  return e.series.map((s) => Experience.mesurerSerie(traceur, s.letter, s.shape, e.sizes, e.bound ?? 50));
}

// Sizes of every kind: 1 (nothing compared), small, odd, the largest traced.
const CAS = [
  { tailles: "1,2,3,10..1000x2,1000", borne: null },
  // Quick sort on values 0..49 up to 640: above its average, growing.
  { tailles: "10..1000x2", borne: null },
  { tailles: "7,49,343", borne: 3 },
  { tailles: "5,999", borne: 1000000007 },
];

for (const { tailles, borne } of CAS) {
  test(`every sort on every shape at sizes ${tailles}, bound ${borne ?? "50"}: the program's counts`, () => {
    // A sort that refuses these tables (counting sort's span above its
    // counts) is refused by the program and by the module in the same line;
    // the others are measured.
    let traitees = LETTRES;
    let e = null;
    while (e === null) {
      try {
        e = programme(traitees.join(""), FORMES, tailles, borne);
      } catch (x) {
        const refus = /tri_trace: (Tri \w+: )at size \d+, shape \w+: (.*)\n/.exec(String(x.stderr));
        const l = refus && traitees.find((t) => Traceur.TRIS[t].label === refus[1]);
        assert.ok(l, String(x.stderr));
        const { sizes } = programme("i", FORMES, tailles, borne);
        assert.throws(() => Experience.mesurerSerie(traceur, l, "random", sizes, borne ?? 50), {
          message: `${refus[1]}${refus[2]}`,
        });
        traitees = traitees.filter((t) => t !== l);
      }
    }
    assert.equal(e.series.length, traitees.length * FORMES.length);
    const mesurees = page(e);
    e.series.forEach((s, k) => {
      const m = mesurees[k];
      assert.deepEqual(
        m.mesures.map((x) => [x.n, x.steps, x.comparisons, x.moves, x.greatestDepth]),
        s.rows.map((r) => [r.n, r.steps, r.comparisons, r.moves, r.greatest_depth]),
        `${s.letter} ${s.shape}`,
      );
      m.mesures.forEach((x, i) => {
        s.rows[i].curves.forEach((v, c) => {
          assert.ok(Math.abs(x.courbes[c] - v) <= 1e-9 * Math.max(1, Math.abs(v)), `${s.letter} curve ${c}`);
        });
      });
      // The curves' names, as the program's JSON gives them.
      assert.deepEqual(
        Traceur.TRIS[s.letter].courbes.map((c) => [c.nom, c.dessin, c.quand]),
        s.curves.map((c) => [c.name, c.drawn, c.where]),
      );
    });
    // Each sort's note on its slope, word for word.
    const lettres = [...new Set(e.series.map((s) => s.letter))];
    assert.deepEqual(
      lettres.flatMap((l) => Experience.notesDe(mesurees, l)),
      e.notes,
    );
    // And each series's slope, as the program reads it.
    mesurees.forEach((m, k) => {
      const c = Experience.croissance(m);
      const p = e.series[k].slope;
      if (p === null) {
        assert.equal(c, null);
      } else {
        assert.deepEqual([c.de, c.a, c.comme], [p.from, p.to, p.grows_as]);
        assert.ok(Math.abs(c.pente - p.value) < 1e-9);
      }
    });
  });
}

test("the course's points, in the notes: insertion linear on nearly sorted tables, quick quadratic on sorted ones", () => {
  const e = programme("ir", ["random", "ascending", "nearly"], "10..1000x2");
  const [insertion, rapide] = ["i", "r"].map((l) => Experience.noteDePente(page(e), l));
  assert.match(insertion, /grow as n\^2 on random .* as n on ascending .*, nearly/);
  assert.match(rapide, /as n\^2 on ascending/);
});

test("a list of sizes reads as --sizes reads it, and is refused where the program refuses it", () => {
  const lus = [
    ["10..1000x2", [10, 20, 40, 80, 160, 320, 640]],
    ["50,10,10,20", [10, 20, 50]],
    ["3..30x3,1000", [3, 9, 27, 1000]],
    ["1", [1]],
    ["5..5x2", [5]],
  ];
  for (const [texte, tailles] of lus) {
    assert.deepEqual(Experience.lireTailles(texte, 1000), { tailles }, texte);
    const e = programme("i", ["equal"], texte);
    assert.deepEqual(e.sizes, tailles, texte);
  }
  const refus = [
    ["", /no sizes given/],
    ["0", /size 0 is out of range: the page traces tables of 1 to 1000 values/],
    ["1001", /size 1001 is out of range/],
    ["10,,20", /invalid size list item ''/],
    ["ten", /invalid size list item 'ten'/],
    ["10..1000", /invalid size range '10\.\.1000': a range is FIRST\.\.BOUNDxFACTOR/],
    ["10..1000x1", /a range is FIRST/],
    ["10..1000x", /a range is FIRST/],
    ["100..10x2", /its first size is above its bound/],
    ["-5", /invalid size list item/],
  ];
  for (const [texte, motif] of refus) {
    assert.match(Experience.lireTailles(texte, 1000).error ?? "", motif, texte);
    const r = spawnSync(triTrace, [`--sizes=${texte}`, "i"]);
    assert.notEqual(r.status, 0, `the program takes --sizes=${texte}`);
  }
});

test("what the module refuses to measure, with a readable error", () => {
  assert.throws(() => traceur.mesurer("z", "random", 10, 50), /unknown letter/);
  assert.throws(() => traceur.mesurer("i", "spiral", 10, 50), /no shape named 'spiral'/);
  assert.throws(() => traceur.mesurer("i", "random", 1001, 50), /sizes from 0 to 1000/);
  assert.throws(() => traceur.mesurer("i", "random", 10, 0), /the bound 1 or more/);
  // And the module still measures after each.
  assert.equal(traceur.mesurer("i", "descending", 10, 50).comparisons, 45);
  assert.equal(traceur.courbe("i", 99, 10), -1);
});

test("the plot: every series in the legend, a hidden one struck out there and not drawn, each point marked", () => {
  const e = programme("if", ["random", "ascending"], "10,100");
  const series = page(e);
  const plein = Experience.dessiner(series, e.sizes, new Set(), traceur.courbe);
  assert.equal(plein.points.length, 8);
  assert.equal((plein.svg.match(/class="entree"/g) ?? []).length, 4);
  assert.match(plein.svg, /aria-pressed="true" aria-label="insertion, random: shown"/);
  for (const c of ["n(n−1)/2", "n²/4", "n − 1", "n log₂ n"]) {
    assert.ok(plein.svg.includes(`>${c}</text>`), c);
  }
  assert.match(plein.svg, />comparisons \(log scale\)</);
  assert.match(plein.svg, />n, the values in the table \(log scale\)</);
  const cache = Experience.dessiner(series, e.sizes, new Set([1]), traceur.courbe, e.notes);
  assert.equal(cache.points.length, 6);
  assert.ok(cache.points.every((p) => p.serie !== 1));
  assert.match(cache.svg, /aria-pressed="false" aria-label="insertion, ascending: hidden"/);
  assert.match(cache.svg, />What the slopes show</);
  assert.ok(cache.hauteur > plein.hauteur);
});

test(
  "the plot of eight sorts in two shapes, drawn by Chromium: the title whole within the width, no two texts overlapping",
  { skip: sauter },
  async () => {
    const e = programme("irfhsblq", ["random", "ascending"], "10..80x2");
    const { svg, hauteur } = Experience.dessiner(page(e), e.sizes, new Set(), traceur.courbe, e.notes);
    const titre = /<title>([^<]*)<\/title>/.exec(svg)[1];
    const browser = await lancer();
    try {
      const vue = await browser.newPage({ viewport: { width: 900, height: hauteur } });
      await vue.setContent(`<body style="margin:0">${svg}</body>`);
      // Each text's box as Chromium lays it out.
      const boites = await vue.$$eval("svg text", (l) =>
        l.map((t) => {
          const b = t.getBoundingClientRect();
          return { texte: t.textContent, g: b.left, d: b.right, h: b.top, b: b.bottom };
        }),
      );
      // The title's lines, whole, each within the width.
      const lignes = boites.filter((b) => b.b < 60 && b.texte.length > 30);
      assert.equal(lignes.map((b) => b.texte).join(" "), titre.replace(/&#39;|&apos;/g, "'"));
      assert.ok(
        lignes.every((b) => b.d <= 890),
        JSON.stringify(lignes.map((b) => b.d)),
      );
      // No two texts overlap (a few px of their boxes' spacing allowed).
      const recouvrent = [];
      for (let i = 0; i < boites.length; i += 1) {
        for (let j = i + 1; j < boites.length; j += 1) {
          const [a, c] = [boites[i], boites[j]];
          if (Math.min(a.d, c.d) - Math.max(a.g, c.g) > 2 && Math.min(a.b, c.b) - Math.max(a.h, c.h) > 4) {
            recouvrent.push(`${a.texte} / ${c.texte}`);
          }
        }
      }
      assert.deepEqual(recouvrent, []);
      // In pixels: the title's rows are dark only inside the width.
      const image = lirePng(await vue.screenshot());
      let bord = 0;
      for (let y = 0; y < 50; y += 1) {
        for (let x = 892; x < 900; x += 1) {
          bord += image.pixel(x, y)[0] < 128 ? 1 : 0;
        }
      }
      assert.equal(bord, 0, "the title reaches the picture's right edge");
    } finally {
      await browser.close();
    }
  },
);

test("the page's script is web/'s scripts minified: it parses, with the same global names, and is smaller", () => {
  const espree = require("espree");
  const fs = require("node:fs");
  const html = execFileSync(triTrace, ["--format=html", "irf", "40"], { maxBuffer: 1 << 28 }).toString();
  const dansLaPage = require("./scripts.js").scriptsDe(html);
  const constantes = path.resolve(path.dirname(triTrace), "../generated/constantes.js");
  const noms = fs.readFileSync(path.join(racine, "web/page.scripts"), "utf8").split("\n").filter(Boolean);
  const sources = [
    fs.readFileSync(constantes, "utf8"),
    ...noms.map((n) => fs.readFileSync(path.join(racine, "web", n), "utf8")),
  ];
  // The names the scripts declare at the top are the page's globals, which
  // the scripts share and the tests read: esbuild renames none of them.
  const globaux = (texte) =>
    espree
      .parse(texte, { ecmaVersion: "latest", sourceType: "script" })
      .body.flatMap((n) =>
        n.type === "FunctionDeclaration"
          ? [n.id.name]
          : n.type === "VariableDeclaration"
            ? n.declarations.map((d) => d.id.name)
            : [],
      )
      .sort();
  assert.deepEqual(globaux(dansLaPage), globaux(sources.join("\n")));
  assert.ok(dansLaPage.length < 0.6 * sources.join("\n").length);
  // The page of the usual three sorts, the module and the Experiment view in it, under 250 KB.
  assert.ok(Buffer.byteLength(html) < 250000, `the page of irf 40 is ${Buffer.byteLength(html)} bytes`);
});

test(
  "in Chromium, the Experiment view measures, draws and answers the mouse and the keyboard",
  { skip: sauter },
  async () => {
    const fs = require("node:fs");
    const os = require("node:os");
    const { pathToFileURL } = require("node:url");
    const artefacts = process.env.TRI_ARTIFACTS || path.join(racine, "build/web-artifacts");
    fs.mkdirSync(artefacts, { recursive: true });
    const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tri-experience-"));
    const fichier = path.join(dossier, "page.html");
    fs.writeFileSync(fichier, execFileSync(triTrace, ["--format=html", "irf", "40"], { maxBuffer: 1 << 28 }));
    const e = programme(LETTRES.join(""), FORMES, "10..1000x2");
    const texte = execFileSync(triTrace, ["--sizes=10..1000x2", ...FORMES.map((f) => `--shape=${f}`), LETTRES.join("")])
      .toString()
      .split("\n");
    const browser = await lancer();
    try {
      const page = await browser.newPage({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
      const fautes = [];
      page.on("pageerror", (x) => fautes.push(x.message));
      await page.goto(pathToFileURL(fichier).href);
      await page.waitForSelector("body[data-pret=oui]");
      await page.click('button[data-vue="experience"]');
      assert.equal(await page.isVisible("#panneaux"), false);
      // Every sort the descriptions list, every shape; the page's own sorts chosen.
      assert.deepEqual(
        await page.$$eval('input[name="tri"]', (l) => l.map((c) => [c.value, c.checked])),
        LETTRES.map((l) => [l, "irf".includes(l)]),
      );
      for (const c of await page.$$('#experience-reglages input[type="checkbox"]:not(:checked)')) {
        await c.check();
      }
      // A refusal first, beside its field.
      await page.fill("#experience-tailles", "10..1000x1");
      await page.click('#experience-reglages button[type="submit"]');
      assert.match(await page.textContent("#experience-erreur"), /a range is FIRST\.\.BOUNDxFACTOR/);
      assert.equal(await page.getAttribute("#experience-tailles", "aria-invalid"), "true");
      await page.fill("#experience-tailles", "10..1000x2");
      const debut = Date.now();
      await page.click('#experience-reglages button[type="submit"]');
      await page.waitForFunction(
        () => /tables traced/.test(document.getElementById("experience-etat").textContent),
        null,
        {
          timeout: 120000,
        },
      );
      const duree = Date.now() - debut;
      const etat = await page.textContent("#experience-etat");
      assert.match(etat, new RegExp(`^${e.series.length * e.sizes.length} tables traced and counted`));
      console.log(`# the page's run of --sizes=10..1000x2, every sort and shape: ${etat} (${duree} ms in all)`);
      // The notes, as the program's text form says them.
      const notes = await page.$$eval("#experience-notes li", (l) => l.map((x) => x.textContent));
      assert.deepEqual(notes, e.notes);
      for (const n of notes) {
        assert.ok(texte.includes(n), n);
      }
      assert.equal(await page.locator(".entree").count(), e.series.length);
      // The value under the pointer: the program's counts at that point.
      // The last series that compares (radix sort's compares nothing, and
      // draws no mark on a plot of comparisons), drawn over the others.
      const k = e.series.findLastIndex((s) => s.rows.every((r) => r.comparisons > 0));
      const dernier = e.series[k];
      const point = page.locator(`[data-serie="${k}"][data-point="4"]`);
      const b = await point.boundingBox();
      await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
      const row = e.series[k].rows[4];
      const mots = (n) => n.toLocaleString("en-US");
      assert.match(
        await page.textContent("#experience-valeur"),
        new RegExp(
          `^${Traceur.TRIS[dernier.letter].nom}, ${dernier.shape}, n = ${row.n}: ${mots(row.comparisons)} ` +
            `comparisons, ${mots(row.moves)} ${dernier.moves}`,
        ),
      );
      assert.equal(await page.locator(".pointe circle").count(), 1);
      await page.screenshot({ path: path.join(artefacts, "experience-1280.png"), fullPage: true });
      // A series off and on from its legend, with the mouse.
      await page.click(`.entree[data-serie="${k}"]`);
      assert.equal(await page.getAttribute(`.entree[data-serie="${k}"]`, "aria-pressed"), "false");
      assert.equal(await page.locator(`[data-serie="${k}"][data-point]`).count(), 0);
      // And with the keyboard: the entry keeps the focus, Enter and Space switch it.
      assert.equal(await page.evaluate(() => document.activeElement.dataset.serie), String(k));
      await page.keyboard.press("Enter");
      assert.equal(await page.getAttribute(`.entree[data-serie="${k}"]`, "aria-pressed"), "true");
      assert.equal(await page.locator(`[data-serie="${k}"][data-point]`).count(), e.sizes.length);
      await page.keyboard.press("Shift+Tab");
      await page.keyboard.press(" ");
      assert.equal(await page.getAttribute(`.entree[data-serie="${k - 1}"]`, "aria-pressed"), "false");
      await page.keyboard.press(" ");
      // The value at the focus: the plot, then the arrows along and across the series.
      await page.focus(".trace");
      const premiere = e.series[0].rows[0];
      assert.match(
        await page.textContent("#experience-valeur"),
        new RegExp(`, n = ${premiere.n}: ${premiere.comparisons} comparisons`),
      );
      await page.keyboard.press("End");
      const derniere = e.series[0].rows[e.sizes.length - 1];
      assert.match(
        await page.textContent("#experience-valeur"),
        new RegExp(`n = ${derniere.n}: ${mots(derniere.comparisons)} comparisons`),
      );
      await page.keyboard.press("ArrowDown");
      assert.match(
        await page.textContent("#experience-valeur"),
        new RegExp(`^insertion sort, ${e.series[1].shape}, n = ${derniere.n}`),
      );
      // Space in the view plays no panel.
      await page.keyboard.press(" ");
      assert.equal(await page.getAttribute('header [data-action="jouer"]', "aria-pressed"), "false");
      // The picture saved: the program's picture, every series and the notes,
      // as SVG and as PNG.
      const fichiers = {};
      const deux = new Promise((fini) => {
        page.on("download", async (t) => {
          fichiers[path.extname(t.suggestedFilename())] = { nom: t.suggestedFilename(), chemin: await t.path() };
          if (Object.keys(fichiers).length === 2) {
            fini();
          }
        });
      });
      await page.click("#experience-sauver");
      await deux;
      assert.match(fichiers[".svg"].nom, /^experiment-[a-z]+\.svg$/);
      assert.equal(fichiers[".png"].nom, fichiers[".svg"].nom.replace(/svg$/, "png"));
      const svg = fs.readFileSync(fichiers[".svg"].chemin, "utf8");
      assert.match(svg, /^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg xmlns/);
      assert.ok(!/tabindex|aria-/.test(svg));
      for (const n of e.notes) {
        assert.ok(svg.includes(n.split(" ").slice(0, 8).join(" ")), n);
      }
      // Its legend laid out as the program's: each series's name where
      // tri_trace --format=svg writes it, the columns as wide as the longest.
      const programme = execFileSync(triTrace, [
        "--sizes=10..1000x2",
        "--format=svg",
        ...FORMES.map((f) => `--shape=${f}`),
        LETTRES.join(""),
      ]).toString();
      const entrees = (t) =>
        [...t.matchAll(new RegExp(`<text x="(\\d+)" y="(\\d+)">[A-Za-z'&; ]+, (${FORMES.join("|")})</text>`, "g"))].map(
          (m) => `${m[1]},${m[2]}`,
        );
      assert.equal(entrees(programme).length, LETTRES.length * FORMES.length);
      assert.deepEqual(entrees(svg), entrees(programme));
      // The PNG is the SVG: the browser's own drawing of the SVG saved, in
      // a page of its size, differs from it only where a font's smoothing
      // does (a channel moved by more than 64 in at most 1% of the pixels).
      fs.copyFileSync(fichiers[".png"].chemin, path.join(artefacts, "experience-image.png"));
      const png = lirePng(fs.readFileSync(fichiers[".png"].chemin));
      const [l, h] = [/width="(\d+)"/, /height="(\d+)"/].map((re) => Number(re.exec(svg)[1]));
      assert.deepEqual([png.largeur, png.hauteur], [l, h]);
      const vue = await browser.newPage({ viewport: { width: l, height: h } });
      const copie = path.join(dossier, "plot.svg");
      fs.copyFileSync(fichiers[".svg"].chemin, copie);
      await vue.goto(pathToFileURL(copie).href);
      const rendu = lirePng(await vue.screenshot({ path: path.join(artefacts, "experience-image-svg.png") }));
      await vue.close();
      let differents = 0;
      let sombres = 0;
      for (let y = 0; y < h; y += 1) {
        for (let x = 0; x < l; x += 1) {
          const [p, q] = [png.pixel(x, y), rendu.pixel(x, y)];
          differents += [0, 1, 2].some((c) => Math.abs(p[c] - q[c]) > 64) ? 1 : 0;
          sombres += p[0] + p[1] + p[2] < 300 ? 1 : 0;
        }
      }
      console.log(`# the Experiment's PNG against the browser's SVG: ${differents} of ${l * h} pixels differ`);
      assert.ok(sombres > 0.02 * l * h, `a blank PNG: ${sombres} dark pixels`);
      assert.ok(differents <= 0.01 * l * h, `${differents} pixels differ`);
      for (const [w, h] of [
        [1920, 1080],
        [320, 640],
      ]) {
        await page.setViewportSize({ width: w, height: h });
        await page.screenshot({ path: path.join(artefacts, `experience-${w}.png`), fullPage: true });
      }
      // In grey, as printed.
      await page.setViewportSize({ width: 1280, height: 900 });
      await page.$eval(".experience-dessin svg", (svg) => {
        svg.style.filter = "grayscale(1)";
      });
      await page.locator(".experience-dessin svg").screenshot({ path: path.join(artefacts, "experience-grey.png") });
      // Back to the steps.
      await page.click('button[data-vue="pas"]');
      assert.equal(await page.isVisible("#panneaux"), true);
      assert.equal(await page.isVisible("#experience"), false);
      assert.deepEqual(fautes, []);
    } finally {
      await browser.close();
      fs.rmSync(dossier, { recursive: true, force: true });
    }
  },
);
