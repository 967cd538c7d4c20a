#include "chartdesign/TChartBuilder.h"

#include <set>
#include <string>

#include <QLineEdit>

#include "chart/ElementSeparator.h"
#include "chartdesign/TFileNameDlg.h"
#include "foundation/DialogBracket.h"
#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/MessageModal.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/Utf8.h"
#include "platform/ListBoxes.h"

// Saving the chart definition, and OK, which saves: the builder closes only
// once its design is in a file.

namespace {

constexpr const char* kChartItemType = "variable##";
constexpr std::int64_t kCannotCreateChartMessage = 27;
constexpr std::int64_t kReplaceChartMessage = 31;

std::string TickText(const QCheckBox* box) { return box->isChecked() ? "1" : "0"; }

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

// The style's text taken from its field, then the whole style as text.
std::string StyleText(TItemStyle& style, const QLineEdit* edit) {
  style.fText = TextOf(edit);
  return style.Write();
}

void AddSavedRunPart(std::string& joined, const std::string& part, bool first) {
  if (!first) joined += kElementSeparator;
  joined += part;
}

bool SameEntries(const StrList& a, const StrList& b) {
  if (a.CountStr() != b.CountStr()) return false;
  for (std::int64_t i = 1; i <= a.CountStr(); ++i)
    if (a.GetStr(i) != b.GetStr(i)) return false;
  return true;
}

// The items of the chart file as read whose names the builder did not
// write, after its own and in the file's order, with their types and values.
void AddItemsNotWritten(const TChartBuilder::ItemsRead& read, VyStringList& names, VyStringList& types,
                        VyStringList& values) {
  std::set<std::string> written;
  for (std::int64_t i = 1; i <= names.CountStr(); ++i) written.insert(names.GetStr(i));
  for (std::int64_t i = 1; i <= read.names->CountStr(); ++i) {
    if (written.contains(read.names->GetStr(i))) continue;
    names.AddStr(read.names->GetStr(i));
    types.AddStr(read.types->GetStr(i));
    values.AddStr(read.values->GetStr(i));
  }
}

void ShowMessage(std::int64_t id) {
  GlobalsVy::gConflictType = id;
  GlobalsVy::PoseConflictDialog();
  GlobalsVy::gConflictType = 0;
}

// The name typed into a fresh name dialog with the chart extension forced
// on; "" when the dialog was not closed with OK.
std::string AskChartFileName() {
  ViewConst::DialogStart("FileNameDlg");
  TFileNameDlg dialog;
  QLineEdit* edit = dialog.Control<QLineEdit>("FileNameEdit");
  edit->setText("Untitled.chrt");
  ViewConst::ModalScriptShow(dialog);
  std::string name;
  if (Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) name = ViewConst::ChangeFileExt(TextOf(edit), ".chrt");
  ViewConst::DialogEnd(&dialog);
  return name;
}

}  // namespace

void TChartBuilder::OKBtn_Action() {
  // Saved while still shown: a design that did not reach its file stays in
  // the builder, and the opener keeps its name.
  if (!WriteChart()) return;
  hide();
  fBtnName = "OKBtn";
}

void TChartBuilder::ChartToDataFile(VyStringListPtr& names, VyStringListPtr& types, VyStringListPtr& values) {
  names = std::make_shared<VyStringList>();
  types = std::make_shared<VyStringList>();
  values = std::make_shared<VyStringList>();
  auto add = [&](const char* name, const std::string& value) {
    names->AddStr(name);
    types->AddStr(kChartItemType);
    values->AddStr(value);
  };

  std::string chartType;
  for (const auto& [button, type] : ChartTypeButtons()) {
    if (button->isChecked()) {
      chartType = type;
      break;
    }
  }
  add("ChartType", chartType.empty() ? fKeptChartType : chartType);
  add("ChartBackgroundColor", BackgroundColorBtn()->toolTip().toStdString());
  add("ChartSize", PortraitRadio()->isChecked()    ? "Portrait"
                   : LandscapeRadio()->isChecked() ? "Landscape"
                   : SizableRadio()->isChecked() || fKeptChartSize.empty() ? "Sizable"
                                                                           : fKeptChartSize);
  add("ChartTitle", StyleText(fChartTitleStyle, ChartTitleEdit()));
  add("HorizontalLabel", StyleText(fHorizontalLabelStyle, HorizontalLabelEdit()));
  add("VerticalLabel", StyleText(fVerticalLabelStyle, VerticalLabelEdit()));
  add("Legend", StyleText(fLegendStyle, LegendTitleEdit()));
  add("LegendVisible", TickText(LegendCheckBox()));
  add("Gridlines", TickText(GridLinesCheckBox()));
  add("LogrithmicScale", TickText(LogrithmicCheckBox()));
  add("StartScaleAtMinimumValue", TickText(StartScaleAtMinimumValueCheckBox()));

  // Position 0 also when no radio is on (a loaded position outside 0 to 4
  // turns all five off): no place was chosen, so no picture is placed.
  std::int64_t position = 0;
  const std::vector<QRadioButton*> radios = PicturePositionRadios();
  for (std::size_t p = 0; p < radios.size(); ++p)
    if (radios[p]->isChecked()) position = static_cast<std::int64_t>(p);
  add("PicturePosition", GlobalsVy::Int2Str(position) + "|" + GlobalsVy::Int2Str(fPictureHeight) + "|" +
                             GlobalsVy::Int2Str(fPictureWidth) + "|" + TickText(StretchCheckBox()));
  add("PictureData", fPictureData);
  add("ColumnName", fColumnNameStyle.Write());
  add("ColumnData", fColumnDataStyle.Write());
  add("DataFile", fKeptDataLink ? fKeptDataLink->dataFile : DataFilePopup()->currentText().toStdString());
  add("Margin", TextOf(MarginT()) + "|" + TextOf(MarginL()) + "|" + TextOf(MarginB()) + "|" + TextOf(MarginR()));
  add("NameRowScroll", GlobalsVy::Int2Str(NameRowScrollbar()->value()));
  add("HorizontalScroll", GlobalsVy::Int2Str(HorizontalScrollbar()->value()));
  add("VerticalScroll", GlobalsVy::Int2Str(VerticalScrollbar()->value()));

  // The ticked rows, from the top: their items, run names and colour texts.
  std::string runArrays, runNames, runColors;
  const QTreeWidget& list = *RunListBox();
  const int rows = list.topLevelItemCount();
  bool first = true;
  for (int row = 0; row < rows; ++row) {
    if (!ListBoxes::CellCheck(list, row, 0)) continue;
    AddSavedRunPart(runArrays, list.topLevelItem(row)->text(0).toStdString(), first);
    AddSavedRunPart(runNames, fRunListNames.GetStr(row + 1), first);
    AddSavedRunPart(runColors, fRunListColors.GetStr(row + 1), first);
    first = false;
  }
  if (fKeptDataLink) {
    runArrays = fKeptDataLink->runArrays;
    runNames = fKeptDataLink->runNames;
    runColors = fKeptDataLink->runColors;
  }
  add("RunArrays", runArrays);
  add("RunNames", runNames);
  add("RunColors", runColors);
  if (fItemsRead) AddItemsNotWritten(*fItemsRead, *names, *types, *values);
}

bool TChartBuilder::AskNewChartName() {
  for (;;) {
    fFileName = AskChartFileName();
    if (fFileName.empty()) return false;
    // A name with "/" in it would write outside the chart folder.
    if (!ViewConst::IsPlainName(fFileName)) {
      ShowMessage(kCannotCreateChartMessage);
      continue;
    }
    if (!ViewConst::FileExists(fDirectoryName + fFileName)) return true;
    bool yes = false;
    bool cancel = false;
    ViewConst::YesNoCancel(kReplaceChartMessage, yes, cancel);
    if (yes) return true;
    if (cancel) return false;
  }
}

void TChartBuilder::NoteShownDefinition() {
  const std::string fileName = FileNamePopup()->currentText().toStdString();
  if (Utf8::EqualsIgnoreCase(fileName, kCreateNewFile)) {
    fShownDefinition.reset();
    return;
  }
  VyStringListPtr names, types, values;
  ChartToDataFile(names, types, values);
  fShownDefinition = ShownDefinition{fileName, values};
}

bool TChartBuilder::UnchangedSinceShown() {
  if (!fShownDefinition || fShownDefinition->fileName != fFileName) return false;
  if (!ViewConst::FileExists(fDirectoryName + fFileName)) return false;
  VyStringListPtr names, types, values;
  ChartToDataFile(names, types, values);
  return SameEntries(*values, *fShownDefinition->values);
}

bool TChartBuilder::WriteChart() {
  fFileName = FileNamePopup()->currentText().toStdString();
  if (Utf8::EqualsIgnoreCase(fFileName, kCreateNewFile) && !AskNewChartName()) return false;
  // Nothing was changed: the file keeps its own bytes, also what the
  // builder neither shows nor writes.
  if (UnchangedSinceShown()) return true;
  VyStringListPtr names, types, values;
  ChartToDataFile(names, types, values);
  return XMLModule::WriteDataFile(fDirectoryName + fFileName, "chartfile", names, types, values);
}
