// The page's seeded generator and the pitch of its tones, under node.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const Alea = require("../../web/alea.js");
const Son = require("../../web/son.js");

test("the generator: the same seed, the same table; values within the bound", () => {
  const a = Alea.table(1, 1000, 100);
  assert.deepEqual(a, Alea.table(1, 1000, 100));
  assert.notDeepEqual(a, Alea.table(2, 1000, 100));
  assert.ok(a.every((v) => v >= 0n && v < 100n));
  // Every value of a small bound turns up.
  assert.equal(new Set(Alea.table(7, 1000, 10)).size, 10);
  assert.deepEqual(Alea.table(3, 0, 10), new BigInt64Array(0));
});

test("the pitch rises with the value, two octaves over the table's range, int64 extremes included", () => {
  const bas = -9223372036854775808n;
  const haut = 9223372036854775807n;
  assert.equal(Son.frequence(bas, bas, haut), 220);
  assert.equal(Son.frequence(haut, bas, haut), 880);
  assert.ok(Math.abs(Son.frequence(0n, bas, haut) - 440) < 1e-6);
  const suite = [0n, 1n, 5n, 49n].map((v) => Son.frequence(v, 0n, 49n));
  assert.deepEqual(
    suite,
    suite.slice().sort((x, y) => x - y),
  );
  // A table of one value: one pitch, the lowest.
  assert.equal(Son.frequence(7n, 7n, 7n), 220);
});

test("sound: no audio context while off, none made before it is switched on", () => {
  const faits = [];
  class Contexte {
    constructor() {
      faits.push("contexte");
      this.currentTime = 0;
      this.destination = {};
    }
    createOscillator() {
      faits.push("oscillateur");
      const o = { frequency: { setValueAtTime: () => {} }, start: () => {}, stop: () => {} };
      o.connect = (g) => g;
      return o;
    }
    createGain() {
      return {
        gain: { setValueAtTime: () => {}, exponentialRampToValueAtTime: () => {} },
        connect: () => {},
      };
    }
  }
  const s = Son.creer(Contexte);
  Son.jouer(s, 3n, 0n, 10n);
  assert.deepEqual(faits, []);
  assert.equal(Son.basculer(s), true);
  Son.jouer(s, 3n, 0n, 10n);
  assert.deepEqual(faits, ["contexte", "oscillateur"]);
  assert.equal(Son.basculer(s), false);
  Son.jouer(s, 3n, 0n, 10n);
  assert.deepEqual(faits, ["contexte", "oscillateur"]);
});
