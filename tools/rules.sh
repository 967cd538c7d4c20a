#!/usr/bin/env bash
# tools/rules.sh: the house rules no compiler sees, checked over the whole
# tree whatever the git state, in about a second (it reads the #include lines
# and the declarations of each file). ./test.sh (every mode that builds),
# ./run.sh and .ci/run run it before anything is built, and tools/alone.sh
# (./test.sh --alone) first, so that a broken rule stops them in its own
# words, naming the file, the line and the remedy, before a link could fail
# far from it (docs/testing.md, "What CI checks of the build"):
# - The ladder: a library's file includes the headers of its own library and
#   of the libraries it links, directly or through another, and no others.
#   The ladder is the table of docs/architecture.md, which lists the
#   libraries of CMakeLists.txt in their order with the same links. An
#   include is judged as the file the compiler finds ("a/../b", "./" and "//"
#   resolved, a "" include from the folder of its file first, then from the
#   root); one that leaves the tree fails in any file.
# - Nor does a library's file declare a name of a library it may not
#   include instead of including its header: a free function, an extern
#   variable or a class (defined again, or declared ahead) that only the
#   headers of such libraries declare at namespace scope. A class held only
#   by pointer may be declared ahead where declared_ahead below says why.
# - The readers' rule: library code reads a file through ReadRegularFile
#   (foundation/Files.h: a regular file only, never waited on, capped),
#   except the places listed below with their reason.
# - A source file includes its own header first, so that compiling the
#   source compiles the header alone.
# tests/rules/HouseRulesTest.sh checks this check (CTest: house_rules).
set -euo pipefail
cd "$(dirname "$0")/.."

# The library files that read files otherwise than through ReadRegularFile,
# what they read with and why: "FILE|WAYS|WHY". The ways are the check's
# names (the "reads with" of its message): stream, stdio, QFile, readAll,
# open, read, mmap, picture.
readers_otherwise=(
  "foundation/Files.cpp|open read|ReadRegularFile itself; CopyFile streams a file of any size into its copy, and FileHolds reads a file only when it has the size of the bytes it is compared with"
  "platform/AtomicFile.cpp|open read|opens a temporary file that a killed write left only to lock it and remove it, and copies the file CopyFile opened into the replacement, streamed"
  "platform/KeptProcesses.cpp|open read|reads the kernel's process files of /proc, which tell no size and are no regular files; platform/ lies below ReadRegularFile"
  "platform/Process.cpp|open|opens /dev/null on a standard stream that is closed, reading nothing"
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

# The classes of a library above that a library file declares ahead all the
# same, as it holds them only by pointer or reference and calls nothing of
# them, and why: "FILE|CLASS|WHY".
declared_ahead=(
  "foundation/ViewConst.h|TView|the current scrolling view (gView), which view sets and foundation only holds"
  "foundation/ViewConst.h|VyChart|the chart object initialised last (gVyChart), which foundation only holds and clears"
  "foundation/StrList.h|VyXML|the XML reading and writing of a list, defined in xml (xml/StrListXML.cpp), which only code that links xml calls"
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

awk -v table="$table" -v build="$build" -v otherwise="$(printf '%s\n' "${readers_otherwise[@]}")" \
    -v ahead="$(printf '%s\n' "${declared_ahead[@]}")" -v q="'" '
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

# A path with a/../b, ./ and // resolved; one that climbs above where it
# starts as "../" and the rest.
function normalised(path,    parts, n, i, kept, m, out) {
  n = split(path, parts, "/"); m = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] != "..") kept[++m] = parts[i]
    else if (m > 0) m--
    else return "../" path
  }
  out = ""
  for (i = 1; i <= m; i++) out = out (i > 1 ? "/" : "") kept[i]
  return out
}

# The file of the tree an include names, as the compiler searches it: a ""
# include from the folder of the including file first, then from the root (the
# one include folder), a <> include from the root; "../…" where the path
# leaves the tree.
function includedFile(path, quoted,    dir, candidate) {
  if (quoted) {
    dir = FILENAME; if (!sub(/\/[^\/]*$/, "", dir)) dir = "."
    candidate = normalised(dir "/" path)
    if (candidate ~ /^\.\.\// || candidate in inTree) return candidate
  }
  return normalised(path)
}

function checkInclude(line,    path, quoted, file, shown, top) {
  path = line
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", path); quoted = path ~ /^"/
  sub(/^[<"]/, "", path); sub(/[>"].*/, "", path)
  file = includedFile(path, quoted)
  shown = file == path ? path : path " (that is " file ")"
  if (file ~ /^\.\.\//) {
    fail(FILENAME ":" FNR ": includes " path ", which leaves the source tree: include a header of the tree by its path from the root (\"folder/Header.h\"), and a header of the system or a package with <…> as its package names it")
    return
  }
  if (!inLibrary) return
  top = file; sub(/\/.*/, "", top)
  if (ladderBroken || file == top || !(top in folder) || (own, top) in allowed) return
  if (top in library && floorOf[top] != "—" && floorOf[own] != "—" && floorOf[top] + 0 > floorOf[own] + 0)
    fail(FILENAME ":" FNR ": includes " shown ", a header of " top " (" floorText(top) "), above " own " (" floorText(own) "), which " mayText(own) ": " upRemedy(own, top))
  else if (top in library)
    fail(FILENAME ":" FNR ": includes " shown ", a header of " top " (" floorText(top) "), which " own " (" floorText(own) ") does not link: it " mayText(own) ": " linkRemedy(own))
  else
    fail(FILENAME ":" FNR ": includes " shown ", a header of " top "/ (" floorText(top) "), which no library may include: " own " (" floorText(own) ") includes only its own headers and those of " mayList[own])
}

# What the own library may include, and the remedies of a file that reaches
# past that.
function mayText(lib) { return "includes only its own headers and those of " mayList[lib] " (the ladder of docs/architecture.md)" }
function upRemedy(lib, top) { return "a call that goes up passes through a small interface that " lib " owns and " top " implements (\"Calls that go up\" there)" }
function linkRemedy(lib) { return "link it, in CMakeLists.txt and the table, where the ladder allows, or pass the call through an interface that " lib " owns" }

# A name of another library declared in a file instead of including the
# header that declares it: the compiler takes it, and the link fails far
# from the file, naming no rule. The names the headers of each library
# declare at namespace scope (classes, free functions, extern variables)
# are indexed; each declaration in a file of a library (a function, an
# extern variable, a class declared ahead or defined again) of a name that
# only libraries it may not include declare fails. A name that the library itself, or one it
# may include, declares too is its own to declare.

# The text with its spaces made single and trimmed.
function trimmed(s) { gsub(/[ \t]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s); return s }

# A declaration without what may stand before it: template<…>, [[…]].
function declarationHead(s,    i, n, depth, c) {
  s = trimmed(s); gsub(/\[\[[^\]]*\]\] ?/, "", s)
  while (s ~ /^template ?</) {
    n = length(s); depth = 0
    for (i = index(s, "<"); i <= n; i++) {
      c = substr(s, i, 1)
      if (c == "<") depth++
      else if (c == ">" && --depth == 0) break
    }
    s = trimmed(substr(s, i + 1))
  }
  return s
}

# The name a class declaration or definition gives ("class X final : Y"), or "".
function className(head,    h) {
  if (head !~ /^(class|struct|union) /) return ""
  h = head; sub(/^[a-z]+ /, "", h)
  gsub(/::/, "\001", h); sub(/:.*/, "", h)
  h = trimmed(h); sub(/ final$/, "", h)
  if (h !~ /^[A-Za-z_][A-Za-z0-9_]*$/) return ""
  return h
}

# The name a free function declaration or definition gives, or "": it has
# a type before its name, no "=" before its parameters, and no "::" or "~"
# before its name (a member, or a name declared elsewhere).
function functionName(head,    p, before, name) {
  if (head ~ /^(static|using|typedef|friend|static_assert|return|namespace|extern template)[ (]/) return ""
  p = index(head, "(")
  if (!p) return ""
  before = trimmed(substr(head, 1, p - 1))
  if (before ~ /=/ || before !~ /[^A-Za-z0-9_][A-Za-z_][A-Za-z0-9_]*$/) return ""
  name = before; sub(/.*[^A-Za-z0-9_]/, "", name)
  if (substr(before, length(before) - length(name), 1) ~ /[:~]/) return ""
  if (name ~ /^(operator|if|for|while|switch|sizeof|decltype|alignas|alignof|noexcept|void|int|char|bool|auto|const|throw|new|delete|__attribute__)$/) return ""
  return name
}

# The name an extern variable declaration gives, or "".
function externName(head,    h) {
  if (head !~ /^extern / || head ~ /^extern (template|"")/ || head ~ /\(/) return ""
  h = head; sub(/[=\[{].*/, "", h); h = trimmed(h)
  if (h !~ /[^A-Za-z0-9_][A-Za-z_][A-Za-z0-9_]*$/) return ""
  sub(/.*[^A-Za-z0-9_]/, "", h)
  return h
}

# A name the headers of this library declare: "type:" a class, "name:" a
# function or variable, with its namespaces.
function indexName(key) {
  if (!((key, own) in declaredIn)) { declaredIn[key, own] = FILENAME ":" declarationLine; owners[key] = owners[key] " " own }
}

# A declaration in a file of a library, checked once every header is
# indexed; HOW is "function", "variable", "ahead" (a class) or "defines"
# (a class).
function noteDeclaration(key, how,    name) {
  name = key; sub(/^[a-z]+:/, "", name)
  declarations[++declarationCount] = FILENAME "|" declarationLine "|" own "|" key "|" how "|" name
}

# What ends at ";" at namespace scope.
function endDeclaration(    head, name) {
  if (scopesWithin || anonymousWithin) return
  head = declarationHead(declaration)
  if (head ~ /^(class|struct|union) [A-Za-z_][A-Za-z0-9_]*$/) {
    noteDeclaration("type:" namespaces className(head), "ahead"); return
  }
  name = functionName(head)
  if (name == "") name = externName(head)
  if (name == "") return
  if (inHeader) indexName("name:" namespaces name)
  noteDeclaration("name:" namespaces name, index(head, "(") ? "function" : "variable")
}

# A "{": a namespace, an extern "C" block, or anything else (a class, a
# function, an initialiser), whose inside is not at namespace scope.
function openScope(    head, name) {
  head = declarationHead(declaration)
  scopeCount++; namespacesAt[scopeCount] = namespaces
  if (head ~ /^(inline )?namespace( |$)/) {
    name = head; sub(/^(inline )?namespace ?/, "", name)
    if (name == "") { kindAt[scopeCount] = "anonymous"; anonymousWithin++ }
    else { kindAt[scopeCount] = "namespace"; namespaces = namespaces name "::" }
    return
  }
  if (head == "extern \"\"") { kindAt[scopeCount] = "linkage"; return }
  kindAt[scopeCount] = "other"
  if (scopesWithin++ || anonymousWithin) return
  name = className(head)
  if (name != "") {
    if (inHeader) indexName("type:" namespaces name)
    noteDeclaration("type:" namespaces name, "defines")
    return
  }
  name = functionName(head)
  if (inHeader && name != "") indexName("name:" namespaces name)
}

function closeScope() {
  if (scopeCount == 0) return
  if (kindAt[scopeCount] == "other") scopesWithin--
  else if (kindAt[scopeCount] == "anonymous") anonymousWithin--
  namespaces = namespacesAt[scopeCount--]
}

# The code of a line, cut at ";", "{" and "}".
function scanDeclarations(text,    c) {
  while (match(text, /[;{}]/)) {
    addToDeclaration(substr(text, 1, RSTART - 1))
    c = substr(text, RSTART, 1)
    if (c == "{") openScope(); else if (c == "}") closeScope(); else endDeclaration()
    declaration = ""
    text = substr(text, RSTART + 1)
  }
  addToDeclaration(text)
}
function addToDeclaration(piece) {
  if (declaration !~ /[^ \t]/ && piece ~ /[^ \t]/) declarationLine = FNR
  declaration = declaration " " piece
}

# Each declaration of a name that only libraries its own may not include declare.
function checkDeclarations(    i, f, n, names, j, top, lib, where, fault, remedy, key) {
  for (i = 1; i <= declarationCount; i++) {
    split(declarations[i], f, "|"); lib = f[3]
    if (!(f[4] in owners)) continue
    n = split(owners[f[4]], names, " "); top = ""
    for (j = 1; j <= n; j++) {
      if ((lib, names[j]) in allowed) { top = ""; break }
      if (top == "") top = names[j]
    }
    if (top == "") continue
    if (f[5] == "ahead" && (f[1], f[6]) in listedAhead) { usedAhead[f[1], f[6]] = 1; continue }
    where = (f[5] ~ /^(ahead|defines)$/ ? "class" : f[5]) " of " top " (" floorText(top) ", " declaredIn[f[4], top] ")"
    if (f[5] == "defines") fault = "defines class " f[6] " again, a " where
    else if (f[5] == "ahead") fault = "declares class " f[6] " ahead, a " where
    else fault = "declares " f[6] " itself, a " where
    if (f[5] == "ahead") remedy = "where it only holds it by pointer and calls nothing of it, list it with its reason in tools/rules.sh (declared_ahead); else "
    else remedy = (f[5] == "defines" ? "a copy of its definition" : "declaring it") " instead of including its header only moves the fault to the link: "
    if (top in library && floorOf[top] != "—" && floorOf[lib] != "—" && floorOf[top] + 0 > floorOf[lib] + 0)
      fail(f[1] ":" f[2] ": " fault ", above " lib " (" floorText(lib) "), which " mayText(lib) ": " remedy upRemedy(lib, top))
    else
      fail(f[1] ":" f[2] ": " fault ", which " lib " (" floorText(lib) ") does not link: it " mayText(lib) ": " remedy linkRemedy(lib))
  }
  for (key in listedAhead)
    if (!(key in usedAhead)) {
      split(key, f, SUBSEP)
      fail("tools/rules.sh: declared_ahead lists " f[1] " as declaring class " f[2] " of a library above ahead, which it does not: take that off the list")
    }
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
  for (i = 1; i < ARGC; i++) inTree[ARGV[i]] = 1
  wayText["stream"] = "a file stream (std::ifstream, std::fstream)"; wayText["stdio"] = "fopen()"
  wayText["QFile"] = "QFile"; wayText["readAll"] = "readAll()"; wayText["open"] = "open() for reading"
  wayText["read"] = "read()"; wayText["mmap"] = "mmap()"
  wayText["picture"] = "a picture or settings read from a path (QImage, QPixmap, QSettings …)"
  n = split(ahead, entries, "\n")
  for (e = 1; e <= n; e++) { split(entries[e], parts, "|"); listedAhead[parts[1], parts[2]] = 1 }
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
  inHeader = FILENAME ~ /\.h$/; continued = 0; declaration = ""
  scopeCount = 0; scopesWithin = 0; anonymousWithin = 0; namespaces = ""
  ownHeader = FILENAME; sub(/\.cpp$/, ".h", ownHeader)
  hasOwnHeader = 0
  if (ownHeader != FILENAME && (getline ignored < ownHeader) >= 0) { hasOwnHeader = 1; close(ownHeader) }
}
/^[ \t]*#[ \t]*include/ {
  if (!sawInclude++ && hasOwnHeader && $0 !~ "^#include \"" ownHeader "\"") {
    first = $0; sub(/^[ \t]*#[ \t]*include[ \t]*/, "", first)
    fail(FILENAME ":" FNR ": includes " first " first, not its own header " ownHeader ": include that first, so that every build compiles the header alone with it")
  }
  checkInclude($0)
  next
}
/^[ \t]*#/ { continued = /\\$/; next }
inLibrary {
  line = code($0)
  if (statement == "") statementLine = FNR
  statement = statement " " line
  if (line ~ /[;{}]/) { checkStatement(); statement = "" }
  if (continued) continued = /\\$/  # the lines of a macro declare nothing here
  else scanDeclarations(line)
}
END {
  if (!ladderBroken) checkDeclarations()
  for (i = 1; i <= listedCount; i++)
    if (!((listedFile[i], listedName[i]) in usedWay))
      fail("tools/rules.sh: readers_otherwise lists " listedFile[i] " as reading with " wayText[listedName[i]] ", which it does not: take that off the list")
  exit failed
}' "${files[@]}"
