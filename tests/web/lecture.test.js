// Playing under node's test runner: the race's pacing, play and pause, the
// timer, and a change of speed while panels play, over the hand-written
// traces of modeles.js stepped by the page's own stepping.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const Pas = require("../../web/pas.js");
const Lecture = require("../../web/lecture.js");
const { insertion, rapide, fusion, NOMS } = require("./modeles.js");

// The three panels as the page holds them, in a view.
function panneaux(vue) {
  return [insertion, rapide, fusion].map((trace) => {
    const p = Pas.preparer(trace, NOMS);
    const e = Pas.etatInitial(p, vue);
    return { p, e, finie: () => Pas.finie(p, e), avancer: () => Pas.avancer(p, e) };
  });
}

function rembobineur(ps) {
  return (k) => Pas.allerA(ps[k].p, ps[k].e, 0);
}

function positions(ps) {
  return ps.map((x) => Pas.position(x.p, x.e));
}

test("the race: one operation per tick in every panel, so each finishes after its own count", () => {
  const ps = panneaux("operations");
  const l = Lecture.creer();
  // Start the race from anywhere: every panel goes back to its start.
  Pas.allerA(ps[1].p, ps[1].e, 5);
  ps.forEach((_, k) => rembobineur(ps)(k));
  Lecture.courir(l, ps);
  assert.deepEqual(positions(ps), [0, 0, 0]);
  const suivies = [];
  while (Lecture.joue(l)) {
    Lecture.tic(l, ps);
    suivies.push(positions(ps));
  }
  // 7, 11 and 12 operations (worked out by hand in modeles.js).
  assert.deepEqual(
    l.course.arrivees.map((a) => [a.index, a.tics]),
    [
      [0, 7],
      [1, 11],
      [2, 12],
    ],
  );
  // Every tick moved each unfinished panel by exactly one operation.
  assert.deepEqual(suivies[0], [1, 1, 1]);
  assert.deepEqual(suivies[6], [7, 7, 7]);
  assert.deepEqual(suivies[9], [7, 10, 10]);
  assert.deepEqual(suivies.at(-1), [7, 11, 12]);
  assert.equal(suivies.length, 12);
});

test("a change of speed while panels play moves none of them, and finished panels stay finished", () => {
  const ps = panneaux("operations");
  const l = Lecture.creer();
  const m = Lecture.minuterie(10);
  Lecture.jouer(l, [0, 1, 2], ps);
  Lecture.demarrer(m, 1000);
  let temps = 1000;
  // Run the ticks the timer gives until insertion is done.
  while (!ps[0].finie()) {
    temps += 100;
    for (let n = Lecture.dus(m, temps); n > 0; n -= 1) {
      Lecture.tic(l, ps);
    }
  }
  const avant = positions(ps);
  assert.deepEqual(avant, [7, 7, 7]);
  Lecture.changerVitesse(m, 60, temps);
  assert.deepEqual(positions(ps), avant);
  assert.equal(Lecture.dus(m, temps), 0);
  assert.ok(Lecture.joue(l, 1) && Lecture.joue(l, 2) && !Lecture.joue(l, 0));
  // At 60 per second, 50 ms later 3 ticks are due.
  assert.equal(Lecture.dus(m, temps + 50), 3);
  Lecture.tic(l, ps);
  assert.deepEqual(positions(ps), [7, 8, 8]);
  Lecture.changerVitesse(m, 1, temps + 60);
  assert.deepEqual(positions(ps), [7, 8, 8]);
  // Play on to the end: insertion was never sent back.
  while (Lecture.joue(l)) {
    Lecture.tic(l, ps);
  }
  assert.deepEqual(positions(ps), [7, 11, 12]);
});

test("play and pause: Play at the end plays again from the start, Pause moves nothing", () => {
  const ps = panneaux("appels");
  const l = Lecture.creer();
  const rembobiner = rembobineur(ps);
  // Play as the page does it: what to rewind, rewound, then play or pause.
  const play = (indices) => {
    Lecture.aRembobiner(l, indices, ps).forEach(rembobiner);
    Lecture.basculer(l, indices, ps);
  };
  Pas.allerA(ps[0].p, ps[0].e, 2);
  // One panel at its end among others: it stays at its end.
  play([0, 1, 2]);
  assert.deepEqual([...l.joueurs], [1, 2]);
  Lecture.tic(l, ps);
  assert.deepEqual(positions(ps), [2, 1, 1]);
  play([0, 1, 2]);
  assert.equal(Lecture.joue(l), false);
  assert.deepEqual(positions(ps), [2, 1, 1]);
  // Every panel given at its end: all start again.
  play([0]);
  assert.deepEqual(positions(ps), [0, 1, 1]);
  assert.deepEqual([...l.joueurs], [0]);
  // One panel pausing leaves the others playing.
  Lecture.jouer(l, [1], ps);
  play([0]);
  assert.deepEqual([...l.joueurs], [1]);
  // Playing itself never moves a panel, even at its end.
  Pas.allerA(ps[2].p, ps[2].e, 2);
  Lecture.jouer(l, [2], ps);
  assert.deepEqual(positions(ps), [0, 1, 2]);
  assert.deepEqual([...l.joueurs], [1]);
});

test("the timer gives ticks at its speed, at most four at a time", () => {
  const m = Lecture.minuterie(4);
  const dus = [0, 100, 250, 500, 1000, 5000, 5100, 5250].map((t) => Lecture.dus(m, t));
  assert.deepEqual(dus, [0, 0, 1, 1, 2, 4, 0, 1]);
});

// Panels that need `n` steps each, for the race's places.
function panneauxDe(...longueurs) {
  return longueurs.map((n) => {
    const x = { fait: 0 };
    x.finie = () => x.fait >= n;
    x.avancer = () => {
      x.fait += 1;
    };
    return x;
  });
}

test("the race's places: equal work shares a place, the next one comes after all who share it", () => {
  // Each row: the panels' work, then each one's place and whether it is shared.
  const cas = [
    [
      [7, 11, 12],
      ["1", "2", "3"],
    ],
    [
      [0, 0, 0],
      ["1=", "1=", "1="],
    ],
    [
      [0, 0, 5],
      ["1=", "1=", "3"],
    ],
    [
      [3, 3, 3],
      ["1=", "1=", "1="],
    ],
    [
      [4, 2, 4],
      ["2=", "1", "2="],
    ],
    [
      [5, 1, 0],
      ["3", "2", "1"],
    ],
  ];
  for (const [longueurs, attendues] of cas) {
    const ps = panneauxDe(...longueurs);
    const l = Lecture.creer();
    Lecture.courir(l, ps);
    assert.deepEqual(
      ps.map((_, k) => Lecture.place(l, k)),
      longueurs.map((n) => (n === 0 ? { rang: 1, ex: longueurs.filter((m) => m === 0).length > 1 } : null)),
      `${longueurs} at the start`,
    );
    while (Lecture.joue(l)) {
      Lecture.tic(l, ps);
    }
    const lues = ps.map((_, k) => {
      const p = Lecture.place(l, k);
      return `${p.rang}${p.ex ? "=" : ""}`;
    });
    assert.deepEqual(lues, attendues, `${longueurs}`);
  }
  // No race, no place.
  assert.equal(Lecture.place(Lecture.creer(), 0), null);
});

test("what a tick of the race costs in each unit, operation by operation", () => {
  // One of each kind: a comparison of two cells, a shift, a key placed, an
  // exchange, a copy of the run [2, 5) (three elements), a write back, and
  // a comparison of one cell with a variable.
  const noms = ["compare", "shift", "place", "exchange", "copy", "write"];
  const ops = {
    op: [0, 1, 2, 3, 4, 5, 0],
    a: [0, 1, 2, 0, 2, 3, 4],
    b: [1, 2, -1, 1, 5, -1, -1],
  };
  const attendus = {
    operations: [1, 1, 1, 1, 1, 1, 1],
    comparisons: [1, 0, 0, 0, 0, 0, 1],
    moves: [0, 1, 1, 2, 3, 1, 0],
    accesses: [2, 2, 1, 4, 6, 2, 1],
  };
  for (const [unite, couts] of Object.entries(attendus)) {
    const c = Lecture.cumul(ops, noms, unite);
    assert.deepEqual([...c], [0, ...couts.map((_, k) => couts.slice(0, k + 1).reduce((x, y) => x + y))], unite);
  }
});

// Panels that move by work: `couts[k]` is the cost of their operation k.
function panneauxDeTravail(...couts) {
  return couts.map((liste) => {
    const c = [0];
    for (const x of liste) {
      c.push(c.at(-1) + x);
    }
    const x = { op: 0, vus: [] };
    x.finie = () => x.op >= liste.length;
    x.avancer = () => (x.op += 1);
    x.total = () => c.at(-1);
    x.jusque = (travail) => {
      while (x.op < liste.length && c[x.op + 1] <= travail) {
        x.op += 1;
      }
      x.vus.push(x.op);
    };
    return x;
  });
}

test("the race is paced by work: a tick of several ticks moves a panel past its free operations", () => {
  // Panel 0 compares twice then makes four free operations; panel 1 makes
  // one dear operation of 5; panel 2 three operations of 1.
  const ps = panneauxDeTravail([1, 1, 0, 0, 0, 0], [5], [1, 1, 1]);
  const l = Lecture.creer();
  Lecture.courir(l, ps);
  Lecture.tic(l, ps);
  assert.deepEqual(
    ps.map((x) => x.op),
    [1, 0, 1],
  );
  // Ten ticks in one frame: each panel ends, and takes its place at its own
  // work, not at the frame's.
  Lecture.tic(l, ps, 10);
  assert.deepEqual(
    ps.map((x) => x.op),
    [6, 1, 3],
  );
  assert.deepEqual(
    l.course.arrivees.map((a) => [a.index, a.tics]),
    [
      [0, 2],
      [1, 5],
      [2, 3],
    ],
  );
  assert.deepEqual(
    [0, 1, 2].map((k) => Lecture.place(l, k).rang),
    [1, 3, 2],
  );
  assert.equal(Lecture.joue(l), false);
});

test("the speed slider: 1 to 60 steps per second, then doubling up to full speed", () => {
  assert.deepEqual([1, 4, 60, 61, 62, 70, Lecture.PLEINE].map(Lecture.vitesseDe), [1, 4, 60, 85, 120, 1920, 61440]);
  // At full speed a frame may take a tenth of a second's ticks.
  const m = Lecture.minuterie(61440);
  Lecture.dus(m, 0);
  assert.equal(Lecture.dus(m, 1000 / 60), 1024);
  assert.equal(Lecture.dus(m, 5000), 6144);
});
