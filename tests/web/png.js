// Reading PNG files, for the browser tests and the documentation's pictures.
"use strict";

const zlib = require("node:zlib");

// A PNG (as Chromium writes them: 8 bits, RGB or RGBA, not interlaced) read
// into its pixels.
function lirePng(tampon) {
  let k = 8;
  const idat = [];
  let entete = null;
  while (k < tampon.length) {
    const n = tampon.readUInt32BE(k);
    const nom = tampon.toString("ascii", k + 4, k + 8);
    const morceau = tampon.subarray(k + 8, k + 8 + n);
    if (nom === "IHDR") {
      entete = {
        largeur: morceau.readUInt32BE(0),
        hauteur: morceau.readUInt32BE(4),
        bits: morceau[8],
        type: morceau[9],
      };
      if (morceau[12] !== 0) {
        throw new Error("an interlaced PNG");
      }
    } else if (nom === "IDAT") {
      idat.push(morceau);
    }
    k += 12 + n;
  }
  const { largeur, hauteur, bits, type } = entete;
  if (bits !== 8) {
    throw new Error(`a PNG of ${bits} bits`);
  }
  const canaux = { 2: 3, 6: 4 }[type];
  if (!canaux) {
    throw new Error(`a PNG of colour type ${type}`);
  }
  const brut = zlib.inflateSync(Buffer.concat(idat));
  const pas = largeur * canaux;
  const pixels = Buffer.alloc(hauteur * pas);
  for (let y = 0; y < hauteur; y += 1) {
    const filtre = brut[y * (pas + 1)];
    const source = y * (pas + 1) + 1;
    for (let x = 0; x < pas; x += 1) {
      const a = x >= canaux ? pixels[y * pas + x - canaux] : 0;
      const b = y > 0 ? pixels[(y - 1) * pas + x] : 0;
      const c = x >= canaux && y > 0 ? pixels[(y - 1) * pas + x - canaux] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a);
      const pb = Math.abs(p - b);
      const pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const predit = [0, a, b, (a + b) >> 1, paeth][filtre];
      pixels[y * pas + x] = (brut[source + x] + predit) & 255;
    }
  }
  return { largeur, hauteur, pixel: (x, y) => [...pixels.subarray(y * pas + x * canaux, y * pas + x * canaux + 3)] };
}

module.exports = { lirePng };
