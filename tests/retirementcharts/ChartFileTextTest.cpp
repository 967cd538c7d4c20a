/*
 * Checks the writer of chart file texts alone and then together with the reader. Items come out in
 * the order they were added, one to a line, and the same object can give either ending: a
 * definition stops at the closing tag, a data text adds a line feed.
 */
#include <gtest/gtest.h>

#include "chart/XMLModule.h"
#include "retirementcharts/ChartFileText.h"

TEST(ChartFileText, LinesOfItemsAndTheTwoEndings) {
  ChartFileText text;
  text.Item("ChartType", "variable##", "Line");
  text.EmptyItem("PictureData", "variable##");
  // An empty value still gets an opening and a closing tag, unlike EmptyItem, which closes itself.
  text.Item("Blank", "variable#", "");
  const std::string items =
      "<DataFile>\n<ChartType Type=\"variable##\">Line</ChartType>\n<PictureData Type=\"variable##\"/>\n"
      "<Blank Type=\"variable#\"></Blank>\n</DataFile>";
  EXPECT_EQ(text.DefinitionText(), items);
  EXPECT_EQ(text.DataText(), items + "\n");
}

// A value that could end its item or start another one is kept whole in a
// CDATA section; the reader gets back the same items and nothing more.
TEST(ChartFileText, HostileValuesReadBackWholeAndAddNoItem) {
  struct Case {
    const char* value;
    const char* readBack;
  } const cases[] = {
      {"A<B & C", "A<B & C"},
      {"X</Caption><DataFile Type=\"variable##\">Evil.data", "X</Caption><DataFile Type=\"variable##\">Evil.data"},
      {"&amp;", "&amp;"},
      {"a]]>b<c", "a]]>b<c"},
      {"plain > text ]]>", "plain > text ]]>"},
  };
  for (const Case& c : cases) {
    ChartFileText text;
    text.Item("Caption", "variable##", c.value);
    // The plain item after the risky one shows whether that value spilled over: the count would
    // change or this item would read differently.
    text.Item("DataFile", "variable##", "Good.data");
    VyStringListPtr names, types, values;
    XMLModule::ReadDataString(text.DataText(), names, types, values);
    // The lists count from 1, so Caption is at 1 and DataFile at 2.
    ASSERT_EQ(names->CountStr(), 2) << c.value;
    EXPECT_EQ(values->GetStr(1), c.readBack) << c.value;
    EXPECT_EQ(names->GetStr(2), "DataFile");
    EXPECT_EQ(values->GetStr(2), "Good.data");
  }
}
