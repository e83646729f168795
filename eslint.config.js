// ESLint's configuration for the page's scripts and their tests.
"use strict";

const js = require("@eslint/js");
const globals = require("globals");

// Each script of the page defines one global, which those after it use
// (web/page.scripts gives their order).
const modules = {
  Traceur: "readonly",
  Alea: "readonly",
  Pas: "readonly",
  Exercice: "readonly",
  Lecture: "readonly",
  Son: "readonly",
  Dessin: "readonly",
  Experience: "readonly",
  Egales: "readonly",
  Cliche: "readonly",
};

module.exports = [
  js.configs.recommended,
  {
    files: ["web/**/*.js"],
    languageOptions: {
      sourceType: "script",
      globals: { ...globals.browser, module: "writable" },
    },
  },
  {
    // The constants made from the C++ at build time (wasm/constantes.cpp)
    // come first in the page; under node, module.js reads them from the build.
    files: ["web/**/*.js"],
    languageOptions: { globals: { Constantes: "readonly" } },
  },
  {
    // The page's words come first of its scripts (langue.js).
    files: ["web/**/*.js"],
    ignores: ["web/langue.js"],
    languageOptions: { globals: { Langue: "readonly" } },
  },
  {
    files: [
      "web/langue.js",
      "web/module.js",
      "web/pas.js",
      "web/exercice.js",
      "web/experience.js",
      "web/lecture.js",
      "web/alea.js",
      "web/dessin.js",
    ],
    languageOptions: { globals: { require: "readonly", process: "readonly", __dirname: "readonly" } },
  },
  {
    files: ["web/page.js"],
    languageOptions: { globals: modules },
  },
  {
    files: ["web/exercice.js"],
    languageOptions: { globals: { Pas: "readonly" } },
  },
  {
    files: ["web/experience.js"],
    languageOptions: { globals: { Traceur: "readonly", Cliche: "readonly" } },
  },
  {
    files: ["tests/web/**/*.js", "eslint.config.js"],
    languageOptions: { sourceType: "commonjs", globals: { ...globals.node } },
  },
  {
    // The browser tests hand some functions to the page, which runs them.
    files: [
      "tests/web/page.test.js",
      "tests/web/module.test.js",
      "tests/web/handouts.test.js",
      "tests/web/images.js",
      "tests/web/experience.test.js",
      "tests/web/classe.test.js",
      "tests/web/courses.js",
      "tests/web/mise-en-page.test.js",
      "tests/web/comptage.test.js",
      "tests/web/langue-page.test.js",
    ],
    languageOptions: { globals: { ...globals.browser } },
  },
];
