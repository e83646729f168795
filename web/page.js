// The page: the table given on the command line (or typed, or drawn in the
// page) traced by the module for each letter, one panel per trace. The logic
// lives in Pas (stepping), Lecture (playing, the race, the timer) and Son;
// this file holds the elements, reads the controls and draws through Dessin.

"use strict";

const Page = (() => {
  const BORNE_HASARD = 100;
  const HAUTEUR_BARRES = 150;
  const TOUCHES = { " ": "jouer", ArrowRight: "avancer", ArrowLeft: "reculer", Home: "premier", End: "dernier" };

  const $ = (id) => document.getElementById(id);
  let traceur = null;
  let donnees = null;
  let panneaux = [];
  let vue = "appels";
  let graine = 1;
  let image = null;
  // Whether the panels trace tables of their own (--demo's lists).
  let tablesPropres = false;
  const lecture = Lecture.creer();
  const minuterie = Lecture.minuterie(4);
  const son = Son.creer(globalThis.AudioContext ?? null);
  const observateur = new ResizeObserver((entrees) => {
    for (const entree of entrees) {
      const panneau = panneaux.find((pn) => pn.canvas === entree.target);
      if (panneau) {
        // The canvas's own device pixels where the browser gives them, so
        // that a bar one pixel wide is not resampled away.
        const pixels = entree.devicePixelContentBoxSize?.[0]?.inlineSize;
        panneau.taille = { largeur: entree.contentRect.width, ratio: devicePixelRatio || 1, pixels };
        dessinerTable(panneau);
      }
    }
  });

  function demarrer(t, d) {
    traceur = t;
    donnees = d;
    brancher();
    $("taille").value = String(d.table.length);
    // --demo gives each letter its own table, which its panel names; the
    // field then holds none of them, and says that what it takes goes to
    // every panel.
    const tables = [...d.letters].map((_, k) => BigInt64Array.from((d.tables?.[k] ?? d).table, BigInt));
    const version = d.version ? ` (tri_trace ${d.version})` : "";
    const origines = d.tables ? d.tables.map((t) => t.origin) : [d.origin];
    if (d.tables) {
      $("valeurs").placeholder = "one table for all panels";
      $("aide-demo").hidden = false;
      $("valeurs").setAttribute("aria-describedby", "erreur-valeurs aide-valeurs aide-demo");
    } else {
      $("valeurs").value = d.table.join(",");
    }
    charger(
      tables,
      capitale(origines.map(origine).join("; ")) + `${version}.`,
      d.tables ? origines.map(origine) : null,
    );
    // A page made with --detail=operations opens on single operations.
    if (d.detail === "operations") {
      changerVue("operations");
    }
  }

  // Where the table came from, in the program's own words.
  function origine(o) {
    return o?.description ?? "the table given on the command line";
  }

  // Traces the tables, one for each letter, and puts up one panel for each;
  // `propres`, when the panels' tables differ, says each panel's.
  function charger(tables, texte, propres = null) {
    const traces = [...donnees.letters].map((lettre, k) => traceur.tracer(tables[k], lettre));
    Lecture.arreter(lecture);
    for (const pn of panneaux) {
      observateur.unobserve(pn.canvas);
    }
    tablesPropres = propres !== null;
    panneaux = traces.map((trace, index) => creerPanneau(trace, index, propres?.[index] ?? null));
    $("panneaux").replaceChildren(...panneaux.map((pn) => pn.noeud));
    $("origine").textContent = texte;
    $("course").hidden = true;
    $("annonce").textContent = "";
    for (const pn of panneaux) {
      try {
        observateur.observe(pn.canvas, { box: "device-pixel-content-box" });
      } catch {
        observateur.observe(pn.canvas);
      }
      afficher(pn);
    }
    afficherLecture();
  }

  function creerPanneau(trace, index, propre) {
    const p = Pas.preparer(trace, Traceur.OPERATIONS);
    const noeud = $("modele-panneau").content.firstElementChild.cloneNode(true);
    const id = `panneau-${index}`;
    noeud.id = id;
    noeud.setAttribute("aria-labelledby", `${id}-titre`);
    const h2 = noeud.querySelector("h2");
    h2.id = `${id}-titre`;
    const operations = p.ops ? p.ops.count : 0;
    h2.textContent = `${trace.label.trim()} ${pluriel(p.etapes.length, "calls")}, ${pluriel(operations, "operations")}`;
    noeud.querySelector(".commandes").setAttribute("aria-label", p.nom);
    const laTable = noeud.querySelector(".table-propre");
    if (propre) {
      laTable.id = `${id}-table`;
      laTable.textContent = `This panel's table: ${propre}.`;
      noeud.setAttribute("aria-describedby", laTable.id);
    } else {
      laTable.remove();
    }
    const curseur = noeud.querySelector(".curseur");
    curseur.setAttribute("aria-label", `Step of ${p.nom}`);
    const canvas = noeud.querySelector("canvas");
    const avecRuns = trace.steps.some((s) => s.kind === "merge");
    canvas.style.height = `${Dessin.hauteur(HAUTEUR_BARRES, avecRuns)}px`;
    const ol = noeud.querySelector(".pseudo");
    ol.setAttribute("aria-label", `Pseudocode of ${p.nom}`);
    const lignes = trace.pseudocode.map((texte) => {
      const li = document.createElement("li");
      li.textContent = texte;
      return li;
    });
    ol.replaceChildren(...lignes);
    const comptes = {};
    const dl = noeud.querySelector(".comptes");
    for (const nom of ["Step", "Comparisons", capitale(p.mouvements), "Greatest depth"]) {
      // Each name with its count, in one piece that a line never breaks.
      const paire = document.createElement("div");
      const dt = document.createElement("dt");
      dt.textContent = nom;
      const dd = document.createElement("dd");
      dd.dataset.compte = nom;
      comptes[nom] = dd;
      paire.append(dt, dd);
      dl.append(paire);
    }
    predictions(noeud.querySelector(".predictions"), trace);
    const panneau = {
      index,
      p,
      e: Pas.etatInitial(p, vue),
      noeud,
      canvas,
      curseur,
      lignes,
      comptes,
      avecRuns,
      ligne: null,
      taille: { largeur: 0, ratio: devicePixelRatio || 1 },
      position: noeud.querySelector(".position"),
      description: noeud.querySelector(".description"),
      boutons: Object.fromEntries([...noeud.querySelectorAll("[data-action]")].map((b) => [b.dataset.action, b])),
      finie: () => Pas.finie(panneau.p, panneau.e),
      avancer: () => Pas.avancer(panneau.p, panneau.e),
    };
    noeud.querySelector(".commandes").addEventListener("click", (ev) => {
      const action = ev.target.closest("button")?.dataset.action;
      if (action) {
        commander(action, panneau);
      }
    });
    curseur.addEventListener("input", () => {
      Lecture.arreter(lecture, [index]);
      Pas.allerA(p, panneau.e, Number(curseur.value));
      afficher(panneau);
      annoncer([panneau]);
      afficherLecture();
    });
    return panneau;
  }

  function predictions(ul, trace) {
    if (trace.predictions.length === 0) {
      const li = document.createElement("li");
      li.textContent = "No prediction of the analysis applies to this table.";
      ul.replaceChildren(li);
      return;
    }
    ul.replaceChildren(
      ...trace.predictions.map((pr) => {
        const li = document.createElement("li");
        const attendu = "atMost" in pr ? `at most ${pr.atMost}` : `predicted ${pr.predicted}`;
        li.textContent = `${pr.what}: ${pr.measured}, ${attendu} — ${pr.holds ? "holds" : "FAILED"}`;
        return li;
      }),
    );
  }

  function pluriel(n, mot) {
    return `${n} ${n === 1 ? mot.replace(/s$/, "") : mot}`;
  }

  function capitale(s) {
    return s.charAt(0).toUpperCase() + s.slice(1);
  }

  function dessinerTable(pn) {
    if (pn.taille.largeur === 0) {
      return;
    }
    const v = pn.vueCourante ?? Pas.vue(pn.p, pn.e);
    Dessin.dessiner(
      pn.canvas,
      {
        valeurs: pn.e.valeurs,
        bas: pn.p.bas,
        haut: pn.p.haut,
        plage: v.etape ? [v.etape.first, v.etape.end] : null,
        changees: v.changees,
        marques: v.marques,
        runs: v.runs,
        avecRuns: pn.avecRuns,
        barres: HAUTEUR_BARRES,
      },
      pn.taille,
    );
    // What the drawing shows, in words a test or a tool can read.
    const d = pn.canvas.dataset;
    attribut(d, "changees", v.changees.join(","));
    attribut(d, "marques", v.marques.map((m) => `${m.nom}@${m.position}${m.dans === "runs" ? "r" : ""}`).join(","));
    attribut(d, "runs", v.runs ? `${v.runs.first},${v.runs.middle},${v.runs.end}:${v.runs.valeurs.join(",")}` : "");
  }

  function attribut(dataset, nom, valeur) {
    if (dataset[nom] !== valeur) {
      dataset[nom] = valeur;
    }
  }

  function texte(noeud, valeur) {
    if (noeud.textContent !== valeur) {
      noeud.textContent = valeur;
    }
  }

  // Draws everything that shows a panel's state.
  function afficher(pn) {
    const { p, e } = pn;
    const v = Pas.vue(p, e);
    pn.vueCourante = v;
    dessinerTable(pn);
    const label =
      `Bars of ${p.nom}: ${Pas.decrireTable(p, e)}; one bar each, height by value, ` +
      "the call's range lined above and below";
    if (pn.canvas.getAttribute("aria-label") !== label) {
      pn.canvas.setAttribute("aria-label", label);
    }
    const n = Pas.longueur(p, e.vue);
    const k = Pas.position(p, e);
    pn.curseur.max = String(n);
    pn.curseur.value = String(k);
    pn.curseur.setAttribute("aria-valuetext", `step ${k} of ${n}`);
    texte(pn.position, `Step ${k} of ${n}`);
    texte(pn.description, Pas.decrire(p, e));
    const t = p.trace.totals;
    texte(pn.comptes.Step, `${k} of ${n}`);
    texte(pn.comptes.Comparisons, `${v.comparaisons} (total ${t.comparisons})`);
    texte(pn.comptes[capitale(p.mouvements)], `${v.mouvements} (total ${t.moves})`);
    texte(pn.comptes["Greatest depth"], String(t.greatestDepth));
    const ligne = v.ligne > 0 ? pn.lignes[v.ligne - 1] : null;
    if (ligne !== pn.ligne) {
      pn.ligne?.removeAttribute("aria-current");
      ligne?.setAttribute("aria-current", "step");
      pn.ligne = ligne;
    }
    // Marked, not disabled: a disabled button would lose the focus, and the
    // keys would then move every panel.
    for (const [action, bout] of [
      ["avancer", n],
      ["dernier", n],
      ["reculer", 0],
      ["premier", 0],
    ]) {
      const inutile = String(k === bout);
      if (pn.boutons[action].getAttribute("aria-disabled") !== inutile) {
        pn.boutons[action].setAttribute("aria-disabled", inutile);
      }
    }
  }

  // The play buttons and the race's board.
  function afficherLecture() {
    const tous = document.querySelector('header [data-action="jouer"]');
    const joue = Lecture.joue(lecture);
    tous.textContent = joue ? "❚❚ Pause" : "▶ Play";
    tous.setAttribute("aria-pressed", String(joue));
    for (const pn of panneaux) {
      const seul = Lecture.joue(lecture, pn.index);
      texte(pn.boutons.jouer, seul ? "❚❚ Pause" : "▶ Play");
      pn.boutons.jouer.setAttribute("aria-pressed", String(seul));
    }
    afficherCourse();
  }

  const RANGS = ["1st", "2nd", "3rd"];

  function afficherCourse() {
    // Once the race is over, its board stays as it ended.
    const course = lecture.course;
    const ol = $("course");
    if (!course) {
      return;
    }
    ol.hidden = false;
    if (ol.children.length !== panneaux.length) {
      ol.replaceChildren(...panneaux.map(() => document.createElement("li")));
    }
    panneaux.forEach((pn, k) => {
      const arrivee = Lecture.place(lecture, k);
      const n = Pas.longueur(pn.p, "operations");
      const fait = Pas.position(pn.p, pn.e);
      const rang = arrivee && (RANGS[arrivee.rang - 1] ?? `${arrivee.rang}th`);
      const place = arrivee ? `, finished ${rang}${arrivee.ex ? " (tied)" : ""}` : "";
      texte(ol.children[k], `${pn.p.nom}: ${fait} of ${pluriel(n, "operations")}${place}`);
    });
  }

  function rembobiner(k) {
    Pas.allerA(panneaux[k].p, panneaux[k].e, 0);
  }

  function jouerSon(pn) {
    if (son.actif) {
      const v = Pas.valeurSonore(pn.p, pn.e);
      if (v !== null) {
        Son.jouer(son, v, pn.p.bas, pn.p.haut);
      }
    }
  }

  // One frame while something plays: the ticks due, then what moved drawn once.
  function surImage(temps) {
    image = null;
    const bouges = new Set();
    for (let n = Lecture.dus(minuterie, temps); n > 0 && Lecture.joue(lecture); n -= 1) {
      for (const k of Lecture.tic(lecture, panneaux)) {
        bouges.add(k);
      }
    }
    for (const k of bouges) {
      afficher(panneaux[k]);
      jouerSon(panneaux[k]);
    }
    if (Lecture.joue(lecture)) {
      image = requestAnimationFrame(surImage);
    }
    if (bouges.size > 0 || !Lecture.joue(lecture)) {
      afficherLecture();
    }
  }

  function lancer() {
    if (Lecture.joue(lecture) && image === null) {
      Lecture.demarrer(minuterie, performance.now());
      image = requestAnimationFrame(surImage);
    }
    if (!Lecture.joue(lecture) && image !== null) {
      cancelAnimationFrame(image);
      image = null;
    }
  }

  function changerVue(nouvelle) {
    vue = nouvelle;
    for (const pn of panneaux) {
      Pas.changerVue(pn.p, pn.e, vue);
      afficher(pn);
    }
    for (const bouton of document.querySelectorAll("[data-grain]")) {
      bouton.setAttribute("aria-pressed", String(bouton.dataset.grain === vue));
    }
  }

  // The live region says what a step made by hand did; playing says nothing.
  function annoncer(cibles) {
    const mots = cibles.map((pn) =>
      cibles.length > 1 ? `${pn.p.nom}: ${Pas.decrire(pn.p, pn.e)}` : Pas.decrire(pn.p, pn.e),
    );
    $("annonce").textContent = mots.join(" ");
  }

  // One command, for one panel, or for every panel when pn is null.
  function commander(action, pn) {
    const cibles = pn ? [pn] : panneaux;
    if (action === "jouer") {
      const indices = cibles.map((c) => c.index);
      Lecture.aRembobiner(lecture, indices, panneaux).forEach(rembobiner);
      Lecture.basculer(lecture, indices, panneaux);
      for (const c of cibles) {
        afficher(c);
      }
      lancer();
      afficherLecture();
      return;
    }
    if (action === "course") {
      Lecture.arreter(lecture);
      changerVue("operations");
      panneaux.forEach((_, k) => rembobiner(k));
      Lecture.courir(lecture, panneaux);
      panneaux.forEach(afficher);
      lancer();
      afficherLecture();
      return;
    }
    Lecture.arreter(lecture);
    lancer();
    for (const c of cibles) {
      const { p, e } = c;
      switch (action) {
        case "avancer":
          if (Pas.avancer(p, e)) {
            jouerSon(c);
          }
          break;
        case "reculer":
          Pas.reculer(p, e);
          break;
        case "premier":
          Pas.allerA(p, e, 0);
          break;
        case "dernier":
          Pas.allerA(p, e, Pas.longueur(p, e.vue));
          break;
        default:
          return;
      }
      afficher(c);
    }
    annoncer(cibles);
    afficherLecture();
  }

  // Says beside a field (valeurs or taille) what is wrong with it, or clears it.
  function erreur(message, champ = "valeurs") {
    texte($(`erreur-${champ}`), message);
    if (message) {
      $(champ).setAttribute("aria-invalid", "true");
    } else {
      $(champ).removeAttribute("aria-invalid");
    }
  }

  // Traces a table in every panel, or says beside the field why it cannot.
  function essayer(table, texteOrigine) {
    // Where the panels traced tables of their own, say that this one
    // takes their place in all of them.
    const partout = tablesPropres ? " It replaces tri_demo's lists: every panel now traces this table." : "";
    try {
      charger(
        [...donnees.letters].map(() => table),
        texteOrigine + partout,
      );
      erreur("");
      erreur("", "taille");
      $("taille").value = String(table.length);
    } catch (e) {
      erreur(e.message);
    }
  }

  function brancher() {
    document.querySelector("header .commandes").addEventListener("click", (ev) => {
      const action = ev.target.closest("button")?.dataset.action;
      if (action) {
        commander(action, null);
      }
    });
    $("saisie").addEventListener("submit", (ev) => {
      ev.preventDefault();
      const lu = traceur.lireListe($("valeurs").value);
      if (lu.error) {
        erreur(lu.error);
        return;
      }
      essayer(lu.table, `${pluriel(lu.table.length, "values")} typed in the page.`);
    });
    // Enter in the Size field draws a table of that size, rather than trace
    // the Values field's.
    $("taille").addEventListener("keydown", (ev) => {
      if (ev.key === "Enter") {
        ev.preventDefault();
        $("hasard").click();
      }
    });
    $("hasard").addEventListener("click", () => {
      const champ = $("taille");
      const lue = Alea.lireTaille(champ.value, traceur.tailleMax);
      if (lue.error) {
        erreur(lue.error, "taille");
        return;
      }
      const taille = lue.taille;
      const table = Alea.table(graine, taille, BORNE_HASARD);
      $("valeurs").value = Array.from(table, String).join(",");
      essayer(
        table,
        `${pluriel(taille, "values")} from 0 to ${BORNE_HASARD - 1} drawn by the page's own seeded generator ` +
          `(seed ${graine}), not by the programs' rand().`,
      );
      graine += 1;
    });
    // Buttons rather than radios: the arrow keys belong to the shortcuts.
    for (const bouton of document.querySelectorAll("[data-grain]")) {
      bouton.addEventListener("click", () => changerVue(bouton.dataset.grain));
    }
    const vitesse = $("vitesse");
    vitesse.addEventListener("input", () => {
      texte($("vitesse-valeur"), `${pluriel(Number(vitesse.value), "steps")} per second`);
      Lecture.changerVitesse(minuterie, Number(vitesse.value), performance.now());
    });
    minuterie.vitesse = Number(vitesse.value);
    $("son").addEventListener("click", () => {
      const actif = Son.basculer(son);
      $("son").setAttribute("aria-pressed", String(actif));
      $("son").textContent = actif ? "♪ Sound: on" : "♪ Sound: off";
    });
    // Shortcuts wherever the focus is, but in a field one types in; a
    // button or a slider with the focus does not take the key for itself.
    const frappe = (ev) =>
      ev.target instanceof Element && ev.target.matches('input[type="text"], input[type="number"], textarea');
    document.addEventListener("keydown", (ev) => {
      const action = TOUCHES[ev.key];
      if (!action || ev.altKey || ev.ctrlKey || ev.metaKey || frappe(ev)) {
        return;
      }
      ev.preventDefault();
      if (ev.repeat && action === "jouer") {
        return;
      }
      const pn = panneaux.find((x) => x.noeud.contains(ev.target)) ?? null;
      commander(action, pn);
    });
    document.addEventListener("keyup", (ev) => {
      if (ev.key === " " && !frappe(ev)) {
        ev.preventDefault();
      }
    });
  }

  return { demarrer };
})();

// Start: the module compiled from its embedded bytes, then the page.
(async () => {
  const donnees = JSON.parse(document.getElementById("donnees").textContent);
  const octets = Traceur.octetsDepuisBase64(document.getElementById("module").textContent);
  const traceur = await Traceur.creerTraceur(octets);
  Page.demarrer(traceur, donnees);
  document.body.dataset.pret = "oui";
})().catch((e) => {
  document.getElementById("origine").textContent = `The page could not start: ${e.message}`;
  throw e;
});
