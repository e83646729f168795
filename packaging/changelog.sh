#!/bin/sh
# changelog.sh CHANGELOG.md SOURCE MAINTAINER: writes the Markdown changelog
# in the format of a Debian changelog on standard output. Each "## VERSION
# (YYYY-MM-DD)" heading starts an entry; its "- " items become its changes,
# in plain text: the backticks of Markdown's code spans are dropped. Each
# entry is dated at the end of its day, the newer of two on one day a minute
# later. The changes under "## Unreleased" belong to no version yet and are
# left out.
set -eu
awk -v source="$2" -v maintainer="$3" '
function fin() {
  if (version != "") {
    # Entries of one day, newest first, a minute apart from 23:59 down, so
    # that each entry is dated after the one it follows.
    heure = sprintf("%02d:%02d", 23, 59 - (dujour[jour]++ % 60))
    cmd = "LC_ALL=C date -u -R -d \"" jour " " heure " UTC\""
    cmd | getline quand
    close(cmd)
    printf "\n -- %s  %s\n", maintainer, quand
  }
}
/^## Unreleased/ { fin(); if (version != "") printf "\n"; version = ""; next }
/^## / {
  fin()
  if (version != "") printf "\n"
  version = $2
  jour = $3
  gsub(/[()]/, "", jour)
  if (jour !~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/) {
    print "changelog.sh: no date (YYYY-MM-DD) after version " version > "/dev/stderr"
    exit 1
  }
  printf "%s (%s) unstable; urgency=medium\n\n", source, version
  next
}
version == "" { next }
{ gsub(/`/, "") }
/^- / { sub(/^- /, ""); printf "  * %s\n", $0; next }
/^  / { sub(/^  /, ""); printf "    %s\n", $0; next }
END { fin() }
' "$1"
