#!/usr/bin/env bash
# tools/unused-overloads.sh < COMPILER_LOG: names, for each file-local
# function that a batch left unused ("… defined but not used", clang's
# "unused function …"), the other files of its folder that define a function
# of that name. In one unity batch a call may take another file's overload
# where it fits better, and the compiler names only the function no call
# takes any more, not the file whose overload took its calls. tools/alone.sh
# and tools/setup.sh (after a failed build) run it on the compiler's words.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log=$(cat)

# "FILE:LINE NAME" for each function named unused, by g++ ('… NAME(…)'
# defined but not used) or clang (unused function 'NAME').
mapfile -t unused < <(sed -nE \
  "s/^([^ :]+\.(cpp|h)):([0-9]+):[0-9]+: (error|warning): .([^(]*[^A-Za-z0-9_])?([A-Za-z_][A-Za-z0-9_]*)\(.*defined but not used.*/\1:\3 \6/p
   s/^([^ :]+\.(cpp|h)):([0-9]+):[0-9]+: (error|warning): unused function '([A-Za-z_][A-Za-z0-9_]*)'.*/\1:\3 \5/p" <<< "$log" |
  sort -u)
[ ${#unused[@]} -gt 0 ] || exit 0

for entry in "${unused[@]}"; do
  place=${entry% *}
  name=${entry##* }
  file=${place%:*}
  file=${file#"$root"/}
  # The definitions of that name at file scope (unindented, as the code
  # writes them) in the other files of the folder, which share its batches.
  others=$(cd "$root" && grep -nE "^[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&]$name\(" "$(dirname "$file")"/*.cpp 2>/dev/null |
           grep -v "^$file:" | grep -vE ';[[:space:]]*$' | cut -d: -f1,2 | tr '\n' ' ')
  [ -n "$others" ] || continue
  echo "$name ($file:${place##*:}) is called no more in its batch: its calls take another file's function of that" \
       "name, which the batch puts beside it: ${others% }. Give one of them a name of its own, or put it in a" \
       "namespace named after its file."
done
