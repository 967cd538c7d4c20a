#!/usr/bin/env bash
# The scripts' word on a test run: ./test.sh, and the ctest commands that
# docs/testing.md gives, fail where no test matches (CTest's
# --no-tests=error), and a build that fails leaves no program older than
# its sources for a later ctest to run as if it were the change's: those it
# did not link again are removed (tools/setup.sh), the others kept, and the
# next build links them again.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# ./test.sh on a build that holds no test.
mkdir -p "$scratch/no-tests"
: > "$scratch/no-tests/CTestTestfile.cmake"
said=$(TOLV_BUILD_DIR="$scratch/no-tests" "$root/test.sh" --tests-only 2>&1)
status=$?
if [ $status -eq 0 ] || [[ $said != *"No tests were found"* ]]; then
  fail "./test.sh --tests-only on a build with no test ended with $status, not failing on CTest's word:
$said"
fi

# The documented commands carry the flag, and such a command whose name
# matches no test fails.
while IFS= read -r command; do
  [[ $command == *--no-tests=error* ]] || fail "docs/testing.md gives a ctest command without --no-tests=error: $command"
done < <(grep -o '`[^`]*ctest --test-dir[^`]*`' "$root/docs/testing.md")
mkdir -p "$scratch/one-test"
echo 'add_test(present /bin/true)' > "$scratch/one-test/CTestTestfile.cmake"
said=$(ctest --test-dir "$scratch/one-test" --no-tests=error -R '^absent$' 2>&1)
status=$?
[ $status -ne 0 ] || fail "ctest --no-tests=error -R with a name that matches no test passed:
$said"

# A build whose library fails: the program that links it is not linked
# again and goes; the program apart from it stays; fixed, both are built.
project=$scratch/project
mkdir -p "$project"
ln -s "$root/tools" "$project/tools"
cat > "$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(stale CXX)
add_library(parts STATIC parts.cpp)
add_executable(test_linked linked.cpp)
target_link_libraries(test_linked PRIVATE parts)
add_executable(test_apart apart.cpp)
CMAKE
echo 'int Part() { return 0; }' > "$project/parts.cpp"
echo 'int Part(); int main() { return Part(); }' > "$project/linked.cpp"
echo 'int main() { return 0; }' > "$project/apart.cpp"
build() { (cd "$project" && source tools/setup.sh && tolv_build build 2>&1); }
said=$(build) || fail "the first build failed:
$said"
echo 'int Part() { return undeclared; }' > "$project/parts.cpp"
said=$(build) && fail "a build with an error passed"
[ -e "$project/build/test_linked" ] && fail "a program the failed build did not link again stays:
$said"
[ -x "$project/build/test_apart" ] || fail "a program the failed build did not touch went"
[[ $said == *"these programs were not made again, and are removed"*"  build/test_linked"* ]] ||
  fail "the removed program is not named:
$said"
echo 'int Part() { return 0; }' > "$project/parts.cpp"
said=$(build) || fail "the build once mended failed:
$said"
[ -x "$project/build/test_linked" ] || fail "the next build did not link the removed program again"

[ $failures -eq 0 ] || exit 1
echo "the scripts fail where no test matches, and remove what a failed build left stale"
