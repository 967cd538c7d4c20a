#!/usr/bin/env bash
# Builds the fuzz programs (every fuzz/<Name>Fuzz.cpp) with clang, libFuzzer,
# ASan and UBSan in the sanitizer build (build-asan/, shared with
# ./test.sh --sanitize), then runs each for $1 seconds (default 60),
# TOLV_JOBS at a time. Each starts from its seeds in fuzz/corpus/<Name>/ and the
# inputs earlier runs found (build-asan/corpus/<Name>/); an input that crashes,
# leaks or trips a sanitizer is kept as build-asan/artifacts/<Name>-*.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
tolv_install_packages clang

seconds=${1:-60}
dir=$TOLV_SANITIZE_DIR
tolv_build "$dir" "${TOLV_SANITIZE_OPTIONS[@]}" --target fuzzers

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/artifacts" "$dir/logs"

# Runs one program; its log is printed when it fails.
fuzz_one() {
  local name=$1 seconds=$2 dir=$3
  mkdir -p "$dir/corpus/$name"
  if "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
       -artifact_prefix="$dir/artifacts/$name-" "$dir/corpus/$name" "fuzz/corpus/$name" \
       >"$dir/logs/$name.log" 2>&1; then
    echo "$name: $(grep -o 'number_of_executed_units: *[0-9]*' "$dir/logs/$name.log" | grep -o '[0-9]*$') executions in ${seconds} s"
  else
    echo "$name: FAILED (log: $dir/logs/$name.log)"
    tail -n 40 "$dir/logs/$name.log"
    return 1
  fi
}
export -f fuzz_one

names=$(for f in fuzz/*Fuzz.cpp; do basename "$f" Fuzz.cpp; done)
printf '%s\n' $names | xargs -P "${TOLV_JOBS:-$(nproc)}" -I{} bash -c 'fuzz_one "$@"' _ {} "$seconds" "$dir"
