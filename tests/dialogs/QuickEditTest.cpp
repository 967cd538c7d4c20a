// The quick-edit dialog: its form, the client-2 controls, the numbers shown
// and read back, the years to model held within 10 to 40, and what the main
// window's Quick Edit command stores, models and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "CaseOnWindow.h"
#include "Client2Lines.h"
#include "FirstDifference.h"
#include "app/CaseFile.h"
#include "dialogs/QuickEditDlg.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/TabPanel.h"
#include "tests/common/ScreenPixels.h"
#include "tests/common/WindowWaits.h"

namespace {

using namespace GlobalModule;

// The result is dereferenced at once, so the name must be that of a line edit in the form. The
// reference is not const even from a const dialog, so the tests both read and set the text through
// it.
QLineEdit& QuickField(const QuickEditDlg& dialog, const std::string& name) {
  return *dialog.Control<QLineEdit>(name);
}

// The texts of the message boxes shown, in order (the dialog itself left out).
std::vector<std::string> QuickMessages(const FakeUIServices& fake) {
  std::vector<std::string> messages;
  for (const FakeUIServices::Shown& shown : fake.fShown) {
    // The dialog is recorded among the shown windows too, and is told from the message boxes by
    // this text alone.
    if (shown.text == "Quick Edit") continue;
    std::string text;
    // The labels of one box are joined with nothing between them, so the line breaks in an
    // expected message have to come from the labels themselves.
    for (const std::string& label : shown.labels) text += label;
    messages.push_back(text);
  }
  return messages;
}

// Returns the bytes unchanged. A missing file reads as an empty string, so two readings of a file
// that was never written would compare equal; a test that compares bytes has to write the file
// first.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives left, top and size for the failure messages: QRect(20, 14, 731, 136) becomes "20, 14, 731
// x 136".
std::string RectText(const QRect& rect) {
  return std::to_string(rect.left()) + ", " + std::to_string(rect.top()) + ", " + std::to_string(rect.width()) +
         " x " + std::to_string(rect.height());
}

// Checks the dialog as constructed, without Load and with a bare model, so nothing here depends on
// a case. The window comes first, then the set of controls, then each control's place and page,
// and last the client-2 marks against the dialog's own list.
TEST(QuickEditForm, EveryControlAtItsPlaceOnItsPage) {
  TolvModel model;
  QuickEditDlg dialog(model);
  EXPECT_EQ(dialog.windowTitle(), "Quick Edit");
  EXPECT_EQ(dialog.AreaSize(), QSize(771, 202));
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(dialog.DefaultButton(), dialog.Control<QPushButton>("OKBtn"));
  // The form has a CancelBtn, placed below, but it is not set as the dialog's cancel button.
  EXPECT_EQ(dialog.CancelButton(), nullptr);
  auto* panel = dialog.Control<TabPanel>("TabPanel1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(dialog.Bounds(panel), QRect(20, 14, 731, 136));
  EXPECT_EQ(panel->PageCount(), 6);
  EXPECT_EQ(panel->Caption(4), "SPIA/DIA Income");
  EXPECT_EQ(panel->Value(), 0);
  EXPECT_EQ(dialog.Bounds(dialog.Control<QWidget>("CancelBtn")), QRect(591, 162, 70, 20));
  EXPECT_EQ(dialog.Bounds(dialog.Control<QWidget>("OKBtn")), QRect(681, 162, 70, 20));
  // Pages count from 1 here and from 0 in the panel. The order of the entries matters as well: the
  // names marked client2 are collected in this order and compared with the dialog's list as a
  // sequence.
  struct Place {
    const char* name;
    int page;
    QRect rect;
    bool client2;
  };
  const Place places[] = {
      {"Label3", 1, {40, 53, 56, 20}, false},
      {"Client1StartAgeEdit", 1, {108, 52, 47, 22}, false},
      {"Client2StartAgeLabel", 1, {40, 87, 56, 20}, true},
      {"Client2StartAgeEdit", 1, {108, 86, 47, 22}, true},
      {"Label9", 2, {40, 54, 155, 17}, false},
      {"TotalIncomeGoalEdit", 2, {214, 52, 87, 22}, false},
      {"Label10", 2, {40, 87, 74, 17}, false},
      {"ReliablePercentEdit", 2, {214, 86, 47, 22}, false},
      {"Label31", 2, {40, 117, 155, 17}, false},
      {"DurationEdit", 2, {214, 116, 47, 22}, false},
      {"Label64", 3, {40, 53, 52, 20}, false},
      {"LivingBenefitAge1Edit", 3, {108, 52, 47, 22}, false},
      {"SimpleRadio", 3, {167, 53, 65, 20}, false},
      {"CompoundRadio", 3, {244, 53, 90, 20}, false},
      {"LivingBenefitAgeClient2Label", 3, {40, 88, 53, 20}, true},
      {"LivingBenefitAge2Edit", 3, {108, 86, 47, 22}, true},
      {"ReducedIncomeCheckBox", 3, {167, 85, 232, 20}, false},
      {"Client1LLabel1", 3, {171, 112, 40, 20}, false},
      {"LivingBenefitReducedAgeEdit", 3, {206, 111, 38, 22}, false},
      {"Client1SLabel1", 3, {266, 112, 34, 20}, false},
      {"LivingBenefitReducedRateEdit", 3, {308, 111, 38, 22}, false},
      {"Label67", 3, {351, 111, 18, 20}, false},
      {"Label62", 4, {40, 53, 73, 20}, false},
      {"LowRangeEdit", 4, {125, 52, 38, 22}, false},
      {"Label63", 4, {40, 87, 80, 20}, false},
      {"HighRangeEdit", 4, {125, 86, 38, 22}, false},
      {"ShowHoverCheckBox", 4, {175, 53, 301, 20}, false},
      {"Label29", 5, {103, 52, 30, 20}, false},
      {"Label30", 5, {164, 52, 98, 20}, false},
      {"Label42", 5, {274, 52, 40, 20}, false},
      {"Label66", 5, {338, 52, 53, 20}, false},
      {"Label32", 5, {40, 76, 51, 20}, false},
      {"AnnuityAge1Edit", 5, {103, 76, 35, 22}, false},
      {"Label34", 5, {150, 76, 9, 20}, false},
      {"AnnuityAmount1Edit", 5, {164, 75, 98, 22}, false},
      {"AnnuityCola1Edit", 5, {274, 75, 40, 22}, false},
      {"Label36", 5, {317, 76, 12, 20}, false},
      {"AnnuityEndAge1Edit", 5, {347, 75, 35, 22}, false},
      {"AnnuityClient2Label", 5, {40, 109, 51, 20}, true},
      {"AnnuityAge2Edit", 5, {103, 108, 35, 22}, true},
      {"AnnuityDollar2Label", 5, {150, 110, 9, 20}, true},
      {"AnnuityAmount2Edit", 5, {164, 109, 98, 22}, true},
      {"AnnuityCola2Edit", 5, {274, 109, 40, 22}, true},
      {"AnnuityPercent2Label", 5, {317, 109, 12, 20}, true},
      {"AnnuityEndAge2Edit", 5, {347, 109, 35, 22}, true},
      {"Label38", 5, {448, 110, 170, 20}, false},
      {"Label39", 5, {630, 111, 9, 20}, false},
      {"AnnuityPurchaseAmountEdit", 5, {641, 110, 90, 22}, false},
      {"Label11", 6, {103, 52, 30, 20}, false},
      {"Label12", 6, {164, 52, 98, 20}, false},
      {"Label40", 6, {274, 52, 40, 20}, false},
      {"Label41", 6, {338, 52, 53, 20}, false},
      {"Label14", 6, {40, 76, 51, 20}, false},
      {"SocialSecurityAge1Edit", 6, {103, 76, 35, 22}, false},
      {"Label16", 6, {150, 76, 9, 20}, false},
      {"SocialSecurityAmount1Edit", 6, {164, 75, 98, 22}, false},
      {"SocialSecurityCola1Edit", 6, {274, 75, 40, 22}, false},
      {"Label18", 6, {317, 76, 12, 20}, false},
      {"SocialSecurityEndAge1Edit", 6, {347, 75, 35, 22}, false},
      {"SocialSecurityClient2Label", 6, {40, 109, 51, 20}, true},
      {"SocialSecurityAge2Edit", 6, {103, 108, 35, 22}, true},
      {"SocialSecurityDollar2Label", 6, {150, 110, 9, 20}, true},
      {"SocialSecurityAmount2Edit", 6, {164, 109, 98, 22}, true},
      {"SocialSecurityCola2Edit", 6, {274, 109, 40, 22}, true},
      {"SocialSecurityPercent2Label", 6, {317, 109, 12, 20}, true},
      {"SocialSecurityEndAge2Edit", 6, {347, 109, 35, 22}, true},
  };
  // Placed above: the tab panel and the buttons beside it.
  const std::string windowControls[] = {"TabPanel1", "CancelBtn", "OKBtn"};
  // Both differences are gathered before the count is asserted, so its message can name the
  // controls. If one control is renamed the counts still agree, and the loop further down stops at
  // the name that is no longer found.
  std::string unplaced, gone;
  for (const ControlRow& row : QuickEditDlg::FormRows()) {
    const bool placed = std::ranges::any_of(places, [&](const Place& place) { return row.name == place.name; });
    if (!placed && std::ranges::count(windowControls, row.name) == 0) unplaced += " " + row.name;
  }
  for (const Place& place : places) {
    if (!dialog.Control<QWidget>(place.name)) gone += std::string(" ") + place.name;
  }
  ASSERT_EQ(QuickEditDlg::FormRows().size(), std::size(places) + std::size(windowControls))
      << "The controls and places here are the design's: a control added to the form gets its page, place and "
         "client-2 mark here."
      << (unplaced.empty() ? "" : "\nIn the form (dialogs/QuickEditDlgForm.cpp) but without a place here:" + unplaced)
      << (gone.empty() ? "" : "\nPlaced here but not in the form:" + gone);
  std::vector<std::string> client2;
  for (const Place& place : places) {
    auto* control = dialog.Control<QWidget>(place.name);
    ASSERT_NE(control, nullptr) << place.name;
    const QRect bounds = dialog.Bounds(control);
    // The comparison is made inside EXPECT_TRUE so that the message can give both rectangles in
    // the words of RectText.
    EXPECT_TRUE(bounds == place.rect) << place.name << " stands at " << RectText(bounds)
                                      << " (left, top, width x height); the design's place is "
                                      << RectText(place.rect) << " (dialogs/QuickEditDlgForm.cpp)";
    EXPECT_TRUE(control->parentWidget() == panel->Page(place.page - 1))
        << place.name << " is not on page " << place.page << ", where the design has it";
    if (place.client2) client2.push_back(place.name);
  }
  // A marked control that the rows leave out is named once, by the rows'
  // tests where they name it (Client2Lines::CensusBeyond), else here.
  const std::vector<std::string>& listed = QuickEditDlg::Client2Controls();
  const std::vector<std::string> marked = Client2Lines::CensusBeyond(
      client2, listed,
      Client2Lines::NamedWhereLeftOut(CaseDialogs::QuickEdit, "", dialog, QuickEditDlg::Client2Rows(),
                                      QuickEditDlg::RowsSharingClient2Lines()));
  // The vectors are compared in order, so the right names in the wrong order fail too. If the rows
  // listed Client2StartAgeEdit before its label, the message would say that place 1 holds
  // Client2StartAgeEdit where Client2StartAgeLabel should stand, and that the edit belongs at
  // place 2.
  if (marked != listed) {
    ADD_FAILURE() << "QuickEditDlg::Client2Rows against the controls marked client 2 here: "
                  << FirstDifference(listed, marked)
                  << ". These marks are the design's, and QuickEditDlg::Client2Rows lists them in the pages' order: a "
                     "second client's control is marked here, and its row's names in dialogs/QuickEditDlgForm.cpp "
                     "are listed there.";
  }
  // Load has not run, so this is the choice the form itself starts with.
  EXPECT_TRUE(dialog.Control<QRadioButton>("CompoundRadio")->isChecked());
  EXPECT_FALSE(dialog.Control<QRadioButton>("SimpleRadio")->isChecked());
}

// Tab goes through a page's controls in the page's keyboard order, by
// increasing tab number; numbers on other pages do not matter, so a control
// placed on a page takes a number that sorts it among that page's, and no
// other control is renumbered (tests/forms/EveryFormTest.cpp checks that
// each has one of its own).
TEST(QuickEditForm, TabGoesThroughEachPageInItsKeyboardOrder) {
  // One inner list for each page, in page order, since the index also picks the page from the
  // panel. Only controls that can take the focus belong here; labels are passed over in the walk.
  const std::vector<std::vector<std::string>> keyboardOrder{
      {"Client1StartAgeEdit", "Client2StartAgeEdit"},
      {"TotalIncomeGoalEdit", "ReliablePercentEdit", "DurationEdit"},
      {"LivingBenefitAge1Edit", "LivingBenefitAge2Edit", "LivingBenefitReducedAgeEdit", "LivingBenefitReducedRateEdit",
       "CompoundRadio", "SimpleRadio", "ReducedIncomeCheckBox"},
      {"LowRangeEdit", "HighRangeEdit", "ShowHoverCheckBox"},
      {"AnnuityAge1Edit", "AnnuityAmount1Edit", "AnnuityCola1Edit", "AnnuityEndAge1Edit", "AnnuityAge2Edit",
       "AnnuityAmount2Edit", "AnnuityCola2Edit", "AnnuityEndAge2Edit", "AnnuityPurchaseAmountEdit"},
      {"SocialSecurityAge1Edit", "SocialSecurityAmount1Edit", "SocialSecurityCola1Edit", "SocialSecurityEndAge1Edit",
       "SocialSecurityAge2Edit", "SocialSecurityAmount2Edit", "SocialSecurityCola2Edit",
       "SocialSecurityEndAge2Edit"},
  };
  TolvModel model;
  QuickEditDlg dialog(model);
  auto* panel = dialog.Control<TabPanel>("TabPanel1");
  for (std::size_t page = 0; page < keyboardOrder.size(); ++page) {
    const QWidget* pageWidget = panel->Page(int(page));
    // The focus chain is a ring through all the widgets of the window, on every page. Starting at
    // the page's first control and going on until it comes round again visits each widget once.
    QWidget* first = dialog.Control<QWidget>(keyboardOrder[page].front());
    std::vector<std::string> order;
    QWidget* w = first;
    do {
      // A radio button's place is its set's, which Tab enters at the chosen one.
      if (w->parentWidget() == pageWidget && w->focusPolicy() != Qt::NoFocus) {
        order.push_back(w->objectName().toStdString());
      }
      w = w->nextInFocusChain();
    } while (w != first);
    EXPECT_TRUE(order == keyboardOrder[page])
        << "Page " << page + 1 << ", as Tab goes, against keyboardOrder here: "
        << FirstDifference(order, keyboardOrder[page])
        << ". The keyboard order here is the design's: a control added to the page takes a tab number that sorts it "
           "among the page's (dialogs/QuickEditDlgForm.cpp) and its place in keyboardOrder here.";
  }
}

// Each test starts from the two-client case, already on the main window, and works through the
// window's own command. The case lives in globals, so TearDown takes it off again. Some tests call
// SetUp once more for each value they try; that renews the case but not fUI, whose record of shown
// boxes goes on growing.
class QuickEdit : public ::testing::Test {
protected:
  void SetUp() override {
    SetAnnAndCarlCase();
    fLivingBenefitGrowthRate = 2.3;
    fLivingBenefitWithdrawalRate = 5;
    PutCaseOnTheWindow("QuickEdit.tolv");
  }
  void TearDown() override { TakeCaseOffTheWindow(); }

  // The main window's Quick Edit command, the person typing the entries and
  // pressing the button.
  void QuickEditWith(std::vector<std::pair<std::string, std::string>> entries, std::string button = "OKBtn",
                     std::function<void(QuickEditDlg&)> more = {}) {
    // The script must be queued before the command runs, because the command returns only when the
    // dialog has ended. Inside it the entries go in first, then the extra step, then the button.
    // The texts are set directly and not typed, so a field on a page that is not in front can be
    // filled as well.
    fUI->fModalScripts.push_back([entries, button, more](QWidget& window) {
      auto& dialog = dynamic_cast<QuickEditDlg&>(window);
      for (const auto& [field, text] : entries) QuickField(dialog, field).setText(QString::fromStdString(text));
      if (more) more(dialog);
      FakeUI::PressButton(dialog, button);
    });
    TheTolvWindow().doQuickEditBtn();
  }

  // 99 in this place marks returns that have not been drawn again since the case was put on the
  // window; a new drawing replaces it.
  static bool ReturnsRedrawn() { return TheTolvWindow().fReturnValues[1] != 99; }

  ScopedFakeUI fUI;
};

TEST_F(QuickEdit, ClientTwoControlsFollowTheSecondName) {
  struct Case {
    const char* name;
    std::size_t hidden;
  };
  // The expected number comes from the dialog's own list, so a control added to that list needs no
  // change here.
  const std::size_t client2 = QuickEditDlg::Client2Controls().size();
  // Only an empty name hides the controls. A single space is not empty and counts as a second
  // client.
  for (const Case& c : {Case{"", client2}, Case{"Ann", 0}, Case{" ", 0}}) {
    fFirstName2 = c.name;
    TolvModel model;
    QuickEditDlg dialog(model);
    dialog.Load();
    std::size_t hidden = 0;
    // Each hidden control adds one. The total over the whole form, together with the check by name
    // below, shows that the client-2 controls are hidden and no others.
    for (const ControlRow& row : QuickEditDlg::FormRows()) hidden += dialog.Control<QWidget>(row.name)->isHidden();
    EXPECT_EQ(hidden, c.hidden) << "'" << c.name << "'";
    for (const std::string& name : QuickEditDlg::Client2Controls())
      EXPECT_EQ(dialog.Control<QWidget>(name)->isHidden(), c.hidden > 0) << name;
  }
}

TEST_F(QuickEdit, YearsOutsideTenToFortyBecomeFortyWithOneMessage) {
  // Values below the range become 40 too, not 10. 9.99 is out of range although it would round to
  // 10, and an empty field is corrected in the same way.
  for (const char* typed : {"", "9", "-3", "41", "100", "9.99"}) {
    // The pass before left 40 stored. Without a fresh case the next correction to 40 would change
    // nothing, and neither the redrawing nor the writing expected below would follow.
    SetUp();
    // Read after SetUp, so that the difference counts only the run made by the command.
    const int runs = TheTolvWindow().fModelRunCount;
    QuickEditWith({{"DurationEdit", typed}});
    EXPECT_EQ(fDuration, 40) << typed;
    EXPECT_EQ(QuickMessages(*fUI),
              std::vector<std::string>{
                  "Years To Model\n\nThis value was changed to 40 since it must be in the range 10 to 40"})
        << typed;
    EXPECT_EQ(TheTolvWindow().fModelRunCount, runs + 1) << typed;
    EXPECT_TRUE(ReturnsRedrawn()) << typed;
    EXPECT_TRUE(std::filesystem::exists(fClientDataPath)) << typed;
    EXPECT_TRUE(fChanged) << typed;
    // The boxes stay recorded from pass to pass, and each pass expects exactly one message.
    fUI->fShown.clear();
  }
}

TEST_F(QuickEdit, YearsWithinTheBoundsAreTakenAsTyped) {
  // Both bounds belong to the range. A fraction is dropped and not rounded, so 12.9 is stored as
  // 12.
  const std::pair<const char*, std::int64_t> cases[] = {{"10", 10}, {"25", 25}, {"40", 40}, {"12.9", 12}};
  for (const auto& [typed, years] : cases) {
    SetUp();
    QuickEditWith({{"DurationEdit", typed}});
    EXPECT_EQ(fDuration, years) << typed;
    EXPECT_TRUE(QuickMessages(*fUI).empty()) << typed;
  }
}

// Corrected to the number stored: the years did not change, so the returns
// stay and nothing is written.
TEST_F(QuickEdit, FortyStoredAndFiftyTypedKeepsTheReturns) {
  // Set after the case went on the window, so 40 is already the stored number when the dialog
  // opens.
  fDuration = 40;
  QuickEditWith({{"DurationEdit", "50"}});
  EXPECT_EQ(fDuration, 40);
  // The typed 50 is still corrected with a message, even though the stored years end up the same.
  EXPECT_EQ(QuickMessages(*fUI).size(), 1u);
  EXPECT_FALSE(ReturnsRedrawn());
  EXPECT_FALSE(std::filesystem::exists(fClientDataPath));
}

TEST_F(QuickEdit, OtherFieldsTakeTheTypedNumberUnchecked) {
  // Ages lose their fraction toward zero: 65.9 becomes 65 and -0.5 becomes 0, where rounding down
  // would give -1. The comma in 50,000 is skipped. A low range of 20 above a high range of -5 is
  // stored as it stands, for the two are not compared.
  QuickEditWith({{"Client1StartAgeEdit", "65.9"},
                 {"AnnuityAge1Edit", "-0.5"},
                 {"SocialSecurityAmount1Edit", "50,000"},
                 {"LowRangeEdit", "20"},
                 {"HighRangeEdit", "-5"}},
                "OKBtn", [](QuickEditDlg& dialog) { dialog.Control<QRadioButton>("SimpleRadio")->click(); });
  EXPECT_EQ(fClient1StartIncomeAge, 65);
  EXPECT_EQ(fAnnuityAge1, 0);
  EXPECT_EQ(fSocialSecurityAmount1, 50000);
  EXPECT_EQ(fLowRange, 20);
  EXPECT_EQ(fHighRange, -5);
  // Choosing Simple clears Compound, and the one stored flag follows.
  EXPECT_FALSE(fLivingBenefitCompound);
  EXPECT_TRUE(QuickMessages(*fUI).empty());
}

// The ranges the client data dialog holds its rates within are its own: a
// return range beyond them is stored as typed, without a message.
TEST_F(QuickEdit, RatesBeyondTheClientDataRangesStayAsTyped) {
  QuickEditWith({{"LowRangeEdit", "-60"}, {"HighRangeEdit", "75"}});
  EXPECT_EQ(fLowRange, -60);
  EXPECT_EQ(fHighRange, 75);
  EXPECT_TRUE(QuickMessages(*fUI).empty());
}

TEST_F(QuickEdit, HiddenClientTwoFieldsAreStoredToo) {
  // An empty second name hides the client-2 fields, but they are filled and read back all the
  // same. The typed 1200 is stored, and the age of 62, which nobody touched, survives the way
  // through its hidden field.
  fFirstName2 = "";
  fSocialSecurityAge2 = 62;
  QuickEditWith({{"AnnuityAmount2Edit", "1200"}});
  EXPECT_EQ(fAnnuityAmount2, 1200);
  EXPECT_EQ(fSocialSecurityAge2, 62);
}

TEST_F(QuickEdit, CancelAfterEditsChangesNothing) {
  // Cleared first, so that a flag set by the cancelled command would show.
  fChanged = false;
  const CaseSnapshot before = CaseSnapshot::Take();
  const int runs = TheTolvWindow().fModelRunCount;
  // 5 years is out of range and would bring the correction message with OK. That no message
  // appears shows that Cancel leaves the entries unread.
  QuickEditWith({{"DurationEdit", "5"}, {"TotalIncomeGoalEdit", "1"}}, "CancelBtn");
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), before));
  EXPECT_FALSE(fChanged);
  EXPECT_EQ(TheTolvWindow().fModelRunCount, runs);
  EXPECT_TRUE(QuickMessages(*fUI).empty());
}

// By keys on the case's file: after typing new years to model, Shift+Tab
// back to Cancel and Return there applies and writes nothing; Return in the
// field presses OK, which stores the years and writes the case.
TEST_F(QuickEdit, ReturnPressesTheFocusedCancelAndFromAFieldOK) {
  struct Case {
    bool backToCancel;
    const char* button;
  } cases[] = {{true, "CancelBtn"}, {false, "OKBtn"}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.button);
    // The file must exist before the dialog opens, or there would be no bytes to compare with. The
    // flag is cleared only after this, so that what is seen at the end comes from the command.
    ASSERT_TRUE(ClientDataWrite());
    fChanged = false;
    const std::string bytes = FileText(fClientDataPath);
    const CaseSnapshot before = CaseSnapshot::Take();
    std::string focused, answer;
    fUI->fModalScripts.push_back([&](QWidget& window) {
      window.activateWindow();
      // The keys go to the widget with the focus, so the window has to be active before the first
      // one is sent.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << WindowWaits::NotActive(&window);
      // The focus widget is asked for again at each press, because every Tab moves it; holding on
      // to the first one would send all the presses to the same widget.
      const auto key = [&window](Qt::Key k, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int press = 0; press < times; ++press) QTest::keyClick(window.focusWidget(), k, modifiers);
      };
      // From the page row to the second page, past Cancel, OK and two
      // fields into the years, and back.
      key(Qt::Key_Right);
      key(Qt::Key_Tab, 5);
      // Tab into a line edit selects its text, so the typed 25 replaces the 30 that stood there
      // instead of being added to it.
      QTest::keyClicks(window.focusWidget(), "25");
      // Four steps back where five led forward: from the years past two fields and OK to Cancel,
      // which was itself the first stop on the way out.
      if (c.backToCancel) key(Qt::Key_Backtab, 4, Qt::ShiftModifier);
      focused = window.focusWidget()->objectName().toStdString();
      key(Qt::Key_Return);
      answer = dynamic_cast<QuickEditDlg&>(window).fBtnName;
    });
    TheTolvWindow().doQuickEditBtn();
    EXPECT_EQ(focused, c.backToCancel ? "CancelBtn" : "DurationEdit");
    EXPECT_EQ(answer, c.button);
    // 30 is the number of years the case came with, so Cancel must leave it. The three checks
    // after this follow the same split: the case, the changed flag and the file's bytes stay with
    // Cancel and change with OK.
    EXPECT_EQ(fDuration, c.backToCancel ? 30 : 25);
    EXPECT_EQ(SameCase(CaseSnapshot::Take(), before), c.backToCancel);
    EXPECT_EQ(fChanged, !c.backToCancel);
    EXPECT_EQ(FileText(fClientDataPath) == bytes, c.backToCancel);
  }
}

// Quick Edit opens with the focus on its page tabs, and the screen shows it
// on the current tab at once, before any key; Right chooses the next page,
// the tabs keeping the focus and showing it there.
TEST_F(QuickEdit, OpensWithItsPageTabsFocusedAndMarked) {
  std::vector<std::string> marked;
  fUI->fModalScripts.push_back([&marked](QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << WindowWaits::NotActive(&window);
    auto& tabs = static_cast<QTabBar&>(*dynamic_cast<QuickEditDlg&>(window).Control<TabPanel>("TabPanel1")->Tabs());
    // Each pass looks first and presses Right afterwards, so the first page is judged before any
    // key. The last Right moves on to a third page, which is not looked at.
    for (int page = 0; page < 2; ++page) {
      const QRect tab = tabs.tabRect(tabs.currentIndex());
      const long band = ScreenPixels::HighlightPixels(ScreenPixels::Shown(window), window, tabs, tab);
      // The bound is the tab's circumference: a tab 100 wide and 20 high needs at least 240
      // highlighted pixels, as many as a frame one pixel thick around it. A few stray pixels of
      // that colour are not enough.
      if (tabs.hasFocus() && band >= 2L * (tab.width() + tab.height()))
        marked.push_back(tabs.tabText(tabs.currentIndex()).toStdString());
      QTest::keyClick(&tabs, Qt::Key_Right);
    }
    FakeUI::PressButton(window, "CancelBtn");
  });
  TheTolvWindow().doQuickEditBtn();
  // A tab that lacked the focus or its mark would be missing from this list, so the names show
  // both which page was current and that it was marked.
  EXPECT_EQ(marked, (std::vector<std::string>{"Start Income Age", "Income Goal"}));
}

// Every number shows in the case file's own text, so OK without edits stores
// each value bit for bit: the record, the returns and the sliders' fields.
TEST_F(QuickEdit, OkWithoutEditsKeepsEveryBit) {
  // With a different value in every field, a number stored into the wrong field can't pass
  // unnoticed. The values set after it are hard to show exactly: many digits, a fraction with no
  // exact binary form, and one so small that it is often written with an exponent.
  SetEveryCaseFieldDistinct();
  fTotalIncomeGoal = 1234567.891;
  fLowRange = 0.1;
  fAnnuityCOLA1 = 1e-7;
  fAnnuityAmount2 = 123456789012.5;
  fLivingBenefitGrowthRate = 2.3;
  fChanged = false;
  const CaseSnapshot before = CaseSnapshot::Take();
  const int runs = TheTolvWindow().fModelRunCount;
  QuickEditWith({}, "OKBtn", [](QuickEditDlg& dialog) {
    const std::pair<const char*, const char*> shown[] = {{"TotalIncomeGoalEdit", "1234567.891"},
                                                         {"LowRangeEdit", "0.1"},
                                                         {"AnnuityCola1Edit", "0.0000001"},
                                                         {"AnnuityAmount2Edit", "123456789012.5"}};
    for (const auto& [field, text] : shown) EXPECT_EQ(QuickField(dialog, field).text().toStdString(), text);
  });
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), before));
  // OK without edits still marks the case as changed and runs the model once, but writes no file.
  EXPECT_TRUE(fChanged);
  EXPECT_EQ(TheTolvWindow().fModelRunCount, runs + 1);
  EXPECT_FALSE(std::filesystem::exists(fClientDataPath));
}

// An amount shows in plain digits, however large or small, as the client
// data dialog shows it; the text reads back as the same value, so OK keeps
// it. The dialog is opened by a click on the TolvModeler page's button.
TEST_F(QuickEdit, AmountsShowInPlainDigitsThatReadBackTheSame) {
  struct Case {
    double value;
    std::string shown;  // "" for a text too long to write here
  };
  // Minus zero shows as 0 and is stored as plain zero; the comparison below accepts that because
  // the two are equal as doubles. The last three would need hundreds of digits: the largest double
  // alone has 309 before the point.
  const Case cases[] = {{100000, "100000"},
                        {200000, "200000"},
                        {1000000, "1000000"},
                        {123456789012.5, "123456789012.5"},
                        {1e20, "100000000000000000000"},
                        {1e-7, "0.0000001"},
                        {-2.5, "-2.5"},
                        {0.1, "0.1"},
                        {-0.0, "0"},
                        {std::numeric_limits<double>::max(), ""},
                        {std::numeric_limits<double>::denorm_min(), ""},
                        {-1.2345678901234567e-300, ""}};
  TolvWindow& window = TheTolvWindow();
  window.show();
  // The button stands on this page, so the page must be in front for the mouse to reach it.
  window.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage));
  for (const Case& c : cases) {
    fAnnuityPurchaseAmount = c.value;
    std::string shown;
    fUI->fModalScripts.push_back([&shown](QWidget& dialog) {
      // The field is on a page of the dialog that is not in front when it opens. Its text can be
      // read there all the same, so no page has to be chosen first.
      shown = dialog.findChild<QLineEdit*>("AnnuityPurchaseAmountEdit")->text().toStdString();
      auto* ok = dialog.findChild<QPushButton*>("OKBtn");
      QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    });
    QTest::mouseClick(window.QuickEditBtn(), Qt::LeftButton, {}, window.QuickEditBtn()->rect().center());
    if (!c.shown.empty()) {
      EXPECT_EQ(shown, c.shown);
    }
    // For the values without an expected text this is the only check on how they look. An
    // exponent's letter or a grouping comma falls outside these characters and fails.
    EXPECT_EQ(shown.find_first_not_of("-.0123456789"), std::string::npos) << shown;
    // Compared exactly, without a tolerance: the text must hold enough digits to read back as the
    // same double.
    EXPECT_EQ(fAnnuityPurchaseAmount, c.value) << shown;
  }
  window.hide();
}

// Leaves a picture of each page, filled from a two-client case, for a person
// to look at.
TEST_F(QuickEdit, GrabsEveryPage) {
  fTotalIncomeGoal = 80000;
  fReliablePercent = 60;
  fAnnuityAmount1 = 12000;
  // The main window itself serves as the model here, with the case that SetUp put on it. Both
  // clients have names in it, so Load leaves the client-2 controls in the pictures.
  QuickEditDlg dialog(TheTolvWindow());
  dialog.Load();
  dialog.show();
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "quick-edit-dialog";
  std::filesystem::create_directories(folder);
  auto* panel = dialog.Control<TabPanel>("TabPanel1");
  for (int page = 0; page < panel->PageCount(); ++page) {
    panel->SetValue(page);
    // The panel counts its pages from 0 and the files from 1, so the first page is saved as 1.png.
    std::string file = std::to_string(page + 1) + ".png";
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString((folder / file).string())));
  }
}

}  // namespace
