// The page's scripts travel as base64 of their gzip, a third of their size.
// This unpacks them and runs them as one inline script, which the page's
// Content-Security-Policy allows by its hash, as it allows this one; their
// names are global, as if the page held them as they stand.
"use strict";
(async () => {
  const texte = document.getElementById("scripts").textContent.replace(/\s+/g, "");
  const octets = Uint8Array.from(atob(texte), (c) => c.charCodeAt(0));
  const flux = new Blob([octets]).stream().pipeThrough(new DecompressionStream("gzip"));
  const script = document.createElement("script");
  script.textContent = await new Response(flux).text();
  document.body.append(script);
})().catch((e) => {
  document.getElementById("origine").textContent = `The page could not start: ${e.message}`;
  throw e;
});
