#!/usr/bin/env bash
# tools/defined-twice.sh BUILD_DIR < BUILD_LOG: names the source files behind
# each symbol that a failed link found defined twice. The linker names the
# unity objects that hold the definitions (".../Unity/unity_3_cxx.cxx.o"), a
# batch of up to 8 files each; this compiles each file of those batches alone
# and names the files whose objects define the symbol. tools/setup.sh runs it
# after a build that failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
log=$(cat)

# lld: "duplicate symbol: NAME"; GNU ld: "multiple definition of `NAME'".
mapfile -t symbols < <(sed -nE "s/.*duplicate symbol: (.*)$/\1/p; s/.*multiple definition of \`(.*)'.*/\1/p" <<< "$log" | sort -u)
[ ${#symbols[@]} -gt 0 ] || exit 0
# The unity objects named, as build paths: a program's own, an archive's as
# lld names it ("unity_3_cxx.cxx.o:(...) in archive libchart.a") or as GNU ld
# does ("libchart.a(unity_3_cxx.cxx.o)").
mapfile -t objects < <({ grep -oE 'CMakeFiles/[^ :]+\.dir/Unity/unity_[0-9]+_cxx\.cxx\.o' <<< "$log"
                         sed -nE 's/.*(unity_[0-9]+_cxx\.cxx\.o):.* in archive lib([A-Za-z0-9_]+)\.a.*/CMakeFiles\/\2.dir\/Unity\/\1/p
                                 s/.*lib([A-Za-z0-9_]+)\.a\((unity_[0-9]+_cxx\.cxx\.o)\).*/CMakeFiles\/\1.dir\/Unity\/\2/p' <<< "$log"
                       } | sort -u)
[ ${#objects[@]} -gt 0 ] || exit 0

out=$(cd "$dir" && pwd)/defined-twice
rm -rf "$out"
mkdir -p "$out"
for object in "${objects[@]}"; do
  [ -f "$dir/${object%.o}" ] || continue
  # The batch's command without its precompiled headers, which -O0 could not use.
  command=$(ninja -C "$dir" -t commands -s "$object" |
            sed -E 's/ -MD//; s/ -M[TF] [^ ]+//g; s/ -o [^ ]+//; s/ -c [^ ]+$//; s/ -Winvalid-pch//;
                    s/ -include [^ ]*cmake_pch[^ ]*//; s/ -Xclang -include-pch -Xclang [^ ]+//;
                    s/ -Xclang -include -Xclang [^ ]*cmake_pch[^ ]*//')
  for file in $(sed -nE 's/^#include "(.*\.cpp)"$/\1/p' "$dir/${object%.o}"); do
    (cd "$dir" && bash -c "$command -O0 -c -o '$out/$(basename "$file").o' '$file'" >/dev/null 2>&1 &&
       echo "$file" > "$out/$(basename "$file").source") &
  done
done
wait

echo "Defined twice, by file:"
for symbol in "${symbols[@]}"; do
  files=()
  for source in "$out"/*.source; do
    [ -f "$source" ] || continue
    file=$(cat "$source")
    nm -C --defined-only "${source%.source}.o" | cut -d' ' -f3- | grep -qxF -- "$symbol" && files+=("${file#"$root"/}")
  done
  echo "  $symbol: ${files[*]:-(no file of the batches named defines it alone)}"
done
echo "Keep one definition, or make the name file-local in each file (in an anonymous namespace)."
