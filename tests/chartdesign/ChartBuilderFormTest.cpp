/*
 * Pins down the chart builder's form as its constructor leaves it: the controls, their places and
 * start values, the painting of the preview and the answer to moves and clicks. These tests create
 * TChartBuilder directly and never call Init, so no folder or chart is involved. The last test
 * goes through VyChart::EditChartFile instead, which finds the builder through the registered
 * dialogs; the fixture registers them before the test and clears them after it. There a queued
 * script acts as the user while the dialog is open.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ChartDesignSupport.h"
#include "chart/ChartDesignRegistry.h"
#include "chart/VyChart.h"
#include "chartdesign/ChartDesignOpeners.h"
#include "chartdesign/TChartBuilder.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

TEST(ChartBuilderForm, EveryControlInCreationOrderWithItsPlace) {
  TChartBuilder builder;
  const char* names[] = {
      "OKBtn", "CancelBtn", "StaticText1", "StaticText2", "VariableRadio", "ArrayRadio", "TableVariableBtn",
      "ColumnVariableBtn", "PieBtn", "LineBtn", "TableBtn", "ColumnBtn", "AreaBtn", "StaticText3", "FileNamePopup",
      "StaticText4", "DataFilePopup", "StaticText5", "ChartTitleEdit", "ChartTitleStyleBtn", "StaticText6",
      "HorizontalLabelEdit", "HorizontalLabelStyleBtn", "StaticText7", "VerticalLabelEdit", "VerticalLabelStyleBtn",
      "PictureGroupBox", "NoneRadio", "TopLeftRadio", "TopRightRadio", "BottomLeftRadio", "BottomRightRadio",
      "StretchCheckBox", "ImageBtn", "Image", "RunListBoxLabel", "RunListBox", "UpBtn", "DownBtn", "RunGroupBox",
      "ThisRunRadio", "LastRunRadio", "AllRunsRadio", "RunColorBtn", "RunNameLabel", "RunNameEdit",
      "ColumnNameLabel", "ColumnNameStyleBtn", "ColumnDataLabel", "ColumnDataStyleBtn", "LegendCheckBox",
      "GridLinesCheckBox", "LogrithmicCheckBox", "LegendTitleEdit", "LegendStyleBtn", "BackgroundColorBtn",
      "BackgroundColorLabel", "StartScaleAtMinimumValueCheckBox", "NameRowHeightLabel", "NameRowScrollbar",
      "SizeGroupBox", "PortraitRadio", "LandscapeRadio", "SizableRadio", "HorizontalScrollerLabel",
      "VerticalScrollerLabel", "DialogWidthSeparator", "DialogHeightSeparator", "VerticalScrollbar",
      "HorizontalScrollbar", "PixelWidthLabel", "PixelHeightLabel", "StaticText9", "StaticText10", "MarginT",
      "StaticText11", "MarginL", "StaticText12", "MarginB", "StaticText13", "MarginR", "EditDataBtn"};
  // Guards the list itself: the loop below would pass just as well if a name were dropped from it.
  EXPECT_EQ(std::size(names), 82u);
  for (const char* name : names) EXPECT_NE(builder.Find(name), nullptr) << name;

  EXPECT_EQ(builder.windowTitle().toStdString(), "Chart Builder");
  EXPECT_EQ(builder.size(), QSize(765, 633));
  EXPECT_EQ(builder.DefaultButton(), builder.OKBtn());
  EXPECT_EQ(builder.CancelButton(), builder.CancelBtn());
  EXPECT_FALSE(builder.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(builder.Bounds(builder.ThisRunRadio()).topLeft(), QPoint(465, 195));
  EXPECT_EQ(builder.Bounds(builder.PixelHeightLabel()), QRect(607, 521, 122, 20));
  EXPECT_EQ(builder.Bounds(builder.MarginR()).topLeft(), QPoint(716, 560));
  EXPECT_EQ(builder.Bounds(builder.RunColorBtn()), QRect(705, 195, 24, 24));
  // Qt keeps radio buttons exclusive among those with the same parent. Inside its own group box a
  // run mode can be ticked without clearing the chart size or the picture position.
  EXPECT_EQ(builder.ThisRunRadio()->parentWidget(), builder.RunGroupBox());
}

TEST(ChartBuilderForm, ControlsStartAsDesigned) {
  TChartBuilder builder;
  for (FormBevelButton* type : {builder.TableVariableBtn(), builder.ColumnVariableBtn(), builder.PieBtn(),
                                builder.LineBtn(), builder.TableBtn(), builder.ColumnBtn(), builder.AreaBtn()}) {
    EXPECT_TRUE(type->isCheckable()) << type->objectName().toStdString();
    // Exactly one type starts down, ColumnVariable, which is also the type a new chart is drawn
    // with.
    EXPECT_EQ(type->isChecked(), type == builder.ColumnVariableBtn()) << type->objectName().toStdString();
    // A click on a type button must not take the keyboard focus from the field the user is typing
    // in.
    EXPECT_EQ(type->focusPolicy(), Qt::NoFocus);
  }
  // One radio from each set: data type, picture position, run mode and chart size.
  for (QRadioButton* on : {builder.VariableRadio(), builder.NoneRadio(), builder.ThisRunRadio(), builder.SizableRadio()})
    EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
  for (QRadioButton* off : {builder.ArrayRadio(), builder.TopLeftRadio(), builder.LastRunRadio(),
                            builder.AllRunsRadio(), builder.PortraitRadio(), builder.LandscapeRadio()})
    EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
  // The test asks isHidden, not isVisible, because in a form that was never shown isVisible is
  // false for every control.
  for (QWidget* hidden : {static_cast<QWidget*>(builder.RunListBox()), static_cast<QWidget*>(builder.RunListBoxLabel()),
                          static_cast<QWidget*>(builder.RunGroupBox())})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  EXPECT_FALSE(builder.UpBtn()->isEnabled());
  EXPECT_FALSE(builder.DownBtn()->isEnabled());
  EXPECT_FALSE(builder.UpBtn()->isCheckable());
  const std::vector<std::string> margins = {builder.MarginT()->text().toStdString(),
                                            builder.MarginL()->text().toStdString(),
                                            builder.MarginB()->text().toStdString(),
                                            builder.MarginR()->text().toStdString()};
  // The order is top, left, bottom, right: 40 above and below, 80 at the sides.
  EXPECT_EQ(margins, (std::vector<std::string>{"40", "80", "40", "80"}));
  for (QSlider* slider : {builder.NameRowScrollbar(), builder.HorizontalScrollbar(), builder.VerticalScrollbar()}) {
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 200);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(slider->pageStep(), 20);
    // While the user drags, a slider without tracking holds its value back until the release, so a
    // drag costs one redraw instead of one per step.
    EXPECT_FALSE(slider->hasTracking()) << "reports only on release";
  }
  EXPECT_EQ(builder.PixelWidthLabel()->text().toStdString(), "Pixel Width: 0");
  EXPECT_EQ(builder.PixelHeightLabel()->text().toStdString(), "Pixel Height: 0");
  EXPECT_EQ(builder.BackgroundColorBtn()->FillColor(), QColor(Qt::white));
  // The tool tip carries the colour ID as text, so an empty one means that no ID has been set,
  // although the swatch already shows white.
  EXPECT_EQ(builder.BackgroundColorBtn()->toolTip().toStdString(), "");
  EXPECT_EQ(builder.StaticText2()->palette().color(QPalette::WindowText), QColor(128, 0, 0));
  // Drawing stays off until Init has filled the controls; otherwise each value set on the way
  // would start a drawing.
  EXPECT_FALSE(builder.fDrawEnabled);
  EXPECT_EQ(builder.fChartPicture, nullptr);
}

TEST(ChartBuilderForm, PaintShowsThePreviewAtTheOriginUnscaled) {
  TChartBuilder builder;
  const QColor erased = builder.Image()->grab().toImage().pixelColor(10, 10);
  // Compares two far points of the empty canvas, so the test needs no knowledge of the background
  // colour.
  EXPECT_EQ(builder.Image()->grab().toImage().pixelColor(342, 342), erased) << "no preview: nothing drawn";

  // The picture is as large as the canvas, 343 by 343, so its last pixel is 342, 342. A shift
  // would lose one of the marked corners.
  builder.fChartPicture = Picture::Make(343, 343);
  builder.fChartPicture->Image().fill(QColor(200, 200, 200));
  builder.fChartPicture->SetPixel(0, 0, qRgb(255, 0, 0));
  builder.fChartPicture->SetPixel(342, 342, qRgb(0, 0, 255));
  // A single green pixel beside the red one reveals scaling, which would spread, move or blend the
  // two.
  builder.fChartPicture->SetPixel(1, 0, qRgb(0, 255, 0));
  const QImage shown = builder.Image()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(1, 0), QColor(0, 255, 0));
  EXPECT_EQ(shown.pixelColor(342, 342), QColor(0, 0, 255));
  EXPECT_EQ(shown.pixelColor(100, 100), QColor(200, 200, 200));
}

TEST(ChartBuilderForm, MovedUnderTheToolbarAndBackgroundClicksPassThrough) {
  ScopedFakeUI fake;
  TChartBuilder builder;
  // Starts well below the limit, so that the next call is a real move of a shown window.
  builder.setGeometry(QRect(QPoint(50, 200), builder.size()));
  builder.show();
  builder.setGeometry(QRect(QPoint(50, 79), builder.size()));
  // The asked top of 79 is one pixel above the limit of 80 and is pushed down to it; the left edge
  // and the size stay as asked.
  EXPECT_EQ(builder.geometry(), QRect(50, 80, 765, 633));

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(90, 250), QPointF(90, 250), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&builder, &press);
  // A mouse event starts out accepted, so false here means that the form declined it and left it
  // to whatever lies behind.
  EXPECT_FALSE(press.isAccepted());
}

class ChartBuilderOpening : public ::testing::Test {
protected:
  void SetUp() override { RegisterChartDesignDialogs(); }
  // The registry outlives a test, so it is emptied to keep these dialogs from reaching the next
  // one.
  void TearDown() override { ChartDesignRegistry::Register(nullptr); }
};

TEST_F(ChartBuilderOpening, CancelByButtonOrKeyKeepsTheNameAndWritesNothing) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tolv-builder-cancel";
  std::filesystem::create_directories(folder);
  for (const FakeUIServices::ModalScript& cancel : {FakeUI::Press("CancelBtn"), FakeUI::Key(Qt::Key_Escape)}) {
    // A fresh fake for each way of cancelling, so that fShown counts the windows of this round
    // only.
    ScopedFakeUI fake;
    std::string closedWith;
    // The script must be queued before EditChartFile, which returns only after the dialog has
    // closed.
    fake->fModalScripts.push_back([&](QWidget& window) {
      cancel(window);
      // Read after the cancel and still inside the script, the only place where the test can reach
      // the window. Escape must leave the same button name as the click.
      closedWith = dynamic_cast<TChartBuilder&>(window).fBtnName;
    });
    VyChart chart;
    chart.Init(folder.string());
    std::string name = "Sales.chrt";
    chart.EditChartFile(name);
    EXPECT_EQ(closedWith, "CancelBtn");
    EXPECT_EQ(name, "Sales.chrt");
    ASSERT_EQ(fake->fShown.size(), 1u);
    EXPECT_EQ(fake->fShown[0].text, "Chart Builder");
  }
  // Checked after both rounds, so neither way of cancelling may leave a file behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

}  // namespace
