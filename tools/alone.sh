#!/usr/bin/env bash
# ./test.sh --alone [--since COMMIT] [FILE...]: the house rules of the whole
# tree (tools/rules.sh), then the build rules that CI checks, for the files
# changed since the last commit known checked (committed, staged, edited or
# new) or the files named, once build/ is built: a few seconds a file, and it
# says first how long a longer run will take. The commit known checked is, on
# a branch other than main, where it left main (main's, else origin's); on
# main or a detached HEAD, where it left its upstream (else origin's main),
# else the last commit ./test.sh passed in this build folder, else none, and
# then every file is checked, as CI does; --since (or TOLV_ALONE_SINCE, also
# for ./test.sh) names it instead. Each changed source file (for a header, its
# source file, or the header alone when it has none) is compiled alone without
# the precompiled headers, so that a file that uses what it does not include
# fails, naming it; then each library or test program that holds a changed
# file is compiled as one batch of all its files, so that a file-local name
# two of its files declare fails, naming both places, and so does a file-local
# function that a call no longer takes once another file's overload stands
# beside it, wherever the batches of 8 put them (tools/unused-overloads.sh
# names the other file). Both with the flags of build/ (TOLV_ALONE_DIR),
# warnings as errors, as far as the compiler's warnings go but writing no
# code. docs/testing.md, "What CI checks of the build", tells what each check
# names.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dir=${TOLV_ALONE_DIR:-build}

# The house rules no compiler sees (the ladder, the readers' rule, a source
# file's own header first), over the whole tree whatever changed: a fault
# there fails the check once the compilations have run too.
rules=0
tools/rules.sh || rules=1

if [ ! -f "$dir/build.ninja" ]; then
  source tools/setup.sh
  tolv_install_packages
  cmake -S . -B "$dir" -G Ninja "${TOLV_PLAIN_OPTIONS[@]}" >/dev/null
fi

since=${TOLV_ALONE_SINCE:-}  # ./test.sh's alone step takes the base so
if [ "${1:-}" = "--since" ]; then
  [ $# -ge 2 ] || { echo "--since needs a commit: ./test.sh --alone --since COMMIT" >&2; exit 1; }
  since=$2
  shift 2
fi

# The commit whose files CI is known to have checked, and what it is
# ("origin/main"), as "SHA WHAT"; nothing where none is known.
checked_base() {
  local branch ref recorded
  branch=$(git symbolic-ref --short -q HEAD || true)
  if [ -n "$branch" ] && [ "$branch" != main ]; then
    for ref in main origin/main; do
      git rev-parse -q --verify "$ref^{commit}" >/dev/null && { echo "$(git merge-base HEAD "$ref") $ref"; return; }
    done
  fi
  # Work committed on main is checked against what main was given from
  # elsewhere: its upstream, else origin's main.
  for ref in '@{upstream}' origin/main; do
    git rev-parse -q --verify "$ref^{commit}" >/dev/null 2>&1 &&
      { echo "$(git merge-base HEAD "$ref") $(git rev-parse --abbrev-ref "$ref")"; return; }
  done
  recorded=$(cat "$dir/tolv-last-passed" 2>/dev/null || true)
  if [ -n "$recorded" ] && git rev-parse -q --verify "$recorded^{commit}" >/dev/null; then
    echo "$(git merge-base HEAD "$recorded") the last commit ./test.sh passed in $dir"
  fi
}

# Source files of the tree that differ from the commit (committed, staged,
# edited or new).
changed_since() {
  { git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u
}

if [ $# -gt 0 ]; then
  changed=("$@")
else
  if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: name the files to check (./test.sh --alone FILE...)" >&2
    exit 1
  fi
  if [ -n "$since" ]; then
    base=$(git rev-parse -q --verify "$since^{commit}") || { echo "--since $since: no such commit" >&2; exit 1; }
    what=$since
  else
    read -r base what <<< "$(checked_base)" || true
  fi
  if [ -n "${base:-}" ]; then
    mapfile -t changed < <(changed_since "$base")
    if [ ${#changed[@]} -eq 0 ]; then
      echo "no source file changed since $what ($(git rev-parse --short "$base"))"
      [ $rules -eq 0 ] || echo "=== tools/rules.sh: a house rule is broken, as said above" >&2
      exit $rules
    fi
    echo "the source files changed since $what ($(git rev-parse --short "$base")): ${#changed[@]}"
  else
    # Nothing known checked (main without an upstream, and ./test.sh never
    # passed in this build folder): every file, as CI checks them.
    mapfile -t changed < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | grep -v '^fuzz/' | sort -u)
    echo "no commit known checked (main has no upstream, and ./test.sh has not passed in $dir): every source" \
         "file, ${#changed[@]}, as CI checks them; ./test.sh --alone --since COMMIT checks those changed since COMMIT"
  fi
fi

# The target that compiles a file of the tree, and whether it is batched.
target_of() {
  local name
  case $1 in
    tests/common/programs/AnsweringProgram.cpp) echo answering_program ;;
    tests/common/*) echo testsupport ;;
    tests/fakes/*) echo fakes ;;
    tests/*/*) name=${1#tests/}; echo "test_${name%%/*}" ;;
    programs/*) name=${1#programs/}; echo "${name%.*}" ;;
    bench/*)
      # A header of the benchmarks' own, with no program of its name, takes
      # the first benchmark's flags.
      name=${1#bench/}
      name=${name%.*}
      [ -f "bench/$name.cpp" ] || name=$(basename "$(find bench -maxdepth 1 -name '*.cpp' | sort | head -1)" .cpp)
      echo "bench_$name" ;;
    */*) echo "${1%%/*}" ;;
  esac
}
batched() { case $1 in testsupport | fakes | answering_program | tolv | setwell | bench_*) return 1 ;; esac; }

# The folder whose *.cpp files make up a batched target.
folder_of() {
  case $1 in
    test_*) echo "tests/${1#test_}" ;;
    *) echo "$1" ;;
  esac
}

# The compile command of the target's files, from build.ninja (not of moc's
# file, which skips the precompiled headers), with no output, dependency file
# or source; "" when the build has no such target.
command_of() {
  local object
  object=$(ninja -C "$dir" -t targets all | grep -v _autogen/ | grep -m1 -oE "^CMakeFiles/$1\.dir/[^:]+\.o" || true)
  [ -n "$object" ] || return 0
  ninja -C "$dir" -t commands -s "$object" | sed -E 's/ -MD//; s/ -M[TF] [^ ]+//g; s/ -o [^ ]+//; s/ -c [^ ]+$//'
}
without_pch() {
  sed -E 's/ -Winvalid-pch//; s/ -include [^ ]*cmake_pch[^ ]*//; s/ -Xclang -include-pch -Xclang [^ ]+//;
          s/ -Xclang -include -Xclang [^ ]*cmake_pch[^ ]*//'
}

# As far as a build's warnings go, writing no code: g++ names a file-local
# function that nothing calls only once it has the unit's call graph, which
# -fsyntax-only never builds and a slim LTO object (GIMPLE, not machine code)
# does; clang names it while parsing.
analysed() {
  if "${1%% *}" --version | grep -q clang; then echo "-fsyntax-only"; else echo "-flto -fno-fat-lto-objects -c -o /dev/null"; fi
}

out=$(cd "$dir" && pwd)/alone
rm -rf "$out"
mkdir -p "$out"
declare -A commands=()
declare -A batches=()
checks=()  # "label|command line|log"
alone=0

for file in "${changed[@]}"; do
  if [[ $file == fuzz/* ]]; then
    echo "$file: not checked here; the fuzz programs build with clang's sanitizers (./test.sh --fuzz)"
    continue
  fi
  target=$(target_of "$file")
  [ -n "$target" ] || continue
  if [ -z "${commands[$target]+set}" ]; then
    commands[$target]=$(command_of "$target")
    if [ -z "${commands[$target]}" ]; then  # a new folder: CMake has not globbed it yet
      cmake -S . -B "$dir" >/dev/null
      commands[$target]=$(command_of "$target")
    fi
  fi
  if [ -z "${commands[$target]}" ]; then
    echo "$file: no target $target in $dir to take flags from" >&2
    exit 1
  fi
  source=$file
  if [[ $file == *.h ]]; then
    if [ -f "${file%.h}.cpp" ]; then
      source=${file%.h}.cpp
    else
      source=$out/${file//\//_}.cxx
      echo "#include \"$file\"" > "$source"
    fi
  fi
  [[ $source == /* ]] || source=$root/$source
  log=$out/${file//\//_}.log
  alone=$((alone + 1))
  checks+=("$file alone|$(without_pch <<< "${commands[$target]}") -Werror $(analysed "${commands[$target]}") $source|$log")
  batched "$target" && batches[$target]=1
done

# Run by ./test.sh right after a build that compiled each target as one
# batch (CI's: TOLV_UNITY_BATCH_SIZE 0), which has made that check already
# with these flags.
if [ -n "${TOLV_ALONE_AFTER_BUILD:-}" ] && grep -qx 'TOLV_UNITY:BOOL=ON' "$dir/CMakeCache.txt" &&
   grep -qx 'TOLV_UNITY_BATCH_SIZE:STRING=0' "$dir/CMakeCache.txt"; then
  [ ${#batches[@]} -eq 0 ] || echo "each target in one batch: compiled so by the build in $dir"
  batches=()
fi
for target in "${!batches[@]}"; do
  unit=$out/$target.cxx
  find "$root/$(folder_of "$target")" -name '*.cpp' ! -name '*_test.cpp' | sort | sed 's/.*/#include "&"/' > "$unit"
  checks+=("$target in one batch|${commands[$target]} -Werror $(analysed "${commands[$target]}") $unit|$out/$target.log")
done

# How long each check took when it last ran here ("SECONDS LABEL" a line),
# for the estimate and the order of this run; one not yet timed counts as
# long as such checks take on two cores (a file alone 6 s, a target in one
# batch 15 s).
times=$dir/alone-times
declare -A took=()
if [ -f "$times" ]; then
  while read -r seconds label; do took[$label]=$seconds; done < "$times"
fi
expected() {
  if [ -n "${took[$1]:-}" ]; then echo "${took[$1]}"
  elif [[ $1 == *" in one batch" ]]; then echo 15
  else echo 6
  fi
}

# The longest checks first, so that the last to end starts early: a target
# in one batch takes as long as many files alone.
max=${TOLV_JOBS:-$(nproc)}
total=0 longest=0
mapfile -t order < <(for i in "${!checks[@]}"; do echo "$(expected "${checks[$i]%%|*}") $i"; done | sort -rn)
for entry in "${order[@]}"; do
  seconds=${entry% *}
  total=$((total + seconds))
  [ "$seconds" -le "$longest" ] || longest=$seconds
done
estimate=$(( (total + max - 1) / max > longest ? (total + max - 1) / max : longest ))
if [ "$estimate" -ge 20 ]; then
  minutes=$(( (estimate + 30) / 60 ))
  echo "compiling $alone files alone and ${#batches[@]} targets in one batch, $max at a time (TOLV_JOBS): about" \
       "$([ "$estimate" -ge 90 ] && echo "$minutes min" || echo "$estimate s")"
fi

# The compilations side by side, from the build folder as ninja runs them;
# each failure is shown with the compiler's words.
started=$SECONDS
for entry in "${order[@]}"; do
  IFS='|' read -r label line log <<< "${checks[${entry#* }]}"
  while [ "$(jobs -rp | wc -l)" -ge "$max" ]; do wait -n || true; done
  (cd "$dir" && status=0 && begun=$SECONDS && { bash -c "$line" > "$log" 2>&1 || status=$?; } &&
     echo $((SECONDS - begun)) > "$log.time" && echo $status > "$log.status") &
done
wait
failed=0
for check in "${checks[@]}"; do
  IFS='|' read -r label line log <<< "$check"
  took[$label]=$(cat "$log.time")
  if [ "$(cat "$log.status")" != 0 ]; then
    failed=1
    echo "=== $label: does not compile" >&2
    cat "$log" >&2
    tools/unused-overloads.sh < "$log" >&2
  fi
done
for label in "${!took[@]}"; do echo "${took[$label]} $label"; done | sort -k2 > "$times"
[ $rules -eq 0 ] || echo "=== tools/rules.sh: a house rule is broken, as said above" >&2
[ $failed -eq 0 ] && [ $rules -eq 0 ] || exit 1
targets="${!batches[*]}"
echo "compiled alone: $alone files; in one batch each: ${targets:-no target}; in $((SECONDS - started)) s"
