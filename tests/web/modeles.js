// Trace models written by hand, in the shape the page's module makes them,
// for the page's unit tests: three tables of three or four values, each call
// and each operation worked out on paper from the routines' loops; and the
// program's JSON turned into the same shape, for the calls alone.
"use strict";

const CODES = { compare: 0, shift: 1, place: 2, exchange: 3, copy: 4, write: 5 };
const RUNS = { left: 1, right: 2 };

// The listings of the sorts, the descriptions': the operations' lines below
// are theirs.
const LISTINGS = Object.fromEntries(
  Object.entries(require("../../web/module.js").constantes.TRIS).map(([l, t]) => [l, t.pseudocode]),
);
// The sorts' variables, labels and moves, as the descriptions give them.
const { TRIS } = require("../../web/module.js").constantes;
const VARIABLES = Object.fromEntries(Object.entries(TRIS).map(([l, t]) => [l, t.variables]));
const LABELS = Object.fromEntries(Object.entries(TRIS).map(([l, t]) => [l, t.label]));
const MOUVEMENTS = Object.fromEntries(Object.entries(TRIS).map(([l, t]) => [l, t.mouvements]));

function op(nom, at, line, values = [], result = false, run = null) {
  return { nom, at, line, values, result, run, vars: {} };
}

// The operations with the variables that hold a value as each is made,
// worked out from the loop: each object adds to or changes the one before.
function avec(liste, ops) {
  let vars = {};
  return ops.map((o, k) => {
    vars = { ...vars, ...liste[k] };
    return { ...o, vars };
  });
}

// Packs the operations of the steps into the module's arrays.
function modele(letter, initial, steps) {
  const toutes = steps.flatMap((s) => s.ops);
  const count = toutes.length;
  const operations = {
    count,
    op: new Uint8Array(count),
    a: new Int32Array(count),
    b: new Int32Array(count),
    line: new Uint8Array(count),
    v0: new BigInt64Array(count),
    v1: new BigInt64Array(count),
    result: new Uint8Array(count),
    run: new Uint8Array(count),
  };
  const variables = {
    names: VARIABLES[letter],
    values: new BigInt64Array(count * VARIABLES[letter].length),
    defined: new Uint8Array(count),
  };
  toutes.forEach((o, k) => {
    operations.op[k] = CODES[o.nom];
    operations.a[k] = o.at[0];
    operations.b[k] = o.at.length > 1 ? o.at[1] : -1;
    operations.line[k] = o.line;
    operations.v0[k] = BigInt(o.values[0] ?? 0);
    operations.v1[k] = BigInt(o.values[1] ?? 0);
    operations.result[k] = o.result ? 1 : 0;
    operations.run[k] = o.run ? RUNS[o.run] : 0;
    VARIABLES[letter].forEach((nom, v) => {
      if (nom in o.vars) {
        variables.values[k * VARIABLES[letter].length + v] = BigInt(o.vars[nom]);
        variables.defined[k] |= 1 << v;
      }
    });
  });
  let premier = 0;
  const etapes = steps.map(({ ops, changes, key, pivot, value, largest, ...champs }) => {
    const e = { ...champs, changes: changes.map(([p, v]) => [p, BigInt(v)]), opFirst: premier };
    if (value !== undefined) {
      e.value = BigInt(value);
    }
    if (largest !== undefined) {
      e.largest = BigInt(largest);
    }
    if (key !== undefined) {
      e.key = BigInt(key);
    }
    if (pivot !== undefined) {
      e.pivot = BigInt(pivot);
    }
    premier += ops.length;
    e.opEnd = premier;
    return e;
  });
  return {
    letter,
    label: LABELS[letter],
    moves: MOUVEMENTS[letter],
    pseudocode: LISTINGS[letter],
    variables,
    initial: BigInt64Array.from(initial, BigInt),
    steps: etapes,
    operations,
    totals: {
      steps: etapes.length,
      comparisons: etapes.reduce((t, e) => t + e.comparisons, 0),
      moves: etapes.reduce((t, e) => t + e.moves, 0),
      greatestDepth: Math.max(0, ...etapes.map((e) => e.depth)),
    },
    predictions: [],
    holds: true,
  };
}

// Insertion of [33, 36, 27] (tri_trace i 3): 36 stays, 27 goes to the front.
const insertion = modele(
  "i",
  [33, 36, 27],
  [
    {
      kind: "insertion",
      first: 1,
      end: 2,
      key: 36,
      keyPosition: 1,
      landsAt: 1,
      comparisons: 1,
      moves: 0,
      depth: 1,
      changes: [],
      ops: avec([{ i: 1, cle: 36, j: 0 }], [op("compare", [0], 5, [33, 36], false), op("place", [1], 8, [36])]),
    },
    {
      kind: "insertion",
      first: 0,
      end: 3,
      key: 27,
      keyPosition: 2,
      landsAt: 0,
      comparisons: 2,
      moves: 2,
      depth: 1,
      changes: [
        [0, 27],
        [1, 33],
        [2, 36],
      ],
      ops: avec(
        [{ i: 2, cle: 27, j: 1 }, {}, { j: 0 }, {}, { j: -1 }],
        [
          op("compare", [1], 5, [36, 27], true),
          op("shift", [1, 2], 6, [36]),
          op("compare", [0], 5, [33, 27], true),
          op("shift", [0, 1], 6, [33]),
          op("place", [0], 8, [27]),
        ],
      ),
    },
  ],
);
// The table after each operation of `insertion`.
const insertionParOp = [
  [33, 36, 27],
  [33, 36, 27],
  [33, 36, 27],
  [33, 36, 27],
  [33, 36, 36],
  [33, 36, 36],
  [33, 33, 36],
  [27, 33, 36],
];

// Quick sort of [3, 2, 1, 0] (tri_trace --shape=descending r 4).
const rapide = modele(
  "r",
  [3, 2, 1, 0],
  [
    {
      kind: "partition",
      first: 0,
      end: 4,
      pivot: 0,
      pivotPosition: 0,
      comparisons: 3,
      moves: 1,
      depth: 1,
      changes: [
        [0, 0],
        [3, 3],
      ],
      ops: avec(
        [{ first: 0, size: 4, pivot: 0, i: 0, j: 0 }, { j: 1 }, { j: 2 }, { j: 3 }],
        [
          op("compare", [0, 3], 4, [3, 0], false),
          op("compare", [1, 3], 4, [2, 0], false),
          op("compare", [2, 3], 4, [1, 0], false),
          op("exchange", [0, 3], 7, [3, 0]),
        ],
      ),
    },
    {
      kind: "partition",
      first: 1,
      end: 4,
      pivot: 3,
      pivotPosition: 3,
      comparisons: 2,
      moves: 3,
      depth: 2,
      changes: [],
      ops: avec(
        [{ first: 1, size: 4, pivot: 3, i: 1, j: 1 }, {}, { i: 2, j: 2 }, {}, { i: 3, j: 3 }],
        [
          op("compare", [1, 3], 4, [2, 3], true),
          op("exchange", [1, 1], 5, [2, 2]),
          op("compare", [2, 3], 4, [1, 3], true),
          op("exchange", [2, 2], 5, [1, 1]),
          op("exchange", [3, 3], 7, [3, 3]),
        ],
      ),
    },
    {
      kind: "partition",
      first: 1,
      end: 3,
      pivot: 1,
      pivotPosition: 1,
      comparisons: 1,
      moves: 1,
      depth: 3,
      changes: [
        [1, 1],
        [2, 2],
      ],
      ops: avec(
        [{ first: 1, size: 3, pivot: 1, i: 1, j: 1 }, { j: 2 }],
        [op("compare", [1, 2], 4, [2, 1], false), op("exchange", [1, 2], 7, [2, 1])],
      ),
    },
  ],
);

// Merge sort of [33, 36, 27] (tri_trace f 3): [36] and [27] first, then
// [33] and [27, 36].
const fusion = modele(
  "f",
  [33, 36, 27],
  [
    {
      kind: "merge",
      first: 1,
      middle: 2,
      end: 3,
      comparisons: 1,
      moves: 2,
      depth: 2,
      changes: [
        [1, 27],
        [2, 36],
      ],
      ops: avec(
        [{ first: 1, middle: 2, size: 3 }, { ag: 1 }, { ad: 1, i: 1, indg: 0, indd: 0 }, {}, { i: 2, indd: 1 }],
        [
          op("copy", [1, 2], 4, [], false, "left"),
          op("copy", [2, 3], 5, [], false, "right"),
          op("compare", [1, 2], 10, [36, 27], false),
          op("write", [1], 11, [27], false, "right"),
          op("write", [2], 9, [36], false, "left"),
        ],
      ),
    },
    {
      kind: "merge",
      first: 0,
      middle: 1,
      end: 3,
      comparisons: 2,
      moves: 3,
      depth: 1,
      changes: [
        [0, 27],
        [1, 33],
      ],
      ops: avec(
        [
          { first: 0, middle: 1, size: 3 },
          { ag: 1 },
          { ad: 2, i: 0, indg: 0, indd: 0 },
          {},
          { i: 1, indd: 1 },
          {},
          { i: 2, indg: 1 },
        ],
        [
          op("copy", [0, 1], 4, [], false, "left"),
          op("copy", [1, 3], 5, [], false, "right"),
          op("compare", [0, 1], 10, [33, 27], false),
          op("write", [0], 11, [27], false, "right"),
          op("compare", [0, 2], 10, [33, 36], true),
          op("write", [1], 10, [33], false, "left"),
          op("write", [2], 8, [36], false, "right"),
        ],
      ),
    },
  ],
);

// The int64 extremes, by insertion: the least goes before the greatest.
const extremes = modele(
  "i",
  ["9223372036854775807", "-9223372036854775808"],
  [
    {
      kind: "insertion",
      first: 0,
      end: 2,
      key: "-9223372036854775808",
      keyPosition: 1,
      landsAt: 0,
      comparisons: 1,
      moves: 1,
      depth: 1,
      changes: [
        [0, "-9223372036854775808"],
        [1, "9223372036854775807"],
      ],
      ops: [
        op("compare", [0], 5, ["9223372036854775807", "-9223372036854775808"], true),
        op("shift", [0, 1], 6, ["9223372036854775807"]),
        op("place", [0], 8, ["-9223372036854775808"]),
      ],
    },
  ],
);

// One trace of the program's JSON (--format=json), its calls alone, in the
// model's shape; int64 are read from the text exactly.
function depuisJson(texte) {
  const document_ = JSON.parse(texte.replace(/(?<=[[,:])(-?\d+)(?=[\],}])/g, '"$1"'));
  return document_.traces.map((t) => {
    let avant = t.initial;
    const steps = t.steps.map((s) => {
      const changes = [];
      s.table.forEach((v, k) => {
        if (v !== avant[k]) {
          changes.push([k, BigInt(v)]);
        }
      });
      avant = s.table;
      const e = {
        kind: s.kind,
        first: Number(s.first),
        end: Number(s.end ?? s.size),
        comparisons: Number(s.comparisons),
        moves: Number(s[MOUVEMENTS[t.letter]]),
        depth: Number(s.depth),
        changes,
      };
      if (s.kind === "insertion") {
        Object.assign(e, { key: BigInt(s.key), keyPosition: Number(s.key_position), landsAt: Number(s.lands_at) });
      } else if (s.kind === "partition") {
        Object.assign(e, { pivot: BigInt(s.pivot), pivotPosition: Number(s.pivot_position) });
      } else {
        e.middle = Number(s.middle);
      }
      return e;
    });
    return {
      letter: t.letter,
      label: t.label,
      moves: MOUVEMENTS[t.letter],
      pseudocode: t.pseudocode ?? LISTINGS[t.letter],
      initial: BigInt64Array.from(t.initial, BigInt),
      final: t.final.map(BigInt),
      steps,
      operations: { count: 0 },
      totals: {
        steps: steps.length,
        comparisons: Number(t.totals.comparisons),
        moves: Number(t.totals[MOUVEMENTS[t.letter]]),
        greatestDepth: Number(t.totals.greatest_depth),
      },
      predictions: [],
      holds: t.holds,
    };
  });
}

// The operations' names by code, as the module gives them.
const NOMS = Object.keys(CODES);

// Heap sort of [3, 1, 2] (tri_trace --values=3,1,2 h): the build's one sift
// finds no child greater; each extraction puts the greatest last.
const tas = modele(
  "h",
  [3, 1, 2],
  [
    {
      kind: "sift",
      first: 0,
      end: 3,
      root: 0,
      value: 3,
      comparisons: 2,
      moves: 0,
      depth: 1,
      changes: [],
      ops: [op("compare", [1, 0], 10, [1, 3], false), op("compare", [2, 0], 11, [2, 3], false)],
    },
    {
      kind: "extraction",
      first: 0,
      end: 3,
      largest: 3,
      landsAt: 2,
      comparisons: 1,
      moves: 1,
      depth: 1,
      changes: [
        [0, 2],
        [2, 3],
      ],
      ops: [op("exchange", [0, 2], 5, [3, 2]), op("compare", [1, 0], 10, [1, 2], false)],
    },
    {
      kind: "extraction",
      first: 0,
      end: 2,
      largest: 2,
      landsAt: 1,
      comparisons: 0,
      moves: 1,
      depth: 1,
      changes: [
        [0, 1],
        [1, 2],
      ],
      ops: [op("exchange", [0, 1], 5, [2, 1])],
    },
  ],
);

module.exports = { insertion, insertionParOp, rapide, fusion, extremes, tas, depuisJson, CODES, NOMS };
