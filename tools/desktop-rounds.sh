#!/usr/bin/env bash
# The desktop tests, run round after round on a loaded machine: each round
# runs the two programs that hold them whole, test_mainwindow's
# '*OnWayland*' and test_installer's '*Wayland*' (every compositor), held
# to one core that a busy loop shares, as a laptop compiling something else
# would run them. At the end it prints, for each test, its passes, its skips
# with their reasons, its failures with their first lines, and the runs the
# desktop carried an answer too late to judge by ("[ late ]", run again by
# the test itself).
#
#   tools/desktop-rounds.sh [--rounds N] [--core C] [--no-load]
#                           [--build DIR] [--out DIR]
#
#   --rounds  rounds of both programs (default 10)
#   --core    the core the tests, their desktops and programs are held to
#             (default 1)
#   --no-load no busy loop on that core (an idle machine's figures)
#   --build   the build to run (default build/, as ./test.sh makes it;
#             build-asan/ for the sanitizer's)
#   --out     where each round's output goes (default a new folder in /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=10 core=1 load=1 build=build out=""
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --core) core=$2; shift 2 ;;
    --no-load) load=0; shift ;;
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) sed -n '2,21p' "$0" >&2; exit 2 ;;
  esac
done
for program in test_mainwindow test_installer; do
  [ -x "$build/$program" ] || { echo "no $build/$program: build it first (./test.sh --build-only)" >&2; exit 2; }
done
out=${out:-$(mktemp -d /tmp/tolv-desktop-rounds.XXXXXX)}
mkdir -p "$out"

busy=""
trap '[ -z "$busy" ] || kill "$busy" 2>/dev/null || true' EXIT
if [ "$load" = 1 ]; then
  taskset -c "$core" sh -c 'while :; do :; done' &
  busy=$!
fi

# As ./test.sh runs them: a private home, the offscreen platform, the
# sanitizers' options where they apply.
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

begun=$(date +%s)
for ((round = 1; round <= rounds; round++)); do
  for run in "test_mainwindow *OnWayland*" "test_installer *Wayland*"; do
    read -r program filter <<< "$run"
    log="$out/round-$round-$program.log"
    started=$(date +%s)
    taskset -c "$core" "$build/$program" --gtest_filter="$filter" > "$log" 2>&1 || true
    echo "round $round, $program: $(grep -c '^\[       OK \]' "$log") passed," \
      "$(grep -c '^\[  SKIPPED \] .*ms)$' "$log") skipped, $(grep -c '^\[  FAILED  \] .*ms)$' "$log") failed" \
      "($(( $(date +%s) - started )) s; load $(cut -d' ' -f1 /proc/loadavg))"
  done
done
rm -rf "$home"

echo
echo "$rounds rounds in $(( $(date +%s) - begun )) s, on core $core," \
  "$([ "$load" = 1 ] && echo "a busy loop sharing it" || echo "nothing else on it"); logs in $out"
# Each test's passes, skips (the reason's first line), failures (what its last
# failure said first) and late runs, over every round. A test's
# result is the one the program's summary at its end gives: a child test
# program's output, printed inside a failure, holds result lines of its own.
for log in "$out"/round-*.log; do
  awk -v file="$log" '
    /^\[ RUN      \] / { test = $4; ran[test] = 1; inskip = 0; infail = 0; next }
    /: Skipped$/ { inskip = 1; reason[test] = ""; next }
    inskip && NF { if (reason[test] == "") reason[test] = $0; next }
    inskip { inskip = 0 }
    /: Failure$/ { infail = 6; candidate = ""; next }
    infail && /Which is: / { sub(/^ *Which is: /, ""); failure[test] = $0; infail = 0; next }
    infail && NF && !/^(Failed|Expected equality of these values:|Value of:|  Actual:|Expected:)/ {
      if (candidate == "") candidate = $0
    }
    infail && --infail == 0 { failure[test] = candidate }
    /^\[ late     \] / { late[test]++; next }
    /^\[==========\] .* ran\./ { delete skipped; delete failed; summary = 1; next }
    summary && /^\[  SKIPPED \] [^0-9]/ { skipped[$4] = 1; next }
    summary && /^\[  FAILED  \] [^0-9]/ { name = $4; sub(/,$/, "", name); failed[name] = 1; next }
    END {
      for (t in ran) {
        result = failed[t] ? "failed" : skipped[t] ? "skipped" : "passed"
        said = failed[t] ? failure[t] " (" file ")" : skipped[t] ? reason[t] : ""
        printf "%s\t%s\t%d\t%s\n", t, result, late[t], said
      }
    }' "$log"
done | sort -t"$(printf '\t')" -k1,1 | awk -F'\t' '
  !($1 in seen) { seen[$1] = 1; order[++tests] = $1 }
  { count[$1, $2]++; late[$1] += $3; if ($4 != "") said[$1] = said[$1] "\n      " $2 ": " substr($4, 1, 300) }
  END {
    for (i = 1; i <= tests; i++) {
      t = order[i]
      printf "%s: %d passed, %d skipped, %d failed, %d runs the desktop carried late%s\n",
             t, count[t, "passed"], count[t, "skipped"], count[t, "failed"], late[t], said[t]
    }
  }'
