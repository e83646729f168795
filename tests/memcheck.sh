#!/bin/sh
# memcheck.sh STATUS OUTPUT PROGRAM [ARGUMENT...]
# Runs PROGRAM under valgrind's memcheck and passes when it ends with STATUS,
# memcheck found no error or leak, and it printed what the same invocation
# prints outside valgrind: the same standard error and, when OUTPUT is
# /dev/null, the same standard output (otherwise standard output goes to
# OUTPUT, /dev/full say, in both runs).
set -u
expected=$1
output=$2
shift 2
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
natif=$output
memcheck=$output
: > "$travail/natif.out"
: > "$travail/memcheck.out"
if [ "$output" = /dev/null ]; then
  natif=$travail/natif.out
  memcheck=$travail/memcheck.out
fi
"$@" < /dev/null > "$natif" 2> "$travail/natif.err"
valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --log-file="$travail/valgrind.log" "$@" < /dev/null > "$memcheck" 2> "$travail/memcheck.err"
status=$?
cat "$travail/valgrind.log" >&2
if [ "$status" -ne "$expected" ]; then
  echo "memcheck.sh: $* ended with status $status, expected $expected (99: memcheck found errors)" >&2
  exit 1
fi
for flux in out err; do
  if ! cmp -s "$travail/natif.$flux" "$travail/memcheck.$flux"; then
    echo "memcheck.sh: $* printed other bytes on std$flux under memcheck than outside it:" >&2
    diff "$travail/natif.$flux" "$travail/memcheck.$flux" | head -n 20 >&2
    exit 1
  fi
done
