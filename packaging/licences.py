#!/usr/bin/env python3
"""licences.py MAP COPYRIGHT [PAGE]: the licences of what is linked into the
page's WebAssembly module are all named.

MAP is wasm-ld's link map of the module. Every object it takes from outside
the project's own sources (an archive member such as
/usr/lib/wasm32-wasi/libc.a(memcpy.o), or an object file such as
crt1-reactor.o) must match the Files field of a stanza of COPYRIGHT (in
Debian's machine-readable format) other than "Files: *", whose licence has
its text in the file. With PAGE (a page of tri_trace --format=html), the
comment at the top of the page must name the licence of each of those
objects, and the project's own. Each fault is one line; the status is 1 if
there is any.
"""

import re
import sys

# An input of the link map: "path:(symbol)", at the Out/In columns.
ENTREE = re.compile(r"^\s+\S+\s+\S+\s+\S+\s+(\S+?):\(")
# The project's own code: the objects of link-time optimisation, and what the
# linker writes itself.
PROPRES = {"lto.tmp", "<internal>"}


def entrees(carte):
    """The objects the module was linked from, outside the project's own."""
    vues = []
    with open(carte, encoding="utf-8") as f:
        for ligne in f:
            m = ENTREE.match(ligne)
            if m and m.group(1) not in PROPRES and m.group(1) not in vues:
                vues.append(m.group(1))
    return vues


def paragraphes(copyright):
    """The paragraphs of a DEP-5 file, each a dict of field -> (first line, rest)."""
    with open(copyright, encoding="utf-8") as f:
        blocs = f.read().split("\n\n")
    resultat = []
    for bloc in blocs:
        champs = {}
        nom = None
        for ligne in bloc.splitlines():
            if ligne.startswith((" ", "\t")) and nom:
                champs[nom][1].append(ligne.strip())
            elif ":" in ligne:
                nom, valeur = ligne.split(":", 1)
                champs[nom] = (valeur.strip(), [])
        if champs:
            resultat.append(champs)
    return resultat


def motifs(stanza):
    premier, suite = stanza["Files"]
    return [m for ligne in [premier, *suite] for m in ligne.split()]


def couvre(motif, chemin):
    # DEP-5's patterns know * and ? only, both matching "/" too; every other
    # character, brackets included, stands for itself.
    regex = "".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in motif)
    return re.fullmatch(regex, chemin) is not None


def main(arguments):
    if len(arguments) not in (2, 3):
        print("usage: licences.py MAP COPYRIGHT [PAGE]", file=sys.stderr)
        return 2
    carte, copyright = arguments[0], arguments[1]
    fautes = []
    stanzas = paragraphes(copyright)
    fichiers = [s for s in stanzas if "Files" in s]
    textes = {s["License"][0] for s in stanzas if "Files" not in s and "License" in s and s["License"][1]}
    textes |= {s["License"][0] for s in fichiers if "License" in s and s["License"][1]}
    propre = next((s["License"][0] for s in fichiers if motifs(s) == ["*"]), None)
    if propre is None:
        fautes.append(f"{copyright}: no Files: * stanza for the project's own code")
    utilisees = {propre} if propre else set()
    objets = entrees(carte)
    if not objets:
        fautes.append(f"{carte}: no object from a library; is it a link map of the module?")
    for objet in objets:
        # As in DEP-5, the last stanza that matches wins; "Files: *" is the
        # project's own code, which no library's object is.
        stanza = None
        for s in fichiers:
            if any(m != "*" and couvre(m, objet) for m in motifs(s)):
                stanza = s
        if stanza is None:
            fautes.append(f"{objet} is linked into the module, but {copyright} has no Files stanza for it")
            continue
        licence = stanza.get("License", ("", []))[0]
        if not licence:
            fautes.append(f"{copyright}: the stanza for {objet} names no licence")
            continue
        for nom in re.split(r"\s+(?:or|and)\s+", licence):
            if nom not in textes:
                fautes.append(f"{copyright}: no text for the licence {nom} of {objet}")
        utilisees.add(licence)
    if len(arguments) == 3:
        page = arguments[2]
        with open(page, encoding="utf-8") as f:
            debut = f.read(65536)
        m = re.match(r"<!doctype html>\s*<!--(.*?)-->", debut, re.DOTALL | re.IGNORECASE)
        if not m:
            fautes.append(f"{page}: no comment at the top of the page, after <!doctype html>")
        else:
            for licence in sorted(utilisees):
                if licence not in m.group(1):
                    fautes.append(f"{page}: the comment at its top does not name the licence {licence}")
    for faute in fautes:
        print(f"licences: {faute}", file=sys.stderr)
    if not fautes:
        print(f"{len(objets)} objects linked from libraries, licences {', '.join(sorted(utilisees))}: all named")
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
