// The page's seeded generator and the size it is asked for, the pitch of its
// tones, and the canvas's size in device pixels, under node.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const Alea = require("../../web/alea.js");
const Son = require("../../web/son.js");
const Dessin = require("../../web/dessin.js");
const fs = require("node:fs");
const path = require("node:path");
const { spawnSync } = require("node:child_process");

const triTrace = process.env.TRI_TRACE || path.join(__dirname, "../../build/dev/bin/tri_trace");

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

test("the size asked for: a whole number from 0 to the most, else why not, never clamped", () => {
  const regle = "the size must be a whole number from 0 to 1000";
  // Each row: what the field holds, then the size or the message.
  const cas = [
    ["0", 0],
    ["1", 1],
    // Blanks are not digits: the program refuses tri_trace r ' 5' too.
    [" 5", `invalid size ' 5': ${regle}`],
    ["5 ", `invalid size '5 ': ${regle}`],
    ["\t40", `invalid size '\t40': ${regle}`],
    ["007", 7],
    ["1000", 1000],
    ["1001", `size 1001 is too large: ${regle}`],
    ["0001001", `size 1001 is too large: ${regle}`],
    // Past the 64-bit range the program calls a size invalid, not too large.
    ["99999999999999999999", `invalid size '99999999999999999999': ${regle}`],
    ["9223372036854775807", `size 9223372036854775807 is too large: ${regle}`],
    ["9223372036854775808", `invalid size '9223372036854775808': ${regle}`],
    ["٣", `invalid size '٣': ${regle}`],
    ["-1", `invalid size '-1': ${regle}`],
    ["2.5", `invalid size '2.5': ${regle}`],
    ["1e3", `invalid size '1e3': ${regle}`],
    ["+5", `invalid size '+5': ${regle}`],
    ["abc", `invalid size 'abc': ${regle}`],
    ["", `no size given: ${regle}`],
    ["  ", `invalid size '  ': ${regle}`],
    // Long input is quoted by its first 40 characters, as the program quotes it.
    ["9".repeat(400), `invalid size '${"9".repeat(40)}...': ${regle}`],
    [`12x${"9".repeat(100)}`, `invalid size '12x${"9".repeat(37)}...': ${regle}`],
    ["7".repeat(40) + "x", `invalid size '${"7".repeat(40)}...': ${regle}`],
    ["1".repeat(40), `invalid size '${"1".repeat(40)}': ${regle}`],
    ["0".repeat(30) + "5", 5],
  ];
  for (const [texte, attendu] of cas) {
    const lu = Alea.lireTaille(texte, 1000);
    assert.deepEqual(lu, typeof attendu === "number" ? { taille: attendu } : { error: attendu }, `'${texte}'`);
  }
  // The program takes the same sizes and refuses the same, for the same
  // reason (too large, or not a size), when it is built.
  if (fs.existsSync(triTrace)) {
    for (const [texte, attendu] of cas.filter(([t]) => t !== "")) {
      const r = spawnSync(triTrace, ["r", texte], { stdio: ["ignore", "ignore", "pipe"], encoding: "utf8" });
      const quoi = typeof attendu === "number" ? "taken" : /too large/.test(attendu) ? "too large" : "invalid";
      const dit = r.status === 0 ? "taken" : /too large/.test(r.stderr) ? "too large" : "invalid";
      assert.equal(dit, quoi, `tri_trace r '${texte}': ${r.stderr}`);
    }
  }
});

test("the canvas's width in device pixels: the CSS width times the ratio, or the browser's count when it agrees", () => {
  // Each row: CSS width, ratio, the browser's count (if any), the width drawn.
  const cas = [
    [838.8125, 1, 838, 838],
    [838.8125, 1, undefined, 839],
    [838.8125, 2, 1677, 1677],
    // A count in CSS pixels, as an emulated ratio may give it: not taken.
    [838.8125, 2, 838, 1678],
    [838.8125, 3, 838, 2516],
    [282.8125, 3, 849, 849],
    [0, 2, undefined, 1],
  ];
  for (const [largeur, ratio, pixels, attendu] of cas) {
    assert.equal(Dessin.pixels({ largeur, ratio, pixels }), attendu, `${largeur} x ${ratio}, ${pixels}`);
  }
});

test("the shapes of --shape: the drawn ones from the seed, the others as the command line makes them", () => {
  const valeurs = (nom, n, graine = 7) => Array.from(Alea.forme(nom, graine, n, 100).table, Number);
  for (const [nom, n, attendu] of [
    ["ascending", 5, [0, 1, 2, 3, 4]],
    ["descending", 5, [4, 3, 2, 1, 0]],
    ["equal", 3, [0, 0, 0]],
    ["organ", 6, [0, 1, 2, 2, 1, 0]],
    ["organ", 5, [0, 1, 2, 1, 0]],
    ["ascending", 0, []],
  ]) {
    assert.deepEqual(valeurs(nom, n), attendu, `${nom} ${n}`);
    assert.equal(Alea.forme(nom, 7, n, 100).tiree, false);
  }
  assert.deepEqual(valeurs("random", 20), Array.from(Alea.table(7, 20, 100), Number));
  assert.ok(valeurs("few", 200).every((v) => v >= 0 && v < 4));
  assert.equal(new Set(valeurs("few", 200)).size, 4);
  assert.deepEqual(valeurs("few", 20, 3), valeurs("few", 20, 3));
  // Nearly sorted: one neighbour exchange in each run of ten, none touching another.
  for (const n of [0, 1, 2, 9, 10, 11, 12, 35]) {
    const t = valeurs("nearly", n);
    const dehors = t.map((v, k) => v - k);
    assert.deepEqual(
      [...t].sort((a, b) => a - b),
      [...Array(n).keys()],
      `nearly ${n}`,
    );
    assert.ok(
      dehors.every((d) => Math.abs(d) <= 1),
      `nearly ${n}`,
    );
    const echanges = dehors.filter((d) => d === 1).length;
    assert.equal(echanges, Math.floor(n / 10) + (n % 10 >= 2 ? 1 : 0), `nearly ${n}`);
    for (let b = 0; b < n; b += 10) {
      assert.ok(
        dehors.slice(b, b + 10).every((d, k, run) => d !== 1 || k + 1 < run.length),
        `in its run: ${n}`,
      );
    }
  }
  assert.deepEqual(valeurs("nearly", 30, 3), valeurs("nearly", 30, 3));
  assert.deepEqual(Alea.NOMS_FORMES, ["random", "ascending", "descending", "equal", "organ", "few", "nearly"]);
});

// The page carries its scripts without their whole lines of comment nor
// their indentation (cmake/page.cmake): that changes no string only where
// none spans lines, and no template literal does.
test("no string of the page's scripts spans lines, so that the page's build strips their indentation", () => {
  const acorn = require("acorn");
  const dossier = path.join(__dirname, "../../web");
  const noms = fs.readFileSync(path.join(dossier, "page.scripts"), "utf8").trim().split("\n");
  for (const nom of noms) {
    const source = fs.readFileSync(path.join(dossier, nom), "utf8");
    for (const jeton of acorn.tokenizer(source, { ecmaVersion: "latest" })) {
      if (["template", "string"].includes(jeton.type.label)) {
        const texte = source.slice(jeton.start, jeton.end);
        assert.ok(!texte.includes("\n"), `${nom}: ${JSON.stringify(texte.slice(0, 60))} spans lines`);
      }
    }
  }
});

test("no script of the page has a string over several lines, which cmake/page.cmake's removal of comment lines would cut", () => {
  // Each line's backticks, escaped ones apart, come in pairs: every template
  // literal ends on the line it begins.
  const web = path.join(__dirname, "../../web");
  for (const nom of fs.readFileSync(path.join(web, "page.scripts"), "utf8").split(/\s+/).filter(Boolean)) {
    fs.readFileSync(path.join(web, nom), "utf8")
      .split("\n")
      .forEach((ligne, k) => {
        const n = (ligne.replace(/\\`/g, "").match(/`/g) ?? []).length;
        assert.equal(n % 2, 0, `web/${nom}:${k + 1}: a template literal over several lines`);
      });
  }
});
