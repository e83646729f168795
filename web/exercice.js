// The exercise, apart from the page so that node can test it: the question
// that the panel's next step asks, the answer checked against it, and the
// sheet of answers saved from the whole-call view.
//
// The question fits the step. An operation or a call that changes the
// table asks for the table after it; one that leaves the table as it is
// never does, so that a student who retypes the table shown is never right:
// a comparison asks which positions it compares and what its test gives,
// an exchange which two positions, a copy which run goes where, and a call
// that changes nothing where it leaves what it places (its key, its pivot,
// the smallest or the greatest, the value it sifts), else the positions it
// writes.
//
// A classic script: in the page it defines the global `Exercice`; under
// node it is also a CommonJS module.

"use strict";

const Exercice = (() => {
  const K = typeof Constantes !== "undefined" ? Constantes : require("./module.js").constantes;
  const Etapes = typeof Pas !== "undefined" ? Pas : require("./pas.js");
  const L = typeof Langue !== "undefined" ? Langue : require("./langue.js");
  const oui = (resultat) => (typeof resultat === "boolean" ? L.mot(resultat ? "vrai" : "faux") : resultat);

  // The kinds of question: a table typed, positions chosen, positions and
  // the test's result, positions and the run they go into.
  const TABLE = "table";
  const POSITIONS = "positions";
  const TEST = "test";
  const COPIE = "copie";

  const egales = (a, b) => a.length === b.length && a.every((v, k) => v === b[k]);
  const triees = (liste) => [...new Set(liste)].sort((x, y) => x - y);

  // Positions of the table A, or of counting sort's B (nom).
  function nommer(positions, nom = "A") {
    if (positions.length === 0) {
      return L.mot("aucune");
    }
    // A run of three or more neighbours as a range, as the operations name it.
    const suivies = positions.length > 2 && positions.every((q, k) => k === 0 || q === positions[k - 1] + 1);
    return suivies
      ? `${nom}[${positions[0]}, ${positions[positions.length - 1] + 1})`
      : positions.map((q) => `${nom}[${q}]`).join(", ");
  }

  const NOMS_RUNS = { left: "runGaucheAg", right: "runDroiteAd" };
  const nomRun = (run) => (run in NOMS_RUNS ? L.mot(NOMS_RUNS[run]) : run);

  // Where a call that changes nothing leaves what it moves, by the field of
  // the step that says it, with the question's words.
  const LIEUX = [
    ["landsAt", (x) => L.mot("ouAtterrit", { quoi: quoi(x) })],
    ["pivotPosition", () => L.mot("ouPivot")],
    ["root", () => L.mot("ouTamise")],
  ];

  // What a call places at landsAt, by the field that holds its value.
  function quoi(x) {
    if (x.key !== undefined) {
      return L.mot("saCle");
    }
    if (x.smallest !== undefined) {
      return L.mot("plusPetite");
    }
    return x.greatest !== undefined || x.largest !== undefined ? L.mot("plusGrande") : L.mot("valeurPlacee");
  }

  // Counting and radix sort's steps and operations that leave the table as
  // it is write their counts C or their output B: the question asks for
  // that array after them, as the listing names it. The field a step's kind
  // says a student gives (the module's `answer`), an operation's name, to
  // the array it writes.
  const APPELS_AUX = { counts: "C", output: "B" };
  const OPERATIONS_AUX = { clear: "C", count: "C", sum: "C" };

  // The array C or B after the state `suite`, as the drawing shows it.
  function auxiliaire(p, suite, nom) {
    const c = Etapes.vue(p, suite).etat.comptage;
    return nom === "C" ? c.C : c.B;
  }

  // quoi: "Operation" or "Appel", the question's words for either.
  function questionAuxiliaire(base, p, suite, nom, quoi) {
    const table = auxiliaire(p, suite, nom);
    return {
      ...base,
      genre: TABLE,
      table,
      tableau: nom,
      consigne: L.mot(`q${nom}${quoi}`, { n: table.length }),
    };
  }

  // The question of the next step of a panel (p, e, as Pas makes them), or
  // null at the end: { genre, consigne, positions, resultat, run, table,
  // avant } where table is the table after the step and avant the table
  // before it.
  function question(p, e) {
    const avant = e.valeurs.slice();
    const suite = { ...e, valeurs: e.valeurs.slice() };
    if (!Etapes.avancer(p, suite)) {
      return null;
    }
    const table = suite.valeurs;
    const change = !egales(Array.from(avant), Array.from(table));
    const base = { avant, table, positions: [], resultat: null, run: null };
    if (e.vue === "operations") {
      const k = e.op;
      const nom = K.OPERATIONS[p.ops.op[k]];
      const touchees = Etapes.aToucher(p, e);
      if (nom === "compare") {
        return {
          ...base,
          genre: TEST,
          positions: touchees,
          resultat: p.ops.result[k] !== 0,
          consigne: L.mot("qComparaison", { fusion: p.etapes[e.etape].kind === "merge" ? L.mot("qTetes") : "" }),
        };
      }
      if (nom === "exchange") {
        return {
          ...base,
          genre: POSITIONS,
          positions: touchees,
          consigne: L.mot("qEchange"),
        };
      }
      if (OPERATIONS_AUX[nom]) {
        return questionAuxiliaire(base, p, suite, OPERATIONS_AUX[nom], "Operation");
      }
      if (nom === "write" && Etapes.ecritDans(p, k) === "B") {
        return {
          ...base,
          genre: POSITIONS,
          positions: [p.ops.a[k]],
          tableau: "B",
          consigne: L.mot("qEcritB"),
        };
      }
      if (nom === "copy") {
        return {
          ...base,
          genre: COPIE,
          positions: touchees,
          run: K.RUNS[p.ops.run[k]],
          consigne: L.mot("qCopie"),
        };
      }
      if (change) {
        return { ...base, genre: TABLE, consigne: L.mot("qTableOp") };
      }
      return {
        ...base,
        genre: POSITIONS,
        positions: touchees,
        consigne: L.mot("qEcritOp", {
          op: L.langue() === "en" ? nom : L.mot(`op${nom[0].toUpperCase()}${nom.slice(1)}`),
        }),
      };
    }
    if (change) {
      return { ...base, genre: TABLE, consigne: L.mot("qTableAppel") };
    }
    const etape = p.etapes[e.etape];
    if (APPELS_AUX[etape.answer]) {
      return questionAuxiliaire(base, p, suite, APPELS_AUX[etape.answer], "Appel");
    }
    const lieu = LIEUX.find(([champ]) => Number.isInteger(etape[champ]));
    if (lieu) {
      return {
        ...base,
        genre: POSITIONS,
        positions: [etape[lieu[0]]],
        consigne: L.mot("qLieu", { lieu: lieu[1](etape) }),
      };
    }
    return {
      ...base,
      genre: POSITIONS,
      positions: ecritesParAppel(p, e.etape),
      consigne: L.mot("qEcritAppel"),
    };
  }

  // The positions the operations of call s write, a value written over
  // itself included.
  function ecritesParAppel(p, s) {
    const { ops } = p;
    const etape = p.etapes[s];
    const ecrites = [];
    for (let k = etape.opFirst; k < etape.opEnd; k += 1) {
      const nom = K.OPERATIONS[ops.op[k]];
      if (nom === "shift") {
        ecrites.push(ops.b[k]);
      } else if (nom === "place" || (nom === "write" && Etapes.ecritDans(p, k) === "A")) {
        ecrites.push(ops.a[k]);
      } else if (nom === "exchange") {
        ecrites.push(ops.a[k], ops.b[k]);
      }
    }
    return triees(ecrites);
  }

  // What the student must still give before the answer can be checked, or
  // null: reponse { table, positions, resultat, run }.
  function manque(q, reponse) {
    if (q.genre === TABLE) {
      return reponse.table ? null : L.mot("manqueTable");
    }
    if (reponse.positions.length === 0 && q.positions.length > 0) {
      return L.mot("manquePositions");
    }
    if (q.genre === TEST && reponse.resultat === null) {
      return L.mot("manqueTest");
    }
    if (q.genre === COPIE && reponse.run === null) {
      return L.mot("manqueRun");
    }
    return null;
  }

  // The answer checked, in tri_trace --answer's words for a table:
  // { juste, mots }.
  function verifier(q, reponse) {
    if (q.genre === TABLE) {
      const mots = Etapes.verifierTable(q.table, reponse.table, q.tableau ?? "A");
      return { juste: mots === L.mot("juste"), mots };
    }
    const donnees = triees(reponse.positions);
    const fautes = [];
    if (!egales(donnees, q.positions)) {
      fautes.push(L.mot("reponseA", { positions: nommer(donnees, q.tableau ?? "A") }));
    }
    if (q.genre === TEST && reponse.resultat !== q.resultat) {
      fautes.push(L.mot("testNeDonnePas", { resultat: oui(reponse.resultat) }));
    }
    if (q.genre === COPIE && reponse.run !== q.run) {
      fautes.push(L.mot("copiePasDans", { run: nomRun(reponse.run) }));
    }
    return {
      juste: fautes.length === 0,
      mots: fautes.length === 0 ? L.mot("juste") : L.mot("faux_", { fautes: fautes.join("; ") }),
    };
  }

  // The answer in words, as the page shows it once given or skipped.
  function reponseJuste(q) {
    switch (q.genre) {
      case TABLE:
        return q.tableau
          ? L.mot("tableauApres", { nom: q.tableau, table: ligneTable(q.table) })
          : L.mot("tableApres", { table: ligneTable(q.table) });
      case TEST:
        return L.mot("compareDonne", { positions: nommer(q.positions), resultat: oui(q.resultat) });
      case COPIE:
        return L.mot("copieDansRun", { positions: nommer(q.positions), run: nomRun(q.run) });
      default:
        return L.mot("positionsSont", { positions: nommer(q.positions, q.tableau ?? "A") });
    }
  }

  // A table as the programs print it.
  function ligneTable(table) {
    return table.length === 0 ? "[ ]" : `[ ${Array.from(table, String).join(" , ")} ]`;
  }

  // The sheet of the whole-call exercise, as a text file that
  // tri_trace --values=... --answer=FILE LETTER grades: one row a step,
  // "step K: [ ... ]", holding the first answer given at that step, where
  // that answer was a table, or the table itself where the first answer
  // to a question of positions was right. A step skipped, answered only
  // after a hint, or whose positions were wrong at the first try has no
  // row but a "#" line (the grader passes over those), so that the program
  // counts right exactly the steps that the page counts right at the first
  // try. feuille: Map of the step's number (from 1) to
  // { table, juste, comment }.
  function texteFeuille(p, feuille) {
    const valeurs = Array.from(p.trace.initial, String).join(",");
    const lignes = [
      `# ${p.nom}, one step a whole call, from the table ${valeurs}`,
      `# graded by: tri_trace --values=${valeurs} --answer=FILE ${p.lettre}`,
    ];
    for (const [etape, r] of [...feuille].sort((a, b) => a[0] - b[0])) {
      lignes.push(r.table ? `step ${etape}: ${ligneTable(r.table)}` : `# step ${etape}: ${r.comment}`);
    }
    return `${lignes.join("\n")}\n`;
  }

  // The row that the first answer at a step leaves on the sheet.
  function rangFeuille(q, reponse, verdict, indice) {
    if (reponse === null) {
      return { comment: "skipped" };
    }
    if (indice) {
      return { comment: L.mot("apresUnIndice", { mots: verdict.mots }) };
    }
    if (q.genre === TABLE) {
      return { table: Array.from(reponse.table) };
    }
    return verdict.juste ? { table: Array.from(q.table) } : { comment: verdict.mots };
  }

  // The score in words: right at the first try, and how many more needed a
  // second.
  function score(x) {
    const secondes = x.secondes > 0 ? L.mot("seconde", { n: x.secondes }) : "";
    return L.mot("score", { justes: x.justes, faits: x.faits, secondes });
  }

  return {
    TABLE,
    POSITIONS,
    TEST,
    COPIE,
    question,
    manque,
    verifier,
    reponseJuste,
    ligneTable,
    texteFeuille,
    rangFeuille,
    score,
    nommer,
  };
})();

if (typeof module !== "undefined") {
  module.exports = Exercice;
}
