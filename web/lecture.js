// Playing, apart from the page so that node can test it: which panels play,
// the race between them, and the timer that says how many ticks are due.
//
// The play state is only the set of panels that play: starting and pausing
// move nothing, rewinding is the caller's, and the speed belongs to the timer
// alone, so changing it moves no panel. A panel is anything with `finie()` and
// `avancer()`; in a race, one that has `jusque(travail)` and `total()` is
// moved to the work given, in the race's unit (an operation, a comparison, an
// element moved, an array access), so that several operations may go in one
// tick and none in another: the race is paced by work, in that unit.
//
// A classic script: in the page it defines the global `Lecture`; under node
// it is also a CommonJS module.

"use strict";

const Lecture = (() => {
  const L = typeof Langue !== "undefined" ? Langue : require("./langue.js");
  function creer() {
    return { joueurs: new Set(), course: null };
  }

  function joue(l, index) {
    return index === undefined ? l.joueurs.size > 0 : l.joueurs.has(index);
  }

  // Plays the panels given; those at their end stay there. It moves nothing.
  function jouer(l, indices, panneaux) {
    l.course = null;
    for (const k of indices) {
      if (!panneaux[k].finie()) {
        l.joueurs.add(k);
      }
    }
  }

  // Pauses the panels given (all when none is given); the race ends with
  // them. Nothing moves.
  function arreter(l, indices) {
    for (const k of indices ?? [...l.joueurs]) {
      l.joueurs.delete(k);
    }
    if (l.joueurs.size === 0) {
      l.course = null;
    }
  }

  // Which of the panels given Play should rewind first: all of them when
  // none plays and every one is at its end, so that Play after the end plays
  // again; else none. Rewinding is the caller's, apart from playing.
  function aRembobiner(l, indices, panneaux) {
    const fini = indices.every((k) => !l.joueurs.has(k) && panneaux[k].finie());
    return fini ? indices : [];
  }

  // Play or pause: pauses the panels given when any of them plays, else
  // plays them.
  function basculer(l, indices, panneaux) {
    if (indices.some((k) => l.joueurs.has(k))) {
      arreter(l, indices);
    } else {
      jouer(l, indices, panneaux);
    }
  }

  // The race: every panel, one unit of work per tick. The page puts the
  // panels at their start in the operations view first, so that a step is
  // one operation, and gives them their work's cumulated cost.
  function courir(l, panneaux) {
    l.joueurs = new Set(panneaux.keys());
    l.course = { tics: 0, arrivees: [] };
    for (const k of l.joueurs) {
      if (panneaux[k].finie()) {
        l.joueurs.delete(k);
        l.course.arrivees.push({ index: k, tics: 0 });
      }
    }
  }

  // n ticks (1 when not given): n steps in every panel that plays, or in a
  // race every panel moved to the work of the race's ticks. Returns the panels
  // moved; a panel that reaches its end stops, and in a race takes its place
  // at its whole work, whatever the ticks of the last frame.
  function tic(l, panneaux, n = 1) {
    const bouges = [];
    if (l.joueurs.size === 0) {
      return bouges;
    }
    if (l.course) {
      l.course.tics += n;
    }
    for (const k of [...l.joueurs]) {
      const p = panneaux[k];
      if (l.course && p.jusque) {
        p.jusque(l.course.tics);
      } else {
        for (let m = 0; m < n && !p.finie(); m += 1) {
          p.avancer();
        }
      }
      bouges.push(k);
      if (p.finie()) {
        l.joueurs.delete(k);
        const tics = l.course && p.total ? p.total() : l.course?.tics;
        l.course?.arrivees.push({ index: k, tics });
      }
    }
    return bouges;
  }

  // A panel's place in the race, once it has finished: 1 + the number of
  // panels that finished in fewer ticks, so that panels of equal work share
  // their place, with `ex` true when shared (1st, 1st, 3rd). null while it runs.
  function place(l, index) {
    const arrivees = l.course?.arrivees ?? [];
    const a = arrivees.find((x) => x.index === index);
    if (!a) {
      return null;
    }
    const avant = arrivees.filter((x) => x.tics < a.tics).length;
    const egaux = arrivees.filter((x) => x.tics === a.tics).length;
    return { rang: avant + 1, ex: egaux > 1 };
  }

  // What a tick of the race costs, in each unit the page offers: per kind
  // of operation, its cost from the operation's positions a and b (b is -1
  // where it has one). A comparison reads the cells it names; a shift reads
  // one and writes the next; an exchange moves two elements, reading and
  // writing each; a merge's copy of a run [a, b) into its buffer moves its
  // b - a elements, each read and written; a write back into the table reads
  // the buffer and writes the table; placing a key writes one cell.
  // Counting and radix sort's counts C are array accesses too, not element
  // moves: clearing C[a, b) writes b - a cells, counting A[j] reads it and
  // reads and writes its count, a sum reads two counts and writes one;
  // writing A[j] into B reads A[j] and its count, writes B and the count
  // (`dans`, the arrays of the positions: B for a, in bits 0 and 1).
  const DANS_B = 2;
  const UNITES = {
    operations: {
      get mots() {
        return L.mot("motsOperations");
      },
      cout: () => 1,
    },
    comparisons: {
      get mots() {
        return L.mot("motsComparaisons");
      },
      cout: (op) => (op === "compare" ? 1 : 0),
    },
    moves: {
      get mots() {
        return L.mot("motsMouvements");
      },
      cout: (op, a, b) => ({ shift: 1, place: 1, write: 1, exchange: 2, copy: b - a })[op] ?? 0,
    },
    accesses: {
      get mots() {
        return L.mot("motsAcces");
      },
      cout: (op, a, b, dans = 0) =>
        ({
          compare: b < 0 ? 1 : 2,
          shift: 2,
          place: 1,
          write: (dans & 3) === DANS_B ? 4 : 2,
          exchange: 4,
          copy: 2 * (b - a),
          clear: b - a,
          count: 3,
          sum: 3,
        })[op] ?? 0,
    },
  };

  // The work done after each number of operations of `ops` (the module's
  // operations: op, a, b), in `unite`: cumul[k] is the cost of the first k.
  function cumul(ops, noms, unite) {
    const { cout } = UNITES[unite];
    const c = new Float64Array(ops.op.length + 1);
    for (let k = 0; k < ops.op.length; k += 1) {
      c[k + 1] = c[k] + cout(noms[ops.op[k]], ops.a[k], ops.b[k], ops.in ? ops.in[k] : 0);
    }
    return c;
  }

  // The speed slider's positions: 1 to 60 steps per second, then doubling
  // every two positions up to full speed, 60 * 2^10 steps per second, so
  // that a race of 1000 values ends within a minute in any unit.
  const PLEINE = 80;

  function vitesseDe(position) {
    return position <= 60 ? position : Math.round(60 * 2 ** ((position - 60) / 2));
  }

  // The timer: ticks due from the time given (ms, as requestAnimationFrame
  // gives it), at `vitesse` ticks per second. At most a tenth of a second's
  // ticks a call (and at least MAX), so that a page left in the background
  // does not race on its return.
  const MAX = 4;

  function minuterie(vitesse) {
    return { vitesse, origine: null, faits: 0 };
  }

  function demarrer(m, temps) {
    m.origine = temps;
    m.faits = 0;
  }

  function dus(m, temps) {
    if (m.origine === null) {
      demarrer(m, temps);
    }
    const total = Math.floor(((temps - m.origine) * m.vitesse) / 1000);
    const n = total - m.faits;
    const plafond = Math.max(MAX, Math.ceil(m.vitesse / 10));
    if (n > plafond) {
      demarrer(m, temps);
      return plafond;
    }
    m.faits = total;
    return n;
  }

  // A new speed counts from now; it moves nothing.
  function changerVitesse(m, vitesse, temps) {
    m.vitesse = vitesse;
    if (m.origine !== null) {
      demarrer(m, temps);
    }
  }

  return {
    creer,
    joue,
    jouer,
    arreter,
    aRembobiner,
    basculer,
    courir,
    tic,
    place,
    UNITES,
    cumul,
    PLEINE,
    vitesseDe,
    minuterie,
    demarrer,
    dus,
    changerVitesse,
  };
})();

if (typeof module !== "undefined") {
  module.exports = Lecture;
}
