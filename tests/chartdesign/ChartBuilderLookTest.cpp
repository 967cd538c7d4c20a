/*
 * Drives an opened chart builder through its appearance controls: title and legend styles,
 * background colour, chart type and background picture. A modal dialog runs inside the click that
 * opens it, so a test first queues a script in fModalScripts, or a path in fChosenPaths, and then
 * clicks. Results are read from the builder's fields, from its widgets and from the values of the
 * chart definition built from it. The picture tests share a fixture that adds image files to the
 * builder's own folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include <QCheckBox>
#include <QRadioButton>

#include "ChartBuilderFixture.h"
#include "ChartDesignSupport.h"
#include "foundation/Colors.h"
#include "tests/common/QtMessages.h"

namespace {

using namespace ChartBuilderFixture;

// The palette point of a colour ID in the picker.
FakeUIServices::ModalScript PickColour(int id) {
  // The grid is looked up only when the script runs, because the picker does not exist until then.
  return [id](QWidget& picker) { ChartDesignSupport::Click(picker.findChild<QWidget*>("PickColorGrid"), PaletteCell(id)); };
}

// Members are built in the order declared, so the folder and the fake UI exist before the builder
// opens, and they outlive it on destruction.
struct OpenBuilder {
  OpenBuilder() { Open(b, folder, ""); }
  ChartFolder folder;
  ScopedFakeUI ui;
  TChartBuilder b;
};

TEST(ChartBuilderLook, TheStyleDialogEditsTheStyleOnOKOnly) {
  OpenBuilder o;
  TItemStyle& style = o.b.fChartTitleStyle;
  // The style's own text is not set here; after OK, fText must hold what the title field says.
  o.b.ChartTitleEdit()->setText("kept");
  // A justification of 0 has no radio of its own in this test: the dialog shows it as centred, and
  // OK writes it back as 1.
  style.fJustification = 0;
  style.fWindowsFontName = "Windows font";
  bool centred = false;
  o.ui->fModalScripts.push_back([&](QWidget& dialog) {
    centred = dialog.findChild<QRadioButton*>("CenterRadio")->isChecked();
    dialog.findChild<QCheckBox*>("BoldCheckBox")->setChecked(true);
    FakeUI::PressButton(dialog, "OKBtn");
  });
  o.b.ChartTitleStyleBtn()->click();
  EXPECT_TRUE(centred);
  EXPECT_EQ(style.fJustification, 1);
  EXPECT_TRUE(style.fBold);
  EXPECT_EQ(style.fText, "kept");
  EXPECT_EQ(style.fWindowsFontName, "Windows font");

  // Both edits differ from the stored style, so a Cancel that stored anything would show up as
  // italic or as a justification other than 1.
  o.ui->fModalScripts.push_back([](QWidget& dialog) {
    dialog.findChild<QCheckBox*>("ItalicCheckBox")->setChecked(true);
    dialog.findChild<QRadioButton*>("LeftRadio")->setChecked(true);
    FakeUI::PressButton(dialog, "CancelBtn");
  });
  o.b.ChartTitleStyleBtn()->click();
  EXPECT_FALSE(style.fItalic);
  EXPECT_EQ(style.fJustification, 1);
}

TEST(ChartBuilderLook, TheWrapBoxIsOfferedAsEachStyleButtonSays) {
  OpenBuilder o;
  // Opens the dialog behind a button and reports whether its wrap box is offered. isHidden asks
  // about the box itself, whatever the state of its parents. The script leaves through OK, so the
  // style is stored each time, which the check of the kept fWrap flag relies on.
  auto wrapShown = [&o](QPushButton* button) {
    bool shown = false;
    o.ui->fModalScripts.push_back([&shown](QWidget& dialog) {
      shown = !dialog.findChild<QCheckBox*>("WrapCheckBox")->isHidden();
      FakeUI::PressButton(dialog, "OKBtn");
    });
    button->click();
    return shown;
  };
  o.b.fLegendStyle.fWrap = true;
  EXPECT_FALSE(wrapShown(o.b.LegendStyleBtn()));
  EXPECT_TRUE(o.b.fLegendStyle.fWrap) << "a hidden box keeps the flag";
  EXPECT_TRUE(wrapShown(o.b.ColumnDataStyleBtn()));
  EXPECT_FALSE(wrapShown(o.b.ColumnNameStyleBtn()));
  // The same button offers wrapping once the chart is a table, so the choice depends on the chart
  // type at the time of the click.
  o.b.TableBtn()->setChecked(true);
  EXPECT_TRUE(wrapShown(o.b.ColumnNameStyleBtn()));
}

TEST(ChartBuilderLook, ThePickedBackgroundColourIsShownKeptAndDrawn) {
  OpenBuilder o;
  o.ui->fModalScripts.push_back(PickColour(12));
  ChartDesignSupport::Click(o.b.BackgroundColorBtn(), {3, 3});
  EXPECT_EQ(o.b.BackgroundColorBtn()->FillColor(), ViewConst::GetColorByID(12));
  EXPECT_EQ(o.b.BackgroundColorBtn()->toolTip(), "12");
  // The definition stores the colour as its ID in text, at index 1 counted from 0.
  EXPECT_EQ(Definition(o.b).Values()[1], "12");
}

TEST(ChartBuilderLook, AChartTypeClickLeavesOnlyItsButtonDownAndTheSizesInTheMiddle) {
  OpenBuilder o;
  // The second pass clicks a button that is already down, which must not release it.
  for (int click = 0; click < 2; ++click) {
    ChartDesignSupport::Click(o.b.PieBtn(), {5, 5});
    for (FormBevelButton* button : {o.b.TableVariableBtn(), o.b.ColumnVariableBtn(), o.b.PieBtn(), o.b.LineBtn(),
                                    o.b.TableBtn(), o.b.ColumnBtn(), o.b.AreaBtn()})
      EXPECT_EQ(button->isChecked(), button == o.b.PieBtn()) << button->objectName().toStdString();
    EXPECT_EQ(o.b.HorizontalScrollbar()->value(), 100);
    EXPECT_EQ(o.b.VerticalScrollbar()->value(), 100);
    // Moves the scrollbar off 100, so the next pass proves that the click itself puts it back.
    o.b.HorizontalScrollbar()->setValue(3);
  }
  o.b.LegendCheckBox()->setChecked(true);
  EXPECT_TRUE(IsShown(o.b.LegendTitleEdit())) << "the legend box brings its title";
}

class ChartBuilderPicture : public ::testing::Test {
protected:
  // Writes a picture in which every pixel has index 0 of a one-colour table, and returns its path.
  // The format is passed to save explicitly, so the name's suffix does not choose it.
  std::string WritePicture(const std::string& name, int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorCount(1);
    // In hex 10, 20 and 30 are 0A, 14 and 1E, which gives the first pixel the text 0A141E that the
    // pixel string must start with.
    image.setColor(0, qRgb(10, 20, 30));
    image.fill(0);
    image.save(QString::fromStdString(o.folder / name), format);
    return o.folder / name;
  }
  OpenBuilder o;
};

TEST_F(ChartBuilderPicture, APictureIsKeptAsAPixelStringWithItsSize) {
  for (const char* format : {"PNG", "BMP"}) {
    o.ui->fChosenPaths.push_back(WritePicture(std::string("small.") + format, 40, 30, format));
    o.b.ImageBtn()->click();
    EXPECT_EQ(o.b.fPictureWidth, 40) << format;
    EXPECT_EQ(o.b.fPictureHeight, 30) << format;
    EXPECT_EQ(o.b.fPictureData.substr(0, 6), "0A141E") << format;
    // The height comes before the width here: 30, then 40.
    EXPECT_EQ(Definition(o.b).Values()[11], "0|30|40|0") << "None stays on";
    // Emptied so that the BMP pass cannot succeed on pixels left by the PNG pass.
    o.b.fPictureData.clear();
  }
  EXPECT_EQ(MessagesShown(*o.ui), std::vector<std::string>{});
}

TEST_F(ChartBuilderPicture, CancelOrAFileThatIsNoPictureChangesNothing) {
  PutFile(o.folder / "notes.txt", "no picture");
  // The empty path stands for a cancelled file dialog; each of the two clicks below takes one
  // entry.
  o.ui->fChosenPaths = {"", o.folder / "notes.txt"};
  o.b.ImageBtn()->click();
  o.b.ImageBtn()->click();
  EXPECT_EQ(o.b.fPictureData, "");
  EXPECT_EQ(o.b.fPictureWidth, 0);
  EXPECT_EQ(MessagesShown(*o.ui), std::vector<std::string>{});
}

// Refused with message 38: a picture that says it is too large, one that
// says 1 x 1 but decodes to its 5000 x 5000 screen (a 35-byte GIF), and
// files that are no regular file or are missing.
TEST_F(ChartBuilderPicture, APictureTooLargeOrAFileThatCannotBeReadIsRefused) {
  const std::string gif = o.folder / "screen.gif";
  PutFile(gif, QByteArray::fromHex("47494638396188138813800000ff00000000ff2c00000000010001000002024401003b")
                   .toStdString());
  const std::string fifo = o.folder / "pipe.png";
  // A blocking open of a pipe without a writer would wait for ever, so the builder has to refuse
  // it before reading. The assertion stops the test if the pipe could not be made.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(o.folder / "folder.png");
  const std::string paths[] = {WritePicture("huge.png", 4000, 4000, "PNG"), gif, fifo, o.folder / "folder.png",
                               o.folder / "missing.png"};
  for (const std::string& path : paths) {
    // The GIF's screen is more than the decoders may allocate, and Qt says so.
    std::optional<QtMessages::Expect> overLimit;
    // The optional keeps the expectation alive to the end of the GIF's pass only; the other paths
    // run without one.
    if (path == gif)
      overLimit.emplace("QImageIOHandler: Rejecting image as it exceeds the current allocation limit of 32 megabytes");
    // Cleared so that each path is judged by its own message alone.
    o.ui->fShown.clear();
    o.ui->fChosenPaths.push_back(path);
    o.b.ImageBtn()->click();
    EXPECT_EQ(MessagesShown(*o.ui), std::vector<std::string>{"Cannot open or read image file."}) << path;
    EXPECT_EQ(o.b.fPictureData, "");
    EXPECT_EQ(o.b.fPictureWidth, 0);
  }
}

}  // namespace
