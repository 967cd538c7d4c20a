/*
 * Checks what opening the builder on a chart folder does. Init takes the folder from the current
 * chart object, fills the file popups, reads the given chart and draws the preview; later tests
 * then choose files and open the data editor. SolidChart takes the renderer's place, returning a
 * plain picture of a known size and keeping what it was asked to draw. A chart object becomes the
 * current one through its own Init and stops being so when it is destroyed, so each test sets it
 * up before the builder's Init.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ChartBuilderFixture.h"
#include "chart/ChartDesignRegistry.h"
#include "chartdesign/PreviewScale.h"
#include "foundation/Translocation.h"
#include "foundation/ViewConst.h"

namespace {

using namespace ChartBuilderFixture;
using Texts = std::vector<std::string>;

// Grey is the bare preview canvas and blue the chart, so a single pixel tells which of the two
// lies there.
const QColor kGrey(200, 200, 200);
const QColor kChartColour(0, 0, 255);

// A chart object that draws a solid picture of a chosen size, or none, and
// keeps the chart items it was asked to draw.
class SolidChart : public VyChart {
public:
  PicturePtr DrawChart(VyStringListPtr chartNames, VyStringListPtr, VyStringListPtr chartValues,
                       VyStringListPtr dataNames, VyStringListPtr, VyStringListPtr) override {
    // Names and values stay parallel lists, and each drawing replaces the last one's.
    fDrawn = {ItemsOf(chartNames), ItemsOf(chartValues)};
    // Keeps a missing list (-1) apart from an empty one (0); the start value -2 means that nothing
    // was drawn yet.
    fDataCount = dataNames ? dataNames->CountStr() : -1;
    ++fDrawings;
    // A default QSize counts as empty, so a test that sets no size gets a chart without a picture.
    if (fSize.isEmpty()) return nullptr;
    PicturePtr picture = Picture::Make(fSize.width(), fSize.height());
    picture->Image().fill(kChartColour);
    return picture;
  }
  std::string DrawnValue(const std::string& name) const {
    for (std::size_t i = 0; i < fDrawn.first.size(); ++i)
      if (fDrawn.first[i] == name) return fDrawn.second[i];
    return "?";
  }

  QSize fSize;
  std::pair<Texts, Texts> fDrawn;
  std::int64_t fDataCount = -2;
  int fDrawings = 0;
};

Texts PopupRows(const QComboBox& popup) {
  Texts rows;
  for (int i = 0; i < popup.count(); ++i) rows.push_back(popup.itemText(i).toStdString());
  return rows;
}

TEST(ChartBuilderInit, APictureIsShrunkToFitNeverEnlargedHalvesAwayFromZero) {
  struct Case {
    int width, height;
    PreviewScale::Size fit;
  };
  // One factor serves both sides. 686 x 343 is halved to 343 x 171.5, and the half rounds up to
  // 172; 1000 x 3 shrinks by 0.343 to 343 x 1.029, which gives 1. 200 x 100 already fits and
  // stays.
  for (const Case& c : {Case{686, 343, {343, 172}}, Case{200, 100, {200, 100}}, Case{343, 686, {172, 343}},
                        Case{343, 343, {343, 343}}, Case{1000, 3, {343, 1}}, Case{1, 1, {1, 1}}})
    EXPECT_EQ(PreviewScale::Fit(c.width, c.height, 343, 343), c.fit) << c.width << " x " << c.height;
}

TEST(ChartBuilderInit, ThePreviewShowsTheChartScaledIntoTheCanvasAndItsOwnSize) {
  struct Case {
    QSize chart;
    PreviewScale::Size drawn;
  };
  for (const Case& c : {Case{{686, 343}, {343, 172}}, Case{{200, 100}, {200, 100}}, Case{{343, 686}, {172, 343}}}) {
    ChartFolder folder;
    SolidChart chart;
    chart.Init(folder.Path());
    chart.fSize = c.chart;
    TChartBuilder b;
    b.Init("");
    SCOPED_TRACE(std::to_string(c.chart.width()) + " x " + std::to_string(c.chart.height()));
    ASSERT_NE(b.fChartPicture, nullptr);
    const QImage& preview = b.fChartPicture->Image();
    EXPECT_EQ(preview.size(), QSize(343, 343));
    EXPECT_EQ(preview.pixelColor(0, 0), kChartColour);
    // Width and height are counts, so the last chart pixel is one less: for 343 x 172 it is 342,
    // 171, and row 172 is the first grey one.
    EXPECT_EQ(preview.pixelColor(c.drawn.width - 1, c.drawn.height - 1), kChartColour);
    // A side that fills the canvas has no grey beyond it, and pixel 343 would lie outside the
    // picture.
    if (c.drawn.height < 343) {
      EXPECT_EQ(preview.pixelColor(0, c.drawn.height), kGrey);
    }
    if (c.drawn.width < 343) {
      EXPECT_EQ(preview.pixelColor(c.drawn.width, 0), kGrey);
    }
    // The labels give the chart's own size, such as 686, not the 343 it was shrunk to.
    EXPECT_EQ(b.PixelWidthLabel()->text().toStdString(), "Pixel Width: " + std::to_string(c.chart.width()));
    EXPECT_EQ(b.PixelHeightLabel()->text().toStdString(), "Pixel Height: " + std::to_string(c.chart.height()));
  }
}

TEST(ChartBuilderInit, WithoutAChartPictureThePreviewStaysGrey) {
  ChartFolder folder;
  SolidChart chart;
  chart.Init(folder.Path());
  TChartBuilder b;
  // The label starts at 0, so a false 9 is put in first to prove that Init writes the 0.
  b.PixelWidthLabel()->setText("Pixel Width: 9");
  b.Init("");
  ASSERT_NE(b.fChartPicture, nullptr);
  EXPECT_EQ(b.fChartPicture->Image().pixelColor(0, 0), kGrey);
  EXPECT_EQ(b.fChartPicture->Image().pixelColor(342, 342), kGrey);
  EXPECT_EQ(b.PixelWidthLabel()->text(), "Pixel Width: 0");
  EXPECT_EQ(b.PixelHeightLabel()->text(), "Pixel Height: 0");
  EXPECT_EQ(chart.fDataCount, 0) << "data not yet read goes as empty lists";
  EXPECT_EQ(chart.DrawnValue("ChartType"), "ColumnVariable");
}

TEST(ChartBuilderInit, WithoutACurrentChartTheBuilderDrawsThroughItsOwn) {
  // The test means nothing if a chart object is still current from elsewhere.
  ASSERT_EQ(ViewConst::gVyChart, nullptr);
  ChartFolder folder;
  TChartBuilder b;
  {
    VyChart current;
    current.Init(folder.Path());
    b.Init("");
  }
  // A change by code does not run SelectChartType, so the old button is raised by hand to leave
  // one type down.
  b.ColumnVariableBtn()->setChecked(false);
  b.LineBtn()->setChecked(true);
  b.DrawImage();
  // Drawing through its own chart object must not make that object the current one.
  EXPECT_EQ(ViewConst::gVyChart, nullptr);
  EXPECT_NE(b.PixelWidthLabel()->text(), "Pixel Width: 0") << "the renderer's picture of a chart without data";
}

TEST(ChartBuilderInit, ThePopupsListTheFoldersChartAndDataFilesAndSelectTheGivenChart) {
  ChartFolder folder;
  WriteChartItems(folder, "Sales.chrt", {{"ChartTitle", "Sales$|~"}});
  WriteChartItems(folder, "b.CHRT", {});
  // A directory with a chart's extension must not be listed, nor the text file below.
  std::filesystem::create_directory(folder / "x.chrt");
  PutFile(folder / "notes.txt", "");
  PutFile(folder / "B.data", "");
  PutFile(folder / "a.DATA", "");
  SolidChart chart;
  chart.Init(folder.Path());

  TChartBuilder b;
  b.Init("SALES.CHRT");
  // The order ignores case: by plain character codes "Sales.chrt" would come before "b.CHRT", and
  // "B.data" before "a.DATA".
  EXPECT_EQ(PopupRows(*b.FileNamePopup()), (Texts{"Create New File", "b.CHRT", "Sales.chrt"}));
  EXPECT_EQ(PopupRows(*b.DataFilePopup()), (Texts{"Select Data File", "a.DATA", "B.data"}));
  EXPECT_EQ(b.FileNamePopup()->currentText(), "Sales.chrt");
  // The name was given in capitals; the builder goes on with the listed spelling.
  EXPECT_EQ(b.fFileName, "Sales.chrt");
  EXPECT_EQ(b.ChartTitleEdit()->text(), "Sales");
  EXPECT_EQ(b.DataFilePopup()->currentIndex(), 0);
  EXPECT_TRUE(b.fDrawEnabled);
  EXPECT_EQ(b.fDirectoryName, folder.Path() + "/");
  EXPECT_TRUE(b.DialogWidthSeparator()->isHidden());

  for (const char* name : {"Unknown.chrt", ""}) {
    TChartBuilder other;
    other.Init(name);
    EXPECT_EQ(other.FileNamePopup()->currentIndex(), 0) << name;
    EXPECT_EQ(other.ChartTitleEdit()->text(), "") << name << ": nothing read";
  }
}

TEST(ChartBuilderInit, ACurrentChartWithoutAFolderIsBoundToSimulationBesideTheProgram) {
  VyChart chart;
  chart.Init("");
  TChartBuilder b;
  b.Init("");
  const std::string simulation = ViewConst::GetApplicationPath() + "Simulation";
  // Init also writes the folder back into the chart object, without the closing slash that the
  // builder's own fDirectoryName has.
  EXPECT_EQ(chart.fChartFolder, simulation);
  EXPECT_EQ(b.fDirectoryName, simulation + "/");
  EXPECT_TRUE(std::filesystem::is_directory(simulation));
}

TEST(ChartBuilderInit, TheFilePopupsReadWhenTheUserChoosesARow) {
  ChartFolder folder;
  WriteRunsData(folder);
  WriteChartItems(folder, "Sales.chrt", {{"ChartType", "Line"}, {"ChartTitle", "Sales$|~"}});
  SolidChart chart;
  chart.Init(folder.Path());
  TChartBuilder b;
  b.Init("");
  b.ChartTitleEdit()->setText("mine");

  b.FileNamePopup()->setCurrentIndex(1);
  EXPECT_EQ(b.ChartTitleEdit()->text(), "Sales");
  EXPECT_EQ(b.fFileName, "Sales.chrt");
  b.ChartTitleEdit()->setText("edited");
  b.FileNamePopup()->setCurrentIndex(0);
  EXPECT_EQ(b.ChartTitleEdit()->text(), "edited") << "Create New File keeps the controls";

  const int before = chart.fDrawings;
  b.DataFilePopup()->setCurrentIndex(1);
  // Only the two arrays can be runs; the variable RunCount and the list Names are left out. The
  // chart still gets all four entries of the file, as the next line checks.
  EXPECT_EQ(Rows(b), (Texts{"Run1_Value", "Grid"}));
  EXPECT_EQ(chart.fDataCount, 4);
  EXPECT_GT(chart.fDrawings, before);
}

// The data file editor, as the chart-design dialogs open it: notes the path
// and changes the chart file while it is open.
class EditingDialogs : public ChartDesignDialogs {
public:
  explicit EditingDialogs(std::function<void()> edit) : fEdit(std::move(edit)) {}
  void ManageDataFiles() override {}
  void BuildChart(const std::string&, std::string&, std::string&) override {}
  void EditDataFile(const std::string& path) override {
    // The edit runs before this method returns, so the file has already changed when the builder
    // reads it again.
    fPaths.push_back(path);
    fEdit();
  }
  std::function<void()> fEdit;
  Texts fPaths;
};

TEST(ChartBuilderInit, EditOpensTheDataFileAndReloadsTheChartHoweverTheEditorCloses) {
  ChartFolder folder;
  WriteRunsData(folder);
  WriteChartItems(folder, "Sales.chrt", {{"ChartType", "Line"}, {"DataFile", "Sales.data"}});
  SolidChart chart;
  chart.Init(folder.Path());
  ScopedFakeUI ui;
  auto dialogs = std::make_unique<EditingDialogs>([&folder] {
    WriteChartItems(folder, "Sales.chrt", {{"ChartType", "Line"}, {"ChartTitle", "Edited$|~"}, {"DataFile", "Sales.data"}});
  });
  // The registry takes over the object, so this pointer is good only until another registration
  // replaces it.
  EditingDialogs* editor = dialogs.get();
  ChartDesignRegistry::Register(std::move(dialogs));

  TChartBuilder b;
  b.Init("Sales.chrt");
  // This text is in no file, so the reload after the editor closes must wipe it out.
  b.ChartTitleEdit()->setText("unsaved");
  b.EditDataBtn()->click();
  EXPECT_EQ(editor->fPaths, Texts{folder.Path() + "/Sales.data"});
  EXPECT_EQ(b.ChartTitleEdit()->text(), "Edited");
  EXPECT_TRUE(b.fDrawEnabled);
  EXPECT_TRUE(ui->fShown.empty());

  // Back on the placeholder row there is no file to edit: the builder shows a message, and the
  // editor's path count stays at 1.
  b.DataFilePopup()->setCurrentIndex(0);
  b.EditDataBtn()->click();
  ASSERT_EQ(ui->fShown.size(), 1u);
  EXPECT_EQ(ui->fShown[0].text, "First select a data file to edit using the popup menu to the left.");
  EXPECT_EQ(editor->fPaths.size(), 1u);
  ChartDesignRegistry::Register(nullptr);
}

}  // namespace
