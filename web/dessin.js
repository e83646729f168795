// Drawing a panel's table on a canvas: one bar per element, never less than
// a device pixel wide nor two high, so that 1000 values stay visible in the
// narrowest panel; the call's range lined above and below, the cells the step changed and
// the positions the operation touches in colour, with their names below; a
// merge's two runs as they were before it, under the table; the values on
// the bars when the bars are wide enough, above a bar too short to hold its
// value.
//
// A classic script: in the page it defines the global `Dessin`; under node
// it is also a CommonJS module.

"use strict";

const Dessin = (() => {
  const COULEURS = {
    fond: "#ffffff",
    barre: "#3b528b",
    run: "#8796bf",
    change: "#e08a00",
    marque: "#c62828",
    plage: "#111111",
    texte: "#1b1b1b",
    surBarre: "#ffffff",
  };
  const POLICE = 11; // CSS px
  const HAUT = 6; // above the bars, for the range's line
  const NOMS = 40; // below the bars, for the range's line, ▲ and two rows of names
  const RUNS = 70; // the runs of a merge, under the names: 44 px, and a row of names
  const LARGE = 48; // the widest bar

  // The canvas's height (CSS px) for bars of height `barres`.
  function hauteur(barres, avecRuns) {
    return HAUT + barres + NOMS + (avecRuns ? RUNS : 0);
  }

  // d: { valeurs, bas, haut (BigInt), plage: [first, end) or null, changees,
  //      marques: [{ position, nom, dans: "table" | "runs" }], runs: null or
  //      { first, middle, end, valeurs }, avecRuns, barres (CSS px) }
  // taille: { largeur, ratio, pixels } (CSS px, device pixels per CSS px,
  // and the canvas's width in device pixels when known).
  //
  // The backing store is the canvas's CSS size times the ratio, both ways,
  // and everything is drawn in device pixels, every length times the ratio:
  // the drawing is the same at any ratio, only sharper, and a bar is a whole
  // number of device pixels.
  function dessiner(canvas, d, taille) {
    const r = taille.ratio;
    const largeur = pixels(taille);
    const h = Math.round(hauteur(d.barres, d.avecRuns) * r);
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
      return;
    }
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
    const base = Math.round((HAUT + d.barres) * r);

    const couleurs = new Array(n).fill(COULEURS.barre);
    for (const k of d.changees) {
      couleurs[k] = COULEURS.change;
    }
    for (const m of d.marques) {
      if (m.dans === "table") {
        couleurs[m.position] = COULEURS.marque;
      }
    }
    const barre = (k, couleur) => {
      const gauche = x(k);
      const hb = hauteurDe(d.valeurs[k]);
      ctx.fillStyle = couleur;
      ctx.fillRect(gauche, base - hb, Math.max(1, x(k + 1) - gauche - ecart), hb);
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
    if (largeurBarre >= 12 * r) {
      valeurs(ctx, d, x, base, hauteurDe, largeurBarre, r);
    }
    if (d.plage) {
      // A line above the range and one under it, with ticks at its ends in
      // the room above the bars: nothing drawn over a bar.
      const [first, end] = d.plage;
      const epais = Math.max(2, Math.round(1.5 * r));
      const g = x(first);
      const l = Math.max(epais, x(end) - ecart - g);
      ctx.fillStyle = COULEURS.plage;
      ctx.fillRect(g, 0, l, epais);
      ctx.fillRect(g, 0, epais, HAUT * r);
      ctx.fillRect(g + l - epais, 0, epais, HAUT * r);
      ctx.fillRect(g, base + r, l, epais);
    }
    noms(
      ctx,
      d.marques.filter((m) => m.dans === "table" && m.nom),
      x,
      base,
      r,
    );
    if (d.runs) {
      runs(ctx, d, x, base + NOMS * r, r, ecart);
    }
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

  function valeurs(ctx, d, x, base, hauteurDe, largeurBarre, r) {
    ctx.textBaseline = "middle";
    for (let k = 0; k < d.valeurs.length; k += 1) {
      const texte = String(d.valeurs[k]);
      const mesure = ctx.measureText(texte).width;
      const hb = hauteurDe(d.valeurs[k]);
      const milieu = (x(k) + x(k + 1)) / 2;
      if (mesure + 4 * r <= largeurBarre) {
        // Across the bar: inside its top when it is tall enough, else above.
        ctx.textAlign = "center";
        const dedans = hb >= POLICE * r + 6 * r;
        ctx.fillStyle = dedans ? COULEURS.surBarre : COULEURS.texte;
        ctx.fillText(texte, milieu, dedans ? base - hb + (POLICE / 2 + 3) * r : base - hb - (POLICE / 2 + 1) * r);
      } else {
        // Up the bar from its foot when it holds the text; else up from its
        // top, above it; where neither has room, down from the top of the
        // bars, across the bar's top, on a light outline.
        const dedans = hb >= mesure + 6 * r;
        const dessus = base - hb - HAUT * r >= mesure + 5 * r;
        ctx.save();
        ctx.translate(milieu, dedans ? base - 3 * r : dessus ? base - hb - 3 * r : (HAUT + 2) * r + mesure);
        ctx.rotate(-Math.PI / 2);
        ctx.textAlign = "left";
        if (!dedans && !dessus) {
          ctx.strokeStyle = COULEURS.fond;
          ctx.lineWidth = 3 * r;
          ctx.lineJoin = "round";
          ctx.strokeText(texte, 0, 0);
        }
        ctx.fillStyle = dedans ? COULEURS.surBarre : COULEURS.texte;
        ctx.fillText(texte, 0, 0);
        ctx.restore();
      }
    }
  }

  // ▲ under each marked position, its names in `rangs` rows (1 or 2) that
  // take turns when they would overlap; a name with no room left is not
  // written, its ▲ is.
  function noms(ctx, marques, x, base, r, rangs = 2) {
    const parPosition = new Map();
    for (const m of marques) {
      const nom = m.valeur === undefined ? m.nom : `${m.nom} ${m.valeur}`;
      parPosition.set(m.position, [...(parPosition.get(m.position) ?? []), nom]);
    }
    const fins = [-Infinity, -Infinity];
    ctx.textBaseline = "top";
    ctx.textAlign = "center";
    ctx.fillStyle = COULEURS.marque;
    for (const [position, liste] of [...parPosition].sort((a, b) => a[0] - b[0])) {
      const milieu = (x(position) + x(position + 1)) / 2;
      ctx.fillText("▲", milieu, base + 3 * r);
      const texte = liste.join(", ");
      const l = ctx.measureText(texte).width;
      // Centred under its bar, but inside the canvas.
      const centre = Math.min(Math.max(milieu, l / 2 + r), ctx.canvas.width - l / 2 - r);
      const rang = centre - l / 2 > fins[0] + 4 * r ? 0 : 1;
      if (rang < rangs) {
        ctx.fillText(texte, centre, base + (POLICE + 3 + rang * (POLICE + 1)) * r);
        fins[rang] = centre + l / 2;
      }
    }
  }

  // The runs of a merge before it, under the table at their own positions,
  // a bar between them; the heads in colour.
  function runs(ctx, d, x, haut, r, ecart) {
    const { first, middle, end, valeurs } = d.runs;
    const hMax = 26 * r;
    const base = haut + 40 * r;
    const etendue = d.haut > d.bas ? Number(d.haut - d.bas) : 1;
    const teintes = new Map();
    for (const m of d.marques) {
      if (m.dans === "runs") {
        teintes.set(m.position, m.nom ? COULEURS.marque : COULEURS.change);
      }
    }
    for (let k = first; k < end; k += 1) {
      const v = valeurs[k - first];
      const hb = Math.max(2 * r, Math.round((Number(v - d.bas) / etendue) * hMax));
      const gauche = x(k);
      ctx.fillStyle = teintes.get(k) ?? COULEURS.run;
      ctx.fillRect(gauche, base - hb, Math.max(1, x(k + 1) - gauche - ecart), hb);
    }
    const separation = x(middle) - Math.max(1, ecart) / 2;
    ctx.fillStyle = COULEURS.plage;
    ctx.fillRect(Math.round(separation - r), base - hMax - 2 * r, Math.max(2, Math.round(2 * r)), hMax + 4 * r);
    ctx.textBaseline = "top";
    ctx.textAlign = "left";
    ctx.fillStyle = COULEURS.texte;
    const titre = "runs before the merge";
    ctx.fillText(titre, Math.max(0, Math.min(x(first), ctx.canvas.width - ctx.measureText(titre).width)), haut);
    noms(
      ctx,
      d.marques.filter((m) => m.dans === "runs" && m.nom),
      x,
      base,
      r,
      1,
    );
  }

  return { COULEURS, hauteur, pixels, dessiner };
})();

if (typeof module !== "undefined") {
  module.exports = Dessin;
}
