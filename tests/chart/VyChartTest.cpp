/*
 * Exercises VyChart from its folder to the picture: a chart definition file names a data file, and
 * the outcome is a picture, a stub carrying a reason, or null. The file tests write real files and
 * ask for both the drawing and the mouse read-out, since both start from the chart file. They call
 * Init first, because it sets the folder in which data and item files are sought and makes the
 * object the current chart. The design tests put recording dialogs in a global registry and empty
 * it again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ChartTestSupport.h"
#include "TextsOfNoChartType.h"
#include "chart/ChartDesignRegistry.h"
#include "chart/StubPicture.h"
#include "chart/VyChart.h"
#include "foundation/Translocation.h"
#include "foundation/ViewConst.h"

namespace {

using Strings = std::vector<std::string>;

// A chart folder with a chart definition file "Chart.chrt" naming its data file.
class ChartFiles : public ::testing::Test {
 protected:
  // itemName can be changed so that a test can leave the chart without a proper "DataFile" item.
  void WriteChart(const std::string& chartType, const std::string& dataFileItem,
                  const std::string& itemName = "DataFile") {
    XMLModule::WriteDataFile(fFolder / "Chart.chrt", "chartfile",
                             ListOf({"ChartType", itemName}), ListOf({"variable##", "variable##"}),
                             ListOf({chartType, dataFileItem}));
  }
  void WriteData(const std::string& name) {
    XMLModule::WriteDataFile(fFolder / name, "datafile", ListOf({"RunCount"}), ListOf({"variable#"}),
                             ListOf({"1"}));
  }
  std::string ChartPath() const { return fFolder / "Chart.chrt"; }

  ChartFolder fFolder;
  VyChart fChart;
};

// Item names are matched by case, so "datafile" does not count as "DataFile" and the chart is
// incomplete although its data file exists. An absent chart file ends in the same stub.
TEST_F(ChartFiles, ChartWithoutDataFileItemIsIncomplete) {
  fChart.Init(fFolder.Path());
  WriteData("Data.data");
  WriteChart("Line", "Data.data", "datafile");
  EXPECT_TRUE(IsStub(fChart.DrawChartFromFile(ChartPath()), "Incomplete Chart Definition"));
  EXPECT_TRUE(IsStub(fChart.DrawChartFromFile(fFolder / "Absent.chrt"), "Incomplete Chart Definition"));
  EXPECT_EQ(fChart.MousePosLabel(ChartPath(), 1, 1), "");
}

TEST_F(ChartFiles, DataFileIsLookedForInTheChartFolderOnly) {
  ChartFolder other;
  fChart.Init(other.Path());
  WriteData("Data.data");  // beside the chart file, not in the chart object's folder
  WriteChart("Line", "Data.data");
  EXPECT_TRUE(IsStub(fChart.DrawChartFromFile(ChartPath()), "Chart Has Undefined Data File"));
  EXPECT_EQ(fChart.MousePosLabel(ChartPath(), 1, 1), "");
  // The files are the same and only the folder differs, so the stub above came from the folder.
  fChart.Init(fFolder.Path());
  const PicturePtr picture = fChart.DrawChartFromFile(ChartPath());
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(IsStub(picture, "Chart Has Undefined Data File"));
}

TEST_F(ChartFiles, DataFileItemThatLeavesTheFolderIsRefused) {
  ChartFolder inner;
  fChart.Init(inner.Path());
  WriteData("Data.data");
  const std::string up = "../" + std::filesystem::path(fFolder.Path()).filename().string() + "/Data.data";
  // Shows that the climbing path leads to a real file, so its stub comes from the refusal of the
  // name and not from a missing file.
  ASSERT_TRUE(std::filesystem::exists(inner.Path() + "/" + up));
  for (const std::string& name : {up, std::string(".."), std::string("."), std::string(""),
                                   fFolder / "Data.data"}) {
    WriteChart("Line", name);
    EXPECT_TRUE(IsStub(fChart.DrawChartFromFile(ChartPath()), "Chart Has Undefined Data File")) << name;
    EXPECT_EQ(fChart.MousePosLabel(ChartPath(), 1, 1), "");
  }
}

// The second item names a file that exists, so this stub shows that the first one was used.
TEST_F(ChartFiles, FirstOfTwoDataFileItemsNamesTheDataFile) {
  fChart.Init(fFolder.Path());
  WriteData("Data.data");
  XMLModule::WriteDataFile(ChartPath(), "chartfile", ListOf({"ChartType", "DataFile", "DataFile"}),
                           ListOf({"", "", ""}), ListOf({"Line", "Absent.data", "Data.data"}));
  EXPECT_TRUE(IsStub(fChart.DrawChartFromFile(ChartPath()), "Chart Has Undefined Data File"));
}

// The data file exists, so the null result, unlike the stubs of the tests above, comes from the
// type alone. Null lists are answered with null as well.
TEST_F(ChartFiles, UnknownChartTypeGivesNoPictureAndNoReadOut) {
  fChart.Init(fFolder.Path());
  WriteData("Data.data");
  for (const std::string& text : TextsOfNoChartType()) {
    WriteChart(text, "Data.data");
    EXPECT_TRUE(fChart.DrawChartFromFile(ChartPath()) == nullptr)
        << "a chart of the ChartType \"" << text << "\", which is no chart type, gets a picture";
    EXPECT_EQ(fChart.MousePosLabel(ChartPath(), 5, 5), "") << text;
  }
  EXPECT_EQ(fChart.DrawChart(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// The type is in lower case and still draws, as chart types are compared ignoring case.
TEST_F(ChartFiles, LineChartAnswersNoReadOut) {
  fChart.Init(fFolder.Path());
  WriteData("Data.data");
  WriteChart("line", "Data.data");
  EXPECT_NE(fChart.DrawChartFromFile(ChartPath()), nullptr);
  EXPECT_EQ(fChart.MousePosLabel(ChartPath(), 0, 0), "");
  EXPECT_EQ(fChart.MousePosLabel(ChartPath(), 100, 20), "");
}

// other is initialised last and so is the current chart, yet fChart must work in its own folder.
TEST_F(ChartFiles, ItemFilesAreReadAndWrittenInTheObjectsOwnFolder) {
  ChartFolder current;
  VyChart other;
  fChart.Init(fFolder.Path());
  other.Init(current.Path());
  fChart.WriteXMLFile("Own.data", "datafile", ListOf({"A"}), ListOf({"t"}), ListOf({"1"}));
  EXPECT_TRUE(std::filesystem::exists(fFolder / "Own.data"));
  DataItems items;
  fChart.ReadXMLFile("Own.data", items.names, items.types, items.values);
  EXPECT_EQ(items.Values(), (Strings{"1"}));

  std::string text;
  fChart.WriteXMLString(text, "datafile", ListOf({"A"}), ListOf({"t"}), ListOf({"1"}));
  EXPECT_EQ(text, "\r<DataFile>\r<A Type=\"t\">1</A>\r</DataFile>\r");
  fChart.ReadXMLString(text, items.names, items.types, items.values);
  EXPECT_EQ(items.Names(), (Strings{"A"}));
}

// A refused read just gives empty lists, while a refused write also shows a message; the outside
// file keeps its bytes.
TEST_F(ChartFiles, ItemFileNamesThatLeaveTheFolderAreRefused) {
  ChartFolder inner;
  fChart.Init(inner.Path());
  PutFile(fFolder / "Outside.data", "<DataFile><A>1</A></DataFile>");
  const std::string up = "../" + std::filesystem::path(fFolder.Path()).filename().string() + "/Outside.data";
  DataItems items;
  fChart.ReadXMLFile(up, items.names, items.types, items.values);
  EXPECT_EQ(items.names->CountStr(), 0);
  ScopedFakeUI ui;
  fChart.WriteXMLFile(up, "datafile", ListOf({"B"}), ListOf({""}), ListOf({"2"}));
  EXPECT_EQ(Slurp(fFolder / "Outside.data"), "<DataFile><A>1</A></DataFile>");
  EXPECT_EQ(MessagesShown(*ui), std::vector<std::string>{WriteFailureMessage(inner / up)});
}

TEST(VyChart, LastInitialisedObjectIsTheCurrentChart) {
  VyChart first;
  first.Init("/one");
  EXPECT_EQ(ViewConst::gVyChart, &first);
  {
    VyChart second;
    second.Init("/two");
    EXPECT_EQ(ViewConst::gVyChart, &second);
    EXPECT_EQ(first.fChartFolder, "/one");
  }
  EXPECT_EQ(ViewConst::gVyChart, nullptr);  // a dropped chart is current no longer
  // first does not become current again by itself when second goes; it takes another Init.
  first.Init("/three");
  EXPECT_EQ(ViewConst::gVyChart, &first);
  EXPECT_EQ(first.fChartFolder, "/three");
}

TEST(VyChart, DefaultChartFolderIsSimulationBesideTheProgram) {
  const std::string expected = ViewConst::GetApplicationPath() + "Simulation";
  // UseDefaultChartFolder creates the folder if need be, so the test removes it only if it was not
  // there before.
  const bool existed = std::filesystem::exists(expected);
  VyChart chart;
  EXPECT_EQ(chart.UseDefaultChartFolder(), expected);
  EXPECT_EQ(chart.fChartFolder, expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  if (!existed) std::filesystem::remove(expected);
  // A folder set by Init is kept and not replaced by the default.
  chart.Init("/elsewhere");
  EXPECT_EQ(chart.UseDefaultChartFolder(), "/elsewhere");
}

// Dialogs that record what they were asked and close with a set button.
class FakeDialogs : public ChartDesignDialogs {
 public:
  // Kept outside the dialogs because the registry owns them, and a test still reads the log after
  // handing them over.
  struct Log {
    int managed = 0;
    std::vector<std::string> built;
    std::vector<std::string> edited;
  };
  FakeDialogs(Log& log, std::string button) : fLog(log), fButton(std::move(button)) {}
  void ManageDataFiles() override { ++fLog.managed; }
  // Fills in a file name whatever the button is, so a caller that ignored the button would fail
  // the Cancel case.
  void BuildChart(const std::string& name, std::string& btnName, std::string& fileName) override {
    fLog.built.push_back(name);
    btnName = fButton;
    fileName = "Saved.chrt";
  }
  void EditDataFile(const std::string& path) override { fLog.edited.push_back(path); }

 private:
  Log& fLog;
  std::string fButton;
};

class ChartDesign : public ::testing::Test {
 protected:
  // Runs before fLog is destroyed, so no registered dialog is left with a reference to it, and the
  // next test starts without dialogs.
  void TearDown() override { ChartDesignRegistry::Register(nullptr); }
  void Use(const std::string& button) {
    ChartDesignRegistry::Register(std::make_unique<FakeDialogs>(fLog, button));
  }
  FakeDialogs::Log fLog;
};

TEST_F(ChartDesign, WithoutRegisteredDialogsNothingOpens) {
  VyChart chart;
  chart.Init("/charts");
  std::string name = "A.chrt";
  chart.ManageDataAndChartFiles();
  chart.EditChartFile(name);
  chart.EditDataFile(name);
  EXPECT_EQ(name, "A.chrt");
}

TEST_F(ChartDesign, ChartBuilderClosedWithOKGivesTheSavedName) {
  VyChart chart;
  chart.Init("/charts");
  std::string name = "A.chrt";
  Use("Cancel");
  chart.EditChartFile(name);
  EXPECT_EQ(name, "A.chrt");
  // Lower case is enough for the button to count as OK. The name is still A.chrt after Cancel,
  // hence its second entry in the log.
  Use("okbtn");
  chart.EditChartFile(name);
  EXPECT_EQ(name, "Saved.chrt");
  EXPECT_EQ(fLog.built, (Strings{"A.chrt", "A.chrt"}));
  chart.ManageDataAndChartFiles();
  EXPECT_EQ(fLog.managed, 1);
}

TEST_F(ChartDesign, DataFileEditorOpensOnAFileOfTheObjectsFolder) {
  Use("OKBtn");
  VyChart chart;
  chart.Init("/charts");
  std::string name = "B.data";
  chart.EditDataFile(name);
  EXPECT_EQ(name, "B.data");
  // None of these names reaches the editor: the log holds just the folder joined with B.data.
  for (std::string bad : {"../B.data", "", ".."}) chart.EditDataFile(bad);
  EXPECT_EQ(fLog.edited, (Strings{"/charts/B.data"}));
}

}  // namespace
