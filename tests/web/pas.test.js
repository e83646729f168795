// The page's stepping under node's test runner: traces written by hand (each
// call and operation worked out on paper), walked by calls and by
// operations, forward, back, by jumps and across a change of view.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const Pas = require("../../web/pas.js");
const { insertion, insertionParOp, rapide, fusion, extremes, tas, depuisJson, NOMS } = require("./modeles.js");

function table(e) {
  return Array.from(e.valeurs, Number);
}

// The table after each call, from the calls' own changes written by hand.
const parAppel = {
  insertion: [
    [33, 36, 27],
    [33, 36, 27],
    [27, 33, 36],
  ],
  rapide: [
    [3, 2, 1, 0],
    [0, 2, 1, 3],
    [0, 2, 1, 3],
    [0, 1, 2, 3],
  ],
  fusion: [
    [33, 36, 27],
    [33, 27, 36],
    [27, 33, 36],
  ],
};
const traces = { insertion, rapide, fusion };

test("calls forward and back give each call's table and running counts", () => {
  for (const [nom, trace] of Object.entries(traces)) {
    const p = Pas.preparer(trace, NOMS);
    const e = Pas.etatInitial(p);
    const tables = [table(e)];
    while (Pas.avancer(p, e)) {
      tables.push(table(e));
    }
    assert.deepEqual(tables, parAppel[nom], nom);
    const v = Pas.vue(p, e);
    assert.equal(v.comparaisons, trace.totals.comparisons, nom);
    assert.equal(v.mouvements, trace.totals.moves, nom);
    const retour = [table(e)];
    while (Pas.reculer(p, e)) {
      retour.push(table(e));
    }
    assert.deepEqual(retour.reverse(), parAppel[nom], nom);
    assert.equal(Pas.reculer(p, e), false);
  }
  // The trace itself is never written.
  assert.deepEqual(Array.from(rapide.initial, Number), [3, 2, 1, 0]);
});

test("operations forward and back give the table after each operation", () => {
  const p = Pas.preparer(insertion, NOMS);
  const e = Pas.etatInitial(p, "operations");
  assert.equal(Pas.longueur(p, "operations"), 7);
  const tables = [table(e)];
  while (Pas.avancer(p, e)) {
    tables.push(table(e));
  }
  assert.deepEqual(tables, insertionParOp);
  const retour = [table(e)];
  while (Pas.reculer(p, e)) {
    retour.push(table(e));
  }
  assert.deepEqual(retour.reverse(), insertionParOp);
});

test("a call's operations end on the call's table, in every trace", () => {
  for (const [nom, trace] of Object.entries({ ...traces, extremes })) {
    const p = Pas.preparer(trace, NOMS);
    const e = Pas.etatInitial(p, "operations");
    const appels = Pas.etatInitial(p);
    for (const etape of trace.steps) {
      Pas.allerA(p, e, etape.opEnd);
      Pas.avancer(p, appels);
      assert.deepEqual(e.valeurs, appels.valeurs, nom);
      assert.equal(e.etape, appels.etape, nom);
    }
  }
});

test("switching views at any position keeps the operation shown inside the call shown", () => {
  for (const [nom, trace] of Object.entries(traces)) {
    const p = Pas.preparer(trace, NOMS);
    const n = trace.operations.count;
    for (let k = 0; k <= n; k += 1) {
      const e = Pas.etatInitial(p, "operations");
      Pas.allerA(p, e, k);
      const appel = Pas.appelMontre(p, e);
      Pas.changerVue(p, e, "appels");
      // The call shown is the one the operation belongs to, made in full.
      assert.equal(Pas.appelMontre(p, e), appel, `${nom} op ${k}`);
      assert.equal(e.etape, appel + 1, `${nom} op ${k}`);
      assert.deepEqual(table(e), parAppel[nom][appel + 1], `${nom} op ${k}`);
      if (appel >= 0) {
        const etape = trace.steps[appel];
        assert.ok(k > etape.opFirst && k <= etape.opEnd, `${nom} op ${k} not in call ${appel}`);
      }
      // And back: the operation shown is the call's last, in the same call.
      Pas.changerVue(p, e, "operations");
      assert.equal(Pas.appelMontre(p, e), appel, `${nom} op ${k}, back`);
      assert.equal(e.op, appel >= 0 ? trace.steps[appel].opEnd : 0, `${nom} op ${k}, back`);
    }
  }
});

test("going to a step lands on the same table from anywhere, in both views", () => {
  for (const [nom, trace] of Object.entries(traces)) {
    const p = Pas.preparer(trace, NOMS);
    for (const vue of ["appels", "operations"]) {
      const n = Pas.longueur(p, vue);
      for (let depart = 0; depart <= n; depart += 1) {
        for (let but = -1; but <= n + 1; but += 1) {
          const e = Pas.etatInitial(p, vue);
          Pas.allerA(p, e, depart);
          Pas.allerA(p, e, but);
          const pas = Pas.etatInitial(p, vue);
          for (let k = 0; k < but; k += 1) {
            Pas.avancer(p, pas);
          }
          assert.deepEqual(e, pas, `${nom} ${vue} ${depart} → ${but}`);
        }
      }
    }
  }
});

test("the marks of each operation: i, j and the pivot; the key and j; the heads and the write", () => {
  const marques = (trace, k) => {
    const p = Pas.preparer(trace, NOMS);
    const e = Pas.etatInitial(p, "operations");
    Pas.allerA(p, e, k + 1);
    const v = Pas.vue(p, e);
    return {
      marques: v.marques.map((m) => `${m.nom}@${m.position}${m.dans === "runs" ? " run" : ""}`),
      changees: v.changees,
      ligne: v.ligne,
    };
  };
  const cas = [
    // Quick sort, second partition [1, 4): i starts at 1 and moves after each exchange.
    [rapide, 4, ["i@1", "j@1", "pivot@3"], [], 4],
    [rapide, 5, ["i@1", "j@1", "pivot@3"], [1], 5],
    [rapide, 6, ["i@2", "j@2", "pivot@3"], [], 4],
    [rapide, 8, ["i@3", "pivot@3"], [3], 7],
    // The pivot's final exchange: named at i, where it now is.
    [rapide, 3, ["i@0", "pivot@0"], [0, 3], 7],
    // Insertion of 27: compared at j with the key's hole above it, shifted, placed.
    [insertion, 2, ["j@1", "key@2"], [], 5],
    [insertion, 3, ["j@1", "key@1"], [2], 6],
    [insertion, 6, ["key@0"], [0], 8],
    // The last merge: the heads in the runs before the merge, the write in the table.
    [fusion, 5, ["@0 run"], [], 4],
    [fusion, 7, ["head@0 run", "head@1 run", "write@0"], [], 10],
    [fusion, 8, ["head@1 run", "write@0"], [0], 11],
    [fusion, 9, ["head@0 run", "head@2 run", "write@1"], [], 10],
    [fusion, 11, ["head@2 run", "write@2"], [2], 8],
  ];
  for (const [trace, k, attendues, changees, ligne] of cas) {
    assert.deepEqual(marques(trace, k), { marques: attendues, changees, ligne }, `${trace.letter} op ${k}`);
  }
});

test("the runs of a merge are drawn as they were before it, whatever the view", () => {
  const p = Pas.preparer(fusion, NOMS);
  for (const vue of ["appels", "operations"]) {
    const e = Pas.etatInitial(p, vue);
    const fins = vue === "appels" ? [1, 2] : [4, 9, 12];
    const attendus =
      vue === "appels"
        ? [
            [36, 27],
            [33, 27, 36],
          ]
        : [
            [36, 27],
            [33, 27, 36],
            [33, 27, 36],
          ];
    fins.forEach((fin, k) => {
      Pas.allerA(p, e, fin);
      const runs = Pas.vue(p, e).runs;
      assert.deepEqual(Array.from(runs.valeurs, Number), attendus[k], `${vue} ${fin}`);
    });
  }
  // After the last merge the table reads [27, 33, 36]; its runs were [33] | [27, 36].
  const e = Pas.etatInitial(p);
  Pas.allerA(p, e, 2);
  const { runs } = Pas.vue(p, e);
  assert.deepEqual([runs.first, runs.middle, runs.end], [0, 1, 3]);
});

test("the counts so far, part way through a call", () => {
  const p = Pas.preparer(rapide, NOMS);
  const e = Pas.etatInitial(p, "operations");
  const comptes = [];
  do {
    const v = Pas.vue(p, e);
    comptes.push([v.comparaisons, v.mouvements]);
  } while (Pas.avancer(p, e));
  assert.deepEqual(comptes, [
    [0, 0],
    [1, 0],
    [2, 0],
    [3, 0],
    [3, 1],
    [4, 1],
    [4, 2],
    [5, 2],
    [5, 3],
    [5, 4],
    [6, 4],
    [6, 5],
  ]);
});

test("steps and operations in words, numbers exact", () => {
  const p = Pas.preparer(rapide, NOMS);
  assert.equal(Pas.decrireAppel(p, p.etapes[0]), "partition [0, 4), pivot 0 → position 0, 3 comparisons, 1 exchange");
  const e = Pas.etatInitial(p, "operations");
  assert.equal(Pas.decrire(p, e), "Start: the table before the first step (11 steps to go).");
  Pas.allerA(p, e, 5);
  assert.equal(
    Pas.decrire(p, e),
    "Step 5 of 11: compare 2 at position 1 with the pivot 3: 2 ≤ 3 is true, in partition [1, 4).",
  );
  const f = Pas.preparer(fusion, NOMS);
  assert.equal(Pas.decrireAppel(f, f.etapes[1]), "merge [0, 1) and [1, 3), 2 comparisons, 3 writes");
  assert.equal(Pas.decrireOp(f, 1, 5), "copy [0, 1) into the left run");
  assert.equal(Pas.decrireOp(f, 1, 10), "write 33 from the left run at position 1");
  const x = Pas.preparer(extremes, NOMS);
  assert.equal(
    Pas.decrireAppel(x, x.etapes[0]),
    "insert key -9223372036854775808 from position 1 → position 0, 1 comparison, 1 shift",
  );
  assert.equal(
    Pas.decrireOp(x, 0, 0),
    "compare 9223372036854775807 at position 0 with the key -9223372036854775808: " +
      "9223372036854775807 > -9223372036854775808 is true",
  );
  assert.equal(Pas.decrireOp(x, 0, 1), "shift 9223372036854775807 from position 0 to 1");
  const i = Pas.preparer(insertion, NOMS);
  assert.equal(Pas.decrireOp(i, 0, 1), "place the key 36 at position 1");
  const r = Pas.preparer(rapide, NOMS);
  assert.equal(Pas.decrireOp(r, 1, 5), "exchange position 1 with itself (2)");
  assert.equal(Pas.decrireOp(r, 0, 3), "exchange 3 at position 0 and 0 at position 3");
});

// Heap sort's steps and operations in its own words, never a merge's.
test("heap sort's sifts and extractions in words, with the positions they touch", () => {
  const h = Pas.preparer(tas, NOMS);
  const cas = [
    [Pas.decrireAppel(h, h.etapes[0]), "sift 3 at position 0 down the heap [0, 3), 2 comparisons, 0 exchanges"],
    [Pas.decrireAppel(h, h.etapes[1]), "the greatest, 3, → position 2, then sift the root, 1 comparison, 1 exchange"],
    [Pas.decrireOp(h, 0, 1), "compare the child 2 (position 2) with the greater so far 3 (position 0): 2 > 3 is false"],
    [Pas.decrireOp(h, 1, 2), "exchange 3 at position 0 and 2 at position 2"],
  ];
  for (const [obtenu, attendu] of cas) {
    assert.equal(obtenu, attendu);
  }
  const e = Pas.etatInitial(h, "operations");
  Pas.allerA(h, e, 3);
  assert.equal(
    Pas.decrire(h, e),
    "Step 3 of 5: exchange 3 at position 0 and 2 at position 2, in the extraction to position 2.",
  );
  const marques = () =>
    Pas.vue(h, e)
      .marques.map((m) => `${m.nom}@${m.position}`)
      .join(" ");
  assert.equal(marques(), "fin@2");
  Pas.allerA(h, e, 2);
  assert.equal(marques(), "r@2 plusGrand@0");
});

test("the steps to go, in the singular for one", () => {
  // Each row: a trace, its view, the words at the start.
  const cas = [
    [extremes, "appels", "Start: the table before the first step (1 step to go)."],
    [extremes, "operations", "Start: the table before the first step (3 steps to go)."],
    [insertion, "appels", "Start: the table before the first step (2 steps to go)."],
  ];
  for (const [trace, vue, attendu] of cas) {
    const p = Pas.preparer(trace, NOMS);
    assert.equal(Pas.decrire(p, Pas.etatInitial(p, vue)), attendu);
  }
});

test("the table in words for the drawing's label: its values in order up to 40, else the least and greatest", () => {
  const r = Pas.preparer(rapide, NOMS);
  const e = Pas.etatInitial(r, "appels");
  assert.equal(Pas.decrireTable(r, e), "the 4 values of the table at the step shown, in order: 3, 2, 1, 0");
  Pas.avancer(r, e);
  assert.equal(Pas.decrireTable(r, e), "the 4 values of the table at the step shown, in order: 0, 2, 1, 3");
  const x = Pas.preparer(extremes, NOMS);
  assert.equal(
    Pas.decrireTable(x, Pas.etatInitial(x)),
    "the 2 values of the table at the step shown, in order: 9223372036854775807, -9223372036854775808",
  );
  // 41 and 1000 values: how many, the least and the greatest.
  for (const n of [41, 1000]) {
    const valeurs = Array.from({ length: n }, (_, k) => BigInt(((k * 37) % n) - 5));
    const p = Pas.preparer({ ...insertion, initial: valeurs, steps: [], operations: null }, NOMS);
    assert.equal(
      Pas.decrireTable(p, Pas.etatInitial(p)),
      `the ${n} values of the table at the step shown, from the least, -5, to the greatest, ${n - 6}`,
    );
  }
  const vide = Pas.preparer({ ...insertion, initial: [], steps: [], operations: null }, NOMS);
  assert.equal(Pas.decrireTable(vide, Pas.etatInitial(vide)), "no value: the table is empty");
  const un = Pas.preparer({ ...insertion, initial: [7n], steps: [], operations: null }, NOMS);
  assert.equal(Pas.decrireTable(un, Pas.etatInitial(un)), "the 1 value of the table at the step shown, in order: 7");
});

test("what sounds: comparisons and writes, not copies", () => {
  const p = Pas.preparer(fusion, NOMS);
  const e = Pas.etatInitial(p, "operations");
  const sons = [];
  while (Pas.avancer(p, e)) {
    sons.push(Pas.valeurSonore(p, e));
  }
  assert.deepEqual(
    sons.map((v) => (v === null ? null : Number(v))),
    [null, null, 36, 27, 36, null, null, 33, 27, 33, 33, 36],
  );
});

// The program's own calls (its JSON), long enough that jumps use the copies
// of the table: every call reached by a jump equals the table it printed.
const triTrace = process.env.TRI_TRACE || path.resolve(__dirname, "../../build/dev/bin/tri_trace");
test(
  "jumps over the program's own calls land on the tables it printed",
  { skip: fs.existsSync(triTrace) ? false : "no tri_trace built" },
  () => {
    const texte = execFileSync(triTrace, ["--format=json", "irf", "100"]).toString();
    const sortie = JSON.parse(texte);
    depuisJson(texte).forEach((trace, t) => {
      const tables = sortie.traces[t].steps.map((s) => s.table);
      const p = Pas.preparer(trace, NOMS);
      const e = Pas.etatInitial(p, "operations");
      assert.equal(e.vue, "appels", "no operations: the calls view only");
      for (const but of [tables.length, 0, 70, 33, 64, 1, tables.length - 1, 32].filter((b) => b <= tables.length)) {
        Pas.allerA(p, e, but);
        const attendu = but === 0 ? sortie.traces[t].initial : tables[but - 1];
        assert.deepEqual(table(e), attendu, `${trace.letter} call ${but}`);
      }
    });
  },
);

test("the variables of each operation as its line runs, and the state the drawing shows", () => {
  const etat = (trace, vue, k) => {
    const p = Pas.preparer(trace, NOMS);
    const e = Pas.etatInitial(p, vue);
    Pas.allerA(p, e, k);
    return Pas.vue(p, e).etat;
  };
  const texte = (x) => x.variables.map(([nom, v]) => `${nom}=${v}`).join(" ");
  // Each row: the trace, the view, the step; the variables worked out on
  // paper from the loops; what the drawing gets.
  const cas = [
    // Insertion of 27 (i = 2): compared with A[1] = 36, its gap at 2;
    // 36 shifted into it, the gap is at 1; compared with A[0] = 33 there;
    // placed at 0, nothing lifted.
    [insertion, "operations", 3, "i=2 cle=27 j=1", { cle: { valeur: 27, trou: 2 } }],
    [insertion, "operations", 4, "i=2 cle=27 j=1", { cle: { valeur: 27, trou: 1 } }],
    [insertion, "operations", 5, "i=2 cle=27 j=0", { cle: { valeur: 27, trou: 1 } }],
    [insertion, "operations", 6, "i=2 cle=27 j=0", { cle: { valeur: 27, trou: 0 } }],
    [insertion, "operations", 7, "i=2 cle=27 j=-1", { cle: null }],
    [insertion, "appels", 1, "i=1 cle=36 j=0", { cle: null }],
    // Partition of [1, 4), pivot 3: i after each exchange's i++.
    [
      rapide,
      "operations",
      5,
      "first=1 size=4 pivot=3 i=1 j=1",
      { regions: { first: 1, i: 1, j: 1, fin: 4, place: false } },
    ],
    [
      rapide,
      "operations",
      7,
      "first=1 size=4 pivot=3 i=2 j=2",
      { regions: { first: 1, i: 2, j: 2, fin: 4, place: false } },
    ],
    [
      rapide,
      "operations",
      9,
      "first=1 size=4 pivot=3 i=3 j=3",
      { regions: { first: 1, i: 3, j: 4, fin: 4, place: true } },
    ],
    // Finals: pivot 0 at 0 after the first call; 3, then 1 and 2 (a part of one).
    [rapide, "appels", 1, "first=0 size=4 pivot=0 i=0 j=3", { finales: [0] }],
    [rapide, "appels", 2, "first=1 size=4 pivot=3 i=3 j=3", { finales: [0, 3] }],
    [rapide, "appels", 3, "first=1 size=3 pivot=1 i=1 j=2", { finales: [0, 1, 2, 3] }],
    [rapide, "operations", 4, "first=0 size=4 pivot=0 i=0 j=3", { finales: [0] }],
    [rapide, "operations", 3, "first=0 size=4 pivot=0 i=0 j=2", { finales: [] }],
    // Merge of [33] and [27, 36]: ag copied, then ad; 27 from ad, 33 from
    // ag, 36 from ad.
    [fusion, "operations", 6, "first=0 middle=1 size=3", { ag: null, ad: null, ecrites: 0 }],
    [fusion, "operations", 7, "first=0 middle=1 size=3", { ag: [33], ad: null, ecrites: 0 }],
    [fusion, "operations", 9, "first=0 middle=1 size=3 i=0 indg=0 indd=0", { ag: [33], ad: [27, 36], ecrites: 1 }],
    [fusion, "operations", 11, "first=0 middle=1 size=3 i=1 indg=0 indd=1", { ag: [33], ad: [27, 36], ecrites: 2 }],
    [fusion, "operations", 12, "first=0 middle=1 size=3 i=2 indg=1 indd=1", { ag: [33], ad: [27, 36], ecrites: 3 }],
    // Once made: the variables as the merge leaves them, after its last
    // write (36 from ag): i at size, both heads past their runs, every cell
    // taken.
    [fusion, "appels", 1, "first=1 middle=2 size=3 i=3 indg=1 indd=1", { ag: [36], ad: [27], ecrites: 3, indg: 1 }],
  ];
  for (const [trace, vue, k, variables, attendu] of cas) {
    const x = etat(trace, vue, k);
    const quand = `${trace.letter} ${vue} ${k}`;
    assert.equal(texte(x), variables, quand);
    for (const [cle, valeur] of Object.entries(attendu)) {
      const lu =
        cle === "ag" || cle === "ad"
          ? x.fusion[cle] && Array.from(x.fusion[cle], Number)
          : cle === "ecrites" || cle === "indg"
            ? x.fusion[cle]
            : cle === "cle"
              ? x.cle && { valeur: Number(x.cle.valeur), trou: x.cle.trou }
              : x[cle];
      assert.deepEqual(lu, valeur, `${quand}: ${cle}`);
    }
  }
});

test("the calls in progress: enclosing partitions before, enclosing merges after", () => {
  const pile = (trace, k) => {
    const p = Pas.preparer(trace, NOMS);
    const e = Pas.etatInitial(p);
    Pas.allerA(p, e, k);
    return Pas.vue(p, e).etat.pile.map((x) => `[${x.first}, ${x.end})${x.courant ? "*" : ""}`);
  };
  assert.deepEqual(pile(rapide, 1), ["[0, 4)*"]);
  assert.deepEqual(pile(rapide, 3), ["[0, 4)", "[1, 4)", "[1, 3)*"]);
  assert.deepEqual(pile(fusion, 1), ["[0, 3)", "[1, 3)*"]);
  assert.deepEqual(pile(fusion, 2), ["[0, 3)*"]);
  assert.deepEqual(pile(insertion, 2), []);
});

test("an answer checked in tri_trace --answer's words; the positions an operation touches", () => {
  const t = (...v) => BigInt64Array.from(v.map(BigInt));
  for (const [attendue, donnee, verdict] of [
    [t(1, 3, 2), t(1, 3, 2), "right"],
    [t(1, 2, 3), t(1, 3, 2), "wrong at A[1]: the sort gives 2, the answer has 3"],
    [t(1, 2, 3), t(1, 2), "2 values, the table has 3"],
    [t(1), t(), "0 values, the table has 1"],
    [
      t(-9223372036854775808n),
      t(9223372036854775807n),
      "wrong at A[0]: the sort gives -9223372036854775808, the answer has 9223372036854775807",
    ],
  ]) {
    assert.equal(Pas.verifierTable(attendue, donnee), verdict);
  }
  const p = Pas.preparer(fusion, NOMS);
  const e = Pas.etatInitial(p, "operations");
  // Each row: the operations made, the positions of the next, an answer, the verdict.
  for (const [k, voulues, donnees, verdict] of [
    [0, [1], [1], "right"],
    [2, [1, 2], [2, 1], "right"],
    [3, [1], [2], "wrong: the operation touches A[1], the answer has A[2]"],
    [6, [1, 2], [], "wrong: the operation touches A[1], A[2], the answer has none"],
    [12, [], [0], "wrong: the operation touches none, the answer has A[0]"],
  ]) {
    Pas.allerA(p, e, k);
    assert.deepEqual(Pas.aToucher(p, e), voulues, `op ${k}`);
    assert.equal(Pas.verifierPositions(p, e, donnees), verdict, `op ${k}`);
  }
});

test("a merge's compare names its heads as the pseudocode does, ag[indg] and ad[indd]", () => {
  const p = Pas.preparer(fusion, NOMS);
  const e = Pas.etatInitial(p, "operations");
  // Each row: the operations made; the words, worked out from the merges
  // of [36] and [27], then [33] and [27, 36].
  for (const [k, mots] of [
    [3, "compare the heads ag[0] = 36 and ad[0] = 27: 36 < 27 is false"],
    [8, "compare the heads ag[0] = 33 and ad[0] = 27: 33 < 27 is false"],
    [10, "compare the heads ag[0] = 33 and ad[1] = 36: 33 < 36 is true"],
  ]) {
    Pas.allerA(p, e, k);
    assert.match(Pas.decrire(p, e), new RegExp(`^Step ${k} of 12: ${mots.replace(/[[\]]/g, "\\$&")}, in merge`));
  }
});

test("a trace of a sort or a kind of step the page does not draw is refused, never drawn as another", () => {
  const genre = { ...rapide, steps: rapide.steps.map((x) => ({ ...x, kind: "partage" })) };
  assert.throws(() => Pas.preparer(genre, NOMS), /quick sort makes no step of kind 'partage'/);
  assert.throws(() => Pas.preparer({ ...rapide, letter: "z" }, NOMS), /the page knows no sort named 'z'/);
  // A line that the description does not declare has no words and no marks.
  const p = Pas.preparer(
    { ...rapide, operations: { ...rapide.operations, line: rapide.operations.line.map(() => 9) } },
    NOMS,
  );
  const e = Pas.etatInitial(p, "operations");
  Pas.allerA(p, e, 1);
  assert.throws(() => Pas.decrire(p, e), /Tri Rapide makes no compare at line 9/);
});
