// The page: one state object per panel, drawn by `dessiner`; the buttons,
// the sliders and the keyboard all go through `commander`.

"use strict";

(async () => {
  const donnees = JSON.parse(document.getElementById("donnees").textContent);
  const traceur = await Traceur.creerTraceur(Traceur.octetsDepuisBase64(document.getElementById("module").textContent));
  const document_ = {
    version: donnees.version,
    traces: [...donnees.letters].map((lettre, k) => {
      const { table, origin } = donnees.tables?.[k] ?? donnees;
      return enDocument(traceur.tracer(BigInt64Array.from(table, BigInt), lettre), origin);
    }),
  };
  const vitesse = document.getElementById("vitesse");
  const vitesseValeur = document.getElementById("vitesse-valeur");
  const boutonGlobal = document.querySelector('header [data-action="jouer"]');

  const origine = document_.traces[0]?.origin;
  if (origine) {
    document.getElementById("origine").textContent =
      `${document_.traces.length} trace(s), ${origine.description}; tri_trace ${document_.version}.`;
  }

  // The module's trace in the shape that the panels read, values as numbers.
  function enDocument(trace, origin) {
    const mouvements = trace.moves;
    const valeurs = Array.from(trace.initial, Number);
    const steps = trace.steps.map((e) => {
      const etape = { kind: e.kind, first: e.first, end: e.end };
      if (e.kind === "insertion") {
        Object.assign(etape, { key: Number(e.key), key_position: e.keyPosition, lands_at: e.landsAt });
      } else if (e.kind === "partition") {
        Object.assign(etape, { pivot: Number(e.pivot), pivot_position: e.pivotPosition });
      } else {
        etape.middle = e.middle;
      }
      etape.comparisons = e.comparisons;
      etape[mouvements] = e.moves;
      etape.changes = e.changes.map(([position, valeur]) => [position, Number(valeur)]);
      for (const [position, valeur] of etape.changes) {
        valeurs[position] = valeur;
      }
      return etape;
    });
    const t = trace.totals;
    return {
      letter: trace.letter,
      label: trace.label,
      origin,
      initial: Array.from(trace.initial, Number),
      steps,
      final: valeurs,
      totals: { steps: t.steps, comparisons: t.comparisons, [mouvements]: t.moves, greatest_depth: t.greatestDepth },
      predictions: trace.predictions.map((p) => {
        const { atMost, ...reste } = p;
        return atMost === undefined ? reste : { what: p.what, measured: p.measured, at_most: atMost, holds: p.holds };
      }),
    };
  }

  let minuterie = null;
  let lecture = null; // null, "tous", or the panel that plays alone
  const panneaux = document_.traces.map((trace, index) => creerPanneau(trace, index));

  function creerPanneau(trace, index) {
    const preparee = Pas.preparer(trace);
    const noeud = document.getElementById("modele-panneau").content.firstElementChild.cloneNode(true);
    const titre = `${trace.label.trim()} ${preparee.etapes.length} steps`;
    const id = `panneau-${index}`;
    noeud.id = id;
    noeud.setAttribute("aria-labelledby", `${id}-titre`);
    const h2 = noeud.querySelector("h2");
    h2.id = `${id}-titre`;
    h2.textContent = titre;
    noeud.querySelector(".commandes").setAttribute("aria-label", trace.label.replace(/:\s*$/, ""));
    const curseur = noeud.querySelector(".curseur input");
    curseur.max = String(preparee.etapes.length);
    curseur.setAttribute("aria-label", `Step of ${trace.label.trim()}`);
    const barres = noeud.querySelector(".barres");
    barres.setAttribute("aria-label", `Bars of ${trace.label.trim()}, one per element, height by value`);
    const bas = Math.min(...preparee.initiale, 0);
    const haut = Math.max(...preparee.initiale, bas + 1);
    const elements = preparee.initiale.map(() => {
      const barre = document.createElement("div");
      barre.className = "barre";
      barres.appendChild(barre);
      return barre;
    });
    const cadre = document.createElement("div");
    cadre.className = "plage";
    cadre.hidden = true;
    barres.appendChild(cadre);
    document.getElementById("panneaux").appendChild(noeud);
    const panneau = {
      preparee,
      etat: Pas.etatInitial(preparee),
      noeud,
      curseur,
      elements,
      cadre,
      bas,
      haut,
      changes: [],
    };
    noeud.addEventListener("click", (e) => {
      const action = e.target.closest("button")?.dataset.action;
      if (action) {
        commander(action, panneau);
      }
    });
    curseur.addEventListener("input", () => {
      arreter();
      Pas.allerA(preparee, panneau.etat, Number(curseur.value));
      panneau.changes = [];
      dessiner(panneau);
    });
    dessiner(panneau);
    return panneau;
  }

  // Draws everything that shows a panel's state.
  function dessiner(p) {
    const { preparee, etat } = p;
    const etendue = p.haut - p.bas;
    etat.valeurs.forEach((v, k) => {
      const barre = p.elements[k];
      const hauteur = ((v - p.bas) / etendue) * 100;
      barre.style.height = `${Math.max(hauteur, 0.5)}%`;
      barre.dataset.value = String(v);
      barre.title = `position ${k}: ${v}`;
      barre.classList.remove("change", "marque");
    });
    const etape = etat.position > 0 ? preparee.etapes[etat.position - 1] : null;
    if (etape) {
      for (const k of p.changes) {
        p.elements[k].classList.add("change");
      }
      const marque =
        etape.kind === "partition" ? etape.pivot_position : etape.kind === "insertion" ? etape.lands_at : etape.middle;
      p.elements[marque]?.classList.add("marque");
      const premier = p.elements[etape.first];
      const dernier = p.elements[etape.end - 1];
      p.cadre.hidden = false;
      p.cadre.style.left = `${premier.offsetLeft - 2}px`;
      p.cadre.style.width = `${dernier.offsetLeft + dernier.offsetWidth - premier.offsetLeft + 4}px`;
    } else {
      p.cadre.hidden = true;
    }
    p.curseur.value = String(etat.position);
    p.curseur.setAttribute("aria-valuetext", `step ${etat.position} of ${preparee.etapes.length}`);
    p.noeud.querySelector(".description").textContent = etape
      ? `Step ${etat.position} of ${preparee.etapes.length}: ${Pas.decrire(preparee, etape)}.`
      : `Start: the table before the first step (${preparee.etapes.length} steps to go).`;
    const c = Pas.cumul(preparee, etat);
    const t = preparee.totaux;
    const comptes = [
      ["Step", `${etat.position} of ${t.steps}`],
      ["Comparisons", `${c.comparaisons} (total ${t.comparisons})`],
      [capitale(preparee.nomMouvements), `${c.mouvements} (total ${t[preparee.nomMouvements]})`],
      ["Greatest depth", String(t.greatest_depth)],
    ];
    const dl = p.noeud.querySelector(".comptes");
    dl.replaceChildren(
      ...comptes.flatMap(([nom, valeur]) => {
        const dt = document.createElement("dt");
        dt.textContent = nom;
        const dd = document.createElement("dd");
        dd.textContent = valeur;
        dd.dataset.compte = nom;
        return [dt, dd];
      }),
    );
    const ul = p.noeud.querySelector(".predictions");
    const aucune = document.createElement("li");
    aucune.textContent = "No prediction of the analysis applies to this table.";
    ul.replaceChildren(
      ...(preparee.predictions.length === 0 ? [aucune] : []),
      ...preparee.predictions.map((pr) => {
        const li = document.createElement("li");
        const attendu = "at_most" in pr ? `at most ${pr.at_most}` : `predicted ${pr.predicted}`;
        li.textContent = `${pr.what}: ${pr.measured}, ${attendu} — ${pr.holds ? "holds" : "FAILED"}`;
        return li;
      }),
    );
    const finie = etat.position === preparee.etapes.length;
    for (const action of ["avancer", "dernier"]) {
      p.noeud.querySelector(`[data-action="${action}"]`).disabled = finie;
    }
    for (const action of ["reculer", "premier"]) {
      p.noeud.querySelector(`[data-action="${action}"]`).disabled = etat.position === 0;
    }
    const bouton = p.noeud.querySelector('[data-action="jouer"]');
    bouton.textContent = lecture === p ? "❚❚ Pause" : "▶ Play";
    bouton.setAttribute("aria-pressed", String(lecture === p));
  }

  function capitale(s) {
    return s.charAt(0).toUpperCase() + s.slice(1);
  }

  function pas(p, action) {
    const { preparee, etat } = p;
    switch (action) {
      case "avancer":
        p.changes = Pas.avancer(preparee, etat) ?? [];
        break;
      case "reculer":
        Pas.reculer(preparee, etat);
        p.changes = etat.position > 0 ? preparee.etapes[etat.position - 1].changes.map(([k]) => k) : [];
        break;
      case "premier":
        Pas.allerA(preparee, etat, 0);
        p.changes = [];
        break;
      case "dernier":
        Pas.allerA(preparee, etat, preparee.etapes.length);
        p.changes = [];
        break;
      default:
        return;
    }
    dessiner(p);
  }

  // One command, for one panel (p) or, when p is null, for every panel.
  function commander(action, p) {
    if (action === "jouer") {
      basculer(p ?? "tous");
      return;
    }
    arreter();
    for (const cible of p ? [p] : panneaux) {
      pas(cible, action);
    }
  }

  function finie(p) {
    return p.etat.position >= p.preparee.etapes.length;
  }

  function basculer(qui) {
    if (lecture === qui) {
      arreter();
      return;
    }
    arreter();
    const cibles = qui === "tous" ? panneaux : [qui];
    for (const p of cibles) {
      if (finie(p)) {
        Pas.allerA(p.preparee, p.etat, 0);
        p.changes = [];
      }
    }
    lecture = qui;
    boutonGlobal.textContent = qui === "tous" ? "❚❚ Pause" : "▶ Play";
    boutonGlobal.setAttribute("aria-pressed", String(qui === "tous"));
    const tic = () => {
      const enCours = cibles.filter((p) => !finie(p));
      for (const p of enCours) {
        pas(p, "avancer");
      }
      if (cibles.every(finie)) {
        arreter();
      }
    };
    minuterie = setInterval(tic, 1000 / Number(vitesse.value));
    for (const p of panneaux) {
      dessiner(p);
    }
  }

  // Stops playing, if anything plays; every step command goes through here,
  // so when nothing plays it draws nothing.
  function arreter() {
    if (lecture === null) {
      return;
    }
    clearInterval(minuterie);
    minuterie = null;
    lecture = null;
    boutonGlobal.textContent = "▶ Play";
    boutonGlobal.setAttribute("aria-pressed", "false");
    for (const p of panneaux) {
      dessiner(p);
    }
  }

  document.querySelector("header .commandes").addEventListener("click", (e) => {
    const action = e.target.closest("button")?.dataset.action;
    if (action) {
      commander(action, null);
    }
  });

  vitesse.addEventListener("input", () => {
    vitesseValeur.textContent = `${vitesse.value} steps per second`;
    if (lecture !== null) {
      const qui = lecture;
      arreter();
      basculer(qui);
    }
  });

  const TOUCHES = { " ": "jouer", ArrowRight: "avancer", ArrowLeft: "reculer", Home: "premier", End: "dernier" };
  document.addEventListener("keydown", (e) => {
    const action = TOUCHES[e.key];
    const cible = e.target;
    if (!action || e.altKey || e.ctrlKey || e.metaKey) {
      return;
    }
    // Buttons, sliders and boxes keep their own keys.
    if (cible.closest?.("button, input, select, textarea")) {
      return;
    }
    e.preventDefault();
    const panneau = panneaux.find((p) => p.noeud.contains(cible)) ?? null;
    commander(action, panneau);
  });

  addEventListener("resize", () => panneaux.forEach(dessiner));
  document.body.dataset.pret = "oui";
})();
