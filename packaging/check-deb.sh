#!/bin/sh
# check-deb.sh DEB_DIR: unpacks the tri package into a temporary root, runs
# the installed programs from there and checks what they print, and reads
# the installed manual pages.
set -eu
deb=$(ls "$1"/tri_*_amd64.deb)
racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
dpkg -x "$deb" "$racine"
echo "unpacked $deb"

# The first five draws of the C library's generator, sorted.
attendu=$(printf 'Tri Rapide: \n[ 15 , 27 , 33 , 36 , 43 ]')
obtenu=$("$racine/usr/bin/tri_choix" r 5 1)
if [ "$obtenu" != "$attendu" ]; then
  printf 'installed tri_choix r 5 1 printed:\n%s\n' "$obtenu" >&2
  exit 1
fi

demo=$("$racine/usr/bin/tri_demo")
lignes=$(printf '%s\n' "$demo" | wc -l)
if [ "$lignes" -ne 9 ] || [ "$(printf '%s\n' "$demo" | sed -n 1p)" != "Tri Insertion: " ]; then
  printf 'installed tri_demo printed %s lines:\n%s\n' "$lignes" "$demo" >&2
  exit 1
fi

for page in tri_choix tri_demo; do
  fichier="$racine/usr/share/man/man1/$page.1.gz"
  sortie=$(MANWIDTH=80 man --warnings -l "$fichier" 2>&1 >/dev/null)
  if [ -n "$sortie" ]; then
    printf 'man -l %s warned:\n%s\n' "$fichier" "$sortie" >&2
    exit 1
  fi
  MANWIDTH=80 man -l "$fichier" | grep -q "EXIT STATUS"
done
echo "installed tri_choix, tri_demo and their manual pages work"
