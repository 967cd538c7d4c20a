/*
 * Tests a report text that is appended piece by piece into a large memory block and then handed
 * out, either through the global ViewConst::gNewText by Finish or as a return value by
 * FinishAndGetStr. Start or Restart must come before appending, and FinishAndGetStr releases the
 * block's memory once there is text. The last test covers the splitting of long comments, which
 * needs no block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TFastReport.h"
#include "foundation/ViewConst.h"

namespace {

class FastReport : public ::testing::Test {
protected:
  void SetUp() override {
    // The error flag and the finished text are globals, so a value left by one test would show up
    // in the next.
    ViewConst::gReadWriteError = false;
    ViewConst::gNewText.clear();
  }
  void TearDown() override {
    ViewConst::gReadWriteError = false;
    ViewConst::gNewText.clear();
  }
  TFastReport fReport;
};

// Records what WriteStringSTMT hands to AddComment.
class CommentRecorder : public TFastReport {
public:
  void AddComment(std::int64_t number, const std::string& text) override { fCalls.emplace_back(number, text); }
  std::vector<std::pair<std::int64_t, std::string>> fCalls;
};

}  // namespace

TEST_F(FastReport, StartGivesTheFirstBlockAndFinishingEarlyGivesNothing) {
  fReport.Start();
  ASSERT_TRUE(fReport.fBlock);
  EXPECT_EQ(fReport.fBlock->size, 20'000'000);
  // With nothing appended the block keeps its full size, unlike after a real text, where its size
  // drops to 0.
  EXPECT_EQ(fReport.FinishAndGetStr(), "");
  EXPECT_EQ(fReport.fBlock->size, 20'000'000);
}

TEST_F(FastReport, AppendsPiecesAndCarriageReturns) {
  fReport.Start();
  fReport.AppendString("", false);
  EXPECT_EQ(fReport.fLen, 0);
  fReport.AppendString("", true);
  fReport.AppendString("ab", true);
  fReport.AppendString("c", false);
  fReport.AppendString("Gr\u00f6\u00dfe \u20ac", false);  // the UTF-8 bytes as given
  // Finish only copies the text to the global; the block stays filled, so FinishAndGetStr below
  // can still return the same text.
  fReport.Finish();
  EXPECT_EQ(ViewConst::gNewText, "\rab\rcGr\u00f6\u00dfe \u20ac");
  EXPECT_EQ(fReport.fLen, static_cast<std::int64_t>(ViewConst::gNewText.size()));
  EXPECT_EQ(fReport.FinishAndGetStr(), "\rab\rcGr\u00f6\u00dfe \u20ac");
  EXPECT_EQ(fReport.fBlock->size, 0);  // memory released, length kept
  EXPECT_EQ(fReport.fLen, 16);
  EXPECT_FALSE(ViewConst::gReadWriteError);
}

TEST_F(FastReport, GrowsOnlyWhenThePieceAndOneMoreByteDoNotFit) {
  const std::string filler(19'999'990, 'x');
  // A piece needs its length plus one byte: 19,999,990 + 9 + 1 just fills the 20,000,000, while a
  // piece of 10 is one byte over and makes the block grow by 20,000,001.
  for (auto [pieceLength, blockSize] : {std::pair{9, 20'000'000}, std::pair{10, 40'000'001}}) {
    TFastReport report;
    report.Start();
    report.AppendString(filler, false);
    report.AppendString(std::string(pieceLength, 'y'), false);
    EXPECT_EQ(report.fBlock->size, blockSize) << pieceLength;
    const std::string text = report.FinishAndGetStr();
    ASSERT_EQ(text.size(), filler.size() + pieceLength);
    EXPECT_EQ(text.compare(0, filler.size(), filler), 0);
    EXPECT_EQ(text.substr(filler.size()), std::string(pieceLength, 'y'));
  }
  EXPECT_FALSE(ViewConst::gReadWriteError);
}

TEST_F(FastReport, AppendWithoutStartSetsTheErrorFlagAndAppendsNothing) {
  fReport.AppendString("lost", true);
  EXPECT_TRUE(ViewConst::gReadWriteError);
  EXPECT_EQ(fReport.fLen, 0);
  EXPECT_FALSE(fReport.fBlock);
  EXPECT_EQ(fReport.FinishAndGetStr(), "");
  fReport.Finish();
  EXPECT_EQ(ViewConst::gNewText, "");

  fReport.Start();
  fReport.AppendString("ok", false);
  EXPECT_TRUE(ViewConst::gReadWriteError);  // only the XML writers clear it
}

TEST_F(FastReport, RestartAfterFinishingBuildsANewText) {
  fReport.Start();
  fReport.AppendString("first", true);
  EXPECT_EQ(fReport.FinishAndGetStr(), "first\r");
  fReport.Restart();
  fReport.AppendString("x", false);
  // Restart left a block of one byte, too small for "x" and its spare byte, so the first append
  // already grows it.
  EXPECT_EQ(fReport.fBlock->size, 1 + 20'000'001);
  EXPECT_EQ(fReport.FinishAndGetStr(), "x");
}

TEST_F(FastReport, AppendAfterFinishingWithoutRestartReadsNoStaleMemory) {
  fReport.Start();
  fReport.AppendString("abc", false);
  EXPECT_EQ(fReport.FinishAndGetStr(), "abc");
  EXPECT_EQ(fReport.FinishAndGetStr(), "");  // the bytes are gone
  // The length is still 3 although the block is empty, so d lands at offset 3 behind three zero
  // bytes. The expected string needs its explicit length, or it would end at the first NUL.
  fReport.AppendString("d", false);
  EXPECT_EQ(fReport.FinishAndGetStr(), std::string("\0\0\0d", 4));
}

TEST(FastReportComments, WriteStringSTMTHandsOnPiecesOf225Characters) {
  CommentRecorder report;
  report.WriteStringSTMT(7, "");
  EXPECT_TRUE(report.fCalls.empty());

  std::string text;
  for (int i = 0; i < 100; ++i) text += "\"\u00e9\"de";  // 500 characters, 600 bytes
  report.WriteStringSTMT(7, text);
  // 500 characters split into 225, 225 and 50. Each group of five holds one two-byte letter, so a
  // full piece has 45 extra bytes and the last has 10.
  ASSERT_EQ(report.fCalls.size(), 3u);
  std::string joined;
  for (const auto& [number, piece] : report.fCalls) {
    EXPECT_EQ(number, 7);
    EXPECT_EQ(piece.find('"'), std::string::npos);
    joined += piece;
  }
  EXPECT_EQ(report.fCalls[0].second.substr(0, 7), "'\u00e9'de'");
  EXPECT_EQ(report.fCalls[0].second.size(), 225u + 45u);  // 45 of the 225 characters take two bytes
  EXPECT_EQ(report.fCalls[2].second.size(), 50u + 10u);
  std::string expected = text;
  std::replace(expected.begin(), expected.end(), '"', '\'');
  EXPECT_EQ(joined, expected);
}
