// A picture for a slide: a recorder that takes the calls a panel's drawing
// makes on a canvas's 2D context and writes them as SVG, so that the SVG
// saved and the canvas come from the same drawing code; the lines of text
// under the drawing, written on either; the other way round, a painter that
// draws on a canvas the SVG that the Experiment view writes (the few
// elements and attributes it uses), so that its PNG is its SVG; and the
// download of a file.
//
// A classic script: in the page it defines the global `Cliche`; under node
// it is also a CommonJS module.

"use strict";

const Cliche = (() => {
  const echapper = (s) =>
    String(s).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);
  const n = (x) => Number(x.toFixed(2));

  // A canvas-like object of the size given; `mesurer(font, texte)` gives a
  // text's width, as the browser's canvas measures it.
  function enregistreur(largeur, hauteur, mesurer) {
    const elements = [];
    const defs = [];
    let matrice = [1, 0, 0, 1, 0, 0];
    let chemin = [];
    let dernierRect = null;
    const pile = [];
    let ouverts = 0;
    const etat = {
      fillStyle: "#000000",
      strokeStyle: "#000000",
      lineWidth: 1,
      font: "10px sans-serif",
      textAlign: "start",
      textBaseline: "alphabetic",
      lineJoin: "miter",
      tirets: [],
    };
    const transformee = () =>
      matrice.join(",") === "1,0,0,1,0,0" ? "" : ` transform="matrix(${matrice.map(n).join(" ")})"`;
    const trait = () =>
      ` fill="none" stroke="${etat.strokeStyle}" stroke-width="${n(etat.lineWidth)}" stroke-linejoin="${etat.lineJoin}"` +
      (etat.tirets.length ? ` stroke-dasharray="${etat.tirets.map(n).join(" ")}"` : "");
    const police = () => {
      const m = /(\d+(?:\.\d+)?)px\s+(.*)$/.exec(etat.font);
      return m ? ` font-size="${m[1]}" font-family="${echapper(m[2])}"` : "";
    };
    const texte = (t, x, y, peinture) => {
      const ancre = { center: "middle", right: "end", end: "end" }[etat.textAlign] ?? "start";
      const ligne = { middle: "central", top: "hanging", bottom: "text-after-edge" }[etat.textBaseline] ?? "alphabetic";
      elements.push(
        `<text x="${n(x)}" y="${n(y)}" text-anchor="${ancre}" dominant-baseline="${ligne}"${police()}${peinture}${transformee()}>${echapper(t)}</text>`,
      );
    };
    const ctx = {
      setTransform(a, b, c, d, e, f) {
        matrice = [a, b, c, d, e, f];
      },
      translate(x, y) {
        const [a, b, c, d, e, f] = matrice;
        matrice = [a, b, c, d, e + a * x + c * y, f + b * x + d * y];
      },
      rotate(t) {
        const [a, b, c, d, e, f] = matrice;
        const [co, si] = [Math.cos(t), Math.sin(t)];
        matrice = [a * co + c * si, b * co + d * si, c * co - a * si, d * co - b * si, e, f];
      },
      save() {
        pile.push({ ...etat, tirets: etat.tirets.slice(), matrice: matrice.slice(), ouverts });
        ouverts = 0;
      },
      restore() {
        const s = pile.pop();
        if (!s) {
          return;
        }
        for (; ouverts > 0; ouverts -= 1) {
          elements.push("</svg>");
        }
        Object.assign(etat, s);
        matrice = s.matrice;
        ouverts = s.ouverts;
      },
      setLineDash(t) {
        etat.tirets = t.slice();
      },
      fillRect(x, y, l, h) {
        elements.push(
          `<rect x="${n(x)}" y="${n(y)}" width="${n(l)}" height="${n(h)}" fill="${etat.fillStyle}"${transformee()}/>`,
        );
      },
      strokeRect(x, y, l, h) {
        elements.push(`<rect x="${n(x)}" y="${n(y)}" width="${n(l)}" height="${n(h)}"${trait()}${transformee()}/>`);
      },
      beginPath() {
        chemin = [];
        dernierRect = null;
      },
      moveTo(x, y) {
        chemin.push(`M${n(x)} ${n(y)}`);
      },
      lineTo(x, y) {
        chemin.push(`L${n(x)} ${n(y)}`);
      },
      rect(x, y, l, h) {
        dernierRect = [x, y, l, h];
        chemin.push(`M${n(x)} ${n(y)}h${n(l)}v${n(h)}h${n(-l)}Z`);
      },
      closePath() {
        chemin.push("Z");
      },
      arc(x, y, r, debut, fin) {
        // Whole circles and arcs: two half arcs where it is whole.
        const p = (t) => `${n(x + r * Math.cos(t))} ${n(y + r * Math.sin(t))}`;
        if (Math.abs(fin - debut) >= 2 * Math.PI - 1e-9) {
          chemin.push(`M${p(debut)}A${n(r)} ${n(r)} 0 1 1 ${p(debut + Math.PI)}A${n(r)} ${n(r)} 0 1 1 ${p(debut)}`);
        } else {
          const grand = Math.abs(fin - debut) > Math.PI ? 1 : 0;
          chemin.push(`${chemin.length ? "L" : "M"}${p(debut)}A${n(r)} ${n(r)} 0 ${grand} 1 ${p(fin)}`);
        }
      },
      fill() {
        elements.push(`<path d="${chemin.join("")}" fill="${etat.fillStyle}"${transformee()}/>`);
      },
      stroke() {
        elements.push(`<path d="${chemin.join("")}"${trait()}${transformee()}/>`);
      },
      clip() {
        // A rectangle's clip, as a nested viewport of that rectangle, which
        // hides what overflows it and refers to nothing.
        const [x, y, l, h] = dernierRect ?? [0, 0, largeur, hauteur];
        elements.push(
          `<svg x="${n(x)}" y="${n(y)}" width="${n(l)}" height="${n(h)}" viewBox="${n(x)} ${n(y)} ${n(l)} ${n(h)}" overflow="hidden">`,
        );
        ouverts += 1;
      },
      fillText(t, x, y) {
        texte(t, x, y, ` fill="${etat.fillStyle}"`);
      },
      strokeText(t, x, y) {
        texte(
          t,
          x,
          y,
          ` fill="none" stroke="${etat.strokeStyle}" stroke-width="${n(etat.lineWidth)}" stroke-linejoin="${etat.lineJoin}"`,
        );
      },
      measureText(t) {
        return { width: mesurer(etat.font, t) };
      },
    };
    for (const cle of Object.keys(etat)) {
      if (cle !== "tirets") {
        Object.defineProperty(ctx, cle, {
          get: () => etat[cle],
          set: (v) => {
            etat[cle] = v;
          },
        });
      }
    }
    const toile = {
      width: largeur,
      height: hauteur,
      getContext: () => ctx,
      // The SVG of all that was drawn, `hauteur` high when given.
      svg(h = toile.height) {
        const fin = [...elements];
        for (let k = ouverts + pile.reduce((s, p) => s + p.ouverts, 0); k > 0; k -= 1) {
          fin.push("</svg>");
        }
        return (
          `<svg xmlns="http://www.w3.org/2000/svg" width="${toile.width}" height="${h}" viewBox="0 0 ${toile.width} ${h}">` +
          `<defs>${defs.join("")}</defs>${fin.join("")}</svg>\n`
        );
      },
    };
    ctx.canvas = toile;
    return toile;
  }

  // The lines of `textes` (paragraphs) cut to the width given, at `taille`
  // px, as the context measures them.
  function lignes(ctx, textes, largeur, taille) {
    ctx.font = `${taille}px system-ui, sans-serif`;
    const sortie = [];
    for (const paragraphe of textes) {
      let ligne = "";
      for (const mot of paragraphe.split(/\s+/).filter(Boolean)) {
        const essai = ligne ? `${ligne} ${mot}` : mot;
        if (ligne && ctx.measureText(essai).width > largeur) {
          sortie.push(ligne);
          ligne = mot;
        } else {
          ligne = essai;
        }
      }
      if (ligne) {
        sortie.push(ligne);
      }
    }
    return sortie;
  }

  // Writes the lines from y down, one every 1.35 times the size.
  function ecrire(ctx, lignesEcrites, x, y, taille, couleur) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.font = `${taille}px system-ui, sans-serif`;
    ctx.fillStyle = couleur;
    ctx.textAlign = "left";
    ctx.textBaseline = "top";
    lignesEcrites.forEach((l, k) => ctx.fillText(l, x, y + k * taille * 1.35));
  }

  // A transform attribute's matrix: translate, rotate (degrees, about the
  // origin), scale and matrix, in order.
  function matriceDe(texte) {
    let m = new DOMMatrix();
    for (const [, nom, args] of texte.matchAll(/(\w+)\s*\(([^)]*)\)/g)) {
      const v = args
        .split(/[\s,]+/)
        .filter(Boolean)
        .map(Number);
      if (nom === "translate") {
        m = m.translate(v[0], v[1] ?? 0);
      } else if (nom === "rotate") {
        m = m.rotate(v[0]);
      } else if (nom === "scale") {
        m = m.scale(v[0], v[1] ?? v[0]);
      } else if (nom === "matrix") {
        m = m.multiply(new DOMMatrix(v));
      }
    }
    return m;
  }

  // What an element inherits of its parents' painting, as SVG's defaults.
  const HERITES = {
    fill: "#000000",
    stroke: "none",
    "stroke-width": "1",
    "stroke-dasharray": "none",
    "font-size": "16",
    "font-family": "sans-serif",
    "font-weight": "normal",
    "text-anchor": "start",
    "text-decoration": "none",
  };

  // Paints on ctx the SVG text, its root's size the canvas's: rect, circle,
  // path and text, in groups with a transform, an opacity, a fill-opacity;
  // titles and what draws nothing are passed over.
  function peindre(ctx, texteSvg) {
    const racine = new DOMParser().parseFromString(texteSvg, "image/svg+xml").documentElement;
    const largeur = Number(racine.getAttribute("width"));
    const hauteur = Number(racine.getAttribute("height"));
    const longueur = (v, tout) => (String(v).endsWith("%") ? (parseFloat(v) / 100) * tout : Number(v));
    const parcourir = (el, herite, matrice, opacite) => {
      const style = { ...herite };
      for (const cle of Object.keys(HERITES)) {
        if (el.hasAttribute(cle)) {
          style[cle] = el.getAttribute(cle);
        }
      }
      const m = el.hasAttribute("transform") ? matrice.multiply(matriceDe(el.getAttribute("transform"))) : matrice;
      const o = opacite * Number(el.getAttribute("opacity") ?? 1);
      const a = (nom) => Number(el.getAttribute(nom) ?? 0);
      ctx.save();
      ctx.setTransform(m);
      ctx.globalAlpha = o;
      let forme = null;
      switch (el.localName) {
        case "svg":
        case "g":
          for (const enfant of el.children) {
            parcourir(enfant, style, m, o);
          }
          break;
        case "rect":
          forme = new Path2D();
          forme.rect(
            a("x"),
            a("y"),
            longueur(el.getAttribute("width"), largeur),
            longueur(el.getAttribute("height"), hauteur),
          );
          break;
        case "circle":
          forme = new Path2D();
          forme.arc(a("cx"), a("cy"), a("r"), 0, 2 * Math.PI);
          break;
        case "path":
          forme = new Path2D(el.getAttribute("d"));
          break;
        case "text": {
          const taille = Number(style["font-size"]);
          ctx.font = `${style["font-weight"] === "bold" ? "bold " : ""}${taille}px ${style["font-family"]}`;
          ctx.textAlign = { middle: "center", end: "right" }[style["text-anchor"]] ?? "left";
          ctx.textBaseline = "alphabetic";
          ctx.fillStyle = style.fill;
          // Its blanks collapsed, as SVG lays out a text.
          const t = el.textContent.replace(/\s+/g, " ").trim();
          const [x, y] = [a("x"), a("y")];
          ctx.fillText(t, x, y);
          if (style["text-decoration"] === "line-through") {
            const l = ctx.measureText(t).width;
            const debut = { center: x - l / 2, right: x - l }[ctx.textAlign] ?? x;
            ctx.fillRect(debut, y - taille * 0.3, l, Math.max(1, taille / 14));
          }
          break;
        }
        default:
          break;
      }
      if (forme) {
        if (style.fill !== "none") {
          ctx.globalAlpha = o * Number(el.getAttribute("fill-opacity") ?? 1);
          ctx.fillStyle = style.fill;
          ctx.fill(forme);
          ctx.globalAlpha = o;
        }
        if (style.stroke !== "none") {
          ctx.strokeStyle = style.stroke;
          ctx.lineWidth = Number(style["stroke-width"]);
          ctx.setLineDash(
            style["stroke-dasharray"] === "none" ? [] : style["stroke-dasharray"].split(/[\s,]+/).map(Number),
          );
          ctx.stroke(forme);
        }
      }
      ctx.restore();
    };
    parcourir(racine, HERITES, new DOMMatrix(), 1);
  }

  // Downloads a file of the page's making; gives its link, whose download
  // names it.
  function telecharger(blob, nom) {
    const lien = document.createElement("a");
    lien.href = URL.createObjectURL(blob);
    lien.download = nom;
    document.body.append(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(lien.href), 1000);
    return lien;
  }

  return { enregistreur, lignes, ecrire, peindre, telecharger };
})();

if (typeof module !== "undefined") {
  module.exports = Cliche;
}
