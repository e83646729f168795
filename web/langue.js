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

  // A word is a template of {names} filled by mot(); a pair is a word
  // that counts, singular then plural, filled with {n} among its values.
  const MOTS = {
    en: {
      // page.html, as it is written (blanks folded).
      titrePage: "tri_trace: the steps of the sorts",
      titre: "The steps of the sorts",
      vues: "Views",
      vuePas: "Steps",
      vueExperience: "Experiment",
      valeurs: "Values",
      exemple: "e.g. 5,-3,12",
      tracer: "Trace",
      taille: "Size",
      forme: "Shape",
      formeRandom: "random",
      formeAscending: "ascending",
      formeDescending: "descending",
      formeEqual: "equal",
      formeOrgan: "organ",
      formeFew: "few",
      formeNearly: "nearly",
      hasard: "New random table",
      aideValeurs:
        "Type a table as tri_trace --values takes it (up to 1000 integers from -9223372036854775808 to 9223372036854775807, separated by commas and/or blanks) and press Trace; or draw one of 0 to 1000 values from the page's own seeded generator.",
      aideDemo:
        "This page opens on tri_demo's three lists, one in each panel, which each panel names; a table typed or drawn here goes to every panel.",
      tousPanneaux: "All panels",
      premierPas: "First step",
      premierTitre: "First step (Home)",
      premier: "« First",
      reculerPas: "Step back",
      reculerTitre: "Step back (←)",
      reculer: "‹ Back",
      jouerTitre: "Play or pause (space)",
      jouer: "▶ Play",
      pause: "❚❚ Pause",
      avancerPas: "Step forward",
      avancerTitre: "Step forward (→)",
      avancer: "Forward ›",
      dernierPas: "Last step",
      dernierTitre: "Last step (End)",
      dernier: "Last »",
      courseTitre: "Every panel from its start, one unit of work per tick",
      course: "Race",
      unite: "Count",
      uniteTitre: "What a tick of the race costs",
      uniteOperations: "operations",
      uniteComparaisons: "comparisons",
      uniteMouvements: "element moves",
      uniteAcces: "array accesses",
      egalesTitre: "Equal values coloured and labelled by their order in the table first given (4a, 4b, ...)",
      egales: "Equal keys",
      presenterTitre: "The chosen panel on the whole window (Escape)",
      presenter: "Present",
      pleinEcranTitre: "The browser's full screen (F, Escape)",
      pleinEcran: "Full screen",
      imageTitre: "The chosen panel's drawing and its words, as SVG and PNG",
      image: "Save picture",
      grain: "One step is",
      grainAppels: "a whole call",
      grainOperations: "a single operation",
      vitesse: "Speed",
      vitesseDepart: "4 steps per second",
      sonOff: "♪ Sound: off",
      sonOn: "♪ Sound: on",
      exercice: "Exercise",
      aideExercice:
        "Exercise: each panel hides the result of its next step and asks the question that fits it: the table after a step that changes the table; the positions compared and what the test gives, the two positions exchanged, the run copied and where it goes, or, for a step that changes nothing, where it leaves its value. Choose positions by clicking their bars, or Tab to the drawing, move with the arrows and press Space. Check scores the first try; after a wrong answer the panel stays on the step: try again, or Show the answer. Skip counts as wrong and shows the answer, Hint shows the line of pseudo-code and the variables and costs the point. Save my answers downloads the whole-call exercise's answers, which tri_trace --answer grades with the same score.",
      clePlage: "the call's range",
      cleChange: "changed by the step; a merge's part written",
      cleMarque: "▲ and a name: what the operation touches",
      cleFinal: "final place",
      cleAuPlus: "at most the pivot",
      clePlusGrand: "greater",
      clePasVu: "not yet seen",
      clePivot: "the pivot",
      clePris: "taken from ag or ad",
      cleVu: "seen by j's scan",
      cleAutre: "another chain",
      cleAuMoins: "at least x (Hoare)",
      laCourse: "The race",
      touches: "Keys",
      aideTouches:
        "The buttons above move every panel; those of a panel move it alone. Keys, wherever the focus is but in a field, on a button or on a slider: space plays or pauses, ← and → step back and forward, Home and End go to the first and last step; in a panel (a click inside one puts the focus in it, ringed), they move that panel. A button with the focus takes space and Enter; a slider with the focus takes the arrows, Home, End, Page Up and Page Down. A drawing, reached with Tab, takes ← and →, Home and End to move along its cells, whose value it gives whole, and in the exercise Space to choose one.",
      experienceTitre: "Experiment: each sort measured over n",
      tris: "Sorts",
      formes: "Shapes",
      longueurs: "Table lengths",
      borne: "Bound",
      lancer: "Run",
      aideExperience:
        "As tri_trace --sizes=LIST --shape=SHAPE LETTERS: lengths (sizes) from 1 to 1000, and ranges FIRST..BOUNDxFACTOR (each size FACTOR times the last); each table is the one that tri_trace draws, random values from 0 to Bound - 1 by the programs' rand(), and every count is measured on it.",
      pentes: "What the slopes show",
      testDonne: "What the test gives",
      leTestDonne: "The test gives",
      vrai: "true",
      faux: "false",
      runCopie: "The run it copies into",
      copieDans: "It copies into",
      runGauche: "ag, the left run",
      runDroite: "ad, the right run",
      verifier: "Check",
      passer: "Skip",
      indice: "Hint",
      montrer: "Show the answer",
      sauverReponses: "Save my answers",
      taTable: "Your table",
      langue: "Language",

      // page.js
      uneTable: "one table for all panels",
      fragmentIgnore: "The address's fragment is ignored: {erreur}.",
      depuisAdresse: "{valeurs} from the page's address.",
      champInconnu: "'{nom}' is not one of s, v, p, t and l, or comes twice",
      trisInconnus: "s={s} names sorts this page does not trace (it traces {lettres})",
      vueInconnue: "v={v} is neither calls nor operations",
      positionsFausses: "p={p} is not one step for each of the {n} panels",
      langueInconnue: "l={l} is neither en nor fr",
      ligneCommande: "the table given on the command line",
      tablePanneau: "This panel's table: {table}.",
      pasDe: "Step of {nom}",
      pseudoDe: "Pseudocode of {nom}",
      comptePas: "Step",
      compteComparaisons: "Comparisons",
      compteProfondeur: "Greatest depth",
      exerciceSur: "Exercise on {nom}",
      aucunePrediction: "No prediction of the analysis applies to this table.",
      auPlus: "at most {n}",
      prevu: "predicted {n}",
      tient: "holds",
      echoue: "FAILED",
      tas: "the heap A[0, {n})",
      agTient: "ag holds {liste}",
      adTient: "ad holds {liste}",
      agPasCopie: "ag not yet copied",
      adPasCopie: "ad not yet copied",
      variablesFin: "Variables at the call's last operation",
      variables: "Variables",
      listeVariables: "{quand}: {liste}.",
      prediction: "{quoi}: {mesure}, {attendu} — {verdict}",
      deux: "{a}: {b}",
      appelsEnCours: "Calls in progress of {nom}, outermost first",
      rien: "nothing",
      valeursListe: "{n} values, {debut} … {fin}",
      barres: "Bars of {nom}: {table}; one bar each, height by value, the call's range lined above and below",
      pasSur: "step {k} of {n}",
      pasSurN: "Step {k} of {n}",
      surN: "{k} of {n}",
      total: "{k} (total {n})",
      rangs: ["1st", "2nd", "3rd"],
      rang: "{n}th",
      fini: ", finished {rang}",
      exAequo: " (tied)",
      motsCourse: "{nom}: {fait} of {n} {unite}{place}",
      tousFaits: "{nom} has made all its steps.",
      choisies: "Chosen: {liste}.",
      plusDePas: "no step left: {nom} has made all {pas}",
      pourRepondre: "To answer, {manque}.",
      plusTard: " at a later try",
      apresIndice: " after a hint, no point",
      pasJuste: "Step {k}: right{quand}.",
      pasFaux: "Step {k}: {mots}. Try again, or press Show the answer.",
      pasPasse: "Step {k}: skipped: {reponse}.",
      pasReponse: "Step {k}: the answer: {reponse}.",
      indiceOp: "Hint (no point for this step): the next operation runs line {ligne}, “{texte}”{vars}.",
      indiceAppel: "Hint (no point for this step): the next call runs line {ligne}, “{texte}”{vars}.",
      avec: ", with {vars}",
      imageSauvee: "Saved {nom}'s drawing as {fichier}.svg and {fichier}.png.",
      reponsesSauvees: "Saved {pas} of the whole-call exercise as {fichier}.",
      tableADroite: "Your table beside the table after step {k}; ✗ marks where they differ.",
      pasN: "Step {k}",
      exerciceAttend: "In the exercise, the next step shows once it is checked.",
      remplaceDemo: " It replaces tri_demo's lists: every panel now traces this table.",
      pleinEcranRefuse: "The browser refused its full screen.",
      tapees: "{valeurs} typed in the page.",
      formeDe: ", shape {forme},",
      tireePage:
        "{valeurs}{forme} {mots} drawn by the page's own seeded generator (seed {graine}), not by the programs' rand().",
      tailleForme: "{valeurs}, shape {forme}: {mots}.",
      courseOperations: "The race runs in single operations: the view changes once it has ended.",
      pleineVitesse: "full speed, ",
      parSeconde: "{pas} per second",
      courseUnite: "The race counts in the unit it started with: the next race counts in this one.",
      pasDemarre: "The page could not start: {message}",
      appels: ["{n} call", "{n} calls"],
      operations: ["{n} operation", "{n} operations"],
      pas: ["{n} step", "{n} steps"],
      valeursN: ["{n} value", "{n} values"],
      comparaisons: ["{n} comparison", "{n} comparisons"],

      // pas.js
      cle: "key",
      tete: "head",
      ecriture: "write",
      gauche: "left",
      droite: "right",
      decale: "shift {v} from position {a} to {b}",
      pose: "place the key {v} at position {a}",
      echangeSoi: "exchange position {a} with itself ({v})",
      echange: "exchange {v0} at position {a} and {v1} at position {b}",
      copie: "copy {plage} into the {run} run",
      ecrit: "write {v} from the {run} run at position {a}",
      debut: "Start: the table before the first step ({pas} to go).",
      pasOp: "Step {k} of {n}: {op}, in {appel}.",
      pasAppel: "Step {k} of {n}: {appel}.",
      tableVide: "no value: the table is empty",
      valeursMontrees: "the {valeurs} of the table at the step shown",
      dansLOrdre: "{combien}, in order: {liste}",
      duMoindre: "{combien}, from the least, {min}, to the greatest, {max}",
      juste: "right",
      nombreFaux: "{valeurs}, the table has {n}",
      fauxA: "wrong at A[{k}]: the sort gives {attendue}, the answer has {donnee}",
      aucune: "none",
      positionsFaux: "wrong: the operation touches {voulues}, the answer has {donnees}",

      // exercice.js
      runGaucheAg: "the left run, ag",
      runDroiteAd: "the right run, ad",
      ouAtterrit: "where does {quoi} land?",
      ouPivot: "where does its pivot land?",
      ouTamise: "where does the value it sifts end?",
      saCle: "its key",
      plusPetite: "the smallest",
      plusGrande: "the greatest",
      valeurPlacee: "the value it places",
      qComparaison:
        "The next operation is a comparison: choose the positions of the table it compares{fusion}, and say what its test gives.",
      qTetes: " (the heads of ag and ad where they were in A)",
      qEchange:
        "The next operation is an exchange: choose the two positions it exchanges (one, for an element exchanged with itself).",
      qCopie: "The next operation is a copy: choose the positions it copies, and the run it copies them into.",
      qTableOp: "Type the table after the next operation.",
      qEcritOp: "The next operation, a {op}, leaves the table as it is: choose the positions it writes.",
      qTableAppel: "Type the table after the next call.",
      qLieu: "The next call leaves the table as it is: {lieu} Choose that position.",
      qEcritAppel: "The next call leaves the table as it is: choose the positions it writes.",
      opShift: "shift",
      opPlace: "place",
      opWrite: "write",
      opExchange: "exchange",
      opCompare: "compare",
      opCopy: "copy",
      manqueTable: "type the table after it",
      manquePositions:
        "choose the positions: click their bars, or Tab to the drawing, move with the arrows and press Space",
      manqueTest: "say what its test gives: true or false",
      manqueRun: "say which run it copies into",
      reponseA: "the answer has {positions}",
      testNeDonnePas: "the test does not give {resultat}",
      copiePasDans: "the copy does not go into {run}",
      faux_: "wrong: {fautes}",
      tableApres: "the table after it is {table}",
      compareDonne: "it compares {positions}, and its test gives {resultat}",
      copieDansRun: "it copies {positions} into {run}",
      positionsSont: "the positions are {positions}",
      apresUnIndice: "answered after a hint: {mots}",
      seconde: "; {n} needed a second try",
      score: "{justes} of {faits} right at the first try{secondes}",

      // lecture.js
      motsOperations: "operations",
      motsComparaisons: "comparisons",
      motsMouvements: "element moves",
      motsAcces: "array accesses",

      // dessin.js
      vide: "no value: the table is empty, nothing to sort",
      videCourt: "the table is empty",
      videMot: "empty",
      arbre: "the table as a tree, A[0, {n})",
      leTas: "the heap, A[0, {n})",
      leTasCourt: "the heap",
      niveaux: "levels {de}–{a} of {n}",
      depuis: ", from A[{k}]",
      pasVu: "not seen",
      pasCopie: "{nom}: not yet copied",

      // alea.js
      deZeroA: "from 0 to {n}",
      toutZero: "every value 0",
      orgue: "0, 1, ... up to the middle, then down to 0",
      presque: "0, 1, ..., SIZE - 1, then in each run of ten positions one neighbour exchange",
      tailleEntiere: "the size must be a whole number from 0 to {n}",
      pasDeTaille: "no size given: {raison}",
      tailleInvalide: "invalid size '{taille}': {raison}",
      tailleTrop: "size {taille} is too large: {raison}",

      // experience.js
      xListeInvalide:
        "invalid size list item {item}: each item is a size (50) or a range with a factor (10..1000x2), separated by commas",
      xHorsBornes: "size {taille} is out of range: the page traces tables of 1 to {n} values",
      xAucune: "no sizes given: type sizes, as in 10,20,50 or 10..1000x2",
      xPlageInvalide:
        "invalid size range {plage}: a range is FIRST..BOUNDxFACTOR, each size FACTOR times the last (a whole number from 2), as in 10..1000x2",
      xPlageInversee: "invalid size range {plage}: its first size is above its bound",
      xEnMoyenne: "on average",
      xFois: "{k} times the average {mots} at {n}, up from {k0} at {n0}, growing",
      xRepetees: ": the repeated values make it quadratic",
      xPlusVite: "faster than n log n",
      xNLogN: ", {k} n log2 n at {n}",
      xSansPente: "{nom}: no slope: it takes two sizes of 2 or more whose tables are compared",
      xPente: "slope from n = {n0} to {n1}: {nom}'s comparisons grow ",
      xGroupe: "{comme} on {formes} tables",
      xCommeN: "as n",
      xCommeNLogN: "as n log n",
      xCommeEntre: "between n log n and n^2",
      xCommeCarre: "as n^2",
      xCommePlusVite: "faster than n log n",
      xCachee: "hidden",
      xMontree: "shown",
      formesRandom: "random",
      formesAscending: "ascending",
      formesDescending: "descending",
      formesEqual: "equal",
      formesOrgan: "organ",
      formesFew: "few",
      formesNearly: "nearly",
      xAxeN: "n, the values in the table (log scale)",
      xAxeC: "comparisons (log scale)",
      xSeries: "Series",
      xCourbes: "The analysis's curves of the comparisons",
      xTitre: "Comparisons against n, log-log: {tris}",
      xSousTitre: "each measured on its table: sizes {tailles}",
      xFleches: "{titre}: the arrows move from point to point",
      xPoint: "comparisons, {k} {mouvements}, {pas} steps, depth {p}",
      xBorne: "invalid bound {borne}: the bound must be a whole number from 1 to {n}",
      xUnTri: "choose at least one sort",
      xUneForme: "choose at least one shape",
      xMesure: "Measuring {tris} on {forme} tables ({k} of {series} series)...",
      xArrete: "The experiment stopped: {message}",
      xFait: "{n} tables traced and counted ({series} series of {tailles} sizes) in {s} s.",
      xAide:
        "Point at a mark, or Tab to the plot and move with the arrows, for its counts; click a series in the legend, or Tab to it and press Enter or Space, to hide or show it.",
      xNComparaisons: "n = {n}: {c} comparisons",
      xSauve: "Saved the plot as {fichier}.",
      xEt: "and",
    },

    fr: {
      titrePage: "tri_trace : les étapes des tris",
      titre: "Les étapes des tris",
      vues: "Vues",
      vuePas: "Étapes",
      vueExperience: "Expérience",
      valeurs: "Valeurs",
      exemple: "p. ex. 5,-3,12",
      tracer: "Tracer",
      taille: "Taille",
      forme: "Forme",
      formeRandom: "aléatoire",
      formeAscending: "croissante",
      formeDescending: "décroissante",
      formeEqual: "égale",
      formeOrgan: "en orgue",
      formeFew: "peu de valeurs",
      formeNearly: "presque triée",
      hasard: "Nouvelle table au hasard",
      aideValeurs:
        "Tapez une table comme tri_trace --values la lit (jusqu'à 1000 entiers de -9223372036854775808 à 9223372036854775807, séparés par des virgules ou des blancs) et appuyez sur Tracer ; ou tirez-en une de 0 à 1000 valeurs avec le générateur à graine de la page.",
      aideDemo:
        "Cette page s'ouvre sur les trois listes de tri_demo, une dans chaque panneau, que chaque panneau nomme ; une table tapée ou tirée ici va dans tous les panneaux.",
      tousPanneaux: "Tous les panneaux",
      premierPas: "Première étape",
      premierTitre: "Première étape (Début)",
      premier: "« Début",
      reculerPas: "Étape précédente",
      reculerTitre: "Étape précédente (←)",
      reculer: "‹ Reculer",
      jouerTitre: "Lecture ou pause (espace)",
      jouer: "▶ Lecture",
      pause: "❚❚ Pause",
      avancerPas: "Étape suivante",
      avancerTitre: "Étape suivante (→)",
      avancer: "Avancer ›",
      dernierPas: "Dernière étape",
      dernierTitre: "Dernière étape (Fin)",
      dernier: "Fin »",
      courseTitre: "Chaque panneau depuis son début, une unité de travail par top",
      course: "Course",
      unite: "Compter",
      uniteTitre: "Ce que coûte un top de la course",
      uniteOperations: "les opérations",
      uniteComparaisons: "les comparaisons",
      uniteMouvements: "les déplacements",
      uniteAcces: "les accès au tableau",
      egalesTitre:
        "Les valeurs égales colorées et étiquetées selon leur ordre dans la table donnée au départ (4a, 4b, ...)",
      egales: "Clés égales",
      presenterTitre: "Le panneau choisi sur toute la fenêtre (Échap)",
      presenter: "Présenter",
      pleinEcranTitre: "Le plein écran du navigateur (F, Échap)",
      pleinEcran: "Plein écran",
      imageTitre: "Le dessin du panneau choisi et ses mots, en SVG et en PNG",
      image: "Enregistrer l'image",
      grain: "Une étape est",
      grainAppels: "un appel entier",
      grainOperations: "une seule opération",
      vitesse: "Vitesse",
      vitesseDepart: "4 étapes par seconde",
      sonOff: "♪ Son : coupé",
      sonOn: "♪ Son : activé",
      exercice: "Exercice",
      aideExercice:
        "Exercice : chaque panneau cache le résultat de sa prochaine étape et pose la question qui lui convient : la table après une étape qui change la table ; les positions comparées et ce que donne le test, les deux positions échangées, la partie copiée et où elle va, ou, pour une étape qui ne change rien, où elle laisse sa valeur. Choisissez les positions en cliquant sur leurs barres, ou allez au dessin avec Tab, déplacez-vous avec les flèches et appuyez sur Espace. Vérifier note le premier essai ; après une mauvaise réponse le panneau reste sur l'étape : réessayez, ou Montrer la réponse. Passer compte comme faux et montre la réponse, Indice montre la ligne du pseudo-code et les variables et coûte le point. Enregistrer mes réponses télécharge les réponses de l'exercice par appels, que tri_trace --answer note avec le même score.",
      clePlage: "l'intervalle de l'appel",
      cleChange: "changé par l'étape ; la partie écrite d'une fusion",
      cleMarque: "▲ et un nom : ce que touche l'opération",
      cleFinal: "place définitive",
      cleAuPlus: "au plus le pivot",
      clePlusGrand: "plus grand",
      clePasVu: "pas encore vu",
      clePivot: "le pivot",
      clePris: "pris dans ag ou ad",
      cleVu: "vu par le parcours de j",
      cleAutre: "une autre chaîne",
      cleAuMoins: "au moins x (Hoare)",
      laCourse: "La course",
      touches: "Touches",
      aideTouches:
        "Les boutons ci-dessus font avancer tous les panneaux ; ceux d'un panneau le font avancer seul. Touches, où que soit le focus sauf dans un champ, sur un bouton ou sur un curseur : espace lance ou met en pause, ← et → reculent et avancent d'une étape, Début et Fin vont à la première et à la dernière étape ; dans un panneau (un clic à l'intérieur y met le focus, entouré), elles ne font bouger que ce panneau. Un bouton qui a le focus prend espace et Entrée ; un curseur qui a le focus prend les flèches, Début, Fin, Page préc. et Page suiv. Un dessin, atteint avec Tab, prend ← et →, Début et Fin pour se déplacer de case en case, dont il donne la valeur entière, et dans l'exercice Espace pour en choisir une.",
      experienceTitre: "Expérience : chaque tri mesuré selon n",
      tris: "Tris",
      formes: "Formes",
      longueurs: "Longueurs des tables",
      borne: "Borne",
      lancer: "Lancer",
      aideExperience:
        "Comme tri_trace --sizes=LIST --shape=SHAPE LETTERS : des longueurs (tailles) de 1 à 1000, et des suites FIRST..BOUNDxFACTOR (chaque taille FACTOR fois la précédente) ; chaque table est celle que tire tri_trace, des valeurs au hasard de 0 à Borne - 1 par le rand() des programmes, et chaque compte est mesuré sur elle.",
      pentes: "Ce que montrent les pentes",
      testDonne: "Ce que donne le test",
      leTestDonne: "Le test donne",
      vrai: "vrai",
      faux: "faux",
      runCopie: "La partie où elle copie",
      copieDans: "Elle copie dans",
      runGauche: "ag, la partie gauche",
      runDroite: "ad, la partie droite",
      verifier: "Vérifier",
      passer: "Passer",
      indice: "Indice",
      montrer: "Montrer la réponse",
      sauverReponses: "Enregistrer mes réponses",
      taTable: "Votre table",
      langue: "Langue",

      uneTable: "une table pour tous les panneaux",
      fragmentIgnore: "Le fragment de l'adresse est ignoré : {erreur}.",
      depuisAdresse: "{valeurs} venues de l'adresse de la page.",
      champInconnu: "« {nom} » n'est pas l'un de s, v, p, t et l, ou vient deux fois",
      trisInconnus: "s={s} nomme des tris que cette page ne trace pas (elle trace {lettres})",
      vueInconnue: "v={v} n'est ni calls ni operations",
      positionsFausses: "p={p} ne donne pas une étape pour chacun des {n} panneaux",
      langueInconnue: "l={l} n'est ni en ni fr",
      ligneCommande: "la table donnée sur la ligne de commande",
      tablePanneau: "La table de ce panneau : {table}.",
      pasDe: "Étape de {nom}",
      pseudoDe: "Pseudo-code de {nom}",
      comptePas: "Étape",
      compteComparaisons: "Comparaisons",
      compteProfondeur: "Profondeur maximale",
      exerciceSur: "Exercice sur {nom}",
      aucunePrediction: "Aucune prévision de l'analyse ne s'applique à cette table.",
      auPlus: "au plus {n}",
      prevu: "prévu {n}",
      tient: "vérifié",
      echoue: "ÉCHEC",
      tas: "le tas A[0, {n})",
      agTient: "ag contient {liste}",
      adTient: "ad contient {liste}",
      agPasCopie: "ag pas encore copiée",
      adPasCopie: "ad pas encore copiée",
      variablesFin: "Variables à la dernière opération de l'appel",
      variables: "Variables",
      listeVariables: "{quand} : {liste}.",
      prediction: "{quoi} : {mesure}, {attendu} — {verdict}",
      deux: "{a} : {b}",
      appelsEnCours: "Appels en cours de {nom}, du plus externe au plus interne",
      rien: "rien",
      valeursListe: "{n} valeurs, {debut} … {fin}",
      barres:
        "Barres de {nom} : {table} ; une barre par valeur, de hauteur selon la valeur, l'intervalle de l'appel souligné dessus et dessous",
      pasSur: "étape {k} sur {n}",
      pasSurN: "Étape {k} sur {n}",
      surN: "{k} sur {n}",
      total: "{k} (total {n})",
      rangs: ["1re", "2e", "3e"],
      rang: "{n}e",
      fini: ", arrivé {rang}",
      exAequo: " (ex æquo)",
      motsCourse: "{nom} : {fait} sur {n} {unite}{place}",
      tousFaits: "{nom} a fait toutes ses étapes.",
      choisies: "Choisies : {liste}.",
      plusDePas: "plus aucune étape : {nom} a fait ses {pas}",
      pourRepondre: "Pour répondre, {manque}.",
      plusTard: " à un essai suivant",
      apresIndice: " après un indice, sans point",
      pasJuste: "Étape {k} : juste{quand}.",
      pasFaux: "Étape {k} : {mots}. Réessayez, ou appuyez sur Montrer la réponse.",
      pasPasse: "Étape {k} : passée : {reponse}.",
      pasReponse: "Étape {k} : la réponse : {reponse}.",
      indiceOp:
        "Indice (pas de point pour cette étape) : la prochaine opération exécute la ligne {ligne}, « {texte} »{vars}.",
      indiceAppel:
        "Indice (pas de point pour cette étape) : le prochain appel exécute la ligne {ligne}, « {texte} »{vars}.",
      avec: ", avec {vars}",
      imageSauvee: "Dessin de {nom} enregistré sous {fichier}.svg et {fichier}.png.",
      reponsesSauvees: "{pas} de l'exercice par appels enregistrées sous {fichier}.",
      tableADroite: "Votre table à côté de la table après l'étape {k} ; ✗ marque où elles diffèrent.",
      pasN: "Étape {k}",
      exerciceAttend: "Dans l'exercice, l'étape suivante s'affiche une fois la réponse vérifiée.",
      remplaceDemo: " Elle remplace les listes de tri_demo : tous les panneaux tracent maintenant cette table.",
      pleinEcranRefuse: "Le navigateur a refusé le plein écran.",
      tapees: "{valeurs} tapées dans la page.",
      formeDe: ", de forme {forme},",
      tireePage:
        "{valeurs}{forme} {mots} tirées par le générateur à graine de la page (graine {graine}), et non par le rand() des programmes.",
      tailleForme: "{valeurs}, forme {forme} : {mots}.",
      courseOperations: "La course avance par opérations : la vue change une fois la course finie.",
      pleineVitesse: "pleine vitesse, ",
      parSeconde: "{pas} par seconde",
      courseUnite: "La course compte dans l'unité de son départ : la prochaine course comptera dans celle-ci.",
      pasDemarre: "La page n'a pas pu démarrer : {message}",
      appels: ["{n} appel", "{n} appels"],
      operations: ["{n} opération", "{n} opérations"],
      pas: ["{n} étape", "{n} étapes"],
      valeursN: ["{n} valeur", "{n} valeurs"],
      comparaisons: ["{n} comparaison", "{n} comparaisons"],

      cle: "clé",
      tete: "tête",
      ecriture: "écriture",
      gauche: "gauche",
      droite: "droite",
      decale: "décaler {v} de la position {a} à {b}",
      pose: "poser la clé {v} en position {a}",
      echangeSoi: "échanger la position {a} avec elle-même ({v})",
      echange: "échanger {v0} en position {a} et {v1} en position {b}",
      copie: "copier {plage} dans la partie {run}",
      ecrit: "écrire {v} de la partie {run} en position {a}",
      debut: "Début : la table avant la première étape ({pas} à venir).",
      pasOp: "Étape {k} sur {n} : {op}, dans {appel}.",
      pasAppel: "Étape {k} sur {n} : {appel}.",
      tableVide: "aucune valeur : la table est vide",
      valeursMontrees: "les {valeurs} de la table à l'étape montrée",
      dansLOrdre: "{combien}, dans l'ordre : {liste}",
      duMoindre: "{combien}, de la plus petite, {min}, à la plus grande, {max}",
      juste: "juste",
      nombreFaux: "{valeurs}, la table en a {n}",
      fauxA: "faux en A[{k}] : le tri donne {attendue}, la réponse a {donnee}",
      aucune: "aucune",
      positionsFaux: "faux : l'opération touche {voulues}, la réponse a {donnees}",

      runGaucheAg: "la partie gauche, ag",
      runDroiteAd: "la partie droite, ad",
      ouAtterrit: "où arrive {quoi} ?",
      ouPivot: "où arrive son pivot ?",
      ouTamise: "où finit la valeur qu'il fait descendre ?",
      saCle: "sa clé",
      plusPetite: "la plus petite",
      plusGrande: "la plus grande",
      valeurPlacee: "la valeur qu'il place",
      qComparaison:
        "La prochaine opération est une comparaison : choisissez les positions de la table qu'elle compare{fusion}, et dites ce que donne son test.",
      qTetes: " (les têtes de ag et ad, là où elles étaient dans A)",
      qEchange:
        "La prochaine opération est un échange : choisissez les deux positions qu'il échange (une seule, pour un élément échangé avec lui-même).",
      qCopie:
        "La prochaine opération est une copie : choisissez les positions qu'elle copie, et la partie dans laquelle elle les copie.",
      qTableOp: "Tapez la table après la prochaine opération.",
      qEcritOp: "La prochaine opération, {op}, laisse la table telle quelle : choisissez les positions qu'elle écrit.",
      qTableAppel: "Tapez la table après le prochain appel.",
      qLieu: "Le prochain appel laisse la table telle quelle : {lieu} Choisissez cette position.",
      qEcritAppel: "Le prochain appel laisse la table telle quelle : choisissez les positions qu'il écrit.",
      opShift: "un décalage",
      opPlace: "une pose de la clé",
      opWrite: "une écriture",
      opExchange: "un échange",
      opCompare: "une comparaison",
      opCopy: "une copie",
      manqueTable: "tapez la table après elle",
      manquePositions:
        "choisissez les positions : cliquez sur leurs barres, ou allez au dessin avec Tab, déplacez-vous avec les flèches et appuyez sur Espace",
      manqueTest: "dites ce que donne son test : vrai ou faux",
      manqueRun: "dites dans quelle partie elle copie",
      reponseA: "la réponse a {positions}",
      testNeDonnePas: "le test ne donne pas {resultat}",
      copiePasDans: "la copie ne va pas dans {run}",
      faux_: "faux : {fautes}",
      tableApres: "la table après elle est {table}",
      compareDonne: "elle compare {positions}, et son test donne {resultat}",
      copieDansRun: "elle copie {positions} dans {run}",
      positionsSont: "les positions sont {positions}",
      apresUnIndice: "répondu après un indice : {mots}",
      seconde: " ; {n} au deuxième essai",
      score: "{justes} sur {faits} justes au premier essai{secondes}",

      motsOperations: "opérations",
      motsComparaisons: "comparaisons",
      motsMouvements: "déplacements d'éléments",
      motsAcces: "accès au tableau",

      vide: "aucune valeur : la table est vide, rien à trier",
      videCourt: "la table est vide",
      videMot: "vide",
      arbre: "la table vue comme un arbre, A[0, {n})",
      leTas: "le tas, A[0, {n})",
      leTasCourt: "le tas",
      niveaux: "niveaux {de} à {a} sur {n}",
      depuis: ", depuis A[{k}]",
      pasVu: "pas vu",
      pasCopie: "{nom} : pas encore copiée",

      deZeroA: "de 0 à {n}",
      toutZero: "toutes les valeurs à 0",
      orgue: "0, 1, ... jusqu'au milieu, puis en redescendant jusqu'à 0",
      presque: "0, 1, ..., SIZE - 1, puis dans chaque suite de dix positions un échange de voisins",
      tailleEntiere: "la taille doit être un nombre entier de 0 à {n}",
      pasDeTaille: "aucune taille donnée : {raison}",
      tailleInvalide: "taille « {taille} » invalide : {raison}",
      tailleTrop: "la taille {taille} est trop grande : {raison}",

      xListeInvalide:
        "élément {item} de la liste des tailles invalide : chaque élément est une taille (50) ou une suite avec un facteur (10..1000x2), séparés par des virgules",
      xHorsBornes: "la taille {taille} est hors limites : la page trace des tables de 1 à {n} valeurs",
      xAucune: "aucune taille donnée : tapez des tailles, comme 10,20,50 ou 10..1000x2",
      xPlageInvalide:
        "suite de tailles {plage} invalide : une suite s'écrit FIRST..BOUNDxFACTOR, chaque taille FACTOR fois la précédente (un nombre entier à partir de 2), comme 10..1000x2",
      xPlageInversee: "suite de tailles {plage} invalide : sa première taille dépasse sa borne",
      xEnMoyenne: "en moyenne",
      xFois: "{k} fois la moyenne {mots} à {n}, contre {k0} à {n0}, en croissance",
      xRepetees: " : les valeurs répétées le rendent quadratique",
      xPlusVite: "plus vite que n log n",
      xNLogN: ", {k} n log2 n à {n}",
      xSansPente: "{nom} : pas de pente : il faut deux tailles d'au moins 2 dont les tables sont comparées",
      xPente: "pente de n = {n0} à {n1} : les comparaisons du {nom} croissent ",
      xGroupe: "{comme} sur les tables {formes}",
      xCommeN: "comme n",
      xCommeNLogN: "comme n log n",
      xCommeEntre: "entre n log n et n^2",
      xCommeCarre: "comme n^2",
      xCommePlusVite: "plus vite que n log n",
      xCachee: "cachée",
      xMontree: "montrée",
      formesRandom: "aléatoires",
      formesAscending: "croissantes",
      formesDescending: "décroissantes",
      formesEqual: "égales",
      formesOrgan: "en orgue",
      formesFew: "à peu de valeurs",
      formesNearly: "presque triées",
      xAxeN: "n, le nombre de valeurs de la table (échelle log)",
      xAxeC: "comparaisons (échelle log)",
      xSeries: "Séries",
      xCourbes: "Les courbes de l'analyse pour les comparaisons",
      xTitre: "Comparaisons selon n, log-log : {tris}",
      xSousTitre: "chacun mesuré sur sa table : tailles {tailles}",
      xFleches: "{titre} : les flèches vont de point en point",
      xPoint: "comparaisons, {k} {mouvements}, {pas} étapes, profondeur {p}",
      xBorne: "borne {borne} invalide : la borne doit être un nombre entier de 1 à {n}",
      xUnTri: "choisissez au moins un tri",
      xUneForme: "choisissez au moins une forme",
      xMesure: "Mesure du {tris} sur les tables {forme} (série {k} sur {series})...",
      xArrete: "L'expérience s'est arrêtée : {message}",
      xFait: "{n} tables tracées et comptées ({series} séries de {tailles} tailles) en {s} s.",
      xAide:
        "Pointez une marque, ou allez au graphique avec Tab et déplacez-vous avec les flèches, pour voir ses comptes ; cliquez sur une série de la légende, ou allez-y avec Tab et appuyez sur Entrée ou Espace, pour la cacher ou la montrer.",
      xNComparaisons: "n = {n} : {c} comparaisons",
      xSauve: "Graphique enregistré sous {fichier}.",
      xEt: "et",
    },
  };

  // The program's words in French, by their English: a description's
  // templates and names whole, the rest (predictions, messages) by
  // phrases, where "#" stands for a number the phrase carries.
  const PROGRAMME = {
    // The sorts, their moves.
    "insertion sort": "tri par insertion",
    "quick sort": "tri rapide",
    "merge sort": "tri fusion",
    "heap sort": "tri par tas",
    "selection sort": "tri par sélection",
    "bubble sort": "tri à bulles",
    "Shell sort": "tri de Shell",
    "quick sort with Hoare's partition": "tri rapide avec la partition de Hoare",
    "counting sort": "tri par comptage",
    "radix sort": "tri par base",
    shifts: "décalages",
    exchanges: "échanges",
    writes: "écritures",
    // The steps, whole and short.
    "insert key {key} from position {keyPosition} → position {landsAt}":
      "insérer la clé {key} de la position {keyPosition} → position {landsAt}",
    "the insertion of key {key}": "l'insertion de la clé {key}",
    "partition [{first}, {end}), pivot {pivot} → position {pivotPosition}":
      "partition de [{first}, {end}), pivot {pivot} → position {pivotPosition}",
    "partition [{first}, {end})": "la partition de [{first}, {end})",
    "merge [{first}, {middle}) and [{middle}, {end})": "la fusion de [{first}, {middle}) et [{middle}, {end})",
    "sift {value} at position {root} down the heap [0, {end})":
      "faire descendre {value} de la position {root} dans le tas [0, {end})",
    "the sift of position {root}": "la descente depuis la position {root}",
    "the greatest, {largest}, → position {landsAt}, then sift the root":
      "le plus grand, {largest}, → position {landsAt}, puis descente de la racine",
    "the extraction to position {landsAt}": "l'extraction vers la position {landsAt}",
    "the smallest of [{first}, {end}), {smallest} at position {foundAt}, → position {landsAt}":
      "le plus petit de [{first}, {end}), {smallest} en position {foundAt}, → position {landsAt}",
    "the selection into position {landsAt}": "la sélection pour la position {landsAt}",
    "pass over [{first}, {end}): the greatest, {greatest}, → position {landsAt}":
      "passe sur [{first}, {end}) : le plus grand, {greatest}, → position {landsAt}",
    "the pass over [{first}, {end})": "la passe sur [{first}, {end})",
    "pass with gap {h}: every key inserted into its chain": "passe d'écart {h} : chaque clé insérée dans sa chaîne",
    "the pass with gap {h}": "la passe d'écart {h}",
    "Hoare partition [{first}, {end}) about x = {x}, split after position {split}":
      "partition de Hoare de [{first}, {end}) autour de x = {x}, coupure après la position {split}",
    "the Hoare partition [{first}, {end})": "la partition de Hoare de [{first}, {end})",
    // The compares.
    "compare {v0} at position {a} with the key {v1}: {v0} > {v1} is {result}":
      "comparer {v0} en position {a} avec la clé {v1} : {v0} > {v1} est {result}",
    "compare {v0} at position {a} with the pivot {v1}: {v0} ≤ {v1} is {result}":
      "comparer {v0} en position {a} avec le pivot {v1} : {v0} ≤ {v1} est {result}",
    "compare the heads ag[{a-first}] = {v0} and ad[{b-middle}] = {v1}: {v0} < {v1} is {result}":
      "comparer les têtes ag[{a-first}] = {v0} et ad[{b-middle}] = {v1} : {v0} < {v1} est {result}",
    "compare the child {v0} (position {a}) with the greater so far {v1} (position {b}): {v0} > {v1} is {result}":
      "comparer l'enfant {v0} (position {a}) avec le plus grand jusqu'ici {v1} (position {b}) : {v0} > {v1} est {result}",
    "compare {v0} at position {a} with the smallest so far {v1} at position {b}: {v0} < {v1} is {result}":
      "comparer {v0} en position {a} avec le plus petit jusqu'ici {v1} en position {b} : {v0} < {v1} est {result}",
    "compare {v0} at position {a} with {v1} at position {b}: {v0} > {v1} is {result}":
      "comparer {v0} en position {a} avec {v1} en position {b} : {v0} > {v1} est {result}",
    "compare {v0} at position {a} with x = {v1}: {v0} ≤ {v1} is {result}":
      "comparer {v0} en position {a} avec x = {v1} : {v0} ≤ {v1} est {result}",
    "compare {v0} at position {a} with x = {v1}: {v0} ≥ {v1} is {result}":
      "comparer {v0} en position {a} avec x = {v1} : {v0} ≥ {v1} est {result}",
    // Where the analysis's curves hold.
    "on descending input": "sur une entrée décroissante",
    "on average over random orders, about": "en moyenne sur des ordres au hasard, environ",
    "on ascending input": "sur une entrée croissante",
    "on sorted, descending or all-equal input": "sur une entrée triée, décroissante ou toute égale",
    "on average over the orders of distinct values": "en moyenne sur les ordres de valeurs distinctes",
    "at most, on any input": "au plus, sur toute entrée",
    "their order on any input": "leur ordre sur toute entrée",
    "on any input": "sur toute entrée",
    "the order of its worst case, with the gaps 1, 4, 13, 40, ...":
      "l'ordre de son pire cas, avec les écarts 1, 4, 13, 40, ...",
    "at most about, on sorted input": "au plus environ, sur une entrée triée",
  };

  // Phrases of the predictions and of the readers' messages, each put in
  // French where it stands; the longest first.
  const PHRASES = {
    "pairs i < j with A[i] > A[j]": "paires i < j avec A[i] > A[j]",
    "on sorted or all-equal input": "sur une entrée triée ou toute égale",
    "on descending input": "sur une entrée décroissante",
    "on ascending input": "sur une entrée croissante",
    "on all-equal input": "sur une entrée toute égale",
    "nested partitions": "partitions imbriquées",
    "build comparisons": "comparaisons de la construction",
    "extraction comparisons": "comparaisons des extractions",
    "the 1 bits of": "les bits à 1 de",
    "shifts of the pass with gap #": "décalages de la passe d'écart #",
    "inversions in its chains": "inversions dans ses chaînes",
    "splits with both parts non-empty": "coupures aux deux parties non vides",
    "greatest depth": "profondeur maximale",
    "per range of m, all equal": "par intervalle de m valeurs, toutes égales",
    comparisons: "comparaisons",
    exchanges: "échanges",
    inversions: "inversions",
    merges: "fusions",
    shifts: "décalages",
    steps: "étapes",
    // Where a table came from.
    "size #": "taille #",
    "shape random": "forme aléatoire",
    "shape ascending": "forme croissante",
    "shape descending": "forme décroissante",
    "shape equal": "forme égale",
    "shape organ": "forme en orgue",
    "shape few": "forme à peu de valeurs",
    "shape nearly": "forme presque triée",
    "never seeded": "sans graine",
    "as tri_choix draws them": "comme tri_choix les tire",
    "0, 1, ... up to the middle, then down to 0": "0, 1, ... jusqu'au milieu, puis en redescendant jusqu'à 0",
    "then in each run of ten positions one neighbour exchange":
      "puis dans chaque suite de dix positions un échange de voisins",
    "drawn by rand()": "tirées par rand()",
    "every value 0": "toutes les valeurs à 0",
    "given by --values": "données par --values",
    "list # of tri_demo": "liste # de tri_demo",
    "after # draws": "après # tirages",
    // The readers' messages.
    "unknown letter: the sorts are": "lettre inconnue : les tris sont",
    "the table holds more values than a trace does": "la table contient plus de valeurs qu'une trace",
    "is outside the 64-bit range": "sort de l'intervalle des entiers de 64 bits, de",
    "more than # values: a trace holds at most #": "plus de # valeurs : une trace en contient au plus #",
    "more than # tables: a trace makes at most # steps": "plus de # tables : une trace fait au plus # étapes",
    "one table is checked, and the answer holds #": "une table est vérifiée, et la réponse en contient #",
    "to close the table": "pour fermer la table",
    missing: "il manque",
    "no value given": "aucune valeur donnée",
    "no table given": "aucune table donnée",
    "has a stray character": "contient en trop le caractère",
    "has a stray byte": "contient en trop l'octet",
    "stray character": "caractère en trop",
    "stray byte": "octet en trop",
    "has a stray": "contient en trop :",
    "has no digits": "n'a pas de chiffres",
    "is empty": "est vide",
    "empty item": "élément vide",
    "item #": "l'élément #",
    "column #": "colonne #",
    stray: "en trop :",
    "(not UTF-8)": "(pas de l'UTF-8)",
    "(byte-order mark)": "(marque d'ordre des octets)",
    character: "caractère",
    byte: "octet",
    to: "à",
    and: "et",
    or: "ou",
  };

  // What needs no word of either language: the names of the program (its
  // variables, its functions, its options), numbers and signs.
  const NOMS_PROGRAMME = new Set(
    "A n m s x i j q ag ad cle indg indd plusGrand fin first size middle end log2 ceil floor sum U rand SIZE tri_choix tri_demo tri_trace".split(
      " ",
    ),
  );

  let courante = "en";

  function choisir(langue) {
    if (!(langue in MOTS)) {
      throw new RangeError(`the page speaks no language '${langue}'`);
    }
    courante = langue;
  }

  function langue() {
    return courante;
  }

  function remplir(modele, valeurs) {
    return modele.replace(/\{(\w+)\}/g, (tout, nom) => (nom in valeurs ? String(valeurs[nom]) : tout));
  }

  // A word of the page's, its {names} filled from valeurs; a pair by
  // valeurs.n, the singular for 1 in English and below 2 in French.
  function mot(cle, valeurs = {}) {
    const m = MOTS[courante][cle];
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
    return `${n} ${un ? m.replace(/s$/, "") : m}`;
  }

  function echapper(s) {
    return s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  }

  const phrases = Object.keys(PHRASES)
    .sort((a, b) => b.length - a.length)
    .map((en) => ({
      motif: new RegExp(`(^|[^\\p{L}\\d])${echapper(en).replace(/#/g, "(-?\\d+)")}(?=$|[^\\p{L}\\d])`, "gu"),
      fr: PHRASES[en],
    }));

  // The program's words in French, with the English they left untold: a
  // template whole, else phrase by phrase outside 'quoted' text and
  // {names}; what is left of letters is what has no French yet.
  function traduire(texte) {
    if (texte in PROGRAMME) {
      return { texte: PROGRAMME[texte], manque: [] };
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
        return avant + garder(fr.replace(/#/g, () => nombres[k++]));
      });
    }
    const manque = t
      .replace(/\uE000\d+\uE001/g, " ")
      .replace(/--?[\w-]+|0x[0-9A-F]+|U\+[0-9A-F]+/g, " ")
      .split(/[^\p{L}\d]+/u)
      .filter((m) => /\p{L}/u.test(m) && !NOMS_PROGRAMME.has(m) && !/^\d+[nm]?$/.test(m));
    // French sets a colon apart.
    t = t.replace(/(\S): /g, "$1 : ");
    const rendu = t.replace(/\uE000(\d+)\uE001/g, (_, k) => gardes[Number(k)]);
    // Kept texts may hold kept texts: a phrase's French holds none.
    return { texte: rendu.replace(/\uE000(\d+)\uE001/g, (_, k) => gardes[Number(k)]), manque };
  }

  // The program's words in the page's language.
  function programme(texte) {
    return courante === "en" || texte == null ? texte : traduire(texte).texte;
  }

  // A word of page.html in the page's language: the English is its key.
  // The first key of an English word is its key in page.html.
  const parAnglais = new Map();
  for (const [k, v] of Object.entries(MOTS.en)) {
    if (typeof v === "string" && !parAnglais.has(v)) {
      parAnglais.set(v, k);
    }
  }

  function motDuTexte(anglais) {
    const cle = parAnglais.get(anglais.replace(/\s+/g, " ").trim());
    return cle === undefined ? null : MOTS[courante][cle];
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
    if (l && decodeURIComponent(l[1]) in MOTS) {
      return decodeURIComponent(l[1]);
    }
    return /^fr\b/i.test(navigateur ?? "") ? "fr" : "en";
  }

  if (typeof location !== "undefined" && typeof navigator !== "undefined") {
    courante = demandee(location.hash, navigator.languages?.[0] ?? navigator.language);
  }

  return {
    NOMS,
    MOTS,
    PROGRAMME,
    PHRASES,
    NOMS_PROGRAMME,
    choisir,
    langue,
    mot,
    pluriel,
    plurielProgramme,
    programme,
    traduire,
    traduirePage,
    demandee,
  };
})();

if (typeof module !== "undefined") {
  module.exports = Langue;
}
