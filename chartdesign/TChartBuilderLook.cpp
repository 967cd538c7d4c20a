/*
 * Turns clicks on the look controls into changed state on the form: style objects, the swatch, the
 * type buttons and the picture fields. DrawImage rebuilds the definition from that state, so a
 * command must finish its changes before calling it. Where a change affects which controls apply,
 * ShowTableControls runs in between.
 */
#include "chartdesign/TChartBuilder.h"

#include <QImageReader>

#include "chartdesign/ChartPictureFile.h"
#include "chartdesign/TChooseColorDlg.h"
#include "chartdesign/TChooseStyleDlg.h"
#include "foundation/Colors.h"
#include "foundation/GlobalsVy.h"
#include "foundation/NumberText.h"
#include "foundation/PixelStrings.h"
#include "platform/UIServices.h"

// How the chart looks: the text styles, the background colour, the legend
// and option boxes, the chart type and the picture placed on the chart.
// Every command ends with a redraw.

namespace {

constexpr std::int64_t kImageFileMessage = 38;

// The name filter of the formats this platform reads.
std::string PictureFilter() {
  std::string patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns += (patterns.empty() ? "*." : " *.") + format.toStdString();
  return "Pictures (" + patterns + ")";
}

void ReportImageFailure() {
  // The dialog takes no argument: the message number travels in this global, and is cleared
  // afterwards so that it does not linger.
  GlobalsVy::gConflictType = kImageFileMessage;
  GlobalsVy::PoseConflictDialog();
  GlobalsVy::gConflictType = 0;
}

}  // namespace

void TChartBuilder::DoStyleBtn(TItemStyle& style, bool showWrap) {
  EditItemStyle(style, showWrap);
  DrawImage();
}

void TChartBuilder::BackgroundColorBtnClick() {
  const std::int64_t id = ChooseColorID();
  BackgroundColorBtn()->SetFillColor(ViewConst::GetColorByID(id));
  // The ID goes where the ChartBackgroundColor reader also puts it, since the fill holds only the
  // colour.
  BackgroundColorBtn()->setToolTip(QString::fromStdString(GlobalsVy::Int2Str(id)));
  DrawImage();
}

void TChartBuilder::LegendCheckBoxClick() {
  ShowTableControls();
  DrawImage();
}

void TChartBuilder::OptionCheckBoxClick() { DrawImage(); }

void TChartBuilder::AllChartBtnsUp() {
  for (FormBevelButton* button :
       {TableVariableBtn(), ColumnVariableBtn(), PieBtn(), LineBtn(), TableBtn(), ColumnBtn(), AreaBtn()})
    button->setChecked(false);
}

void TChartBuilder::SelectChartType(FormBevelButton* button) {
  // The buttons are separate toggles, so all go up before the chosen one goes down.
  AllChartBtnsUp();
  button->setChecked(true);
  HorizontalScrollbar()->setValue(100);
  VerticalScrollbar()->setValue(100);
  ShowTableControls();
  DrawImage();
}

void TChartBuilder::ImageBtnClick() {
  const std::string path = UI().ChooseOpenFile("Image", fDirectoryName, PictureFilter());
  if (path.empty()) return;
  const ChartPictureFile::Result read = ChartPictureFile::ReadFile(path);
  if (read.outcome == ChartPictureFile::Outcome::kNoPicture) return;  // nothing to say
  if (read.outcome == ChartPictureFile::Outcome::kRefused) {
    ReportImageFailure();
    return;
  }
  // Reached only with a picture in hand, so a cancelled or failed choice leaves the previous
  // picture and its size untouched.
  fPictureData = ViewConst::PictureToPixelString(read.picture);
  fPictureHeight = read.picture->Height();
  fPictureWidth = read.picture->Width();
  DrawImage();
}
