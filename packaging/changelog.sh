#!/bin/sh
# changelog.sh CHANGELOG.md SOURCE MAINTAINER: writes the Markdown changelog
# in the format of a Debian changelog on standard output. Each "## VERSION
# (YYYY-MM-DD)" heading starts an entry; its "- " items become its changes,
# in plain text: the backticks of Markdown's code spans are dropped.
set -eu
awk -v source="$2" -v maintainer="$3" '
function fin() {
  if (version != "") {
    cmd = "LC_ALL=C date -u -R -d " jour
    cmd | getline quand
    close(cmd)
    printf "\n -- %s  %s\n", maintainer, quand
  }
}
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
