#!/bin/sh
# large.sh MAX_PEAK_KIB PROGRAM [ARGUMENT...]
# Runs PROGRAM on a large table, prints its peak resident memory and passes
# when it ends with status 0 within MAX_PEAK_KIB (0: no memory bound).
set -u
limit=$1
shift
report=$(mktemp)
trap 'rm -f "$report"' EXIT
/usr/bin/time -f '%M %e' -o "$report" "$@" > /dev/null
status=$?
read -r peak seconds < "$report"
echo "$*: status $status, peak ${peak} KiB, ${seconds} s"
if [ "$status" -ne 0 ]; then
  exit 1
fi
if [ "$limit" -ne 0 ] && [ "$peak" -gt "$limit" ]; then
  echo "large.sh: peak ${peak} KiB is above ${limit} KiB" >&2
  exit 1
fi
