// The chart builder as a person drives it, opened by the chart object on a
// folder that holds Tolv's four retirement charts: keys and clicks on the
// shown builder, the preview as the screen shows it afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ChartBuilderFixture.h"
#include "DataFileEditorFixture.h"
#include "chart/ChartDesignRegistry.h"
#include "chart/TDrawChartImage.h"
#include "chartdesign/ChartDesignOpeners.h"
#include "foundation/Colors.h"
#include "retirementcharts/RetirementChartTexts.h"
#include "view/FixedWidthMeasurer.h"
#include "tests/common/ModalByHand.h"
#include "tests/common/ScreenPixels.h"
#include "tests/common/TestChild.h"
#include "tests/common/WindowWaits.h"
#include "tests/common/XServerChild.h"

namespace {

using namespace ChartBuilderFixture;

// Tolv's four retirement charts as the main window writes them, at the
// canvas sizes of its design, with data of six runs of thirty years.
void WriteRetirementCharts(const ChartFolder& folder) {
  const ChartCanvasSize sizes[] = {{1146, 528}, {1146, 526}, {747, 229}, {747, 250}};
  std::vector<std::string> runs;
  for (int run = 1; run <= 6; ++run) {
    RetirementChartTexts::RunText text;
    for (int year = 0; year < 30; ++year) text.Add(std::to_string(run * 10000 + year * (run % 2 ? 900 : -300)));
    runs.push_back(text.Text());
  }
  for (const RetirementChart chart : kRetirementCharts) {
    PutFile(folder / RetirementChartTexts::DefinitionFileName(chart),
            RetirementChartTexts::DefinitionText(chart, sizes[static_cast<int>(chart)], "Ann", 65));
    PutFile(folder / RetirementChartTexts::DataFileName(chart), RetirementChartTexts::DataText(30, runs));
  }
}

using DataFileEditorFixture::FileItems;
using DataFileEditorFixture::WriteItems;
using FileItem = DataFileEditorFixture::Item;  // an item as a file holds it: name, type, value

// The assets chart as the retirement charts write it ("HorizontalLabelOffset"
// 65, "VerticalLabelOffset" 0 and "PenSize" 5 before its run items), with
// two items more that the builder does not know: a note written by hand
// among its own items, and an item of another type at the end.
std::vector<FileItem> AssetsChartWithExtras(const ChartFolder& folder) {
  std::vector<FileItem> items = FileItems(folder / "AssetsGraph.chrt");
  items.insert(items.begin() + 4, {"ChartNote", "variable#Text", "Drawn by hand <b> & é"});
  items.push_back({"Milestones", "array#Age#3", "65$|~70$|~75"});
  return items;
}

bool WrittenByTheBuilder(const std::string& name) {
  return std::ranges::find(kChartItemNames, name) != kChartItemNames.end();
}

// The items with the changes made to their values.
std::vector<FileItem> Changed(std::vector<FileItem> items, const Items& changes) {
  for (FileItem& item : items) {
    for (const auto& [name, value] : changes)
      if (item.name == name) item.value = value;
  }
  return items;
}

// What the builder should save of the items read after the changes: its own
// items in its order, then every other item as read, in the file's order.
std::vector<FileItem> SavedAfter(const std::vector<FileItem>& read, const Items& changes) {
  const std::vector<FileItem> changed = Changed(read, changes);
  std::vector<FileItem> saved;
  for (const std::string& name : kChartItemNames)
    saved.push_back(*std::ranges::find(changed, name, &FileItem::name));
  for (const FileItem& item : changed)
    if (!WrittenByTheBuilder(item.name)) saved.push_back(item);
  return saved;
}

// The texts a chart measures as it draws them, its labels among them.
class MeasuredTexts : public FixedWidthMeasurer {
public:
  double Width(const TextStyle& style, const std::string& text) override {
    fTexts.insert(text);
    return FixedWidthMeasurer::Width(style, text);
  }
  std::set<std::string> fTexts;
};

// What the assets chart of a chart file shows of its pen and its labels:
// the tallest stroke of its first run's colour down one column of the plot,
// and whether its labels count ages from 65 (65, 68, ...) or years from 0.
struct PenAndLabels {
  int stroke = 0;
  bool agesFrom65 = false;
};

PenAndLabels DrawnPenAndLabels(const ChartFolder& folder, const std::string& chartFile) {
  const DataItems chart = ReadFile(folder / chartFile);
  const DataItems data = ReadFile(folder / "AssetsGraph.data");
  MeasuredTexts measured;
  TDrawChartImage drawing;
  drawing.Init(chart.names, chart.types, chart.values, data.names, data.types, data.values);
  drawing.fContext.SetMeasurer(&measured);
  drawing.Doit();
  PenAndLabels shown;
  const QRgb runColour = ViewConst::GetColorByID(2).rgb();
  for (int y = 0, stroke = 0; y < drawing.fBitmap->Height(); ++y) {
    stroke = drawing.fBitmap->Pixel(300, y) == runColour ? stroke + 1 : 0;
    shown.stroke = std::max(shown.stroke, stroke);
  }
  shown.agesFrom65 = measured.fTexts.contains("65") && measured.fTexts.contains("68");
  return shown;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int fPaints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++fPaints;
    return false;
  }
};

// The builder as the screen shows it now: the window's pixels as last
// painted, read back, not painted afresh as a grab of the widget would be.
QImage OnScreen(QWidget& window) {
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage CanvasOnScreen(TChartBuilder& b) {
  return OnScreen(b).copy(QRect(b.Image()->mapTo(&b, QPoint(0, 0)), b.Image()->size()));
}

void SaveScreen(TChartBuilder& b, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "chart-builder";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(OnScreen(b).save(QString::fromStdString((folder / (name + ".png")).string())));
}

// A click in the middle of a button, or on a radio button's or check box's mark.
void ClickOn(QWidget* control) {
  const bool mark = qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control);
  QTest::mouseClick(control, Qt::LeftButton, {}, mark ? QPoint(7, control->height() / 2) : control->rect().center());
}

class ChartBuilderByHand : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterChartDesignDialogs();
    WriteRetirementCharts(folder);
    chart.Init(folder.Path());
  }
  void TearDown() override { ChartDesignRegistry::Register(nullptr); }

  // Opens the chart in the builder as the chart object does; the person's
  // part runs on the shown builder, and must end it.
  std::string Edit(const std::string& name, std::function<void(TChartBuilder&)> person) {
    ui->fModalScripts.push_back([person](QWidget& window) {
      auto& builder = dynamic_cast<TChartBuilder&>(window);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&builder)) << WindowWaits::NotExposed(&builder);
      person(builder);
    });
    std::string edited = name;
    chart.EditChartFile(edited);
    return edited;
  }

  void MinimisedBuilderKeepsItsDesign();

  ScopedFakeUI ui;
  ChartFolder folder;
  VyChart chart;
};

// Each edit is followed by a paint of the preview canvas, and the screen
// then shows the edit's new picture.
TEST_F(ChartBuilderByHand, ThePreviewOnTheScreenFollowsEveryEdit) {
  struct Step {
    const char* what;
    std::function<void(TChartBuilder&)> act;
  };
  const Step steps[] = {
      {"title typed", [](TChartBuilder& b) { QTest::keyClicks(b.ChartTitleEdit(), " 2024"); }},
      {"title style's bold switched",
       [this](TChartBuilder& b) {
         ui->fModalScripts.push_back([](QWidget& style) {
           ClickOn(style.findChild<QCheckBox*>("BoldCheckBox"));
           ClickOn(style.findChild<QPushButton*>("OKBtn"));
         });
         ClickOn(b.ChartTitleStyleBtn());
       }},
      {"Column type", [](TChartBuilder& b) { ClickOn(b.ColumnBtn()); }},
      {"Landscape size", [](TChartBuilder& b) { ClickOn(b.LandscapeRadio()); }},
      {"Sizable size", [](TChartBuilder& b) { ClickOn(b.SizableRadio()); }},
  };
  Edit("AccumulationGraph.chrt", [&](TChartBuilder& b) {
    PaintCounter canvas(*b.Image());
    QApplication::processEvents();
    SaveScreen(b, "AccumulationOpened");
    ASSERT_EQ(CanvasOnScreen(b), b.fChartPicture->Image().convertToFormat(QImage::Format_RGB32));
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      const int paints = canvas.fPaints;
      const QImage before = CanvasOnScreen(b);
      step.act(b);
      EXPECT_TRUE(QTest::qWaitFor([&] { return canvas.fPaints > paints; }, 10000))
          << "the canvas was not repainted within 10 s, where an offscreen window takes a moment: a hang or no repaint";
      QApplication::processEvents();
      SaveScreen(b, std::string("Accumulation after ") + step.what);
      const QImage shown = CanvasOnScreen(b);
      EXPECT_EQ(shown, b.fChartPicture->Image().convertToFormat(QImage::Format_RGB32));
      EXPECT_NE(shown, before) << "the preview did not change";
    }
    ClickOn(b.CancelBtn());
  });
}

// The preview at a screen's device pixel ratio, which only a new application
// reads: the test runs itself again in child processes at QT_SCALE_FACTOR 2
// and 1.5. A chart smaller than the canvas is copied into the preview as a
// chart object draws it at that ratio, and the canvas shows the preview
// pixel for pixel.
TEST_F(ChartBuilderByHand, ThePreviewIsDrawnAtTheScreensPixels) {
  const std::string factor = TestChild::ScaleFactor();
  if (factor.empty()) {
    for (const char* scale : {"2", "1.5"}) TestChild::RunThisTestAtScale(scale);
    return;
  }
  PutFile(folder / "Small.chrt", RetirementChartTexts::DefinitionText(RetirementChart::Accumulation, {340, 300}, "Ann", 65));
  Edit("Small.chrt", [&](TChartBuilder& b) {
    QApplication::processEvents();
    const double ratio = b.devicePixelRatioF();
    ASSERT_NE(ratio, 1);
    const QImage& preview = b.fChartPicture->Image();
    EXPECT_EQ(b.fChartPicture->Ratio(), ratio);
    EXPECT_EQ(preview.size(), QSize(int(std::ceil(343 * ratio)), int(std::ceil(343 * ratio))));
    EXPECT_EQ(b.PixelWidthLabel()->text(), "Pixel Width: 340");

    VyChart direct;  // not made the current chart, which the builder draws through
    direct.fPixelRatio = ratio;
    const DataItems items = Definition(b);
    const QImage chart = direct.DrawChart(items.names, items.types, items.values, b.fDataFileNames, b.fDataFileTypes,
                                          b.fDataFileValues)->Image();
    EXPECT_EQ(chart.size(), QSize(int(std::ceil(340 * ratio)), int(std::ceil(300 * ratio))));
    EXPECT_TRUE(preview.copy(QRect(QPoint(0, 0), chart.size())) == chart);

    const QImage shown = b.grab().toImage();
    EXPECT_TRUE(ScreenPixels::ShowsPixelForPixel(shown, b, *b.Image(), preview));
    // Stretched from half the pixels, no block would differ inside.
    if (ratio == 2) {
      EXPECT_GT(ScreenPixels::DifferingBlocks(shown, ScreenPixels::WidgetPixels(shown, b, *b.Image())), 300);
    }
    const std::filesystem::path pictures = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "chart-builder" / ("ratio-" + factor);
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(shown.save(QString::fromStdString((pictures / "SmallAccumulation.png").string())));
    ClickOn(b.CancelBtn());
  });
}

// Open and OK, nothing changed: every chart keeps its bytes, also Tolv's
// own charts whose type or size the builder does not offer and the items it
// does not write, and charts of every type and size it saved itself.
TEST_F(ChartBuilderByHand, OpenAndOKLeavesEveryChartByteForByte) {
  std::vector<std::string> charts = FilesWithExtension(folder, ".chrt");
  ASSERT_EQ(charts.size(), 4u);
  for (const char* type : {"Line", "Table", "Column", "Area", "TableVariable", "ColumnVariable", "Pie"}) {
    for (const char* size : {"Portrait", "Landscape", "Sizable"}) {
      const std::string name = std::string(type) + size + ".chrt";
      WriteChartItems(folder, name,
                      {{"ChartType", type}, {"ChartSize", size}, {"LegendVisible", "1"},
                       {"DataFile", "AccumulationGraph.data"}, {"RunArrays", "Run1_A$|~Run2_A"}});
      charts.push_back(name);
    }
  }
  for (const std::string& name : charts) {
    const std::string before = Slurp(folder / name);
    EXPECT_EQ(Edit(name, [](TChartBuilder& b) { ClickOn(b.OKBtn()); }), name);
    EXPECT_EQ(Slurp(folder / name), before) << name;
  }
  EXPECT_TRUE(ui->fShown.size() == charts.size()) << "no message, no name asked";
}

// A type or size the builder does not offer stays in the file through other
// edits, until the person picks a type or a size.
TEST_F(ChartBuilderByHand, AChartTypeOrSizeNotOfferedIsKeptUntilOneIsPicked) {
  using Stored = std::pair<std::string, std::string>;  // ChartType, ChartSize
  const std::string chartFile = folder / "CashFlowGraph.chrt";
  auto stored = [&] {
    const std::vector<std::string> values = ReadFile(chartFile).Values();
    return std::pair(values.at(0), values.at(2));
  };
  ASSERT_EQ(stored(), Stored("AreaBar", "CustomSize|747|229"));
  Edit("CashFlowGraph.chrt", [](TChartBuilder& b) {
    EXPECT_EQ(b.PixelWidthLabel()->text(), "Pixel Width: 747") << "the preview draws the chart as stored";
    QTest::keyClicks(b.ChartTitleEdit(), " NOW");
    ClickOn(b.OKBtn());
  });
  EXPECT_EQ(stored(), Stored("AreaBar", "CustomSize|747|229"));
  EXPECT_EQ(ReadFile(chartFile).Values().at(3).substr(0, 13), "CASH FLOW NOW");

  Edit("CashFlowGraph.chrt", [](TChartBuilder& b) {
    ClickOn(b.LandscapeRadio());
    ClickOn(b.OKBtn());
  });
  EXPECT_EQ(stored(), Stored("AreaBar", "Landscape"));

  Edit("CashFlowGraph.chrt", [](TChartBuilder& b) {
    ClickOn(b.LineBtn());
    ClickOn(b.OKBtn());
  });
  EXPECT_EQ(stored(), Stored("Line", "Landscape"));
}

// An edit by hand and OK write back every item of the chart file that the
// builder does not write itself, after its own and in the file's order, with
// type and value as read; the preview drew the items saved, and the saved
// file draws as the file read would with the same change.
TEST_F(ChartBuilderByHand, AnEditKeepsEveryItemTheBuilderDoesNotWrite) {
  struct Row {
    const char* what;
    std::function<void(TChartBuilder&)> act;
    Items changes;
  };
  const Row rows[] = {
      {"title typed", [](TChartBuilder& b) { QTest::keyClicks(b.ChartTitleEdit(), " 2024"); },
       {{"ChartTitle",
         "ASSETS 2024$|~1$|~0$|~0$|~1$|~5$|~Helvetica$|~20$|~Times New Roman$|~12$|~helvetica$|~10$|~"}}},
      {"gridlines unticked", [](TChartBuilder& b) { ClickOn(b.GridLinesCheckBox()); }, {{"Gridlines", "0"}}},
      {"Landscape size", [](TChartBuilder& b) { ClickOn(b.LandscapeRadio()); }, {{"ChartSize", "Landscape"}}},
      {"Column type", [](TChartBuilder& b) { ClickOn(b.ColumnBtn()); },
       {{"ChartType", "Column"}, {"HorizontalScroll", "100"}, {"VerticalScroll", "100"}}},
  };
  const std::vector<FileItem> read = AssetsChartWithExtras(folder);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WriteItems(folder / "Extras.chrt", read);
    std::vector<FileItem> previewed;
    EXPECT_EQ(Edit("Extras.chrt",
                   [&](TChartBuilder& b) {
                     row.act(b);
                     const DataItems items = Definition(b);
                     previewed = DataFileEditorFixture::ItemsOf(items.names, items.types, items.values);
                     ClickOn(b.OKBtn());
                   }),
              "Extras.chrt");
    const std::vector<FileItem> saved = FileItems(folder / "Extras.chrt");
    EXPECT_EQ(saved, SavedAfter(read, row.changes));
    EXPECT_EQ(previewed, saved);
    WriteItems(folder / "Expected.chrt", Changed(read, row.changes));
    EXPECT_TRUE(chart.DrawChartFromFile(folder / "Extras.chrt")->Image() ==
                chart.DrawChartFromFile(folder / "Expected.chrt")->Image());
  }
}

// Tolv's assets chart, its title edited and saved, still draws with its
// 5-pixel pen and counts ages from 65; its builder's items alone, as the
// builder saved them before, draw a 1-pixel pen and years from 0.
TEST_F(ChartBuilderByHand, TheEditedAssetsChartKeepsItsPenAndItsAges) {
  Edit("AssetsGraph.chrt", [](TChartBuilder& b) {
    QTest::keyClicks(b.ChartTitleEdit(), " 2024");
    QApplication::processEvents();
    SaveScreen(b, "Assets after title typed");
    ClickOn(b.OKBtn());
  });
  const std::vector<FileItem> saved = FileItems(folder / "AssetsGraph.chrt");
  ASSERT_EQ(saved.size(), 26u);
  EXPECT_EQ(saved[3].value.substr(0, 11), "ASSETS 2024");
  EXPECT_EQ(std::vector<FileItem>(saved.begin() + 23, saved.end()),
            (std::vector<FileItem>{{"HorizontalLabelOffset", "variable##", "65"},
                                 {"VerticalLabelOffset", "variable##", "0"},
                                 {"PenSize", "variable##", "5"}}));
  const PenAndLabels edited = DrawnPenAndLabels(folder, "AssetsGraph.chrt");
  EXPECT_GE(edited.stroke, 5);
  EXPECT_TRUE(edited.agesFrom65);

  WriteItems(folder / "BuilderItemsOnly.chrt", std::vector<FileItem>(saved.begin(), saved.begin() + 23));
  const PenAndLabels lost = DrawnPenAndLabels(folder, "BuilderItemsOnly.chrt");
  EXPECT_LE(lost.stroke, 2);
  EXPECT_FALSE(lost.agesFrom65);
}

// A new chart begun from a loaded one ("Create New File" chosen in the chart
// popup) starts from what the controls show, and takes nothing that they do
// not show of the file they came from: not into the preview, not into its file.
TEST_F(ChartBuilderByHand, ANewChartTakesNothingUnshownOfTheChartBefore) {
  WriteItems(folder / "Extras.chrt", AssetsChartWithExtras(folder));
  const std::string saved = Edit("Extras.chrt", [this](TChartBuilder& b) {
    b.FileNamePopup()->setFocus();
    QTest::keyClick(b.FileNamePopup(), Qt::Key_Home);
    ASSERT_EQ(b.FileNamePopup()->currentText(), TChartBuilder::kCreateNewFile);
    EXPECT_EQ(Definition(b).Names(), kChartItemNames);
    ui->fModalScripts.push_back([](QWidget& dialog) {
      dialog.findChild<QLineEdit*>("FileNameEdit")->setText("New");
      FakeUI::PressButton(dialog, "OKBtn");
    });
    ClickOn(b.OKBtn());
  });
  ASSERT_EQ(saved, "New.chrt");
  const DataItems items = ReadFile(folder / saved);
  EXPECT_EQ(items.Names(), kChartItemNames);
  EXPECT_EQ(items.Values().at(3).substr(0, 8), "ASSETS$|") << "the title shown is the new chart's";
}

// A minimised builder stays open, modal, with its design, comes back when
// the application is raised and saves on OK.
void ChartBuilderByHand::MinimisedBuilderKeepsItsDesign() {
  QWidget application;  // the window the builder was opened from
  application.resize(400, 300);
  application.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&application)) << WindowWaits::NotExposed(&application);
  if (XServerChild::UnderX()) {
    ASSERT_TRUE(XServerChild::WaitForFrame(application))
        << "the window manager framed no window within 10 s, where it takes a moment: none runs, or a hang";
  }

  ModalByHand::ScopedQtUI qtUI;
  bool ended = false, cameBack = false;
  ModalByHand::AtNextModal([&](QWidget& window) {
    auto& b = dynamic_cast<TChartBuilder&>(window);
    EXPECT_FALSE(b.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    QTest::keyClicks(b.ChartTitleEdit(), " BY HAND");
    ClickOn(b.ColumnBtn());
    ASSERT_TRUE(ModalByHand::Minimise(b)) << ModalByHand::NotDone("minimise the builder");
    QTimer::singleShot(300, &b, [&, builder = &b] {
      TChartBuilder& b = *builder;
      EXPECT_FALSE(ended) << "the minimise ended the builder";
      ASSERT_TRUE(ModalByHand::RaiseApplication(application, b))
          << ModalByHand::NotDone("bring the builder back");
      cameBack = true;
      EXPECT_EQ(b.ChartTitleEdit()->text(), "ACCUMULATION BY HAND");
      EXPECT_TRUE(b.ColumnBtn()->isChecked());
      EXPECT_EQ(QApplication::activeModalWidget(), &b) << "still modal";
      ClickOn(b.OKBtn());
    });
  });
  std::string name = "AccumulationGraph.chrt";
  chart.EditChartFile(name);
  ended = true;
  EXPECT_TRUE(cameBack);
  EXPECT_EQ(name, "AccumulationGraph.chrt") << "closed with OK";
  const std::vector<std::string> values = ReadFile(folder / name).Values();
  EXPECT_EQ(values.at(0), "Column");
  EXPECT_EQ(values.at(3).substr(0, 20), "ACCUMULATION BY HAND");
}

TEST_F(ChartBuilderByHand, AMinimisedBuilderStaysOpenAndComesBackWithItsDesign) { MinimisedBuilderKeepsItsDesign(); }

TEST_F(ChartBuilderByHand, UnderAWindowManagerTheMinimisedBuilderComesBack) {
  if (XServerChild::UnderX()) return MinimisedBuilderKeepsItsDesign();
  const std::string why = XServerChild::RunThisTest(true);
  if (!why.empty()) GTEST_SKIP() << why;
}

}  // namespace
