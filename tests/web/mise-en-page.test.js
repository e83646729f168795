// The page's layout in a real browser (Debian's Chromium, driven by
// Playwright): with one to eight sorts, from a phone to a classroom's
// screen, read back as boxes and as pixels of screenshots, which are kept
// as artifacts.
//
// TRI_TRACE names the program (default build/dev/bin/tri_trace), TRI_ARTIFACTS
// where screenshots go (default build/web-artifacts).
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const Outils = require("./chromium.js");
const { sauter, preparer, ouvrirPage, artefacts, vue } = Outils;
const { lirePng } = require("./png.js");

const essai = preparer("tri-mise-en-page-", artefacts);
const ecrirePage = (nom, ...args) => Outils.ecrirePage(essai, nom, ...args);

async function ouvrir(nom, largeur, hauteur = 800) {
  const o = await ouvrirPage(essai, nom, { viewport: { width: largeur, height: hauteur } });
  return { ...o, erreurs: o.suivi.erreurs };
}

// Every panel's box, the boxes of its controls (whole: their text not cut),
// and of its pseudo-code's lines.
function boites(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll(".panneau")].map((p) => {
      const r = (e) => {
        const b = e.getBoundingClientRect();
        return { gauche: b.left, droite: b.right, haut: b.top, bas: b.bottom };
      };
      return {
        nom: p.querySelector("h2")?.textContent ?? "",
        boite: r(p),
        controles: [...p.querySelectorAll("button, input, select")]
          .filter((c) => c.getClientRects().length > 0)
          .map((c) => ({ ...r(c), texte: c.textContent, coupe: c.scrollWidth > c.clientWidth + 1 })),
        lignes: [...p.querySelectorAll(".pseudo li")].map(r),
        pseudo: [...p.querySelectorAll(".pseudo")].map(r),
      };
    }),
  );
}

const dedans = (b, p) => b.gauche >= p.gauche - 0.5 && b.droite <= p.droite + 0.5;
const seCroisent = (a, b) =>
  a.gauche < b.droite - 0.5 && b.gauche < a.droite - 0.5 && a.haut < b.bas - 0.5 && b.haut < a.bas - 0.5;

test(
  "one to eight sorts at 1920, 1280 and 320 px: no sideways scroll, every control whole inside its panel",
  { skip: sauter },
  async () => {
    for (const [lettres, taille] of [
      ["i", "40"],
      ["irf", "40"],
      ["irfhsblq", "40"],
      ["irfhsblq", "0"],
      ["irfhsblq", "1000"],
    ]) {
      const nom = `${lettres}-${taille}.html`;
      ecrirePage(nom, lettres, taille);
      for (const largeur of [1920, 1280, 320]) {
        const { context, page, erreurs } = await ouvrir(nom, largeur);
        const cas = `${lettres} ${taille} at ${largeur}`;
        const large = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(large <= largeur, `${cas}: the page is ${large} px wide`);
        const panneaux = await boites(page);
        assert.equal(panneaux.length, lettres.length, cas);
        for (const p of panneaux) {
          assert.ok(p.boite.droite <= largeur + 0.5, `${cas}: ${p.nom} ends at ${p.boite.droite}`);
          for (const c of p.controles) {
            assert.ok(dedans(c, p.boite), `${cas}: ${p.nom}'s "${c.texte}" out of its panel`);
            assert.ok(!c.coupe, `${cas}: ${p.nom}'s "${c.texte}" cut`);
            for (const autre of panneaux) {
              if (autre !== p) {
                assert.ok(!seCroisent(c, autre.boite), `${cas}: ${p.nom}'s "${c.texte}" under ${autre.nom}`);
              }
            }
          }
          for (const l of [...p.lignes, ...p.pseudo]) {
            assert.ok(dedans(l, p.boite), `${cas}: ${p.nom}'s pseudo-code out of its panel`);
          }
        }
        if (taille === "40") {
          await page.screenshot({ path: path.join(artefacts, `mise-en-page-${lettres}-${largeur}.png`) });
        }
        assert.deepEqual(erreurs, []);
        await context.close();
      }
    }
  },
);

// Every text the page's canvases write, where, and how wide (CSS px).
function enregistrerTextes() {
  window.__textes = [];
  const ecrire = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (texte, x, y, ...reste) {
    const r = this.canvas.width / (this.canvas.getBoundingClientRect().width || 1);
    const large = this.measureText(texte).width;
    const gauche = this.textAlign === "center" ? x - large / 2 : x;
    window.__textes.push({ texte: String(texte), gauche: gauche / r, droite: (gauche + large) / r, y: y / r });
    return ecrire.call(this, texte, x, y, ...reste);
  };
}

test(
  "heap sort's tree of 19-digit values: every level shown, each label inside its node, its rings seen, its value above it",
  { skip: sauter },
  async () => {
    const valeurs = "9223372036854775807,-4444444444444444444,5000000000000000000,3333333333333333333,1,2,3,4,5,6,7,8";
    ecrirePage("tas-grands.html", `--values=${valeurs}`, "h");
    for (const largeur of [1280, 320]) {
      const { context, page } = await ouvrirPage(essai, "tas-grands.html", {
        viewport: { width: largeur, height: 800 },
        avant: enregistrerTextes,
      });
      await vue(page, "operations");
      for (let k = 0; k < 3; k += 1) {
        await page.getByRole("button", { name: "Step forward" }).first().click();
      }
      await page.evaluate(() => {
        window.__textes = [];
      });
      // The same step drawn again, its texts recorded.
      await page.getByRole("button", { name: "Step back" }).first().click();
      await page.evaluate(() => {
        window.__textes = [];
      });
      await page.getByRole("button", { name: "Step forward" }).first().click();
      const canvas = page.locator("canvas").last();
      const boite = await canvas.boundingBox();
      const textes = await page.evaluate(() => window.__textes);
      const titre = textes.find((t) => t.texte.startsWith("the heap") || /^levels|^\d+–/.test(t.texte));
      assert.ok(titre, `${largeur}: no title for the tree`);
      assert.ok(!/levels/.test(titre.texte), `${largeur}: 12 nodes, yet '${titre.texte}'`);
      assert.ok(titre.droite <= boite.width + 0.5, `${largeur}: the title '${titre.texte}' cut`);
      // The tree's labels: under the bars' part (its last 150 px times the
      // panel's scale), numbers or shortened ones.
      const e = Number(await canvas.getAttribute("data-echelle"));
      const arbre = 150 * e;
      const etiquettes = textes.filter((t) => t.y > boite.height - arbre && /^-?\d*…?\d*$/.test(t.texte) && t.texte);
      assert.ok(etiquettes.length >= 12, `${largeur}: ${etiquettes.length} labels`);
      for (const t of etiquettes) {
        // A node's circle is 26 px across at scale 1.
        const large = t.droite - t.gauche;
        assert.ok(large <= 26 * e, `${largeur}: '${t.texte}' ${large} px wide, past its node`);
      }
      // The rings of l, r and plusGrand are seen in the picture: green
      // (plusGrand) and orange (l or r) in the tree's part of the canvas.
      const image = lirePng(await canvas.screenshot());
      const compter = (c) => {
        let n = 0;
        const haut = Math.floor(((boite.height - arbre) * image.hauteur) / boite.height);
        for (let y = haut; y < image.hauteur; y += 1) {
          for (let x = 0; x < image.largeur; x += 1) {
            const p = image.pixel(x, y);
            n += Math.abs(p[0] - c[0]) + Math.abs(p[1] - c[1]) + Math.abs(p[2] - c[2]) < 60 ? 1 : 0;
          }
        }
        return n;
      };
      await canvas.screenshot({ path: path.join(artefacts, `mise-en-page-tas-grands-${largeur}.png`) });
      assert.ok(compter([0x2e, 0x7d, 0x32]) > 40, `${largeur}: plusGrand's green ring hidden`);
      // The focus on a node of the second level: its value whole in a box
      // that hides no label of the levels under it, nor the node itself.
      const noeud = etiquettes.find((t) => t.texte.startsWith("-4"));
      const milieu = (noeud.gauche + noeud.droite) / 2;
      await canvas.focus();
      await page.keyboard.press("Home");
      await page.keyboard.press("ArrowRight");
      const bulle = page.locator(".bulle").last();
      assert.equal(await bulle.textContent(), "A[1] = -4444444444444444444");
      const b = await bulle.boundingBox();
      const recouvre = (g, d, haut, bas) =>
        b.x < boite.x + d && boite.x + g < b.x + b.width && b.y < boite.y + bas && boite.y + haut < b.y + b.height;
      assert.ok(!recouvre(milieu - 13, milieu + 13, noeud.y - 13, noeud.y + 13), `${largeur}: the box over its node`);
      for (const t of etiquettes.filter((x) => x.y > noeud.y + 1)) {
        assert.ok(!recouvre(t.gauche, t.droite, t.y - 7, t.y + 7), `${largeur}: the box hides '${t.texte}'`);
      }
      await page.screenshot({ path: path.join(artefacts, `mise-en-page-tas-bulle-${largeur}.png`) });
      await context.close();
    }
  },
);

// Every bar drawn (a rectangle of the bars' colour) and every label written
// up a bar, in CSS px of the canvas.
function enregistrerBarres() {
  window.__barres = [];
  window.__montants = [];
  const proto = CanvasRenderingContext2D.prototype;
  const rectangle = proto.fillRect;
  proto.fillRect = function (x, y, l, h) {
    const r = this.canvas.width / (this.canvas.getBoundingClientRect().width || 1);
    if (this.fillStyle === "#ffffff" && x === 0 && y === 0 && l === this.canvas.width) {
      // The background: a drawing starts again, at its own size.
      window.__barres = [];
      window.__montants = [];
    }
    if (this.fillStyle === "#3b528b") {
      window.__barres.push({ gauche: x / r, droite: (x + l) / r, haut: y / r, bas: (y + h) / r });
    }
    return rectangle.call(this, x, y, l, h);
  };
  const ecrire = proto.fillText;
  proto.fillText = function (texte, x, y, ...reste) {
    const m = this.getTransform();
    if (Math.abs(m.b + 1) < 1e-6) {
      const r = this.canvas.width / (this.canvas.getBoundingClientRect().width || 1);
      const large = this.measureText(texte).width;
      window.__montants.push({ texte: String(texte), x: m.e / r, haut: (m.f - large) / r, bas: m.f / r });
    }
    return ecrire.call(this, texte, x, y, ...reste);
  };
}

test("a value that does not fit on its bar is written wholly above it, or wholly on it", { skip: sauter }, async () => {
  const valeurs = "9223372036854775807,-4444444444444444444,5000000000000000000,3333333333333333333,1,2,3";
  ecrirePage("barres-grands.html", `--values=${valeurs}`, "i");
  for (const largeur of [1280, 320]) {
    const { context, page } = await ouvrirPage(essai, "barres-grands.html", {
      viewport: { width: largeur, height: 800 },
      avant: enregistrerBarres,
    });
    const { barres, montants } = await page.evaluate(() => ({ barres: window.__barres, montants: window.__montants }));
    assert.ok(montants.length >= 4, `${largeur}: ${montants.length} labels up the bars`);
    for (const t of montants) {
      const barre = barres.find((b) => b.gauche <= t.x && t.x <= b.droite && b.bas - b.haut > 1);
      assert.ok(barre, `${largeur}: '${t.texte}' on no bar`);
      const sur = t.haut >= barre.haut - 0.5 && t.bas <= barre.bas + 0.5;
      const dessus = t.bas <= barre.haut + 0.5;
      assert.ok(sur || dessus, `${largeur}: '${t.texte}' from ${t.haut} to ${t.bas}, its bar from ${barre.haut}`);
      assert.ok(/^-?\d*…?\d*$/.test(t.texte) && t.texte.length > 0, `${largeur}: '${t.texte}'`);
    }
    await page
      .locator("canvas")
      .first()
      .screenshot({ path: path.join(artefacts, `mise-en-page-barres-${largeur}.png`) });
    await context.close();
  }
});

test("Exercise puts the focus on the first question's answer, in view, its ring drawn", { skip: sauter }, async () => {
  ecrirePage("exercice.html", "irf", "8");
  for (const largeur of [1280, 320]) {
    const { context, page } = await ouvrir("exercice.html", largeur);
    await page.getByRole("button", { name: "Exercise" }).click();
    const focus = await page.evaluate(() => {
      const e = document.activeElement;
      const b = e.getBoundingClientRect();
      const p = e.closest(".panneau");
      return {
        dansLeFormulaire:
          (e.closest("form") !== null || e.tagName === "CANVAS") && p === document.querySelector(".panneau"),
        genre: e.tagName,
        haut: b.top,
        bas: b.bottom,
        droite: b.right,
      };
    });
    assert.ok(focus.dansLeFormulaire, `${largeur}: the focus on a ${focus.genre} outside the first question`);
    assert.ok(
      focus.haut >= 0 && focus.bas <= 800 && focus.droite <= largeur,
      `${largeur}: the focused field out of view`,
    );
    if (focus.genre === "CANVAS") {
      // A question answered on the drawing: Space chooses the cell.
      const choisies = page
        .locator(".panneau")
        .first()
        .locator(".exercice p")
        .filter({ hasText: /^Chosen:/ });
      await page.keyboard.press("Home");
      await page.keyboard.press("Space");
      assert.notEqual(await choisies.textContent(), "Chosen: none.", `${largeur}: Space chose nothing`);
    } else {
      await page.keyboard.type("1 2");
      assert.equal(await page.evaluate(() => document.activeElement.value), "1 2", `${largeur}: typing reaches it`);
    }
    await page.screenshot({ path: path.join(artefacts, `mise-en-page-exercice-${largeur}.png`) });
    await context.close();
  }
});

test("an empty table: every drawing says in words that there is nothing to sort", { skip: sauter }, async () => {
  ecrirePage("vide.html", "irfhsblq", "0");
  for (const largeur of [1280, 320]) {
    const { context, page, erreurs } = await ouvrir("vide.html", largeur);
    const canvases = page.locator("canvas");
    assert.equal(await canvases.count(), 8);
    for (let k = 0; k < 8; k += 1) {
      const canvas = canvases.nth(k);
      await canvas.scrollIntoViewIfNeeded();
      const image = lirePng(await canvas.screenshot());
      // The text's dark pixels, in the middle rows of the drawing.
      let sombres = 0;
      for (let y = Math.floor(image.hauteur / 3); y < (2 * image.hauteur) / 3; y += 1) {
        for (let x = 0; x < image.largeur; x += 1) {
          sombres += image.pixel(x, y).every((c) => c < 100) ? 1 : 0;
        }
      }
      assert.ok(sombres > 40, `${largeur}: drawing ${k} blank (${sombres} dark pixels)`);
      if (k === 0) {
        await canvas.screenshot({ path: path.join(artefacts, `mise-en-page-vide-${largeur}.png`) });
      }
    }
    assert.deepEqual(erreurs, []);
    await context.close();
  }
});

test("the colour key shows only the marks of the sorts on the page", { skip: sauter }, async () => {
  for (const [lettres, voulues] of [
    ["i", ["the call's range", "changed by the step", "▲ and a name"]],
    [
      "r",
      [
        "the call's range",
        "changed by the step",
        "▲ and a name",
        "final place",
        "at most the pivot",
        "greater",
        "not yet seen",
        "the pivot",
      ],
    ],
    ["irfhsblqcx", null],
  ]) {
    ecrirePage(`cle-${lettres}.html`, lettres, "10");
    const { context, page } = await ouvrir(`cle-${lettres}.html`, 1280);
    // What is seen: the entries with a box on the screen.
    const vues = await page
      .locator(".legende .cle")
      .evaluateAll((c) => c.filter((x) => x.getBoundingClientRect().width > 0).map((x) => x.textContent.trim()));
    if (voulues === null) {
      assert.equal(vues.length, await page.locator(".legende .cle").count(), "every entry for every sort");
    } else {
      assert.deepEqual(
        vues.map((v) => voulues.find((w) => v.startsWith(w)) ?? v),
        voulues,
        `${lettres}: ${vues.join(" | ")}`,
      );
    }
    await page.locator(".legende").screenshot({ path: path.join(artefacts, `mise-en-page-cle-${lettres}.png`) });
    await context.close();
  }
});

test(
  "at the first step, the step in words starts at one height in every panel of a row",
  { skip: sauter },
  async () => {
    for (const [lettres, largeur] of [
      ["irfh", 1280],
      ["irfhsblq", 1920],
      ["irfhsblq", 1280],
    ]) {
      ecrirePage(`rangs-${lettres}.html`, lettres, "40");
      const { context, page } = await ouvrir(`rangs-${lettres}.html`, largeur, 1080);
      const hauts = await page
        .locator(".panneau")
        .evaluateAll((ps) =>
          ps.map((p) => [p.getBoundingClientRect().top, p.querySelector(".description").getBoundingClientRect().top]),
        );
      const parRang = new Map();
      for (const [rang, haut] of hauts) {
        parRang.set(Math.round(rang), [...(parRang.get(Math.round(rang)) ?? []), haut]);
      }
      for (const [rang, h] of parRang) {
        assert.ok(
          Math.max(...h) - Math.min(...h) <= 1,
          `${lettres} at ${largeur}, the row at ${rang}: ${h.join(", ")}`,
        );
      }
      await page.screenshot({ path: path.join(artefacts, `mise-en-page-rangs-${lettres}-${largeur}.png`) });
      await context.close();
    }
  },
);
