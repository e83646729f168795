// The page's two languages (web/langue.js), under node: every word of one
// table has its word in the other, with the same names to fill; every word
// of page.html is in the English table; and every word that comes from the
// program, whatever sort it describes (its steps, compares, curves, the
// analysis's predictions, where a table came from, the readers' messages),
// has its French, so that a sort described later without French fails here.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace).
"use strict";

const { test, before } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const Langue = require("../../web/langue.js");
const Traceur = require("../../web/module.js");

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");
const module_ = path.resolve(path.dirname(triTrace), "../wasm/traceur.wasm");

let traceur;
before(async () => {
  traceur = await Traceur.creerTraceur(fs.readFileSync(module_));
});

const noms = (s) => [...String(s).matchAll(/\{([\w-]+)\}/g)].map((m) => m[1]).sort();

test("each word of either table has its word in the other, of the same kind, with the same names to fill", () => {
  const { en, fr } = Langue.MOTS;
  assert.deepEqual(Object.keys(fr).sort(), Object.keys(en).sort());
  for (const cle of Object.keys(en)) {
    assert.equal(Array.isArray(fr[cle]), Array.isArray(en[cle]), cle);
    const formes = (m) => (Array.isArray(m) ? m : [m]);
    assert.equal(formes(fr[cle]).length, formes(en[cle]).length, cle);
    formes(en[cle]).forEach((m, k) => assert.deepEqual(noms(formes(fr[cle])[k]), noms(m), cle));
  }
});

test("a count takes the singular for 1 in English, below 2 in French", () => {
  const cas = [
    ["en", 0, "0 steps", "0 shifts"],
    ["en", 1, "1 step", "1 shift"],
    ["en", 2, "2 steps", "2 shifts"],
    ["fr", 0, "0 étape", "0 décalage"],
    ["fr", 1, "1 étape", "1 décalage"],
    ["fr", 2, "2 étapes", "2 décalages"],
  ];
  try {
    for (const [langue, n, pas, decalages] of cas) {
      Langue.choisir(langue);
      assert.equal(Langue.pluriel(n, "pas"), pas);
      assert.equal(Langue.plurielProgramme(n, "shifts"), decalages);
    }
  } finally {
    Langue.choisir("en");
  }
});

// French sets thousands apart by a narrow no-break space (U+202F) and
// writes a decimal comma; English stays as the page always wrote it.
test("a number is written as the page's language writes it", () => {
  const e = "\u202f";
  const cas = [
    // langue, v, nombre(v), decimales(v, 2), milliers(v)
    ["en", 0, "0", "0.00", "0"],
    ["en", 1019, "1019", "1019.00", "1,019"],
    ["en", 0.125, "0.125", "0.13", "0"],
    ["en", 1234567.5, "1234567.5", "1234567.50", "1,234,568"],
    ["fr", 0, "0", "0,00", "0"],
    ["fr", 999, "999", "999,00", "999"],
    ["fr", 1000, `1${e}000`, `1${e}000,00`, `1${e}000`],
    ["fr", 0.125, "0,125", "0,13", "0"],
    ["fr", 1234567.5, `1${e}234${e}567,5`, `1${e}234${e}567,50`, `1${e}234${e}568`],
    ["fr", -61440, `-61${e}440`, `-61${e}440,00`, `-61${e}440`],
  ];
  try {
    for (const [langue, v, nombre, decimales, milliers] of cas) {
      Langue.choisir(langue);
      assert.equal(Langue.nombre(v), nombre, `${langue} ${v}`);
      assert.equal(Langue.decimales(v, 2), decimales, `${langue} ${v}`);
      assert.equal(Langue.milliers(v), milliers, `${langue} ${v}`);
    }
    // As Intl writes French, whatever the digits.
    Langue.choisir("fr");
    const intl = new Intl.NumberFormat("fr-FR", { maximumFractionDigits: 20 });
    for (const v of [7, 1019, 61440, 250000, 1000000, 0.12, 12345.678]) {
      assert.equal(Langue.nombre(v), intl.format(v), String(v));
    }
    // The words fill their numbers so: a count, a step, a pair.
    assert.equal(Langue.mot("surN", { k: 5, n: 1019 }), `5 sur 1${e}019`);
    assert.equal(Langue.pluriel(61440, "pas"), `61${e}440 étapes`);
    assert.equal(Langue.plurielProgramme(1250, "shifts"), `1${e}250 décalages`);
    // A value in a text is left as it is.
    assert.equal(Langue.mot("tablePanneau", { table: "[ 1000 , 2.5 ]" }), "La table de ce panneau : [ 1000 , 2.5 ].");
    Langue.choisir("en");
    assert.equal(Langue.mot("surN", { k: 5, n: 1019 }), "5 of 1019");
    assert.equal(Langue.pluriel(61440, "pas"), "61440 steps");
  } finally {
    Langue.choisir("en");
  }
});

test("the language is the address's, else the browser's; another is refused", () => {
  for (const [fragment, navigateur, attendue] of [
    ["#s=irf&l=fr", "en-US", "fr"],
    ["#l=en", "fr-FR", "en"],
    ["", "fr-CA", "fr"],
    ["", "fr", "fr"],
    ["", "en-GB", "en"],
    ["", "de-DE", "en"],
    ["", undefined, "en"],
    ["#l=de", "fr-FR", "fr"],
    ["#l=frr", "en-US", "en"],
  ]) {
    assert.equal(Langue.demandee(fragment, navigateur), attendue, `${fragment} ${navigateur}`);
  }
  assert.throws(() => Langue.choisir("de"), /no language 'de'/);
});

// The words of page.html: its text between tags and the words of its
// attributes that a reader is given, blanks folded.
function motsDeLaPage() {
  const html = fs
    .readFileSync(path.join(racine, "web/page.html"), "utf8")
    .replace(/<!--[\s\S]*?-->/g, "")
    .replace(/<(script|style)\b[\s\S]*?<\/\1>/g, "");
  const mots = new Set();
  for (const m of html.matchAll(/>([^<>]+)</g)) {
    const t = m[1].replace(/\s+/g, " ").trim();
    if (t) {
      mots.add(t);
    }
  }
  for (const m of html.matchAll(/\s(?:title|aria-label|placeholder)="([^"]*)"/g)) {
    mots.add(m[1].replace(/\s+/g, " ").trim());
  }
  return mots;
}

test("every word of page.html is in the English table, so that it has its French", () => {
  const anglais = new Set(Object.values(Langue.MOTS.en).filter((m) => typeof m === "string"));
  // The languages' own names, which each reader reads in its language.
  const propres = new Set(Object.values(Langue.NOMS));
  const manquent = [...motsDeLaPage()].filter((m) => /\p{L}/u.test(m) && !anglais.has(m) && !propres.has(m));
  assert.deepEqual(manquent, []);
  assert.ok(motsDeLaPage().size > 80, "the page's words are read");
});

// The program's words that the page shows, for every sort it describes.
function motsDuProgramme() {
  const K = Traceur.constantes;
  const mots = new Set();
  for (const g of K.GENRES) {
    mots.add(g.appel);
    mots.add(g.court);
  }
  for (const [lettre, tri] of Object.entries(K.TRIS)) {
    mots.add(tri.nom);
    mots.add(tri.mouvements);
    mots.add(tri.enjeu);
    tri.lignes.filter((l) => l.mots).forEach((l) => mots.add(l.mots));
    tri.courbes.forEach((c) => mots.add(c.quand));
    // The predictions: of the shapes that make them apply, at sizes of
    // every parity.
    for (const table of [
      [],
      [7n],
      [1n, 2n, 3n, 4n],
      [4n, 3n, 2n, 1n, 0n],
      [5n, 5n, 5n, 5n, 5n, 5n],
      [5n, 2n, 4n, 6n, 1n, 3n],
      Array.from({ length: 40 }, (_, k) => BigInt((k * 17) % 23)),
    ]) {
      traceur.tracer(BigInt64Array.from(table), lettre).predictions.forEach((p) => mots.add(p.what));
    }
  }
  return [...mots].filter((m) => m !== null);
}

test("every word of every sort's description and predictions has its French, its names kept", () => {
  const mots = motsDuProgramme();
  assert.ok(mots.length > 60, `${mots.length} words read`);
  for (const anglais of mots) {
    const { texte, manque } = Langue.traduire(anglais);
    assert.deepEqual(manque, [], `no French for ${JSON.stringify(manque)} in "${anglais}" (web/langue.js)`);
    assert.deepEqual(noms(texte), noms(anglais), anglais);
  }
});

test("where each table comes from, and the readers' messages, have their French", () => {
  const origines = [
    ["irf", "40"],
    ...["ascending", "descending", "equal", "organ", "few", "nearly"].map((f) => [`--shape=${f}`, "i", "10"]),
    ["--values=3,1,2", "i"],
    ["--demo"],
  ].flatMap((args) => {
    const t = JSON.parse(execFileSync(triTrace, ["--format=json", ...args]).toString());
    return (t.traces ?? [t]).map((x) => x.origin?.description ?? x.table?.origin?.description);
  });
  const messages = [
    ...[
      "",
      "1,x",
      "1,,2",
      "99999999999999999999",
      "1 2 -",
      "é",
      "\u00ff",
      "\ufeff1",
      Array(1001).fill(1).join(","),
    ].map((t) => traceur.lireListe(t).error),
    ...["", "[ 1 , x", "[ 1 , 2", "[ 1 ] [ 2 ]", "[ , ]"].map((t) => traceur.lireReponse(t).error),
    // Counting sort's refusal of a span it does not draw, as the program
    // says it, its name and the sort's label (kept as printed) aside.
    ...["0,5000", "-9223372036854775808,9223372036854775807"].map((v) =>
      spawnSync(triTrace, [`--values=${v}`, "c"])
        .stderr.toString()
        .trim()
        .replace(/^[^:]*: Tri \w+: /, ""),
    ),
  ];
  const textes = [...origines, ...messages].filter((m) => typeof m === "string");
  assert.ok(textes.length >= 20, `${textes.length} texts read`);
  for (const anglais of textes) {
    const { texte, manque } = Langue.traduire(anglais);
    assert.deepEqual(manque, [], `no French for ${JSON.stringify(manque)} in "${anglais}" (web/langue.js)`);
    // A quoted piece of what was typed stays as typed.
    for (const q of anglais.match(/'[^']*'/g) ?? []) {
      assert.ok(texte.includes(q), `${q} kept in "${texte}"`);
    }
  }
});

// The names a listing gives: what it assigns, calls or steps, and the
// sort's variables; a word of one letter, or with a capital or a digit.
function nomsDuListage(tri) {
  const texte = tri.pseudocode.join("\n");
  const noms = new Set(tri.variables);
  for (const m of texte.matchAll(/(\w+)\s*(?:=(?!=)|\(|\+\+|--)/g)) {
    noms.add(m[1]);
  }
  return (mot) => noms.has(mot) || mot.length === 1 || /[A-Z0-9]/.test(mot);
}

test("every word of every sort's listing is a name of it, or a keyword with its French", () => {
  const cles = Object.keys(Langue.PSEUDOCODE).sort((a, b) => b.length - a.length);
  const motif = new RegExp(`\\b(?:${cles.join("|")})\\b`, "g");
  for (const [lettre, tri] of Object.entries(Traceur.constantes.TRIS)) {
    const nom = nomsDuListage(tri);
    for (const ligne of tri.pseudocode) {
      const restes = (ligne.replace(motif, " ").match(/[A-Za-z_]\w*/g) ?? []).filter((m) => !nom(m));
      assert.deepEqual(restes, [], `${lettre}: no French for ${JSON.stringify(restes)} in "${ligne}" (web/mots.json)`);
    }
  }
  try {
    Langue.choisir("fr");
    assert.equal(Langue.pseudocode("  for i from n/2 - 1 down to 0:"), "  pour i de n/2 - 1 en descendant jusqu'à 0 :");
    assert.equal(
      Langue.pseudocode("    else if indd == n2: A[i] = ag[indg]; indg++"),
      "    sinon si indd == n2 : A[i] = ag[indg]; indg++",
    );
    // A name that holds a keyword stays whole.
    assert.equal(Langue.pseudocode("fin = forme"), "fin = forme");
    // Counting sort's bounds and output table, each defined before its use.
    assert.equal(
      Langue.pseudocode("  min = min of A; max = max of A; k = max - min + 1"),
      "  min = min de A; max = max de A; k = max - min + 1",
    );
    assert.equal(
      Langue.pseudocode("  C[0..k) = 0; allocate B of n elements"),
      "  C[0..k) = 0; allouer B de n éléments",
    );
  } finally {
    Langue.choisir("en");
  }
});

test("a word of the program with no French is found, and a quoted value is never translated", () => {
  assert.deepEqual(Langue.traduire("sift {value} up the tree").manque, ["sift", "up", "the", "tree"]);
  assert.deepEqual(Langue.traduire("item 2 'to and or' is empty"), {
    texte: "l'élément 2 'to and or' est vide",
    manque: [],
  });
  assert.equal(Langue.traduire("comparisons <= n ceil(log2 n)").texte, "comparaisons <= n ceil(log2 n)");
});
