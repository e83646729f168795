// Sound: a short quiet tone for each comparison or write, its pitch rising
// with the value, by Web Audio. Off until switched on; the audio context is
// made at the first tone after that, from a click, as browsers want.
//
// A classic script: in the page it defines the global `Son`; under node it
// is also a CommonJS module.

"use strict";

const Son = (() => {
  const GRAVE = 220; // Hz, for the least value
  const OCTAVES = 2; // up to 880 Hz for the greatest
  const VOLUME = 0.04;
  const DUREE = 0.06; // s

  // The pitch of value v in [bas, haut] (BigInt), in Hz.
  function frequence(v, bas, haut) {
    const etendue = haut > bas ? Number(haut - bas) : 1;
    const t = Math.min(1, Math.max(0, Number(v - bas) / etendue));
    return GRAVE * 2 ** (OCTAVES * t);
  }

  // fabrique: makes the AudioContext (window.AudioContext in the page).
  function creer(fabrique) {
    return { actif: false, contexte: null, fabrique };
  }

  function basculer(s) {
    s.actif = !s.actif;
    if (s.actif && s.contexte === null && s.fabrique) {
      s.contexte = new s.fabrique();
    }
    if (s.contexte?.state === "suspended" && s.actif) {
      s.contexte.resume();
    }
    return s.actif;
  }

  function jouer(s, v, bas, haut) {
    if (!s.actif || s.contexte === null) {
      return;
    }
    const c = s.contexte;
    const t = c.currentTime;
    const oscillateur = c.createOscillator();
    const gain = c.createGain();
    oscillateur.type = "sine";
    oscillateur.frequency.setValueAtTime(frequence(v, bas, haut), t);
    gain.gain.setValueAtTime(VOLUME, t);
    gain.gain.exponentialRampToValueAtTime(0.0001, t + DUREE);
    oscillateur.connect(gain).connect(c.destination);
    oscillateur.start(t);
    oscillateur.stop(t + DUREE);
  }

  return { frequence, creer, basculer, jouer };
})();

if (typeof module !== "undefined") {
  module.exports = Son;
}
