// A picture of a panel for a slide: a recorder that takes the calls the
// drawing makes on a canvas's 2D context and writes them as SVG, so that the
// SVG saved and the canvas come from the same drawing code; and the lines
// of text under the drawing, written on either.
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

  return { enregistreur, lignes, ecrire };
})();

if (typeof module !== "undefined") {
  module.exports = Cliche;
}
