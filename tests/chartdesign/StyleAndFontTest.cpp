/*
 * Drives the style dialog and the font dialog it opens through scripted modal windows, then checks
 * what reaches a TItemStyle. The StyleDialog tests queue their scripts on a ScopedFakeUI before
 * calling EditItemStyle, because the dialogs run them while that call is still under way. The
 * FontDialog tests mostly call Init on a TFontDlg and read its controls without showing it. The
 * list of installed fonts is shared state in Fonts, so a test that replaces it has to empty it
 * again for the tests that read the machine's real fonts.
 */
#include <gtest/gtest.h>

#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>

#include "ChartDesignSupport.h"
#include "chart/TItemStyle.h"
#include "chartdesign/TChooseStyleDlg.h"
#include "chartdesign/TFontDlg.h"
#include "foundation/DialogBracket.h"
#include "platform/Fonts.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// The three font pairs differ from each other, so a value written to the wrong pair shows up when
// two styles are compared through Write().
TItemStyle SampleStyle() {
  TItemStyle style;
  style.Init();
  style.fText = "Title";
  style.fMacintoshFontName = "Helvetica";
  style.fMacintoshFontSize = 14;
  style.fWindowsFontName = "Arial";
  style.fWindowsFontSize = 11;
  style.fLinuxFontName = "Sans";
  style.fLinuxFontSize = 10;
  return style;
}

// Scripts: the style dialog's, then each nested font dialog's.
void Queue(FakeUIServices& fake, std::vector<FakeUIServices::ModalScript> scripts) {
  for (auto& script : scripts) fake.fModalScripts.push_back(std::move(script));
}

FakeUIServices::ModalScript Steps(std::vector<FakeUIServices::ModalScript> steps) {
  // The steps are captured by copy because the script runs long after the argument is gone. They
  // run in order on one window. A step that presses FontBtn comes back when the font dialog has
  // closed, so that dialog's own script runs in the middle of this list.
  return [steps](QWidget& window) {
    for (const auto& step : steps) step(window);
  };
}

TEST(StyleDialog, JustificationShowsAsOneRadioAndComesBackAsACode) {
  struct Case {
    std::int64_t justification;
    const char* radio;
    std::int64_t written;
  };
  // The codes 0 and 2 have no radio button of their own. They show as CenterRadio, and OK then
  // writes 1, so a style that came in with 0 leaves with 1.
  const Case cases[] = {{-2, "LeftRadio", -2}, {-1, "RightRadio", -1}, {1, "CenterRadio", 1},
                        {0, "CenterRadio", 1}, {2, "CenterRadio", 1}};
  for (const Case& c : cases) {
    ScopedFakeUI fake;
    std::string on;
    fake->fModalScripts.push_back([&](QWidget& window) {
      // The names of the checked radios are joined, so two checked buttons give a longer string
      // and none gives an empty one. Either fails the comparison with a single name.
      for (auto* radio : window.findChildren<QRadioButton*>())
        if (radio->isChecked()) on += radio->objectName().toStdString();
      FakeUI::PressButton(window, "OKBtn");
    });
    TItemStyle style = SampleStyle();
    style.fJustification = c.justification;
    EditItemStyle(style, true);
    EXPECT_EQ(on, c.radio) << c.justification;
    EXPECT_EQ(style.fJustification, c.written) << c.justification;
  }
}

TEST(StyleDialog, OKCopiesTheControlsBackAndNeverTouchesTextOrOtherFontPairs) {
  ScopedFakeUI fake;
  // Starts as true so that a script that never ran fails the check below instead of passing it.
  bool wrapShown = true;
  fake->fModalScripts.push_back([&](QWidget& window) {
    wrapShown = window.findChild<QCheckBox*>("WrapCheckBox")->isVisible();
    window.findChild<QCheckBox*>("BoldCheckBox")->setChecked(true);
    window.findChild<QRadioButton*>("LeftRadio")->setChecked(true);
    FakeUI::PressButton(window, "OKBtn");
  });
  TItemStyle style = SampleStyle();
  style.fWrap = true;
  EditItemStyle(style, false);  // the legend: Wrap hidden
  EXPECT_FALSE(wrapShown);
  EXPECT_TRUE(style.fWrap) << "a hidden Wrap box still holds the flag";
  EXPECT_TRUE(style.fBold);
  EXPECT_EQ(style.fJustification, -2);
  // The expected style is a fresh sample with just the three intended changes. Comparing the
  // written form of both also catches a change to the text or to one of the font pairs, which no
  // single check here looks at.
  TItemStyle expected = SampleStyle();
  expected.fWrap = true;
  expected.fBold = true;
  expected.fJustification = -2;
  EXPECT_EQ(style.Write(), expected.Write());
}

TEST(StyleDialog, CancelDropsEveryChangeIncludingTheFontDialogs) {
  ScopedFakeUI fake;
  // Italic is ticked first, then FontBtn opens the font dialog, whose script picks 20 and presses
  // OK. Control then returns to this list, which presses Cancel. The accepted font size must be
  // dropped along with the tick, leaving size 14.
  Queue(*fake, {Steps({[](QWidget& w) { w.findChild<QCheckBox*>("ItalicCheckBox")->setChecked(true); },
                       FakeUI::Press("FontBtn"), FakeUI::Press("CancelBtn")}),
                [](QWidget& font) {
                  font.findChild<QComboBox*>("FontSizePopup")->setCurrentText("20");
                  FakeUI::PressButton(font, "OKBtn");
                }});
  TItemStyle style = SampleStyle();
  EditItemStyle(style, true);
  EXPECT_EQ(style.Write(), SampleStyle().Write());
}

TEST(StyleDialog, FontDialogResultReachesTheStyleOnlyThroughItsOK) {
  struct Case {
    std::string name;
    std::int64_t size;
    FakeUIServices::ModalScript font;
    std::string resultName;
    std::int64_t resultSize;
  };
  // The inner function keeps a copy of the pointer, not of the text, so it must be given a string
  // that outlives the script, as the literals below do.
  const auto pick = [](const char* size) {
    return [size](QWidget& font) {
      font.findChild<QComboBox*>("FontSizePopup")->setCurrentText(size);
      FakeUI::PressButton(font, "OKBtn");
    };
  };
  const auto cancel = [](QWidget& font) {
    font.findChild<QComboBox*>("FontSizePopup")->setCurrentText("20");
    FakeUI::PressButton(font, "CancelBtn");
  };
  // Closes the window without pressing a button, which must count as a cancel. Its case starts
  // from 13, a size the popup cannot show, so a result of 13 proves that neither the 20 picked
  // here nor the fallback 8 was written.
  const auto closeBox = [](QWidget& font) {
    font.findChild<QComboBox*>("FontSizePopup")->setCurrentText("20");
    font.close();
  };
  const Case cases[] = {
      {"Beta", 13, FakeUI::Press("OKBtn"), "Beta", 8},  // a size not listed shows 8, and OK takes it
      {"Beta", 14, pick("20"), "Beta", 20},
      {"Nope", 14, FakeUI::Press("OKBtn"), "Alpha", 14},  // a font not listed shows the first
      {"Beta", 14, cancel, "Beta", 14},
      {"Beta", 13, closeBox, "Beta", 13},
  };
  // The first entry is not offered by the font dialog, so the first row is "Alpha". That is why
  // the unlisted "Nope" comes back as "Alpha".
  Fonts::SetInstalledFonts({"System", "Alpha", "Beta"});
  for (const Case& c : cases) {
    ScopedFakeUI fake;
    // The style dialog ends with OK in each case, so a difference between the results can come
    // only from how the font dialog was left.
    Queue(*fake, {Steps({FakeUI::Press("FontBtn"), FakeUI::Press("OKBtn")}), c.font});
    TItemStyle style = SampleStyle();
    style.fMacintoshFontName = c.name;
    style.fMacintoshFontSize = c.size;
    EditItemStyle(style, true);
    EXPECT_EQ(style.fMacintoshFontName, c.resultName) << c.name << " " << c.size;
    EXPECT_EQ(style.fMacintoshFontSize, c.resultSize) << c.name << " " << c.size;
    // Entry 0 is the style dialog and entry 1 the font dialog nested in it. The count is asserted
    // because the next line reads entry 1.
    ASSERT_EQ(fake->fShown.size(), 2u);
    EXPECT_EQ(fake->fShown[1].text, "Fonts");
  }
  Fonts::SetInstalledFonts({});
}

// Holds one font dialog over a made-up font list. The dialog is a member, so it is constructed
// before SetUp installs the list, and the tests therefore rely on Init to fill the names.
class FontDialog : public ::testing::Test {
protected:
  // Without "System" the rows are Alpha 0, beta 1, BETA 2 and Gamma 3. The two spellings of beta
  // are there to show which row wins when case is ignored.
  void SetUp() override { Fonts::SetInstalledFonts({"System", "Alpha", "beta", "BETA", "Gamma"}); }
  void TearDown() override { Fonts::SetInstalledFonts({}); }

  TFontDlg fDialog;
  QComboBox* Names() { return fDialog.Control<QComboBox>("FontNamePopup"); }
  QComboBox* Sizes() { return fDialog.Control<QComboBox>("FontSizePopup"); }
};

TEST_F(FontDialog, NamesAreFoundIgnoringCaseTheLaterRowWinsAndUnknownsTakeRowZero) {
  struct Case {
    const char* name;
    int row;
  };
  // "Beta" matches rows 1 and 2 and takes 2. "System" is installed but not offered, so it falls
  // back to row 0 just as "Nope" and the empty name do.
  const Case cases[] = {{"gamma", 3}, {"Beta", 2}, {"System", 0}, {"Nope", 0}, {"", 0}, {"Alpha", 0}};
  for (const Case& c : cases) {
    // The same dialog is initialised again for each case, so a count that stays at 4 also shows
    // that Init replaces the names instead of adding to them.
    fDialog.Init(12, c.name, true, false, false, false);
    EXPECT_EQ(Names()->count(), 4) << "entry 0 is never offered";
    EXPECT_EQ(Names()->currentIndex(), c.row) << c.name;
    EXPECT_EQ(fDialog.SampleFontName(), Names()->itemText(c.row).toStdString()) << c.name;
  }
}

TEST_F(FontDialog, SizesNotListedTakeEightAndTheSampleFollowsEveryChange) {
  struct Case {
    std::int64_t size;
    const char* shown;
  };
  const Case cases[] = {{14, "14"}, {20, "20"}, {13, "8"}, {0, "8"}, {-1, "8"}};
  for (const Case& c : cases) {
    fDialog.Init(c.size, "Alpha", true, false, false, false);
    EXPECT_EQ(Sizes()->currentText().toStdString(), c.shown) << c.size;
    EXPECT_EQ(fDialog.SampleTextSize(), std::stod(c.shown)) << c.size;
  }
  // The last case left size 8 and Alpha in place. Neither Init nor a button follows, so the sample
  // can reach 18, Gamma and italic only by reacting to the controls as they change.
  Sizes()->setCurrentText("18");
  Names()->setCurrentIndex(3);
  fDialog.Control<QCheckBox>("ItalicCheckBox")->setChecked(true);
  const QFont sample = fDialog.Control<QLabel>("SampleEditField")->font();
  EXPECT_EQ(sample.pixelSize(), 18);
  EXPECT_EQ(sample.family().toStdString(), "Gamma");
  EXPECT_TRUE(sample.italic());
}

TEST_F(FontDialog, HiddenStyleBoxesStillHoldTheirValuesAndTheSampleShowsThem) {
  // The first flag hides the style boxes. The other three are bold, italic and underline, in that
  // order, as the checks below show.
  fDialog.Init(12, "Alpha", false, true, false, true);
  auto* bold = fDialog.Control<QCheckBox>("BoldCheckBox");
  // isHidden reads the box's own flag. isVisible would be false for each control here, because the
  // dialog itself is never shown.
  EXPECT_TRUE(bold->isHidden());
  EXPECT_TRUE(bold->isChecked());
  const QFont sample = fDialog.Control<QLabel>("SampleEditField")->font();
  EXPECT_TRUE(sample.bold());
  EXPECT_FALSE(sample.italic());
  EXPECT_TRUE(sample.underline());
}

TEST_F(FontDialog, TheCloseBoxLeavesNoButtonName) {
  ScopedFakeUI fake;
  // The window is closed with no button pressed, so the caller can tell this ending from OK or
  // Cancel by the empty fBtnName.
  fake->fModalScripts.push_back([](QWidget& window) { window.close(); });
  fDialog.Init(12, "Alpha", true, false, false, false);
  ViewConst::ModalScriptShow(fDialog);
  EXPECT_EQ(fDialog.fBtnName, "");
}

TEST(FontDialogRealFonts, DejaVuSansIsListedAndChosen) {
  TFontDlg dialog;
  // The name is given in lower case on purpose: both the popup and the sample must take the
  // spelling of the list, not that of the style. This needs the font installed on the machine.
  dialog.Init(14, "dejavu sans", true, false, false, false);
  EXPECT_EQ(dialog.Control<QComboBox>("FontNamePopup")->currentText().toStdString(), "DejaVu Sans");
  EXPECT_EQ(dialog.SampleFontName(), "DejaVu Sans");
  ChartDesignSupport::Grab(dialog, "font");
}

// Every installed family once, by the name a style stores.
TEST(FontDialogRealFonts, TheListNamesEachFamilyOncePlainly) {
  const std::vector<std::string> fonts = Fonts::InstalledFonts();
  // A set drops repeats, so equal sizes mean that no family is listed twice.
  const std::set<std::string> once(fonts.begin(), fonts.end());
  EXPECT_EQ(once.size(), fonts.size());
  // Qt appends the foundry in square brackets, as in "Family [Foundry]", when several foundries
  // offer the same family. A style must not store such a name.
  for (const std::string& font : fonts) EXPECT_EQ(font.find(" ["), std::string::npos) << font;
  for (const char* family : {"Liberation Sans", "DejaVu Serif", "C059"}) EXPECT_EQ(once.count(family), 1u) << family;
}

// Style, Font, OK, OK: the text is drawn as before, whatever system its font
// was named on, and keeps its font name; choosing another row changes both.
TEST(FontDialogRealFonts, OkWithoutAChoiceKeepsTheFaceAndOnlyAnotherRowChangesIt) {
  struct Case {
    std::string name;
    const char* picked;  // a row chosen in the font dialog, or none
    std::string row, stored;
  };
  // The row shown and the name stored may differ: "Helvetica" shows as Liberation Sans, yet OK
  // keeps "Helvetica". "nimbus roman" differs from its row only in case and takes the row's
  // spelling. In the last case another row is picked, so its name replaces the stored one.
  const Case cases[] = {
      {"Helvetica", nullptr, "Liberation Sans", "Helvetica"},
      {"Geneva", nullptr, "Liberation Sans", "Geneva"},
      {"Times New Roman", nullptr, "DejaVu Serif", "Times New Roman"},
      {"C059", nullptr, "C059", "C059"},
      {"nimbus roman", nullptr, "Nimbus Roman", "Nimbus Roman"},
      {"Helvetica", "DejaVu Serif", "Liberation Sans", "DejaVu Serif"},
  };
  for (const Case& c : cases) {
    ScopedFakeUI fake;
    std::string shownRow;
    Queue(*fake, {Steps({FakeUI::Press("FontBtn"), FakeUI::Press("OKBtn")}), [&](QWidget& font) {
                    auto* names = font.findChild<QComboBox*>("FontNamePopup");
                    shownRow = names->currentText().toStdString();
                    if (c.picked) names->setCurrentText(c.picked);
                    FakeUI::PressButton(font, "OKBtn");
                  }});
    TItemStyle style = SampleStyle();
    style.fMacintoshFontName = c.name;
    // QFontInfo gives the family that is really used after font matching, not the one asked for.
    // It has to be read before the edit, since the edit may change the name.
    const QString before = QFontInfo(Fonts::Make(c.name, 14)).family();
    EditItemStyle(style, true);
    EXPECT_EQ(shownRow, c.row) << c.name;
    EXPECT_EQ(style.fMacintoshFontName, c.stored) << c.name;
    const QString after = QFontInfo(Fonts::Make(style.fMacintoshFontName, 14)).family();
    if (c.picked) {
      EXPECT_EQ(after.toStdString(), c.picked) << c.name;
    } else {
      EXPECT_EQ(after, before) << c.name;
    }
  }
}

}  // namespace
