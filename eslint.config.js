// ESLint's configuration for the page's scripts and their tests.
"use strict";

const js = require("@eslint/js");
const globals = require("globals");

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
    // pas.js defines Pas and module.js Traceur; the page script, which
    // follows them, uses them.
    files: ["web/page.js"],
    languageOptions: { globals: { Pas: "readonly", Traceur: "readonly" } },
  },
  {
    files: ["tests/web/**/*.js", "eslint.config.js"],
    languageOptions: { sourceType: "commonjs", globals: { ...globals.node } },
  },
  {
    // The browser tests hand some functions to the page, which runs them.
    files: ["tests/web/page.test.js", "tests/web/module.test.js"],
    languageOptions: { globals: { ...globals.browser } },
  },
];
