// The page's words, in one table per language, and the French of the
// words that come from the program (its sorts' descriptions, the
// analysis's predictions, the readers' messages), which stay English in
// the C++.
//
// The language is chosen once, as the page starts: the address's fragment
// names it (l=fr), else the browser's. Changing it writes the page again
// at the state its address records. Values, labels and identifiers are
// not words: they stay as the program prints them.
//
// A classic script: in the page it defines the global `Langue`; under node
// it is also a CommonJS module.

"use strict";

const Langue = (() => {
  const NOMS = { en: "English", fr: "Français" };

  // The tables, web/mots.json: `en` and `fr`, the page's words by their
  // keys, where a word is a template of {names} filled by mot() and a pair a
  // word that counts, singular then plural, filled with {n} among its
  // values; `programme`, the program's words in French by their English,
  // a description's templates and names whole; `phrases`, the French of the
  // phrases of the predictions and of the readers' messages, each put in
  // French where it stands, the longest first, "#" standing for a number
  // the phrase carries. Under node they are read here; the page carries
  // them as base64 of their gzip, which charger() reads as it starts.
  let tables = null;
  let phrases = [];
  // A word of page.html by its English: the first key of that English.
  const parAnglais = new Map();

  function prendre(t) {
    tables = t;
    phrases = Object.keys(t.phrases)
      .sort((a, b) => b.length - a.length)
      .map((en) => ({
        motif: new RegExp(`(^|[^\\p{L}\\d])${echapper(en).replace(/#/g, "(-?\\d+)")}(?=$|[^\\p{L}\\d])`, "gu"),
        fr: t.phrases[en],
      }));
    parAnglais.clear();
    for (const [k, v] of Object.entries(t.en)) {
      if (typeof v === "string" && !parAnglais.has(v)) {
        parAnglais.set(v, k);
      }
    }
  }

  // The page's tables, from the base64 of their gzip.
  async function charger(base64) {
    const binaire = atob(base64.trim());
    const octets = Uint8Array.from(binaire, (c) => c.charCodeAt(0));
    const flux = new Blob([octets]).stream().pipeThrough(new DecompressionStream("gzip"));
    prendre(JSON.parse(await new Response(flux).text()));
  }

  function echapper(s) {
    return s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  }

  // What needs no word of either language: the names of the program (its
  // variables, its functions, its options), a letter alone, numbers and
  // signs.
  const NOMS_PROGRAMME = new Set(
    "ag ad cle indg indd plusGrand fin first size middle end log2 ceil floor sum min max mod U rand SIZE tri_choix tri_demo tri_trace".split(
      " ",
    ),
  );

  let courante = "en";

  function choisir(langue) {
    if (!(langue in NOMS)) {
      throw new RangeError(`the page speaks no language '${langue}'`);
    }
    courante = langue;
  }

  function langue() {
    return courante;
  }

  // A number's text as French writes it: a decimal comma and the whole
  // part in groups of three digits set apart by a narrow no-break space
  // (U+202F), "1 000", "0,12", as Intl.NumberFormat("fr-FR") writes them.
  // A text that is not a plain decimal number is left as it is.
  function enFrancais(texte) {
    return texte.replace(
      /^(-?)(\d+)(?:\.(\d+))?$/,
      (tout, signe, entier, fraction) =>
        signe + entier.replace(/\B(?=(?:\d{3})+$)/g, "\u202f") + (fraction === undefined ? "" : `,${fraction}`),
    );
  }

  // A number as the page's language writes it: in English as JavaScript
  // writes it, in French as above.
  function nombre(v) {
    return courante === "fr" ? enFrancais(String(v)) : String(v);
  }

  // v with k digits after the point, as toFixed(k) gives them in English.
  function decimales(v, k) {
    return courante === "fr" ? enFrancais(v.toFixed(k)) : v.toFixed(k);
  }

  // v rounded, in groups of three digits in either language: "1,000" in
  // English, "1 000" in French.
  function milliers(v) {
    const r = Math.round(v);
    return courante === "fr" ? enFrancais(String(r)) : r.toLocaleString("en-US");
  }

  // A template's {names} filled, numbers as the language writes them.
  function remplir(modele, valeurs) {
    return modele.replace(/\{(\w+)\}/g, (tout, nom) => {
      if (!(nom in valeurs)) {
        return tout;
      }
      return typeof valeurs[nom] === "number" ? nombre(valeurs[nom]) : String(valeurs[nom]);
    });
  }

  // A word of the page's, its {names} filled from valeurs; a pair by
  // valeurs.n, the singular for 1 in English and below 2 in French.
  function mot(cle, valeurs = {}) {
    const m = tables[courante][cle];
    if (m === undefined) {
      throw new Error(`the page has no word '${cle}'`);
    }
    if (Array.isArray(m) && m.length === 2 && typeof valeurs.n === "number") {
      const un = courante === "fr" ? Math.abs(valeurs.n) < 2 : valeurs.n === 1;
      return remplir(m[un ? 0 : 1], valeurs);
    }
    return Array.isArray(m) ? m : remplir(m, valeurs);
  }

  function pluriel(n, cle) {
    return mot(cle, { n });
  }

  // A count of the program's moves ("shifts") in the language: "1 shift",
  // "3 décalages".
  function plurielProgramme(n, mots) {
    const m = programme(mots);
    const un = courante === "fr" ? Math.abs(n) < 2 : n === 1;
    return `${nombre(n)} ${un ? m.replace(/s$/, "") : m}`;
  }

  // The program's words in French, with the English they left untold: a
  // template whole, else phrase by phrase outside 'quoted' text and
  // {names}, a phrase's numbers written as French writes them; what is
  // left of letters is what has no French yet.
  function traduire(texte) {
    if (texte in tables.programme) {
      return { texte: tables.programme[texte], manque: [] };
    }
    const gardes = [];
    const garder = (s) => {
      gardes.push(s);
      return `\uE000${gardes.length - 1}\uE001`;
    };
    let t = texte.replace(/'[^']*'|\{[\w-]+\}/g, garder);
    for (const { motif, fr } of phrases) {
      t = t.replace(motif, (tout, avant, ...nombres) => {
        let k = 0;
        return avant + garder(fr.replace(/#/g, () => enFrancais(nombres[k++])));
      });
    }
    const manque = t
      .replace(/\uE000\d+\uE001/g, " ")
      .replace(/--?[\w-]+|0x[0-9A-F]+|U\+[0-9A-F]+/g, " ")
      .split(/[^\p{L}\d]+/u)
      .filter((m) => /\p{L}/u.test(m) && m.length > 1 && !NOMS_PROGRAMME.has(m) && !/^\d+[nm]?$/.test(m));
    // French sets a colon and a semicolon apart.
    t = t.replace(/(\S)([:;]) /g, "$1 $2 ");
    const rendu = t.replace(/\uE000(\d+)\uE001/g, (_, k) => gardes[Number(k)]);
    // Kept texts may hold kept texts: a phrase's French holds none.
    return { texte: rendu.replace(/\uE000(\d+)\uE001/g, (_, k) => gardes[Number(k)]), manque };
  }

  // A line of a sort's listing in the page's language: its keywords
  // (web/mots.json's `pseudocode`) put in French, its names as they are.
  function pseudocode(ligne) {
    if (courante === "en") {
      return ligne;
    }
    const { motif, mots } = motsCles();
    return ligne.replace(motif, (m) => mots[m]).replace(/(\S):( |$)/g, "$1 :$2");
  }

  let cles = null;
  function motsCles() {
    if (cles === null || cles.mots !== tables.pseudocode) {
      const anglais = Object.keys(tables.pseudocode).sort((a, b) => b.length - a.length);
      cles = { mots: tables.pseudocode, motif: new RegExp(`\\b(?:${anglais.map(echapper).join("|")})\\b`, "g") };
    }
    return cles;
  }

  // The program's words in the page's language.
  function programme(texte) {
    return courante === "en" || texte == null ? texte : traduire(texte).texte;
  }

  // A word of page.html in the page's language: the English is its key.
  function motDuTexte(anglais) {
    const cle = parAnglais.get(anglais.replace(/\s+/g, " ").trim());
    return cle === undefined ? null : tables[courante][cle];
  }

  // page.html's words put in the page's language: its text and the words
  // of its attributes, under racine (its templates' content included).
  const ATTRIBUTS = ["title", "aria-label", "placeholder"];
  function traduirePage(racine) {
    if (courante === "en") {
      return;
    }
    const parcours = (noeud) => {
      for (const enfant of noeud.childNodes) {
        if (enfant.nodeType === 3) {
          const fr = enfant.nodeValue.trim() ? motDuTexte(enfant.nodeValue) : null;
          if (fr !== null) {
            const [, avant, , apres] = /^(\s*)([\s\S]*?)(\s*)$/.exec(enfant.nodeValue);
            enfant.nodeValue = `${avant}${fr}${apres}`;
          }
        } else if (enfant.nodeType === 1 && !["SCRIPT", "STYLE"].includes(enfant.tagName)) {
          for (const a of ATTRIBUTS) {
            const fr = enfant.hasAttribute(a) ? motDuTexte(enfant.getAttribute(a)) : null;
            if (fr !== null) {
              enfant.setAttribute(a, fr);
            }
          }
          parcours(enfant.tagName === "TEMPLATE" ? enfant.content : enfant);
        }
      }
    };
    parcours(racine);
  }

  // The language the page starts in: its address's, else the browser's.
  function demandee(fragment, navigateur) {
    const l = /(?:^#?|&)l=([^&]*)/.exec(fragment ?? "");
    if (l && decodeURIComponent(l[1]) in NOMS) {
      return decodeURIComponent(l[1]);
    }
    return /^fr\b/i.test(navigateur ?? "") ? "fr" : "en";
  }

  if (typeof location !== "undefined" && typeof navigator !== "undefined") {
    courante = demandee(location.hash, navigator.languages?.[0] ?? navigator.language);
  }

  if (typeof module !== "undefined" && typeof require === "function") {
    prendre(require("./mots.json"));
  }

  return {
    NOMS,
    get MOTS() {
      return { en: tables.en, fr: tables.fr };
    },
    get PROGRAMME() {
      return tables.programme;
    },
    get PHRASES() {
      return tables.phrases;
    },
    get PSEUDOCODE() {
      return tables.pseudocode;
    },
    NOMS_PROGRAMME,
    charger,
    choisir,
    langue,
    mot,
    nombre,
    decimales,
    milliers,
    pluriel,
    plurielProgramme,
    programme,
    pseudocode,
    traduire,
    traduirePage,
    demandee,
  };
})();

if (typeof module !== "undefined") {
  module.exports = Langue;
}
