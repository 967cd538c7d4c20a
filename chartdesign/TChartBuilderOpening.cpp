#include "chartdesign/TChartBuilder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "chart/ChartDesignRegistry.h"
#include "chartdesign/PreviewScale.h"
#include "foundation/Colors.h"
#include "foundation/DialogBracket.h"
#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/Translocation.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/ListBoxes.h"
#include "platform/UIServices.h"

// The opening, the preview and the reactions to the two file popups, the
// chart size and the data file's Edit button.

namespace {

// The names of the folder's files (folders skipped) whose extension, in
// lower case, is chartExtension or dataExtension, each in name order
// ignoring case.
void ListChartFolder(const std::string& folder, std::vector<std::string>& charts, std::vector<std::string>& data) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->is_directory(error)) continue;
    const std::string name = entry->path().filename().string();
    const std::string extension = ViewConst::ExtractFileExt(name);
    if (Utf8::EqualsIgnoreCase(extension, ".chrt")) charts.push_back(name);
    if (Utf8::EqualsIgnoreCase(extension, ".data")) data.push_back(name);
  }
  auto byFoldedName = [](const std::string& a, const std::string& b) { return Utf8::Folded(a) < Utf8::Folded(b); };
  std::sort(charts.begin(), charts.end(), byFoldedName);
  std::sort(data.begin(), data.end(), byFoldedName);
}

// Copies the chart picture into the top-left corner of the preview at the
// fitted size, nearest pixel. Chart pictures are opaque (drawn on white), so
// copying gives what drawing over the grey would, at a fraction of the cost
// of the painter's scaled drawing.
void CopyFitted(const QImage& chart, QImage& preview, PreviewScale::Size fit) {
  const QImage source = chart.format() == preview.format() ? chart : chart.convertToFormat(preview.format());
  const int width = std::min(fit.width, preview.width());
  const int height = std::min(fit.height, preview.height());
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x)
    columns[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * source.width() / fit.width);
  for (int y = 0; y < height; ++y) {
    const int sourceRow = static_cast<int>(static_cast<long long>(y) * source.height() / fit.height);
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sourceRow));
    auto* out = reinterpret_cast<QRgb*>(preview.scanLine(y));
    for (int x = 0; x < width; ++x) out[x] = in[columns[static_cast<std::size_t>(x)]];
  }
}

void FillPopup(QComboBox& popup, const char* firstRow, const std::vector<std::string>& names) {
  popup.addItem(firstRow);
  for (const std::string& name : names) popup.addItem(QString::fromStdString(name));
}

}  // namespace

void TChartBuilder::Init(const std::string& fileName) {
  fChartPicture.reset();
  fDrawEnabled = false;
  fRunListNames.Clear();
  fRunListColors.Clear();
  fItemsRead.reset();
  ListBoxes::SetCheckColumn(*RunListBox(), 0);
  fFileName = fileName;

  // The current chart's folder, else "Simulation" beside the program, which
  // the current chart then keeps.
  VyChart* current = ViewConst::gVyChart;
  std::string folder = current ? current->fChartFolder : std::string();
  if (folder.empty()) folder = ViewConst::GetApplicationPath() + "Simulation";
  DialogWidthSeparator()->hide();
  DialogHeightSeparator()->hide();
  if (current) current->fChartFolder = folder;
  fDirectoryName = folder + ViewConst::GetPathSeparator();
  ViewConst::ForceDirectories(fDirectoryName, true);

  std::vector<std::string> charts, data;
  ListChartFolder(folder, charts, data);
  FillPopup(*FileNamePopup(), kCreateNewFile, charts);
  FileNamePopup()->setCurrentIndex(
      static_cast<int>(std::max<std::int64_t>(0, ViewConst::IndexOfFileName(*FileNamePopup(), fFileName))));
  FillPopup(*DataFilePopup(), kSelectDataFile, data);
  DataFilePopup()->setCurrentIndex(0);

  for (TItemStyle* style : {&fChartTitleStyle, &fHorizontalLabelStyle, &fVerticalLabelStyle, &fLegendStyle,
                            &fColumnNameStyle, &fColumnDataStyle})
    style->Init();
  ReadChart();
  ShowTableControls();
  fDrawEnabled = true;
  DrawImage();
  NoteShownDefinition();
}

void TChartBuilder::DrawImage() {
  if (!fDrawEnabled) return;
  VyStringListPtr names, types, values;
  ChartToDataFile(names, types, values);

  // The preview and the chart are drawn at the canvas's screen's pixels. The
  // last preview's picture is drawn over when nothing else holds it.
  const double ratio = Image()->devicePixelRatioF();
  PicturePtr preview = fChartPicture;
  if (!preview || preview.use_count() > 2 || preview->Width() != Image()->width() ||
      preview->Height() != Image()->height() || preview->Ratio() != ratio)
    preview = Picture::Make(Image()->width(), Image()->height(), ratio);
  if (!preview) return;
  preview->Image().fill(ViewConst::GetColor("200.200.200"));

  // Without a current chart the builder draws through its own chart object,
  // and data not yet read is drawn as a chart without data.
  VyChart& chart = ViewConst::gVyChart ? *ViewConst::gVyChart : fPreviewChart;
  chart.fPixelRatio = ratio;
  auto orEmpty = [](const VyStringListPtr& list) { return list ? list : std::make_shared<VyStringList>(); };
  const PicturePtr drawn = chart.DrawChart(names, types, values, orEmpty(fDataFileNames), orEmpty(fDataFileTypes),
                                           orEmpty(fDataFileValues));
  int width = 0, height = 0;
  if (drawn && drawn->Width() > 0 && drawn->Height() > 0) {
    width = drawn->Width();
    height = drawn->Height();
    // Fitted pixel for pixel: at the preview's ratio the chart's pixels are
    // its units times the ratio.
    const QImage& pixels = drawn->Image();
    QImage& shown = preview->Image();
    CopyFitted(pixels, shown, PreviewScale::Fit(pixels.width(), pixels.height(), shown.width(), shown.height()));
  }
  PixelWidthLabel()->setText(QString("Pixel Width: %1").arg(width));
  PixelHeightLabel()->setText(QString("Pixel Height: %1").arg(height));
  fChartPicture = preview;
  // The canvas paints an opaque background, so a repaint of the window alone
  // leaves it out: the canvas itself is asked to show the new picture.
  Image()->update();
}

void TChartBuilder::FileNamePopupChange() {
  if (!fDrawEnabled) return;
  // "Create New File" keeps what the controls show as the new chart's start,
  // but nothing of the file they came from that they do not show.
  if (Utf8::EqualsIgnoreCase(FileNamePopup()->currentText().toStdString(), kCreateNewFile))
    fItemsRead.reset();
  else
    ReadChart();
  DrawImage();
  NoteShownDefinition();
}

void TChartBuilder::DataFilePopupChange() {
  fKeptDataLink.reset();  // another data file, or none, was chosen
  if (!fDrawEnabled) return;
  ReadDataFromFile(DataFilePopup()->currentText().toStdString(), nullptr, nullptr, nullptr);
  DrawImage();
}

void TChartBuilder::ChartSizeChanged() {
  if (!fDrawEnabled) return;
  ShowTableControls();
  DrawImage();
}

void TChartBuilder::EditDataBtnClick() {
  if (DataFilePopup()->currentIndex() <= 0) {
    UI().MessageBox("First select a data file to edit using the popup menu to the left.");
    return;
  }
  // The editor comes through the chart-design dialogs; however it closes,
  // the chart is read again from its file.
  if (ChartDesignDialogs* dialogs = ChartDesignRegistry::Dialogs())
    dialogs->EditDataFile(fDirectoryName + DataFilePopup()->currentText().toStdString());
  fDrawEnabled = false;
  ReadChart();
  ShowTableControls();
  fDrawEnabled = true;
  DrawImage();
  NoteShownDefinition();
}
