/*
 * Shows a font choice on a sample label and lets that label's own font hold the state. Init fills
 * the name popup and puts the caller's font, size and styles on the sample, so it has to run
 * before the dialog is shown. The popup and check box handlers then each change one property
 * through SetSampleFont and leave the others alone. After OK the result is read back from the
 * sample, except for a name the popup lacks, which is kept aside in fUnlistedName.
 */
#include "chartdesign/TFontDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "foundation/DialogBracket.h"
#include "foundation/NumberText.h"
#include "platform/Fonts.h"
#include "platform/FormRegistry.h"

namespace {

WindowRecord FontWindow() {
  WindowRecord r;
  r.width = 384;
  r.height = 172;
  r.frame = Frame::MovableModal;
  r.title = "Fonts";
  r.closeBox = true;
  r.minimizeBox = true;
  r.maximizeBox = true;
  r.resizable = true;
  return r;
}

std::vector<ControlRow> FontRows() {
  // Each caption row copies these settings before adding its own tab number, so the shared
  // original stays unchanged.
  const Settings label = Settings().Alignment(Align::Left);
  return {
      {"label", "StaticText1", "", 0, 20, 14, 71, 20, "Font Name:", Settings(label).Tab(0), "", {}},
      {"popup menu", "FontNamePopup", "", 0, 97, 14, 266, 20, "", Settings().Tab(1), "",
       {On(Event::Change, &TFontDlg::FontNamePopup_Change)}},
      {"label", "StaticText2", "", 0, 20, 46, 71, 20, "Font Size:", Settings(label).Tab(2), "", {}},
      {"popup menu", "FontSizePopup", "", 0, 97, 46, 266, 20, "8\n9\n10\n11\n12\n14\n16\n18\n20", Settings().Tab(3),
       "", {On(Event::Change, &TFontDlg::FontSizePopup_Change)}},
      {"label", "StaticText3", "", 0, 97, 74, 51, 30, "Sample:", Settings(label).Tab(4), "", {}},
      {"check box", "BoldCheckBox", "", 0, 20, 79, 58, 20, "Bold", Settings().Tab(5), "",
       {On(Event::Action, &TFontDlg::BoldCheckBox_Action)}},
      {"check box", "ItalicCheckBox", "", 0, 20, 106, 65, 20, "Italic", Settings().Tab(6), "",
       {On(Event::Action, &TFontDlg::ItalicCheckBox_Action)}},
      {"check box", "UnderlineCheckBox", "", 0, 20, 133, 80, 20, "Underline", Settings().Tab(7), "",
       {On(Event::Action, &TFontDlg::UnderlineCheckBox_Action)}},
      {"push button", "OKBtn", "", 0, 294, 132, 69, 20, "OK", Settings().Default().Tab(8), "",
       {On(Event::Action, &TFontDlg::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 213, 132, 69, 20, "Cancel", Settings().Cancel().Tab(9), "",
       {On(Event::Action, &TFontDlg::CancelBtn_Action)}},
      {"label", "SampleEditField", "", 0, 154, 79, 209, 20, "AaBbYyZz",
       Settings().Text({255, 0, 0}).Alignment(Align::Center).Tab(10), "", {}},
  };
}

const FormRegistration<TFontDlg> kFontDlgForm("font", FontWindow, FontRows);

// The row of the popup whose text equals text ignoring case (the last such),
// else row 0; -1 only for an empty popup.
int RowOrFirst(const QComboBox& popup, const std::string& text) {
  // Among the nine sizes of the popup, 12 gives row 4, while 13 is not listed and gives row 0,
  // which is 8.
  const std::int64_t row = ViewConst::IndexOfPopup(popup, text);
  if (row >= 0) return static_cast<int>(row);
  return popup.count() > 0 ? 0 : -1;
}

}  // namespace

TFontDlg::TFontDlg() : FormWindow(FontWindow()) { BuildForm(FontRows()); }

void TFontDlg::Init(std::int64_t size, const std::string& fontName, bool showStyles, bool bold, bool italic,
                    bool underline) {
  auto* names = Control<QComboBox>("FontNamePopup");
  auto* sizes = Control<QComboBox>("FontSizePopup");
  names->clear();
  // Entry 0 of the installed fonts stands for the system font and is never offered.
  const std::vector<std::string> fonts = Fonts::InstalledFonts();
  // With no entries, or only entry 0, nothing is added, and RowOrFirst then gives -1 for this
  // popup.
  for (std::size_t i = 1; i < fonts.size(); ++i) names->addItem(QString::fromStdString(fonts[i]));
  // A name the list lacks (a font of another system, such as "Helvetica")
  // shows the row of the face it is drawn with here, and stays the chosen
  // name until another row is chosen, so OK alone changes no text's look.
  fUnlistedName.clear();
  fUnlistedRow = -1;
  // A listed name leaves fUnlistedRow at -1 and is shown on its own row. An unlisted name whose
  // drawn family is listed sets both fields. If neither is found, both stay cleared and the first
  // font is shown and becomes the choice.
  if (ViewConst::IndexOfPopup(*names, fontName) < 0) {
    fUnlistedRow = static_cast<int>(ViewConst::IndexOfPopup(*names, Fonts::DrawnFamily(fontName)));
    if (fUnlistedRow >= 0) fUnlistedName = fontName;
  }
  names->setCurrentIndex(fUnlistedRow >= 0 ? fUnlistedRow : RowOrFirst(*names, fontName));
  sizes->setCurrentIndex(RowOrFirst(*sizes, GlobalsVy::Int2Str(size)));

  QCheckBox* boxes[] = {Control<QCheckBox>("BoldCheckBox"), Control<QCheckBox>("ItalicCheckBox"),
                        Control<QCheckBox>("UnderlineCheckBox")};
  const bool values[] = {bold, italic, underline};
  for (int i = 0; i < 3; ++i) {
    // A hidden box still takes the given state, and the sample below shows it, so styles passed in
    // without showStyles are visible but cannot be changed.
    if (!showStyles) boxes[i]->hide();
    boxes[i]->setChecked(values[i]);
  }
  SetSampleFont([&](QFont& font) {
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
  });
  // Called directly because setCurrentIndex sends no change signal when the row is already the
  // current one, for example row 0 of the size popup; the sample would then keep its earlier font
  // or size.
  FontNamePopup_Change();
  FontSizePopup_Change();
}

void TFontDlg::FontNamePopup_Change() {
  const QString family = Control<QComboBox>("FontNamePopup")->currentText();
  SetSampleFont([&](QFont& font) { font.setFamily(family); });
}

void TFontDlg::FontSizePopup_Change() {
  const std::string text = Control<QComboBox>("FontSizePopup")->currentText().toStdString();
  // QFont accepts only pixel sizes above zero, so a text that yields less than 1 leaves the
  // sample's size as it was.
  const auto size = static_cast<float>(ViewConst::MyStrToFloat(text));
  // Sizes are pixels here (the designs' points at 72 dots per inch).
  if (size >= 1) SetSampleFont([&](QFont& font) { font.setPixelSize(static_cast<int>(size)); });
}

void TFontDlg::BoldCheckBox_Action() {
  const bool on = Control<QCheckBox>("BoldCheckBox")->isChecked();
  SetSampleFont([&](QFont& font) { font.setBold(on); });
}

void TFontDlg::ItalicCheckBox_Action() {
  const bool on = Control<QCheckBox>("ItalicCheckBox")->isChecked();
  SetSampleFont([&](QFont& font) { font.setItalic(on); });
}

void TFontDlg::UnderlineCheckBox_Action() {
  const bool on = Control<QCheckBox>("UnderlineCheckBox")->isChecked();
  SetSampleFont([&](QFont& font) { font.setUnderline(on); });
}

void TFontDlg::OKBtn_Action() {
  fBtnName = "OKBtn";
  hide();
}

void TFontDlg::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

std::string TFontDlg::SampleFontName() const {
  // Compares rows rather than noting whether the popup was used. If the given name is drawn with
  // the face in row 3, row 3 returns the given name, row 7 returns the sample's family, and going
  // back to row 3 returns the given name again.
  if (fUnlistedRow >= 0 && Control<QComboBox>("FontNamePopup")->currentIndex() == fUnlistedRow) return fUnlistedName;
  return Control<QLabel>("SampleEditField")->font().family().toStdString();
}

// In pixels, because FontSizePopup_Change sets the size with setPixelSize; QFont reports -1 here
// for a font sized in points.
double TFontDlg::SampleTextSize() const { return Control<QLabel>("SampleEditField")->font().pixelSize(); }

// Works on a copy of the label's font, so the properties that change does not touch carry over,
// and setFont then makes the label redraw with the result.
void TFontDlg::SetSampleFont(const std::function<void(QFont&)>& change) {
  auto* sample = Control<QLabel>("SampleEditField");
  QFont font = sample->font();
  change(font);
  sample->setFont(font);
}
