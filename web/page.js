// The page: the table given on the command line (or typed, or drawn in the
// page) traced by the module for each letter, one panel per trace. The logic
// lives in Pas (stepping), Lecture (playing, the race, the timer) and Son;
// this file holds the elements, reads the controls and draws through Dessin.

"use strict";

const Page = (() => {
  const L = Langue;
  const BORNE_HASARD = 100;
  // The bars' height (CSS px): lower in a window under 900 px high, so that
  // a race of four panels at 1280x800 shows every drawing with its words.
  const HAUTEUR_BARRES = 150;
  const HAUTEUR_BARRES_BASSE = 120;
  const hauteurBarres = () => (innerHeight < 900 ? HAUTEUR_BARRES_BASSE : HAUTEUR_BARRES);
  const TOUCHES = { " ": "jouer", ArrowRight: "avancer", ArrowLeft: "reculer", Home: "premier", End: "dernier" };

  const $ = (id) => document.getElementById(id);
  let traceur = null;
  let donnees = null;
  let panneaux = [];
  let vue = "appels";
  let graine = 1;
  let image = null;
  // Exercise mode: each panel hides its next step, which the student gives.
  let exercice = false;
  // Whether the panels trace tables of their own (--demo's lists).
  let tablesPropres = false;
  // What a tick of the race costs (Lecture.UNITES), as it was at the race's
  // start: the board counts in it until the next race.
  let unite = "operations";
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
        if (panneau.taille.largeur !== entree.contentRect.width) {
          // A new width: the text's reserved height is found again.
          for (const r of panneau.reserves) {
            r.hauteur = 0;
            r.noeud.style.minHeight = "";
          }
        }
        panneau.taille = { largeur: entree.contentRect.width, ratio: devicePixelRatio || 1, pixels };
        ajuster(panneau);
        dessinerTable(panneau);
        // Reserved now, at the width the panel shows, not at the first
        // step played: pressing Play then moves nothing.
        reserver(panneau);
      }
    }
    aligner();
  });

  // A panel's scale: its words (page.css: --echelle) and its drawing, every
  // length and word of it, that many times larger. A panel presented on the
  // whole window scales with the window, its drawing about 62% of the
  // window's height. The others grow with their width, 1 up to LARGEUR_UNITE
  // CSS px wide and in proportion from there, up to ECHELLE_MAX, as long as
  // the page's tallest drawing takes at most PART_USUELLE of the window's
  // height, so that the panels of a row share one scale and a panel's words
  // stay in the window under its drawing.
  const ECHELLE_MAX = 1.5;
  const LARGEUR_UNITE = 360;
  const PART_USUELLE = 0.45;
  const PART_PRESENTEE = 0.62;
  const POLICE_PRESENTEE = 24;
  const PART_REMPLIE = 0.6;
  let presente = null;
  // Present on a phone: one column, the pseudo-code under the drawing
  // (page.css's 40rem).
  const etroit = () => innerWidth < 40 * parseFloat(getComputedStyle(document.documentElement).fontSize);

  // A panel presented in a wide window fits the window: its pseudo-code a
  // box that scrolls, down to the window's foot less the counts under it,
  // and its bars as tall as the window leaves them once the words under
  // the drawing have their room (at most PART_PRESENTEE of it, at least
  // the usual height). Measured once the panel shows at its scale.
  function remplir(pn) {
    const ol = pn.noeud.querySelector(".pseudo");
    ol.style.maxHeight = "";
    const avant = pn.echelleRemplie;
    pn.echelleRemplie = undefined;
    if (pn !== presente || etroit()) {
      if (avant !== undefined) {
        ajuster(pn);
        dessinerTable(pn);
      }
      return;
    }
    const noeud = pn.noeud;
    const bas = parseFloat(getComputedStyle(noeud).paddingBottom);
    const haut = (x) => x.getBoundingClientRect().top - noeud.getBoundingClientRect().top + noeud.scrollTop;
    const corps = noeud.querySelector(".corps");
    const sous = noeud.scrollHeight - (haut(corps) + corps.offsetHeight);
    ol.style.maxHeight = `${Math.max(6 * parseFloat(getComputedStyle(ol).lineHeight || "30"), innerHeight - haut(ol) - sous - bas)}px`;
    const e = echelle(pn);
    const dessin = pn.canvas.offsetHeight;
    const reste = innerHeight - (noeud.scrollHeight - dessin) - bas;
    const voulu = Math.max(PART_REMPLIE * innerHeight, Math.min(PART_PRESENTEE * innerHeight, reste));
    const usuelles = Dessin.hauteurBarres(hauteurBarres(), mesurer(pn.longue));
    // Where the usual bars at that scale take more than that, a smaller
    // scale, down to 1.
    const plus = Math.floor(voulu / e - Dessin.hauteur(0, pn.genre));
    const remplie = plus >= usuelles ? undefined : Math.max(1, voulu / Dessin.hauteur(usuelles, pn.genre));
    const barres = Math.max(usuelles, plus);
    if (barres !== pn.barres || remplie !== avant || e !== pn.taille.echelle) {
      pn.barres = barres;
      pn.echelleRemplie = remplie;
      ajuster(pn);
      dessinerTable(pn);
      reserver(pn);
    }
    garderLigne(pn);
  }

  // The current line of a presented panel's pseudo-code in its box's view,
  // the box alone scrolled.
  function garderLigne(pn) {
    const li = pn.ligne;
    const ol = li?.parentElement;
    if (pn !== presente || !ol || ol.scrollHeight <= ol.clientHeight) {
      return;
    }
    const dessus = li.offsetTop - ol.offsetTop;
    if (dessus < ol.scrollTop) {
      ol.scrollTop = dessus;
    } else if (dessus + li.offsetHeight > ol.scrollTop + ol.clientHeight) {
      ol.scrollTop = dessus + li.offsetHeight - ol.clientHeight;
    }
  }

  function echelle(pn) {
    if (pn === presente) {
      // Wide, its words at least 24 px, growing with a window over 1080 px
      // high; on a phone, the drawing's share of the window's height.
      if (!etroit()) {
        return pn.echelleRemplie ?? Math.max(1, (POLICE_PRESENTEE * Math.max(1, innerHeight / 1080)) / Dessin.POLICE);
      }
      return Math.max(1, (PART_PRESENTEE * innerHeight) / Dessin.hauteur(pn.barres, pn.genre));
    }
    const plusHaut = Math.max(...panneaux.map((x) => Dessin.hauteur(x.barres, x.genre)));
    const largeur = pn.noeud.querySelector(".corps").clientWidth;
    return Math.max(1, Math.min(ECHELLE_MAX, largeur / LARGEUR_UNITE, (PART_USUELLE * innerHeight) / plusHaut));
  }

  function ajuster(pn) {
    const e = echelle(pn);
    if (e !== pn.taille.echelle) {
      // Words of another size: the text's reserved height is found again.
      for (const r of pn.reserves) {
        r.hauteur = 0;
        r.noeud.style.minHeight = "";
      }
      pn.noeud.style.setProperty("--echelle", String(e));
    }
    pn.taille = { ...pn.taille, echelle: e };
    // A whole number of device pixels, those of its drawing: the browser
    // then shows it unscaled.
    const ratio = pn.taille.ratio;
    const hauteur = `${Math.round(Dessin.hauteur(pn.barres, pn.genre) * e * ratio) / ratio}px`;
    if (pn.canvas.style.height !== hauteur) {
      pn.canvas.style.height = hauteur;
    }
    ajusterListe(pn);
    margeHaute(pn);
  }

  // Insertion's key is lifted above its bars: side by side, the other
  // drawings start as far down, at their scale, so that all bars start at
  // one height. A panel presented, or one above the other, needs no room.
  function margeHaute(pn) {
    const leve = Math.max(0, ...panneaux.map((x) => Dessin.haut(x.genre)));
    const e = pn.taille.echelle ?? 1;
    const marge = leve > 0 && coteACote && pn !== presente ? `${(leve - Dessin.haut(pn.genre)) * e}px` : "";
    if (pn.canvas.style.marginTop !== marge) {
      pn.canvas.style.marginTop = marge;
    }
  }

  // The pseudo-code at the panel's scale, or smaller, down to the page's
  // 0.875rem, where a line of it would wrap at that scale: each line's
  // width, its indent included, is in em, so it shrinks with the size.
  function ajusterListe(pn) {
    const ol = pn.noeud.querySelector(".pseudo");
    ol.style.fontSize = "";
    if (pn === presente || pn.taille.echelle === 1 || !ol.checkVisibility()) {
      return;
    }
    ol.style.whiteSpace = "nowrap";
    const part = Math.min(1, ...pn.lignes.map((li) => li.clientWidth / li.scrollWidth));
    ol.style.whiteSpace = "";
    if (part < 1) {
      const taille = parseFloat(getComputedStyle(ol).fontSize);
      const plancher = 0.875 * parseFloat(getComputedStyle(document.documentElement).fontSize);
      ol.style.fontSize = `${Math.max(plancher, Math.floor(taille * part * 2) / 2)}px`;
    }
  }

  // Side by side, every panel's controls and table's origin take the height
  // of the tallest, so that all drawings start at one height however their
  // titles and controls wrap. Only ever up, as the reserved heights.
  // Panels wrapped onto several rows are aligned row by row; at the first
  // step the drawings of a row end at one height too, so that every panel's
  // step in words starts on one line.
  let coteACote = false;
  let rangees = [];
  function aligner() {
    const parHaut = new Map();
    for (const pn of panneaux) {
      const haut = Math.round(pn.noeud.getBoundingClientRect().top);
      parHaut.set(haut, [...(parHaut.get(haut) ?? []), pn]);
    }
    rangees = [...parHaut.values()].filter((r) => r.length > 1);
    coteACote = rangees.length > 0;
    panneaux.forEach(margeHaute);
    // The titles first, so that every panel's buttons share a row.
    const titres = panneaux.map((pn) => pn.noeud.querySelector("h2"));
    for (const t of titres) {
      t.style.minHeight = "";
    }
    for (const pn of panneaux) {
      pn.canvas.style.marginBottom = "";
    }
    if (!coteACote) {
      return;
    }
    const egaliser = (noeuds) => {
      const h = Math.max(0, ...noeuds.map((t) => Math.ceil(t.getBoundingClientRect().height)));
      for (const t of noeuds) {
        t.style.minHeight = `${h}px`;
      }
    };
    for (const rangee of rangees) {
      egaliser(rangee.map((pn) => pn.noeud.querySelector("h2")));
    }
    panneaux.forEach(reserver);
    alignerTetes();
    const tables = panneaux.map((pn) => pn.noeud.querySelector(".table-propre")).filter(Boolean);
    for (const t of tables) {
      t.style.minHeight = "";
    }
    for (const rangee of rangees) {
      egaliser(rangee.map((pn) => pn.noeud.querySelector(".table-propre")).filter(Boolean));
      const bas = Math.max(...rangee.map((pn) => pn.canvas.getBoundingClientRect().bottom));
      for (const pn of rangee) {
        const ecart = Math.floor(bas - pn.canvas.getBoundingClientRect().bottom);
        pn.canvas.style.marginBottom = ecart > 0 ? `${ecart}px` : "";
      }
    }
  }

  function demarrer(t, d) {
    traceur = t;
    donnees = d;
    L.traduirePage(document.documentElement);
    document.documentElement.lang = L.langue();
    $("langue").value = L.langue();
    $("langue").addEventListener("change", () => {
      langueNotee = true;
      history.replaceState(history.state, "", fragment($("langue").value));
      location.reload();
    });
    // The colour key names only what the page's sorts draw.
    for (const cle of document.querySelectorAll(".legende [data-lettres]")) {
      cle.hidden = ![...cle.dataset.lettres].some((l) => d.letters.includes(l));
    }
    lettres = d.letters;
    brancher();
    $("taille").value = String(d.table.length);
    // --demo gives each letter its own table, which its panel names; the
    // field then holds none of them, and says that what it takes goes to
    // every panel.
    demarrerTables();
  }

  // The panels of the page's own tables, for the sorts shown.
  function demarrerTables() {
    const d = donnees;
    tablePropre = null;
    const indices = [...lettres].map((l) => d.letters.indexOf(l));
    const tables = indices.map((k) => BigInt64Array.from((d.tables?.[k] ?? d).table, BigInt));
    const version = d.version ? ` (tri_trace ${d.version})` : "";
    const origines = d.tables ? indices.map((k) => d.tables[k].origin) : [d.origin];
    if (d.tables) {
      $("valeurs").placeholder = L.mot("uneTable");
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
    lireAdresse();
    addEventListener("hashchange", lireAdresse);
  }

  // The link to a step: the address's fragment records the table (when it
  // is not the page's own), the sorts shown, the view and each panel's
  // step, as #s=irf&v=calls&p=3,0,12&t=5,2,4; opening the page at that
  // address shows the same state. The page rewrites it as the user steps,
  // at most every ADRESSE_MS and with replaceState, so that the browser's
  // history gets no entry per step.
  const ADRESSE_MS = 200;
  let lettres = "";
  let tablePropre = null;
  let adresseDue = null;
  let adresseGardee = null;
  const VUES = { calls: "appels", operations: "operations" };

  // The language is recorded once chosen, or once an address named it.
  let langueNotee = /(?:^#|&)l=/.test(location.hash);

  function fragment(langue = L.langue()) {
    const champs = [
      `s=${lettres}`,
      `v=${vue === "appels" ? "calls" : "operations"}`,
      `p=${panneaux.map((pn) => Pas.position(pn.p, pn.e)).join(",")}`,
    ];
    if (tablePropre) {
      champs.push(`t=${Array.from(tablePropre, String).join(",")}`);
    }
    if (langueNotee) {
      champs.push(`l=${langue}`);
    }
    return `#${champs.join("&")}`;
  }

  function noterAdresse() {
    if (adresseDue === null) {
      const avant = location.hash;
      adresseDue = setTimeout(() => {
        adresseDue = null;
        // A fragment given meanwhile (typed, or set by a script) is the
        // user's: hashchange reads it, and the page does not write over it.
        if (location.hash !== avant) {
          return;
        }
        const voulu = fragment();
        // An address the page could not follow stays as it was given, until
        // the state shown changes.
        if (voulu === adresseGardee) {
          return;
        }
        adresseGardee = null;
        if (location.hash !== voulu) {
          history.replaceState(history.state, "", voulu);
        }
      }, ADRESSE_MS);
    }
  }

  // The fragment read, checked whole, then applied; a bad one changes
  // nothing, and one line says why.
  function lireAdresse() {
    const texte = decodeURIComponent(location.hash.replace(/^#/, ""));
    if (texte === "" || `#${texte}` === fragment()) {
      return;
    }
    const lu = lireFragment(texte);
    if (lu.erreur) {
      ignorerAdresse(lu.erreur);
      return;
    }
    if (lu.langue !== null && lu.langue !== L.langue()) {
      // The page is written again in that language, at the address's state.
      location.reload();
      return;
    }
    if (lu.lettres !== lettres || lu.table || tablePropre) {
      const avant = [lettres, tablePropre, $("valeurs").value];
      lettres = lu.lettres;
      try {
        if (lu.table) {
          tablePropre = lu.table;
          $("valeurs").value = Array.from(lu.table, String).join(",");
          charger(
            [...lettres].map(() => lu.table),
            L.mot("depuisAdresse", { valeurs: L.pluriel(lu.table.length, "valeursN") }),
          );
        } else {
          demarrerTables();
        }
      } catch (e) {
        // A table that a sort refuses to trace (counting sort's span above
        // its counts) leaves the page as it was, and says why.
        [lettres, tablePropre, $("valeurs").value] = avant;
        ignorerAdresse(`t: ${L.programme(e.message)}`);
        return;
      }
    }
    changerVue(lu.vue);
    // A step past a panel's last shows its last, and the line says so.
    const auDela = [];
    panneaux.forEach((pn, k) => {
      const dernier = Pas.longueur(pn.p, pn.e.vue);
      const voulu = lu.positions[k] ?? 0;
      if (voulu > dernier) {
        auDela.push(L.mot("etapeAuDela", { k: voulu, nom: pn.p.nom, dernier }));
      }
      Pas.allerA(pn.p, pn.e, Math.min(voulu, dernier));
      afficher(pn);
    });
    afficherLecture();
    if (auDela.length > 0) {
      signaler(auDela.join(" "));
      adresseGardee = fragment();
    }
  }

  // A fragment the page cannot follow: one line says why, and the address
  // keeps it until the user moves.
  function ignorerAdresse(erreur) {
    signaler(L.mot("fragmentIgnore", { erreur }));
    console.warn(`tri_trace page: the address's fragment is ignored: ${erreur}`);
    adresseGardee = fragment();
  }

  function lireFragment(texte) {
    const champs = new Map();
    for (const morceau of texte.split("&")) {
      const egal = morceau.indexOf("=");
      const nom = egal < 0 ? morceau : morceau.slice(0, egal);
      if (!["s", "v", "p", "t", "l"].includes(nom) || champs.has(nom)) {
        return { erreur: L.mot("champInconnu", { nom }) };
      }
      champs.set(nom, morceau.slice(egal + 1));
    }
    const s = champs.get("s") ?? donnees.letters;
    if (s === "" || [...s].some((l, k) => !donnees.letters.includes(l) || s.indexOf(l) !== k)) {
      return { erreur: L.mot("trisInconnus", { s, lettres: donnees.letters }) };
    }
    const v = champs.get("v") ?? (vue === "appels" ? "calls" : "operations");
    if (!(v in VUES)) {
      return { erreur: L.mot("vueInconnue", { v }) };
    }
    let table = null;
    if (champs.has("t")) {
      const l = traceur.lireListe(champs.get("t"));
      if (l.error) {
        return { erreur: `t: ${l.error}` };
      }
      table = l.table;
    }
    const p = champs.has("p") ? champs.get("p").split(",") : [];
    if (p.length > 0 && p.length !== s.length) {
      return { erreur: L.mot("positionsFausses", { p: champs.get("p"), n: s.length }) };
    }
    const pasEtape = p.findIndex((x) => !/^\d{1,9}$/.test(x));
    if (pasEtape >= 0) {
      return { erreur: L.mot("positionPasEtape", { p: champs.get("p"), k: pasEtape + 1, x: p[pasEtape] }) };
    }
    const l = champs.get("l") ?? null;
    if (l !== null && !(l in L.NOMS)) {
      return { erreur: L.mot("langueInconnue", { l }) };
    }
    return { lettres: s, vue: VUES[v], table, positions: p.map(Number), langue: l };
  }

  // Where the table came from, in the program's own words.
  function origine(o) {
    return o?.description ? L.programme(o.description) : L.mot("ligneCommande");
  }

  // Traces the tables, one for each letter, and puts up one panel for each;
  // `propres`, when the panels' tables differ, says each panel's.
  function charger(tables, texte, propres = null) {
    const traces = [...lettres].map((lettre, k) => traceur.tracer(tables[k], lettre));
    Lecture.arreter(lecture);
    for (const pn of panneaux) {
      observateur.unobserve(pn.canvas);
    }
    tablesPropres = propres !== null;
    panneaux = traces.map((trace, index) => creerPanneau(trace, index, propres?.[index] ?? null));
    $("panneaux").replaceChildren(...panneaux.map((pn) => pn.noeud));
    nommerChoisi();
    $("origine").textContent = texte;
    // A new table or trace starts with no race on the board.
    $("course").hidden = true;
    $("course").replaceChildren();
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
    h2.textContent = `${trace.label.trim()} ${L.pluriel(p.etapes.length, "appels")}, ${L.pluriel(operations, "operations")}`;
    noeud.querySelector(".commandes").setAttribute("aria-label", p.nom);
    const laTable = noeud.querySelector(".table-propre");
    if (propre) {
      laTable.id = `${id}-table`;
      laTable.textContent = L.mot("tablePanneau", { table: propre });
      noeud.setAttribute("aria-describedby", laTable.id);
    } else {
      laTable.remove();
    }
    const curseur = noeud.querySelector(".curseur");
    curseur.setAttribute("aria-label", L.mot("pasDe", { nom: p.nom }));
    const canvas = noeud.querySelector("canvas");
    // What the drawing shows, from the sort's kinds of step.
    const genre = p.dessin;
    // Bars tall enough for the longest value written up a bar.
    const longue = trace.initial.reduce((m, v) => (String(v).length > m.length ? String(v) : m), "");
    const barres = Dessin.hauteurBarres(hauteurBarres(), mesurer(longue));
    canvas.style.height = `${Dessin.hauteur(barres, genre)}px`;
    const ol = noeud.querySelector(".pseudo");
    ol.setAttribute("aria-label", L.mot("pseudoDe", { nom: p.nom }));
    const lignes = trace.pseudocode.map((texte) => {
      const li = document.createElement("li");
      // Two blanks a level; the text keeps them, the style indents by them.
      li.style.setProperty("--retrait", String(Math.floor(/^ */.exec(texte)[0].length / 2)));
      li.textContent = L.pseudocode(texte);
      return li;
    });
    ol.replaceChildren(...lignes);
    const comptes = {};
    const dl = noeud.querySelector(".comptes");
    for (const nom of ["Step", "Comparisons", capitale(p.mouvements), "Greatest depth"]) {
      // Each name with its count, in one piece that a line never breaks.
      const paire = document.createElement("div");
      const dt = document.createElement("dt");
      dt.textContent =
        {
          Step: L.mot("comptePas"),
          Comparisons: L.mot("compteComparaisons"),
          "Greatest depth": L.mot("compteProfondeur"),
        }[nom] ?? capitale(L.programme(p.mouvements));
      const dd = document.createElement("dd");
      dd.dataset.compte = nom;
      comptes[nom] = dd;
      paire.append(dt, dd);
      dl.append(paire);
    }
    predictions(noeud.querySelector(".predictions"), trace);
    if (p.enjeu) {
      const enjeu = noeud.querySelector(".enjeu");
      enjeu.textContent = L.mot("pourquoi", { phrase: L.programme(p.enjeu) });
      enjeu.hidden = false;
    }
    const panneau = {
      index,
      p,
      e: Pas.etatInitial(p, vue),
      noeud,
      canvas,
      curseur,
      lignes,
      comptes,
      genre,
      barres,
      longue,
      ligne: null,
      taille: { largeur: 0, ratio: devicePixelRatio || 1 },
      position: noeud.querySelector(".position"),
      description: noeud.querySelector(".description"),
      variables: noeud.querySelector(".variables"),
      pile: noeud.querySelector(".pile"),
      // The blocks of text that change from step to step, with the height
      // each keeps.
      reserves: [".texte-etat", ".description", ".variables", ".comptes", ".tete"]
        .map((q) => noeud.querySelector(q))
        .map((n) => ({
          noeud: n,
          hauteur: 0,
        })),
      boutons: Object.fromEntries([...noeud.querySelectorAll("[data-action]")].map((b) => [b.dataset.action, b])),
      finie: () => Pas.finie(panneau.p, panneau.e),
      avancer: () => Pas.avancer(panneau.p, panneau.e),
      // The work of the operations made, in the race's unit, cumulated
      // (Lecture.cumul), made for each unit when a race first needs it.
      cumuls: {},
      cumul: () => {
        panneau.cumuls[unite] ??= Lecture.cumul(trace.operations, Traceur.OPERATIONS, unite);
        return panneau.cumuls[unite];
      },
      total: () => panneau.cumul()[trace.operations.count],
      // To the last operation whose work is at most `travail`.
      jusque: (travail) => {
        const c = panneau.cumul();
        let bas = panneau.e.op;
        let haut = c.length - 1;
        while (bas < haut) {
          const milieu = (bas + haut + 1) >> 1;
          if (c[milieu] <= travail) {
            bas = milieu;
          } else {
            haut = milieu - 1;
          }
        }
        Pas.allerA(panneau.p, panneau.e, bas);
      },
    };
    panneau.exercice = {
      form: noeud.querySelector(".exercice"),
      reponse: noeud.querySelector(".reponse"),
      verdict: noeud.querySelector(".verdict"),
      score: noeud.querySelector(".score"),
      comparaison: noeud.querySelector(".comparaison"),
      // The table with its title, and the box that scrolls the table
      // sideways where the panel is narrower.
      boite: noeud.querySelector(".comparaison-boite"),
      defile: noeud.querySelector(".comparaison-defile"),
      titre: noeud.querySelector(".comparaison-titre"),
      // The step after which a wrong table is shown beside the sort's.
      compare: -1,
      question: noeud.querySelector(".question"),
      champTable: noeud.querySelector(".champ-table"),
      choixTest: noeud.querySelector(".choix-test"),
      choixRun: noeud.querySelector(".choix-run"),
      choisiesMots: noeud.querySelector(".choisies-mots"),
      indice: noeud.querySelector(".indice"),
      montrer: noeud.querySelector('[data-exercice="montrer"]'),
      // The score of each view: right at the first try (no hint), right
      // later, steps done.
      scores: {},
      // The step asked (its position in the view), and at it: the wrong
      // tries made, whether a hint was taken, the positions chosen, the
      // test's result and the run said.
      ici: -1,
      essais: 0,
      aide: false,
      choisies: new Set(),
      resultat: null,
      run: null,
      // The whole-call exercise's sheet: each step's first answer.
      feuille: new Map(),
    };
    panneau.exercice.reponse.setAttribute("aria-describedby", `${id}-verdict`);
    panneau.exercice.verdict.id = `${id}-verdict`;
    panneau.exercice.titre.id = `${id}-comparaison`;
    panneau.exercice.comparaison.setAttribute("aria-labelledby", panneau.exercice.titre.id);
    panneau.exercice.form.setAttribute("aria-label", L.mot("exerciceSur", { nom: p.nom }));
    panneau.exercice.form.hidden = !exercice;
    panneau.exercice.form.addEventListener("submit", (ev) => {
      ev.preventDefault();
      verifier(panneau);
    });
    panneau.exercice.form.addEventListener("click", (ev) => {
      const bouton = ev.target.closest("button");
      if (!bouton || bouton.type === "submit") {
        return;
      }
      const x = panneau.exercice;
      if (bouton.dataset.resultat) {
        x.resultat = bouton.dataset.resultat === "true";
      } else if (bouton.dataset.run) {
        x.run = bouton.dataset.run;
      } else if (bouton.dataset.exercice === "passer") {
        conclure(panneau, "skipped");
        return;
      } else if (bouton.dataset.exercice === "montrer") {
        conclure(panneau, "shown");
        return;
      } else if (bouton.dataset.exercice === "indice") {
        donnerIndice(panneau);
        return;
      } else if (bouton.dataset.exercice === "sauver") {
        sauver(panneau);
        return;
      }
      afficherQuestion(panneau);
    });
    panneau.cellule = { k: 0, focus: false };
    panneau.bulle = noeud.querySelector(".bulle");
    brancherCellules(panneau);
    noeud.querySelector(".commandes").addEventListener("click", (ev) => {
      const action = ev.target.closest("button")?.dataset.action;
      if (action) {
        commander(action, panneau);
      }
    });
    curseur.addEventListener("input", () => {
      Lecture.arreter(lecture, [index]);
      const vers = Number(curseur.value);
      Pas.allerA(p, panneau.e, exercice ? Math.min(vers, Pas.position(p, panneau.e)) : vers);
      afficher(panneau);
      annoncer([panneau]);
      afficherLecture();
    });
    return panneau;
  }

  function predictions(ul, trace) {
    if (trace.predictions.length === 0) {
      const li = document.createElement("li");
      li.textContent = L.mot("aucunePrediction");
      ul.replaceChildren(li);
      return;
    }
    ul.replaceChildren(
      ...trace.predictions.map((pr) => {
        const li = document.createElement("li");
        const attendu = "atMost" in pr ? L.mot("auPlus", { n: pr.atMost }) : L.mot("prevu", { n: pr.predicted });
        li.textContent = L.mot("prediction", {
          quoi: L.programme(pr.what),
          mesure: pr.measured,
          attendu,
          verdict: L.mot(pr.holds ? "tient" : "echoue"),
        });
        return li;
      }),
    );
  }

  function capitale(s) {
    return s.charAt(0).toUpperCase() + s.slice(1);
  }

  // Equal keys on: each bar of a value that comes twice or more coloured by
  // its element's rank among its equals in the table first given, and
  // labelled with it (4a, 4b).
  let egalesMontrees = false;

  function egales(pn, v) {
    const aucune = { teintes: null, etiquettes: null, runs: null, cle: null };
    if (!egalesMontrees) {
      return aucune;
    }
    if (pn.egales === undefined) {
      pn.egales = Egales.preparer(pn.p.trace.initial, pn.p.trace.operations, Traceur.OPERATIONS);
    }
    return pn.egales ? Egales.marques(pn.egales, pn.e.op, v.etat?.cle?.trou ?? -1) : aucune;
  }

  // What the drawing of panel pn shows at its step.
  function aDessiner(pn, v) {
    const e = egales(pn, v);
    // The key's mark, too, says which of its equals it is: the key lifted,
    // else the bar it marks.
    const marque = (m) =>
      m.nom === "key" && e.etiquettes ? { ...m, valeur: e.cle ?? e.etiquettes[m.position] ?? m.valeur } : m;
    return {
      valeurs: pn.e.valeurs,
      bas: pn.p.bas,
      haut: pn.p.haut,
      // A sift works in the heap A[0, size): its range is the heap, not
      // the positions from the sifted one on.
      plage: v.etape ? [pn.genre === "tas" ? 0 : v.etape.first, v.etape.end] : null,
      changees: v.changees,
      marques: v.marques.filter((m) => m.dans === "table" && m.nom).map(marque),
      genre: pn.genre,
      etat: v.etat ?? null,
      barres: pn.barres,
      choisies: exercice ? [...pn.exercice.choisies] : [],
      curseur: pn.cellule.focus ? pn.cellule.k : null,
      ...e,
    };
  }

  function dessinerTable(pn) {
    if (pn.taille.largeur === 0) {
      return;
    }
    const v = pn.vueCourante ?? Pas.vue(pn.p, pn.e);
    const zones = Dessin.dessiner(pn.canvas, aDessiner(pn, v), pn.taille);
    pn.noeudsArbre = zones?.noeuds ?? [];
    // What the drawing shows, in words a test or a tool can read.
    const d = pn.canvas.dataset;
    attribut(d, "changees", v.changees.join(","));
    const egalesVues = egalesMontrees && pn.egales ? egales(pn, v) : null;
    attribut(d, "egales", egalesVues ? egalesVues.etiquettes.join(",") : "");
    attribut(d, "egalesCle", egalesVues?.cle && v.etat?.cle ? egalesVues.cle : "");
    attribut(d, "echelle", String(pn.taille.echelle ?? 1));
    attribut(d, "marques", v.marques.map((m) => `${m.nom}@${m.position}${m.dans === "runs" ? "r" : ""}`).join(","));
    attribut(d, "runs", v.runs ? `${v.runs.first},${v.runs.middle},${v.runs.end}:${v.runs.valeurs.join(",")}` : "");
    const etat = v.etat ?? {};
    const g = etat.regions;
    attribut(d, "regions", g ? `${g.first},${g.i},${g.j},${g.fin}${g.place ? ",placed" : ""}` : "");
    attribut(d, "finales", etat.finales ? etat.finales.join(",") : "");
    attribut(d, "choisies", exercice ? [...pn.exercice.choisies].sort((a, b) => a - b).join(",") : "");
    attribut(d, "cle", etat.cle ? `${etat.cle.valeur}@${etat.cle.trou}` : "");
    const t = etat.tas;
    attribut(d, "tas", t ? `${t.taille}; path ${t.chemin.join(",")}; l ${t.l} r ${t.r} plusGrand ${t.plusGrand}` : "");
    const f = etat.fusion;
    attribut(
      d,
      "fusion",
      f
        ? `ag ${f.ag ? f.ag.join(",") : "-"} indg ${f.indg}; ad ${f.ad ? f.ad.join(",") : "-"} indd ${f.indd}; ecrites ${f.first},${f.ecrites}`
        : "",
    );
    // Equal keys in the runs the drawing shows, as their last copy took them.
    const run = (nom) =>
      f?.[nom] && egalesVues?.runs[nom] ? `${nom} ${egalesVues.runs[nom].etiquettes.join(",")}` : "";
    attribut(d, "egalesRuns", [run("ag"), run("ad")].filter(Boolean).join("; "));
  }

  // The width of a text at the drawing's size, in CSS px.
  let mesureur = null;
  function mesurer(texte) {
    mesureur ??= document.createElement("canvas").getContext("2d");
    mesureur.font = `${Dessin.POLICE}px system-ui, sans-serif`;
    return mesureur.measureText(texte).width;
  }

  // The variables of the pseudocode as text, and the calls in progress.
  function afficherEtat(pn, v) {
    const etat = v.etat ?? { variables: [], pile: [] };
    const morceaux = etat.variables.map(([nom, valeur]) => `${nom} = ${valeur}`);
    if (etat.tas && !etat.tas.avant) {
      morceaux.push(L.mot("tas", { n: etat.tas.taille }));
    }
    const f = etat.fusion;
    if (f) {
      morceaux.push(f.ag ? L.mot("agTient", { liste: liste(f.ag) }) : L.mot("agPasCopie"));
      morceaux.push(f.ad ? L.mot("adTient", { liste: liste(f.ad) }) : L.mot("adPasCopie"));
    }
    const quand = L.mot(etat.enFin ? "variablesFin" : "variables");
    texte(pn.variables, morceaux.length > 0 ? L.mot("listeVariables", { quand, liste: morceaux.join(", ") }) : "");
    const cles = etat.pile.map((x) => `${x.first},${x.end}${x.courant ? "*" : ""}`).join(" ");
    if (pn.pile.dataset.cles !== cles) {
      pn.pile.dataset.cles = cles;
      pn.pile.setAttribute("aria-label", L.mot("appelsEnCours", { nom: pn.p.nom }));
      pn.pile.replaceChildren(
        ...etat.pile.map((x) => {
          const li = document.createElement("li");
          li.textContent = `[${x.first}, ${x.end})`;
          if (x.courant) {
            li.setAttribute("aria-current", "true");
          }
          return li;
        }),
      );
    }
  }

  // A run's values in words: all of them up to LISTEE, else how many, the
  // first ones and the last.
  const LISTEE = 16;
  function liste(valeurs) {
    if (valeurs.length === 0) {
      return L.mot("rien");
    }
    if (valeurs.length <= LISTEE) {
      return Array.from(valeurs, String).join(" ");
    }
    const debut = Array.from(valeurs.slice(0, LISTEE - 4), String).join(" ");
    return L.mot("valeursListe", { n: valeurs.length, debut, fin: valeurs[valeurs.length - 1] });
  }

  // Room, from the start, for the longest words of the view and counts at
  // their totals: the text is set to them, measured, and set back.
  function reserverPire(pn) {
    const { p } = pn;
    const cle = pn.e.vue;
    pn.plusLongues ??= {};
    pn.plusLongues[cle] ??= Pas.plusLongue(p, cle);
    const remis = [pn.description, pn.variables, pn.position, ...Object.values(pn.comptes)].map((n) => [
      n,
      n.textContent,
    ]);
    pn.description.textContent = pn.plusLongues[cle];
    // The variables and the calls in progress at their widest: every name
    // with the widest of the values and positions, a merge's runs listed in
    // full, as many calls as the deepest.
    const n = Pas.longueur(p, cle);
    const large = p.trace.initial.reduce((m, v) => (String(v).length > m.length ? String(v) : m), String(p.n));
    const noms = (p.trace.variables?.names ?? []).filter((nom) => nom !== "ag" && nom !== "ad");
    const morceaux = noms.map((nom) => `${nom} = ${large}`);
    if (pn.genre === "merge") {
      const run = liste(new Array(Math.ceil(p.n / 2)).fill(large));
      morceaux.push(L.mot("agTient", { liste: run }), L.mot("adTient", { liste: run }));
    } else if (pn.genre === "tas") {
      morceaux.push(L.mot("tas", { n: p.n }));
    }
    pn.variables.textContent =
      morceaux.length > 0 ? L.mot("listeVariables", { quand: L.mot("variablesFin"), liste: morceaux.join(", ") }) : "";
    const pile = [...pn.pile.childNodes];
    pn.pile.replaceChildren(
      ...Array.from({ length: p.trace.totals.greatestDepth }, () => {
        const li = document.createElement("li");
        li.textContent = `[${p.n}, ${p.n})`;
        return li;
      }),
    );
    // The position at its widest in either view, so that a switch of view
    // moves nothing either.
    const plusLongue = Math.max(n, Pas.longueur(p, "operations"));
    pn.position.textContent = L.mot("pasSurN", { k: plusLongue, n: plusLongue });
    const t = p.trace.totals;
    const total = Math.max(t.comparisons, t.moves, Pas.longueur(p, cle));
    for (const dd of Object.values(pn.comptes)) {
      dd.textContent = L.mot("total", { k: total, n: total });
    }
    for (const r of pn.reserves) {
      r.hauteur = Math.ceil(r.noeud.getBoundingClientRect().height);
      r.noeud.style.minHeight = `${r.hauteur}px`;
    }
    for (const [n, texte] of remis) {
      n.textContent = texte;
    }
    pn.pile.replaceChildren(...pile);
  }

  // The text under the drawing never shrinks while the panel keeps its
  // width, so that nothing under it moves from one step to the next.
  function reserver(pn) {
    if (pn.reserves[0].hauteur === 0) {
      reserverPire(pn);
    }
    for (const r of pn.reserves) {
      // Whole pixels up, so that a fraction of one never moves what follows.
      const h = Math.ceil(r.noeud.getBoundingClientRect().height);
      if (h > r.hauteur) {
        r.hauteur = h;
        r.noeud.style.minHeight = `${h}px`;
      }
    }
  }

  // The panels' controls at one height, from the heights reserved for them.
  function alignerTetes() {
    if (!coteACote) {
      return;
    }
    for (const rangee of rangees) {
      const tetes = rangee.map((pn) => pn.reserves.find((r) => r.noeud.classList.contains("tete")));
      const h = Math.max(...tetes.map((r) => r.hauteur));
      for (const r of tetes.filter((x) => x.hauteur !== h)) {
        r.hauteur = h;
        r.noeud.style.minHeight = `${h}px`;
      }
    }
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

  // The greatest depth of the calls made up to call s (the one shown, made
  // or in progress), 0 before the first.
  function profondeurAtteinte(p, s) {
    if (!p.profondeurs) {
      let m = 0;
      p.profondeurs = p.etapes.map((x) => (m = Math.max(m, x.depth)));
    }
    return s >= 0 ? p.profondeurs[s] : 0;
  }

  // Draws everything that shows a panel's state.
  function afficher(pn) {
    const { p, e } = pn;
    const v = Pas.vue(p, e);
    pn.vueCourante = v;
    noterAdresse();
    dessinerTable(pn);
    const label = L.mot("barres", { nom: p.nom, table: Pas.decrireTable(p, e) });
    if (pn.canvas.getAttribute("aria-label") !== label) {
      pn.canvas.setAttribute("aria-label", label);
    }
    const n = Pas.longueur(p, e.vue);
    const k = Pas.position(p, e);
    pn.curseur.max = String(n);
    pn.curseur.value = String(k);
    pn.curseur.setAttribute("aria-valuetext", L.mot("pasSur", { k, n }));
    texte(pn.position, L.mot("pasSurN", { k, n }));
    if (pn.exercice.compare >= 0 && pn.exercice.compare !== k) {
      comparer(pn, null);
    }
    texte(pn.description, Pas.decrire(p, e));
    afficherEtat(pn, v);
    afficherQuestion(pn);
    reserver(pn);
    alignerTetes();
    const t = p.trace.totals;
    texte(pn.comptes.Step, L.mot("surN", { k, n }));
    texte(pn.comptes.Comparisons, L.mot("total", { k: v.comparaisons, n: t.comparisons }));
    texte(pn.comptes[capitale(p.mouvements)], L.mot("total", { k: v.mouvements, n: t.moves }));
    texte(pn.comptes["Greatest depth"], L.mot("total", { k: profondeurAtteinte(p, v.appel), n: t.greatestDepth }));
    const ligne = v.ligne > 0 ? pn.lignes[v.ligne - 1] : null;
    if (ligne !== pn.ligne) {
      pn.ligne?.removeAttribute("aria-current");
      ligne?.setAttribute("aria-current", "step");
      pn.ligne = ligne;
      garderLigne(pn);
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

  function enCourse() {
    return lecture.course !== null && Lecture.joue(lecture);
  }

  // The play buttons and the race's board.
  function afficherLecture() {
    const course = String(enCourse());
    for (const bouton of document.querySelectorAll("[data-grain]")) {
      if (bouton.getAttribute("aria-disabled") !== course) {
        bouton.setAttribute("aria-disabled", course);
      }
    }
    const tous = document.querySelector('header [data-action="jouer"]');
    const joue = Lecture.joue(lecture);
    tous.textContent = L.mot(joue ? "pause" : "jouer");
    tous.setAttribute("aria-pressed", String(joue));
    for (const pn of panneaux) {
      const seul = Lecture.joue(lecture, pn.index);
      texte(pn.boutons.jouer, L.mot(seul ? "pause" : "jouer"));
      pn.boutons.jouer.setAttribute("aria-pressed", String(seul));
    }
    afficherCourse();
  }

  function afficherCourse() {
    // Once the race is over, its board stays as it ended.
    const course = lecture.course;
    const ol = $("course");
    if (!course) {
      return;
    }
    ol.hidden = false;
    const paires = duels();
    if (ol.children.length !== panneaux.length + paires.length) {
      ol.replaceChildren(...panneaux.map(() => document.createElement("li")), ...paires.map(creerDuel));
      reserverCourse(ol);
    }
    panneaux.forEach((pn, k) => {
      texte(ol.children[k], motsCourse(pn, pn.cumul()[pn.e.op], Lecture.place(lecture, k)));
    });
    paires.forEach((paire, k) => afficherDuel(ol.children[panneaux.length + k], paire, (pn) => pn.cumul()[pn.e.op]));
  }

  // The pairs of panels whose counts the board sets side by side: a sort
  // traced beside another (Hoare's partition beside Lomuto's), the other
  // first, when both race.
  function duels() {
    return panneaux.flatMap((pn) => {
      const autre = pn.p.rival && panneaux.find((x) => x.p.lettre === pn.p.rival);
      return autre ? [[autre, pn]] : [];
    });
  }

  // An entry of the board holding both counts of a pair, each in a box of
  // its own, and the unit once.
  function creerDuel() {
    const li = document.createElement("li");
    li.className = "duel";
    li.append(document.createElement("span"), document.createElement("span"), document.createElement("span"));
    li.lastChild.className = "duel-unite";
    return li;
  }

  function afficherDuel(li, paire, fait) {
    paire.forEach((pn, k) => texte(li.children[k], `${pn.p.nom} ${L.nombre(fait(pn))}`));
    texte(li.children[2], Lecture.UNITES[unite].mots);
    li.setAttribute(
      "aria-label",
      `${paire.map((pn) => `${pn.p.nom} ${L.nombre(fait(pn))}`).join(", ")} ${Lecture.UNITES[unite].mots}`,
    );
  }

  // The board's words for panel k at `fait` of its work in the race's unit
  // and, once it has finished, its place.
  function motsCourse(pn, fait, arrivee) {
    const n = pn.total();
    const rang = arrivee && (L.mot("rangs")[arrivee.rang - 1] ?? L.mot("rang", { n: arrivee.rang }));
    const place = arrivee ? `${L.mot("fini", { rang })}${arrivee.ex ? L.mot("exAequo") : ""}` : "";
    return L.mot("motsCourse", { nom: pn.p.nom, fait, n, unite: Lecture.UNITES[unite].mots, place });
  }

  // Each entry of the board keeps, from the start, the room of its last
  // words, its whole count and its place (one unit of work a tick: the less
  // work, the sooner), so that the counts growing a digit and the places
  // said move nothing while the race plays.
  // The entries in columns of one width, the widest entry's, so that they
  // line up whatever their lengths.
  function reserverCourse(ol) {
    const longueurs = panneaux.map((pn) => pn.total());
    const etendue = document.createRange();
    let large = 0;
    panneaux.forEach((pn, k) => {
      const li = ol.children[k];
      const n = longueurs[k];
      const rang = 1 + longueurs.filter((m) => m < n).length;
      li.textContent = motsCourse(pn, n, { rang, ex: longueurs.filter((m) => m === n).length > 1 });
      etendue.selectNodeContents(li);
      large = Math.max(large, etendue.getBoundingClientRect().width);
    });
    ol.style.setProperty("--colonne", `${Math.ceil(large) + 1}px`);
    for (const li of [...ol.children].slice(0, panneaux.length)) {
      li.style.minHeight = `${Math.ceil(li.getBoundingClientRect().height)}px`;
    }
    // A pair's boxes, each at the room of its whole count.
    duels().forEach((paire, k) => {
      const li = ol.children[panneaux.length + k];
      afficherDuel(li, paire, (pn) => pn.total());
      for (const boite of [...li.children].slice(0, 2)) {
        boite.style.minWidth = `${Math.ceil(boite.getBoundingClientRect().width)}px`;
      }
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
    const n = Lecture.dus(minuterie, temps);
    if (n > 0) {
      for (const k of Lecture.tic(lecture, panneaux, n)) {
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
      // The other view's words: their room is found again.
      for (const r of pn.reserves) {
        r.hauteur = 0;
        r.noeud.style.minHeight = "";
      }
      afficher(pn);
    }
    for (const bouton of document.querySelectorAll("[data-grain]")) {
      bouton.setAttribute("aria-pressed", String(bouton.dataset.grain === vue));
    }
  }

  // Exercise mode on or off: the panels' forms shown, the controls that
  // would show the next step put away, every score from zero.
  function basculerExercice() {
    exercice = !exercice;
    Lecture.arreter(lecture);
    lancer();
    document.body.dataset.exercice = exercice ? "oui" : "non";
    $("exercice").setAttribute("aria-pressed", String(exercice));
    $("aide-exercice").hidden = !exercice;
    for (const pn of panneaux) {
      const x = pn.exercice;
      x.form.hidden = !exercice;
      x.scores = {};
      x.ici = -1;
      x.feuille.clear();
      texte(x.verdict, "");
      texte(x.score, "");
      comparer(pn, null);
      afficher(pn);
    }
    afficherLecture();
    if (exercice && panneaux.length > 0) {
      // The first question's answer field takes the focus, or, for a
      // question answered by choosing cells, its drawing (Space chooses),
      // so that the answer can be given at once.
      const [pn] = panneaux;
      const champ = pn.exercice.reponse.getClientRects().length > 0 ? pn.exercice.reponse : pn.canvas;
      champ.focus({ preventScroll: true });
      champ.scrollIntoView({ block: "nearest" });
    }
  }

  // The question of the panel's next step, and what the student has given
  // of its answer so far; a step reached another way (back, the slider, a
  // switch of view) starts afresh.
  function afficherQuestion(pn) {
    const x = pn.exercice;
    if (!exercice) {
      return;
    }
    const ici = `${pn.e.vue} ${Pas.position(pn.p, pn.e)}`;
    if (x.ici !== ici) {
      Object.assign(x, { ici, essais: 0, aide: false, resultat: null, run: null });
      x.choisies.clear();
      x.reponse.value = "";
      // The last verdict was of another question: a step answered says its
      // own once the panel has moved on.
      texte(x.verdict, "");
      comparer(pn, null);
      x.question.dataset.genre = "";
      texte(x.indice, "");
      x.montrer.hidden = true;
      pn.lignes.forEach((li) => li.classList.remove("ligne-indice"));
      x.q = Exercice.question(pn.p, pn.e);
      const c = x.scores[pn.e.vue];
      texte(x.score, c ? Exercice.score(c) : "");
    }
    const q = x.q;
    x.form.dataset.question = q ? q.genre : "";
    texte(x.question, q ? q.consigne : L.mot("tousFaits", { nom: pn.p.nom }));
    x.champTable.hidden = !q || q.genre !== Exercice.TABLE;
    x.choixTest.hidden = !q || q.genre !== Exercice.TEST;
    x.choixRun.hidden = !q || q.genre !== Exercice.COPIE;
    for (const b of x.choixTest.querySelectorAll("button")) {
      b.setAttribute("aria-pressed", String(x.resultat !== null && String(x.resultat) === b.dataset.resultat));
    }
    for (const b of x.choixRun.querySelectorAll("button")) {
      b.setAttribute("aria-pressed", String(x.run === b.dataset.run));
    }
    const positions = q && q.genre !== Exercice.TABLE;
    const liste = [...x.choisies].sort((a, b) => a - b);
    texte(x.choisiesMots, positions ? L.mot("choisies", { liste: Exercice.nommer(liste) }) : "");
    for (const nom of ["passer", "indice"]) {
      x.form.querySelector(`[data-exercice="${nom}"]`).hidden = !q;
    }
    x.form.querySelector('button[type="submit"]').hidden = !q;
  }

  // The answer checked. Right: scored (a point at the first try without a
  // hint), and the panel moves on. Wrong: said, in tri_trace --answer's
  // words for a table, and the panel stays on the step for another try or
  // its answer. An answer not complete, or not readable, is said and not
  // scored.
  function verifier(pn) {
    const x = pn.exercice;
    const q = x.q;
    if (!q) {
      comparer(pn, null);
      texte(x.verdict, L.mot("plusDePas", { nom: pn.p.nom, pas: L.pluriel(Pas.longueur(pn.p, pn.e.vue), "pas") }));
      return;
    }
    const reponse = { table: null, positions: [...x.choisies], resultat: x.resultat, run: x.run };
    if (q.genre === Exercice.TABLE && x.reponse.value.trim() !== "") {
      const lu = traceur.lireReponse(x.reponse.value);
      if (lu.error) {
        comparer(pn, null);
        texte(x.verdict, L.programme(lu.error));
        x.reponse.setAttribute("aria-invalid", "true");
        return;
      }
      reponse.table = lu.table;
    }
    x.reponse.removeAttribute("aria-invalid");
    const manque = Exercice.manque(q, reponse);
    if (manque) {
      comparer(pn, null);
      texte(x.verdict, L.mot("pourRepondre", { manque }));
      return;
    }
    const verdict = Exercice.verifier(q, reponse);
    const etape = Pas.position(pn.p, pn.e) + 1;
    if (x.essais === 0) {
      noter(pn, etape, Exercice.rangFeuille(q, reponse, verdict, x.aide));
    }
    if (verdict.juste) {
      const premier = x.essais === 0 && !x.aide;
      const c = score(pn);
      c.justes += premier ? 1 : 0;
      c.secondes += x.essais > 0 ? 1 : 0;
      c.faits += 1;
      const quand = premier ? "" : L.mot(x.essais > 0 ? "plusTard" : "apresIndice");
      avancerExercice(pn, L.mot("pasJuste", { k: etape, quand }));
      return;
    }
    x.essais += 1;
    x.montrer.hidden = false;
    const donnee = q.genre === Exercice.TABLE && reponse.table.length === q.table.length ? reponse.table : null;
    comparer(pn, donnee === null ? null : { donnee, attendue: q.table, nom: q.tableau ?? "A" }, etape);
    texte(x.verdict, L.mot("pasFaux", { k: etape, mots: verdict.mots }));
    if (!x.boite.hidden) {
      // In the window with the drawing of the step where both fit, moved
      // as little as that takes (up or down); else the table alone.
      const bas = x.boite.getBoundingClientRect().bottom - innerHeight;
      const haut = pn.canvas.getBoundingClientRect().top;
      if (bas <= haut) {
        scrollBy(0, Math.min(Math.max(0, bas), haut));
      } else {
        x.boite.scrollIntoView({ block: "nearest" });
      }
      montrerDifference(x);
    }
  }

  // The score of the view the panel shows.
  function score(pn) {
    pn.exercice.scores[pn.e.vue] ??= { justes: 0, secondes: 0, faits: 0 };
    return pn.exercice.scores[pn.e.vue];
  }

  // The first answer at a whole call, kept for the sheet.
  function noter(pn, etape, rang) {
    if (pn.e.vue !== "operations" && !pn.exercice.feuille.has(etape)) {
      pn.exercice.feuille.set(etape, rang);
    }
  }

  // Skip, or Show the answer after a wrong one: the step counts as wrong,
  // its answer is said and the panel moves on.
  function conclure(pn, comment) {
    const x = pn.exercice;
    const q = x.q;
    if (!q) {
      return;
    }
    const etape = Pas.position(pn.p, pn.e) + 1;
    if (x.essais === 0) {
      noter(pn, etape, { comment });
    }
    score(pn).faits += 1;
    avancerExercice(
      pn,
      L.mot(comment === "skipped" ? "pasPasse" : "pasReponse", { k: etape, reponse: Exercice.reponseJuste(q) }),
    );
  }

  function avancerExercice(pn, mots) {
    const x = pn.exercice;
    Pas.avancer(pn.p, pn.e);
    comparer(pn, null);
    afficher(pn);
    texte(x.verdict, mots);
    texte(x.score, Exercice.score(score(pn)));
    annoncer([pn]);
  }

  // The hint: the line of pseudo-code the next step runs first, and the
  // variables there. It costs the step's point.
  function donnerIndice(pn) {
    const x = pn.exercice;
    const { p, e } = pn;
    if (!x.q || !p.ops) {
      return;
    }
    x.aide = true;
    const k = e.vue === "operations" ? e.op : p.etapes[e.etape].opFirst;
    const ligne = p.ops.line[k];
    const noms = p.trace.variables?.names ?? [];
    const vars = noms
      .map((nom, v) =>
        (p.trace.variables.defined[k] >> v) & 1 ? `${nom} = ${p.trace.variables.values[k * noms.length + v]}` : null,
      )
      .filter((t) => t !== null && !/^a[gd] =/.test(t));
    pn.lignes.forEach((li, q) => li.classList.toggle("ligne-indice", q === ligne - 1));
    const texteLigne = ligne > 0 ? pn.lignes[ligne - 1].textContent.trim() : "";
    texte(
      x.indice,
      L.mot(e.vue === "operations" ? "indiceOp" : "indiceAppel", {
        ligne,
        texte: texteLigne,
        vars: vars.length > 0 ? L.mot("avec", { vars: vars.join(", ") }) : "",
      }),
    );
  }

  const telecharger = Cliche.telecharger;

  // Save picture: the chosen panel's drawing at its step, with its step and
  // variables in words under it, as SVG (the same drawing code, on a
  // recorder that writes SVG) and as PNG (on a canvas), at the drawing's
  // scale, one CSS px a pixel.
  // A picture for a slide: the panel's title, its drawing and its words,
  // at IMAGE_LARGEUR px wide and IMAGE_ECHELLE times the drawing's size,
  // whatever the panel's width on the screen.
  const IMAGE_LARGEUR = 1280;
  const IMAGE_ECHELLE = 1.5;

  function sauverImage(pn) {
    const v = pn.vueCourante ?? Pas.vue(pn.p, pn.e);
    const d = { ...aDessiner(pn, v), barres: Dessin.hauteurBarres(HAUTEUR_BARRES, mesurer(pn.longue)) };
    const taille = { largeur: IMAGE_LARGEUR, ratio: 1, echelle: IMAGE_ECHELLE };
    const mots = [pn.description.textContent, pn.variables.textContent].filter((t) => t.trim());
    const corps = Math.round(16 * taille.echelle);
    const grand = Math.round(1.3 * corps);
    const marge = Math.round(8 * taille.echelle);
    const mesure = document.createElement("canvas").getContext("2d");
    const largeurDe = (font, t) => {
      mesure.font = font;
      return mesure.measureText(t).width;
    };
    const dessin = document.createElement("canvas");
    Dessin.dessiner(dessin, d, taille);
    const titre = Cliche.lignes(mesure, [pn.noeud.querySelector("h2").textContent], dessin.width - 2 * marge, grand);
    // The drawing under the title, a margin above its range's line.
    const haut = marge + Math.ceil(titre.length * grand * 1.35) + marge;
    const lignes = Cliche.lignes(mesure, mots, dessin.width - 2 * marge, corps);
    const total = haut + dessin.height + marge + Math.ceil(lignes.length * corps * 1.35) + marge;
    const svg = Cliche.enregistreur(dessin.width, dessin.height, largeurDe);
    Dessin.dessiner(svg, d, taille);
    // Drawn from its top, then moved down (below) by `haut`, with the words.
    Cliche.ecrire(svg.getContext(), titre, marge, marge - haut, grand, Dessin.COULEURS.texte);
    Cliche.ecrire(svg.getContext(), lignes, marge, dessin.height + marge, corps, Dessin.COULEURS.texte);
    const png = document.createElement("canvas");
    png.width = dessin.width;
    png.height = total;
    const ctx = png.getContext("2d");
    ctx.fillStyle = Dessin.COULEURS.fond;
    ctx.fillRect(0, 0, png.width, png.height);
    Cliche.ecrire(ctx, titre, marge, marge, grand, Dessin.COULEURS.texte);
    ctx.drawImage(dessin, 0, haut);
    Cliche.ecrire(ctx, lignes, marge, haut + dessin.height + marge, corps, Dessin.COULEURS.texte);
    const nom = `${pn.p.lettre}-${pn.e.vue === "appels" ? "call" : "operation"}-${Pas.position(pn.p, pn.e)}`;
    // The SVG's background, under all it draws.
    const brut = svg
      .svg(total)
      .replace("<defs>", `<rect width="100%" height="100%" fill="${Dessin.COULEURS.fond}"/><defs>`)
      .replace("</defs>", `</defs><g transform="translate(0 ${haut})">`);
    const texteSvg = `${brut.slice(0, brut.lastIndexOf("</svg>"))}</g></svg>\n`;
    telecharger(new Blob([texteSvg], { type: "image/svg+xml" }), `${nom}.svg`);
    png.toBlob((b) => telecharger(b, `${nom}.png`), "image/png");
    signaler(L.mot("imageSauvee", { nom: pn.p.nom, fichier: nom }));
  }

  function sauver(pn) {
    const texteFichier = Exercice.texteFeuille(pn.p, pn.exercice.feuille);
    const lien = telecharger(new Blob([texteFichier], { type: "text/plain" }), `answers-${pn.p.lettre}.txt`);
    texte(
      pn.exercice.verdict,
      L.mot("reponsesSauvees", { pas: L.pluriel(pn.exercice.feuille.size, "pas"), fichier: lien.download }),
    );
  }

  // A wrong table beside the sort's, at the step just shown: the cells
  // around the first that differs, each differing cell marked by a cross
  // and a frame, not by colour alone. Shown until the panel moves on; null
  // puts it away.
  const AUTOUR = 6;
  function comparer(pn, tables, etapeVoulue = null) {
    const x = pn.exercice;
    const t = x.comparaison;
    if (tables === null) {
      x.compare = -1;
      x.boite.hidden = true;
      t.tBodies[0].replaceChildren();
      return;
    }
    const { donnee, attendue } = tables;
    const differe = (q) => String(donnee[q]) !== String(attendue[q]);
    let k = 0;
    while (!differe(k)) {
      k += 1;
    }
    const debut = Math.max(0, k - AUTOUR);
    const fin = Math.min(attendue.length, k + AUTOUR + 1);
    const etape = etapeVoulue ?? Pas.position(pn.p, pn.e);
    x.compare = Pas.position(pn.p, pn.e);
    const ligne = (titre, cellule) => {
      const tr = document.createElement("tr");
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = titre;
      tr.append(th);
      if (debut > 0) {
        tr.append(document.createElement("td"));
        tr.lastChild.textContent = "…";
      }
      for (let q = debut; q < fin; q += 1) {
        tr.append(cellule(q));
      }
      if (fin < attendue.length) {
        tr.append(document.createElement("td"));
        tr.lastChild.textContent = "…";
      }
      return tr;
    };
    const cellule = (table, marquer) => (q) => {
      const td = document.createElement("td");
      td.textContent = marquer && differe(q) ? `✗ ${table[q]}` : String(table[q]);
      if (differe(q)) {
        td.className = "differe";
      }
      return td;
    };
    const positions = ligne("", (q) => {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = `${tables.nom}[${q}]`;
      return th;
    });
    x.titre.textContent =
      tables.nom === "A" ? L.mot("tableADroite", { k: etape }) : L.mot("tableauADroite", { nom: tables.nom, k: etape });
    t.tBodies[0].replaceChildren(
      positions,
      ligne(L.mot("taTable"), cellule(donnee, true)),
      ligne(L.mot("pasN", { k: etape }), cellule(attendue, false)),
    );
    x.boite.hidden = false;
  }

  // A table wider than its box is scrolled to show its first differing
  // cell, and the one before it, just right of the rows' names, which stay
  // at the left.
  function montrerDifference(x) {
    const cellule = x.comparaison.querySelector(".differe");
    const boite = x.defile;
    if (!cellule || boite.scrollWidth <= boite.clientWidth) {
      return;
    }
    const avant = cellule.previousElementSibling;
    const noms = cellule.parentElement.firstElementChild.getBoundingClientRect().right;
    const vu = (avant === cellule.parentElement.firstElementChild ? cellule : avant).getBoundingClientRect().left;
    boite.scrollLeft = Math.max(0, boite.scrollLeft + vu - noms);
  }

  // A position chosen (or taken back) as part of the answer, where the
  // question asks for positions.
  function choisir(pn, k) {
    const x = pn.exercice;
    if (!exercice || !x.q || x.q.genre === Exercice.TABLE) {
      return;
    }
    if (x.choisies.has(k)) {
      x.choisies.delete(k);
    } else {
      x.choisies.add(k);
    }
    comparer(pn, null);
    afficherQuestion(pn);
    dessinerTable(pn);
  }

  // The drawing's cells: the value under the pointer, or of the cell that
  // has the keyboard's focus, said whole in a box beside it (a value is
  // shortened in the tree where its node has no room); a click, or Space on
  // the focused cell, chooses a position in the exercise. The canvas is
  // reached with Tab, its cells moved with the arrows, Home and End.
  function brancherCellules(pn) {
    const { canvas } = pn;
    canvas.tabIndex = 0;
    const sous = (ev) => {
      const boite = canvas.getBoundingClientRect();
      const x = ev.clientX - boite.left;
      const y = ev.clientY - boite.top;
      // The tree's nodes are where the drawing put them, at its scale.
      const e = pn.taille.echelle ?? 1;
      const noeud = Dessin.noeudSous(pn.noeudsArbre ?? [], x / e, y / e);
      return noeud ?? Dessin.positionSous(boite.width / e, pn.e.valeurs.length, x / e);
    };
    canvas.addEventListener("mousedown", (ev) => {
      // Out of the exercise a click puts the focus in the panel, whose keys
      // then step it; in the exercise, on the cell clicked.
      if (!exercice) {
        ev.preventDefault();
        pn.noeud.focus({ preventScroll: true });
      }
    });
    canvas.addEventListener("click", (ev) => {
      const k = sous(ev);
      if (k !== null && exercice) {
        pn.cellule.k = k;
        choisir(pn, k);
      }
    });
    canvas.addEventListener("mousemove", (ev) => {
      const k = sous(ev);
      if (k === null) {
        montrerBulle(pn, pn.cellule.focus ? pn.cellule.k : null);
      } else {
        montrerBulle(pn, k);
      }
    });
    canvas.addEventListener("mouseleave", () => montrerBulle(pn, pn.cellule.focus ? pn.cellule.k : null));
    canvas.addEventListener("focus", () => {
      pn.cellule.focus = true;
      pn.cellule.k = Math.min(pn.cellule.k, Math.max(0, pn.e.valeurs.length - 1));
      dessinerTable(pn);
      montrerBulle(pn, pn.cellule.k);
    });
    canvas.addEventListener("blur", () => {
      pn.cellule.focus = false;
      dessinerTable(pn);
      montrerBulle(pn, null);
    });
    canvas.addEventListener("keydown", (ev) => {
      const n = pn.e.valeurs.length;
      if (n === 0 || ev.altKey || ev.ctrlKey || ev.metaKey) {
        return;
      }
      const vers = { ArrowLeft: pn.cellule.k - 1, ArrowRight: pn.cellule.k + 1, Home: 0, End: n - 1 }[ev.key];
      if (vers !== undefined) {
        pn.cellule.k = Math.max(0, Math.min(n - 1, vers));
      } else if ((ev.key === " " || ev.key === "Enter") && exercice) {
        if (ev.key === " ") {
          choisir(pn, pn.cellule.k);
        } else {
          pn.exercice.form.requestSubmit();
        }
      } else {
        return;
      }
      ev.preventDefault();
      ev.stopPropagation();
      dessinerTable(pn);
      montrerBulle(pn, pn.cellule.k);
    });
  }

  // The box that names position k's value whole, above its node in the tree
  // or over its bar; null puts it away.
  function montrerBulle(pn, k) {
    const b = pn.bulle;
    if (k === null || k >= pn.e.valeurs.length) {
      b.hidden = true;
      return;
    }
    const choisie = exercice && pn.exercice.choisies.has(k) ? ", chosen" : "";
    texte(b, `A[${k}] = ${pn.e.valeurs[k]}${choisie}`);
    b.hidden = false;
    const boite = pn.canvas.getBoundingClientRect();
    const corps = pn.canvas.parentElement.getBoundingClientRect();
    const noeud = (pn.noeudsArbre ?? []).find((z) => z.position === k);
    const n = pn.e.valeurs.length;
    const utile = Math.min(boite.width, n * 48);
    const x = noeud ? noeud.x : (boite.width - utile) / 2 + ((k + 0.5) * utile) / n;
    // Above its node, clear of the node's rings, so that it hides no label
    // of the levels under it (at most its parent's edge and its title).
    const { width: l, height: h } = b.getBoundingClientRect();
    const y = noeud ? noeud.y - noeud.demi - 6 - h : 4;
    const gauche = boite.left - corps.left;
    b.style.left = `${Math.max(gauche, Math.min(gauche + x - l / 2, gauche + boite.width - l))}px`;
    b.style.top = `${boite.top - corps.top + y}px`;
  }

  // A notice for everyone: in the live region, and on the line under the
  // page's title, where it stays until the next notice or until the user
  // moves a panel.
  function signaler(texte) {
    $("annonce").textContent = texte;
    $("avis").textContent = texte;
  }

  // The live region says what a step made by hand did; playing says nothing.
  function annoncer(cibles) {
    const mots = cibles.map((pn) =>
      cibles.length > 1 ? `${pn.p.nom}: ${Pas.decrire(pn.p, pn.e)}` : Pas.decrire(pn.p, pn.e),
    );
    $("annonce").textContent = mots.join(" ");
    $("avis").textContent = "";
  }

  // A race is watched whole: where the window is too short for every
  // drawing with its step in words (and its variables, when there is room),
  // the page scrolls down just enough, never past the race's board nor the
  // control that has the focus.
  function montrerCourse() {
    // One panel under the other (a phone): the first one's drawing in
    // view, from its title, the board above it.
    if (!coteACote && panneaux.length > 0) {
      const dessus = panneaux[0].noeud.getBoundingClientRect().top;
      const dessin = panneaux[0].canvas.getBoundingClientRect().bottom;
      if (dessin > innerHeight) {
        scrollBy(0, Math.min(dessus, dessin - innerHeight + 8));
      }
      return;
    }
    const bas = (q) => Math.max(...panneaux.map((pn) => pn.noeud.querySelector(q).getBoundingClientRect().bottom));
    const focus = document.activeElement?.closest("header") ? document.activeElement : null;
    const plafond = Math.min($("course").getBoundingClientRect().top, focus?.getBoundingClientRect().top ?? Infinity);
    const voulu = [bas(".variables"), bas(".description")].find((b) => b - innerHeight <= plafond) ?? Infinity;
    const pas = Math.min(voulu - innerHeight + 8, plafond);
    if (pas > 0 && bas(".description") > innerHeight) {
      scrollBy(0, pas);
    }
  }

  // One command, for one panel, or for every panel when pn is null.
  function commander(action, pn) {
    const cibles = pn ? [pn] : panneaux;
    if (exercice && ["jouer", "course", "avancer", "dernier"].includes(action)) {
      $("annonce").textContent = L.mot("exerciceAttend");
      return;
    }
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
      unite = $("unite").value;
      $("course").replaceChildren();
      Lecture.courir(lecture, panneaux);
      panneaux.forEach(afficher);
      lancer();
      afficherLecture();
      montrerCourse();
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
    const partout = tablesPropres ? L.mot("remplaceDemo") : "";
    try {
      charger(
        [...lettres].map(() => table),
        texteOrigine + partout,
      );
      tablePropre = table;
      noterAdresse();
      erreur("");
      erreur("", "taille");
      $("taille").value = String(table.length);
    } catch (e) {
      erreur(L.programme(e.message));
    }
  }

  // A window made higher or lower: the bars' height again.
  function redimensionner() {
    for (const pn of panneaux) {
      const barres = Dessin.hauteurBarres(hauteurBarres(), mesurer(pn.longue));
      const avant = [pn.barres, pn.taille.echelle];
      pn.barres = barres;
      ajuster(pn);
      if (barres !== avant[0] || pn.taille.echelle !== avant[1]) {
        dessinerTable(pn);
        reserver(pn);
      }
    }
    if (presente) {
      remplir(presente);
    }
  }

  // Present: the chosen panel (the last one the focus was in, else the
  // first) on the whole window, its drawing and words scaled with it; the
  // others hidden. null leaves it.
  let choisi = null;

  function presenter(pn) {
    if (presente) {
      presente.noeud.classList.remove("presente");
    }
    presente = pn;
    document.body.dataset.presente = pn ? "oui" : "non";
    $("presenter").setAttribute("aria-pressed", String(pn !== null));
    if (pn) {
      pn.noeud.classList.add("presente");
      pn.noeud.focus({ preventScroll: true });
    }
    // Back to the bars' usual height, or from it, before the fit.
    redimensionner();
    for (const x of panneaux) {
      ajuster(x);
      dessinerTable(x);
      reserver(x);
    }
    if (pn) {
      remplir(pn);
    }
  }

  // The panel Present and Save picture act on: the last one the focus was
  // in, else the first; their buttons' titles name it.
  function lePanneauChoisi() {
    return panneaux.includes(choisi) ? choisi : panneaux[0];
  }

  function nommerChoisi() {
    const pn = lePanneauChoisi();
    if (pn) {
      $("presenter").title = L.mot("presenterChoisi", { nom: pn.p.nom });
      $("image").title = L.mot("imageChoisie", { nom: pn.p.nom });
    }
  }

  // The browser's full screen, asked or left; its button follows it.
  function pleinEcran(voulu) {
    if (voulu && !document.fullscreenElement) {
      document.documentElement.requestFullscreen?.().catch(() => {
        signaler(L.mot("pleinEcranRefuse"));
      });
    } else if (!voulu && document.fullscreenElement) {
      document.exitFullscreen();
    }
  }

  // The panels' steps or the experiment: the other view put away, the
  // panels paused.
  function montrerVue(nom) {
    document.body.dataset.vue = nom;
    $("experience").hidden = nom !== "experience";
    for (const b of document.querySelectorAll("[data-vue]")) {
      b.setAttribute("aria-pressed", String(b.dataset.vue === nom));
    }
    if (nom === "experience") {
      Lecture.arreter(lecture);
      panneaux.forEach(afficher);
      afficherLecture();
    }
  }

  function brancher() {
    addEventListener("resize", redimensionner);
    $("panneaux").addEventListener("focusin", (ev) => {
      choisi = panneaux.find((pn) => pn.noeud.contains(ev.target)) ?? choisi;
      nommerChoisi();
    });
    $("presenter").addEventListener("click", () => {
      presenter(presente ? null : (lePanneauChoisi() ?? null));
    });
    $("plein-ecran").addEventListener("click", () => pleinEcran(!document.fullscreenElement));
    $("image").addEventListener("click", () => {
      const pn = presente ?? lePanneauChoisi();
      if (pn) {
        sauverImage(pn);
      }
    });
    document.addEventListener("fullscreenchange", () => {
      $("plein-ecran").setAttribute("aria-pressed", String(Boolean(document.fullscreenElement)));
    });
    Experience.creerVue(traceur, donnees.letters);
    for (const b of document.querySelectorAll("[data-vue]")) {
      b.addEventListener("click", () => montrerVue(b.dataset.vue));
    }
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
        erreur(L.programme(lu.error));
        return;
      }
      essayer(lu.table, L.mot("tapees", { valeurs: L.pluriel(lu.table.length, "valeursN") }));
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
      const nom = $("forme").value;
      const { table, tiree, mots } = Alea.forme(nom, graine, taille, BORNE_HASARD);
      $("valeurs").value = Array.from(table, String).join(",");
      const nomForme = $("forme").selectedOptions[0]?.textContent.trim() ?? nom;
      const forme = nom === "random" ? "" : L.mot("formeDe", { forme: nomForme });
      const valeurs = L.pluriel(taille, "valeursN");
      essayer(
        table,
        tiree
          ? L.mot("tireePage", { valeurs, forme, mots, graine })
          : L.mot("tailleForme", { valeurs, forme: nomForme, mots }),
      );
      if (tiree) {
        graine += 1;
      }
    });
    // Buttons rather than radios: the arrow keys belong to the shortcuts.
    for (const bouton of document.querySelectorAll("[data-grain]")) {
      bouton.addEventListener("click", () => {
        // A race counts operations: its view stays while it runs.
        if (enCourse()) {
          signaler(L.mot("courseOperations"));
          return;
        }
        changerVue(bouton.dataset.grain);
      });
    }
    const vitesse = $("vitesse");
    const parSeconde = () => Lecture.vitesseDe(Number(vitesse.value));
    vitesse.addEventListener("input", () => {
      const pleine = Number(vitesse.value) >= Lecture.PLEINE ? L.mot("pleineVitesse") : "";
      texte($("vitesse-valeur"), pleine + L.mot("parSeconde", { pas: L.pluriel(parSeconde(), "pas") }));
      Lecture.changerVitesse(minuterie, parSeconde(), performance.now());
    });
    minuterie.vitesse = parSeconde();
    $("unite").addEventListener("change", () => {
      if (enCourse()) {
        signaler(L.mot("courseUnite"));
      }
    });
    $("exercice").addEventListener("click", basculerExercice);
    $("egales").addEventListener("click", () => {
      egalesMontrees = !egalesMontrees;
      $("egales").setAttribute("aria-pressed", String(egalesMontrees));
      panneaux.forEach(dessinerTable);
    });
    $("son").addEventListener("click", () => {
      const actif = Son.basculer(son);
      $("son").setAttribute("aria-pressed", String(actif));
      $("son").textContent = L.mot(actif ? "sonOn" : "sonOff");
    });
    // Shortcuts wherever the focus is, but where the focused control takes
    // the key itself, as WAI-ARIA has it: a field one types in or a select
    // takes every key; a button (and a summary) space and Enter; a slider
    // the arrows, Home, End, Page Up and Page Down.
    const prise = (ev) => {
      const cible = ev.target instanceof Element ? ev.target : null;
      if (!cible) {
        return false;
      }
      if (cible.matches('input[type="text"], input[type="number"], textarea, select')) {
        return true;
      }
      if (cible.matches("button, summary")) {
        return ev.key === " " || ev.key === "Enter";
      }
      if (cible.matches('input[type="range"]')) {
        return ev.key !== " ";
      }
      // The drawing's cells, with the focus, move with the arrows.
      if (cible.matches("canvas")) {
        return ["ArrowLeft", "ArrowRight", "Home", "End"].includes(ev.key) || (exercice && ev.key === " ");
      }
      // The comparison's box, where it scrolls, scrolls with its keys.
      if (cible.matches(".comparaison-defile")) {
        return ["ArrowLeft", "ArrowRight", "Home", "End"].includes(ev.key);
      }
      return false;
    };
    document.addEventListener("keydown", (ev) => {
      // Escape leaves Present and the full screen; F asks for the full
      // screen or leaves it, where no field takes the key.
      if (ev.key === "Escape" && (presente || document.fullscreenElement)) {
        presenter(null);
        pleinEcran(false);
        return;
      }
      if ((ev.key === "f" || ev.key === "F") && !ev.altKey && !ev.ctrlKey && !ev.metaKey && !prise(ev)) {
        ev.preventDefault();
        pleinEcran(!document.fullscreenElement);
        return;
      }
      // P presents the panel the focus is in, or leaves Present; S saves
      // the picture of that panel; out of any panel, of the chosen one.
      const lettre = ev.key.length === 1 ? ev.key.toLowerCase() : "";
      const libre =
        !ev.altKey && !ev.ctrlKey && !ev.metaKey && !prise(ev) && document.body.dataset.vue !== "experience";
      if ((lettre === "p" || lettre === "s") && libre && panneaux.length > 0) {
        ev.preventDefault();
        const ici = panneaux.find((x) => x.noeud.contains(ev.target));
        if (lettre === "p") {
          presenter(presente && (!ici || ici === presente) ? null : (ici ?? lePanneauChoisi()));
        } else {
          sauverImage(ici ?? presente ?? lePanneauChoisi());
        }
        return;
      }
      const action = TOUCHES[ev.key];
      if (!action || ev.altKey || ev.ctrlKey || ev.metaKey || prise(ev) || document.body.dataset.vue === "experience") {
        return;
      }
      ev.preventDefault();
      if (ev.repeat && action === "jouer") {
        return;
      }
      const pn = panneaux.find((x) => x.noeud.contains(ev.target)) ?? null;
      commander(action, pn);
    });
  }

  return { demarrer };
})();

// Start: the module compiled from its embedded bytes, then the page.
(async () => {
  await Langue.charger(document.getElementById("mots").textContent);
  const donnees = JSON.parse(document.getElementById("donnees").textContent);
  const octets = Traceur.octetsDepuisBase64(document.getElementById("module").textContent);
  const traceur = await Traceur.creerTraceur(octets);
  Page.demarrer(traceur, donnees);
  document.body.dataset.pret = "oui";
})().catch((e) => {
  let mots = `The page could not start: ${e.message}`;
  try {
    mots = Langue.mot("pasDemarre", { message: e.message });
  } catch {
    // Its words could not be read: it says so in English.
  }
  document.getElementById("origine").textContent = mots;
  throw e;
});
