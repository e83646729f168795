// The exercise's questions and their checking, under node, on traces of the
// WebAssembly module (TRI_TRACE names the program; its build holds the
// module).
"use strict";

const { test, before } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const Traceur = require("../../web/module.js");
const Pas = require("../../web/pas.js");
const Exercice = require("../../web/exercice.js");

const triTrace = process.env.TRI_TRACE || path.join(__dirname, "../../build/dev/bin/tri_trace");
const module_ = path.resolve(path.dirname(triTrace), "../wasm/traceur.wasm");

let traceur;
before(async () => {
  traceur = await Traceur.creerTraceur(fs.readFileSync(module_));
});

function preparer(lettre, valeurs) {
  return Pas.preparer(traceur.tracer(BigInt64Array.from(valeurs, BigInt), lettre), Traceur.OPERATIONS);
}

// Every question of a view, from the start, each step then made.
function questions(p, vue) {
  const e = Pas.etatInitial(p, vue);
  const liste = [];
  for (let q = Exercice.question(p, e); q !== null; q = Exercice.question(p, e)) {
    liste.push(q);
    Pas.avancer(p, e);
  }
  return liste;
}

// The answer that the question asks for, given right.
function juste(q) {
  return { table: q.table, positions: q.positions, resultat: q.resultat, run: q.run };
}

// The student who retypes the table shown wherever a table is asked, and
// skips (scores nothing) elsewhere.
function recopie(q) {
  return q.genre === Exercice.TABLE ? Exercice.verifier(q, { table: q.avant }).juste : false;
}

// A teacher's four tables, with the single operations that leave the table
// as it is (each comparison, copy and exchange of an element with itself,
// and a write over an equal value): where retyping the table shown was
// right when every question asked for the table.
const LIVRE = [
  ["i", [5, 2, 4, 6, 1, 3], 26, 13],
  ["r", [2, 8, 7, 1, 3, 5, 6, 4], 29, 23],
  ["f", [5, 2, 4, 7, 1, 3, 2, 6], 55, 41],
  ["h", [4, 1, 3, 2, 16, 9, 10, 14, 8, 7], 72, 42],
  // The other sorts, on one table: no figure of the book's, the same rules.
  ...["s", "b", "l"].map((lettre) => [lettre, [5, 2, 4, 6, 1, 3, 2], null, null]),
];

test("the retyping student scores 0 on the book's four tables and with the other sorts, in either view; the right answers score all", () => {
  for (const [lettre, valeurs, operations, inchangees] of LIVRE) {
    const p = preparer(lettre, valeurs);
    const ops = questions(p, "operations");
    if (operations !== null) {
      assert.equal(ops.length, operations, lettre);
      assert.equal(
        ops.filter((q) => Array.from(q.avant).join() === Array.from(q.table).join()).length,
        inchangees,
        `${lettre}: the operations that change nothing`,
      );
    }
    for (const vue of ["operations", "appels"]) {
      const liste = vue === "operations" ? ops : questions(p, vue);
      assert.equal(liste.filter(recopie).length, 0, `${lettre} ${vue}: the retyping student's score`);
      assert.ok(
        liste.every((q) => Exercice.verifier(q, juste(q)).juste),
        `${lettre} ${vue}: a right answer not taken`,
      );
      // A table is asked only where the step changes the table.
      for (const q of liste.filter((x) => x.genre === Exercice.TABLE)) {
        assert.notDeepEqual(Array.from(q.avant), Array.from(q.table), `${lettre} ${vue}`);
      }
    }
  }
});

test("the question fits the operation: insertion of 5 2 4 6 1 3, one operation at a time", () => {
  // Key 2: A[0] = 5 > 2 is true; 5 shifted to A[1]; 2 placed at A[0]. Key 4:
  // 5 > 4 true, shifted; 2 > 4 false; 4 placed at A[1]. Key 6: 5 > 6 false,
  // and 6 placed where it was, which changes nothing.
  const attendues = [
    [Exercice.TEST, [0], true, null],
    [Exercice.TABLE, [], null, [5, 5, 4, 6, 1, 3]],
    [Exercice.TABLE, [], null, [2, 5, 4, 6, 1, 3]],
    [Exercice.TEST, [1], true, null],
    [Exercice.TABLE, [], null, [2, 5, 5, 6, 1, 3]],
    [Exercice.TEST, [0], false, null],
    [Exercice.TABLE, [], null, [2, 4, 5, 6, 1, 3]],
    [Exercice.TEST, [2], false, null],
    [Exercice.POSITIONS, [3], null, null],
  ];
  const liste = questions(preparer("i", [5, 2, 4, 6, 1, 3]), "operations").slice(0, attendues.length);
  assert.deepEqual(
    liste.map((q) => [
      q.genre,
      q.positions,
      q.resultat,
      q.genre === Exercice.TABLE ? Array.from(q.table, Number) : null,
    ]),
    attendues,
  );
  // Whole calls: the table after each call, but key 6's, which changes
  // nothing and asks where the key lands.
  const appels = questions(preparer("i", [5, 2, 4, 6, 1, 3]), "appels");
  assert.deepEqual(
    appels.map((q) => [q.genre, q.positions]),
    [
      [Exercice.TABLE, []],
      [Exercice.TABLE, []],
      [Exercice.POSITIONS, [3]],
      [Exercice.TABLE, []],
      [Exercice.TABLE, []],
    ],
  );
  assert.match(appels[2].consigne, /where does its key land/);
});

test("a merge's copies ask which run goes where; quick sort's exchanges which two positions", () => {
  // Merge sort of 5 2 4 7 1 3 2 6 begins with the merge of [0, 1) and
  // [1, 2): A[0, 1) copied into ag, A[1, 2) into ad, then the heads 5 and 2
  // compared, 5 < 2 false.
  const [g, d, c] = questions(preparer("f", [5, 2, 4, 7, 1, 3, 2, 6]), "operations");
  assert.deepEqual([g.genre, g.positions, g.run], [Exercice.COPIE, [0], "left"]);
  assert.deepEqual([d.genre, d.positions, d.run], [Exercice.COPIE, [1], "right"]);
  assert.deepEqual([c.genre, c.positions, c.resultat], [Exercice.TEST, [0, 1], false]);
  // Quick sort of 2 8 7 1 3 5 6 4: 2 ≤ 4 (the pivot at A[7]) is true, then
  // 2 exchanged with itself at A[0].
  const [r1, r2] = questions(preparer("r", [2, 8, 7, 1, 3, 5, 6, 4]), "operations");
  assert.deepEqual([r1.genre, r1.positions, r1.resultat], [Exercice.TEST, [0, 7], true]);
  assert.deepEqual([r2.genre, r2.positions], [Exercice.POSITIONS, [0]]);
  // Each row: the question, an answer, the verdict.
  const cas = [
    [g, { positions: [0], run: "right" }, "wrong: the copy does not go into the right run, ad"],
    [g, { positions: [0, 1], run: "left" }, "wrong: the answer has A[0], A[1]"],
    [c, { positions: [1, 0], resultat: false }, "right"],
    [c, { positions: [0, 1], resultat: true }, "wrong: the test does not give true"],
    [r1, { positions: [7], resultat: false }, "wrong: the answer has A[7]; the test does not give false"],
    [r2, { positions: [0, 0] }, "right"],
  ];
  for (const [q, reponse, mots] of cas) {
    assert.equal(Exercice.verifier(q, { resultat: null, run: null, ...reponse }).mots, mots, JSON.stringify(reponse));
  }
  // What is still to give, before anything is checked.
  const rien = { table: null, positions: [], resultat: null, run: null };
  assert.match(Exercice.manque(g, rien), /^choose the positions/);
  assert.match(Exercice.manque(c, { ...rien, positions: [0, 1] }), /true or false/);
  assert.match(Exercice.manque(g, { ...rien, positions: [0] }), /which run/);
  assert.equal(Exercice.manque(r2, { ...rien, positions: [0] }), null);
  assert.equal(Exercice.reponseJuste(c), "it compares A[0], A[1], and its test gives false");
  assert.equal(Exercice.reponseJuste(g), "it copies A[0] into the left run, ag");
});

test("the sheet saved: one row a step answered, '#' lines for the rest, as the grader reads them", () => {
  const p = preparer("i", [3, 1, 2]);
  const feuille = new Map([
    [2, { comment: "skipped" }],
    [1, { table: [1n, 3n, 2n] }],
  ]);
  assert.equal(
    Exercice.texteFeuille(p, feuille),
    "# Tri Insertion, one step a whole call, from the table 3,1,2\n" +
      "# graded by: tri_trace --values=3,1,2 --answer=FILE i\n" +
      "step 1: [ 1 , 3 , 2 ]\n" +
      "# step 2: skipped\n",
  );
  const [q] = questions(p, "appels");
  const faux = { table: BigInt64Array.from([3n, 1n, 2n]) };
  const verdict = Exercice.verifier(q, faux);
  assert.deepEqual(Exercice.rangFeuille(q, faux, verdict, false), { table: [3n, 1n, 2n] });
  assert.deepEqual(Exercice.rangFeuille(q, faux, verdict, true).table, undefined);
  assert.equal(
    Exercice.score({ justes: 2, secondes: 1, faits: 4 }),
    "2 of 4 right at the first try; 1 needed a second try",
  );
});
