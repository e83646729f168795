#!/bin/sh
# man_warnings.sh GROFF PAGE: renders a manual page and fails on any warning.
set -u
warnings=$(LC_ALL=C.UTF-8 "$1" -man -Tutf8 -ww -z "$2" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
