// The scripts of a page that tri_trace writes: they travel as base64 of
// their gzip in the block #scripts, which the one script the page runs as
// it stands (web/chargeur.js) unpacks and runs; the page's policy holds the
// hash of each.
"use strict";

const crypto = require("node:crypto");
const zlib = require("node:zlib");

const BLOC = /(<script type="application\/octet-stream" id="scripts">\s*)([A-Za-z0-9+/=]+)(\s*<\/script>)/;

function empreinte(texte) {
  return `'sha256-${crypto.createHash("sha256").update(texte).digest("base64")}'`;
}

// The scripts that the page runs once unpacked, as one text.
function scriptsDe(page) {
  const m = BLOC.exec(page);
  if (!m) {
    throw new Error("the page holds no block of scripts");
  }
  return zlib.gunzipSync(Buffer.from(m[2], "base64")).toString("utf8");
}

// The loader, the one script that runs as the page holds it.
function chargeurDe(page) {
  return /<script>([\s\S]*?)<\/script>/.exec(page)[1];
}

// The page with its scripts replaced by `script`, packed as the build packs
// them, and the policy's hash changed to match.
function avecScripts(page, script) {
  const ancien = scriptsDe(page);
  const paquet = zlib.gzipSync(Buffer.from(script, "utf8"), { level: 9 }).toString("base64");
  return page
    .replace(BLOC, (_, avant, __, apres) => avant + paquet + apres)
    .replace(empreinte(ancien), empreinte(script));
}

module.exports = { scriptsDe, chargeurDe, avecScripts, empreinte };
