// Drawing a panel's table on a canvas: one bar per element, never less than
// a device pixel wide nor two high, so that 1000 values stay visible in the
// narrowest panel; the call's range lined above and below, the cells the step changed and
// the positions the operation touches in colour, with their names below; the
// values on the bars when the bars are wide enough, above a bar too short to
// hold its value. And the state of the sort, as a book's figure draws it:
// insertion's key lifted above its gap; the partition's regions shaded under
// the bars, with the positions already final marked; a merge's ag and ad as
// tables of their own, with their values, indg and indd, the cells taken
// faded, and the part of A written so far.
//
// A classic script: in the page it defines the global `Dessin`; under node
// it is also a CommonJS module.

"use strict";

const Dessin = (() => {
  const L = typeof Langue !== "undefined" ? Langue : require("./langue.js");
  // The names of the marks that are words, not the listing's variables.
  const MARQUES = { key: "cle", head: "tete", write: "ecriture" };
  const nomMarque = (nom) => (nom in MARQUES ? L.mot(MARQUES[nom]) : nom);
  const COULEURS = {
    fond: "#ffffff",
    barre: "#3b528b",
    run: "#8796bf",
    change: "#e08a00",
    marque: "#c62828",
    plage: "#111111",
    texte: "#1b1b1b",
    surBarre: "#ffffff",
    final: "#2e7d32",
    // The partition's regions: at most the pivot, greater, not yet seen,
    // the pivot.
    auPlus: "#a9c8f0",
    plusGrand: "#f4b6b6",
    pasVu: "#dddddd",
    pivot: "#f2d36b",
    motif: "#7a4a4a", // the hatching and dots of the regions' strip
    ecrit: "#e08a00",
    pris: "#d5d9e4",
    choisie: "#0b61d8",
    vu: "#8fbfe0", // selection: the part j's scan has seen
    autreChaine: "#c9cedb", // Shell sort: the bars of the other chains
    auMoins: "#e89a9a", // Hoare's partition: the part at least x
  };
  const POLICE = 14; // CSS px: every word and value drawn
  const LEVE = 30; // above the bars, insertion's key out of the table
  const HAUT = 6; // above the bars, for the range's line
  const NOMS = 66; // below the bars: the range's line, a strip of state, ▲ and two rows of names
  const BANDE = 8; // the strip of state under the bars
  const TABLE = 74; // one of a merge's ag and ad: its name's row, its cells, its index
  const LARGE = 48; // the widest bar
  const ARBRE = 150; // heap sort's tree, under the bars
  const REGIONS = 22; // the partition's regions, in a strip of their own under the strip of state
  const NOEUD = 13; // a node's radius, at most
  const VIDE = "vide"; // a drawing of no bar, its word
  // The narrowest bar a value is written on (CSS px at scale 1): a line of
  // digits up it, whose height is about three quarters of the font's size,
  // with two pixels either side.
  const ECRITE = Math.ceil(0.75 * POLICE) + 4;
  const PETITE = 10; // CSS px: a tree's label too wide for its node at POLICE
  const CHIFFRES = 24; // radix sort: the row of each value's digit, under the bars
  const COMPTES = TABLE + POLICE + 3; // counting sort's C: ag's rows, and one of the values its cells count

  // The canvas's height (CSS px) for bars of height `barres`, with room
  // for the state of the sort of that kind ("insertion", "partition" or
  // "merge").
  function hauteur(barres, genre) {
    const sous =
      {
        merge: 2 * TABLE,
        tas: ARBRE,
        partition: REGIONS,
        comptage: COMPTES + TABLE,
        radix: CHIFFRES + COMPTES + TABLE,
      }[genre] ?? 0;
    return haut(genre) + HAUT + barres + NOMS + sous;
  }

  // Insertion's and Shell sort's key is lifted out of the table.
  function haut(genre) {
    return genre === "insertion" || genre === "shell" ? LEVE : 0;
  }

  // The bars' height that holds a value written up a bar of its own
  // height: the longest of the values, at the drawing's size, and margins.
  function hauteurBarres(minimum, longest) {
    return Math.max(minimum, Math.ceil(longest + 14));
  }

  // d: { valeurs, bas, haut (BigInt), plage: [first, end) or null, changees,
  //      marques: [{ position, nom, valeur }], genre, barres (CSS px),
  //      etat: null or the state of the sort (pas.js: cle, regions,
  //      finales, fusion), teintes and etiquettes: null, or at each
  //      position a colour and a label for its bar, or null (egales.js);
  //      runs: null, or { ag, ad }, each null or { teintes, etiquettes } for
  //      the cells of that merge's run; cle: null, or the lifted key's
  //      label among its equals }
  // taille: { largeur, ratio, pixels, echelle } (CSS px, device pixels per
  // CSS px, the canvas's width in device pixels when known, and the scale
  // of the drawing, 1 when not given: every length and word is drawn that
  // many times larger, and the canvas's CSS height is hauteur() times it).
  //
  // The backing store is the canvas's CSS size times the ratio, both ways,
  // and everything is drawn in device pixels, every length times the ratio:
  // the drawing is the same at any ratio, only sharper, and a bar is a whole
  // number of device pixels.
  function dessiner(canvas, d, taille) {
    const r = taille.ratio * (taille.echelle ?? 1);
    const largeur = pixels(taille);
    const h = Math.round(hauteur(d.barres, d.genre) * r);
    if (canvas.width !== largeur || canvas.height !== h) {
      canvas.width = largeur;
      canvas.height = h;
    }
    const ctx = canvas.getContext("2d");
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = COULEURS.fond;
    ctx.fillRect(0, 0, largeur, h);
    const n = d.valeurs.length;
    if (n === 0) {
      // No bar: the drawing says why, in the words of its label, shortened
      // to the width.
      ctx.font = `${Math.round(POLICE * r)}px system-ui, sans-serif`;
      ctx.fillStyle = COULEURS.texte;
      ctx.textAlign = "center";
      ctx.textBaseline = "middle";
      const mots =
        [L.mot(VIDE), L.mot("videCourt")].find((m) => ctx.measureText(m).width <= largeur - 4 * r) ?? L.mot("videMot");
      ctx.fillText(mots, largeur / 2, h / 2);
      return { noeuds: [] };
    }
    const etat = d.etat ?? {};
    // Bar k spans device pixels [x(k), x(k + 1)), at least one of them, and
    // at most LARGE CSS px, so that a few values do not make walls.
    const utile = Math.min(largeur, n * LARGE * r);
    const gauche0 = Math.round((largeur - utile) / 2);
    const x = (k) => gauche0 + Math.round((k * utile) / n);
    const largeurBarre = utile / n;
    const ecart = largeurBarre >= 4 * r ? Math.max(1, Math.round(r)) : 0;
    const etendue = d.haut > d.bas ? Number(d.haut - d.bas) : 1;
    const hBarres = d.barres * r;
    const minimum = 2 * r;
    const hauteurDe = (v) => Math.max(minimum, Math.round((Number(v - d.bas) / etendue) * hBarres));
    const dessus = Math.round((haut(d.genre) + HAUT) * r);
    const base = Math.round((haut(d.genre) + HAUT + d.barres) * r);
    const geo = { x, base, dessus, r, ecart, largeurBarre, hauteurDe };

    if (etat.regions) {
      regions(ctx, etat.regions, geo);
    }
    const couleurs = new Array(n).fill(COULEURS.barre);
    if (etat.chaine) {
      for (let k = 0; k < n; k += 1) {
        if (k % etat.chaine.pas !== etat.chaine.reste) {
          couleurs[k] = COULEURS.autreChaine;
        }
      }
    }
    for (const k of d.changees) {
      couleurs[k] = COULEURS.change;
    }
    // Equal keys, coloured by their original order, over the step's change.
    d.teintes?.forEach((t, k) => {
      if (t) {
        couleurs[k] = t;
      }
    });
    for (const m of d.marques) {
      couleurs[m.position] = COULEURS.marque;
    }
    const trou = etat.cle ? etat.cle.trou : -1;
    const barre = (k, couleur) => {
      const gauche = x(k);
      const hb = hauteurDe(d.valeurs[k]);
      const l = Math.max(1, x(k + 1) - gauche - ecart);
      if (k === trou) {
        // The key's gap: the value left there, outlined, not yet the key.
        const epais = Math.max(1, Math.round(r));
        ctx.strokeStyle = COULEURS.barre;
        ctx.lineWidth = epais;
        ctx.setLineDash([3 * r, 2 * r]);
        ctx.strokeRect(gauche + epais / 2, base - hb + epais / 2, Math.max(1, l - epais), hb - epais);
        ctx.setLineDash([]);
        return;
      }
      ctx.fillStyle = couleur;
      ctx.fillRect(gauche, base - hb, l, hb);
    };
    // The common colour first, so that where bars share a pixel the marked
    // ones stay on top. Where bars share a column, it shows the tallest.
    if (largeurBarre < 1) {
      const colonnes = new Float64Array(largeur);
      for (let k = 0; k < n; k += 1) {
        if (couleurs[k] === COULEURS.barre) {
          const c = x(k);
          colonnes[c] = Math.max(colonnes[c], hauteurDe(d.valeurs[k]));
        }
      }
      ctx.fillStyle = COULEURS.barre;
      for (let c = 0; c < largeur; c += 1) {
        if (colonnes[c] > 0) {
          ctx.fillRect(c, base - colonnes[c], 1, colonnes[c]);
        }
      }
    } else {
      for (let k = 0; k < n; k += 1) {
        if (couleurs[k] === COULEURS.barre) {
          barre(k, COULEURS.barre);
        }
      }
    }
    for (let k = 0; k < n; k += 1) {
      if (couleurs[k] !== COULEURS.barre) {
        barre(k, couleurs[k]);
      }
    }
    ctx.font = `${Math.round(POLICE * r)}px system-ui, sans-serif`;
    if (largeurBarre >= ECRITE * r) {
      valeurs(ctx, d, geo);
    }
    if (d.plage) {
      // A line above the range and one under it, with ticks at its ends in
      // the room above the bars: nothing drawn over a bar.
      const [first, end] = d.plage;
      const epais = Math.max(2, Math.round(1.5 * r));
      const g = x(first);
      const l = Math.max(epais, x(end) - ecart - g);
      const y0 = dessus - HAUT * r;
      ctx.fillStyle = COULEURS.plage;
      ctx.fillRect(g, y0, l, epais);
      ctx.fillRect(g, y0, epais, HAUT * r);
      ctx.fillRect(g + l - epais, y0, epais, HAUT * r);
      ctx.fillRect(g, base + r, l, epais);
    }
    const bande = base + 4 * r;
    if (etat.finales) {
      ctx.fillStyle = COULEURS.final;
      for (const k of etat.finales) {
        ctx.fillRect(x(k), bande, Math.max(1, x(k + 1) - x(k) - ecart), BANDE * r);
      }
    }
    if (etat.parts) {
      // Hoare's partition: at most x on the left, at least x on the right.
      const { first, gauche, droite, fin } = etat.parts;
      for (const [debut, bout, couleur] of [
        [first, gauche, COULEURS.auPlus],
        [droite, fin, COULEURS.auMoins],
      ]) {
        if (bout > debut) {
          ctx.fillStyle = couleur;
          ctx.fillRect(x(debut), bande, Math.max(1, x(bout) - ecart - x(debut)), BANDE * r);
        }
      }
    }
    if (etat.vus) {
      const { debut, fin } = etat.vus;
      ctx.fillStyle = COULEURS.vu;
      ctx.fillRect(x(debut), bande, Math.max(1, x(fin) - ecart - x(debut)), BANDE * r);
    }
    if (etat.fusion) {
      const { first, ecrites } = etat.fusion;
      if (ecrites > first) {
        ctx.fillStyle = COULEURS.ecrit;
        ctx.fillRect(x(first), bande, Math.max(1, x(ecrites) - ecart - x(first)), BANDE * r);
      }
    }
    if (etat.cle) {
      cle(ctx, etat.cle, d.cle ?? null, geo);
    }
    // In the exercise, the positions chosen: a frame around their columns.
    for (const k of d.choisies ?? []) {
      const epais = Math.max(2, Math.round(2 * r));
      ctx.strokeStyle = COULEURS.choisie;
      ctx.lineWidth = epais;
      ctx.strokeRect(x(k) + epais / 2, dessus + epais / 2, Math.max(1, x(k + 1) - x(k) - epais), base - dessus);
    }
    let sousBande = bande + BANDE * r;
    if (d.genre === "partition") {
      // The regions again under the bars, where no bar hides them, each
      // with a pattern and its name where it has room.
      if (etat.regions) {
        bandeRegions(ctx, etat.regions, geo, sousBande + 2 * r);
      }
      sousBande += REGIONS * r;
    }
    noms(ctx, d.marques, x, sousBande, r);
    if (etat.fusion) {
      const y = base + NOMS * r;
      tableau(ctx, d, etat.fusion, "ag", y, geo);
      tableau(ctx, d, etat.fusion, "ad", y + TABLE * r, geo);
    }
    if (etat.comptage) {
      let y = base + NOMS * r;
      if (etat.chiffre) {
        chiffres(ctx, d, etat.chiffre, y, geo);
        y += CHIFFRES * r;
      }
      comptes(ctx, etat.comptage, etat.chiffre, y, geo);
      sortie(ctx, d, etat.comptage, y + COMPTES * r, geo);
    }
    // The cell that has the keyboard's focus: a dashed frame around its column.
    if (d.curseur !== undefined && d.curseur !== null && d.curseur < n) {
      const epais = Math.max(2, Math.round(2 * r));
      const k = d.curseur;
      ctx.strokeStyle = COULEURS.choisie;
      ctx.lineWidth = epais;
      ctx.setLineDash([4 * r, 3 * r]);
      const g = Math.max(epais / 2, x(k) - 2 * r);
      ctx.strokeRect(g, dessus - 2 * r, Math.max(1, x(k + 1) + 2 * r - g), base - dessus + 4 * r);
      ctx.setLineDash([]);
    }
    // Where each node of the tree is (CSS px), for the page to name the
    // value under the pointer.
    return { noeuds: etat.tas ? arbre(ctx, d, etat.tas, base + NOMS * r, r) : [] };
  }

  // Heap sort's heap, A[0, taille), as a binary tree: node k's children are
  // 2k + 1 and 2k + 2. The path sifted so far in colour, l, r and plusGrand
  // ringed; the sorted tail is not in the tree (it is marked under the
  // bars). Every node is drawn with its value: when the heap has more levels
  // than the width holds at that size, the tree shows as many levels as fit,
  // from an ancestor of the sift's node down to that node's children, its
  // title says which, and a node whose children are not shown has a stub.
  function arbre(ctx, d, t, haut, r) {
    const n = Math.min(t.taille, d.valeurs.length);
    ctx.textBaseline = "top";
    ctx.textAlign = "left";
    ctx.fillStyle = COULEURS.texte;
    const nom = L.mot(t.avant ? "arbre" : "leTas", { n: t.taille });
    if (n === 0) {
      ctx.fillText(nom, 0, haut);
      return [];
    }
    const largeur = ctx.canvas.width;
    const niveau = (k) => Math.floor(Math.log2(k + 1));
    const niveaux = niveau(n - 1) + 1;
    // The room a node takes: its circle and its rings (its label is made to
    // fit in it), so that a heap of long values shows as many levels as one
    // of small values.
    const place = 2 * NOEUD * r + 4 * r;
    const tiennent = Math.max(2, Math.floor(Math.log2(largeur / place)) + 1);
    const montres = Math.min(niveaux, tiennent);
    // The node the sift is at, whose children must show; once the call is
    // made, the deepest node it changed.
    const foyer = t.foyer ?? (t.chemin.length > 0 ? t.chemin[t.chemin.length - 1] : Math.max(0, t.plusGrand));
    const basVoulu = Math.min(niveaux - 1, niveau(foyer) + 1);
    const dessus = Math.max(0, basVoulu - (montres - 1));
    let racine = foyer;
    while (niveau(racine) > dessus) {
      racine = Math.floor((racine - 1) / 2);
    }
    const enPartie = montres < niveaux;
    // Its title, the levels shown counted from 1 at the root, shortened to
    // the width.
    const court = L.mot("niveaux", { de: dessus + 1, a: dessus + montres, n: niveaux });
    const partie = `${court}${racine > 0 ? L.mot("depuis", { k: racine }) : ""}`;
    const titres = enPartie
      ? [`${nom}: ${partie}`, partie, court, `${dessus + 1}–${dessus + montres}/${niveaux}`]
      : [nom, L.mot("leTasCourt")];
    ctx.fillText(titres.find((x) => ctx.measureText(x).width <= largeur) ?? titres[titres.length - 1], 0, haut);
    const y0 = haut + (POLICE + 6 + NOEUD) * r;
    // The levels' spacing: the room shared out, but no wider than a few
    // nodes' height, so that a small heap's levels stay together.
    const pas = Math.min(
      (ARBRE * r - (POLICE + 6 + 2 * NOEUD) * r - (enPartie ? 8 * r : 0)) / Math.max(1, montres - 1),
      (3 * NOEUD + 6) * r,
    );
    // Node k's place, at j levels under the shown root: its rank among the
    // root's descendants at that depth.
    const centre = (k) => {
      const j = niveau(k) - dessus;
      const premier = (racine + 1) * 2 ** j - 1;
      return [((k - premier + 0.5) * largeur) / 2 ** j, y0 + j * pas, j];
    };
    const noeuds = [];
    for (let j = 0, premier = racine; j < montres && premier < n; j += 1, premier = 2 * premier + 1) {
      for (let k = premier; k < Math.min(n, premier + 2 ** j); k += 1) {
        noeuds.push(k);
      }
    }
    const dansChemin = new Set(t.chemin);
    const changes = new Set(t.changes ?? []);
    ctx.strokeStyle = COULEURS.plage;
    ctx.lineWidth = Math.max(1, r);
    ctx.beginPath();
    for (const k of noeuds) {
      const [x, y, j] = centre(k);
      if (k !== racine) {
        const [xp, yp] = centre(Math.floor((k - 1) / 2));
        ctx.moveTo(xp, yp);
        ctx.lineTo(x, y);
      } else if (k > 0) {
        // Its parent above, not shown.
        ctx.moveTo(x, y - NOEUD * r);
        ctx.lineTo(x, y - (NOEUD + 6) * r);
      }
      if (j === montres - 1 && 2 * k + 1 < n) {
        // Its children below, not shown.
        ctx.moveTo(x, y + NOEUD * r);
        ctx.lineTo(x, y + (NOEUD + 6) * r);
      }
    }
    ctx.stroke();
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    const zones = [];
    for (const k of noeuds) {
      const [x, y, j] = centre(k);
      // The value whole where its share of the level's width holds it, else
      // shortened visibly, its first and last digits around an ellipsis: a
      // label never reads as another number. The page gives the whole value
      // on hover and focus.
      // A label wider than the node is written smaller, and shortened to
      // the circle, so that it never hides the node nor its rings.
      const rayon = NOEUD * r;
      const police = ctx.font;
      const entier = String(d.valeurs[k]);
      if (ctx.measureText(entier).width > 2 * rayon - 2 * r) {
        ctx.font = `${Math.round(PETITE * r)}px system-ui, sans-serif`;
      }
      const texte = abreger(ctx, entier, Math.min(largeur / 2 ** j - 6 * r, 2 * rayon - 2 * r));
      const mesure = ctx.measureText(texte).width;
      zones.push({ position: k, x: x / r, y: y / r, demi: Math.max(rayon, mesure / 2 + 2 * r) / r, texte });
      ctx.fillStyle = dansChemin.has(k) ? COULEURS.marque : changes.has(k) ? COULEURS.change : COULEURS.barre;
      ctx.beginPath();
      ctx.arc(x, y, rayon, 0, 2 * Math.PI);
      ctx.fill();
      if ([t.l, t.r, t.plusGrand].includes(k)) {
        ctx.strokeStyle = k === t.plusGrand ? COULEURS.final : COULEURS.change;
        ctx.lineWidth = Math.max(2, 2.5 * r);
        ctx.beginPath();
        ctx.arc(x, y, rayon + 2 * r, 0, 2 * Math.PI);
        ctx.stroke();
      }
      // The value in the node, white on its colour.
      ctx.fillStyle = COULEURS.surBarre;
      ctx.fillText(texte, x, y);
      ctx.font = police;
      if (k === d.curseur) {
        // The cell that has the keyboard's focus, ringed in the tree too.
        ctx.strokeStyle = COULEURS.choisie;
        ctx.lineWidth = Math.max(2, 2 * r);
        ctx.setLineDash([4 * r, 3 * r]);
        ctx.beginPath();
        ctx.arc(x, y, Math.max(rayon, mesure / 2 + 2 * r) + 5 * r, 0, 2 * Math.PI);
        ctx.stroke();
        ctx.setLineDash([]);
      }
    }
    return zones;
  }

  // texte (a value) as it fits in `place` device pixels: whole, or its sign,
  // first and last digits around "…", as many as fit; "…" alone at the least.
  function abreger(ctx, texte, place) {
    if (ctx.measureText(texte).width <= place) {
      return texte;
    }
    const signe = texte.startsWith("-") ? "-" : "";
    const chiffres = texte.slice(signe.length);
    for (let m = chiffres.length - 1; m > 0; m -= 1) {
      const tete = Math.ceil(m / 2);
      const court = `${signe}${chiffres.slice(0, tete)}…${chiffres.slice(chiffres.length - (m - tete))}`;
      if (ctx.measureText(court).width <= place) {
        return court;
      }
    }
    return "…";
  }

  // The partition's regions, shaded behind the bars of the range.
  function regions(ctx, g, geo) {
    const { x, base, dessus, ecart } = geo;
    const zone = (debut, fin, couleur) => {
      if (fin > debut) {
        ctx.fillStyle = couleur;
        ctx.fillRect(x(debut), dessus, Math.max(1, x(fin) - x(debut) - ecart), base - dessus);
      }
    };
    if (g.place) {
      zone(g.first, g.i, COULEURS.auPlus);
      zone(g.i, g.i + 1, COULEURS.pivot);
      zone(g.i + 1, g.fin, COULEURS.plusGrand);
    } else {
      zone(g.first, g.i, COULEURS.auPlus);
      zone(g.i, g.j, COULEURS.plusGrand);
      zone(g.j, g.fin - 1, COULEURS.pasVu);
      zone(g.fin - 1, g.fin, COULEURS.pivot);
    }
  }

  // The strip of the partition's regions, from device pixel row y: at most
  // the pivot plain, greater hatched, not yet seen dotted, the pivot plain
  // and framed; each named in it when the name fits.
  function bandeRegions(ctx, g, geo, y) {
    const { x, r, ecart } = geo;
    const h = (REGIONS - 4) * r;
    const zones = g.place
      ? [
          [g.first, g.i, "auPlus", "≤ pivot"],
          [g.i, g.i + 1, "pivot", "pivot"],
          [g.i + 1, g.fin, "plusGrand", "> pivot"],
        ]
      : [
          [g.first, g.i, "auPlus", "≤ pivot"],
          [g.i, g.j, "plusGrand", "> pivot"],
          [g.j, g.fin - 1, "pasVu", L.mot("pasVu")],
          [g.fin - 1, g.fin, "pivot", "pivot"],
        ];
    ctx.save();
    ctx.font = `${Math.round(POLICE * r)}px system-ui, sans-serif`;
    for (const [debut, fin, couleur, nom] of zones) {
      if (fin <= debut) {
        continue;
      }
      const g0 = x(debut);
      const l = Math.max(1, x(fin) - g0 - ecart);
      ctx.fillStyle = COULEURS[couleur];
      ctx.fillRect(g0, y, l, h);
      ctx.save();
      ctx.beginPath();
      ctx.rect(g0, y, l, h);
      ctx.clip();
      ctx.fillStyle = COULEURS.motif;
      const trait = Math.max(1, Math.round(r));
      if (couleur === "plusGrand") {
        // Hatched: lines rising to the right, every 5 CSS px.
        ctx.strokeStyle = COULEURS.motif;
        ctx.lineWidth = trait;
        ctx.beginPath();
        for (let u = g0 - h; u < g0 + l; u += 5 * r) {
          ctx.moveTo(u, y + h);
          ctx.lineTo(u + h, y);
        }
        ctx.stroke();
      } else if (couleur === "pasVu") {
        for (let u = g0 + 2 * r; u < g0 + l; u += 4 * r) {
          for (let v = y + 2 * r; v < y + h; v += 4 * r) {
            ctx.fillRect(Math.round(u), Math.round(v), trait, trait);
          }
        }
      } else if (couleur === "pivot") {
        ctx.strokeStyle = COULEURS.texte;
        ctx.lineWidth = 2 * trait;
        ctx.strokeRect(g0, y, l, h);
      }
      ctx.restore();
      const lt = ctx.measureText(nom).width;
      if (lt + 6 * r <= l) {
        // On a light box, so that the pattern does not cross the name.
        ctx.fillStyle = COULEURS[couleur];
        ctx.fillRect(g0 + l / 2 - lt / 2 - 2 * r, y + r, lt + 4 * r, h - 2 * r);
        ctx.fillStyle = COULEURS.texte;
        ctx.textAlign = "center";
        ctx.textBaseline = "middle";
        ctx.fillText(nom, g0 + l / 2, y + h / 2);
      }
    }
    ctx.restore();
  }

  // Insertion's key, out of the table: a box with its value above its gap,
  // and an arrow down to the gap.
  function cle(ctx, c, etiquette, geo) {
    const { x, r, dessus } = geo;
    // With Equal keys, the key's label says which of its equals it is.
    const texte = `cle ${etiquette ?? c.valeur}`;
    const l = ctx.measureText(texte).width + 10 * r;
    const milieu = (x(c.trou) + x(c.trou + 1)) / 2;
    const gauche = Math.min(Math.max(r, milieu - l / 2), ctx.canvas.width - l - r);
    const hb = (POLICE + 8) * r;
    const y = 2 * r;
    ctx.fillStyle = COULEURS.marque;
    ctx.fillRect(gauche, y, l, hb);
    ctx.fillStyle = COULEURS.surBarre;
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    ctx.fillText(texte, gauche + l / 2, y + hb / 2);
    // The arrow, from the box down to the range's line.
    ctx.fillStyle = COULEURS.marque;
    const pointe = dessus - HAUT * r - r;
    ctx.beginPath();
    ctx.moveTo(milieu - 5 * r, y + hb);
    ctx.lineTo(milieu + 5 * r, y + hb);
    ctx.lineTo(milieu, Math.max(y + hb + 4 * r, pointe));
    ctx.closePath();
    ctx.fill();
  }

  // One of a merge's tables, ag (the left run) or ad (the right run), under
  // the positions it was copied from: its name, its cells with their values
  // (or, where a cell is too narrow, a small bar), the cells already taken
  // faded, and its index under the next cell to take.
  function tableau(ctx, d, f, nom, y, geo) {
    const { x, r, ecart, largeurBarre } = geo;
    const gauche = nom === "ag";
    const debut = gauche ? f.first : f.middle;
    const valeurs = gauche ? f.ag : f.ad;
    const index = gauche ? f.indg : f.indd;
    const nomIndex = gauche ? "indg" : "indd";
    ctx.textBaseline = "top";
    ctx.textAlign = "left";
    ctx.fillStyle = COULEURS.texte;
    const titre = valeurs ? nom : L.mot("pasCopie", { nom });
    const lt = ctx.measureText(titre).width;
    ctx.fillText(titre, Math.max(0, Math.min(x(debut), ctx.canvas.width - lt)), y);
    if (!valeurs) {
      return;
    }
    const hc = 22 * r;
    const yc = y + (POLICE + 3) * r;
    const etendue = d.haut > d.bas ? Number(d.haut - d.bas) : 1;
    const ecrire = valeurs.length > 0 && largeurBarre >= (POLICE + 4) * r;
    // Equal keys: the run's cells coloured and labelled as the table's bars,
    // the cells already taken still faded.
    const egales = d.runs?.[nom]?.etiquettes.length === valeurs.length ? d.runs[nom] : null;
    for (let q = 0; q < valeurs.length; q += 1) {
      const g = x(debut + q);
      const l = Math.max(1, x(debut + q + 1) - g - ecart);
      const pris = q < index;
      const texte = egales?.etiquettes[q] ?? String(valeurs[q]);
      const fond = pris ? COULEURS.pris : (egales?.teintes[q] ?? COULEURS.run);
      const mesure = ctx.measureText(texte).width;
      const tient = ecrire && mesure + 4 * r <= l;
      // Too narrow across, but as wide as a bar that has its value written
      // up it: the value up the cell, where the cell's height holds it.
      const debout = !tient && valeurs.length > 0 && largeurBarre >= ECRITE * r && mesure + 4 * r <= hc;
      if (tient || debout) {
        ctx.fillStyle = fond;
        ctx.fillRect(g, yc, l, hc);
        ctx.fillStyle = pris ? COULEURS.run : COULEURS.surBarre;
        ctx.textAlign = "center";
        ctx.textBaseline = "middle";
        ctx.save();
        ctx.translate(g + l / 2, yc + hc / 2);
        if (debout) {
          ctx.rotate(-Math.PI / 2);
        }
        ctx.fillText(texte, 0, 0);
        ctx.restore();
      } else {
        const hb = Math.max(2 * r, Math.round((Number(valeurs[q] - d.bas) / etendue) * hc));
        ctx.fillStyle = fond;
        ctx.fillRect(g, yc + hc - hb, l, hb);
      }
    }
    // The index under its cell, or just past the last when the table is
    // used up.
    noms(ctx, [{ position: debut + index, nom: nomIndex, valeur: index }], x, yc + hc, r, 1);
  }
  // A row of cells with their values, each [g, g + l) wide; where a value
  // does not fit its cell, a small bar of its height (by `echelle`) instead.
  // Written cells in colour, marked ones red, changed ones orange; a cell
  // not yet written is an empty frame.
  function cellules(ctx, valeurs, yc, geo, { gauche, marquees, changees, ecrite, echelle }) {
    const { r } = geo;
    const hc = 22 * r;
    for (let q = 0; q < valeurs.length; q += 1) {
      const [g, l] = gauche(q);
      if (!ecrite(q)) {
        const epais = Math.max(1, Math.round(r));
        ctx.strokeStyle = COULEURS.run;
        ctx.lineWidth = epais;
        ctx.strokeRect(g + epais / 2, yc + epais / 2, Math.max(1, l - epais), hc - epais);
        continue;
      }
      const couleur = marquees.has(q) ? COULEURS.marque : changees.has(q) ? COULEURS.change : COULEURS.run;
      const texte = String(valeurs[q]);
      if (ctx.measureText(texte).width + 4 * r <= l) {
        ctx.fillStyle = couleur;
        ctx.fillRect(g, yc, l, hc);
        ctx.fillStyle = COULEURS.surBarre;
        ctx.textAlign = "center";
        ctx.textBaseline = "middle";
        ctx.fillText(texte, g + l / 2, yc + hc / 2);
      } else {
        const hb = Math.max(2 * r, Math.round(echelle(valeurs[q]) * hc));
        ctx.fillStyle = couleur;
        ctx.fillRect(g, yc + hc - hb, l, hb);
      }
    }
    return hc;
  }

  // Counting sort's C, indexed by value, or a radix pass's ten counts: its
  // name, the value (or digit) each cell counts above it where there is
  // room, its cells under the whole width, the cells the operation names
  // marked red with their names under them.
  function comptes(ctx, c, chiffre, y, geo) {
    const { r } = geo;
    const k = c.C.length;
    const largeur = ctx.canvas.width;
    ctx.textBaseline = "top";
    ctx.textAlign = "left";
    ctx.fillStyle = COULEURS.texte;
    const parValeur = c.min === 0n ? L.mot("cParValeur") : L.mot("cParValeurMin", { min: c.min });
    const titres = c.radix
      ? [
          c.comptes ? L.mot("cDixComptes", { r: chiffre.r }) : L.mot("cParChiffre", { r: chiffre.r }),
          c.comptes ? L.mot("dixComptes") : "C",
        ]
      : [k > 0 ? parValeur : L.mot("cPasFait"), "C"];
    const titre = titres.find((t) => ctx.measureText(t).width <= largeur) ?? titres[titres.length - 1];
    ctx.fillText(titre, 0, y);
    if (k === 0) {
      return;
    }
    y += (POLICE + 3) * r;
    const utile = Math.min(largeur, k * LARGE * r);
    const g0 = Math.round((largeur - utile) / 2);
    const xc = (q) => g0 + Math.round((q * utile) / k);
    const ecart = utile / k >= 4 * r ? Math.max(1, Math.round(r)) : 0;
    const gauche = (q) => [xc(q), Math.max(1, xc(q + 1) - xc(q) - ecart)];
    // The values (or digits) the cells count, above them, where they do not
    // run into each other.
    let fin = -Infinity;
    ctx.textAlign = "center";
    for (let q = 0; q < k; q += 1) {
      const texte = c.radix ? String(q) : String(c.min + BigInt(q));
      const l = ctx.measureText(texte).width;
      const milieu = (xc(q) + xc(q + 1)) / 2;
      if (milieu - l / 2 > fin && milieu - l / 2 >= 0 && milieu + l / 2 <= largeur) {
        ctx.fillStyle = COULEURS.texte;
        ctx.fillText(texte, milieu, y);
        fin = milieu + l / 2 + 4 * r;
      }
    }
    let plus = 1n;
    for (const v of c.C) {
      plus = v > plus ? v : plus;
    }
    const yc = y + (POLICE + 3) * r;
    const hc = cellules(ctx, c.C, yc, geo, {
      gauche,
      marquees: new Set(c.marquesC.map((m) => m.position)),
      changees: new Set(c.changeesC),
      ecrite: () => true,
      echelle: (v) => Number(v) / Number(plus),
    });
    noms(ctx, c.marquesC, xc, yc + hc, r, 1);
  }

  // Counting sort's output B, n cells under the table's: empty frames where
  // nothing is written yet.
  function sortie(ctx, d, c, y, geo) {
    const { x, r, ecart } = geo;
    ctx.textBaseline = "top";
    ctx.textAlign = "left";
    ctx.fillStyle = COULEURS.texte;
    const n = d.valeurs.length;
    const titre = c.B ? "B" : L.mot("bPasEcrit");
    ctx.fillText(titre, 0, y);
    if (!c.B) {
      return;
    }
    const etendue = d.haut > d.bas ? Number(d.haut - d.bas) : 1;
    const yc = y + (POLICE + 3) * r;
    const hc = cellules(ctx, c.B.slice(0, n), yc, geo, {
      gauche: (q) => [x(q), Math.max(1, x(q + 1) - x(q) - ecart)],
      marquees: new Set(c.marquesB.map((m) => m.position)),
      changees: new Set(c.changeesB),
      ecrite: (q) => c.ecrites[q] === 1,
      echelle: (v) => Number(v - d.bas) / etendue,
    });
    noms(ctx, c.marquesB, x, yc + hc, r, 1);
  }

  // Radix sort: under each bar, the digit its pass reads, written where the
  // bar is wide enough, else a small bar of its height (0 to 9).
  function chiffres(ctx, d, ch, y, geo) {
    const { x, r, ecart, largeurBarre } = geo;
    const hc = (CHIFFRES - 6) * r;
    ctx.textBaseline = "middle";
    ctx.textAlign = "center";
    const ecrire = largeurBarre >= POLICE * r;
    for (let q = 0; q < d.valeurs.length; q += 1) {
      const c = chiffre(d.valeurs[q], ch);
      const g = x(q);
      const l = Math.max(1, x(q + 1) - g - ecart);
      ctx.fillStyle = COULEURS.pivot;
      if (ecrire) {
        ctx.fillRect(g, y, l, hc);
        ctx.fillStyle = COULEURS.texte;
        ctx.fillText(String(c), g + l / 2, y + hc / 2);
      } else {
        const hb = Math.max(r, Math.round(((c + 1) / 10) * hc));
        ctx.fillRect(g, y + hc - hb, l, hb);
      }
    }
  }

  function chiffre(v, { r, m }) {
    return Number((BigInt.asUintN(64, BigInt(v) - BigInt(m)) / 10n ** BigInt(r)) % 10n);
  }

  // Where, in a value's label, the digit of a radix pass stands: the index
  // of its character, or -1 where the label does not show it (m below 0,
  // where the digit is of v - m, or a digit past the label's, a 0).
  function rangDuChiffre(texte, ch) {
    if (!ch || ch.m !== 0n || !/^\d+$/.test(texte)) {
      return -1;
    }
    const i = texte.length - 1 - ch.r;
    return i >= 0 ? i : -1;
  }

  // The label written from (0, 0) leftwards-aligned, its digit at index i
  // picked out in a box of the digits' colour.
  function etiquetteChiffree(ctx, texte, i, couleur, r) {
    const avant = ctx.measureText(texte.slice(0, i)).width;
    const l = ctx.measureText(texte[i]).width;
    ctx.fillStyle = couleur;
    ctx.fillText(texte, 0, 0);
    ctx.fillStyle = COULEURS.pivot;
    ctx.fillRect(avant - r, -(POLICE / 2 + 1) * r, l + 2 * r, (POLICE + 2) * r);
    ctx.fillStyle = COULEURS.texte;
    ctx.fillText(texte[i], avant, 0);
  }

  // The canvas's width in device pixels: the one the browser counts when it
  // gives one that agrees with the CSS width times the ratio (it is exact
  // where the CSS width is fractional), else the CSS width times the ratio
  // (a browser that emulates a ratio may count CSS pixels there).
  function pixels(taille) {
    const calculee = Math.round(taille.largeur * taille.ratio);
    const comptee = taille.pixels;
    return Math.max(1, comptee !== undefined && Math.abs(comptee - calculee) <= 1 ? comptee : calculee);
  }

  function valeurs(ctx, d, geo) {
    const { x, base, dessus, hauteurDe, largeurBarre, r } = geo;
    ctx.textBaseline = "middle";
    for (let k = 0; k < d.valeurs.length; k += 1) {
      if (d.etat?.cle?.trou === k) {
        continue;
      }
      const texte = d.etiquettes?.[k] ?? String(d.valeurs[k]);
      const mesure = ctx.measureText(texte).width;
      const hb = hauteurDe(d.valeurs[k]);
      const milieu = (x(k) + x(k + 1)) / 2;
      const i = rangDuChiffre(texte, d.etat?.chiffre);
      if (mesure + 4 * r <= largeurBarre) {
        // Across the bar: inside its top when it is tall enough, else above.
        ctx.textAlign = "center";
        const dedans = hb >= POLICE * r + 6 * r;
        ctx.fillStyle = dedans ? COULEURS.surBarre : COULEURS.texte;
        const yt = dedans ? base - hb + (POLICE / 2 + 3) * r : base - hb - (POLICE / 2 + 1) * r;
        if (i >= 0) {
          ctx.save();
          ctx.translate(milieu - mesure / 2, yt);
          ctx.textAlign = "left";
          etiquetteChiffree(ctx, texte, i, ctx.fillStyle, r);
          ctx.restore();
        } else {
          ctx.fillText(texte, milieu, yt);
        }
      } else {
        // Up the bar from its foot when it holds the text; else up from its
        // top, above it; where neither holds it whole, in the larger of the
        // two, shortened visibly around an ellipsis (the page gives it whole
        // on hover): a label is never half on its bar, half off.
        const surLaBarre = hb - 6 * r;
        const auDessus = base - hb - dessus - 5 * r;
        const dedans = mesure <= surLaBarre || (mesure > auDessus && surLaBarre > auDessus);
        const ecrit = abreger(ctx, texte, Math.max(0, dedans ? surLaBarre : auDessus));
        ctx.save();
        ctx.translate(milieu, dedans ? base - 3 * r : base - hb - 3 * r);
        ctx.rotate(-Math.PI / 2);
        ctx.textAlign = "left";
        ctx.fillStyle = dedans ? COULEURS.surBarre : COULEURS.texte;
        if (i >= 0 && ecrit === texte) {
          etiquetteChiffree(ctx, texte, i, ctx.fillStyle, r);
        } else {
          ctx.fillText(ecrit, 0, 0);
        }
        ctx.restore();
      }
    }
  }

  // ▲ under each marked position, its names in `rangs` rows (1 or 2) that
  // take turns when they would overlap; a name with no room left in either
  // row is not written (the variables say it), its ▲ is.
  function noms(ctx, marques, x, base, r, rangs = 2) {
    ctx.font = `${Math.round(POLICE * r)}px system-ui, sans-serif`;
    const parPosition = new Map();
    for (const m of marques) {
      const nom = m.valeur === undefined ? nomMarque(m.nom) : `${nomMarque(m.nom)} ${m.valeur}`;
      parPosition.set(m.position, [...(parPosition.get(m.position) ?? []), nom]);
    }
    const fins = [-Infinity, -Infinity];
    ctx.textBaseline = "top";
    ctx.textAlign = "center";
    ctx.fillStyle = COULEURS.marque;
    for (const [position, liste] of [...parPosition].sort((a, b) => a[0] - b[0])) {
      const milieu = (x(position) + x(position + 1)) / 2;
      // A position one past the last (indg or indd at the end of its run)
      // lies beyond the canvas's edge: its mark is kept inside, at the edge.
      const demi = ctx.measureText("▲").width / 2;
      ctx.fillText("▲", Math.min(Math.max(milieu, demi), ctx.canvas.width - demi), base + 2 * r);
      const texte = liste.join(", ");
      const l = ctx.measureText(texte).width;
      // Centred under its bar, but inside the canvas.
      const centre = Math.min(Math.max(milieu, l / 2 + r), ctx.canvas.width - l / 2 - r);
      // The first row with room after the names already in it.
      const rang = [0, 1].find((q) => q < rangs && centre - l / 2 > fins[q] + 4 * r);
      if (rang !== undefined) {
        ctx.fillText(texte, centre, base + (POLICE + 3 + rang * (POLICE + 2)) * r);
        fins[rang] = centre + l / 2;
      }
    }
  }

  // The position of the tree's node under (x, y) (CSS px from the canvas's
  // top left), among the nodes dessiner returned, or null.
  function noeudSous(noeuds, x, y) {
    const touche = noeuds.find((z) => Math.abs(x - z.x) <= z.demi && Math.abs(y - z.y) <= POLICE);
    return touche ? touche.position : null;
  }

  // The position under x (CSS px from the canvas's left) in a drawing of n
  // bars on a canvas `largeur` CSS px wide, or null beside the bars.
  function positionSous(largeur, n, x) {
    const utile = Math.min(largeur, n * LARGE);
    const k = Math.floor(((x - (largeur - utile) / 2) * n) / utile);
    return n > 0 && k >= 0 && k < n ? k : null;
  }

  return { COULEURS, POLICE, haut, hauteur, hauteurBarres, pixels, positionSous, noeudSous, dessiner };
})();

if (typeof module !== "undefined") {
  module.exports = Dessin;
}
