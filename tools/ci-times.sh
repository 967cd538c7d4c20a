#!/usr/bin/env bash
# Where a run's time went, said at the end of .ci/run however it ends:
#
#   tools/ci-times.sh STAGES BUILD_DIR...
#
# STAGES holds a line a stage ("START END CPU STATUS NAME": milliseconds
# since the run began, the processor time, user and system, of the stage
# and all it ran, its exit status), the whole run's last; each BUILD_DIR's last CTest log gives the
# slowest shards and tests. A stage beside another shares the processors
# with it, so that only the CPU column adds up; on a machine that others
# share too, the CPU time is the yardstick that the machine's pace does
# not change.
set -eu  # no pipefail: head ends the sorts early
stages=$1
shift

echo "=== Where the time went (seconds from the start; CPU: user + system of the stage and all it ran)"
printf '  %6s %6s %6s %7s  %s\n' start end wall CPU stage
# The whole run, written last, is said last.
{ head -n -1 "$stages" | sort -s -n -k1,1; tail -n 1 "$stages"; } | awk '{
  name = $5; for (i = 6; i <= NF; i++) name = name " " $i
  if ($4 != 0) name = name " (failed, exit " $4 ")"
  printf "  %6.0f %6.0f %6.0f %7.0f  %s\n", $1 / 1000, $2 / 1000, ($2 - $1) / 1000, $3 / 1000, name }'

# CTest's log of a build: each shard's time ("shard SECONDS NAME") and each
# GoogleTest test's ("test SECONDS NAME SHARD"), from the output it keeps.
timings() {
  awk '/^[0-9]+\/[0-9]+ Testing: / { shard = $3 }
       /^Test time = / { printf "shard %s %s\n", $4, shard }
       /^\[ +(OK|FAILED|SKIPPED) +\] [^ ]+ \([0-9]+ ms\)$/ {
         ms = $(NF - 1); sub(/^\(/, "", ms)
         printf "test %.1f %s %s\n", ms / 1000, $(NF - 2), shard }' "$1"
}

for dir in "$@"; do
  log=$dir/Testing/Temporary/LastTest.log
  [ -f "$log" ] || continue
  times=$(timings "$log")
  echo "=== The slowest shards and tests in $dir (seconds)"
  awk '$1 == "shard" { printf "  %8.1f  %s\n", $2, $3 }' <<< "$times" | sort -rn | head -10
  echo
  awk '$1 == "test" { printf "  %8.1f  %s (%s)\n", $2, $3, $4 }' <<< "$times" | sort -rn | head -15
done
