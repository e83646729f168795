// The experiment of tri_trace --sizes, in the page: each sort chosen traced
// by the module on each size and shape (the tables that tri_trace draws,
// the counts it measures), the note on each sort's slope in the program's
// words, and the plot of comparisons against n, log-log, drawn as the
// program's --format=svg draws it, as SVG text; and the page's view of it.
//
// A classic script: in the page it defines the global `Experience`; under
// node it is also a CommonJS module.

"use strict";

const Experience = (() => {
  // The module's side: the sorts' descriptions and the shapes' names.
  const { TRIS, constantes } = typeof Traceur !== "undefined" ? Traceur : require("./module.js");
  const L = typeof Langue !== "undefined" ? Langue : require("./langue.js");
  // A shape's name in words, alone or for tables ("random", "aléatoires").
  const nomForme = (f, pluriel = false) => L.mot(`forme${pluriel ? "s" : ""}${f[0].toUpperCase()}${f.slice(1)}`);
  // The slope's readings, as the program reads them: below the first, as n;
  // then as n log n; up to the last, between n log n and n^2; from it on,
  // as n^2. Read from a quarter of the largest size up.
  const PENTE_LINEAIRE = 1.08;
  const PENTE_N_LOG_N = 1.45;
  const PENTE_CARREE = 1.8;
  const OCTAVES = 4;

  // What a message quotes of a text: its first 40 characters, then "...".
  const CITATION_MAX = 40;
  const cite = (t) => `'${t.length > CITATION_MAX ? `${t.slice(0, CITATION_MAX)}...` : t}'`;

  // One size of the list, or why it is refused.
  function lireTaille(mot, element, max) {
    if (!/^[0-9]+$/.test(mot)) {
      return {
        error: L.mot("xListeInvalide", { item: cite(element) }),
      };
    }
    const n = Number(mot);
    if (n === 0 || n > max) {
      return { error: L.mot("xHorsBornes", { taille: mot, n: max }) };
    }
    return { n };
  }

  // The sizes as tri_trace --sizes=LIST reads LIST: sizes and ranges
  // FIRST..BOUNDxFACTOR, separated by commas, in increasing order, each once.
  function lireTailles(texte, max) {
    const liste = String(texte).trim();
    if (liste === "") {
      return { error: L.mot("xAucune") };
    }
    const tailles = [];
    for (const element of liste.split(",")) {
      const points = element.indexOf("..");
      if (points < 0) {
        const t = lireTaille(element, element, max);
        if (t.error) {
          return t;
        }
        tailles.push(t.n);
        continue;
      }
      const fois = element.indexOf("x", points);
      const premier = lireTaille(element.slice(0, points), element, max);
      if (premier.error) {
        return premier;
      }
      const borne = lireTaille(element.slice(points + 2, fois < 0 ? undefined : fois), element, max);
      if (borne.error) {
        return borne;
      }
      const facteur = fois < 0 ? NaN : Number(element.slice(fois + 1));
      if (fois < 0 || !/^[0-9]+$/.test(element.slice(fois + 1)) || facteur < 2 || facteur > max) {
        return {
          error: L.mot("xPlageInvalide", { plage: cite(element) }),
        };
      }
      if (premier.n > borne.n) {
        return { error: L.mot("xPlageInversee", { plage: cite(element) }) };
      }
      for (let n = premier.n; n <= borne.n; n *= facteur) {
        tailles.push(n);
      }
    }
    return { tailles: [...new Set(tailles)].sort((a, b) => a - b) };
  }

  // One sort on one shape at every size, each count measured by the module
  // on the table tri_trace traces, beside the values of the sort's curves.
  function mesurerSerie(traceur, lettre, forme, tailles, borne) {
    const courbes = TRIS[lettre].courbes;
    const mesures = tailles.map((n) => ({
      n,
      ...traceur.mesurer(lettre, forme, n, borne),
      // A curve of the table itself, on the table just measured.
      courbes: courbes.map((_, k) => traceur.courbe(lettre, k, n)),
    }));
    // What the series is plotted and fitted on: the comparisons, or the
    // moves of a sort that makes none.
    for (const m of mesures) {
      m.compte = TRIS[lettre].compare ? m.comparisons : m.moves;
    }
    return { lettre, forme, mesures };
  }

  // How the comparisons of a series grow: the slope of the least squares of
  // log(comparisons) against log(n), over the sizes from a quarter of the
  // largest up (at least the two largest) whose tables are compared at all;
  // null under two such sizes.
  function croissance(serie) {
    const points = [];
    for (const m of [...serie.mesures].reverse()) {
      if (m.n < 2 || m.compte === 0) {
        continue;
      }
      if (points.length >= 2 && m.n * OCTAVES < points[0].n) {
        break;
      }
      points.push(m);
    }
    if (points.length < 2) {
      return null;
    }
    const k = points.length;
    const sx = points.reduce((s, m) => s + Math.log(m.n), 0);
    const sy = points.reduce((s, m) => s + Math.log(m.compte), 0);
    let sxy = 0;
    let sxx = 0;
    for (const m of points) {
      const x = Math.log(m.n) - sx / k;
      sxy += x * (Math.log(m.compte) - sy / k);
      sxx += x * x;
    }
    const pente = sxy / sxx;
    const comme =
      pente < PENTE_LINEAIRE
        ? "n"
        : pente < PENTE_N_LOG_N
          ? "n log n"
          : pente < PENTE_CARREE
            ? "between n log n and n^2"
            : "n^2";
    return { pente, comme, de: points[k - 1].n, a: points[0].n };
  }

  // "insertion" of "insertion sort".
  const nomCourt = (lettre) => L.programme(TRIS[lettre].nom).replace(" sort", "").replace(/^tri /, "");
  // "quick sort with Hoare's partition", the sort in words.
  const nom = (lettre) => L.programme(TRIS[lettre].nom);
  // How a series grows, by the slope's reading, in the words of the page.
  const COMMES = {
    n: "xCommeN",
    "n log n": "xCommeNLogN",
    "between n log n and n^2": "xCommeEntre",
    "n^2": "xCommeCarre",
    "faster than n log n": "xCommePlusVite",
  };

  // Where a series read as n log n counts more than its sort's average-case
  // curve ("on average ...") by a factor that grows over the sizes of the
  // slope: the factor at the largest size and at the smallest, as the
  // program says it; else null.
  const FACTEUR_MIN = 1.25;
  const HAUSSE_MIN = 1.2;
  function auDessusDeLaMoyenne(s, c) {
    const courbes = TRIS[s.lettre].courbes;
    for (let k = 0; k < courbes.length; k += 1) {
      if (!courbes[k].quand.startsWith("on average")) {
        continue;
      }
      const facteur = (m) => (m.courbes[k] > 0 ? m.compte / m.courbes[k] : 0);
      const bas = s.mesures.find((m) => m.n === c.de);
      const haut = s.mesures[s.mesures.length - 1];
      if (!bas || facteur(bas) <= 0 || facteur(haut) < FACTEUR_MIN || facteur(haut) < HAUSSE_MIN * facteur(bas)) {
        continue;
      }
      let t = L.mot("xFois", {
        k: L.decimales(facteur(haut), 2),
        mots: courbes[k].nom,
        n: haut.n,
        k0: L.decimales(facteur(bas), 2),
        n0: bas.n,
      });
      // The drawn shapes (estTiree): random and few.
      if (s.forme === "random" || s.forme === "few") {
        t += L.mot("xRepetees");
      }
      return t;
    }
    return null;
  }

  // The one-line note of a sort, as tri_trace --sizes's text form says it:
  // how its comparisons grow on each shape, shapes of one growth together.
  function noteDePente(series, lettre) {
    const groupes = [];
    let une = null;
    for (const s of series) {
      const c = s.lettre === lettre ? croissance(s) : null;
      if (!c) {
        continue;
      }
      une = c;
      const nLogNLu = c.comme === "n log n";
      const au = nLogNLu ? auDessusDeLaMoyenne(s, c) : null;
      const comme = au ? "faster than n log n" : c.comme;
      let g = groupes.find((x) => x.comme === comme);
      if (!g) {
        g = { comme, formes: [] };
        groupes.push(g);
      }
      let forme = `${nomForme(s.forme, true)} (${L.decimales(c.pente, 2)}`;
      if (nLogNLu) {
        const m = s.mesures[s.mesures.length - 1];
        forme += L.mot("xNLogN", { k: L.decimales(m.compte / (m.n * Math.log2(m.n)), 2), n: m.n });
      }
      if (au) {
        forme += L.mot("xPuis") + au;
      }
      g.formes.push(`${forme})`);
    }
    const compte = L.programme(TRIS[lettre].compare ? "comparisons" : TRIS[lettre].mouvements);
    if (!une) {
      return L.mot("xSansPente", { nom: nom(lettre), compte });
    }
    const parties = groupes.map((g) =>
      L.mot("xGroupe", { comme: L.mot(COMMES[g.comme]), formes: g.formes.join(", ") }),
    );
    return L.mot("xPente", { n0: une.de, n1: une.a, nom: nom(lettre), compte }) + parties.join(L.mot("xPuis"));
  }

  // The notes of a sort: for one that makes no comparisons, first the line
  // that says what its series are plotted and fitted on.
  function notesDe(series, lettre) {
    const sans = TRIS[lettre].compare
      ? []
      : [L.mot("xSansComparaison", { nom: nom(lettre), compte: L.programme(TRIS[lettre].mouvements) })];
    return [...sans, noteDePente(series, lettre)];
  }

  // The plot, as tri_trace --sizes --format=svg lays it out: the plot's
  // edges, the legend's lines and columns.
  const LARGEUR = 900;
  const GAUCHE = 84;
  const DROITE = 660;
  const HAUT = 64;
  const BAS = 484;
  const LIGNE = 18;
  const COLONNE = 200;
  const ECART_NOMS = 13;
  const TITRE_LIGNE = 96;
  // A colour per sort (Okabe and Ito's) and a marker; a dash per shape.
  const COULEURS = ["#0072b2", "#d55e00", "#009e73", "#cc79a7", "#e69f00", "#56b4e9", "#000000"];
  const TRAITS = ["", "8 4", "2 3", "10 3 2 3", "14 4", "1 5", "6 2 1 2 1 2"];
  const GRIS = "#595959";

  const nb = (v) => String(Math.round(v));
  const xml = (t) =>
    String(t).replace(/[<>&"]/g, (c) => ({ "<": "&lt;", ">": "&gt;", "&": "&amp;", '"': "&quot;" })[c]);

  function marqueur(rang, x, y, couleur) {
    const plein = ` fill="${couleur}" stroke="#000000" stroke-width="0.8"`;
    const [a, o] = [nb(x), nb(y)];
    switch (rang % 6) {
      case 0:
        return `<circle cx="${a}" cy="${o}" r="4"${plein}/>`;
      case 1:
        return `<rect x="${nb(x - 4)}" y="${nb(y - 4)}" width="8" height="8"${plein}/>`;
      case 2:
        return `<path d="M${a} ${nb(y - 5)}L${nb(x + 5)} ${nb(y + 4)}L${nb(x - 5)} ${nb(y + 4)}Z"${plein}/>`;
      case 3:
        return `<path d="M${a} ${nb(y - 5)}L${nb(x + 5)} ${o}L${a} ${nb(y + 5)}L${nb(x - 5)} ${o}Z"${plein}/>`;
      case 4:
        return (
          `<path d="M${nb(x - 4)} ${nb(y - 4)}L${nb(x + 4)} ${nb(y + 4)}M${nb(x + 4)} ${nb(y - 4)}` +
          `L${nb(x - 4)} ${nb(y + 4)}" stroke="${couleur}" stroke-width="2.5"/>`
        );
      default:
        return (
          `<path d="M${nb(x - 5)} ${o}L${nb(x + 5)} ${o}M${a} ${nb(y - 5)}L${a} ${nb(y + 5)}" ` +
          `stroke="${couleur}" stroke-width="2.5"/>`
        );
    }
  }

  // A log axis from 10^bas to 10^haut onto [debut, fin].
  function axe(mini, maxi, debut, fin) {
    const bas = Math.floor(Math.log10(mini));
    const haut = Math.max(Math.ceil(Math.log10(maxi)), bas + 1);
    return { bas, haut, vers: (v) => debut + ((Math.log10(v) - bas) / (haut - bas)) * (fin - debut) };
  }

  // texte cut between words into lines of at most largeur characters, the
  // lines after the first indented.
  function couper(texte, largeur) {
    const lignes = [""];
    for (const mot of texte.split(" ")) {
      const l = lignes[lignes.length - 1];
      if (l.trim() !== "" && l.length + 1 + mot.length > largeur) {
        lignes.push(`  ${mot}`);
      } else {
        lignes[lignes.length - 1] = l === "" ? mot : `${l} ${mot}`;
      }
    }
    return lignes;
  }

  // Each sort's rank (colour and marker) and each series's look.
  function styles(series) {
    const sorts = [...new Set(series.map((s) => s.lettre))];
    return series.map((s) => {
      const rang = sorts.indexOf(s.lettre);
      return {
        rang,
        couleur: COULEURS[rang % COULEURS.length],
        trait: TRAITS[Math.max(0, constantes.FORMES.indexOf(s.forme)) % TRAITS.length],
        nom: `${nomCourt(s.lettre)}, ${nomForme(s.forme)}`,
      };
    });
  }

  // The plot of the series, as SVG text: every series in the legend, those
  // whose rank is in `cachees` struck out there and not drawn. Each legend
  // entry is a button (data-serie, aria-pressed) and the plot a group that
  // takes the focus (class "trace"), for the page to wire; each point drawn
  // carries data-serie and data-point. courbe(lettre, k, n) is the value of
  // the sort's curve k at n; the notes, where given, close it, as in the
  // program's picture.
  function dessiner(series, tailles, cachees, courbe, notes = []) {
    const look = styles(series);
    const sorts = [...new Set(series.map((s) => s.lettre))];
    // What the plot counts, as tri_trace --sizes says it: "comparisons",
    // "writes" where no sort compares, "comparisons or writes" where some
    // do and some do not.
    const comptes = [...new Set(sorts.map((l) => (TRIS[l].compare ? "comparisons" : TRIS[l].mouvements)))];
    const compte = comptes.map((c) => L.programme(c)).join(` ${L.mot("xOu")} `);
    // The curves, each once by name, with the sorts that state it.
    const courbes = [];
    for (const lettre of sorts) {
      TRIS[lettre].courbes.forEach((c, k) => {
        const deja = courbes.find((x) => x.nom === c.nom);
        if (deja) {
          deja.ou.push(`${nom(lettre)}, ${L.programme(c.quand)}`);
        } else {
          courbes.push({ ...c, lettre, k, ou: [`${nom(lettre)}, ${L.programme(c.quand)}`] });
        }
      });
    }
    const nMin = Math.max(tailles[0], 1);
    const nMax = Math.max(tailles[tailles.length - 1], 2);
    const echantillons = [];
    for (let k = 0; k <= 64; k += 1) {
      const n = Math.round(nMin * (nMax / nMin) ** (k / 64));
      if (n >= 1 && n !== echantillons[echantillons.length - 1]) {
        echantillons.push(n);
      }
    }
    // Each curve's lines: one through the samples, or, for a curve of the
    // table itself, one through each series' sizes.
    for (const c of courbes) {
      c.lignes = c.table
        ? series.filter((s) => s.lettre === c.lettre).map((s) => s.mesures.map((m) => [m.n, m.courbes[c.k]]))
        : [echantillons.map((n) => [n, courbe(c.lettre, c.k, n)])];
    }
    let yMin = Infinity;
    let yMax = 0;
    for (const s of series) {
      for (const m of s.mesures) {
        if (m.compte > 0) {
          yMin = Math.min(yMin, m.compte);
          yMax = Math.max(yMax, m.compte);
        }
      }
    }
    for (const c of courbes) {
      for (const v of c.lignes
        .flat()
        .map(([, x]) => x)
        .filter((x) => x >= 1)) {
        yMin = Math.min(yMin, v);
        yMax = Math.max(yMax, v);
      }
    }
    if (yMax <= 0) {
      [yMin, yMax] = [1, 10];
    }
    const ax = axe(nMin, nMax, GAUCHE, DROITE);
    const ay = axe(Math.max(yMin, 1), yMax, BAS, HAUT);
    const puissance = (e) => L.milliers(10 ** e);
    let corps = '<g fill="none" stroke="#d9d9d9" stroke-width="1">\n';
    for (let e = ax.bas; e <= ax.haut; e += 1) {
      corps += `<path d="M${nb(ax.vers(10 ** e))} ${HAUT}V${BAS}"/>\n`;
    }
    for (let e = ay.bas; e <= ay.haut; e += 1) {
      corps += `<path d="M${GAUCHE} ${nb(ay.vers(10 ** e))}H${DROITE}"/>\n`;
    }
    corps += `</g>\n<g fill="none" stroke="#000000" stroke-width="1">\n<path d="M${GAUCHE} ${HAUT}V${BAS}H${DROITE}"/>\n`;
    for (const [a, horizontal] of [
      [ax, true],
      [ay, false],
    ]) {
      for (let e = a.bas; e <= a.haut; e += 1) {
        for (let m = 1; m <= 9 && (e < a.haut || m === 1); m += 1) {
          const p = nb(a.vers(m * 10 ** e));
          const l = m === 1 ? 7 : 4;
          corps += horizontal ? `<path d="M${p} ${BAS}v${l}"/>\n` : `<path d="M${GAUCHE} ${p}h-${l}"/>\n`;
        }
      }
    }
    corps += '</g>\n<g font-size="12">\n';
    for (let e = ax.bas; e <= ax.haut; e += 1) {
      corps += `<text x="${nb(ax.vers(10 ** e))}" y="${BAS + 21}" text-anchor="middle">${puissance(e)}</text>\n`;
    }
    for (let e = ay.bas; e <= ay.haut; e += 1) {
      corps += `<text x="${GAUCHE - 10}" y="${nb(ay.vers(10 ** e) + 4)}" text-anchor="end">${puissance(e)}</text>\n`;
    }
    corps +=
      `<text x="${nb((GAUCHE + DROITE) / 2)}" y="${BAS + 42}" text-anchor="middle" font-size="13">` +
      `${xml(L.mot("xAxeN"))}</text>\n` +
      `<text transform="translate(18 ${nb((HAUT + BAS) / 2)}) rotate(-90)" text-anchor="middle" font-size="13">` +
      `${xml(L.mot("xAxeC", { compte }))}</text>\n</g>\n`;
    // The analysis's curves, thin and grey, named at their right end.
    const noms = [];
    corps += `<g fill="none" stroke="${GRIS}" stroke-width="1.2" stroke-dasharray="5 2 1 2">\n`;
    for (const c of courbes) {
      let yFin = 0;
      let trace = false;
      for (const ligne of c.lignes) {
        let d = "";
        for (const [n, v] of ligne) {
          if (v >= 10 ** ay.bas) {
            yFin = ay.vers(v);
            d += `${d === "" ? "M" : "L"}${nb(ax.vers(n))} ${nb(yFin)}`;
          }
        }
        if (d !== "") {
          corps += `<path d="${d}"/>\n`;
          trace = true;
        }
      }
      if (trace) {
        noms.push({ y: yFin, texte: c.dessin });
      }
    }
    corps += "</g>\n";
    noms.sort((a, b) => a.y - b.y);
    for (let k = 1; k < noms.length; k += 1) {
      noms[k].y = Math.max(noms[k].y, noms[k - 1].y + ECART_NOMS);
    }
    corps += '<g font-size="12" fill="#333333">\n';
    for (const n of noms) {
      corps += `<text x="${DROITE + 6}" y="${nb(n.y + 4)}">${xml(n.texte)}</text>\n`;
    }
    corps += "</g>\n";
    // The series: a line of its shape's dash, its sort's marker at each size.
    const points = [];
    corps += '<g class="series">\n';
    series.forEach((s, k) => {
      if (cachees.has(k)) {
        return;
      }
      const { rang, couleur, trait } = look[k];
      let d = "";
      let marques = "";
      s.mesures.forEach((m, i) => {
        if (m.compte === 0) {
          return;
        }
        const x = ax.vers(m.n);
        const y = ay.vers(m.compte);
        d += `${d === "" ? "M" : "L"}${nb(x)} ${nb(y)}`;
        marques += marqueur(rang, x, y, couleur).replace(/^<(\w+)/, `<$1 data-serie="${k}" data-point="${i}"`) + "\n";
        points.push({ serie: k, point: i, x, y });
      });
      corps += `<g>\n<title>${xml(`${nom(s.lettre)}, ${nomForme(s.forme)}`)}</title>\n`;
      if (d !== "") {
        corps +=
          `<path d="${d}" fill="none" stroke="${couleur}" stroke-width="2"` +
          `${trait ? ` stroke-dasharray="${trait}"` : ""}/>\n`;
      }
      corps += `${marques}</g>\n`;
    });
    corps += "</g>\n";
    // The legend: each series, a button that shows or hides it; each curve
    // with the sorts that state it and where it holds.
    // Columns as wide as the longest name needs, as the program lays them.
    const colonne = Math.max(COLONNE, 52 + 7 * Math.max(0, ...look.map((x) => x.nom.length)));
    const colonnes = Math.max(1, Math.floor((LARGEUR - GAUCHE) / colonne));
    let y = BAS + 74;
    let legende = `<g font-size="12">\n<text x="${GAUCHE - 60}" y="${y}" font-weight="bold">${xml(L.mot("xSeries"))}</text>\n`;
    y += LIGNE;
    series.forEach((s, k) => {
      const { rang, couleur, trait, nom } = look[k];
      const x = GAUCHE - 60 + (k % colonnes) * colonne;
      const yk = y + Math.floor(k / colonnes) * LIGNE;
      const cachee = cachees.has(k);
      legende +=
        `<g class="entree" data-serie="${k}" role="button" tabindex="0" aria-pressed="${!cachee}" ` +
        `aria-label="${xml(`${nom}: ${L.mot(cachee ? "xCachee" : "xMontree")}`)}">\n` +
        `<rect class="cible" x="${x - 4}" y="${yk - 13}" width="${colonne - 8}" height="${LIGNE}" fill="#ffffff" ` +
        'fill-opacity="0"/>\n' +
        // A hidden series: faint, its marker hollow, its name struck out.
        `<g${cachee ? ' opacity="0.45"' : ""}>` +
        `<path d="M${x} ${yk - 4}h36" stroke="${couleur}" stroke-width="2"${trait ? ` stroke-dasharray="${trait}"` : ""}/>` +
        `${marqueur(rang, x + 18, yk - 4, cachee ? "#ffffff" : couleur)}\n` +
        `<text x="${x + 44}" y="${yk}"${cachee ? ' text-decoration="line-through"' : ""}>${xml(nom)}</text>` +
        "</g>\n</g>\n";
    });
    y += Math.ceil(series.length / colonnes) * LIGNE + 8;
    legende += `<text x="${GAUCHE - 60}" y="${y}" font-weight="bold">${xml(L.mot("xCourbes", { compte }))}</text>\n`;
    y += LIGNE;
    for (const c of courbes) {
      legende +=
        `<path d="M${GAUCHE - 60} ${y - 4}h36" stroke="${GRIS}" stroke-width="1.2" ` + 'stroke-dasharray="5 2 1 2"/>\n';
      for (const ligne of couper(c.dessin + L.mot("xDeuxPoints") + c.ou.join(L.mot("xPuis")), 112)) {
        legende += `<text x="${GAUCHE - 16}" y="${y}">${xml(ligne)}</text>\n`;
        y += LIGNE;
      }
    }
    if (notes.length > 0) {
      y += 8;
      legende += `<text x="${GAUCHE - 60}" y="${y}" font-weight="bold">${xml(L.mot("pentes"))}</text>\n`;
      y += LIGNE;
      for (const ligne of notes.flatMap((n) => couper(n, 120))) {
        legende += `<text x="${GAUCHE - 60}" y="${y}">${xml(ligne)}</text>\n`;
        y += LIGNE;
      }
    }
    legende += "</g>\n";
    const titre = L.mot("xTitre", {
      compte: compte.charAt(0).toUpperCase() + compte.slice(1),
      tris: sorts.map(nom).join(", "),
    });
    // The title on as many lines as the width needs, between words (at 15
    // px, TITRE_LIGNE characters hold in the width); all that is under it
    // moved down by the lines added.
    const lignesTitre = couper(titre, TITRE_LIGNE).map((l) => l.trim());
    const decalage = (lignesTitre.length - 1) * 18;
    const hauteur = y + 8 + decalage;
    const svg =
      `<svg xmlns="http://www.w3.org/2000/svg" width="${LARGEUR}" height="${hauteur}" ` +
      `viewBox="0 0 ${LARGEUR} ${hauteur}" font-family="sans-serif" font-size="13">\n` +
      `<title>${xml(titre)}</title>\n<rect width="100%" height="100%" fill="#ffffff"/>\n` +
      lignesTitre
        .map((l, k) => `<text x="${GAUCHE - 60}" y="${22 + 18 * k}" font-size="15">${xml(l)}</text>\n`)
        .join("") +
      `<text x="${GAUCHE - 60}" y="${42 + decalage}" font-size="12">${xml(L.mot("xSousTitre", { tailles: tailles.join(", ") }))}</text>\n` +
      `<g class="plan" transform="translate(0 ${decalage})">\n` +
      `<g class="trace" tabindex="0" role="img" aria-label="${xml(L.mot("xFleches", { titre }))}">\n` +
      `<rect x="${GAUCHE}" y="${HAUT}" width="${DROITE - GAUCHE}" height="${BAS - HAUT}" fill="#ffffff" fill-opacity="0"/>\n` +
      `${corps}</g>\n${legende}<g class="pointe" pointer-events="none"></g>\n</g>\n</svg>\n`;
    return { svg, points, hauteur };
  }

  // The words of a point: its series, its size and its counts.
  function motsPoint(serie, m) {
    return L.mot("xPoint", {
      serie: `${nom(serie.lettre)}, ${nomForme(serie.forme)}`,
      n: L.milliers(m.n),
      c: L.milliers(m.comparisons),
      k: L.milliers(m.moves),
      mouvements: L.programme(TRIS[serie.lettre].mouvements),
      pas: L.milliers(m.steps),
      p: m.greatestDepth,
    });
  }

  // The view "Experiment" of the page, on its elements (page.html's
  // #experience): the sorts and shapes to measure, the sizes and bound, the
  // plot with the value under the pointer or the focus, each series shown
  // or hidden from its legend, the notes beside it and the picture saved.
  // lettres: the sorts chosen at first.
  function creerVue(traceur, lettres) {
    const $ = (id) => document.getElementById(id);
    const etat = { series: [], tailles: [], cachees: new Set(), points: [], notes: [], ici: null, enCours: false };
    const BORNE_MAX = 2n ** 63n - 1n;
    // The nearest point within this distance (in the plot's units) is the one
    // under the pointer.
    const PROCHE = 28;

    function cases(conteneur, nom, valeurs, mots, cochees) {
      for (const v of valeurs) {
        const label = document.createElement("label");
        const c = document.createElement("input");
        Object.assign(c, { type: "checkbox", name: nom, value: v, checked: cochees.includes(v) });
        label.append(c, mots(v));
        conteneur.append(label);
      }
    }
    cases($("experience-tris"), "tri", Object.keys(TRIS), (l) => `${nom(l)} (${l})`, [...lettres]);
    cases($("experience-formes"), "forme", constantes.FORMES, (f) => nomForme(f), ["random", "ascending"]);
    const cochees = (nom) =>
      [...document.querySelectorAll(`#experience-reglages input[name="${nom}"]:checked`)].map((c) => c.value);

    function refuser(message, champ) {
      $("experience-erreur").textContent = message;
      for (const id of ["experience-tailles", "experience-borne"]) {
        $(id).setAttribute("aria-invalid", String(id === champ));
      }
      if (champ) {
        $(champ).focus();
      }
    }

    async function lancer() {
      if (etat.enCours) {
        return;
      }
      const lues = lireTailles($("experience-tailles").value, traceur.tailleMax);
      if (lues.error) {
        refuser(lues.error, "experience-tailles");
        return;
      }
      const texteBorne = $("experience-borne").value.trim();
      if (!/^[0-9]+$/.test(texteBorne) || BigInt(texteBorne) < 1n || BigInt(texteBorne) > BORNE_MAX) {
        refuser(L.mot("xBorne", { borne: cite(texteBorne), n: BORNE_MAX }), "experience-borne");
        return;
      }
      const sorts = cochees("tri");
      const formes = cochees("forme");
      if (sorts.length === 0 || formes.length === 0) {
        refuser(L.mot(sorts.length === 0 ? "xUnTri" : "xUneForme"), null);
        return;
      }
      refuser("", null);
      etat.enCours = true;
      const bouton = document.querySelector('#experience-reglages button[type="submit"]');
      bouton.disabled = true;
      const debut = performance.now();
      const series = [];
      try {
        for (const lettre of sorts) {
          for (const forme of formes) {
            $("experience-etat").textContent = L.mot("xMesure", {
              tris: nom(lettre),
              forme: nomForme(forme, true),
              k: series.length + 1,
              series: sorts.length * formes.length,
            });
            // The page redrawn between two series.
            await new Promise((fin) => setTimeout(fin, 0));
            series.push(mesurerSerie(traceur, lettre, forme, lues.tailles, texteBorne));
          }
        }
      } catch (e) {
        $("experience-etat").textContent = L.mot("xArrete", { message: L.programme(e.message) });
        return;
      } finally {
        etat.enCours = false;
        bouton.disabled = false;
      }
      const duree = (performance.now() - debut) / 1000;
      Object.assign(etat, { series, tailles: lues.tailles, cachees: new Set(), ici: null });
      etat.notes = sorts.flatMap((l) => notesDe(series, l));
      const nbTables = series.length * lues.tailles.length;
      $("experience-etat").textContent = L.mot("xFait", {
        n: nbTables,
        series: series.length,
        tailles: lues.tailles.length,
        s: L.decimales(duree, 2),
      });
      const ul = $("experience-notes");
      ul.replaceChildren(
        ...etat.notes.map((n) => {
          const li = document.createElement("li");
          li.textContent = n;
          return li;
        }),
      );
      $("experience-sauver").disabled = false;
      dessinerVue();
    }

    function dessinerVue(focus = null) {
      const r = dessiner(etat.series, etat.tailles, etat.cachees, traceur.courbe);
      etat.points = r.points;
      const boite = $("experience-dessin");
      boite.innerHTML = r.svg;
      if (etat.ici && etat.cachees.has(etat.ici.serie)) {
        etat.ici = null;
      }
      montrer(etat.ici);
      if (etat.ici === null) {
        $("experience-valeur").textContent = L.mot("xAide");
      }
      if (focus !== null) {
        boite.querySelector(`.entree[data-serie="${focus}"]`)?.focus();
      }
    }

    function basculer(k) {
      if (etat.cachees.has(k)) {
        etat.cachees.delete(k);
      } else {
        etat.cachees.add(k);
      }
      dessinerVue(k);
      const s = etat.series[k];
      $("experience-valeur").textContent =
        `${nom(s.lettre)}, ${nomForme(s.forme)}: ${L.mot(etat.cachees.has(k) ? "xCachee" : "xMontree")}.`;
    }

    // The point `ici` ({ serie, point }) ringed, with its value beside it and
    // under the plot; null clears both.
    function montrer(ici) {
      etat.ici = ici;
      const pointe = $("experience-dessin").querySelector(".pointe");
      if (!pointe) {
        return;
      }
      const p = ici && etat.points.find((x) => x.serie === ici.serie && x.point === ici.point);
      if (!p) {
        pointe.innerHTML = "";
        return;
      }
      const s = etat.series[p.serie];
      const m = s.mesures[p.point];
      const mots = L.mot("xNComparaisons", { n: L.milliers(m.n), c: L.milliers(m.comparisons) });
      const largeur = mots.length * 6.6 + 12;
      const x = p.x + 10 + largeur > DROITE ? p.x - 10 - largeur : p.x + 10;
      const y = Math.max(HAUT + 2, p.y - 30);
      pointe.innerHTML =
        `<circle cx="${nb(p.x)}" cy="${nb(p.y)}" r="9" fill="none" stroke="#000000" stroke-width="2"/>` +
        `<rect x="${nb(x)}" y="${nb(y)}" width="${nb(largeur)}" height="22" rx="3" fill="#ffffff" ` +
        'stroke="#000000"/>' +
        `<text x="${nb(x + 6)}" y="${nb(y + 15)}" font-size="12">${xml(mots)}</text>`;
      $("experience-valeur").textContent = motsPoint(s, m);
    }

    // The plot's coordinates of a pointer event.
    function dansLeTrace(ev, svg) {
      // The plot's own group, under the title's lines.
      const ctm = (svg.querySelector(".plan") ?? svg).getScreenCTM();
      if (!ctm) {
        return null;
      }
      const p = new DOMPoint(ev.clientX, ev.clientY).matrixTransform(ctm.inverse());
      return { x: p.x, y: p.y };
    }

    const boite = $("experience-dessin");
    boite.addEventListener("pointermove", (ev) => {
      // The mark under the pointer, the one on top; else the nearest.
      const marque = ev.target.closest?.("[data-point]");
      if (marque) {
        montrer({ serie: Number(marque.dataset.serie), point: Number(marque.dataset.point) });
        return;
      }
      const svg = boite.querySelector("svg");
      const q = svg && dansLeTrace(ev, svg);
      if (!q || q.y > BAS + 10) {
        return;
      }
      let meilleur = null;
      for (const p of etat.points) {
        const d = Math.hypot(p.x - q.x, p.y - q.y);
        if (d < PROCHE && (meilleur === null || d < meilleur.d)) {
          meilleur = { d, p };
        }
      }
      if (meilleur) {
        montrer({ serie: meilleur.p.serie, point: meilleur.p.point });
      }
    });
    boite.addEventListener("click", (ev) => {
      const entree = ev.target.closest?.(".entree");
      if (entree) {
        basculer(Number(entree.dataset.serie));
      }
    });
    boite.addEventListener("keydown", (ev) => {
      const entree = ev.target.closest?.(".entree");
      if (entree && (ev.key === "Enter" || ev.key === " ")) {
        ev.preventDefault();
        basculer(Number(entree.dataset.serie));
        return;
      }
      if (!ev.target.closest?.(".trace") || etat.points.length === 0) {
        return;
      }
      // The points of the series shown, in order; ← → along a series, ↑ ↓
      // from one series to the next, Home and End to its ends.
      const visibles = [...new Set(etat.points.map((p) => p.serie))];
      const ici = etat.ici ?? { serie: visibles[0], point: 0 };
      const siens = (k) => etat.points.filter((p) => p.serie === k).map((p) => p.point);
      let rang = Math.max(0, visibles.indexOf(ici.serie));
      let pts = siens(visibles[rang]);
      let i = Math.max(0, pts.indexOf(ici.point));
      switch (ev.key) {
        case "ArrowRight":
          i = Math.min(pts.length - 1, i + 1);
          break;
        case "ArrowLeft":
          i = Math.max(0, i - 1);
          break;
        case "ArrowUp":
        case "ArrowDown":
          rang = (rang + (ev.key === "ArrowDown" ? 1 : visibles.length - 1)) % visibles.length;
          pts = siens(visibles[rang]);
          i = Math.min(pts.length - 1, i);
          break;
        case "Home":
          i = 0;
          break;
        case "End":
          i = pts.length - 1;
          break;
        default:
          return;
      }
      ev.preventDefault();
      montrer({ serie: visibles[rang], point: pts[i] });
    });
    boite.addEventListener("focusin", (ev) => {
      if (ev.target.closest?.(".trace") && etat.points.length > 0) {
        const p = etat.ici ?? etat.points[0];
        montrer({ serie: p.serie, point: p.point });
      }
    });
    $("experience-reglages").addEventListener("submit", (ev) => {
      ev.preventDefault();
      lancer();
    });
    // The picture as the program draws it: every series shown, the notes
    // under the legend; as SVG, and as PNG painted from that SVG (Cliche),
    // one CSS px a pixel.
    $("experience-sauver").addEventListener("click", () => {
      const r = dessiner(etat.series, etat.tailles, etat.cachees, traceur.courbe, etat.notes);
      const propre = r.svg
        .replace(/ (tabindex|role|aria-[a-z]+)="[^"]*"/g, "")
        .replace(/<g class="pointe"[^>]*><\/g>\n/, "");
      const nom = `experiment-${[...new Set(etat.series.map((s) => s.lettre))].join("")}`;
      Cliche.telecharger(
        new Blob([`<?xml version="1.0" encoding="UTF-8"?>\n${propre}`], { type: "image/svg+xml" }),
        `${nom}.svg`,
      );
      const png = document.createElement("canvas");
      png.width = LARGEUR;
      png.height = r.hauteur;
      Cliche.peindre(png.getContext("2d"), propre);
      png.toBlob((b) => Cliche.telecharger(b, `${nom}.png`), "image/png");
      $("experience-etat").textContent = L.mot("xSauve", { fichier: nom });
    });
    return { lancer, etat };
  }

  return { lireTailles, mesurerSerie, croissance, noteDePente, notesDe, dessiner, motsPoint, nomCourt, creerVue };
})();

if (typeof module !== "undefined") {
  module.exports = Experience;
}
