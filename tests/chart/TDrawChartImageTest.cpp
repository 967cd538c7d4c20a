#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "chart/TDrawChartImage.h"

namespace {

// Records which drawing routine the dispatch ran.
class RecordingDrawing : public TDrawChartImage {
 public:
  std::vector<std::string> fRan;
  void DrawLineChart() override { fRan.push_back("Line"); }
  void DrawTableChart() override { fRan.push_back("Table"); }
  void DrawColumnChart() override { fRan.push_back("Column"); }
  void DrawAreaChart() override { fRan.push_back("Area"); }
  void DrawAreaBarChart() override { fRan.push_back("AreaBar"); }
  void DrawTableVariableChart() override { fRan.push_back("TableVariable"); }
  void DrawColumnVariableChart() override { fRan.push_back("ColumnVariable"); }
  void DrawPieChart() override { fRan.push_back("Pie"); }
};

std::vector<std::string> Dispatched(const VyStringListPtr& names, const VyStringListPtr& values) {
  RecordingDrawing drawing;
  drawing.Init(names, ListOf({}), values, nullptr, nullptr, nullptr);
  drawing.Doit();
  EXPECT_EQ(drawing.fBitmap, nullptr);
  return drawing.fRan;
}

std::vector<std::string> DispatchedFor(const std::string& chartType) {
  return Dispatched(ListOf({"Title", "ChartType"}), ListOf({"x", chartType}));
}

TEST(ChartTypeDispatch, EachTypeRunsExactlyItsRoutineWhateverItsCase) {
  struct Case {
    const char* type;
    const char* routine;
  };
  const Case cases[] = {
      {"Line", "Line"},
      {"Table", "Table"},
      {"Column", "Column"},
      {"Area", "Area"},
      {"AreaBar", "AreaBar"},
      {"areabar", "AreaBar"},
      {"AREABAR", "AreaBar"},
      {"TableVariable", "TableVariable"},
      {"COLUMNvariable", "ColumnVariable"},
      {"pie", "Pie"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DispatchedFor(c.type), std::vector<std::string>{c.routine}) << c.type;
  }
}

TEST(ChartTypeDispatch, OtherTypesRunNothing) {
  for (const char* type : {"", "AreaBar ", " Line", "Lines", "Bar", "Area|Bar"}) {
    EXPECT_TRUE(DispatchedFor(type).empty()) << type;
  }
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
  drawing.Init(ListOf({"A", "A"}), nullptr, ListOf({"first", "second"}), ListOf({"Run1", "Short"}),
               nullptr, ListOf({"10$|~20$|~$|~40"}));
  EXPECT_EQ(drawing.ChartValueForName("A"), "first");
  EXPECT_EQ(drawing.ChartValueForName("a"), "");
  EXPECT_EQ(drawing.DataValueForName("Short"), "");
  EXPECT_EQ(drawing.DataValueOf("Run1", 2), "20");
  EXPECT_EQ(drawing.DataValueOf("Run1", 3), "");
  EXPECT_EQ(drawing.DataValueOf("Run1", 4), "40");
  EXPECT_EQ(drawing.DataValueOf("Run1", 5), "");
  EXPECT_EQ(drawing.DataValueOf("Run1", 0), "");
  EXPECT_EQ(drawing.DataValueOf("Run1", -1), "");
  EXPECT_EQ(drawing.DataValueOf("Missing", 1), "");
}

}  // namespace
