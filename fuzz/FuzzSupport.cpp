/*
 * Prepares a process for fuzzing, then checks inputs and tallies their outcomes.
 * LLVMFuzzerInitialize redirects the home folders before it creates the QApplication, so that Qt
 * starts with the private ones. Reached counts outcomes in a map that outlives the single input,
 * and Unreached picks the zero counts out of it. A failed check ends in abort, which leaves the
 * input for libFuzzer to keep.
 */
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "foundation/GlobalsVy.h"

namespace {

std::string gPrivateFolder;

void RemovePrivateFolder() {
  // With an error code, a failed removal doesn't throw out of an exit handler, which would
  // terminate the process.
  std::error_code ignored;
  std::filesystem::remove_all(gPrivateFolder, ignored);
}

void MakePrivateHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolv-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern names the real folder only after this call.
  if (!mkdtemp(pattern.data())) std::abort();
  gPrivateFolder = pattern + "/";
  // Exit handlers don't run on abort, so a failed property leaves the folder behind.
  std::atexit(RemovePrivateFolder);
  setenv("HOME", pattern.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (gPrivateFolder + ".config").c_str(), 1);
  std::filesystem::create_directories(gPrivateFolder + ".config");
  // Owner-only, as Qt wants it (the private folder is made so).
  setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  MakePrivateHome();
  // Lives as long as the process; a reachable pointer is no leak.
  static QApplication* application = new QApplication(*argc, *argv);
  (void)application;
  GlobalsVy::VyAppInit();
  SetUIServices(std::make_unique<FuzzSupport::QuietUIServices>());
  return 0;
}

namespace FuzzSupport {

void QuietUIServices::RunModal(QWidget& window) {
  fShown.push_back({"modal", window.windowTitle().toStdString(), {}, {}, PageName(window)});
}

ScopedQuietUI::ScopedQuietUI() {
  auto quiet = std::make_unique<QuietUIServices>();
  // Taken before the move below empties quiet.
  fQuiet = quiet.get();
  fPrevious = SetUIServices(std::move(quiet));
}

// Nested guards must end in reverse order, or the wrong services come back into force.
ScopedQuietUI::~ScopedQuietUI() { SetUIServices(std::move(fPrevious)); }

const std::string& PrivateFolder() { return gPrivateFolder; }

void WriteBytes(const std::string& path, std::string_view bytes) {
  // A new file rather than a truncated one: truncating a file with unwritten
  // data makes some file systems flush it, a few milliseconds an input.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  if (!file) std::abort();
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz property failed: %s\n", what);
  std::abort();
}

void RequireSame(std::string_view first, std::string_view second, const char* what) {
  if (first == second) return;
  for (const std::string_view text : {first, second}) {
    std::string escaped;
    // Unsigned, so that byte 0xE9 prints as \xe9 without sign extension; those four characters and
    // the NUL fit in code.
    for (const unsigned char c : text) {
      if (c >= 0x20 && c < 0x7f && c != '\\') {
        escaped += char(c);
      } else {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02x", c);
        escaped += code;
      }
    }
    std::fprintf(stderr, "\"%s\"\n", escaped.c_str());
  }
  Require(false, what);
}

namespace {

// How often each declared refusal was reached, by pattern; acceptance is "".
std::map<std::string, int, std::less<>> gReached;

// Whether the whole text matches the pattern, "*" standing for any text.
bool Matches(std::string_view pattern, std::string_view text) {
  // On a mismatch only the latest "*" is retried, taking one more character each time. For "a*c"
  // on "acc", the star first takes nothing and "c" matches too early; it then takes the first "c"
  // and the pattern ends with the text.
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

void Reached(std::span<const std::string_view> refusals, std::string_view reason) {
  // try_emplace leaves an existing count alone, so declaring the same refusals for each input
  // resets nothing.
  for (const std::string_view refusal : refusals) gReached.try_emplace(std::string(refusal), 0);
  // Creates the acceptance entry even for a refused input, so that Unreached can report it.
  auto& accepted = gReached[""];
  if (reason.empty()) {
    ++accepted;
    return;
  }
  // The first matching pattern alone gets the count, so order matters where patterns overlap.
  for (const std::string_view refusal : refusals) {
    if (Matches(refusal, reason)) {
      // The find can't miss, since the loop at the top entered each pattern.
      ++gReached.find(refusal)->second;
      return;
    }
  }
  std::fprintf(stderr, "The reader refused an input for a reason it does not declare: \"%.*s\"\n",
               static_cast<int>(reason.size()), reason.data());
  Require(false, "every refusal is one the reader declares");
}

void Reached(std::initializer_list<std::string_view> refusals, std::string_view reason) {
  Reached(std::span<const std::string_view>(refusals.begin(), refusals.size()), reason);
}

// The name serves as both pattern and reason, so it must not be empty: that would count as
// acceptance.
void ReachedOne(std::string_view refusal, bool refused) { Reached({refusal}, refused ? refusal : ""); }

bool AnyReached() { return !gReached.empty(); }

std::vector<std::string> Unreached() {
  std::vector<std::string> unreached;
  for (const auto& [refusal, count] : gReached) {
    if (count == 0) unreached.push_back(refusal);
  }
  return unreached;
}

std::uint8_t TakeByte(const std::uint8_t*& data, std::size_t& size) {
  // An exhausted input keeps yielding 0 and leaves data unmoved.
  if (size == 0) return 0;
  --size;
  return *data++;
}

}  // namespace FuzzSupport
