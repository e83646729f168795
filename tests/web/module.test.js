// The WebAssembly module of the page under node, through web/module.js: the
// trace it computes equals the program's own JSON for the same table, field
// by field and exactly, the int64 extremes included.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace); the module
// is the one its page carries. The same comparison runs in Chromium, on the
// page itself (see chromium.js).
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { pathToFileURL } = require("node:url");
const Traceur = require("../../web/module.js");
// Every sort's letter, as the descriptions list them.
const LETTRES = Object.keys(Traceur.constantes.TRIS).join("");
const { sauter, lancer } = require("./chromium.js");

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");

function executer(args) {
  return execFileSync(triTrace, args, { maxBuffer: 1 << 28 }).toString();
}

// The module's gzip, as the page of the program carries it in base64.
function moduleDeLaPage() {
  const page = executer(["--format=html", "r", "1"]);
  const m = /<script type="application\/octet-stream" id="module">([^<]*)<\/script>/.exec(page);
  assert.ok(m, "the page carries no module");
  return Traceur.octetsDepuisBase64(m[1]);
}

// Strings that begin with this mark stand for BigInt values in JSON.
const MARQUE = "\u0001";

function reviver(_, v) {
  return typeof v === "string" && v.startsWith(MARQUE) ? BigInt(v.slice(1)) : v;
}

// JSON whose integers are read as BigInt, so that 2^63 - 1 stays exact:
// each bare integer outside the strings is first quoted with the mark.
function jsonExact(texte) {
  const marque = texte.replace(/"(?:[^"\\]|\\.)*"|-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?/g, (m) =>
    m[0] === '"' || /[.eE]/.test(m) ? m : `"\\u0001${m}"`,
  );
  return JSON.parse(marque, reviver);
}

// The operations [premier, fin) of the model as the program writes them.
function operationsEnJson(ops, premier, fin) {
  const liste = [];
  for (let k = premier; k < fin; k += 1) {
    const op = Traceur.OPERATIONS[ops.op[k]];
    const o = { op, at: ops.b[k] < 0 ? [BigInt(ops.a[k])] : [BigInt(ops.a[k]), BigInt(ops.b[k])] };
    if (ops.c[k] >= 0) {
      o.at.push(BigInt(ops.c[k]));
    }
    // Counting and radix sort's positions name their arrays, A, C or B.
    if (ops.in[k] !== 0) {
      o.in = o.at.map((_, q) => Traceur.constantes.TABLEAUX[(ops.in[k] >> (2 * q)) & 3]);
    }
    o.line = BigInt(ops.line[k]);
    const versB = op === "write" && o.in?.[0] === "B";
    if (op === "compare" || op === "exchange" || op === "count" || op === "sum" || versB) {
      o.values = [ops.v0[k], ops.v1[k]];
    } else if (op !== "copy" && op !== "clear") {
      o.values = [ops.v0[k]];
    }
    if (op === "compare") {
      o.result = ops.result[k] === 1;
    }
    if (ops.run[k] !== 0) {
      o.run = ["", "left", "right"][ops.run[k]];
    }
    liste.push(o);
  }
  return liste;
}

// The module's trace in the program's JSON shape: the table after each step
// from the changes, every integer as a BigInt, the moves under their name;
// the operations with --detail=operations, the average for random tables.
function enJsonDuProgramme(trace, { operations = false, moyenne = false } = {}) {
  const n = (x) => BigInt(x);
  const mouvements = trace.moves;
  const table = Array.from(trace.initial);
  const steps = trace.steps.map((e) => {
    const etape = { kind: e.kind, first: n(e.first), end: n(e.end) };
    // The fields of each kind of step, as the constants made from the C++ name them.
    const genre = Traceur.GENRES.find((g) => g.nom === e.kind && g.lettre === trace.letter);
    for (const c of genre.champs) {
      etape[c.json] = c.champ === "valeur" ? e[c.nom] : n(e[c.nom]);
    }
    Object.assign(etape, { comparisons: n(e.comparisons), [mouvements]: n(e.moves), depth: n(e.depth) });
    if (e.counts) {
      // Counting and radix sort's counts C and output B, as the step leaves them.
      Object.assign(etape, { counts: Array.from(e.counts), output: Array.from(e.output) });
    }
    if (e.answer) {
      etape.answer = e.answer;
    }
    if (operations) {
      etape.operations = operationsEnJson(trace.operations, e.opFirst, e.opEnd);
    }
    for (const [position, valeur] of e.changes) {
      table[position] = valeur;
    }
    etape.table = table.slice();
    return etape;
  });
  const t = trace.totals;
  const totals = {
    steps: n(t.steps),
    comparisons: n(t.comparisons),
    [mouvements]: n(t.moves),
    greatest_depth: n(t.greatestDepth),
  };
  if (Traceur.TRIS[trace.letter].autoEchanges) {
    totals.self_exchanges = n(t.selfExchanges);
  }
  const j = {
    letter: trace.letter,
    label: trace.label,
    moves: mouvements,
    detail: operations ? "operations" : "calls",
    pseudocode: trace.pseudocode,
    initial: Array.from(trace.initial),
  };
  if (moyenne) {
    j.average_comparisons_distinct = trace.averageComparisonsDistinct;
  }
  return Object.assign(j, {
    steps,
    final: table,
    totals,
    predictions: trace.predictions.map((p) => ({
      what: p.what,
      measured: n(p.measured),
      ...("atMost" in p ? { at_most: n(p.atMost) } : { predicted: n(p.predicted) }),
      holds: p.holds,
    })),
    holds: trace.holds,
  });
}

let traceur;

before(async () => {
  traceur = await Traceur.creerTraceur(moduleDeLaPage());
});

// The program's traces of a table, without what the page's data carries.
function tracesDuProgramme(args) {
  const traces = jsonExact(executer(["--format=json", ...args])).traces;
  for (const t of traces) {
    delete t.origin;
  }
  return traces;
}

// Traces in the module each table that the program traced, and compares.
// A table that a sort refuses (counting sort's span above its counts) is
// refused by the program in one line naming that sort by its label: the
// module refuses it in the same words, and the other sorts trace it.
function comparer(args) {
  let traces;
  try {
    traces = tracesDuProgramme(args);
  } catch (e) {
    const refus = /tri_trace: ((Tri \w+): .*)\n/.exec(String(e.stderr));
    const lettre = refus && Object.keys(Traceur.TRIS).find((l) => Traceur.TRIS[l].label === `${refus[2]}: `);
    if (!lettre) {
      throw e;
    }
    const valeurs = args.find((a) => a.startsWith("--values="));
    const table = BigInt64Array.from(traceur.lireListe(valeurs.slice("--values=".length)).table);
    assert.throws(() => traceur.tracer(table, lettre), { message: refus[1] });
    return comparer(args.map((a) => (a === LETTRES ? LETTRES.replace(lettre, "") : a)));
  }
  const operations = args.includes("--detail=operations");
  for (const attendu of traces) {
    const table = BigInt64Array.from(attendu.initial);
    const moyenne = "average_comparisons_distinct" in attendu;
    const obtenu = enJsonDuProgramme(traceur.tracer(table, attendu.letter), { operations, moyenne });
    assert.deepStrictEqual(obtenu, attendu, `${attendu.letter} on ${args.join(" ")}`);
  }
  return traces.length;
}

const PLUS = 2n ** 63n - 1n;
const MOINS = -(2n ** 63n);

test("the module's trace equals the program's, field by field, operations included", () => {
  const valeurs = [
    "5",
    "2,1",
    "1,2",
    "3,1,2",
    "7,7,7,7",
    `${PLUS},${MOINS}`,
    `${MOINS},0,${PLUS},-1,1,${PLUS},${MOINS}`,
    `${PLUS} ${PLUS} ${PLUS}`,
    "-5 -3 -9 0 -1 -12 4",
    "9,8,7,6,5,4,3,2,1,0",
  ];
  const cas = [
    ...valeurs.map((v) => ["--detail=operations", `--values=${v}`, LETTRES]),
    ["--detail=operations", LETTRES, "0"],
    ["--detail=operations", LETTRES, "40"],
    ["--detail=operations", LETTRES, "--bound=300", "150"],
    ["--detail=operations", LETTRES, "--shape=ascending", "12"],
    ["--detail=operations", LETTRES, "--shape=descending", "13"],
    ["--detail=operations", LETTRES, "--shape=equal", "9"],
    ["--detail=operations", LETTRES, "--shape=organ", "15"],
    ["--detail=operations", LETTRES, "--shape=few", "33"],
    ["--detail=operations", "--demo"],
    ["--detail=operations", "rfh", "1000"],
    // 1000 by insertion make some 250,000 operations: the calls alone here.
    [LETTRES, "1000"],
  ];
  for (const args of cas) {
    assert.ok(comparer(args) >= 1, args.join(" "));
  }
});

// The variables of the pseudo-code at an operation, by name; undefined where
// the variable holds no value yet.
function variablesA(trace, k) {
  const { names, values, defined } = trace.variables;
  return Object.fromEntries(
    names.map((nom, v) => [nom, (defined[k] >> v) & 1 ? values[k * names.length + v] : undefined]),
  );
}

test("each operation carries the values of its sort's variables, by hand on small tables", () => {
  // Insertion of 3, 1, 2: the key 1 at i = 1 is compared with A[j], j = 0.
  const i = traceur.tracer(BigInt64Array.from([3n, 1n, 2n]), "i");
  assert.deepStrictEqual(i.variables.names, ["i", "cle", "j"]);
  assert.deepStrictEqual(variablesA(i, 0), { i: 1n, cle: 1n, j: 0n });
  // Its place, after the shift: j went past 0, to -1.
  assert.deepStrictEqual(variablesA(i, 2), { i: 1n, cle: 1n, j: -1n });
  // Heap sort of 1, 3, 2: the build's one sift compares A[l] = 3 with A[plusGrand] = A[0]...
  const h = traceur.tracer(BigInt64Array.from([1n, 3n, 2n]), "h");
  assert.deepStrictEqual(variablesA(h, 0), { i: 0n, l: 1n, r: 2n, plusGrand: 0n, size: 3n, fin: undefined });
  // ... then A[r] with the new plusGrand, 1, and exchanges A[0] and A[1].
  assert.deepStrictEqual(variablesA(h, 1), { i: 0n, l: 1n, r: 2n, plusGrand: 1n, size: 3n, fin: undefined });
  assert.deepStrictEqual(variablesA(h, 2), { i: 0n, l: 1n, r: 2n, plusGrand: 1n, size: 3n, fin: undefined });
  // The first extraction's exchange of A[0] and A[fin], fin = 2, before its sift.
  assert.deepStrictEqual(variablesA(h, 3), {
    i: undefined,
    l: undefined,
    r: undefined,
    plusGrand: undefined,
    size: 3n,
    fin: 2n,
  });
  // Merge of [1, 2) and [2, 3) in 3, 1, 2: the first copy comes before i,
  // indg and indd, and shows ag as it leaves it, of its run's length 1.
  const f = traceur.tracer(BigInt64Array.from([3n, 1n, 2n]), "f");
  assert.deepStrictEqual(variablesA(f, 0), {
    first: 1n,
    middle: 2n,
    size: 3n,
    i: undefined,
    indg: undefined,
    indd: undefined,
    ag: 1n,
    ad: undefined,
  });
});

test("a table typed in the page reads as --values reads it, errors included", () => {
  const cas = ["5,2,9,1", "5 2 -9 1", " 5 ,2\t9\n1 ", `${PLUS},${MOINS}`, "007,-0", "\u22123\u00a07\u202f1"];
  const fautes = [
    ...["5,,2", "1 9x", "-", "9223372036854775808", "-9223372036854775809", "", "   ", ",1", "1;2", "é"],
    ...["5, 2\u22123", "5, \u2212\u22122, 3", "5, 2é", "1\u202e2", "\ufeff5", "1\u00ad", "\u{1f600}"],
  ];
  for (const texte of [...cas, ...fautes]) {
    const lu = traceur.lireListe(texte);
    let programme;
    try {
      programme = { table: tracesDuProgramme([`--values=${texte}`, "r"])[0].initial };
    } catch (e) {
      assert.equal(e.status, 1, texte);
      const ligne = e.stderr.toString();
      programme = { error: ligne.slice(ligne.indexOf("--values: ") + "--values: ".length).trimEnd() };
    }
    if ("table" in lu) {
      assert.deepStrictEqual({ table: Array.from(lu.table) }, programme, texte);
    } else {
      assert.deepStrictEqual(lu, programme, texte);
    }
  }
  assert.equal(traceur.lireListe(fautes[1]).error, "item 2 '9x' has a stray character 'x'");
  // Pasted from a word processor: U+2212 for a minus, U+00A0 and U+202F for
  // blanks; an en dash stays a stray character.
  assert.deepStrictEqual(Array.from(traceur.lireListe("\u22125\u00a02,\u202f9").table), [-5n, 2n, 9n]);
  assert.equal(traceur.lireListe("\u20135").error, "item 1 '\u20135' has a stray character '\u2013' (U+2013)");
  // What was typed is quoted as typed, and the stray character named by its
  // code point; one that cannot be seen, or that would turn the text around,
  // by its code point alone.
  assert.equal(
    traceur.lireListe("5, \u2212\u22122, 3").error,
    "item 2 '\u2212\u22122' has a stray character '\u2212' (U+2212)",
  );
  assert.equal(traceur.lireListe("5, 2é").error, "item 2 '2é' has a stray character 'é' (U+00E9)");
  assert.equal(traceur.lireListe("1\u202e2").error, "item 1 '1\\xE2\\x80\\xAE2' has a stray character U+202E");
  assert.equal(
    traceur.lireListe(Array(1001).fill("1").join(",")).error,
    "more than 1000 values: a trace holds at most 1000",
  );
});

test("an answer typed in the page reads as a line of --answer=FILE reads, errors included", () => {
  // Insertion of 1, 2 makes one step, whose table is 1, 2: a line read as
  // that table is "step 1: right", one that cannot be read is wrong at its
  // line and column.
  const cas = ["[ 1 , 2 ]", "1 2", "1,2", "  [1,2]  ", "[1 2]", "1, 2,", "1;2", "1. 1 2", "step 1: 1 2"];
  const fautes = ["[ 1 , 2", "1,x", "[ 1 ] ]", "9223372036854775808 1", "[ 1 , , 2 ]"];
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tri-reponse-"));
  const fichier = path.join(dossier, "answer");
  try {
    for (const texte of [...cas, ...fautes]) {
      fs.writeFileSync(fichier, `${texte}\n`);
      let sortie;
      try {
        sortie = execFileSync(triTrace, ["--values=1,2", `--answer=${fichier}`, "i"]).toString();
      } catch (e) {
        sortie = e.stdout.toString();
      }
      const ligne = sortie.split("\n")[0];
      const lu = traceur.lireReponse(texte);
      if ("table" in lu) {
        assert.deepStrictEqual(Array.from(lu.table), [1n, 2n], texte);
        assert.equal(ligne, "step 1: right", texte);
      } else {
        assert.equal(ligne, `step 1: ${fichier}:1:${lu.error.replace(/^column /, "")}`, texte);
      }
    }
  } finally {
    fs.rmSync(dossier, { recursive: true, force: true });
  }
  assert.deepStrictEqual(traceur.lireReponse("   "), { error: "no table given" });
});

test("the int64 extremes are traced exactly", () => {
  const table = BigInt64Array.from([PLUS, MOINS, 0n, -1n, PLUS, 1n, MOINS]);
  const tries = Array.from(table).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
  for (const lettre of LETTRES) {
    if (Traceur.TRIS[lettre].label === "Tri Comptage: ") {
      // Its span is 2^64, exactly, and above its counts: refused.
      assert.throws(() => traceur.tracer(table, lettre), {
        message: /max - min \+ 1 = 18446744073709551616, is above/,
      });
      continue;
    }
    const t = traceur.tracer(table, lettre);
    const j = enJsonDuProgramme(t);
    assert.deepStrictEqual(j.final, tries, lettre);
    assert.deepStrictEqual(Array.from(t.initial), Array.from(table), lettre);
    assert.equal(t.holds, true, lettre);
  }
  // The quick sort's first pivot is the last value, -2^63: exactly.
  assert.equal(traceur.tracer(table, "r").steps[0].pivot, MOINS);
});

test("what the module refuses, with a readable error", () => {
  for (const lettre of ["z", "ir", "", "I", undefined]) {
    assert.throws(() => traceur.tracer(BigInt64Array.from([1n]), lettre), { message: /unknown letter/ }, lettre);
  }
  assert.throws(() => traceur.tracer([1n, 2n], "i"), TypeError);
  assert.throws(() => traceur.tracer(new BigInt64Array(1001), "i"), RangeError);
  // The module still traces after each.
  assert.equal(traceur.tracer(BigInt64Array.from([2n, 1n]), "i").steps.length, 1);
  assert.equal(traceur.tracer(new BigInt64Array(1000), "f").totals.steps, 999);
});

test("out of memory stops the module with its message, never a trace of nullptr", async () => {
  // The module's exports themselves, on an instance of its own whose memory
  // is first taken up to the 4 GiB of wasm32.
  const instance = await WebAssembly.instantiate(zlib.gunzipSync(moduleDeLaPage()), {});
  const x = instance.instance.exports;
  x._initialize();
  // 300 values to merge: some 300 steps, each with a table of 2400 bytes.
  const table = x.tri_allouer(300 * 8) >>> 0;
  assert.notEqual(table, 0);
  for (let taille = 2 ** 30; taille >= 4096;) {
    if (x.tri_allouer(taille) === 0) {
      taille /= 2;
    }
  }
  assert.throws(() => x.tri_tracer("f".charCodeAt(0), table, 300), WebAssembly.RuntimeError);
  const message = new Uint8Array(x.memory.buffer, x.tri_message() >>> 0, 64);
  assert.equal(new TextDecoder().decode(message.subarray(0, message.indexOf(0))), "out of memory");
});

// A stand-in for the module, written out byte by byte: its tri_tracer
// traps on 7 values after writing "x" over the first letter of its message
// "boom", and fails without a trap otherwise. The message then tells which
// instance answered.
function moduleQuiSArrete() {
  const section = (id, ...octets) => [id, octets.length, ...octets];
  const nom = (texte) => [texte.length, ...Buffer.from(texte)];
  const exports = [
    ["memory", 2, 0],
    ["_initialize", 0, 0],
    ["tri_taille_max", 0, 1],
    ["tri_allouer", 0, 2],
    ["tri_liberer", 0, 3],
    ["tri_tracer", 0, 4],
    ["tri_message", 0, 5],
    ["tri_lire_liste", 0, 6],
  ];
  const i32 = 0x7f;
  const type = (params, resultats) => [0x60, params.length, ...params, resultats.length, ...resultats];
  const types = [
    type([], []),
    type([], [i32]),
    type([i32], [i32]),
    type([i32], []),
    type([i32, i32, i32], [i32]),
    type([i32, i32], [i32]),
  ];
  const siSept = [0x20, 0x02, 0x41, 0x07, 0x46, 0x04, 0x40]; // if (local 2 == 7)
  const ecrireX = [0x41, 0x10, 0x41, 0xf8, 0x00, 0x3a, 0x00, 0x00]; // store8 'x' at 16
  const corps = [
    [0x00, 0x0b], // _initialize: nothing
    [0x00, 0x41, 0xe8, 0x07, 0x0b], // tri_taille_max: 1000
    [0x00, 0x41, 0x80, 0x08, 0x0b], // tri_allouer: 1024
    [0x00, 0x0b], // tri_liberer: nothing
    // tri_tracer: if n == 7 { memory[16] = 'x'; unreachable } return 0
    [0x00, ...siSept, ...ecrireX, 0x00, 0x0b, 0x41, 0x00, 0x0b],
    [0x00, 0x41, 0x10, 0x0b], // tri_message: 16
    [0x00, 0x00, 0x0b], // tri_lire_liste: unreachable
  ];
  return Uint8Array.from([
    ...[0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00],
    ...section(1, types.length, ...types.flat()),
    ...section(3, 7, 0, 1, 2, 3, 4, 1, 5),
    ...section(5, 1, 0, 1),
    ...section(7, exports.length, ...exports.flatMap(([n, genre, indice]) => [...nom(n), genre, indice])),
    ...section(10, corps.length, ...corps.flatMap((c) => [c.length, ...c])),
    ...section(11, 1, 0, 0x41, 0x10, 0x0b, ...nom("boom\0")),
  ]);
}

test("after a trap, the message becomes an Error and the next call has a fresh instance", async () => {
  const t = await Traceur.creerTraceur(moduleQuiSArrete());
  assert.equal(t.tailleMax, 1000);
  assert.throws(() => t.tracer(new BigInt64Array(7), "i"), { message: "xoom" });
  // A fresh instance still says "boom"; the stopped one would say "xoom".
  assert.throws(() => t.tracer(new BigInt64Array(1), "i"), { message: "boom" });
  assert.throws(() => t.tracer(new BigInt64Array(1), "i"), { message: "boom" });
});

let browser;
let dossier;

after(async () => {
  await browser?.close();
  if (dossier) {
    fs.rmSync(dossier, { recursive: true, force: true });
  }
});

test("in Chromium, the page traces its table as the program does", { skip: sauter }, async () => {
  browser = await lancer();
  dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tri-module-"));
  const extremes = `--values=${PLUS},${MOINS},0,-1,${PLUS},1,${MOINS}`;
  const cas = [
    { nom: "extremes", table: [extremes, "irf"], operations: true },
    { nom: "irf40", table: ["irf", "40"], operations: true },
    { nom: "irf1000", table: ["irf", "1000"], operations: false },
  ];
  for (const { nom, table, operations } of cas) {
    const fichier = path.join(dossier, `${nom}.html`);
    fs.writeFileSync(fichier, executer(["--format=html", ...table]));
    const context = await browser.newContext();
    // Every violation of the page's Content-Security-Policy is kept.
    await context.addInitScript(() => {
      window.violations = [];
      document.addEventListener("securitypolicyviolation", (e) => window.violations.push(e.violatedDirective));
    });
    const page = await context.newPage();
    const erreurs = [];
    page.on("console", (m) => m.type() === "error" && erreurs.push(m.text()));
    page.on("pageerror", (e) => erreurs.push(String(e)));
    await page.goto(pathToFileURL(fichier).href);
    await page.locator('body[data-pret="oui"]').waitFor();
    // The page's own module on the page's own data; the traces cross back
    // as JSON with the BigInt values marked.
    const { traces, temps, relue } = await page.evaluate(async (marque) => {
      const donnees = JSON.parse(document.getElementById("donnees").textContent);
      const octets = Traceur.octetsDepuisBase64(document.getElementById("module").textContent);
      const t = await Traceur.creerTraceur(octets);
      const table = BigInt64Array.from(donnees.table, BigInt);
      const resultat = { traces: [], temps: {}, relue: Array.from(t.lireListe(donnees.table.join(" ")).table, String) };
      for (const lettre of donnees.letters) {
        const debut = performance.now();
        const trace = t.tracer(table, lettre);
        resultat.temps[lettre] = performance.now() - debut;
        resultat.traces.push(
          JSON.stringify(trace, (_, v) =>
            typeof v === "bigint" ? marque + v : ArrayBuffer.isView(v) ? Array.from(v) : v,
          ),
        );
      }
      return resultat;
    }, MARQUE);
    // A figure for the record, not a test of speed.
    const figures = Object.entries(temps).map(([l, ms]) => `${l} ${ms.toFixed(1)} ms`);
    console.log(`Chromium, ${nom}: traced in ${figures.join(", ")}`);
    const attendues = tracesDuProgramme([...(operations ? ["--detail=operations"] : []), ...table]);
    assert.equal(traces.length, attendues.length);
    assert.deepStrictEqual(relue, attendues[0].initial.map(String));
    traces.forEach((texte, k) => {
      const moyenne = "average_comparisons_distinct" in attendues[k];
      const obtenu = enJsonDuProgramme(JSON.parse(texte, reviver), { operations, moyenne });
      assert.deepStrictEqual(obtenu, attendues[k], `${nom} ${attendues[k].letter}`);
    });
    assert.deepEqual(erreurs, []);
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    // The policy lets the module compile, and nothing else: no text run as
    // code, no script added later; each refusal is a violation seen.
    const refus = await page.evaluate(async () => {
      setTimeout("window.texteLance = true;", 0);
      const ajoute = document.createElement("script");
      ajoute.textContent = "window.ajouteLance = true;";
      document.body.append(ajoute);
      await new Promise((fin) => setTimeout(fin, 100));
      return { texte: window.texteLance === true, ajoute: window.ajouteLance === true, vues: window.violations.length };
    });
    assert.deepEqual(refus, { texte: false, ajoute: false, vues: 2 });
    await context.close();
  }
});

test("each operation's variables, by name, as the sort's description records them", () => {
  // The variables that hold a value as operation k (from 0) is made.
  const variables = (t, k) => {
    const { names, values, defined } = t.variables;
    return Object.fromEntries(
      names.flatMap((nom, v) => ((defined[k] >> v) & 1 ? [[nom, Number(values[k * names.length + v])]] : [])),
    );
  };
  const cas = [
    // The book's examples, worked out by hand from the listings' loops.
    ["5,2,4,6,1,3", "i", ["i", "cle", "j"], 0, { i: 1, cle: 2, j: 0 }],
    ["5,2,4,6,1,3", "i", ["i", "cle", "j"], 2, { i: 1, cle: 2, j: -1 }],
    ["2,8,7,1,3,5,6,4", "r", ["first", "size", "pivot", "i", "j"], 2, { first: 0, size: 8, pivot: 4, i: 1, j: 1 }],
    ["2,8,7,1,3,5,6,4", "r", ["first", "size", "pivot", "i", "j"], 10, { first: 0, size: 8, pivot: 4, i: 3, j: 7 }],
    // A copy shows the run it copied.
    [
      "5,2,4,7",
      "f",
      ["first", "middle", "size", "i", "indg", "indd", "ag", "ad"],
      0,
      { first: 0, middle: 1, size: 2, ag: 1 },
    ],
    [
      "5,2,4,7",
      "f",
      ["first", "middle", "size", "i", "indg", "indd", "ag", "ad"],
      1,
      { first: 0, middle: 1, size: 2, ag: 1, ad: 1 },
    ],
    [
      "5,2,4,7",
      "f",
      ["first", "middle", "size", "i", "indg", "indd", "ag", "ad"],
      2,
      { first: 0, middle: 1, size: 2, i: 0, indg: 0, indd: 0, ag: 1, ad: 1 },
    ],
  ];
  for (const [valeurs, lettre, noms, k, attendu] of cas) {
    const t = traceur.tracer(BigInt64Array.from(valeurs.split(","), BigInt), lettre);
    assert.deepStrictEqual(t.variables.names, noms, lettre);
    assert.equal(t.variables.values.length, t.operations.count * noms.length);
    assert.deepStrictEqual(variables(t, k), attendu, `${valeurs} ${lettre} operation ${k + 1}`);
  }
});
