#!/bin/sh
# check-deb.sh DEB_DIR [BIN_DIR]: unpacks the packages tri and tri-bench into
# temporary roots and checks them: the files they install, the hardening of
# their programs, what the installed programs print (byte for byte), the
# installed manual pages, the copyright files and the changelogs. With
# BIN_DIR, the installed programs' outputs are also compared with those of the
# programs built there.
set -eu
paquets=$1
construits=${2:-}
arch=$(dpkg --print-architecture)
version=$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$(dirname "$0")/../CHANGELOG.md" | head -n 1)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

echec() {
  printf 'check-deb: %s\n' "$*" >&2
  exit 1
}

# deballer PACKAGE: unpacks the package into $travail/PACKAGE and prints that root.
deballer() {
  deb="$1/$2_${version}_${arch}.deb"
  [ -f "$deb" ] || echec "no package $deb"
  dpkg -x "$deb" "$travail/$2"
  echo "unpacked $deb" >&2
  printf '%s\n' "$travail/$2"
}

# fichiers ROOT EXPECTED...: the regular files under ROOT are exactly EXPECTED.
fichiers() {
  racine=$1
  shift
  (cd "$racine" && find . -type f | sed 's|^\./|/|' | LC_ALL=C sort) > "$travail/obtenus"
  printf '%s\n' "$@" | LC_ALL=C sort > "$travail/attendus"
  diff -u "$travail/attendus" "$travail/obtenus" >&2 || echec "unexpected files in $racine"
}

# modes PACKAGE: every directory of the package is 0755, every file 0644 and
# every program 0755, owned by root, whatever the umask of the build was.
modes() {
  deb="$paquets/$1_${version}_${arch}.deb"
  dpkg-deb -c "$deb" | awk '
    $2 != "root/root" { print "owner " $2 ": " $NF; faux = 1 }
    $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "directory " $1 ": " $NF; faux = 1 }
    $1 ~ /^-/ && $NF ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print "program " $1 ": " $NF; faux = 1 }
    $1 ~ /^-/ && $NF !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print "file " $1 ": " $NF; faux = 1 }
    $1 !~ /^[d-]/ { print "not a file or directory " $1 ": " $NF; faux = 1 }
    END { exit faux }' >&2 || echec "$deb: modes or owners other than Debian's (0755 directories, 0644 files)"
  ar tv "$deb" | awk '
    $1 != "rw-r--r--" || $2 != "0/0" { print "archive member " $1 " " $2 ": " $NF; faux = 1 }
    END { exit faux }' >&2 || echec "$deb: archive members with modes other than 0644 or not root's"
  dpkg-deb --ctrl-tarfile "$deb" | tar -tvf - | awk '
    $1 ~ /^-/ && $1 != "-rw-r--r--" { print "control file " $1 ": " $NF; faux = 1 }
    END { exit faux }' >&2 || echec "$deb: control files with modes other than 0644"
}

# durci PROGRAM: built as Debian hardens packages.
durci() {
  dynamique=$(readelf -d "$1")
  printf '%s\n' "$dynamique" | grep -q 'BIND_NOW' || echec "$1: not linked with -z now"
  printf '%s\n' "$dynamique" | grep -q 'Flags:.*PIE' || echec "$1: not a position-independent executable"
  readelf -l "$1" | grep -q 'GNU_RELRO' || echec "$1: no RELRO segment"
  symboles=$(nm -D "$1")
  printf '%s\n' "$symboles" | grep -q '__stack_chk_fail' || echec "$1: no stack protector"
  printf '%s\n' "$symboles" | grep -q '_chk@' || echec "$1: no fortified call"
  if readelf -S "$1" | grep -Eq '\.comment|\.note[[:space:]]'; then
    echec "$1: sections left that strip removes (.comment, .note)"
  fi
}

# pareil EXPECTED_FILE COMMAND...: the command prints exactly the file's bytes.
pareil() {
  attendu=$1
  shift
  "$@" > "$travail/sortie" || echec "$* exited with status $?"
  cmp -s "$attendu" "$travail/sortie" || {
    diff "$attendu" "$travail/sortie" >&2 || true
    echec "$* printed other bytes than expected"
  }
}

# pages ROOT PAGES...: each manual page renders without a warning.
pages() {
  racine=$1
  shift
  for page in "$@"; do
    fichier="$racine/usr/share/man/man1/$page.1.gz"
    avertissements=$(MANWIDTH=80 man --warnings -l "$fichier" 2>&1 >/dev/null)
    [ -z "$avertissements" ] || echec "man -l $fichier warned: $avertissements"
    MANWIDTH=80 man -l "$fichier" | grep -q "EXIT STATUS" || echec "$fichier has no EXIT STATUS"
  done
}

# documents ROOT PACKAGE LICENCE...: the copyright file is in Debian's
# machine-readable format and gives the text of each licence named; the
# changelog is plain text, without Markdown's backticks.
documents() {
  doc="$1/usr/share/doc/$2"
  shift 2
  head -n 1 "$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    echec "$doc/copyright is not in the machine-readable format"
  grep -qx 'Files: \*' "$doc/copyright" || echec "$doc/copyright has no Files: * stanza"
  for licence in "$@"; do
    grep -qx "License: $licence" "$doc/copyright" || echec "$doc/copyright lacks the $licence licence"
    sed -n "/^License: $licence\$/{n;p;}" "$doc/copyright" | grep -q '^ ' ||
      echec "$doc/copyright has no text for the $licence licence"
  done
  if zcat "$doc/changelog.gz" | grep -q '`'; then
    echec "$doc/changelog.gz carries Markdown backticks"
  fi
  # The newest entry is this version, with every change that CHANGELOG.md
  # lists under it.
  zcat "$doc/changelog.gz" | head -n 1 | grep -q "^tri ($version) " ||
    echec "$doc/changelog.gz does not start with version $version"
  notes=$(awk '/^## /{n++} n == 1 && /^- /{c++} END{print c + 0}' "$(dirname "$0")/../CHANGELOG.md")
  livres=$(zcat "$doc/changelog.gz" | awk '/^ -- /{exit} /^  \* /{c++} END{print c + 0}')
  [ "$notes" -gt 0 ] && [ "$notes" -eq "$livres" ] ||
    echec "$doc/changelog.gz gives $livres changes for $version, CHANGELOG.md $notes"
}

tri=$(deballer "$paquets" tri)
modes tri
fichiers "$tri" /usr/bin/tri_choix /usr/bin/tri_demo /usr/bin/tri_trace \
  /usr/share/man/man1/tri_choix.1.gz /usr/share/man/man1/tri_demo.1.gz /usr/share/man/man1/tri_trace.1.gz \
  /usr/share/doc/tri/copyright /usr/share/doc/tri/changelog.gz /usr/share/doc/tri/trace-format.md \
  /usr/share/doc/tri/trace.schema.json
for programme in tri_choix tri_demo tri_trace; do
  durci "$tri/usr/bin/$programme"
done
if getconf GNU_LIBC_VERSION > /dev/null 2>&1; then
  # Written by hand: glibc's first five draws modulo 50 are 33, 36, 27, 15, 43.
  printf 'Tri Rapide: \n[ 15 , 27 , 33 , 36 , 43 ]\n' > "$travail/attendu"
  pareil "$travail/attendu" "$tri/usr/bin/tri_choix" r 5 1
else
  echo "not glibc: its first draws are not the ones written here; skipping that literal" >&2
fi
printf '' > "$travail/rien"
pareil "$travail/rien" "$tri/usr/bin/tri_choix" i 5 0
# Nine lines, each ended by its newline, the first the insertion label.
"$tri/usr/bin/tri_demo" > "$travail/demo" || echec "installed tri_demo failed"
[ "$(wc -l < "$travail/demo")" -eq 9 ] || echec "installed tri_demo printed other than nine whole lines"
printf 'Tri Insertion: \n' > "$travail/label"
head -n 1 "$travail/demo" | cmp -s "$travail/label" - || echec "installed tri_demo does not start with its label"
if [ -n "$construits" ]; then
  for commande in "tri_choix r 1000 1" "tri_choix i 1000 1" "tri_choix f 1000 1" "tri_demo" \
                 "tri_trace irf 40" "tri_trace --format=svg irf 40" "tri_trace --format=json --demo"; do
    programme=${commande%% *}
    arguments=${commande#"$programme"}
    # shellcheck disable=SC2086 # the arguments are words
    "$construits/$programme" $arguments > "$travail/reference"
    # shellcheck disable=SC2086
    pareil "$travail/reference" "$tri/usr/bin/$programme" $arguments
  done
fi
# The trace ends on the table that tri_choix sorts.
"$tri/usr/bin/tri_trace" r 5 | grep '^\[ ' > "$travail/trace"
"$tri/usr/bin/tri_choix" r 5 1 | tail -n 1 > "$travail/choix"
cmp -s "$travail/choix" "$travail/trace" || echec "installed tri_trace r 5 does not end on tri_choix r 5 1's table"
pages "$tri" tri_choix tri_demo tri_trace
# The installed documents link only to what is installed beside them.
for document in "$tri"/usr/share/doc/tri/*.md; do
  grep -o '](\([^)#:]*\)[)#]' "$document" | sed 's/^](//; s/.$//' | while read -r cible; do
    [ -e "$(dirname "$document")/$cible" ] || echec "$document links to $cible, which is not installed"
  done
done
# tri_trace compiles nlohmann/json's code in: its licence (Expat) ships too.
grep -q '^Files: .*nlohmann' "$tri/usr/share/doc/tri/copyright" || echec "tri's copyright leaves out nlohmann/json"
documents "$tri" tri Expat
echo "package tri: files, hardening, outputs and manual pages checked"

banc=$(deballer "$paquets" tri-bench)
modes tri-bench
fichiers "$banc" /usr/bin/tri_bench /usr/share/man/man1/tri_bench.1.gz \
  /usr/share/doc/tri-bench/copyright /usr/share/doc/tri-bench/changelog.gz
durci "$banc/usr/bin/tri_bench"
printf 'tri_bench %s\n' "$version" > "$travail/attendu"
pareil "$travail/attendu" "$banc/usr/bin/tri_bench" --version
"$banc/usr/bin/tri_bench" --benchmark_filter='genTab/64$' --benchmark_min_time=0.001 > "$travail/sortie" 2>/dev/null ||
  echec "installed tri_bench failed"
grep -q '^genTab/64 ' "$travail/sortie" || echec "installed tri_bench did not report genTab/64"
pages "$banc" tri_bench
documents "$banc" tri-bench Expat Apache-2.0 Zlib
# tri_bench compiles pdqsort's header in: its licence ships and its description names it.
grep -q '^Files: .*pdqsort' "$banc/usr/share/doc/tri-bench/copyright" || echec "tri-bench's copyright leaves out pdqsort"
dpkg-deb -f "$paquets/tri-bench_${version}_${arch}.deb" Description | grep -q pdqsort ||
  echec "tri-bench's description does not name pdqsort"
# Each package has its own synopsis, and tri's description names tri_trace's forms.
synopsis_tri=$(dpkg-deb -f "$paquets/tri_${version}_${arch}.deb" Description | head -n 1)
synopsis_banc=$(dpkg-deb -f "$paquets/tri-bench_${version}_${arch}.deb" Description | head -n 1)
[ "$synopsis_tri" != "$synopsis_banc" ] || echec "tri and tri-bench have the same synopsis: $synopsis_tri"
# Both descriptions name heap sort among the sorts.
for paquet in tri tri-bench; do
  dpkg-deb -f "$paquets/${paquet}_${version}_${arch}.deb" Description | grep -q "heap sort" ||
    echec "$paquet's description does not name heap sort"
done
for forme in text SVG JSON HTML; do
  dpkg-deb -f "$paquets/tri_${version}_${arch}.deb" Description | grep -q "$forme" ||
    echec "tri's description does not name tri_trace's $forme form"
done
echo "package tri-bench: files, hardening, outputs and manual pages checked"
