/*
 * Checks how a drawing picks its routine from the ChartType item and how it looks up chart and
 * data items. The table kChartTypes is tested directly for each entry, while a drawing that only
 * records its calls shows that Doit reaches the chosen routine for Line and Pie. Both paths start
 * from Init, which takes names and values as parallel lists.
 */
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "TextsOfNoChartType.h"
#include "chart/ChartTypes.h"
#include "chart/TDrawChartImage.h"
#include "foundation/Utf8.h"

namespace {

// Records which of two drawing routines the dispatch ran; the dispatch of
// each listed type is ChartTypeRoutineFor's.
class RecordingDrawing : public TDrawChartImage {
 public:
  // Holds one entry per call, so comparing it with a one-element list also proves that the routine
  // ran just once.
  std::vector<std::string> fRan;
  void DrawLineChart() override { fRan.push_back("Line"); }
  void DrawPieChart() override { fRan.push_back("Pie"); }
};

std::vector<std::string> Dispatched(const VyStringListPtr& names, const VyStringListPtr& values) {
  RecordingDrawing drawing;
  drawing.Init(names, ListOf({}), values, nullptr, nullptr, nullptr);
  drawing.Doit();
  // The recording routines make no bitmap, so a null one here shows that Doit makes none itself,
  // even when no type matches.
  EXPECT_EQ(drawing.fBitmap, nullptr);
  return drawing.fRan;
}

std::vector<std::string> DispatchedFor(const std::string& chartType) {
  // ChartType stands second, so the type has to be found by its item name and not by position.
  return Dispatched(ListOf({"Title", "ChartType"}), ListOf({"x", chartType}));
}

// Every type of kChartTypes, in any letter case, finds its own entry, and no
// two entries share a routine: a type given another type's routine would
// draw that type's chart.
TEST(ChartTypeDispatch, EachTypeRunsExactlyItsRoutineWhateverItsCase) {
  for (const ChartTypeRoutine& entry : kChartTypes) {
    const std::string type = entry.type;
    for (const std::string& spelling : {type, Utf8::ToLower(type), Utf8::ToUpper(type)}) {
      // Compares addresses, which works only while the loop takes entries by reference; a copy
      // would never equal the table's own entry.
      EXPECT_EQ(ChartTypeRoutineFor(spelling), &entry) << "\"" << spelling << "\" does not find the entry of \""
                                                       << type << "\" in kChartTypes (chart/ChartTypes.h)";
    }
    // Looks only at earlier entries, so each pair is compared once and no entry meets itself.
    for (const ChartTypeRoutine* other = kChartTypes; other < &entry; ++other) {
      if (other->draw == entry.draw) {
        ADD_FAILURE() << "\"" << type << "\" and \"" << other->type << "\" share one routine in kChartTypes "
                      << "(chart/ChartTypes.h), so one of them draws the other's chart: give each type its own "
                      << "TDrawChartImage::Draw…Chart";
      }
    }
  }
  EXPECT_EQ(DispatchedFor("Line"), std::vector<std::string>{"Line"});
  EXPECT_EQ(DispatchedFor("pie"), std::vector<std::string>{"Pie"});
}

TEST(ChartTypeDispatch, OtherTypesRunNothing) {
  for (const std::string& text : TextsOfNoChartType()) {
    const ChartTypeRoutine* found = ChartTypeRoutineFor(text);
    EXPECT_TRUE(found == nullptr) << "\"" << text << "\", which is no chart type, finds the entry of \""
                                  << (found ? found->type : "") << "\" in kChartTypes (chart/ChartTypes.h)";
    EXPECT_EQ(DispatchedFor(text), std::vector<std::string>{})
        << "\"" << text << "\", which is no chart type, runs a routine";
  }
  // The item name must match in case, although the type it holds need not.
  EXPECT_TRUE(Dispatched(ListOf({"charttype"}), ListOf({"Line"})).empty());
  EXPECT_TRUE(Dispatched(nullptr, nullptr).empty());
  // The first ChartType item decides.
  EXPECT_EQ(Dispatched(ListOf({"ChartType", "ChartType"}), ListOf({"Pie", "Line"})),
            std::vector<std::string>{"Pie"});
}

TEST(TDrawChartImage, ItemLookupsAreExactAndNeedTheirLists) {
  TDrawChartImage drawing;
  EXPECT_EQ(drawing.ChartValueForName("ChartType"), "");
  EXPECT_EQ(drawing.DataValueForName("RunCount"), "");
  EXPECT_EQ(drawing.DataValueOf("Run1", 1), "");
  // "Short" has a name but no matching value, since the data values hold a single text.
  drawing.Init(ListOf({"A", "A"}), nullptr, ListOf({"first", "second"}), ListOf({"Run1", "Short"}),
               nullptr, ListOf({"10$|~20$|~$|~40"}));
  EXPECT_EQ(drawing.ChartValueForName("A"), "first");
  EXPECT_EQ(drawing.ChartValueForName("a"), "");
  EXPECT_EQ(drawing.DataValueForName("Short"), "");
  // Elements count from 1: the text splits into 10, 20, an empty one and 40. Position 3 and
  // positions outside 1 to 4 both give an empty string, so the result can't tell an empty element
  // from an absent one.
  EXPECT_EQ(drawing.DataValueOf("Run1", 2), "20");
  EXPECT_EQ(drawing.DataValueOf("Run1", 3), "");
  EXPECT_EQ(drawing.DataValueOf("Run1", 4), "40");
  EXPECT_EQ(drawing.DataValueOf("Run1", 5), "");
  EXPECT_EQ(drawing.DataValueOf("Run1", 0), "");
  EXPECT_EQ(drawing.DataValueOf("Run1", -1), "");
  EXPECT_EQ(drawing.DataValueOf("Missing", 1), "");
}

}  // namespace
