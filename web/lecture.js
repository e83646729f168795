// Playing, apart from the page so that node can test it: which panels play,
// the race between them, and the timer that says how many ticks are due.
//
// The play state is only the set of panels that play: starting and pausing
// move nothing, rewinding is the caller's, and the speed belongs to the timer
// alone, so changing it moves no panel. A panel is anything with `finie()` and
// `avancer()`.
//
// A classic script: in the page it defines the global `Lecture`; under node
// it is also a CommonJS module.

"use strict";

const Lecture = (() => {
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

  // The race: every panel, one step per tick. The page puts the panels at
  // their start in the operations view first, so that a step is one
  // operation, the same amount of work in every panel.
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

  // One tick: one step in every panel that plays. Returns the panels moved;
  // a panel that reaches its end stops, and in a race takes its place.
  function tic(l, panneaux) {
    const bouges = [];
    if (l.joueurs.size === 0) {
      return bouges;
    }
    if (l.course) {
      l.course.tics += 1;
    }
    for (const k of [...l.joueurs]) {
      const p = panneaux[k];
      p.avancer();
      bouges.push(k);
      if (p.finie()) {
        l.joueurs.delete(k);
        l.course?.arrivees.push({ index: k, tics: l.course.tics });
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

  // The timer: ticks due from the time given (ms, as requestAnimationFrame
  // gives it), at `vitesse` ticks per second. At most MAX a call, so that a
  // page left in the background does not race on its return.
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
    if (n > MAX) {
      demarrer(m, temps);
      return MAX;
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
    minuterie,
    demarrer,
    dus,
    changerVitesse,
  };
})();

if (typeof module !== "undefined") {
  module.exports = Lecture;
}
