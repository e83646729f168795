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
const { pathToFileURL } = require("node:url");
const Traceur = require("../../web/module.js");
const { sauter, lancer } = require("./chromium.js");

const racine = path.resolve(__dirname, "../..");
const triTrace = process.env.TRI_TRACE || path.join(racine, "build/dev/bin/tri_trace");

function executer(args) {
  return execFileSync(triTrace, args, { maxBuffer: 1 << 28 }).toString();
}

// The module's base64, as the page of the program carries it.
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
// each bare number outside the strings is first quoted with the mark.
function jsonExact(texte) {
  const marque = texte.replace(/"(?:[^"\\]|\\.)*"|-?\d+/g, (m) => (m[0] === '"' ? m : `"\\u0001${m}"`));
  return JSON.parse(marque, reviver);
}

// The module's trace in the program's JSON shape: the table after each step
// from the changes, every number as a BigInt, the moves under their name.
function enJsonDuProgramme(trace) {
  const n = (x) => BigInt(x);
  const mouvements = trace.moves;
  const table = Array.from(trace.initial);
  const steps = trace.steps.map((e) => {
    const etape = { kind: e.kind, first: n(e.first), size: n(e.end) };
    if (e.kind === "insertion") {
      Object.assign(etape, { key: e.key, key_position: n(e.keyPosition), lands_at: n(e.landsAt) });
    } else if (e.kind === "partition") {
      Object.assign(etape, { pivot: e.pivot, pivot_position: n(e.pivotPosition) });
    } else {
      etape.middle = n(e.middle);
    }
    Object.assign(etape, { comparisons: n(e.comparisons), [mouvements]: n(e.moves), depth: n(e.depth) });
    for (const [position, valeur] of e.changes) {
      table[position] = valeur;
    }
    etape.table = table.slice();
    return etape;
  });
  const t = trace.totals;
  return {
    letter: trace.letter,
    label: trace.label,
    initial: Array.from(trace.initial),
    steps,
    final: table,
    totals: {
      steps: n(t.steps),
      comparisons: n(t.comparisons),
      [mouvements]: n(t.moves),
      greatest_depth: n(t.greatestDepth),
    },
    predictions: trace.predictions.map((p) => ({
      what: p.what,
      measured: n(p.measured),
      ...("atMost" in p ? { at_most: n(p.atMost) } : { predicted: n(p.predicted) }),
      holds: p.holds,
    })),
    holds: trace.holds,
  };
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
function comparer(args) {
  const traces = tracesDuProgramme(args);
  for (const attendu of traces) {
    const table = BigInt64Array.from(attendu.initial);
    const obtenu = enJsonDuProgramme(traceur.tracer(table, attendu.letter));
    assert.deepStrictEqual(obtenu, attendu, `${attendu.letter} on ${args.join(" ")}`);
  }
  return traces.length;
}

test("the module's trace equals the program's, field by field", () => {
  const cas = [
    ["irf", "0"],
    ["irf", "1"],
    ["irf", "2"],
    ["irf", "3"],
    ["irf", "17"],
    ["irf", "40"],
    ["irf", "--bound=300", "200"],
    ["irf", "--shape=ascending", "12"],
    ["irf", "--shape=descending", "12"],
    ["irf", "--shape=equal", "9"],
    ["irf", "--shape=organ", "15"],
    ["irf", "--shape=few", "33"],
    ["irf", "1000"],
    ["--demo"],
  ];
  for (const args of cas) {
    assert.equal(comparer(args), 3, args.join(" "));
  }
});

test("the int64 extremes are traced exactly", () => {
  const plus = 2n ** 63n - 1n;
  const moins = -(2n ** 63n);
  const table = BigInt64Array.from([plus, moins, 0n, -1n, plus, 1n, moins]);
  const tries = Array.from(table).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
  for (const lettre of "irf") {
    const t = traceur.tracer(table, lettre);
    const j = enJsonDuProgramme(t);
    assert.deepStrictEqual(j.final, tries, lettre);
    assert.deepStrictEqual(Array.from(t.initial), Array.from(table), lettre);
    assert.equal(t.holds, true, lettre);
  }
  // The quick sort's first pivot is the last value, -2^63: exactly.
  assert.equal(traceur.tracer(table, "r").steps[0].pivot, moins);
});

test("what the module refuses, with a readable error", () => {
  assert.throws(() => traceur.tracer(BigInt64Array.from([1n]), "x"), { message: /unknown letter/ });
  assert.throws(() => traceur.tracer([1n, 2n], "i"), TypeError);
  assert.throws(() => traceur.tracer(new BigInt64Array(1001), "i"), RangeError);
  // The module still traces after each.
  assert.equal(traceur.tracer(BigInt64Array.from([2n, 1n]), "i").steps.length, 1);
  assert.equal(traceur.tracer(new BigInt64Array(1000), "f").totals.steps, 999);
});

test("out of memory stops the module with its message, never a trace of nullptr", async () => {
  // The module's exports themselves, on an instance of its own whose memory
  // is first taken up to the 4 GiB of wasm32.
  const instance = await WebAssembly.instantiate(moduleDeLaPage(), {});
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
  for (const taille of ["40", "1000"]) {
    const fichier = path.join(dossier, `irf${taille}.html`);
    fs.writeFileSync(fichier, executer(["--format=html", "irf", taille]));
    const context = await browser.newContext();
    const page = await context.newPage();
    const erreurs = [];
    page.on("console", (m) => m.type() === "error" && erreurs.push(m.text()));
    page.on("pageerror", (e) => erreurs.push(String(e)));
    await page.goto(pathToFileURL(fichier).href);
    await page.locator('body[data-pret="oui"]').waitFor();
    // The page's own module on the page's own data; the traces cross back
    // as JSON with the BigInt values marked.
    const { traces, temps } = await page.evaluate(async (marque) => {
      const donnees = JSON.parse(document.getElementById("donnees").textContent);
      const octets = Traceur.octetsDepuisBase64(document.getElementById("module").textContent);
      const t = await Traceur.creerTraceur(octets);
      const table = BigInt64Array.from(donnees.table, BigInt);
      const resultat = { traces: [], temps: {} };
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
    console.log(`Chromium, irf ${taille}: traced in ${figures.join(", ")}`);
    const attendues = tracesDuProgramme(["irf", taille]);
    assert.equal(traces.length, attendues.length);
    traces.forEach((texte, k) => {
      assert.deepStrictEqual(enJsonDuProgramme(JSON.parse(texte, reviver)), attendues[k], attendues[k].letter);
    });
    assert.deepEqual(erreurs, []);
    await context.close();
  }
});
