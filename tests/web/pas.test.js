// The page's own logic under node's test runner: stepping forward and back
// over a trace whose steps are written by hand.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const Pas = require("../../web/pas.js");

// Quick sort of [3, 1, 2] and of [2, 1], as tri_trace --format=html writes
// them: each step holds what it changed.
const rapide = {
  letter: "r",
  label: "Tri Rapide: ",
  initial: [3, 1, 2, 5, 4],
  steps: [
    {
      kind: "partition",
      first: 0,
      end: 5,
      pivot: 4,
      pivot_position: 3,
      comparisons: 4,
      exchanges: 4,
      depth: 1,
      changes: [
        [3, 4],
        [4, 5],
      ],
    },
    {
      kind: "partition",
      first: 0,
      end: 3,
      pivot: 2,
      pivot_position: 1,
      comparisons: 2,
      exchanges: 2,
      depth: 2,
      changes: [
        [0, 1],
        [1, 2],
        [2, 3],
      ],
    },
  ],
  final: [1, 2, 3, 4, 5],
  totals: { steps: 2, comparisons: 6, exchanges: 6, greatest_depth: 2 },
  predictions: [],
};

test("forward to the end gives the final table, with running counts", () => {
  const p = Pas.preparer(rapide);
  const etat = Pas.etatInitial(p);
  assert.deepEqual(Pas.avancer(p, etat), [3, 4]);
  assert.deepEqual(etat.valeurs, [3, 1, 2, 4, 5]);
  assert.deepEqual(Pas.cumul(p, etat), { comparaisons: 4, mouvements: 4 });
  assert.deepEqual(Pas.avancer(p, etat), [0, 1, 2]);
  assert.deepEqual(etat.valeurs, [1, 2, 3, 4, 5]);
  assert.deepEqual(Pas.cumul(p, etat), { comparaisons: 6, mouvements: 6 });
  assert.equal(Pas.avancer(p, etat), null);
  assert.equal(etat.position, 2);
});

test("each step undone restores the table before it", () => {
  const p = Pas.preparer(rapide);
  const etat = Pas.etatInitial(p);
  Pas.allerA(p, etat, 2);
  assert.deepEqual(Pas.reculer(p, etat), [0, 1, 2]);
  assert.deepEqual(etat.valeurs, [3, 1, 2, 4, 5]);
  Pas.reculer(p, etat);
  assert.deepEqual(etat.valeurs, [3, 1, 2, 5, 4]);
  assert.equal(Pas.reculer(p, etat), null);
  assert.deepEqual(Pas.cumul(p, etat), { comparaisons: 0, mouvements: 0 });
  // The trace itself is never written.
  assert.deepEqual(rapide.initial, [3, 1, 2, 5, 4]);
});

test("going to a step lands on the same table from either side", () => {
  const p = Pas.preparer(rapide);
  const devant = Pas.etatInitial(p);
  Pas.allerA(p, devant, 1);
  const derriere = Pas.etatInitial(p);
  Pas.allerA(p, derriere, 99);
  Pas.allerA(p, derriere, 1);
  assert.deepEqual(devant, derriere);
  Pas.allerA(p, derriere, -5);
  assert.equal(derriere.position, 0);
});

test("steps in words", () => {
  const p = Pas.preparer(rapide);
  assert.equal(Pas.decrire(p, p.etapes[0]), "partition [0, 5), pivot 4 → position 3, 4 comparisons, 4 exchanges");
  const insertion = Pas.preparer({
    ...rapide,
    letter: "i",
    steps: [
      {
        kind: "insertion",
        first: 0,
        end: 2,
        key: 1,
        key_position: 1,
        lands_at: 0,
        comparisons: 1,
        shifts: 1,
        depth: 1,
        changes: [],
      },
    ],
  });
  assert.equal(
    Pas.decrire(insertion, insertion.etapes[0]),
    "insert key 1 from position 1 → position 0, 1 comparison, 1 shift",
  );
  const fusion = Pas.preparer({
    ...rapide,
    letter: "f",
    steps: [{ kind: "merge", first: 2, end: 5, middle: 3, comparisons: 2, writes: 3, depth: 2, changes: [] }],
  });
  assert.equal(Pas.decrire(fusion, fusion.etapes[0]), "merge [2, 3) and [3, 5), 2 comparisons, 3 writes");
});
