// The window's life: the start-up that opens the first case without changing
// it, the resize handling, and closing, which never loses a changed case
// silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "app/App.h"
#include "app/AppMainWindow.h"
#include "app/CaseFile.h"
#include "app/ClientFolders.h"
#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "dialogs/TSelectDataFile.h"
#include "foundation/DialogBracket.h"
#include "foundation/ViewConst.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvWindow.h"
#include "platform/AtomicFile.h"
#include "platform/ListBoxes.h"
#include "platform/Random.h"
#include "tests/common/QuestionKeys.h"
#include "tests/common/SampleCases.h"
#include "tests/common/ScreenPixels.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The control that has the focus, for a failure message.
std::string FocusedName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString() : "nothing";
}

// The window counting the case file manager's showings and its model runs.
class LifeWindow : public TolvWindow {
public:
  void doSelectClient() override {
    ++fManagerShowings;
    TolvWindow::doSelectClient();
  }
  void InitYearsToModel(bool resetReturns) override {
    ++fRuns;
    TolvWindow::InitYearsToModel(resetReturns);
  }

  int fManagerShowings = 0;
  int fRuns = 0;
};

class WindowLife : public ::testing::Test {
protected:
  void SetUp() override {
    ViewConst::gRandom = std::make_unique<TRandom>(31);
    w = std::make_unique<LifeWindow>();
    // The program's registration: the manager's Quit reaches this window.
    RegisterMainWindow([this]() -> AppMainWindow& { return *w; });
  }
  void TearDown() override {
    RegisterMainWindow({});
    SetAtomicWriteFaults({});
    ViewConst::gIsQuitting = false;
    w.reset();
  }

  // Writes the case "Jones Family" with a purchase of 123456 and leaves it
  // open and unchanged.
  std::string JonesFamilyCase() {
    using namespace GlobalModule;
    SampleCases::Ann(20);
    fLastName1 = "Jones";
    fIRA1 = 500000;
    fTotalIncomeGoal = 40000;
    fLivingBenefitPurchaseAmount = 123456;
    fLivingBenefitGrowthRate = 5;
    fClientDataFolder = GetClientFolder();
    fClientDataPath = (fs::path(fClientDataFolder) / "Jones Family.tolv").string();
    EXPECT_TRUE(ClientDataWrite());
    return fClientDataPath;
  }

  // Shows the window and runs the event loop until the start-up has
  // finished, or the program quit; a safety timeout ends a loop left running.
  // The window is hidden then, or left shown.
  int RunStartUp(bool leaveShown = false) {
    bool timedOut = false;
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&timedOut] {
      timedOut = true;
      QCoreApplication::exit(1);
    });
    safety.start(10000);
    // The start-up is queued when the window is shown, so this runs after it;
    // bound to the window, what the loop leaves pending goes with it.
    QTimer::singleShot(0, w.get(), [this, leaveShown] {
      QTimer::singleShot(0, w.get(), [this, leaveShown] {
        if (!ViewConst::gIsQuitting) {
          if (!leaveShown) w->hide();
          QCoreApplication::exit(0);
        }
      });
    });
    w->ShowMainWindow();
    const int code = QCoreApplication::exec();
    EXPECT_FALSE(timedOut);
    return code;
  }

  std::unique_ptr<LifeWindow> w;
};

}  // namespace

TEST_F(WindowLife, StartUpOpensTheCaseWithoutChangingIt) {
  const std::string path = JonesFamilyCase();
  const std::string bytes = FileBytes(path);
  GlobalModule::ResetGlobals();
  ScopedFakeUI ui;
  ui->fModalScripts.push_back([this](QWidget& window) {
    auto& manager = dynamic_cast<TSelectDataFile&>(window);
    EXPECT_FALSE(manager.Control<QAbstractButton>("CancelBtn")->isVisible());
    EXPECT_FALSE(w->fCtrlEnabled);
    const auto row = ViewConst::IndexOfListBox(&manager.DataFileListbox(), "Jones Family");
    ListBoxes::SelectRow(manager.DataFileListbox(), int(row));
    manager.OpenBtn_Action();
    w->PurchaseSlider()->setValue(5000);  // moved while the manager is open
  });
  EXPECT_EQ(RunStartUp(), 0);
  EXPECT_EQ(w->fManagerShowings, 1);
  EXPECT_EQ(GlobalModule::fClientDataPath, path);
  EXPECT_TRUE(w->fCtrlEnabled);
  EXPECT_FALSE(GlobalModule::fChanged);
  EXPECT_EQ(GlobalModule::fLivingBenefitPurchaseAmount, 123456);
  EXPECT_EQ(FileBytes(path), bytes);
  EXPECT_EQ(w->PageWidth, 720);
  EXPECT_EQ(w->fDistributionWithdrawalPercent, 0.035);
  EXPECT_EQ(GlobalModule::fClientDataFolder, GlobalModule::GetClientFolder());
  EXPECT_FALSE(GlobalModule::fPreferencePath.empty());
  EXPECT_NE(w->DisclosureEdit()->toPlainText().toStdString().find("IMPORTANT INFORMATION ABOUT THIS REPORT"),
            std::string::npos);
  EXPECT_GE(w->fRuns, 2);  // the first run, on no case, and the case's

  FormListBox& irr = *w->IRRListbox();
  ASSERT_EQ(irr.ListCount(), 10);
  for (int row = 0; row < 10; ++row) EXPECT_EQ(irr.Cell(row, 0), std::to_string(row + 1));
  EXPECT_EQ(std::vector<std::string>({irr.Heading(0), irr.Heading(1), irr.Heading(2)}),
            std::vector<std::string>({"YEAR", "RETURNS", "IRR"}));
  EXPECT_EQ(w->ReturnListbox()->Heading(3), "AVERAGE RETURN");
  EXPECT_EQ(w->HomeListbox()->ListCount(), 47);
  EXPECT_FALSE(w->PreviousBtn()->isEnabled());
  EXPECT_EQ(w->LinearAvailableWithdrawalLabel()->font().pixelSize(), 8);

  // From now on a slider move is the advisor's: it changes the case.
  w->PurchaseSlider()->setValue(200000);
  EXPECT_TRUE(GlobalModule::fChanged);
}

// However the first case opens, the start-up ends with the focus on a
// control of the window, the page tabs (no control of it opened a dialog),
// and the screen shows it: the forms' band on the current tab.
TEST_F(WindowLife, AfterStartUpThePageTabsHaveTheFocusAndShowIt) {
  const auto click = [](QWidget& window, const char* button) {
    QTest::mouseClick(dynamic_cast<FormWindow&>(window).Control<QPushButton>(button), Qt::LeftButton);
  };
  struct Case {
    const char* what;
    std::function<void(FakeUIServices&)> script;
  };
  const Case cases[] = {
      {"Open",
       [&](FakeUIServices& ui) {
         ui.fModalScripts.push_back([&](QWidget& manager) {
           ListBoxes::SelectRow(dynamic_cast<TSelectDataFile&>(manager).DataFileListbox(), 0);
           click(manager, "OpenBtn");
         });
       }},
      {"New, Open, and OK in the new case's Client Data",
       [&](FakeUIServices& ui) {
         ui.fModalScripts.push_back([&](QWidget& manager) {
           click(manager, "NewBtn");
           click(manager, "OpenBtn");  // the new case is selected
         });
         ui.fModalScripts.push_back([](QWidget& naming) {
           QTest::keyClicks(dynamic_cast<FormWindow&>(naming).Control<QLineEdit>("NameEdit"), "Ben");
           QTest::keyClick(&naming, Qt::Key_Return);
         });
         ui.fModalScripts.push_back([&](QWidget& clientData) { click(clientData, "OKBtn"); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w = std::make_unique<LifeWindow>();  // a window starts up once
    JonesFamilyCase();
    GlobalModule::ResetGlobals();
    ScopedFakeUI ui;
    c.script(*ui);
    EXPECT_EQ(RunStartUp(true), 0);
    EXPECT_TRUE(ui->fModalScripts.empty());
    EXPECT_EQ(GlobalModule::fClientDataPath.empty(), false);
    auto& tabs = static_cast<QTabBar&>(*w->TabPanel1()->Tabs());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs.hasFocus(); }, 5000)) << "the focus is on " << FocusedName();
    const QRect tab = tabs.tabRect(tabs.currentIndex());
    EXPECT_GE(ScreenPixels::HighlightPixels(ScreenPixels::Shown(*w), *w, tabs, tab), 2L * (tab.width() + tab.height()))
        << "the band of the forms' focus mark";
    w->hide();
  }
}

TEST_F(WindowLife, QuitInTheManagerDuringStartUpEndsTheProgram) {
  ScopedFakeUI ui;
  ui->fModalScripts.push_back(FakeUI::Press("QuitBtn"));
  EXPECT_EQ(RunStartUp(), 0);
  EXPECT_TRUE(ViewConst::gIsQuitting);
  EXPECT_FALSE(w->fCtrlEnabled);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(WindowLife, ResizingSizesTheGridsAndChartsAndRerunsOnlyOnTheModelerPage) {
  ScopedFakeUI ui;
  JonesFamilyCase();
  w->InitYearsToModel(false);
  w->show();
  QApplication::processEvents();
  struct Case {
    int page, width, height;
    QSize detail, income;
    int runs;
  };
  // The first resize sets the detail grid 8 pixels taller than the form does.
  for (const Case& c : std::vector<Case>{{2, 1300, 920, {1205, 772}, {374, 701}, 0},
                                         {6, 1226, 655, {1131, 507}, {374, 436}, 1},
                                         {6, 1300, 920, {1205, 772}, {374, 701}, 1},
                                         {2, 1226, 655, {1131, 507}, {374, 436}, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    w->TabPanel1()->SetValue(c.page);
    QApplication::processEvents();
    const int runs = w->fRuns;
    w->SetSize(c.width, c.height);
    QApplication::processEvents();
    EXPECT_EQ(w->DetailGrid()->size(), c.detail);
    EXPECT_EQ(w->LinearIncomeGrid()->size(), c.income);
    EXPECT_EQ(w->fRuns - runs, c.runs);
    if (c.runs) {
      EXPECT_EQ(QApplication::focusWidget(), w->LinearIncomeGrid());
    }
    EXPECT_EQ(GlobalChart::fPictureCashFlow->Width(), w->CashFlowCanvas()->width());
    EXPECT_EQ(GlobalChart::fPictureAssets->Height(), w->AssetsCanvas()->height());
  }
}

TEST_F(WindowLife, ClosingAsksToSaveOnlyAChangedCaseAndKeepsItWhenTheSaveFails) {
  struct Case {
    const char* what;
    bool open, changed;
    std::vector<const char*> answers;
    bool writeFails;
    bool refused;
    bool rewritten;
  };
  const std::vector<Case> cases = {
      {"no case", false, true, {}, false, false, false},
      {"unchanged", true, false, {}, false, false, false},
      {"No", true, true, {"No"}, false, false, false},
      {"Yes", true, true, {"Yes"}, false, false, true},
      {"Yes, write fails", true, true, {"Yes"}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewConst::gIsQuitting = false;
    ScopedFakeUI ui;
    const std::string path = JonesFamilyCase();
    const std::string bytes = FileBytes(path);
    if (!c.open) GlobalModule::fClientDataPath.clear();
    GlobalModule::fIRA1 = 750000;  // an edit not yet written
    GlobalModule::fChanged = c.changed;
    for (const char* answer : c.answers) ui->fModalScripts.push_back(FakeUI::Press(answer));
    if (c.writeFails) SetAtomicWriteFaults({.failAfterBytes = -1, .failAtFlush = false, .failAtRename = true});
    w->show();
    const bool refused = w->Event_CancelClose(false);
    SetAtomicWriteFaults({});

    EXPECT_EQ(refused, c.refused);
    const bool asked = c.open && c.changed;
    std::vector<std::string> prompts;
    for (const auto& shown : ui->fShown) {
      if (shown.text == "Confirmation") prompts.insert(prompts.end(), shown.labels.begin(), shown.labels.end());
    }
    EXPECT_EQ(prompts, asked ? std::vector<std::string>{"Save changes to Jones Family"} : std::vector<std::string>{});
    EXPECT_EQ(FileBytes(path) != bytes, c.rewritten);
    EXPECT_EQ(ViewConst::gIsQuitting, !c.refused);
    EXPECT_EQ(w->isVisible(), c.refused);
    if (c.refused) {
      EXPECT_TRUE(GlobalModule::fChanged);
    }
  }
}

// Escape at the save prompt is Cancel wherever the prompt comes from: the
// program, the window, the manager and the changed case stay as they were.
TEST_F(WindowLife, EscapeAtEverySavePromptKeepsTheChanges) {
  App app;
  app.InstallMenus();
  // The manager, shown with these steps; true when it was still shown after them.
  const auto inManager = [this](const char* button) {
    return [this, button](FakeUIServices& ui) {
      bool shown = false;
      ui.fModalScripts.push_front([button, &shown](QWidget& manager) {
        ListBoxes::SelectRow(dynamic_cast<TSelectDataFile&>(manager).DataFileListbox(), 0);
        FakeUI::PressButton(manager, button);
        shown = manager.isVisible();
      });
      w->doSelectClient();
      return shown;
    };
  };
  struct Case {
    const char* what;
    std::function<bool(FakeUIServices&)> act;  // true when what asked is still shown
  };
  const Case cases[] = {
      {"Ctrl+Q",
       [this](FakeUIServices&) {
         w->activateWindow();
         QApplication::processEvents();
         QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
         return w->isVisible();
       }},
      {"the close box",
       [this](FakeUIServices&) {
         EXPECT_FALSE(w->close());
         return w->isVisible();
       }},
      {"Open", inManager("OpenBtn")},
      {"New", inManager("NewBtn")},
      {"Quit in the manager", inManager("QuitBtn")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedFakeUI ui;
    const std::string path = JonesFamilyCase();
    fs::copy_file(path, fs::path(path).parent_path() / "Another.tolv", fs::copy_options::overwrite_existing);
    const std::string bytes = FileBytes(path);
    w->setWindowTitle("Tolv Income Modeler: Jones Family");
    w->show();
    GlobalModule::fIRA1 = 750000;  // an edit not yet written
    GlobalModule::fChanged = true;
    ui->fModalScripts.push_back(FakeUI::Key(Qt::Key_Escape));

    EXPECT_TRUE(c.act(*ui));
    const auto prompt = std::find_if(ui->fShown.begin(), ui->fShown.end(),
                                     [](const auto& shown) { return shown.text == "Confirmation"; });
    ASSERT_NE(prompt, ui->fShown.end());
    EXPECT_EQ(prompt->labels, std::vector<std::string>{"Save changes to Jones Family"});
    EXPECT_EQ(prompt->buttons, (std::vector<std::string>{"No", "Cancel", "Yes"}));
    EXPECT_EQ(ui->fShown.back().text, "Confirmation") << "nothing asked after it";
    EXPECT_TRUE(ui->fModalScripts.empty());
    EXPECT_TRUE(GlobalModule::fChanged);
    EXPECT_EQ(GlobalModule::fIRA1, 750000);
    EXPECT_EQ(GlobalModule::fClientDataPath, path);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_FALSE(ViewConst::gIsQuitting);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Tolv Income Modeler: Jones Family");
  }
  w->hide();
}

// At Ctrl+Q with changes, Return in the save question presses the button
// that has the focus: a Tab to Cancel stays with the case still changed, a
// Tab to No quits without saving.
TEST_F(WindowLife, ReturnInTheQuitQuestionPressesTheFocusedButton) {
  App app;
  app.InstallMenus();
  struct Case {
    int tabs;
    const char* button;
    bool quits;
  } cases[] = {{2, "Cancel", false}, {1, "No", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ScopedFakeUI ui;
    const std::string path = JonesFamilyCase();
    const std::string bytes = FileBytes(path);
    w->show();
    GlobalModule::fIRA1 = 750000;  // an edit not yet written
    GlobalModule::fChanged = true;
    QuestionKeys keys(c.tabs);
    ui->fModalScripts.push_back(keys.Script());
    w->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);

    EXPECT_EQ(keys.focused, c.button);
    EXPECT_EQ(keys.answer, c.button);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(ViewConst::gIsQuitting, c.quits);
    EXPECT_EQ(w->isVisible(), !c.quits);
    if (!c.quits) {
      EXPECT_TRUE(GlobalModule::fChanged);
      EXPECT_EQ(GlobalModule::fIRA1, 750000);
    }
  }
}

TEST_F(WindowLife, OnlyTheApplicationsOpeningStartsUpAndTheButtonShowsTheManager) {
  ScopedFakeUI ui;
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->fManagerShowings, 0);
  EXPECT_FALSE(w->fCtrlEnabled);
  EXPECT_FALSE(w->DisclosureEdit()->toPlainText().isEmpty());
  w->SelectBtn_Action();
  EXPECT_EQ(w->fManagerShowings, 1);
}
