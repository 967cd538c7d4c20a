/*
 * Checks the disclosure text at two levels: the 25 separate pieces that
 * GlobalModule::DefaultDisclosureStrs fills in, and the one string that DefaultDisclosure returns.
 * Headings and fixed lines are compared whole, body paragraphs by their beginning and their line
 * feed, and the advisor paragraph against several values of GlobalModule::fAdvisorDisclosure. The
 * last test rebuilds the joined string from the pieces, which ties the two levels together.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/Disclosure.h"
#include "app/GlobalModule.h"
#include "foundation/Utf8.h"

namespace {

class Disclosure : public ::testing::Test {
 protected:
  // Filled anew on each call, so a change to fAdvisorDisclosure shows in the next result. The
  // order of the arguments fixes the indices the tests use: s[2] is the advisor paragraph.
  static std::array<std::string, 25> Pieces() {
    std::array<std::string, 25> s;
    GlobalModule::DefaultDisclosureStrs(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9],
                                        s[10], s[11], s[12], s[13], s[14], s[15], s[16], s[17],
                                        s[18], s[19], s[20], s[21], s[22], s[23], s[24]);
    return s;
  }
};

TEST_F(Disclosure, HeadingsAndFixedPiecesAreExact) {
  const auto s = Pieces();
  EXPECT_EQ(s[0], "IMPORTANT INFORMATION ABOUT THIS REPORT\n");
  EXPECT_EQ(s[1], "Company Specific Disclosure\n");
  EXPECT_EQ(s[3], "Illustration Requirement\n");
  EXPECT_EQ(s[5], "Nature and Purpose of this Report\n");
  EXPECT_EQ(s[8], "The attached report is not a financial plan\n");
  EXPECT_EQ(s[11], "Limitations on the Use of this Report\n");
  EXPECT_EQ(s[15], "Information Regarding Annuities\n");
  EXPECT_EQ(s[20], "Tolv Income Modeler Client Acknowledgement\n");
  // The same 34 underscores stand in pieces 21, 23 and 24 (counted from 0); the date blank has 12
  // of its own.
  const std::string rule(34, '_');
  EXPECT_EQ(s[21], "I acknowledge that I have received an illustration for the " + rule +
                       " (proposed annuity contract) \n");
  EXPECT_EQ(s[22], "with the output of the Tolv Income Modeler.\n");
  EXPECT_EQ(s[23], "Client Name (printed) " + rule + "      ");
  EXPECT_EQ(s[24], "Client Signature " + rule + "     Date  " + std::string(12, '_') + " \n");
}

TEST_F(Disclosure, BodyParagraphsBeginAsRequiredAndEndWithOneLineFeed) {
  const auto s = Pieces();
  const std::pair<int, const char*> beginnings[] = {
      {4, "Must be accompanied by a basic annuity product illustration."},
      {6, "This report is provided to you by your representative"},
      {7, "Representatives may not give legal or tax advice"},
      {9, "If you would like to develop such a plan,"},
      {10, "Please note: As a brokerage customer, and not an investment advisory customer,"},
      {12, "This report provides broad, general guidelines and strategies"},
      {13, "However, these should not be considered specific investment advice,"},
      {14, "All rates of return used in this report are for illustrative purposes only"},
      {16, "Annuity contracts contain certain exclusions,"},
      {17, "Variable annuities are offered by prospectus only,"},
      {18, "Annuities are long-term investments designed for retirement purposes."},
      {19, "Withdrawals of taxable amounts are subject to ordinary income tax"},
  };
  for (const auto& [index, beginning] : beginnings) {
    const std::string& piece = s[index];
    // rfind from position 0 can match only at the start, so this is a prefix test. Failures count
    // pieces from 1: index 4 is reported as "piece 5".
    EXPECT_EQ(piece.rfind(beginning, 0), 0u) << "piece " << index + 1;
    // The first line feed must also be the last character, which rules out a break inside the
    // paragraph as well as a missing one at its end.
    EXPECT_EQ(piece.find('\n'), piece.size() - 1) << "piece " << index + 1;
  }
  EXPECT_EQ(Utf8::Length(s[4]), 122u + 1u);
}

TEST_F(Disclosure, AdvisorParagraphTurnsBarsIntoLineBreaksAndKeepsItsLetters) {
  // Each bar becomes a line feed and one more closes the paragraph, so "A|" ends in two and an
  // empty text still gives one.
  const std::pair<const char*, const char*> cases[] = {
      {"", "\n"},
      {"A|B", "A\nB\n"},
      {"A|", "A\n\n"},
      {"Müller & Søn — Zürich|Ålesund", "Müller & Søn — Zürich\nÅlesund\n"},
  };
  for (const auto& [advisor, piece] : cases) {
    GlobalModule::fAdvisorDisclosure = advisor;
    EXPECT_EQ(Pieces()[2], piece);
  }
}

TEST_F(Disclosure, JoinedTextPutsOneLineFeedBetweenPieces) {
  const std::string text = GlobalModule::DefaultDisclosure();
  EXPECT_EQ(text.rfind("IMPORTANT INFORMATION ABOUT THIS REPORT\n\nCompany Specific Disclosure\n\n", 0), 0u);
  // An empty advisor paragraph leaves three empty lines before the next heading.
  EXPECT_NE(text.find("Company Specific Disclosure\n\n\n\nIllustration Requirement\n"), std::string::npos);
  // The name line runs straight into the signature line; the text ends with one LF.
  EXPECT_NE(text.find(std::string(6, ' ') + "\nClient Signature "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "_ \n");

  std::string joined;
  const auto s = Pieces();
  // The separator goes before every piece but the first, so nothing follows the last piece's own
  // line feed.
  for (std::size_t k = 0; k < s.size(); ++k) joined += (k ? "\n" : "") + s[k];
  EXPECT_EQ(text, joined);
}

}  // namespace
