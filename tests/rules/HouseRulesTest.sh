#!/usr/bin/env bash
# The house rules check (tools/rules.sh): the tree passes it as it is; a copy
# of the libraries passes with what a library may declare twice, and fails
# with each way of climbing the ladder below, naming the file, the line, the
# ladder and its remedy.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/tools" "$tree/docs"
cp "$root/tools/rules.sh" "$tree/tools/"
cp "$root/docs/architecture.md" "$tree/docs/"
cp "$root/CMakeLists.txt" "$tree/"
for library in $(sed -nE 's/^tolv_library\(([a-z]+).*/\1/p' "$root/CMakeLists.txt"); do
  cp -r "$root/$library" "$tree/"
done
# Names of libraries above app (dialogs, floor 11; mainwindow, floor 12).
printf '#pragma once\n\nvoid ProbeDialog();\nextern int gProbeCount;\n' > "$tree/dialogs/ProbeDialog.h"
printf '#pragma once\n\nclass ProbeWindow {\n public:\n  static void Show();\n};\n' > "$tree/mainwindow/ProbeWindow.h"
# What a library may declare twice: a class of a library it may include,
# file-local names, and names inside a class or a function.
printf '%s\n' '#include <string>' 'class VyXML;' 'static void ProbeDialog();' 'namespace {' \
  'void ProbeDialog(int);' 'class ProbeWindow {};' '}  // namespace' 'void Caller() {' '  extern int gProbeCount;' '}' \
  'struct Local {' '  static void ProbeDialog();' '};' > "$tree/app/Twice.cpp"

ladder="(the ladder of docs/architecture.md)"
above_foundation="above foundation (floor 2), which includes only its own headers and those of platform $ladder"
above_app="above app (floor 6), which includes only its own headers and those of platform, foundation, xml $ladder"
moves="instead of including its header only moves the fault to the link"
up='passes through a small interface that'
# "FILE|CODE|WHAT ITS MESSAGE SAYS": each file alone breaks a rule.
faults=(
  "foundation/Climb.cpp|#include \"foundation/../mainwindow/TolvWindow.h\"\n\nvoid Climb() { TheTolvWindow(); }\n|foundation/Climb.cpp:1: includes foundation/../mainwindow/TolvWindow.h (that is mainwindow/TolvWindow.h), a header of mainwindow (floor 12), $above_foundation: a call that goes up $up foundation owns"
  "foundation/ClimbHere.cpp|#include <string>\n#include \".//../mainwindow/./TolvWindowForm.h\"\n|foundation/ClimbHere.cpp:2: includes .//../mainwindow/./TolvWindowForm.h (that is mainwindow/TolvWindowForm.h), a header of mainwindow (floor 12), $above_foundation"
  "foundation/Leaves.cpp|#include \"../../outside/Header.h\"\n|foundation/Leaves.cpp:1: includes ../../outside/Header.h, which leaves the source tree: include a header of the tree by its path from the root"
  "app/Declares.cpp|#include <string>\n\nvoid ProbeDialog();\nvoid Caller() { ProbeDialog(); }\n|app/Declares.cpp:3: declares ProbeDialog itself, a function of dialogs (floor 11, dialogs/ProbeDialog.h:3), $above_app: declaring it $moves: a call that goes up $up app owns"
  "app/DeclaresVariable.cpp|namespace Probe {\n}\nextern int gProbeCount;\n|app/DeclaresVariable.cpp:3: declares gProbeCount itself, a variable of dialogs (floor 11, dialogs/ProbeDialog.h:4), $above_app"
  "app/Ahead.h|#pragma once\n\nclass ProbeWindow;\n|app/Ahead.h:3: declares class ProbeWindow ahead, a class of mainwindow (floor 12, mainwindow/ProbeWindow.h:3), $above_app: where it only holds it by pointer and calls nothing of it, list it with its reason in tools/rules.sh (declared_ahead)"
  "app/Copies.cpp|class ProbeWindow {\n public:\n  static void Show();\n};\n\nvoid Caller() { ProbeWindow::Show(); }\n|app/Copies.cpp:1: defines class ProbeWindow again, a class of mainwindow (floor 12, mainwindow/ProbeWindow.h:3), $above_app: a copy of its definition $moves"
  "installer/Declares.cpp|void ProbeDialog();\n|installer/Declares.cpp:1: declares ProbeDialog itself, a function of dialogs (floor 11, dialogs/ProbeDialog.h:3), which installer (beside the ladder) does not link: it includes only its own headers and those of platform, foundation $ladder: declaring it $moves: link it"
)

failed=0
fail() { failed=$((failed + 1)); printf 'FAILED %s\n' "$1"; }
"$root/tools/rules.sh" || fail "the tree as it is: tools/rules.sh names a fault above"
output=$("$tree/tools/rules.sh" 2>&1) || fail "a copy of the libraries with what a library may declare twice: $output"
for fault in "${faults[@]}"; do
  IFS='|' read -r file code expected <<< "$fault"
  printf '%b' "$code" > "$tree/$file"
done
output=$("$tree/tools/rules.sh" 2>&1) && fail "the copy with every fault passed"
for fault in "${faults[@]}"; do
  IFS='|' read -r file code expected <<< "$fault"
  [[ $output == *"$expected"* ]] || fail "$file: no message says: $expected"
done
[[ $output != *app/Twice.cpp* ]] || fail "what a library may declare twice is named beside the faults"
[ $failed -eq 0 ] || printf 'what tools/rules.sh said of the copy with every fault:\n%s\n' "$output"
echo "$(( ${#faults[@]} + 2 - failed )) passed, $failed failed"
[ $failed -eq 0 ]
