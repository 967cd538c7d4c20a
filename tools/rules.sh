#!/usr/bin/env bash
# tools/rules.sh: the house rules no compiler sees, checked over the whole
# tree whatever the git state, in about a second (it reads the #include lines
# and a few words of each file). tools/alone.sh runs it first, so that
# ./test.sh --alone, ./test.sh and CI fail on a file that breaks one, naming
# the file and the remedy (docs/testing.md, "What CI checks of the build"):
# - The ladder: a library's file includes the headers of its own library and
#   of the libraries it links, directly or through another, and no others.
#   The ladder is the table of docs/architecture.md, which lists the
#   libraries of CMakeLists.txt in their order with the same links.
# - The readers' rule: library code reads a file through ReadRegularFile
#   (foundation/Files.h: a regular file only, never waited on, capped),
#   except the places listed below with their reason.
# - A source file includes its own header first, so that compiling the
#   source compiles the header alone.
set -euo pipefail
cd "$(dirname "$0")/.."

# The library files that read files otherwise than through ReadRegularFile,
# what they read with and why: "FILE|WAYS|WHY". The ways are the check's
# names (the "reads with" of its message): stream, stdio, QFile, readAll,
# open, read, mmap, picture.
readers_otherwise=(
  "foundation/Files.cpp|open read|ReadRegularFile itself; CopyFile streams a file of any size into its copy, and FileHolds reads a file only when it has the size of the bytes it is compared with"
  "platform/AtomicFile.cpp|open read|opens a temporary file that a killed write left only to lock it and remove it, and copies the file CopyFile opened into the replacement, streamed"
  "platform/ResourcePictures.cpp|picture|the program's own pictures in its resources folder, which Qt reads; platform/ lies below ReadRegularFile"
  "view/TDocument.h|stream|the design's document declares a file stream (fFile), which nothing opens"
  "installer/DiscDrive.cpp|stream|the mount table is a file of /proc, which reports its size as 0: it is read to its end, capped"
  "installer/SetwellPayload.cpp|open|the payload, of any size, is streamed into its copy"
  "installer/ZipFileToFolder.cpp|open|libarchive reads the archive a block at a time, within the archive limit"
  "installer/SetwellSplitSetup.cpp|open read|the pieces of a split setup are appended to the archive a block at a time, within the archive limit"
  "installer/PayloadStorage.cpp|open read|reverses the payload's first bytes in place"
  "installer/ArchiveFileBytes.h|read|reads a few bytes of a header at their place in the archive that ZipFileToFolder opened"
  "mainwindow/ReportPdfFile.cpp|QFile readAll|reads the last kilobyte of the PDF the report has just written, and the four bytes where its table starts, to know that it is whole"
)

# Every source file of the tree, committed or not.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t listed < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
else
  mapfile -t listed < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
files=()
for file in "${listed[@]}"; do [ -f "$file" ] && files+=("$file"); done

# The ladder's table ("FLOOR FOLDER LINKS", links joined by ","), from its
# section of docs/architecture.md, and the libraries of CMakeLists.txt
# ("NAME DEPS", deps joined by ",").
table=$(awk -F'|' '
  /^## / { within = ($0 ~ /^## The ladder/) }
  within && /^\| *([0-9]+|—) *\| *`/ {
    floor = $2; folder = $3; links = $(NF - 1)
    gsub(/[ `]/, "", floor); gsub(/[ `]/, "", folder); sub(/\/.*/, "", folder); gsub(/ /, "", links)
    print floor, folder, links
  }' docs/architecture.md)
build=$(sed -nE 's/#.*//; s/^tolv_library\(([^)]*)\).*/\1/p' CMakeLists.txt |
        awk '{ deps = ""; for (i = 2; i <= NF; i++) deps = deps (i > 2 ? "," : "") $i; print $1, (deps == "" ? "-" : deps) }')

awk -v table="$table" -v build="$build" -v otherwise="$(printf '%s\n' "${readers_otherwise[@]}")" -v q="'" '
function fail(text) { print text > "/dev/stderr"; failed = 1 }
# A fault of the ladder itself, after which no include is checked against it.
function ladderFault(text) { fail(text); ladderBroken = 1 }
function floorText(name) { return floorOf[name] == "—" ? "beside the ladder" : "floor " floorOf[name] }

# The libraries among a list of links ("a,b"), sorted, joined by ", ".
function librariesAmong(links,    parts, n, i, j, kept, m, t, text) {
  n = split(links, parts, ","); m = 0
  for (i = 1; i <= n; i++) if (parts[i] in library) kept[++m] = parts[i]
  for (i = 2; i <= m; i++) for (j = i; j > 1 && kept[j - 1] > kept[j]; j--) { t = kept[j]; kept[j] = kept[j - 1]; kept[j - 1] = t }
  text = ""
  for (i = 1; i <= m; i++) text = text (i > 1 ? ", " : "") kept[i]
  return m ? text : "nothing"
}

# The table and the build list the same libraries, in one order, with the
# same links among them, each to libraries listed before it; then what each
# library may include: its own headers and those of what it links, directly
# or through another library.
function readLadder(    rows, n, i, j, k, f, name, deps, dep, order, tableOrder, tableCount, floorCount) {
  n = split(table, rows, "\n")
  for (i = 1; i <= n; i++) {
    split(rows[i], f, " ")
    folder[f[2]] = 1; floorOf[f[2]] = f[1]; tableLinks[f[2]] = f[3]; rowOrder[i] = f[2]
  }
  rowCount = n
  n = split(build, rows, "\n")
  for (i = 1; i <= n; i++) {
    split(rows[i], f, " ")
    library[f[1]] = i; libraryOrder[i] = f[1]; buildLinks[f[1]] = f[2]
  }
  libraryCount = n
  tableCount = 0; floorCount = 0
  for (i = 1; i <= rowCount; i++) {
    name = rowOrder[i]
    if (floorOf[name] != "—" && floorOf[name] != ++floorCount)
      ladderFault("docs/architecture.md: the ladder numbers " name "/ " floorOf[name] " where its floors count " floorCount ": number the floors 1, 2, 3 … from the lowest")
    if (name in library) tableOrder[++tableCount] = name
    else if (floorOf[name] != "—")
      ladderFault("docs/architecture.md: the ladder has " name "/ at floor " floorOf[name] ", but CMakeLists.txt builds no library " name " (tolv_library): make the table and the build one")
  }
  for (i = 1; i <= libraryCount; i++) {
    name = libraryOrder[i]
    if (!(name in folder)) {
      ladderFault("CMakeLists.txt: the library " name " has no row in the ladder of docs/architecture.md: add its row at its place, with its links")
      continue
    }
    if (libraryCount == tableCount && tableOrder[i] != name)
      ladderFault("docs/architecture.md: the ladder lists " tableOrder[i] " where CMakeLists.txt builds " name ": list the libraries in one order")
    if (librariesAmong(tableLinks[name]) != librariesAmong(buildLinks[name]))
      ladderFault("docs/architecture.md: " name " links " librariesAmong(tableLinks[name]) " in the ladder, " librariesAmong(buildLinks[name]) " in CMakeLists.txt: make them one")
    allowed[name, name] = 1
    k = split(buildLinks[name], deps, ",")
    for (j = 1; j <= k; j++) {
      dep = deps[j]
      if (!(dep in library)) continue
      if (library[dep] >= i) {
        ladderFault("CMakeLists.txt: " name " links " dep ", which is not listed before it: the ladder goes one way, with no cycle")
        continue
      }
      for (order = 1; order < i; order++)
        if ((dep, libraryOrder[order]) in allowed) allowed[name, libraryOrder[order]] = 1
    }
  }
  for (i = 1; i <= libraryCount; i++) {
    name = libraryOrder[i]; mayList[name] = ""
    for (order = 1; order < i; order++)
      if ((name, libraryOrder[order]) in allowed) mayList[name] = mayList[name] (mayList[name] == "" ? "" : ", ") libraryOrder[order]
    if (mayList[name] == "") mayList[name] = "no other library"
  }
}

function checkInclude(line,    path, top) {
  path = line
  sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", path); sub(/[>"].*/, "", path)
  while (path ~ /^\.\.\//) path = substr(path, 4)  # from a library folder, ../ is the root
  top = path; sub(/\/.*/, "", top)
  if (ladderBroken || path == top || !(top in folder) || (own, top) in allowed) return
  if (top in library && floorOf[top] != "—" && floorOf[own] != "—" && floorOf[top] + 0 > floorOf[own] + 0)
    fail(FILENAME ":" FNR ": includes " path ", a header of " top " (" floorText(top) "), above " own " (" floorText(own) "), which includes only its own headers and those of " mayList[own] " (the ladder of docs/architecture.md): a call that goes up passes through a small interface that " own " owns and " top " implements (\"Calls that go up\" there)")
  else if (top in library)
    fail(FILENAME ":" FNR ": includes " path ", a header of " top " (" floorText(top) "), which " own " (" floorText(own) ") does not link: it includes only its own headers and those of " mayList[own] " (the ladder of docs/architecture.md): link it, in CMakeLists.txt and the table, where the ladder allows, or pass the call through an interface that " own " owns")
  else
    fail(FILENAME ":" FNR ": includes " path ", a header of " top "/ (" floorText(top) "), which no library may include: " own " (" floorText(own) ") includes only its own headers and those of " mayList[own])
}

# The line without its comments and with its texts and characters empty,
# which may name any way of reading; inComment carries a /* */ comment on.
function code(line,    out, i, c, n, quote) {
  out = ""; n = length(line)
  for (i = 1; i <= n; i++) {
    c = substr(line, i, 1)
    if (inComment) { if (c == "*" && substr(line, i + 1, 1) == "/") { inComment = 0; i++ } continue }
    if (quote != "") { if (c == "\\") i++; else if (c == quote) { out = out c; quote = "" } continue }
    if (c == "/" && substr(line, i + 1, 1) == "/") break
    if (c == "/" && substr(line, i + 1, 1) == "*") { inComment = 1; i++; continue }
    if (c == "\"" || c == q) quote = c
    out = out c
  }
  return out
}

# The way a statement reads a file, or "".
function readsWith(s) {
  if (s ~ /(^|[^A-Za-z0-9_])(basic_)?i?fstream([^A-Za-z0-9_]|$)/ || s ~ /(^|[^A-Za-z0-9_])filebuf([^A-Za-z0-9_]|$)/) return "stream"
  if (s ~ /(^|[^A-Za-z0-9_])f(re|d)?open[ \t]*\(/) return "stdio"
  if (s ~ /(^|[^A-Za-z0-9_:])QFile([ \t]+[A-Za-z_][A-Za-z0-9_]*)?[ \t]*[({;>]/ || s ~ /<QFile>/) return "QFile"
  if (s ~ /readAll[ \t]*\(/) return "readAll"
  if (s ~ /(^|[^A-Za-z0-9_.>])(::)?open(at)?[ \t]*\(/ && s ~ /O_(RDONLY|RDWR)/ && s !~ /O_(DIRECTORY|PATH)/) return "open"
  if (s ~ /::p?read[ \t]*\(/) return "read"
  if (s ~ /(^|[^A-Za-z0-9_])mmap[ \t]*\(/) return "mmap"
  if (s ~ /(QImage|QPixmap|QImageReader|QIcon|QMovie|QSettings)([ \t]+[A-Za-z_][A-Za-z0-9_]*)?[ \t]*[({][^,;]*([pP]ath|[fF]ile)/) return "picture"
  if (s ~ /(\.|->)load[ \t]*\([ \t]*[^) \t]/ && s !~ /memory_order/) return "picture"
  return ""
}

function checkStatement(    way) {
  way = readsWith(statement)
  if (way == "") return
  if ((FILENAME, way) in listedWay) { usedWay[FILENAME, way] = 1; return }
  fail(FILENAME ":" statementLine ": reads a file with " wayText[way] ", outside the readers" q " rule: read it through ViewConst::ReadRegularFile (foundation/Files.h) with a cap, which takes a regular file only, never waits on it and refuses one beyond the cap; where the file must be read otherwise, list it with its reason in tools/rules.sh (readers_otherwise)")
}

BEGIN {
  readLadder()
  wayText["stream"] = "a file stream (std::ifstream, std::fstream)"; wayText["stdio"] = "fopen()"
  wayText["QFile"] = "QFile"; wayText["readAll"] = "readAll()"; wayText["open"] = "open() for reading"
  wayText["read"] = "read()"; wayText["mmap"] = "mmap()"
  wayText["picture"] = "a picture or settings read from a path (QImage, QPixmap, QSettings …)"
  n = split(otherwise, entries, "\n")
  for (e = 1; e <= n; e++) {
    split(entries[e], parts, "|"); k = split(parts[2], ways, " ")
    for (i = 1; i <= k; i++) { listedWay[parts[1], ways[i]] = 1; listedFile[++listedCount] = parts[1]; listedName[listedCount] = ways[i] }
  }
}
FNR == 1 {
  own = FILENAME; sub(/\/.*/, "", own)
  inLibrary = own in library
  inComment = 0; statement = ""; sawInclude = 0
  ownHeader = FILENAME; sub(/\.cpp$/, ".h", ownHeader)
  hasOwnHeader = 0
  if (ownHeader != FILENAME && (getline ignored < ownHeader) >= 0) { hasOwnHeader = 1; close(ownHeader) }
}
/^[ \t]*#[ \t]*include/ {
  if (!sawInclude++ && hasOwnHeader && $0 !~ "^#include \"" ownHeader "\"") {
    first = $0; sub(/^[ \t]*#[ \t]*include[ \t]*/, "", first)
    fail(FILENAME ":" FNR ": includes " first " first, not its own header " ownHeader ": include that first, so that every build compiles the header alone with it")
  }
  if (inLibrary) checkInclude($0)
  next
}
/^[ \t]*#/ { next }
inLibrary {
  line = code($0)
  if (statement == "") statementLine = FNR
  statement = statement " " line
  if (line ~ /[;{}]/) { checkStatement(); statement = "" }
}
END {
  for (i = 1; i <= listedCount; i++)
    if (!((listedFile[i], listedName[i]) in usedWay))
      fail("tools/rules.sh: readers_otherwise lists " listedFile[i] " as reading with " wayText[listedName[i]] ", which it does not: take that off the list")
  exit failed
}' "${files[@]}"
