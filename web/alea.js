// The page's own random tables: a small seeded generator (mulberry32), not
// the programs' rand(), so that a table drawn in the page is said to be so
// and can be drawn again from its seed; and the size asked for.
//
// A classic script: in the page it defines the global `Alea`; under node it
// is also a CommonJS module.

"use strict";

const Alea = (() => {
  const L = typeof Langue !== "undefined" ? Langue : require("./langue.js");
  // The next 32-bit draw and the state after it.
  function suivant(etat) {
    const s = (etat + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return { etat: s, tirage: (t ^ (t >>> 14)) >>> 0 };
  }

  // `taille` values from 0 to borne - 1, from `graine`.
  function table(graine, taille, borne) {
    const t = new BigInt64Array(taille);
    let etat = graine >>> 0;
    for (let k = 0; k < taille; k += 1) {
      const r = suivant(etat);
      etat = r.etat;
      t[k] = BigInt(Math.floor((r.tirage / 2 ** 32) * borne));
    }
    return t;
  }

  // The shapes of tri_trace --shape, by their names there: the drawn ones
  // from the page's generator (few: values 0 to 3), the others as the
  // command line makes them. Each with its words, as the command line says
  // them, for `taille` values and the generator's bound.
  const PEU = 4;
  const FORMES = {
    random: { tiree: true, borne: null, mots: (b) => L.mot("deZeroA", { n: b - 1 }) },
    ascending: { mots: () => "0, 1, ..., SIZE - 1", valeur: (k) => k },
    descending: { mots: () => "SIZE - 1, ..., 1, 0", valeur: (k, n) => n - 1 - k },
    equal: { mots: () => L.mot("toutZero"), valeur: () => 0 },
    organ: { mots: () => L.mot("orgue"), valeur: (k, n) => Math.min(k, n - 1 - k) },
    few: { tiree: true, borne: PEU, mots: () => L.mot("deZeroA", { n: PEU - 1 }) },
    nearly: {
      tiree: true,
      presque: true,
      mots: () => L.mot("presque"),
    },
  };
  const NOMS_FORMES = Object.keys(FORMES);

  // nearly: 0 to taille - 1, then in each run of ten positions [b, b + L),
  // the last one shorter, of L >= 2, A[b + d] and A[b + d + 1] exchanged, d
  // drawn from graine below L - 1: tri_trace --shape=nearly, which draws d
  // with rand().
  const PAS_PRESQUE = 10;
  function presqueTriee(graine, taille) {
    const t = new BigInt64Array(taille);
    for (let k = 0; k < taille; k += 1) {
      t[k] = BigInt(k);
    }
    let etat = graine >>> 0;
    for (let debut = 0; debut + 1 < taille; debut += PAS_PRESQUE) {
      const r = suivant(etat);
      etat = r.etat;
      const a = debut + Math.floor((r.tirage / 2 ** 32) * (Math.min(PAS_PRESQUE, taille - debut) - 1));
      [t[a], t[a + 1]] = [t[a + 1], t[a]];
    }
    return t;
  }

  // The table of shape `nom` (random when unknown), of `taille` values; the
  // drawn shapes draw from `graine`, random below `borne`. Returns the
  // table, whether it was drawn, and the shape's words.
  function forme(nom, graine, taille, borne) {
    const f = FORMES[nom] ?? FORMES.random;
    const b = f.borne ?? borne;
    if (f.presque) {
      return { table: presqueTriee(graine, taille), tiree: true, mots: f.mots(b) };
    }
    if (f.tiree) {
      return { table: table(graine, taille, b), tiree: true, mots: f.mots(b) };
    }
    const t = new BigInt64Array(taille);
    for (let k = 0; k < taille; k += 1) {
      t[k] = BigInt(f.valeur(k, taille));
    }
    return { table: t, tiree: false, mots: f.mots(b) };
  }

  // The size of a table to draw, as the Size field holds it and as tri_trace
  // reads its SIZE: decimal digits only, whole (no blank, no sign), within
  // the 64-bit range, then from 0 to max; or the reason it is not one.
  // Nothing is clamped: a size the page would not draw is said so.
  // What a message quotes of a text, as the program's messages do: its first
  // 40 characters, then "..." when there are more.
  const CITATION_MAX = 40;
  const extrait = (t) => (t.length > CITATION_MAX ? `${t.slice(0, CITATION_MAX)}...` : t);

  function lireTaille(texte, max) {
    const t = String(texte);
    const regle = L.mot("tailleEntiere", { n: max });
    if (t === "") {
      return { error: L.mot("pasDeTaille", { raison: regle }) };
    }
    if (!/^[0-9]+$/.test(t) || BigInt(t) > 2n ** 63n - 1n) {
      return { error: L.mot("tailleInvalide", { taille: extrait(t), raison: regle }) };
    }
    const taille = Number(t);
    if (taille > max) {
      return { error: L.mot("tailleTrop", { taille: extrait(t.replace(/^0+(?=\d)/, "")), raison: regle }) };
    }
    return { taille };
  }

  return { table, forme, NOMS_FORMES, lireTaille };
})();

if (typeof module !== "undefined") {
  module.exports = Alea;
}
