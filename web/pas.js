// The page's own logic, apart from the page so that node can test it: a
// trace's steps as what each changed, walked forward and back.
//
// A classic script: in the page it defines the global `Pas`; under node it is
// also a CommonJS module.

"use strict";

const Pas = (() => {
  const NOMS_MOUVEMENTS = { i: "shifts", r: "exchanges", f: "writes" };

  // Readies one trace of the JSON document: for every step the values it
  // wrote and the values they replaced, and the running counts after it.
  function preparer(trace) {
    const valeurs = trace.initial.slice();
    const mouvements = NOMS_MOUVEMENTS[trace.letter];
    let comparaisons = 0;
    let faits = 0;
    const etapes = trace.steps.map((etape) => {
      const avant = etape.changes.map(([position]) => [position, valeurs[position]]);
      for (const [position, valeur] of etape.changes) {
        valeurs[position] = valeur;
      }
      comparaisons += etape.comparisons;
      faits += etape[mouvements];
      return { ...etape, avant, cumul: { comparaisons, mouvements: faits } };
    });
    return {
      lettre: trace.letter,
      label: trace.label,
      nomMouvements: mouvements,
      initiale: trace.initial.slice(),
      finale: trace.final.slice(),
      etapes,
      totaux: trace.totals,
      predictions: trace.predictions,
    };
  }

  // A panel's state: the table as it stands after `position` steps.
  function etatInitial(preparee) {
    return { valeurs: preparee.initiale.slice(), position: 0 };
  }

  // Makes the next step; returns the positions it changed, or null at the end.
  function avancer(preparee, etat) {
    if (etat.position >= preparee.etapes.length) {
      return null;
    }
    const etape = preparee.etapes[etat.position];
    for (const [position, valeur] of etape.changes) {
      etat.valeurs[position] = valeur;
    }
    etat.position += 1;
    return etape.changes.map(([position]) => position);
  }

  // Undoes the last step made; returns the positions it restored, or null at
  // the start.
  function reculer(preparee, etat) {
    if (etat.position === 0) {
      return null;
    }
    etat.position -= 1;
    const etape = preparee.etapes[etat.position];
    for (const [position, valeur] of etape.avant) {
      etat.valeurs[position] = valeur;
    }
    return etape.avant.map(([position]) => position);
  }

  // Moves to the table after `cible` steps, from wherever the state is.
  function allerA(preparee, etat, cible) {
    const but = Math.max(0, Math.min(cible, preparee.etapes.length));
    while (etat.position < but) {
      avancer(preparee, etat);
    }
    while (etat.position > but) {
      reculer(preparee, etat);
    }
  }

  // The counts after the state's steps.
  function cumul(preparee, etat) {
    if (etat.position === 0) {
      return { comparaisons: 0, mouvements: 0 };
    }
    return preparee.etapes[etat.position - 1].cumul;
  }

  function plage(first, size) {
    return `[${first}, ${size})`;
  }

  function pluriel(n, mot) {
    return `${n} ${n === 1 ? mot.replace(/s$/, "") : mot}`;
  }

  // One step in words, e.g. "partition [0, 40), pivot 21 → position 7,
  // 39 comparisons, 8 exchanges".
  function decrire(preparee, etape) {
    const comparaisons = pluriel(etape.comparisons, "comparisons");
    const mouvements = pluriel(etape[preparee.nomMouvements], preparee.nomMouvements);
    switch (etape.kind) {
      case "insertion":
        return (
          `insert key ${etape.key} from position ${etape.key_position} → position ${etape.lands_at}, ` +
          `${comparaisons}, ${mouvements}`
        );
      case "partition":
        return (
          `partition ${plage(etape.first, etape.end)}, pivot ${etape.pivot} → position ` +
          `${etape.pivot_position}, ${comparaisons}, ${mouvements}`
        );
      default:
        return (
          `merge ${plage(etape.first, etape.middle)} and ${plage(etape.middle, etape.end)}, ` +
          `${comparaisons}, ${mouvements}`
        );
    }
  }

  return { preparer, etatInitial, avancer, reculer, allerA, cumul, decrire };
})();

if (typeof module !== "undefined") {
  module.exports = Pas;
}
