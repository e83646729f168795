// Stepping through a trace, apart from the page so that node can test it.
//
// A trace (the model the module makes: its calls as "steps", each with what
// it changed, and every operation they made) is walked in either of two
// views: whole calls, or single operations. One cursor serves both: `etape`
// calls made in full, and `op` operations made; in the calls view `op` always
// sits at the end of the last call made. Switching views moves the cursor
// only inside the call shown, so the operation shown stays in that call.
//
// A classic script: in the page it defines the global `Pas`; under node it is
// also a CommonJS module.

"use strict";

const Pas = (() => {
  // The operations' codes, as the module writes them in `operations.op`, and
  // the runs', from the constants made from the C++ (constantes.js, which
  // module.js reads under node).
  const K = typeof Constantes !== "undefined" ? Constantes : require("./module.js").constantes;
  const L = typeof Langue !== "undefined" ? Langue : require("./langue.js");
  const code = (nom) => K.OPERATIONS.indexOf(nom);
  const COMPARE = code("compare");
  const SHIFT = code("shift");
  const PLACE = code("place");
  const EXCHANGE = code("exchange");
  const COPY = code("copy");
  const WRITE = code("write");
  const CLEAR = code("clear");
  const COUNT = code("count");
  const SUM = code("sum");
  const GAUCHE = K.RUNS.indexOf("left");
  // The arrays an operation's positions lie in (operations.in: position q's
  // in bits 2q and 2q + 1): the table A, counting sort's counts C and its
  // output B.
  const TAB_A = K.TABLEAUX.indexOf("A");
  const TAB_C = K.TABLEAUX.indexOf("C");
  const TAB_B = K.TABLEAUX.indexOf("B");
  const dans = (ops, k, q) => (ops.in ? (ops.in[k] >> (2 * q)) & 3 : TAB_A);

  // What the page draws of each kind of step, in one place per kind: the
  // panel's drawing (dessin.js; heap sort's two kinds share the tree), the
  // marks of an operation where the names of its line's positions do not say
  // them, the marks of a whole call, the state of the algorithm, whether a
  // merge's runs are shown. A kind that the engine makes and that is not
  // here is refused when a trace is readied, never drawn as another.
  const DESSINS = {
    insertion: {
      dessin: "insertion",
      marques: marquesInsertion,
      marquesAppel: (x) => [{ position: x.landsAt, nom: "key", dans: "table", valeur: x.key }],
      etat: etatInsertion,
    },
    partition: {
      dessin: "partition",
      marques: marquesPartition,
      marquesAppel: (x) => [{ position: x.pivotPosition, nom: "pivot", dans: "table", valeur: x.pivot }],
      etat: etatPartition,
      pile: "avant",
    },
    merge: { dessin: "merge", marques: marquesFusion, etat: etatFusion, runs: true, pile: "apres" },
    sift: { dessin: "tas", etat: etatTas },
    extraction: { dessin: "tas", etat: etatTas },
    selection: {
      dessin: "selection",
      marquesAppel: (x) => [{ position: x.landsAt, nom: "i", dans: "table", valeur: x.smallest }],
      etat: etatSelection,
    },
    pass: {
      dessin: "bulles",
      marquesAppel: (x) => [{ position: x.landsAt, nom: "i", dans: "table", valeur: x.greatest }],
      etat: etatBulles,
    },
    gap: { dessin: "shell", marques: marquesShell, etat: etatShell },
    hoare_partition: {
      dessin: "hoare",
      marquesAppel: (x) => [{ position: x.split, nom: "q", dans: "table" }],
      etat: etatHoare,
      pile: "avant",
    },
    counting_count: { dessin: "comptage", marques: marquesTableaux, etat: etatComptage },
    counting_sum: { dessin: "comptage", marques: marquesTableaux, etat: etatComptage },
    counting_place: { dessin: "comptage", marques: marquesTableaux, etat: etatComptage },
    counting_copy: { dessin: "comptage", marques: marquesTableaux, etat: etatComptage },
    radix_pass: { dessin: "radix", marques: marquesTableaux, etat: etatComptage },
  };

  // Every INTERVALLE calls, a copy of the table, so that a jump costs at
  // most that many calls.
  const INTERVALLE = 32;

  // Readies one trace: for every call, what it changed as typed arrays and
  // the values it overwrote; running counts; for every operation, the value
  // it overwrote; copies of the table to jump from. noms: the operations'
  // names by code, as the module gives them.
  function preparer(trace, noms) {
    const tri = K.TRIS[trace.letter];
    if (!tri) {
      throw new Error(`the page knows no sort named '${trace.letter}'`);
    }
    // The sort's kinds of step, each with its words and its drawing.
    const genres = new Map(tri.genres.map((g) => [K.GENRES[g].nom, K.GENRES[g]]));
    for (const nom of genres.keys()) {
      if (!DESSINS[nom]) {
        throw new Error(`the page draws no step of kind '${nom}', which ${tri.nom} makes`);
      }
    }
    for (const etape of trace.steps) {
      if (!genres.has(etape.kind)) {
        throw new Error(`${tri.nom} makes no step of kind '${etape.kind}'`);
      }
    }
    // The lines that make each operation: the names of its positions and a
    // compare's words.
    const lignes = new Map(tri.lignes.map((l) => [`${noms.indexOf(l.op)}@${l.ligne}`, l]));
    const n = trace.initial.length;
    const valeurs = BigInt64Array.from(trace.initial);
    const nbEtapes = trace.steps.length;
    const positions = new Array(nbEtapes);
    const apres = new Array(nbEtapes);
    const avant = new Array(nbEtapes);
    const cumulComparaisons = new Float64Array(nbEtapes + 1);
    const cumulMouvements = new Float64Array(nbEtapes + 1);
    const copies = [];
    trace.steps.forEach((etape, s) => {
      if (s % INTERVALLE === 0) {
        copies.push(valeurs.slice());
      }
      const m = etape.changes.length;
      const p = new Int32Array(m);
      const a = new BigInt64Array(m);
      const b = new BigInt64Array(m);
      etape.changes.forEach(([position, valeur], k) => {
        p[k] = position;
        a[k] = BigInt(valeur);
        b[k] = valeurs[position];
        valeurs[position] = a[k];
      });
      positions[s] = p;
      apres[s] = a;
      avant[s] = b;
      cumulComparaisons[s + 1] = cumulComparaisons[s] + etape.comparisons;
      cumulMouvements[s + 1] = cumulMouvements[s] + etape.moves;
    });
    if (nbEtapes % INTERVALLE === 0) {
      copies.push(valeurs.slice());
    }
    const ops = trace.operations && trace.operations.count > 0 ? trace.operations : null;
    let ancien = null;
    let finOps = null;
    if (ops) {
      ancien = new BigInt64Array(ops.count);
      const table = BigInt64Array.from(trace.initial);
      for (let k = 0; k < ops.count; k += 1) {
        ancien[k] = faireOp(ops, k, table);
      }
      finOps = Int32Array.from(trace.steps, (e) => e.opEnd);
    }
    // The least and greatest values; the bars' scale reaches 0 and 1 too.
    let min = null;
    let max = null;
    for (const v of trace.initial) {
      min = min === null || v < min ? v : min;
      max = max === null || v > max ? v : max;
    }
    // Quick sort: the number of calls after which each position is final,
    // as a placed pivot or in a part of fewer than two elements.
    const finaleApres = new Int32Array(n).fill(n < 2 ? 0 : -1);
    trace.steps.forEach((etape, s) => {
      if (etape.kind === "partition") {
        const q = etape.pivotPosition;
        finaleApres[q] = s + 1;
        for (const [debut, fin] of [
          [etape.first, q],
          [q + 1, etape.end],
        ]) {
          if (fin - debut < 2) {
            for (let k = debut; k < fin; k += 1) {
              finaleApres[k] = s + 1;
            }
          }
        }
      }
    });
    const bas = min !== null && min < 0n ? min : 0n;
    const haut = max !== null && max > 1n ? max : 1n;
    return {
      trace,
      lettre: trace.letter,
      label: trace.label,
      nom: trace.label.replace(/:\s*$/, ""),
      mouvements: trace.moves,
      opMouvement: noms.indexOf(tri.mouvement),
      // Why the sort is traced beside another (its letter, rival), in one
      // sentence, or null.
      enjeu: tri.enjeu ?? null,
      rival: tri.rival ?? null,
      genres,
      lignes,
      // What the panel draws: its first kind of step's drawing.
      dessin: DESSINS[K.GENRES[tri.genres[0]].nom].dessin,
      n,
      etapes: trace.steps,
      positions,
      apres,
      avant,
      cumulComparaisons,
      cumulMouvements,
      copies,
      ops,
      ancien,
      finOps,
      finaleApres,
      bas,
      haut,
      min,
      max,
    };
  }

  // Makes operation k on the table; returns the value it overwrote (or 0n).
  function faireOp(ops, k, table) {
    const a = ops.a[k];
    switch (ops.op[k]) {
      case SHIFT: {
        const b = ops.b[k];
        const vieux = table[b];
        table[b] = ops.v0[k];
        return vieux;
      }
      case WRITE:
        if (dans(ops, k, 0) !== TAB_A) {
          return 0n;
        }
      // falls through: a write into A
      case PLACE: {
        const vieux = table[a];
        table[a] = ops.v0[k];
        return vieux;
      }
      case EXCHANGE: {
        const b = ops.b[k];
        const t = table[a];
        table[a] = table[b];
        table[b] = t;
        return 0n;
      }
      case COMPARE:
      case COPY:
      case CLEAR:
      case COUNT:
      case SUM:
        return 0n;
      default:
        throw new Error(`the page makes no operation ${ops.op[k]}`);
    }
  }

  function defaireOp(p, k, table) {
    const { ops } = p;
    switch (ops.op[k]) {
      case SHIFT:
        table[ops.b[k]] = p.ancien[k];
        break;
      case WRITE:
        if (dans(ops, k, 0) === TAB_A) {
          table[ops.a[k]] = p.ancien[k];
        }
        break;
      case PLACE:
        table[ops.a[k]] = p.ancien[k];
        break;
      case EXCHANGE: {
        const a = ops.a[k];
        const b = ops.b[k];
        const t = table[a];
        table[a] = table[b];
        table[b] = t;
        break;
      }
      case COMPARE:
      case COPY:
      case CLEAR:
      case COUNT:
      case SUM:
        break;
      default:
        throw new Error(`the page undoes no operation ${ops.op[k]}`);
    }
  }

  // The positions operation k wrote.
  function ecritesPar(ops, k) {
    switch (ops.op[k]) {
      case SHIFT:
        return [ops.b[k]];
      case WRITE:
        return dans(ops, k, 0) === TAB_A ? [ops.a[k]] : [];
      case PLACE:
        return [ops.a[k]];
      case EXCHANGE:
        return ops.a[k] === ops.b[k] ? [ops.a[k]] : [ops.a[k], ops.b[k]];
      case COMPARE:
      case COPY:
      case CLEAR:
      case COUNT:
      case SUM:
        return [];
      default:
        throw new Error(`the page knows no operation ${ops.op[k]}`);
    }
  }

  function finEtape(p, s) {
    return s < 0 ? 0 : p.finOps ? p.finOps[s] : 0;
  }

  // A panel's cursor: the table as it stands, in the given view.
  function etatInitial(p, vue = "appels") {
    return { valeurs: BigInt64Array.from(p.trace.initial), etape: 0, op: 0, vue: p.ops ? vue : "appels" };
  }

  function longueur(p, vue) {
    return vue === "operations" && p.ops ? p.ops.count : p.etapes.length;
  }

  function position(p, e) {
    return e.vue === "operations" ? e.op : e.etape;
  }

  function finie(p, e) {
    return position(p, e) >= longueur(p, e.vue);
  }

  function appelSuivant(p, e) {
    const s = e.etape;
    const positions = p.positions[s];
    const apres = p.apres[s];
    for (let k = 0; k < positions.length; k += 1) {
      e.valeurs[positions[k]] = apres[k];
    }
    e.etape = s + 1;
    e.op = finEtape(p, s);
  }

  function appelPrecedent(p, e) {
    const s = e.etape - 1;
    const positions = p.positions[s];
    const avant = p.avant[s];
    for (let k = positions.length - 1; k >= 0; k -= 1) {
      e.valeurs[positions[k]] = avant[k];
    }
    e.etape = s;
    e.op = finEtape(p, s - 1);
  }

  // Calls made in full as the operations stand: those that end at or before op.
  function etapesFaites(p, op) {
    let bas = 0;
    let haut = p.etapes.length;
    while (bas < haut) {
      const milieu = (bas + haut) >> 1;
      if (p.finOps[milieu] <= op) {
        bas = milieu + 1;
      } else {
        haut = milieu;
      }
    }
    return bas;
  }

  function opSuivante(p, e) {
    faireOp(p.ops, e.op, e.valeurs);
    e.op += 1;
    while (e.etape < p.etapes.length && p.finOps[e.etape] <= e.op) {
      e.etape += 1;
    }
  }

  function opPrecedente(p, e) {
    e.op -= 1;
    defaireOp(p, e.op, e.valeurs);
    while (e.etape > 0 && p.finOps[e.etape - 1] > e.op) {
      e.etape -= 1;
    }
  }

  // One step forward in the state's view; false at the end.
  function avancer(p, e) {
    if (finie(p, e)) {
      return false;
    }
    if (e.vue === "operations") {
      opSuivante(p, e);
    } else {
      appelSuivant(p, e);
    }
    return true;
  }

  // One step back; false at the start.
  function reculer(p, e) {
    if (position(p, e) === 0) {
      return false;
    }
    if (e.vue === "operations") {
      opPrecedente(p, e);
    } else {
      appelPrecedent(p, e);
    }
    return true;
  }

  // To the table after `but` calls, by the shorter road: walking from here,
  // or from the nearest copy below.
  function allerAAppel(p, e, but) {
    if (e.vue === "operations" && e.op !== finEtape(p, e.etape - 1)) {
      // Inside a call: back to its start first.
      while (e.op > finEtape(p, e.etape - 1)) {
        opPrecedente(p, e);
      }
    }
    const depuisCopie = but % INTERVALLE;
    if (Math.abs(but - e.etape) > depuisCopie) {
      const c = Math.floor(but / INTERVALLE);
      e.valeurs.set(p.copies[c]);
      e.etape = c * INTERVALLE;
      e.op = finEtape(p, e.etape - 1);
    }
    while (e.etape < but) {
      appelSuivant(p, e);
    }
    while (e.etape > but) {
      appelPrecedent(p, e);
    }
  }

  // To step `cible` of the state's view (clamped).
  function allerA(p, e, cible) {
    const but = Math.max(0, Math.min(Math.trunc(cible), longueur(p, e.vue)));
    if (e.vue !== "operations") {
      allerAAppel(p, e, but);
      return;
    }
    if (Math.abs(but - e.op) > 64 || etapesFaites(p, but) !== e.etape) {
      allerAAppel(p, e, etapesFaites(p, but));
    }
    while (e.op < but) {
      opSuivante(p, e);
    }
    while (e.op > but) {
      opPrecedente(p, e);
    }
  }

  // The call shown: in the calls view the last one made; in the operations
  // view the one the last operation made belongs to. -1 before any.
  function appelMontre(p, e) {
    if (e.vue !== "operations") {
      return e.etape - 1;
    }
    return e.op === 0 ? -1 : etapesFaites(p, e.op - 1);
  }

  // Switches the view in place. From operations to calls, the call shown is
  // finished, so the operation shown before stays inside the call shown.
  function changerVue(p, e, vue) {
    if (vue === e.vue || (vue === "operations" && !p.ops)) {
      return;
    }
    if (vue === "appels") {
      const s = appelMontre(p, e);
      while (e.etape < s + 1) {
        opSuivante(p, e);
      }
    }
    e.vue = vue;
  }

  // What the last operation made (up to `op`) in call s sets or touches,
  // replayed from the call's start: the pseudocode's variables for the marks,
  // and the counts so far in the call.
  function rejouer(p, s, jusque) {
    const { ops } = p;
    const etape = p.etapes[s];
    const r = { comparaisons: 0, mouvements: 0, i: etape.first, teteG: etape.first, teteD: etape.middle };
    for (let k = etape.opFirst; k < jusque; k += 1) {
      const op = ops.op[k];
      if (op === COMPARE) {
        r.comparaisons += 1;
      }
      if (op === p.opMouvement) {
        r.mouvements += 1;
      }
      if (k === jusque - 1) {
        break;
      }
      if (op === EXCHANGE && ops.b[k] !== etape.end - 1) {
        r.i += 1;
      } else if (op === WRITE) {
        if (ops.run[k] === GAUCHE) {
          r.teteG += 1;
        } else {
          r.teteD += 1;
        }
      }
    }
    return r;
  }

  // The marks of the operation k: positions and names, as the pseudocode
  // names them. `dans` "table" marks the table; "runs" the runs of a merge as
  // they were before it. A kind of step that marks nothing of its own marks
  // the positions its line names (the description's lines).
  function touchees(p, s, k, r) {
    const { ops } = p;
    const etape = p.etapes[s];
    const marques = [];
    // The key and the pivot carry their values, which the table may no
    // longer hold where they are marked.
    const valeurs = { key: etape.key ?? variablesA(p, k).get("cle"), pivot: etape.pivot };
    const marquer = (position, nom, dans = "table") => {
      if (position >= 0) {
        marques.push({ position, nom, dans, valeur: valeurs[nom] });
      }
    };
    const c = { p, etape, ops, k, r, op: ops.op[k], a: ops.a[k], b: ops.b[k], marquer };
    const propres = DESSINS[etape.kind].marques;
    if (propres) {
      propres(c);
    } else {
      ligneDe(p, k).noms.forEach((nom, q) => {
        if (nom !== "") {
          marquer(q === 0 ? c.a : c.b, nom);
        }
      });
    }
    return marques;
  }

  // The description's line of operation k.
  function ligneDe(p, k) {
    const l = p.lignes.get(`${p.ops.op[k]}@${p.ops.line[k]}`);
    if (!l) {
      throw new Error(`${p.nom} makes no ${K.OPERATIONS[p.ops.op[k]]} at line ${p.ops.line[k]}`);
    }
    return l;
  }

  // Insertion: j walks down, the key above its gap.
  function marquesInsertion({ op, a, marquer }) {
    if (op === COMPARE) {
      marquer(a, "j");
      marquer(a + 1, "key");
    } else if (op === SHIFT) {
      marquer(a, "j");
      marquer(a, "key");
    } else {
      marquer(a - 1, "j");
      marquer(a, "key");
    }
  }

  // The partition: i, j and the pivot, which its last exchange puts at i.
  function marquesPartition({ etape, op, a, b, r, marquer }) {
    if (op === COMPARE) {
      marquer(r.i, "i");
      marquer(a, "j");
    } else if (b !== etape.end - 1) {
      marquer(a, "i");
      marquer(b, "j");
    } else {
      marquer(a, "i");
      marquer(a, "pivot");
      return;
    }
    marquer(etape.end - 1, "pivot");
  }

  // Shell sort: j walks down the key's chain by h, the key above its gap.
  function marquesShell({ etape, op, a, marquer }) {
    const h = etape.h;
    if (op === COMPARE) {
      marquer(a, "j");
      marquer(a + h, "key");
    } else if (op === SHIFT) {
      marquer(a, "j");
      marquer(a, "key");
    } else {
      marquer(a - h, "j");
      marquer(a, "key");
    }
  }

  // A merge: the runs' heads and where the next element is written.
  function marquesFusion({ etape, ops, k, op, a, b, r, marquer }) {
    if (op === COPY) {
      for (let q = a; q < b; q += 1) {
        marquer(q, "", "runs");
      }
    } else if (op === COMPARE) {
      marquer(a, "head", "runs");
      marquer(b, "head", "runs");
      // Each element written moved one head: the write position is
      // first + (teteG - first) + (teteD - middle).
      marquer(r.teteG + r.teteD - etape.middle, "write");
    } else {
      marquer(ops.run[k] === GAUCHE ? r.teteG : r.teteD, "head", "runs");
      marquer(a, "write");
    }
  }

  // Counting and radix sort: the positions the operation names in A, by
  // their names in the listing; those in C and B are marked in the state.
  function marquesTableaux({ p, ops, k, marquer }) {
    positionsDans(p, ops, k, TAB_A).forEach(({ position, nom }) => marquer(position, nom));
  }

  // The positions of operation k that lie in array `tableau`, each with its
  // name in the listing (the range a clear empties is marked whole).
  function positionsDans(p, ops, k, tableau) {
    const noms = ligneDe(p, k).noms;
    const r = [];
    if (ops.op[k] === CLEAR) {
      return r;
    }
    [ops.a[k], ops.b[k], ops.c ? ops.c[k] : -1].forEach((position, q) => {
      if (position >= 0 && q < noms.length && dans(ops, k, q) === tableau) {
        r.push({ position, nom: noms[q] });
      }
    });
    return r;
  }

  // The array operation k writes into: "A", "C" or "B".
  function ecritDans(p, k) {
    return K.TABLEAUX[dans(p.ops, k, 0)];
  }

  // The digit of v that radix sort's pass of rank r reads: that of v - m,
  // as an unsigned 64-bit number, in base 10.
  function chiffre(v, r, m) {
    return Number((BigInt.asUintN(64, BigInt(v) - BigInt(m)) / 10n ** BigInt(r)) % 10n);
  }

  // Everything the drawing and the words need at the state: the call shown,
  // its range, the cells changed by the step, the marks, the line of
  // pseudocode, the counts so far.
  function vue(p, e) {
    const s = appelMontre(p, e);
    const r = {
      appel: s,
      etape: s >= 0 ? p.etapes[s] : null,
      operation: -1,
      changees: [],
      marques: [],
      ligne: 0,
      comparaisons: p.cumulComparaisons[e.etape],
      mouvements: p.cumulMouvements[e.etape],
      runs: null,
    };
    if (s < 0) {
      if (p.dessin === "tas") {
        // Before the first sift, the table seen as the tree it is about to
        // be made a heap of.
        r.etat = {
          variables: [],
          pile: [],
          tas: { taille: p.n, chemin: [], l: -1, r: -1, plusGrand: -1, avant: true },
          finales: [],
        };
      }
      return r;
    }
    const etape = r.etape;
    if (e.vue === "operations") {
      const k = e.op - 1;
      const rejoue = rejouer(p, s, e.op);
      r.operation = k;
      r.changees = ecritesPar(p.ops, k);
      r.marques = touchees(p, s, k, rejoue);
      r.ligne = p.ops.line[k];
      if (e.etape === s) {
        r.comparaisons += rejoue.comparaisons;
        r.mouvements += rejoue.mouvements;
      }
    } else {
      r.changees = Array.from(p.positions[s]);
      r.marques = DESSINS[etape.kind].marquesAppel?.(etape) ?? [];
      r.ligne = p.genres.get(etape.kind).ligne;
    }
    if (DESSINS[etape.kind].runs) {
      r.runs = runsAvant(p, e, s);
    }
    r.etat = etatAlgorithme(p, e, s, r);
    return r;
  }

  // The pseudocode's variables that hold a value as operation k is made, as
  // the sort's description records them: a Map from name to value.
  function variablesA(p, k) {
    const { ops } = p;
    const table = p.trace.variables;
    const vars = new Map();
    if (!ops || !table || k < 0 || k >= ops.count) {
      return vars;
    }
    const noms = table.names;
    noms.forEach((nom, v) => {
      if ((table.defined[k] >> v) & 1) {
        vars.set(nom, table.values[k * noms.length + v]);
      }
    });
    return vars;
  }

  // The state of the algorithm at operation k of call s, or, in the calls
  // view, once call s is made: the variables as they are when the line of
  // the operation (in the calls view, of the call's last operation) runs,
  // and what the drawing shows of them.
  function etatAlgorithme(p, e, s, r) {
    const etape = p.etapes[s];
    const enOps = e.vue === "operations";
    const ops = p.ops;
    const derniere = ops ? etape.opEnd - 1 : -1;
    const k = enOps ? r.operation : derniere;
    const op = ops && k >= etape.opFirst ? ops.op[k] : -1;
    const vars = variablesA(p, k);
    const nombre = (nom, sinon) => (vars.has(nom) ? Number(vars.get(nom)) : sinon);
    const etat = { variables: [], pile: pile(p, s), enFin: !enOps };
    for (const [nom, valeur] of vars) {
      etat.variables.push([nom, valeur]);
    }
    DESSINS[etape.kind].etat(etat, { p, e, s, r, etape, enOps, ops, derniere, k, op, vars, nombre });
    return etat;
  }

  // The state of each kind of step, as etatAlgorithme gives it to them.

  // The variables named in `valeurs` set to those values, where they hold one.
  function apres(etat, valeurs) {
    etat.variables = etat.variables.map(([nom, v]) => [nom, nom in valeurs ? valeurs[nom] : v]);
  }

  // The key is out of the table from its line 3 to its place; its gap is
  // above j at a compare, where the value shifted came from once shifted.
  function etatInsertion(etat, { etape, enOps, ops, k, op, nombre }) {
    const j = nombre("j", etape.landsAt - 1);
    const leve = enOps && op !== PLACE;
    etat.cle = leve ? { valeur: etape.key, trou: op === SHIFT ? ops.a[k] : j + 1 } : null;
  }

  // [first, i) at most the pivot, [i, j) greater, [j, size - 1) not yet
  // seen, the pivot at size - 1 until its exchange puts it at i; the
  // positions already final.
  function etatPartition(etat, { p, s, etape, enOps, derniere, k, nombre }) {
    const place = !enOps || k === derniere;
    const i = place ? etape.pivotPosition : nombre("i", etape.first);
    const j = place ? i + 1 : nombre("j", etape.first);
    etat.regions = { first: etape.first, i, j, fin: etape.end, place };
    const faits = enOps && k !== derniere ? s : s + 1;
    etat.finales = [];
    for (let q = 0; q < p.n; q += 1) {
      if (p.finaleApres[q] >= 0 && p.finaleApres[q] <= faits) {
        etat.finales.push(q);
      }
    }
  }

  // ag and ad as tables of their own (not among the variables), the heads,
  // the part of A written so far. Once made, every cell of ag and ad taken
  // and the range written.
  function etatFusion(etat, { p, e, s, etape, enOps, op, vars, nombre }) {
    etat.variables = etat.variables.filter(([nom]) => nom !== "ag" && nom !== "ad");
    const { first, middle, end } = etape;
    const runs = runsAvant(p, e, s).valeurs;
    const fini = !enOps;
    const indg = fini ? middle - first : nombre("indg", 0);
    const indd = fini ? end - middle : nombre("indd", 0);
    const i = fini ? end : nombre("i", first);
    if (fini) {
      // Once made, the variables as the merge leaves them, as the drawing
      // shows them: the write and the head's step of its last operation made.
      apres(etat, { i, indg, indd });
    }
    etat.fusion = {
      first,
      middle,
      end,
      ag: fini || vars.has("ag") ? runs.slice(0, middle - first) : null,
      ad: fini || vars.has("ad") ? runs.slice(middle - first) : null,
      indg,
      indd,
      // A[first, ecrites) written so far, the line's write included.
      ecrites: fini ? end : op === WRITE ? i + 1 : vars.has("i") ? i : first,
    };
  }

  // Heap sort: the heap is A[0, taille); the sorted tail after it. Once
  // made, an extraction leaves a heap one smaller. The path sifted: from the
  // step's root down to i.
  function etatTas(etat, { p, r, etape, enOps, ops, k, op, vars, nombre }) {
    const fini = !enOps;
    const taille = fini
      ? etape.kind === "extraction"
        ? etape.landsAt
        : etape.end
      : vars.has("i")
        ? nombre("size", etape.end)
        : // The extraction's exchange leaves A[fin] in its final place.
          nombre("fin", etape.end - 1) + (op === EXCHANGE ? 0 : 1);
    const racine = etape.kind === "sift" ? etape.root : 0;
    if (fini && op === EXCHANGE && vars.has("plusGrand") && ops.b[k] === nombre("plusGrand", -1)) {
      // The sift's last exchange goes on down: i = plusGrand.
      apres(etat, { i: nombre("plusGrand", -1) });
    }
    const i = fini ? -1 : nombre("i", -1);
    const chemin = [];
    for (let q = i; q >= racine; q = Math.floor((q - 1) / 2)) {
      chemin.unshift(q);
      if (q === 0) {
        break;
      }
    }
    etat.tas = {
      taille,
      chemin: i >= 0 ? chemin : [],
      l: fini ? -1 : nombre("l", -1),
      r: fini ? -1 : nombre("r", -1),
      plusGrand: fini ? -1 : nombre("plusGrand", -1),
    };
    if (fini) {
      // Once made, the nodes the call changed, and the deepest of them, or
      // the sift's root when it changed none, as the node to show.
      etat.tas.changes = r.changees.filter((q) => q < taille);
      etat.tas.foyer = Math.max(racine, ...etat.tas.changes);
    }
    etat.finales = [];
    for (let q = taille; q < p.n; q += 1) {
      etat.finales.push(q);
    }
  }

  // The positions [debut, fin) of the table, as a list.
  function suite(debut, fin) {
    return Array.from({ length: Math.max(0, fin - debut) }, (_, q) => debut + q);
  }

  // Selection sort: [0, i) final, and A[i] too once exchanged with A[m];
  // the part of [i, n) that j's scan has seen. m, the smallest so far, is
  // marked by its line. After the last step the whole table is final.
  function etatSelection(etat, { p, s, etape, enOps, derniere, k, op, nombre }) {
    const i = etape.landsAt;
    const fait = !enOps || k === derniere;
    etat.finales = suite(0, fait && s === p.etapes.length - 1 ? p.n : fait ? i + 1 : i);
    if (!fait) {
      etat.vus = { debut: i, fin: op === EXCHANGE ? p.n : nombre("j", i) + 1 };
    }
  }

  // Bubble sort: (i, n) final before the pass, [i, n) after it; the whole
  // table once a pass exchanged nothing, or after the last pass.
  function etatBulles(etat, { p, s, etape, enOps, derniere, k }) {
    const i = etape.landsAt;
    const fini = !enOps || k === derniere;
    const tout = fini && (etape.moves === 0 || s === p.etapes.length - 1);
    etat.finales = suite(tout ? 0 : fini ? i : i + 1, p.n);
  }

  // Shell sort: at an operation, the chain of the key being inserted picked
  // out from the others, and the key out of the table above its gap, as in
  // insertion: j + h at a compare, where the value shifted came from once
  // shifted. Once the pass is made, every chain is sorted: none is shown.
  function etatShell(etat, { etape, enOps, ops, k, op, vars, nombre }) {
    if (!enOps || !vars.has("i")) {
      return;
    }
    const h = etape.h;
    const i = nombre("i", h);
    etat.chaine = { reste: i % h, pas: h };
    const j = nombre("j", i - h);
    etat.cle = op !== PLACE ? { valeur: vars.get("cle"), trou: op === SHIFT ? ops.a[k] : j + h } : null;
  }

  // Hoare's partition: i and j close in from both ends about x; the part
  // i has passed is at most x, the part j has passed at least x. Once made,
  // [first, q] and [q + 1, size), the split.
  function etatHoare(etat, { etape, enOps, derniere, k, op, nombre }) {
    const { first, end } = etape;
    if (!enOps || k === derniere) {
      etat.parts = { first, gauche: etape.split + 1, droite: etape.split + 1, fin: end };
      return;
    }
    const fait = op === EXCHANGE;
    const i = nombre("i", first - 1);
    const j = nombre("j", end);
    etat.parts = {
      first,
      gauche: Math.max(first, fait ? i + 1 : i),
      droite: Math.min(end, fait ? j : j + 1),
      fin: end,
    };
  }

  // Counting sort's C and B, or a radix pass's: as the step before left
  // them, then the step's operations up to k replayed on them (C and B have
  // no copy at each operation); once made, as the step leaves them. The
  // cells the operation (or the step) wrote in each, those it reads, and B's
  // cells not yet written, which a phase or a pass writes afresh. A radix
  // pass shows, once made, its ten counts: how many values have each digit.
  function etatComptage(etat, { p, e, s, etape, enOps, ops, k }) {
    const avant = s > 0 ? p.etapes[s - 1] : null;
    const radix = etape.kind === "radix_pass";
    let C = avant && !radix ? avant.counts.slice() : new BigInt64Array(0);
    let B = avant ? avant.output.slice() : new BigInt64Array(0);
    // B's cells written: a phase of placing or a pass writes B afresh; the
    // copy back reads it whole.
    let ecrites = new Uint8Array(p.n).fill(etape.kind === "counting_copy" ? 1 : 0);
    const changeesC = new Set();
    const changeesB = new Set();
    const marques = { C: [], B: [] };
    if (!enOps) {
      C = etape.counts;
      B = etape.output.length > 0 ? etape.output : B;
      ecrites = new Uint8Array(p.n).fill(etape.output.length > 0 ? 1 : 0);
      const avantC = avant && !radix ? avant.counts : null;
      if (!radix) {
        C.forEach((c, q) => (!avantC || avantC[q] !== c ? changeesC.add(q) : null));
      }
      if (etape.kind === "counting_place" || radix) {
        B.forEach((_, q) => changeesB.add(q));
      }
      if (radix) {
        // The ten counts of the pass's digit, over the table.
        C = new BigInt64Array(10);
        for (const v of e.valeurs) {
          C[chiffre(v, etape.digit, etape.m)] += 1n;
        }
      }
    } else {
      for (let q = etape.opFirst; q <= k; q += 1) {
        const op = ops.op[q];
        const a = ops.a[q];
        const derniere = q === k;
        if (op === CLEAR) {
          C = new BigInt64Array(ops.b[q] - a);
          if (derniere) {
            C.forEach((_, x) => changeesC.add(x));
          }
        } else if (op === COUNT) {
          C[ops.b[q]] = ops.v1[q];
        } else if (op === SUM) {
          C[a] = ops.v0[q];
        } else if (op === WRITE && dans(ops, q, 0) === TAB_B) {
          if (B.length === 0) {
            B = new BigInt64Array(p.n);
          }
          B[a] = ops.v0[q];
          ecrites[a] = 1;
          C[ops.c[q]] = ops.v1[q];
        }
        if (derniere && op !== CLEAR) {
          // The cells the operation names: written ones changed, all marked.
          marques.C = positionsDans(p, ops, q, TAB_C);
          marques.B = positionsDans(p, ops, q, TAB_B);
          if (op === COUNT) {
            changeesC.add(ops.b[q]);
          } else if (op === SUM) {
            changeesC.add(a);
          } else if (op === WRITE && dans(ops, q, 0) === TAB_B) {
            changeesB.add(a);
            changeesC.add(ops.c[q]);
          }
        }
      }
    }
    etat.comptage = {
      radix,
      min: radix ? 0n : etape.min,
      C,
      B: B.length > 0 ? B : null,
      ecrites,
      changeesC: [...changeesC],
      changeesB: [...changeesB],
      marquesC: marques.C,
      marquesB: marques.B,
      // Once a pass is made, C stands for its ten counts.
      comptes: radix && !enOps,
    };
    if (radix) {
      etat.chiffre = { r: etape.digit, m: etape.m };
    }
  }

  // The calls in progress around call s, outermost first, s last: for quick
  // sort the partitions before it whose range holds its range (they ran at
  // the start of their calls), for merge sort the merges after it (they run
  // at the end of theirs).
  function pile(p, s) {
    const etape = p.etapes[s];
    // Whether the enclosing calls' steps come before (a partition, made at
    // its call's start) or after (a merge, made at its end), or none.
    const ordre = DESSINS[etape.kind].pile;
    if (!ordre) {
      return [];
    }
    const contient = (x) => x.first <= etape.first && etape.end <= x.end;
    const appels = [];
    if (ordre === "avant") {
      for (let q = 0; q < s; q += 1) {
        if (contient(p.etapes[q]) && p.etapes[q].depth < etape.depth) {
          appels.push(p.etapes[q]);
        }
      }
    } else {
      for (let q = p.etapes.length - 1; q > s; q -= 1) {
        if (contient(p.etapes[q]) && p.etapes[q].depth < etape.depth) {
          appels.push(p.etapes[q]);
        }
      }
    }
    // Only one ancestor at each depth: the nearest.
    const parProfondeur = new Map();
    for (const x of appels) {
      parProfondeur.set(x.depth, x);
    }
    const liste = [...parProfondeur.values()].sort((a, b) => a.depth - b.depth);
    return [...liste, etape].map((x) => ({ first: x.first, end: x.end, courant: x === etape }));
  }

  // The runs of merge s as they were before it: the values it overwrote
  // where it changed the table, the table elsewhere.
  function runsAvant(p, e, s) {
    const etape = p.etapes[s];
    const valeurs = e.valeurs.slice(etape.first, etape.end);
    const positions = p.positions[s];
    const avant = p.avant[s];
    for (let k = 0; k < positions.length; k += 1) {
      valeurs[positions[k] - etape.first] = avant[k];
    }
    return { first: etape.first, middle: etape.middle, end: etape.end, valeurs };
  }

  function plage(first, end) {
    return `[${first}, ${end})`;
  }

  // Words of the description's (a template of {names}, each a field of
  // `valeurs`, or a difference of two, "{a-first}") with the values put in.
  function remplir(modele, valeurs) {
    return modele.replace(/\{(\w+)(?:-(\w+))?\}/g, (_, x, y) => {
      if (valeurs[x] === undefined || (y !== undefined && valeurs[y] === undefined)) {
        throw new Error(`no value of '${y === undefined ? x : `${x}-${y}`}' for the words '${modele}'`);
      }
      return y === undefined ? String(valeurs[x]) : String(Number(valeurs[x]) - Number(valeurs[y]));
    });
  }

  // One call in words, e.g. "partition [0, 40), pivot 21 → position 7,
  // 39 comparisons, 8 exchanges": the kind's words, then the counts.
  function decrireAppel(p, etape) {
    const comptes = `${L.pluriel(etape.comparisons, "comparaisons")}, ${L.plurielProgramme(etape.moves, p.mouvements)}`;
    return `${remplir(L.programme(p.genres.get(etape.kind).appel), etape)}, ${comptes}`;
  }

  function oui(tient) {
    return L.mot(tient ? "vrai" : "faux");
  }

  // One operation in words, e.g. "compare 27 at position 3 with the pivot
  // 43: 27 ≤ 43 is true".
  function decrireOp(p, s, k) {
    const { ops } = p;
    const etape = p.etapes[s];
    const a = ops.a[k];
    const b = ops.b[k];
    const v0 = ops.v0[k];
    const v1 = ops.v1[k];
    const run = L.mot(ops.run[k] === GAUCHE ? "gauche" : "droite");
    switch (ops.op[k]) {
      case COMPARE: {
        // The compare's words are its line's, in the description.
        const mots = ligneDe(p, k).mots;
        if (!mots) {
          throw new Error(`${p.nom}'s compare at line ${ops.line[k]} has no words`);
        }
        return remplir(L.programme(mots), { ...etape, a, b, v0, v1, result: oui(ops.result[k]) });
      }
      case SHIFT:
        return L.mot("decale", { v: v0, a, b });
      case PLACE:
        return L.mot("pose", { v: v0, a });
      case EXCHANGE:
        return a === b ? L.mot("echangeSoi", { a, v: v0 }) : L.mot("echange", { v0, a, v1, b });
      case COPY:
        return L.mot("copie", { plage: plage(a, b), run });
      case WRITE:
        if (dans(ops, k, 0) === TAB_B) {
          return L.mot("ecritB", { v: v0, a, b, c: ops.c[k], w: v1 });
        }
        if (dans(ops, k, 1) === TAB_B) {
          return L.mot("recopie", { v: v0, a, b });
        }
        return L.mot("ecrit", { v: v0, run, a });
      case CLEAR:
        return L.mot("efface", { a, b });
      case COUNT:
        return L.mot("compte", { v: v0, a, b, w: v1 });
      case SUM:
        return L.mot("cumule", { v: v0, a, b, w: v1 });
      default:
        throw new Error(`no words for the operation ${ops.op[k]}`);
    }
  }

  // The state in words, for the page and its live region.
  function decrire(p, e) {
    const n = longueur(p, e.vue);
    const k = position(p, e);
    const s = appelMontre(p, e);
    if (s < 0) {
      return L.mot("debut", { pas: L.pluriel(n, "pas") });
    }
    if (e.vue === "operations") {
      return L.mot("pasOp", { k, n, op: decrireOp(p, s, e.op - 1), appel: decrireCourt(p, p.etapes[s]) });
    }
    return L.mot("pasAppel", { k, n, appel: decrireAppel(p, p.etapes[s]) });
  }

  function decrireCourt(p, etape) {
    return remplir(L.programme(p.genres.get(etape.kind).court), etape);
  }

  // The longest of the state's words in a view, so that the page can keep
  // room for it: every call's, and the operations', at most `limite` of them
  // spread over the trace.
  function plusLongue(p, vue, limite = 4000) {
    let longue = decrire(p, etatInitial(p, vue));
    const garder = (t) => {
      if (t.length > longue.length) {
        longue = t;
      }
    };
    if (vue === "operations" && p.ops) {
      const n = p.ops.count;
      const pas = Math.max(1, Math.floor(n / limite));
      let s = 0;
      for (let k = 0; k < n; k += pas) {
        while (p.etapes[s].opEnd <= k) {
          s += 1;
        }
        garder(L.mot("pasOp", { k: n, n, op: decrireOp(p, s, k), appel: decrireCourt(p, p.etapes[s]) }));
      }
    } else {
      const n = p.etapes.length;
      for (const etape of p.etapes) {
        garder(L.mot("pasAppel", { k: n, n, appel: decrireAppel(p, etape) }));
      }
    }
    return longue;
  }

  // The table at the state in words, for the drawing's label: its values in
  // order up to ENUMEREES of them, else how many and the least and greatest.
  const ENUMEREES = 40;

  function decrireTable(p, e) {
    const n = e.valeurs.length;
    if (n === 0) {
      return L.mot("tableVide");
    }
    const combien = L.mot("valeursMontrees", { valeurs: L.pluriel(n, "valeursN") });
    if (n <= ENUMEREES) {
      return L.mot("dansLOrdre", { combien, liste: e.valeurs.join(", ") });
    }
    return L.mot("duMoindre", { combien, min: p.min, max: p.max });
  }

  // Whether the last step made sounds, and the value that gives its pitch: a
  // comparison or a write (shift, place, exchange, write) sounds; a copy does
  // not. In the calls view, the call's last operation that sounds.
  function valeurSonore(p, e) {
    if (!p.ops) {
      return null;
    }
    const s = appelMontre(p, e);
    if (s < 0) {
      return null;
    }
    const premier = e.vue === "operations" ? e.op - 1 : p.etapes[s].opEnd - 1;
    const dernier = e.vue === "operations" ? e.op - 1 : p.etapes[s].opFirst;
    for (let k = premier; k >= dernier; k -= 1) {
      // A copy, a clear and a sum write no value of the table.
      if (![COPY, CLEAR, SUM].includes(p.ops.op[k])) {
        return p.ops.v0[k];
      }
    }
    return null;
  }

  // A table given as the next step's, checked against the sort's, in
  // tri_trace --answer's words: "right", "wrong at A[k]: the sort gives X,
  // the answer has Y", or how many values it has against the table's.
  // nom: the array given, A (the table), or counting sort's C or B.
  function verifierTable(attendue, donnee, nom = "A") {
    if (donnee.length !== attendue.length) {
      return nom === "A"
        ? L.mot("nombreFaux", { valeurs: L.pluriel(donnee.length, "valeursN"), n: attendue.length })
        : L.mot("nombreFauxTableau", { valeurs: L.pluriel(donnee.length, "valeursN"), nom, n: attendue.length });
    }
    for (let k = 0; k < attendue.length; k += 1) {
      if (attendue[k] !== donnee[k]) {
        return nom === "A"
          ? L.mot("fauxA", { k, attendue: attendue[k], donnee: donnee[k] })
          : L.mot("fauxTableau", { nom, k, attendue: attendue[k], donnee: donnee[k] });
      }
    }
    return L.mot("juste");
  }

  // The positions of A the next operation names: those it compares, moves
  // or writes, a copy's run; for a merge's compare, where its heads were.
  function aToucher(p, e) {
    if (!p.ops || e.op >= p.ops.count) {
      return [];
    }
    const k = e.op;
    const { ops } = p;
    const a = ops.a[k];
    const b = ops.b[k];
    switch (ops.op[k]) {
      case COPY:
        return Array.from({ length: Math.max(0, b - a) }, (_, q) => a + q);
      case PLACE:
      case WRITE:
        return [a];
      default:
        return b >= 0 && b !== a ? [a, b].sort((x, y) => x - y) : [a];
    }
  }

  function positions(liste) {
    return liste.length === 0 ? L.mot("aucune") : liste.map((q) => `A[${q}]`).join(", ");
  }

  // Positions chosen as those the next operation touches, checked.
  function verifierPositions(p, e, choisies) {
    const voulues = aToucher(p, e);
    const donnees = [...choisies].sort((x, y) => x - y);
    if (voulues.length === donnees.length && voulues.every((q, k) => q === donnees[k])) {
      return L.mot("juste");
    }
    return L.mot("positionsFaux", { voulues: positions(voulues), donnees: positions(donnees) });
  }

  return {
    ecritDans,
    verifierTable,
    verifierPositions,
    aToucher,
    preparer,
    etatInitial,
    longueur,
    position,
    finie,
    avancer,
    reculer,
    allerA,
    appelMontre,
    changerVue,
    vue,
    decrire,
    decrireAppel,
    decrireOp,
    decrireTable,
    plusLongue,
    valeurSonore,
  };
})();

if (typeof module !== "undefined") {
  module.exports = Pas;
}
