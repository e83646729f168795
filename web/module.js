// The trace computed in the page by the library's own code: the WebAssembly
// module built from the sorts and the trace driver (wasm/module.cpp), and
// the trace model read out of its memory through typed arrays.
//
// A classic script: in the page it defines the global `Traceur`; under node
// it is also a CommonJS module.

"use strict";

// The constants made from the C++ at build time (wasm/constantes.cpp): the
// module's layout, the operations' names, every sort's description. In the
// page, constantes.js comes before this script; under node it is read from
// the build, TRI_CONSTANTES or the generated/ folder beside TRI_TRACE's bin/.
function constantesDuModule() {
  if (typeof Constantes !== "undefined") {
    return Constantes;
  }
  const path = require("node:path");
  const triTrace = process.env.TRI_TRACE || path.join(__dirname, "../build/dev/bin/tri_trace");
  return require(process.env.TRI_CONSTANTES || path.resolve(path.dirname(triTrace), "../generated/constantes.js"));
}

const Traceur = (() => {
  const K = constantesDuModule();
  const { OPERATIONS, GENRES, TRIS, CHAMPS, CHAMPS_ETAPE } = K;
  const C = Object.fromEntries(CHAMPS.map((nom, k) => [nom, k]));
  const E = Object.fromEntries(CHAMPS_ETAPE.map((nom, k) => [nom, k]));

  // The module's bytes from the base64 text that the page carries.
  function octetsDepuisBase64(texte) {
    const binaire = atob(texte.trim());
    const octets = new Uint8Array(binaire.length);
    for (let k = 0; k < binaire.length; k += 1) {
      octets[k] = binaire.charCodeAt(k);
    }
    return octets;
  }

  // The module's bytes, from the gzip stream that the page carries as well.
  async function decompresser(octets) {
    if (octets[0] !== 0x1f || octets[1] !== 0x8b) {
      return octets;
    }
    const flux = new Blob([octets]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Uint8Array(await new Response(flux).arrayBuffer());
  }

  // Compiles the module once; each traceur call runs in an instance of it.
  // octets: the .wasm, or the page's gzip of it.
  async function creerTraceur(octets) {
    const module = await WebAssembly.compile(await decompresser(octets));
    let instance = null;
    let adresseMessage = 0; // where the instance writes why it failed
    const decodeur = new TextDecoder();
    const encodeur = new TextEncoder();

    function exports() {
      if (instance === null) {
        // The module imports nothing; a reactor runs its constructors here.
        instance = new WebAssembly.Instance(module, {});
        instance.exports._initialize();
        adresseMessage = instance.exports.tri_message() >>> 0;
      }
      return instance.exports;
    }
    const tailleMax = exports().tri_taille_max();

    // The C string at adresse in the memory of the instance x.
    function texteC(x, adresse) {
      const octets = new Uint8Array(x.memory.buffer, adresse);
      return decodeur.decode(octets.subarray(0, octets.indexOf(0)));
    }

    // Runs f on the module's exports. A trap (a throw in the module, out of
    // memory among them) leaves that instance unusable: the next call gets a
    // new one, and this one's message becomes an Error.
    function appeler(f) {
      const x = exports();
      try {
        return f(x);
      } catch (e) {
        if (e instanceof WebAssembly.RuntimeError) {
          const message = texteC(x, adresseMessage);
          instance = null;
          throw new Error(message || `the trace module stopped: ${e.message}`);
        }
        throw e;
      }
    }

    function lire(x, Type, adresse, n) {
      return new Type(x.memory.buffer, adresse, n).slice();
    }

    function tracer(table, lettre) {
      if (!(table instanceof BigInt64Array)) {
        throw new TypeError("the table must be a BigInt64Array");
      }
      if (table.length > tailleMax) {
        throw new RangeError(`a trace holds at most ${tailleMax} values, not ${table.length}`);
      }
      return appeler((x) => {
        // Addresses come back as int32: >>> 0 reads those past 2 GiB.
        const adresse = x.tri_allouer(Math.max(table.length, 1) * 8) >>> 0;
        if (adresse === 0) {
          throw new Error("out of memory");
        }
        new BigInt64Array(x.memory.buffer, adresse, table.length).set(table);
        // A trap leaves from here, with the instance: nothing more is asked of it.
        const code = typeof lettre === "string" && lettre.length === 1 ? lettre.charCodeAt(0) : 0;
        const descripteur = x.tri_tracer(code, adresse, table.length) >>> 0;
        x.tri_liberer(adresse);
        if (descripteur === 0) {
          throw new Error(texteC(x, adresseMessage));
        }
        const d = lire(x, Uint32Array, descripteur, CHAMPS.length);
        return modele(x, d, lettre);
      });
    }

    function modele(x, d, lettre) {
      const tri = TRIS[lettre];
      if (!tri) {
        throw new Error(`the page knows no sort named '${lettre}'`);
      }
      const texte = decodeur.decode(new Uint8Array(x.memory.buffer, d[C.texte], d[C.longueurTexte])).split("\n");
      const n = d[C.nbEtapes];
      const champs = lire(x, Uint32Array, d[C.etapes], n * CHAMPS_ETAPE.length);
      const valeurs = lire(x, BigInt64Array, d[C.valeursEtapes], n);
      const positions = lire(x, Uint32Array, d[C.positionsChangees], d[C.nbChangements]);
      const ecrites = lire(x, BigInt64Array, d[C.valeursChangees], d[C.nbChangements]);
      // Counting and radix sort: each step's C and B as it leaves them.
      const auxiliaires = tri.operations.includes("count");
      const comptes = lire(x, BigInt64Array, d[C.comptes], d[C.nbComptes]);
      const sorties = lire(x, BigInt64Array, d[C.sorties], d[C.nbSorties]);
      const steps = [];
      for (let k = 0; k < n; k += 1) {
        const f = (nom) => champs[k * CHAMPS_ETAPE.length + E[nom]];
        const genre = GENRES[f("genre")];
        const step = { kind: genre.nom, first: f("first"), end: f("end") };
        // The fields that the kind of step names, as the program's JSON
        // names them, in camel case.
        for (const c of genre.champs) {
          step[c.nom] = c.champ === "valeur" ? valeurs[k] : f(c.champ);
        }
        Object.assign(step, { comparisons: f("comparaisons"), moves: f("mouvements"), depth: f("profondeur") });
        // Made when first read: 1000 values by insertion change about
        // 500,000 cells, of which a page shows the steps it reaches.
        const premier = f("premierChangement");
        const fin = f("finChangements");
        let changes = null;
        Object.defineProperty(step, "changes", {
          enumerable: true,
          get() {
            if (changes === null) {
              changes = [];
              for (let c = premier; c < fin; c += 1) {
                changes.push([positions[c], ecrites[c]]);
              }
            }
            return changes;
          },
        });
        Object.assign(step, { opFirst: f("premiereOperation"), opEnd: f("finOperations") });
        if (auxiliaires) {
          step.counts = comptes.slice(f("premierCompte"), f("finComptes"));
          step.output = sorties.slice(f("premiereSortie"), f("finSorties"));
        }
        // The field a student gives for the step, where it may not be the
        // table (counting sort's C and B), as the JSON's "answer".
        if (genre.reponse) {
          step.answer = genre.reponse;
        }
        steps.push(step);
      }
      const totaux = lire(x, BigUint64Array, d[C.totaux], 5);
      const brutes = lire(x, BigUint64Array, d[C.predictions], d[C.nbPredictions] * 3);
      const predictions = [];
      for (let k = 0; k < d[C.nbPredictions]; k += 1) {
        const drapeaux = Number(brutes[3 * k + 2]);
        const p = { what: texte[2 + k], measured: Number(brutes[3 * k]) };
        p[drapeaux & 1 ? "atMost" : "predicted"] = Number(brutes[3 * k + 1]);
        p.holds = (drapeaux & 2) !== 0;
        predictions.push(p);
      }
      const nbOps = d[C.nbOperations];
      const totals = {
        steps: Number(totaux[0]),
        comparisons: Number(totaux[1]),
        moves: Number(totaux[2]),
        greatestDepth: Number(totaux[3]),
      };
      const trace = {
        letter: lettre,
        label: texte[0],
        moves: texte[1],
        pseudocode: texte.slice(2 + d[C.nbPredictions], 2 + d[C.nbPredictions] + d[C.nbLignes]),
        initial: lire(x, BigInt64Array, d[C.initiale], d[C.taille]),
        steps,
        operations: {
          count: nbOps,
          op: lire(x, Uint8Array, d[C.ops], nbOps),
          a: lire(x, Int32Array, d[C.a], nbOps),
          b: lire(x, Int32Array, d[C.b], nbOps),
          line: lire(x, Uint8Array, d[C.lignes], nbOps),
          v0: lire(x, BigInt64Array, d[C.v0], nbOps),
          v1: lire(x, BigInt64Array, d[C.v1], nbOps),
          result: lire(x, Uint8Array, d[C.resultats], nbOps),
          run: lire(x, Uint8Array, d[C.runs], nbOps),
          // The third position, or -1; the array of position k (a, b, c) in
          // bits 2k and 2k + 1: 0 A, 1 C, 2 B (TABLEAUX).
          c: lire(x, Int32Array, d[C.c], nbOps),
          in: lire(x, Uint8Array, d[C.dans], nbOps),
        },
        // The sort's variables at each operation: values[k * names.length + v]
        // is variable v's at operation k, when bit v of defined[k] is set.
        variables: {
          names: tri.variables,
          values: lire(x, BigInt64Array, d[C.variables], nbOps * d[C.nbVariables]),
          defined: lire(x, Uint8Array, d[C.variablesDefinies], nbOps),
        },
        totals,
        predictions,
        holds: d[C.tient] === 1,
      };
      if (tri.autoEchanges) {
        totals.selfExchanges = Number(totaux[4]);
      }
      if (tri.moyenne) {
        // Information, beside the count, for tables drawn at random.
        trace.averageComparisonsDistinct = lire(x, Float64Array, d[C.moyenne], 1)[0];
      }
      return trace;
    }

    // Reads text as tri_trace reads --values=LIST, by the module's own parser.
    function lireListe(texte) {
      return lireAvec("tri_lire_liste", texte);
    }

    // Reads text as tri_trace reads a line of --answer=FILE (a table line
    // "[ 1 , 2 ]" among the forms), by the module's own reader.
    function lireReponse(texte) {
      return lireAvec("tri_lire_reponse", texte);
    }

    function lireAvec(lecteur, texte) {
      return appeler((x) => {
        const octets = encodeur.encode(String(texte));
        const adresse = x.tri_allouer(Math.max(octets.length, 1)) >>> 0;
        if (adresse === 0) {
          throw new Error("out of memory");
        }
        new Uint8Array(x.memory.buffer, adresse, octets.length).set(octets);
        const lu = x[lecteur](adresse, octets.length) >>> 0;
        x.tri_liberer(adresse);
        const [n, valeurs, erreur, longueur] = lire(x, Uint32Array, lu, 4);
        if (longueur > 0) {
          return { error: decodeur.decode(new Uint8Array(x.memory.buffer, erreur, longueur)) };
        }
        return { table: lire(x, BigInt64Array, valeurs, n) };
      });
    }

    // The counts of the table that tri_trace --shape=forme --bound=borne
    // lettre n traces, as tri_trace --sizes measures them: its drawn values
    // from the programs' rand(), started afresh, by the module.
    function mesurer(lettre, forme, n, borne) {
      const rang = K.FORMES.indexOf(forme);
      if (rang < 0) {
        throw new Error(`the page knows no shape named '${forme}'`);
      }
      return appeler((x) => {
        const code = typeof lettre === "string" && lettre.length === 1 ? lettre.charCodeAt(0) : 0;
        const adresse = x.tri_mesurer(code, rang, n, BigInt(borne)) >>> 0;
        if (adresse === 0) {
          throw new Error(texteC(x, adresseMessage));
        }
        const t = lire(x, BigUint64Array, adresse, 4);
        return { steps: Number(t[0]), comparisons: Number(t[1]), moves: Number(t[2]), greatestDepth: Number(t[3]) };
      });
    }

    // The value at n of the curve of rank k of the sort's TRIS[lettre].courbes.
    function courbe(lettre, k, n) {
      return appeler((x) => x.tri_courbe(lettre.charCodeAt(0), k, n));
    }

    return { tracer, lireListe, lireReponse, mesurer, courbe, tailleMax };
  }

  return { OPERATIONS, GENRES, TRIS, constantes: K, creerTraceur, octetsDepuisBase64 };
})();

if (typeof module !== "undefined") {
  module.exports = Traceur;
}
