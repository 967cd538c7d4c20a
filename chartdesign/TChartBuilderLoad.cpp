#include "chartdesign/TChartBuilder.h"

#include <algorithm>

#include "chart/ElementSeparator.h"
#include "chartdesign/RunColorTexts.h"
#include "foundation/Colors.h"
#include "foundation/DialogBracket.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8.h"
#include "platform/RadioButtons.h"

// Loading a chart definition file into the controls. Only the values are
// set: the control states for the chart type and the preview are the
// callers' business. An item the file lacks leaves its controls as they are.

namespace {

// A slider keeps what it can hold, so that a save writes back what it shows.
void SetSlider(QSlider* slider, const std::string& value) {
  const std::int64_t wanted = ViewConst::MyStrToInt(value);
  slider->setValue(static_cast<int>(std::clamp<std::int64_t>(wanted, slider->minimum(), slider->maximum())));
}

void ReadStyle(TItemStyle& style, QLineEdit* edit, const std::string& value) {
  style.Read(value);
  if (edit) edit->setText(QString::fromStdString(style.fText));
}

// Entries 1 to count of an element list; entries past its end are "".
std::vector<std::string> RunEntries(const std::string& value, std::int64_t count) {
  std::vector<std::string> entries = ViewConst::SplitFields(value, kElementSeparator);
  entries.resize(static_cast<std::size_t>(count));
  return entries;
}

}  // namespace

// The readers of the definition items, in the order they are applied; the
// run items and the data file follow, after the chart type has set the
// data kind.
std::vector<TChartBuilder::ItemReader> TChartBuilder::ChartItemReaders() {
  auto style = [](TItemStyle& target, QLineEdit* edit) {
    return [&target, edit](const std::string& value) { ReadStyle(target, edit, value); };
  };
  auto ticks = [](QCheckBox* box) { return [box](const std::string& value) { box->setChecked(value == "1"); }; };
  auto slider = [](QSlider* slider) { return [slider](const std::string& value) { SetSlider(slider, value); }; };
  return {
      {"ChartType",
       [this](const std::string& value) {
         bool offered = false;
         for (const auto& [button, type] : ChartTypeButtons()) {
           button->setChecked(Utf8::EqualsIgnoreCase(value, type));
           offered = offered || button->isChecked();
         }
         fKeptChartType = offered ? std::string() : value;
         RadioButtons::SetValue(*VariableRadio(), TableVariableBtn()->isChecked() ||
                                                      ColumnVariableBtn()->isChecked() || PieBtn()->isChecked());
         RadioButtons::SetValue(*ArrayRadio(), !VariableRadio()->isChecked());
       }},
      {"ChartBackgroundColor",
       [this](const std::string& value) {
         // The swatch keeps the ID as read, so that a save writes it back unchanged.
         BackgroundColorBtn()->setToolTip(QString::fromStdString(value));
         BackgroundColorBtn()->SetFillColor(ViewConst::GetColorByID(ViewConst::MyStrToInt(value)));
       }},
      {"ChartSize",
       [this](const std::string& value) {
         // Any other size ("CustomSize|...") leaves all three off, and is kept.
         RadioButtons::SetValue(*PortraitRadio(), Utf8::EqualsIgnoreCase(value, "Portrait"));
         RadioButtons::SetValue(*LandscapeRadio(), Utf8::EqualsIgnoreCase(value, "Landscape"));
         RadioButtons::SetValue(*SizableRadio(), Utf8::EqualsIgnoreCase(value, "Sizable"));
         const bool offered = PortraitRadio()->isChecked() || LandscapeRadio()->isChecked() || SizableRadio()->isChecked();
         fKeptChartSize = offered ? std::string() : value;
       }},
      {"ChartTitle", style(fChartTitleStyle, ChartTitleEdit())},
      {"HorizontalLabel", style(fHorizontalLabelStyle, HorizontalLabelEdit())},
      {"VerticalLabel", style(fVerticalLabelStyle, VerticalLabelEdit())},
      {"Legend", style(fLegendStyle, LegendTitleEdit())},
      {"LegendVisible", ticks(LegendCheckBox())},
      {"Gridlines", ticks(GridLinesCheckBox())},
      {"LogrithmicScale", ticks(LogrithmicCheckBox())},
      {"StartScaleAtMinimumValue", ticks(StartScaleAtMinimumValueCheckBox())},
      {"PicturePosition",
       [this](const std::string& value) {
         // A position outside 0 to 4 leaves all five radios off.
         auto field = [&value](int n) { return ViewConst::MyStrToInt(ViewConst::NthField(value, "|", n)); };
         const std::vector<QRadioButton*> radios = PicturePositionRadios();
         for (std::size_t position = 0; position < radios.size(); ++position)
           RadioButtons::SetValue(*radios[position], field(1) == static_cast<std::int64_t>(position));
         fPictureHeight = field(2);
         fPictureWidth = field(3);
         StretchCheckBox()->setChecked(field(4) == 1);
       }},
      {"PictureData", [this](const std::string& value) { fPictureData = value; }},
      {"ColumnName", style(fColumnNameStyle, nullptr)},
      {"ColumnData", style(fColumnDataStyle, nullptr)},
      {"Margin",
       [this](const std::string& value) {
         QLineEdit* margins[] = {MarginT(), MarginL(), MarginB(), MarginR()};
         for (int k = 0; k < 4; ++k)
           margins[k]->setText(QString::fromStdString(ViewConst::NthField(value, "|", k + 1)));
       }},
      {"NameRowScroll", slider(NameRowScrollbar())},
      {"HorizontalScroll", slider(HorizontalScrollbar())},
      {"VerticalScroll", slider(VerticalScrollbar())},
  };
}

void TChartBuilder::ReadChart() {
  fFileName = FileNamePopup()->currentText().toStdString();
  if (Utf8::EqualsIgnoreCase(fFileName, kCreateNewFile)) return;
  fKeptDataLink.reset();
  fKeptChartType.clear();
  fKeptChartSize.clear();
  fRunListNames.Clear();
  fRunListColors.Clear();
  RemoveRunRows();

  VyStringListPtr names, types, values;
  XMLModule::ReadDataFile(fDirectoryName + fFileName, names, types, values);
  fItemsRead = ItemsRead{names, types, values};
  auto found = [&](const char* name) { return ItemID(*names, name); };
  for (const ItemReader& reader : ChartItemReaders())
    if (const std::int64_t item = found(reader.name); item != -1) reader.read(values->GetStr(item));

  // The saved runs: as many as "RunArrays" names, whatever the other two hold.
  StrList runArrays, runNames, runColors;
  const std::int64_t arraysItem = found("RunArrays");
  if (arraysItem != -1) {
    const std::vector<std::string> arrays = ViewConst::SplitFields(values->GetStr(arraysItem), kElementSeparator);
    const auto count = static_cast<std::int64_t>(arrays.size());
    for (const std::string& entry : arrays) runArrays.AddStr(entry);
    if (const std::int64_t item = found("RunNames"); item != -1)
      for (const std::string& entry : RunEntries(values->GetStr(item), count)) runNames.AddStr(entry);
    if (const std::int64_t item = found("RunColors"); item != -1)
      for (const std::string& entry : RunEntries(values->GetStr(item), count))
        runColors.AddStr(RunColorTexts::Repaired(entry));
  }

  // The data file last. It is read under the name of the listed file it
  // matched, which may differ in case from the stored one.
  const std::int64_t dataFileItem = found("DataFile");
  if (dataFileItem == -1) {
    DataFilePopup()->setCurrentIndex(0);
    return;
  }
  const std::string dataFile = values->GetStr(dataFileItem);
  const int row = static_cast<int>(ViewConst::IndexOfFileName(*DataFilePopup(), dataFile));
  DataFilePopup()->setCurrentIndex(row);
  if (row > 0) {
    ReadDataFromFile(DataFilePopup()->itemText(row).toStdString(), &runArrays, &runNames, &runColors);
    return;
  }
  // A data file the folder lacks: its name and runs are kept for the save,
  // so that OK does not lose them.
  auto stored = [&](const char* name) { return values->GetStr(found(name)); };
  fKeptDataLink = KeptDataLink{dataFile, stored("RunArrays"), stored("RunNames"), stored("RunColors")};
}
