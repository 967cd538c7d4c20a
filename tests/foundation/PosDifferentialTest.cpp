// Pos and PosAfter against the plain form of the search on random texts:
// every text decoded into folded characters and compared at each position.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"

namespace {

std::vector<char32_t> FoldedCharacters(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(Utf8::Fold(Utf8::Next(text, pos)));
  return out;
}

std::int64_t PlainPosAfter(std::string_view sub, std::string_view text, std::int64_t start, bool bytewise) {
  const auto skipped = static_cast<std::size_t>(std::max<std::int64_t>(start, 1) - 1);
  if (sub.empty()) return 0;
  if (bytewise) {
    for (std::size_t i = skipped; i + sub.size() <= text.size(); ++i) {
      if (text.substr(i, sub.size()) == sub) return std::int64_t(i) + 1;
    }
    return 0;
  }
  const std::vector<char32_t> needle = FoldedCharacters(sub), hay = FoldedCharacters(text);
  for (std::size_t i = skipped; i + needle.size() <= hay.size(); ++i) {
    if (std::equal(needle.begin(), needle.end(), hay.begin() + std::ptrdiff_t(i))) return std::int64_t(i) + 1;
  }
  return 0;
}

// Pieces of text in groups that fold alike: letters in both cases, the Kelvin
// sign and the long s beside "k" and "s", sigma's three forms, the ohm sign,
// sharp s, a euro sign that nothing else folds to, and malformed bytes (a lone
// bad byte, a cut sequence, a stray continuation byte) beside a real U+FFFD.
const std::vector<std::vector<std::string>> kGroups = {
    {"a", "A"}, {"n", "N"}, {"e", "E"}, {"k", "K", "\xE2\x84\xAA"}, {"s", "S", "\xC5\xBF"},
    {"\xC3\xA9", "\xC3\x89"}, {"\xC3\x9F", "\xE1\xBA\x9E"}, {"\xCF\x83", "\xCE\xA3", "\xCF\x82"},
    {"\xCF\x89", "\xCE\xA9", "\xE2\x84\xA6"}, {"\xE2\x82\xAC"}, {" "}, {","}, {"1"},
    {"\xFF"}, {"\xE2\x82"}, {"\x80"}, {"\xEF\xBF\xBD"}};

struct RandomText {
  std::vector<std::size_t> groups;  // the group of each piece
  std::string text;
};

class Generator {
 public:
  // Mostly the plain letters, so that texts have long ASCII runs.
  std::size_t Group() { return Chance(3, 4) ? Pick(3) : Pick(kGroups.size()); }
  std::string Spelling(std::size_t group) { return kGroups[group][Pick(kGroups[group].size())]; }
  RandomText Text(std::size_t pieces) {
    RandomText t;
    for (std::size_t i = 0; i < pieces; ++i) t.groups.push_back(Group());
    for (std::size_t g : t.groups) t.text += Spelling(g);
    return t;
  }
  // Mostly a run of the text's pieces spelt anew, so that matches are frequent.
  std::string Needle(const RandomText& hay) {
    const std::size_t length = 1 + Pick(4);
    if (hay.groups.size() < length || Chance(1, 4)) return Text(length).text;
    const std::size_t first = Pick(hay.groups.size() - length + 1);
    std::string needle;
    for (std::size_t i = first; i < first + length; ++i) needle += Spelling(hay.groups[i]);
    return needle;
  }
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(fRandom); }
  bool Chance(int in, int of) { return int(Pick(std::size_t(of))) < in; }

 private:
  std::mt19937 fRandom{20261214};
};

}  // namespace

TEST(PosDifferential, EqualsThePlainSearchOnRandomTexts) {
  Generator random;
  for (int i = 0; i < 5000; ++i) {
    const RandomText hay = random.Text(random.Pick(90));
    const std::string needle = random.Needle(hay);
    const auto start = std::int64_t(random.Pick(hay.groups.size() / 2 + 3)) - 1;
    const bool bytewise = random.Chance(1, 5);
    const std::int64_t expected = PlainPosAfter(needle, hay.text, start, bytewise);
    ASSERT_EQ(ViewConst::PosAfter(needle, hay.text, start, bytewise), expected)
        << "case " << i << ": \"" << needle << "\" in \"" << hay.text << "\" from " << start
        << (bytewise ? " bytewise" : "");
    if (start <= 1 && !bytewise) {
      ASSERT_EQ(ViewConst::Pos(needle, hay.text), expected) << "case " << i;
    }
  }
}
