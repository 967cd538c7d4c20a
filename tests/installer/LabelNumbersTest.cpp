// The custom label numbers are the setup text's format: read from
// installer/LabelNumbers.h itself, each is distinct, none is skipped, each
// is used by a caption of installer/, and the setup text's label field
// reaches each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "installer/LabelNumbers.h"
#include "installer/SetwellStubWindow.h"
#include "tests/installer/SetupBundle.h"

namespace {

std::string SourceText(const std::filesystem::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << file << " could not be read";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The numbers the header gives, by name ("kQuit" → 1).
std::map<std::string, std::int64_t> GivenNumbers() {
  const std::string header = SourceText(std::filesystem::path(TOLV_SOURCE_DIR) / "installer/LabelNumbers.h");
  const std::regex given(R"(inline constexpr std::int64_t (k\w+) = (\d+);)");
  std::map<std::string, std::int64_t> numbers;
  for (auto m = std::sregex_iterator(header.begin(), header.end(), given); m != std::sregex_iterator(); ++m) {
    numbers[(*m)[1]] = std::stoll((*m)[2]);
  }
  return numbers;
}

bool NamesNoText(std::int64_t n) {
  return std::find(LabelNumber::kNamingNoText.begin(), LabelNumber::kNamingNoText.end(), n) !=
         LabelNumber::kNamingNoText.end();
}

}  // namespace

TEST(LabelNumbers, EachIsDistinctNoneSkippedAndEachUsedByACaption) {
  const std::map<std::string, std::int64_t> numbers = GivenNumbers();
  ASSERT_GE(numbers.size(), 25u) << "installer/LabelNumbers.h was not read as written";
  std::map<std::int64_t, std::string> byNumber;
  for (const auto& [name, n] : numbers) {
    if (!byNumber.emplace(n, name).second) {
      ADD_FAILURE() << name << " and " << byNumber[n] << " both take " << n
                    << ": a number once given keeps its meaning; give the newer caption the next free number";
    }
    if (NamesNoText(n)) {
      ADD_FAILURE() << name << " takes " << n << ", which the setup text's format keeps free (kNamingNoText): "
                    << "give it the next free number";
    }
  }
  const std::int64_t highest = byNumber.rbegin()->first;
  for (std::int64_t n = 0; n <= highest; ++n) {
    if (!byNumber.count(n) && !NamesNoText(n)) {
      ADD_FAILURE() << n << " is skipped: a new caption takes the next number after the highest ("
                    << byNumber.rbegin()->second << ", " << highest << ")";
    }
  }

  std::string uses;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(TOLV_SOURCE_DIR) / "installer")) {
    if (file.path().filename() != "LabelNumbers.h") uses += SourceText(file.path());
  }
  for (const auto& [name, n] : numbers) {
    if (uses.find("LabelNumber::" + name) == std::string::npos) {
      ADD_FAILURE() << name << " (" << n << "): no caption of installer/ shows it (LabelNumber::" << name
                    << " in a CustomLabel call); a number once given is never given to another text";
    }
  }
}

// Entry n of the label field replaces text n; a field too short for a
// number gives its built-in text, and an entry beyond the known numbers is
// kept without being shown.
TEST(LabelNumbers, TheSetupTextsLabelFieldReachesEach) {
  const std::map<std::string, std::int64_t> numbers = GivenNumbers();
  std::int64_t highest = 0;
  for (const auto& entry : numbers) highest = std::max(highest, entry.second);
  std::string field;
  for (std::int64_t n = 0; n <= highest + 1; ++n) field += (n ? "|L" : "L") + std::to_string(n);

  SetupBundleFolder bundle;
  bundle.PutData(SetupBundleFolder::SetupData({}));
  bundle.PutText(SetupBundleFolder::SetupText({{6, field}}));
  SetwellStubWindow window;
  ASSERT_TRUE(window.ReadData());
  for (const auto& [name, n] : numbers) {
    EXPECT_EQ(window.CustomLabel("built-in", window.Label(n)), "L" + std::to_string(n)) << name;
  }
  EXPECT_EQ(window.Label(highest + 1), "L" + std::to_string(highest + 1)) << "an entry of no known number is kept";

  bundle.PutText(SetupBundleFolder::SetupText({{6, "L0"}}));
  ASSERT_TRUE(window.ReadData());
  EXPECT_EQ(window.CustomLabel("Quit", window.Label(LabelNumber::kQuit)), "Quit") << "a setup text written before it";
}
