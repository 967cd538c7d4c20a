// The main window's form: window record, menu bar, tab panel, Disclosure
// page, anchors, accessors and the events wired to its methods.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/Disclosure.h"
#include "app/MainMenuBar.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/ControlKinds.h"
#include "tests/common/EditItemChecks.h"
#include "tests/common/QtMessages.h"
#include "tests/common/WindowWaits.h"

namespace {

// Counts the window's events; the bounds of DisclosureEdit when the window
// was told it was resized show that the anchors had already acted.
class CountingWindow : public TolvWindow {
public:
  void Event_Open() override { ++fOpens; }
  // The rectangle is read inside the handler, because a reading after the resize could not tell
  // whether the anchors acted before the event or after it.
  void Event_Resized() override {
    ++fResizes;
    fDisclosureAtResize = Bounds(DisclosureEdit());
  }
  // Notes the flag first and then answers, so refused closes are recorded as well. The answer true
  // keeps the window open.
  bool Event_CancelClose(bool appQuitting) override {
    fCloses.push_back(appQuitting);
    return fRefuseClose;
  }
  void TabPanel1_Change() override { ++fPageChanges; }

  // A sum of zero means that none of the four overridden events has run, as each of them adds
  // exactly one.
  int Handled() const { return fOpens + fResizes + fPageChanges + static_cast<int>(fCloses.size()); }

  int fOpens = 0, fResizes = 0, fPageChanges = 0;
  std::vector<bool> fCloses;
  bool fRefuseClose = false;
  QRect fDisclosureAtResize;
};

// Showing leaves events waiting in Qt's queue. Running them here lets the tests read sizes and
// counts that no longer depend on pending work.
void ShowAndSettle(QWidget& w) {
  w.show();
  QApplication::processEvents();
}

}  // namespace

TEST(TolvWindow, DesignedAreaUnderTheMenuBarKeepsItsSizeAndLimits) {
  CountingWindow w;
  ShowAndSettle(w);
  EXPECT_EQ(w.windowTitle(), "Tolv Income Modeler");
  EXPECT_EQ(w.MenuBar(), &MainMenuBar::Instance());
  const int bar = w.MenuBar()->height();
  EXPECT_GT(bar, 0);
  EXPECT_EQ(w.AreaSize(), QSize(1226, 655));
  EXPECT_EQ(w.DesignedArea()->y(), bar);
  // The limit of 32000 holds for the designed area, so the window's own height limit is larger by
  // the menu bar: with a bar of 22 it would be 32022.
  EXPECT_EQ(w.maximumSize(), QSize(32000, 32000 + bar));
  for (Qt::WindowType box : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
    EXPECT_TRUE(w.windowFlags() & box) << box;

  // SetSize measures the designed area, while resize below measures the whole window with its menu
  // bar. Both ask for less than the design, and either way the area must stay at 1226 by 655.
  w.SetSize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(w.AreaSize(), QSize(1226, 655));
  w.resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(w.AreaSize(), QSize(1226, 655));
}

// The pages and their captions are the page table's
// (WindowPages.ThePanelShowsEveryPageAndEachSliceLiesOnItsPage).
TEST(TolvWindow, TheDisclosurePageFirstWithAnEmptyReadOnlyText) {
  CountingWindow w;
  TabPanel* tabs = w.TabPanel1();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->Caption(0), "Disclosure");
  EXPECT_EQ(tabs->Value(), 0);

  QTextEdit* disclosure = w.DisclosureEdit();
  ASSERT_NE(disclosure, nullptr);
  // The panel leaves 20 on the right (1226 - 20 - 1186) and 20 at the bottom (655 - 635), margins
  // that the anchors must keep when the window grows.
  EXPECT_EQ(w.Bounds(tabs), QRect(20, 0, 1186, 635));
  EXPECT_EQ(w.Bounds(disclosure), QRect(40, 38, 1146, 573));
  EXPECT_EQ(disclosure->parentWidget(), tabs->Page(0));
  EXPECT_TRUE(disclosure->toPlainText().isEmpty());
  EXPECT_TRUE(disclosure->isReadOnly());
  // The panel starts at 0 and the text at 38, so a taller row of tabs would reach into the text.
  EXPECT_LE(tabs->TabRowHeight(), 38);
  EXPECT_EQ(w.Handled(), 0);  // building runs no handler
}

TEST(TolvWindow, GrowingTheWindowGrowsThePanelAndTheDisclosureText) {
  CountingWindow w;
  ShowAndSettle(w);
  // The first showing must not count as a resize, or the single one expected below could not be
  // put down to SetSize.
  EXPECT_EQ(w.fResizes, 0);
  // This is 200 more each way than the designed 1226 by 655. The left and top edges stay, and the
  // sizes take up the growth: the panel goes from 1186 to 1386 wide, the text from 573 to 773
  // high.
  w.SetSize(1426, 855);
  QApplication::processEvents();
  EXPECT_EQ(w.Bounds(w.TabPanel1()), QRect(20, 0, 1386, 835));
  EXPECT_EQ(w.Bounds(w.DisclosureEdit()), QRect(40, 38, 1346, 773));
  EXPECT_EQ(w.fResizes, 1);
  EXPECT_EQ(w.fDisclosureAtResize, QRect(40, 38, 1346, 773));
}

TEST(TolvWindow, WiredEventsReachTheirMethods) {
  CountingWindow w;
  const int modeler = TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage);
  w.TabPanel1()->SetValue(modeler);
  // Setting the value the panel already has must raise no second change, so the count stays at 1.
  w.TabPanel1()->SetValue(modeler);
  EXPECT_EQ(w.fPageChanges, 1);
  EXPECT_EQ(w.TabPanel1()->Value(), modeler);

  ShowAndSettle(w);
  w.hide();
  ShowAndSettle(w);
  EXPECT_EQ(w.fOpens, 1);  // the first showing only

  w.fRefuseClose = true;
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.CloseForQuit());
  w.fRefuseClose = false;
  EXPECT_TRUE(w.CloseForQuit());
  EXPECT_TRUE(w.close());
  // In order: close refused (false), CloseForQuit refused (true), CloseForQuit accepted (true),
  // close accepted (false). The last entry shows that an accepted CloseForQuit does not keep a
  // later close from asking again.
  EXPECT_EQ(w.fCloses, (std::vector<bool>{false, true, true, false}));
}

// Every row has its accessor and every accessor its row, by name:
// WindowPages.EveryListedControlHasAnAccessorAndEveryAccessorIsListed and
// WindowPages.EverySliceListsItsControlsByNameInItsRowsOrder.
TEST(TolvWindow, EveryAccessorFindsItsControlOfItsKind) {
  CountingWindow w;
// The control table expands this once for each row, so a row whose name has no accessor stops the
// build, and a null control fails with its name and kind in the message.
#define TOLV_EXPECT_ACCESSOR(Kind, Name) EXPECT_NE(w.Name(), nullptr) << #Name " as a " #Kind;
  TOLV_WINDOW_CONTROLS(TOLV_EXPECT_ACCESSOR)
#undef TOLV_EXPECT_ACCESSOR
}

TEST(TolvWindow, TheSingleInstanceIsBuiltOnceAndNotShown) {
  TolvWindow& window = TheTolvWindow();
  EXPECT_EQ(&window, &TheTolvWindow());
  EXPECT_FALSE(window.isVisible());
  EXPECT_NE(ControlKinds::Find("grid control"), nullptr);
}

TEST(TolvWindow, EditMenuOffersOnlyCopyAndSelectAllOnTheDisclosure) {
  CountingWindow w;
  ShowAndSettle(w);
  // Qt gives the application a focus widget only in its active window, so the window is activated
  // before the text area takes the focus.
  w.activateWindow();
  // Select All needs some text to select, and read-only bars only the user's edits, not
  // setPlainText.
  w.DisclosureEdit()->setPlainText("Read only");
  w.DisclosureEdit()->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w.DisclosureEdit());
  MainMenuBar::Instance().Item("EditSelectAll")->trigger();
  EXPECT_EQ(EditItemChecks::Faults(MainMenuBar::Instance(), "a read-only text area wholly selected"), "");
}

// Each menu opens by Alt and the first letter of its title, which shows as
// the design has it ("Edit " with its blank).
TEST(TolvWindow, AltAndAMenusFirstLetterOpenTheMenu) {
  CountingWindow w;
  ShowAndSettle(w);
  w.activateWindow();
  // Alt with a letter works as a shortcut of the active window, so keys sent earlier could open
  // nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  const std::pair<Qt::Key, const char*> menus[] = {{Qt::Key_F, "FileMenu"}, {Qt::Key_E, "EditMenu"}};
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");  // an open menu's grab
  for (const auto& [key, name] : menus) {
    auto* menu = MainMenuBar::Instance().findChild<QMenu*>(name);
    QTest::keyClick(&w, key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }, 5000)) << name;
    // An open popup takes the keys, so this menu has to go before the next Alt key is sent to the
    // window.
    menu->close();
  }
  // The ampersand only marks the shortcut letter and is taken out before comparing; the trailing
  // blank must remain.
  EXPECT_EQ(QString(MainMenuBar::Instance().findChild<QMenu*>("EditMenu")->title()).remove('&'), "Edit ");
}

TEST(TolvWindow, PicturesOfTheWindow) {
  CountingWindow w;
  w.fToday = [] { return QDate(2026, 3, 7); };  // the Home page's date, the same every run
  w.DisclosureEdit()->setPlainText(QString::fromStdString(GlobalModule::DefaultDisclosure()));
  ShowAndSettle(w);
  w.InitYearsToModel(true);  // charts of this window's own size, not an earlier test's
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow";
  std::filesystem::create_directories(folder);
  for (int page = 0; page < w.TabPanel1()->PageCount(); ++page) {
    w.TabPanel1()->SetValue(page);
    QApplication::processEvents();
    const QImage picture = w.grab().toImage();
    // The size of a widget is in logical units and that of its picture in device pixels: at a
    // ratio of 2, a width of 1226 gives 2452.
    EXPECT_EQ(picture.size(), w.size() * picture.devicePixelRatio());
    // Pages count from 0 and file names from 1, so page 0 is saved as TolvWindow-page1.png.
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / ("TolvWindow-page" + std::to_string(page + 1) + ".png")).string())));
  }
}
