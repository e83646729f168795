// The page in French, in a real browser (Debian's Chromium, driven by
// Playwright): each view walked in French with no English word left in
// what it shows or says (the program's values, labels and identifiers
// apart), the drawing's own words changed in its pixels, the choice kept
// in the address through a reload and back to the same English words, a
// bad language in the address refused in one line, and nothing wider than
// the window at 1280 and 320 px, where the screenshots are taken.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace), TRI_ARTIFACTS
// where screenshots go (default build/web-artifacts).
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { sauter, preparer, ouvrirPage, fermerPage, artefacts } = require("./chromium.js");
const { lirePng } = require("./png.js");
const Langue = require("../../web/langue.js");
const { TRIS } = require("../../web/module.js");

const essai = preparer("tri-langue-", artefacts, [
  ["irf40.html", "irf", "40"],
  ["tout.html", "irfhsblq", "40"],
  ["livre.html", "--values=2,8,7,1,3,5,6,4", "irf"],
  ["demo.html", "--demo"],
]);

// A page in a browser of the given language, at the window's size given.
function ouvrir(nom, { fragment = "", locale = "fr-FR", largeur = 1280, hauteur = 900 } = {}) {
  return ouvrirPage(essai, nom, {
    fragment,
    locale,
    viewport: { width: largeur, height: hauteur },
    acceptDownloads: true,
  });
}

const fermer = fermerPage;

// The English words of the page: those of the English table and of the
// program's words, less those that French writes too and the program's
// names (its variables, as the listings name them).
const mots = (t) =>
  String(t)
    .toLowerCase()
    .match(/\p{L}[\p{L}']*/gu) ?? [];
const francais = new Set(
  [
    ...Object.values(Langue.MOTS.fr).flat(),
    ...Object.values(Langue.PROGRAMME),
    ...Object.values(Langue.PHRASES),
  ].flatMap(mots),
);
// The labels too ("Tri Selection: "), which the page writes as the program does.
const noms = new Set(
  [...Langue.NOMS_PROGRAMME, ...Object.values(TRIS).flatMap((t) => [...t.variables, ...mots(t.label)])].map((n) =>
    n.toLowerCase(),
  ),
);
const anglais = new Set(
  [...Object.values(Langue.MOTS.en).flat(), ...Object.keys(Langue.PROGRAMME), ...Object.keys(Langue.PHRASES)]
    .flatMap(mots)
    .filter((m) => m.length > 1 && !francais.has(m) && !noms.has(m)),
);

// What the page shows and says, less the languages' own names and the names
// of the files saved.
async function texteDeLaPage(page) {
  return page
    .evaluate(() => {
      const copie = document.body.cloneNode(true);
      copie.querySelectorAll("script, #langue").forEach((n) => n.remove());
      const attributs = [
        ...document.querySelectorAll("[title], [aria-label], [placeholder], [aria-valuetext]"),
      ].flatMap((n) => ["title", "aria-label", "placeholder", "aria-valuetext"].map((a) => n.getAttribute(a) ?? ""));
      return [copie.textContent, document.title, ...attributs].join("\n");
    })
    .then((t) => t.replace(/[\w-]+\.(svg|png|txt)\b/g, ""));
}

async function sansAnglais(page, vue) {
  const t = await texteDeLaPage(page);
  const restes = [...new Set(mots(t).filter((m) => anglais.has(m)))];
  assert.deepEqual(restes, [], `English words in the French page (${vue})`);
  return t;
}

async function cliche(page, nom) {
  await page.screenshot({ path: path.join(artefacts, `fr-${nom}.png`), fullPage: true });
}

test("the French page, view by view, shows and says no English word", { skip: sauter }, async () => {
  assert.ok(anglais.has("step") && anglais.has("the") && !anglais.has("pivot") && !anglais.has("cle"));
  for (const largeur of [1280, 320]) {
    const o = await ouvrir("tout.html", { largeur });
    const { page } = o;
    assert.equal(await page.evaluate(() => document.documentElement.lang), "fr");
    assert.equal(await page.locator("#langue").inputValue(), "fr");
    await sansAnglais(page, "steps, at the start");
    await cliche(page, `pas-${largeur}`);
    // Every panel forward by calls, then by operations, in words.
    for (let k = 0; k < 3; k += 1) {
      await page.locator("header [data-action=avancer]").click();
    }
    await sansAnglais(page, "calls");
    await page.locator("[data-grain=operations]").click();
    for (let k = 0; k < 4; k += 1) {
      await page.locator("header [data-action=avancer]").click();
    }
    const t = await sansAnglais(page, "operations");
    assert.match(t, /Étape \d+ sur \d+ : comparer/);
    // The race, to its end at full speed.
    await page.locator("#vitesse").fill("80");
    await page.locator("header [data-action=course]").click();
    await page.waitForFunction(
      // Each panel's entry; the pair of quick sorts' counts side by side arrives nowhere.
      () => [...document.querySelectorAll("#course li:not(.duel)")].every((li) => /arrivé/.test(li.textContent)),
      null,
      {
        timeout: 60000,
      },
    );
    const course = await sansAnglais(page, "race");
    // "tri" is masculine: the first is "1er".
    assert.match(course, /arrivé 1er/);
    await cliche(page, `course-${largeur}`);
    // Present, and Save picture.
    await page.locator("header [data-action=premier]").click();
    const telechargement = page.waitForEvent("download");
    await page.locator("#image").click();
    await telechargement;
    await sansAnglais(page, "picture saved");
    // The exercise: its questions, what is missing, a wrong answer, a skip,
    // a hint, by calls and by operations.
    await page.locator("#exercice").click();
    await sansAnglais(page, "exercise by operations");
    const premier = page.locator(".panneau").first();
    await premier.getByRole("button", { name: "Vérifier" }).click();
    await sansAnglais(page, "exercise, an answer missing");
    await premier.getByRole("button", { name: "Indice" }).click();
    await premier.getByRole("button", { name: "Passer" }).click();
    await sansAnglais(page, "exercise, a hint and a skip");
    await page.locator("[data-grain=appels]").click();
    const champ = premier.locator(".reponse");
    if (await champ.isVisible()) {
      await champ.fill("1 2 3");
      await premier.getByRole("button", { name: "Vérifier" }).click();
      await sansAnglais(page, "exercise, a wrong table");
      await champ.fill("[ 1 , x");
      await premier.getByRole("button", { name: "Vérifier" }).click();
      assert.match(await premier.locator(".verdict").textContent(), /colonne 7 : caractère en trop 'x'/);
    }
    await sansAnglais(page, "exercise by calls");
    await cliche(page, `exercice-${largeur}`);
    await page.locator("#exercice").click();
    // A table refused, then one drawn.
    await page.locator("#valeurs").fill("1,x");
    await page.locator("#saisie button[type=submit]").click();
    assert.match(
      await page.locator("#erreur-valeurs").textContent(),
      /l'élément 2 'x' contient en trop le caractère 'x'/,
    );
    await page.locator("#forme").selectOption("nearly");
    await page.locator("#hasard").click();
    await sansAnglais(page, "a table drawn");
    // The experiment, run, a point shown.
    await page.locator("[data-vue=experience]").click();
    await page.locator("#experience-reglages button[type=submit]").click();
    await page.locator("#experience-notes li").first().waitFor();
    await page.locator("#experience-dessin .trace").focus();
    await page.keyboard.press("ArrowRight");
    const experience = await sansAnglais(page, "experiment");
    assert.match(experience, /les comparaisons du tri par insertion croissent comme n\^2 sur les tables aléatoires/);
    await cliche(page, `experience-${largeur}`);
    // Nothing wider than the window.
    assert.ok(
      await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
      `no sideways scroll at ${largeur}`,
    );
    await fermer(o);
  }
});

test("the French page of tri_demo's lists names them in French", { skip: sauter }, async () => {
  const o = await ouvrir("demo.html");
  const t = await sansAnglais(o.page, "tri_demo's lists");
  assert.match(t, /Taille 100, liste 1 de tri_demo : rand\(\) % 300, sans graine, après 0 tirages/);
  assert.equal(await o.page.locator("#valeurs").getAttribute("placeholder"), "une table pour tous les panneaux");
  await fermer(o);
});

// The pixels the panel's canvas holds, as it drew them.
async function pixels(page, k) {
  const url = await page
    .locator(".panneau canvas")
    .nth(k)
    .evaluate((c) => c.toDataURL("image/png"));
  return lirePng(Buffer.from(url.replace(/^data:image\/png;base64,/, ""), "base64"));
}

test("the drawing writes its own words in French, and draws the same bars", { skip: sauter }, async () => {
  // Insertion at a shift: the key's mark is named "key", then "clé".
  const fragment = "#s=i&v=operations&p=3";
  const images = [];
  for (const locale of ["en-US", "fr-FR"]) {
    const o = await ouvrir("livre.html", { fragment, locale });
    images.push(await pixels(o.page, 0));
    await fermer(o);
  }
  const [en, fr] = images;
  assert.equal(fr.largeur, en.largeur);
  assert.equal(fr.hauteur, en.hauteur);
  // The rows that differ are those of the names under the bars, nothing above.
  const rangees = [];
  for (let y = 0; y < en.hauteur; y += 1) {
    for (let x = 0; x < en.largeur; x += 1) {
      const [a, b] = [en.pixel(x, y), fr.pixel(x, y)];
      if ([0, 1, 2].some((c) => Math.abs(a[c] - b[c]) > 64)) {
        rangees.push(y);
        break;
      }
    }
  }
  assert.ok(rangees.length > 4, "the names differ");
  assert.ok(
    rangees[0] > en.hauteur / 3,
    `the bars are the same (first row that differs: ${rangees[0]} of ${en.hauteur})`,
  );
});

test(
  "the language chosen is kept in the address, through a reload, and English comes back word for word",
  { skip: sauter },
  async () => {
    const o = await ouvrir("irf40.html", { locale: "en-US", fragment: "#s=irf&v=operations&p=5,17,30" });
    const { page } = o;
    const avant = await page.locator("body").innerText();
    await Promise.all([page.waitForEvent("load"), page.locator("#langue").selectOption("fr")]);
    await page.locator('body[data-pret="oui"]').waitFor();
    assert.match(page.url(), /#s=irf&v=operations&p=5,17,30&l=fr$/);
    assert.match(await page.locator(".panneau .position").first().textContent(), /^Étape 5 sur 1\u202f019$/);
    await page.reload();
    await page.locator('body[data-pret="oui"]').waitFor();
    assert.equal(await page.locator("#langue").inputValue(), "fr");
    assert.match(await page.locator(".panneau .description").nth(1).textContent(), /^Étape 17 sur \d+ : /);
    await Promise.all([page.waitForEvent("load"), page.locator("#langue").selectOption("en")]);
    await page.locator('body[data-pret="oui"]').waitFor();
    assert.match(page.url(), /&l=en$/);
    assert.equal(await page.locator("body").innerText(), avant);
    await fermer(o);
    // A French browser opened at an English address stays English.
    const f = await ouvrir("irf40.html", { locale: "fr-FR", fragment: "#l=en" });
    assert.equal(await f.page.locator("h1").textContent(), "The steps of the sorts");
    await fermer(f);
  },
);

// French groups thousands with a narrow no-break space and writes a decimal
// comma: the counts, the race's board, the speed, the Experiment's plot,
// notes and time. English writes them as it always has.
test("numbers are written as the page's language writes them, and as before in English", { skip: sauter }, async () => {
  const e = "\u202f";
  const langues = {
    "fr-FR": {
      position: `Étape 0 sur 1${e}019`,
      insertion: `Tri Insertion : 1${e}019 sur 1${e}019 opérations, arrivé 3e`,
      vitesse: new RegExp(`^pleine vitesse, \\d+${e}\\d{3} étapes par seconde$`),
      fait: /^42 tables tracées et comptées \(6 séries de 7 tailles\) en \d+,\d\d s\.$/,
      graduations: ["1", "10", "100", `1${e}000`, `10${e}000`, `100${e}000`, `1${e}000${e}000`],
      pente: /tables aléatoires \(\d,\d\d( ;|\))/,
      // A semicolon or colon of the notes and the legend set apart.
      collee: /\S[;:]/,
      etranger: /\d\.\d|\d,\d{3}(?!\d)/,
    },
    "en-US": {
      position: "Step 0 of 1019",
      insertion: "Tri Insertion: 1019 of 1019 operations, finished 3rd",
      vitesse: /^full speed, \d{4,} steps per second$/,
      fait: /^42 tables traced and counted \(6 series of 7 sizes\) in \d+\.\d\d s\.$/,
      graduations: ["1", "10", "100", "1,000", "10,000", "100,000", "1,000,000"],
      pente: /on random \(\d\.\d\d[;)]/,
      collee: / [;:]/,
      etranger: /\d\u202f\d|\d,\d\d(?!\d)/,
    },
  };
  for (const [locale, a] of Object.entries(langues)) {
    const o = await ouvrir("irf40.html", { locale, fragment: "#s=irf&v=operations" });
    const { page } = o;
    assert.equal(await page.locator(".panneau .position").first().textContent(), a.position);
    await page.locator("#vitesse").fill("80");
    assert.match(await page.locator("#vitesse-valeur").textContent(), a.vitesse);
    await page.locator("header [data-action=course]").click();
    await page.waitForFunction(
      () => [...document.querySelectorAll("#course li")].every((li) => /arrivé|finished/.test(li.textContent)),
      null,
      { timeout: 60000 },
    );
    assert.equal(await page.locator("#course li").first().textContent(), a.insertion);
    // The Experiment at its own settings: the three sorts, two shapes, 10..1000x2.
    await page.locator("[data-vue=experience]").click();
    await page.locator("#experience-reglages button[type=submit]").click();
    await page.locator("#experience-notes li").first().waitFor();
    assert.match(await page.locator("#experience-etat").textContent(), a.fait);
    const textes = await page.locator("#experience-dessin svg text").allTextContents();
    const graduations = textes.filter((t) => /^[\d\s,.]+$/u.test(t));
    for (const g of a.graduations) {
      assert.ok(
        graduations.includes(g),
        `${locale}: the tick ${JSON.stringify(g)} among ${JSON.stringify(graduations)}`,
      );
    }
    const notes = (await page.locator("#experience-notes").textContent()) + textes.join("\n");
    assert.match(notes, a.pente);
    assert.doesNotMatch(notes, a.etranger);
    assert.doesNotMatch(notes, a.collee);
    await cliche(page, `nombres-${locale}`);
    await fermer(o);
  }
});

test("a language the page does not speak, in the address, is ignored in one line", { skip: sauter }, async () => {
  for (const [locale, ligne, titre] of [
    ["en-US", "The address's fragment is ignored: l=de is neither en nor fr.", "The steps of the sorts"],
    ["fr-FR", "Le fragment de l'adresse est ignoré : l=de n'est ni en ni fr.", "Les étapes des tris"],
  ]) {
    const o = await ouvrir("irf40.html", { locale, fragment: "#v=operations&p=3,3,3&l=de" });
    assert.equal(await o.page.locator("#annonce").textContent(), ligne);
    assert.equal(await o.page.locator("h1").textContent(), titre);
    // The rest of the fragment is ignored with it.
    assert.match(await o.page.locator(".panneau .position").first().textContent(), /^(Step|Étape) 0 /);
    await o.context.close();
  }
});
