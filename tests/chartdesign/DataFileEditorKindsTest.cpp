/*
 * Drives the data file editor through its size, kind, name and units fields and compares what it
 * shows with what it stores. Tests start from the fixture's sample items, select a row, type or
 * click, and often select another row before reading the item back, so that the step of leaving an
 * item is covered too. Arrays and lists follow different size rules, which is why they have
 * separate tables of cases.
 */
#include <gtest/gtest.h>

#include "DataFileEditorFixture.h"

using namespace DataFileEditorFixture;

namespace {

std::vector<std::string> Numbers(int count) {
  std::vector<std::string> labels;
  for (int i = 1; i <= count; ++i) labels.push_back(std::to_string(i));
  return labels;
}

}  // namespace

TEST(DataFileEditorSizes, ArrayDimensionsGiveOneLabelledRowPerElement) {
  struct Case {
    const char* typed;
    std::vector<std::string> labels;
  };
  const std::vector<std::string> twelve = {"1,1", "1,2", "1,3", "1,4", "2,1", "2,2",
                                           "2,3", "2,4", "3,1", "3,2", "3,3", "3,4"};
  // With two dimensions the last index runs fastest. Spaces and a trailing comma do not count, and
  // a fraction is cut, so "2.9" gives 2 rows. Empty, zero, negative and unreadable sizes give one
  // row: an array does not fall below one element.
  const Case cases[] = {{"3,4", twelve}, {" 3, 4,", twelve}, {"2.9", Numbers(2)}, {"", {"1"}},
                        {"0", {"1"}},    {"-3", {"1"}},      {"x", {"1"}},        {"4", Numbers(4)}};
  Editor e;
  e.Select(1);
  for (const Case& c : cases) {
    e.Type(e.dlg.SizeEdit(), c.typed);
    EXPECT_EQ(e.Labels(), c.labels) << '"' << c.typed << '"';
    EXPECT_EQ(e.dlg.SizeEdit()->text().toStdString(), c.typed);
  }
  // Rows that remain keep their values; the item stores the size as typed.
  Editor fresh;
  fresh.Select(1);
  fresh.Type(fresh.dlg.SizeEdit(), "2,2");
  fresh.Select(0);
  // The array had 3 elements and 2,2 asks for 4, so the value gains a separator with an empty
  // fourth element behind it.
  EXPECT_EQ(fresh.ItemAt(1), (Item{"A", "array#u#2,2", "1$|~2$|~3$|~"}));
}

TEST(DataFileEditorSizes, ListLengthsAreRewrittenAsWholeNumbers) {
  struct Case {
    const char* typed;
    const char* shown;
    int rows;
  };
  // Unlike an array, a list may have length 0, and its field is rewritten to the number in use:
  // "007" becomes 7 and "x" becomes 0.
  const Case cases[] = {{"-5", "0", 0}, {"007", "7", 7}, {"2.7", "2", 2}, {"x", "0", 0}, {"", "0", 0}, {"5", "5", 5}};
  Editor e;
  e.Select(2);
  for (const Case& c : cases) {
    e.Type(e.dlg.SizeEdit(), c.typed);
    EXPECT_EQ(e.dlg.SizeEdit()->text().toStdString(), c.shown) << c.typed;
    EXPECT_EQ(e.Labels(), Numbers(c.rows)) << c.typed;
    for (QWidget* shown : std::initializer_list<QWidget*>{e.dlg.DataLabel(), e.dlg.Grid(), e.dlg.GridYScrollBar()})
      EXPECT_EQ(shown->isHidden(), c.rows == 0) << c.typed;
  }
  // The last case left "5" in the field, so one backspace empties it and the length falls back to
  // 0.
  e.dlg.SizeEdit()->backspace();
  EXPECT_EQ(e.dlg.SizeEdit()->text(), "0");
}

TEST(DataFileEditorSizes, ASizeOverTheLimitIsRefusedAndChangesNothing) {
  struct Case {
    int row;
    const char* typed;
  };
  // In "300,400" each dimension is under the limit but the product, 120,000, is not. The twenty
  // digits exceed a 64-bit integer and must be refused, not wrapped to a small size.
  const Case cases[] = {{1, "100001"}, {1, "300,400"}, {2, "100001"}, {2, "99999999999999999999"}};
  for (const Case& c : cases) {
    Editor e;
    e.Select(c.row);
    const QString before = e.dlg.SizeEdit()->text();
    const std::int64_t rows = e.dlg.Grid()->RowCount();
    e.Type(e.dlg.SizeEdit(), c.typed);
    ASSERT_EQ(e.fake->fShown.size(), 1u) << c.typed;
    EXPECT_EQ(e.fake->fShown[0].text, "An array or list holds at most 100,000 elements.");
    EXPECT_EQ(e.dlg.SizeEdit()->text(), before);
    EXPECT_EQ(e.dlg.Grid()->RowCount(), rows);
    e.Select(0);
    EXPECT_EQ(e.ItemAt(c.row), SampleItems()[static_cast<std::size_t>(c.row)]) << c.typed;
  }
}

// The fields of the kind not shown keep what they last held.
TEST(DataFileEditorKinds, ChangingTheKindTakesTheNewKindsFields) {
  Editor e;
  e.Select(1);  // the array 1, 2, 3
  e.Select(0);
  e.dlg.ArrayRadio()->click();
  // Size and elements come from the array shown before, while the units stay those of RunCount.
  EXPECT_EQ(e.ItemAt(0), (Item{"RunCount", "array#integer#3", "1$|~2$|~3"}));
  EXPECT_EQ(e.Labels(), Numbers(3));
  e.dlg.VariableRadio()->click();
  EXPECT_EQ(e.ItemAt(0), (Item{"RunCount", "variable", "1"}));
  EXPECT_EQ(e.dlg.UnitsEdit()->text(), "");
  // A list can be made a variable or an array; its length becomes the dimension.
  e.Select(2);
  e.dlg.ArrayRadio()->click();
  EXPECT_EQ(e.ItemAt(2), (Item{"B", "array#u#5", "4$|~5$|~6$|~7$|~8"}));
}

TEST(DataFileEditorKinds, TheUnitsOfANewKindAreCleaned) {
  Editor e;
  e.Select(1);
  e.Select(0);
  // A # separates the parts of a type, so one left in the units would push the size into a later
  // part.
  e.Type(e.dlg.UnitsEdit(), "a#b");
  e.dlg.ArrayRadio()->click();
  EXPECT_EQ(e.ItemAt(0).type, "array#ab#3");
  e.Select(1);
  EXPECT_EQ(e.ItemAt(0), (Item{"RunCount", "array#ab#3", "1$|~2$|~3"}));
}

TEST(DataFileEditorKinds, FillingTheFieldsChangesNoItem) {
  Editor e;
  e.Select(3);
  e.Select(2);
  e.Select(0);
  e.Select(1);
  std::vector<Item> expected = SampleItems();
  // E is expected with its two empty elements written out, which is a lone separator; the other
  // three items must equal the samples.
  expected[3] = {"E", "array#u#2", "$|~"};
  EXPECT_EQ(e.Items(), expected);
}

TEST(DataFileEditorNames, TheListShowsTheCleanedNameWhileTyping) {
  Editor e;
  e.Select(1);
  e.Type(e.dlg.NameEdit(), "Total-Sales.(1)%");
  EXPECT_EQ(e.Rows()[1], "TotalSales1");
  // These are 250 characters. The expected 199 are what a cut to 200 and the removal of the dot
  // leave: "ab" and 197 x.
  const std::string longName = "a.b" + std::string(247, 'x');
  e.Type(e.dlg.NameEdit(), longName);
  EXPECT_EQ(e.Rows()[1], "ab" + std::string(197, 'x'));
  e.Type(e.dlg.UnitsEdit(), "(kg)");
  e.Select(0);
  EXPECT_EQ(e.ItemAt(1).name, "ab" + std::string(197, 'x'));
  EXPECT_EQ(e.ItemAt(1).type, "array#kg#3");
}
