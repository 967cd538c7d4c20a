#!/usr/bin/env bash
# The long hunt for a crash in a day of Tolv on a Wayland desktop: the test
# DayOnWayland (tests/mainwindow/DayOnWaylandTest.cpp) run many times, in
# several desktops side by side, each with its own private Xvfb and
# compositor, on the sanitizer's build (build-asan/, as ./test.sh --sanitize
# builds it; this builds the two programs it needs there first).
#
#   tools/wayland-day.sh [--compositor kwin|mutter|both] [--starts N]
#                        [--rounds N] [--desktops N] [--cores LIST]
#                        [--no-load] [--tolv PATH] [--out DIR]
#
#   --compositor  the compositor (default both: each gets N starts)
#   --starts      starts of Tolv for each compositor (default 100)
#   --rounds      File items chosen in each start (default 7: each once, Print twice)
#   --desktops    desktops side by side (default 6)
#   --cores       the cores the runs may use (default 2-7); desktop i holds
#                 its Tolv to the i-th of them
#   --no-load     no busy loop on Tolv's core (by default one shares it)
#   --tolv        another build of tolv to drive (default build-asan/tolv)
#   --out         where each desktop's log goes (default a new folder in /tmp)
#
# Every start is a day: Tolv started with a case, the case opened by Space and
# Return, the File items by Alt+F and their letters at several paces, clicks
# on the main window that a modal window blocks, Copy and Cut by several
# ways, Quit. A start fails on a signal, a sanitizer's report, or a step that
# did not come to pass, naming the step; the summary counts them.
set -euo pipefail
cd "$(dirname "$0")/.."

compositors=(kwin mutter) starts=100 rounds=7 desktops=6 cores=2-7 load=1 tolv="" out=""
while [ $# -gt 0 ]; do
  case $1 in
    --compositor) [ "$2" = both ] && compositors=(kwin mutter) || compositors=("$2"); shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --desktops) desktops=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --no-load) load=0; shift ;;
    --tolv) tolv=$(realpath "$2"); shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) sed -n '2,25p' "$0" >&2; exit 2 ;;
  esac
done

source tools/setup.sh
tolv_build "$TOLV_SANITIZE_DIR" "${TOLV_SANITIZE_OPTIONS[@]}" --target tolv >/dev/null
tolv_build "$TOLV_SANITIZE_DIR" "${TOLV_SANITIZE_OPTIONS[@]}" --target test_mainwindow >/dev/null

# The cores as a list: "2-7" or "2,3,5".
core_list=()
IFS=, read -ra parts <<< "$cores"
for part in "${parts[@]}"; do
  if [[ $part == *-* ]]; then core_list+=($(seq "${part%-*}" "${part#*-}")); else core_list+=("$part"); fi
done

out=${out:-$(mktemp -d /tmp/tolv-day.XXXXXX)}
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# One desktop's share of the starts, from start number FIRST.
run_desktop() {
  local compositor=$1 first=$2 count=$3 core=$4 log=$5 home
  home=$(mktemp -d)
  local load_core=-1
  [ "$load" = 1 ] && load_core=$core
  HOME=$home XDG_CONFIG_HOME=$home/.config TOLV_DAY_STARTS=$count TOLV_DAY_FIRST=$first \
    TOLV_DAY_ROUNDS=$rounds TOLV_DAY_COMPOSITOR=$compositor TOLV_DAY_CORE=$load_core ${tolv:+TOLV_DAY_TOLV=$tolv} \
    taskset -c "$cores" "$TOLV_SANITIZE_DIR/test_mainwindow" --gtest_filter='DayOnWayland.*' > "$log" 2>&1 || true
  rm -rf "$home"
}

begun=$(date +%s)
for compositor in "${compositors[@]}"; do
  # Each desktop takes an equal share; the first ones one more.
  for ((d = 0; d < desktops; d++)); do
    share=$((starts / desktops + (d < starts % desktops ? 1 : 0)))
    first=$((d * (starts / desktops) + (d < starts % desktops ? d : starts % desktops)))
    [ "$share" -gt 0 ] || continue
    run_desktop "$compositor" "$first" "$share" "${core_list[d % ${#core_list[@]}]}" "$out/$compositor-$d.log" &
  done
  wait
done

echo "Logs in $out; $(( $(date +%s) - begun )) s; load: $([ "$load" = 1 ] && echo "a busy loop on each Tolv's core" || echo none)"
for compositor in "${compositors[@]}"; do
  clean=$(cat "$out/$compositor"-*.log | grep -c "under $compositor: clean" || true)
  failed=$(cat "$out/$compositor"-*.log | grep -c "under $compositor: FAILED" || true)
  again=$(cat "$out/$compositor"-*.log | grep -c "opened nothing at first" || true)
  echo "$compositor: $clean clean starts, $failed failed, of $starts ($rounds File items each);" \
    "$again File items chosen again after an unheard Alt+F"
  grep -h "Which is: \"start" "$out/$compositor"-*.log | cut -c1-300 || true
done
