#!/bin/sh
# man_warnings.sh GROFF PAGE: renders a manual page and fails on any warning,
# and on a ceiling or floor written as TeX names it (\(lceil renders as \(lc
# then "eil").
set -u
warnings=$(LC_ALL=C.UTF-8 "$1" -man -Tutf8 -ww -z "$2" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
if LC_ALL=C.UTF-8 "$1" -man -Tutf8 "$2" 2>/dev/null | grep -E '[⌈⌉]eil|[⌊⌋]loor'; then
  echo "$2: a ceiling or floor followed by the rest of its TeX name: write \\(lc \\(rc \\(lf \\(rf" >&2
  exit 1
fi
