#!/bin/sh
# memcheck.sh STATUS OUTPUT PROGRAM [ARGUMENT...]
# Runs PROGRAM under valgrind's memcheck with standard output sent to OUTPUT
# and passes when it ends with STATUS and memcheck found no error or leak.
set -u
expected=$1
output=$2
shift 2
valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  "$@" > "$output"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "memcheck.sh: $* ended with status $status, expected $expected (99: memcheck found errors)" >&2
  exit 1
fi
