// Equal keys followed through a sort, apart from the page so that node can
// test it: which element of the table first given stands at each position
// after any number of operations, so that equal values can be told apart by
// their original order (4a before 4b) and one sees which sorts reorder them.
//
// An element moves with the operations: an exchange swaps two; a shift
// copies one a place on, the first shift of an insertion lifting the key out
// of the cell it overwrites, which the key's place puts back; a merge's copy
// takes its run into a buffer in order, and each write back takes the next
// element of the run it names.
//
// A classic script: in the page it defines the global `Egales`; under node
// it is also a CommonJS module.

"use strict";

const Egales = (() => {
  // Every INTERVALLE operations, a copy of the state to start from.
  const INTERVALLE = 512;
  const TEINTES = ["#1b9e77", "#9c27b0", "#e7298a", "#66a61e", "#a6761d", "#17becf", "#666666"];
  const RUNS = ["none", "left", "right"];
  const B = 2; // the output B, among the arrays an operation names (A, C, B)

  // null when no value of the table comes twice; else what it takes to say
  // where each element stands after any operation.
  function preparer(initiale, ops, noms) {
    const n = initiale.length;
    const fois = new Map();
    const rangs = new Int32Array(n);
    for (let k = 0; k < n; k += 1) {
      const v = initiale[k];
      rangs[k] = fois.get(v) ?? 0;
      fois.set(v, rangs[k] + 1);
    }
    if ([...fois.values()].every((c) => c < 2)) {
      return null;
    }
    const doubles = Uint8Array.from(initiale, (v) => (fois.get(v) > 1 ? 1 : 0));
    const e = {
      ids: Int32Array.from({ length: n }, (_, k) => k),
      cle: -1,
      tampons: [null, null, null],
      lus: [0, 0, 0],
      // Counting and radix sort's output B, by position.
      sortie: new Int32Array(n),
    };
    const copies = [];
    for (let k = 0; k <= ops.op.length; k += 1) {
      if (k % INTERVALLE === 0) {
        copies.push(copier(e));
      }
      if (k < ops.op.length) {
        faire(e, ops, noms, k);
      }
    }
    return { initiale, ops, noms, rangs, doubles, copies };
  }

  function copier(e) {
    return {
      ids: e.ids.slice(),
      cle: e.cle,
      tampons: e.tampons.map((t) => t && t.slice()),
      lus: e.lus.slice(),
      sortie: e.sortie.slice(),
    };
  }

  function faire(e, ops, noms, k) {
    const a = ops.a[k];
    const b = ops.b[k];
    switch (noms[ops.op[k]]) {
      case "shift":
        if (e.cle < 0) {
          e.cle = e.ids[b];
        }
        e.ids[b] = e.ids[a];
        break;
      case "place":
        if (e.cle >= 0) {
          e.ids[a] = e.cle;
        }
        e.cle = -1;
        break;
      case "exchange": {
        const t = e.ids[a];
        e.ids[a] = e.ids[b];
        e.ids[b] = t;
        break;
      }
      case "copy": {
        const r = ops.run[k];
        e.tampons[r] = e.ids.slice(a, b);
        e.lus[r] = 0;
        break;
      }
      case "write": {
        const r = ops.run[k];
        // Counting sort's writes: A[j] into B (a in B), B[p] back into A
        // (b in B); the arrays of a and b in bits 0-1 and 2-3.
        const tableaux = ops.in ? ops.in[k] : 0;
        if ((tableaux & 3) === B) {
          e.sortie[a] = e.ids[b];
        } else if (((tableaux >> 2) & 3) === B) {
          e.ids[a] = e.sortie[b];
        } else if (RUNS[r] !== "none" && e.tampons[r]) {
          e.ids[a] = e.tampons[r][e.lus[r]];
          e.lus[r] += 1;
        }
        break;
      }
      default:
        break;
    }
  }

  // Where the elements stand after `op` operations: the table's and the
  // merge's buffers'.
  function etat(prep, op) {
    const e = copier(prep.copies[Math.floor(op / INTERVALLE)]);
    for (let k = Math.floor(op / INTERVALLE) * INTERVALLE; k < op; k += 1) {
      faire(e, prep.ops, prep.noms, k);
    }
    return e;
  }

  // The original position of the element at each position after `op`
  // operations.
  function identites(prep, op) {
    return etat(prep, op).ids;
  }

  // For the drawing: at each position, the colour of its element's rank
  // among its equals and its label ("4a"), or null for a value that comes
  // once; the same for each cell of a merge's runs ag and ad as their last
  // copy took them (null before any copy into it); and the label of an
  // insertion's key, out of the table above its gap at position `trou`
  // (before its first shift, still in the cell), or null.
  function marques(prep, op, trou = -1) {
    const e = etat(prep, op);
    const marquer = (ids) => {
      const teintes = [];
      const etiquettes = [];
      for (const id of ids) {
        if (prep.doubles[id]) {
          const rang = prep.rangs[id];
          teintes.push(TEINTES[rang % TEINTES.length]);
          etiquettes.push(`${prep.initiale[id]}${lettre(rang)}`);
        } else {
          teintes.push(null);
          etiquettes.push(null);
        }
      }
      return { teintes, etiquettes };
    };
    const run = (nom) => {
      const tampon = e.tampons[RUNS.indexOf(nom)];
      return tampon ? marquer(tampon) : null;
    };
    const cle = e.cle >= 0 ? e.cle : trou >= 0 ? e.ids[trou] : -1;
    return {
      ...marquer(e.ids),
      runs: { ag: run("left"), ad: run("right") },
      cle: cle >= 0 ? marquer([cle]).etiquettes[0] : null,
    };
  }

  // a, b, ..., z, then aa, ab, ...
  function lettre(rang) {
    const a = "a".charCodeAt(0);
    return rang < 26 ? String.fromCharCode(a + rang) : lettre(Math.floor(rang / 26) - 1) + lettre(rang % 26);
  }

  return { TEINTES, preparer, identites, marques, lettre };
})();

if (typeof module !== "undefined") {
  module.exports = Egales;
}
