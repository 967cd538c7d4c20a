#!/usr/bin/env bash
# Sets up, builds and runs every test; "./test.sh --sanitize" does the same
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ (no benchmarks, which nothing runs there; the fuzz programs
# share this build).
# CC=clang CXX=clang++ ./test.sh builds with clang in build-clang/, so that the
# two compilers never share a build folder.
set -euo pipefail
cd "$(dirname "$0")"
# The house rules before anything is built, in every mode that builds, so
# that a climb of the ladder is named in their words, never the linker's.
[[ " $* " == *" --tests-only "* ]] || tools/rules.sh
# "./test.sh --fuzz [SECONDS]" builds the fuzz programs with clang and runs each.
[ "${1:-}" = "--fuzz" ] && exec tools/fuzz.sh "${2:-60}"
# "./test.sh --alone [--since COMMIT] [FILE...]" compiles the files changed
# since the last commit known checked (or since COMMIT, or those named) alone
# and their targets in one batch each, as CI's builds do (tools/alone.sh).
[ "${1:-}" = "--alone" ] && shift && exec tools/alone.sh "$@"
# "--build-only" builds and checks without running the tests; "--tests-only"
# runs the tests of a build made before (.ci/run builds the sanitizer build
# while the plain tests run).
sanitize="" only=""
for arg in "$@"; do
  case $arg in
    --sanitize) sanitize=1 ;;
    --build-only | --tests-only) only=$arg ;;
    *) echo "unknown option $arg: ./test.sh [--sanitize] [--build-only | --tests-only]" >&2; exit 2 ;;
  esac
done
source tools/setup.sh

if [ -n "$sanitize" ]; then
  tolv_install_packages clang
  dir=$TOLV_SANITIZE_DIR
  [ "$only" = --tests-only ] || tolv_build "$dir" "${TOLV_SANITIZE_OPTIONS[@]}"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  suffix=""
  case "$(basename "${CXX:-}")" in clang*) suffix=-clang ;; esac
  tolv_install_packages ${suffix:+clang}
  dir=${TOLV_BUILD_DIR:-build$suffix}
fi
if [ -z "$sanitize" ] && [ "$only" != --tests-only ]; then
  tolv_build "$dir" "${TOLV_PLAIN_OPTIONS[@]}"
  # What only CI's builds would show of the files changed since the last
  # commit known checked (a file-local overload left unused, a missing
  # include), before the tests and in CI's words, whatever the git state:
  # alone.sh finds that commit, also for work committed on main. It checks
  # the house rules of the whole tree first (tools/rules.sh), which outside
  # a git checkout are checked alone.
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    TOLV_ALONE_DIR=$dir TOLV_ALONE_AFTER_BUILD=1 tools/alone.sh
  else
    tools/rules.sh
  fi
fi
[ "$only" != --build-only ] || exit 0

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME"
# A build that found no test fails (a build without them, or a name that
# matches none); a stopped run says where its stop is written
# (tests/common/TestReaper).
ctest --test-dir "$dir" --no-tests=error -j "${TOLV_JOBS:-$(nproc)}" --output-on-failure --timeout 1200
# The commit every check and test passed on: on main without an upstream,
# the alone step checks the files changed since it (tools/alone.sh).
if [ "$dir" != "$TOLV_SANITIZE_DIR" ]; then
  git rev-parse -q --verify HEAD > "$dir/tolv-last-passed" 2>/dev/null || rm -f "$dir/tolv-last-passed"
fi
