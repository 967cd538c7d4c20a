// The case file manager never mixes up or loses a case: two files whose names
// differ only in letter case are two cases, a file that is not a whole case
// opens nothing, Show tells where the cases are, and a new case passes the
// client data dialog untouched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include <QTest>

#include "../app/CaseFixture.h"
#include "SelectDataFileSupport.h"
#include "dialogs/ClientDataDlg.h"
#include "foundation/Paths.h"
#include "tests/common/StandInOpener.h"

namespace {

using namespace GlobalModule;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// Smith.tolv holds Sam's case, smith.tolv Sue's; the list shows them as the
// rows "Smith" (0) and "smith" (1).
class TwinCases : public SelectDataFileTest {
protected:
  void SetUp() override {
    SelectDataFileTest::SetUp();
    WriteCase("Smith", "Sam", 20);
    WriteCase("smith", "Sue", 20);
    fSam = Bytes(PathOf("Smith.tolv"));
    fSue = Bytes(PathOf("smith.tolv"));
  }
  // Opens a case as the manager does, and marks it changed.
  void OpenChanged(const std::string& fileName) {
    fClientDataPath = PathOf(fileName);
    ASSERT_TRUE(ClientDataRead());
    TheTolvWindow().setWindowTitle(QString::fromStdString("Tolv Income Modeler: " + ViewConst::ChangeFileExt(fileName, "")));
    fChanged = true;
  }
  static void SelectRow(TSelectDataFile& manager, int row) { ListBoxes::SelectRow(manager.DataFileListbox(), row); }

  std::string fSam, fSue;
};

TEST_F(TwinCases, EachCommandActsOnTheFileItNames) {
  struct Case {
    const char* what;
    const char* open;  // the open case's file
    std::function<void()> answers;
    std::function<void(TSelectDataFile&)> steps;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"select", "Smith.tolv", [] {},
       [](TSelectDataFile& manager) { EXPECT_EQ(Selected(manager), 0); },
       [] {}},
      {"select the other", "smith.tolv", [] {},
       [](TSelectDataFile& manager) { EXPECT_EQ(Selected(manager), 1); },
       [] {}},
      // Return opens the selected row: the open case, Sam, not Sue.
      {"open", "Smith.tolv", [this] { Then(FakeUI::Press("No")); },
       [](TSelectDataFile& manager) { FakeUI::PressKey(manager, Qt::Key_Return); },
       [this] {
         EXPECT_EQ(fFirstName1, "Sam");
         EXPECT_EQ(fClientDataPath, PathOf("Smith.tolv"));
       }},
      // Renaming Sam's file leaves Sue's open case where it is: her next
      // save cannot land on Sam's case.
      {"rename", "smith.tolv", [this] { ThenName("Jones"); },
       [](TSelectDataFile& manager) {
         SelectRow(manager, 0);
         FakeUI::PressButton(manager, "RenameBtn");
         EXPECT_EQ(Rows(manager), (Names{"Jones", "smith"}));
         EXPECT_EQ(Selected(manager), 1);
       },
       [this] {
         EXPECT_EQ(fClientDataPath, PathOf("smith.tolv"));
         EXPECT_EQ(TheTolvWindow().windowTitle(), "Tolv Income Modeler: smith");
         ASSERT_TRUE(ClientDataWrite());
         EXPECT_EQ(Bytes(PathOf("Jones.tolv")), fSam);
       }},
      // Deleting Sam's file leaves Sue's case open, with its edits to save.
      {"delete", "smith.tolv", [this] { Then(FakeUI::Press("Yes")); },
       [](TSelectDataFile& manager) {
         SelectRow(manager, 0);
         FakeUI::PressButton(manager, "DeleteBtn");
         EXPECT_EQ(Rows(manager), Names{"smith"});
         EXPECT_EQ(Selected(manager), 0);
         EXPECT_TRUE(Button(manager, "CancelBtn").isVisible());
       },
       [this] {
         EXPECT_EQ(fClientDataPath, PathOf("smith.tolv"));
         EXPECT_TRUE(fChanged);
         EXPECT_EQ(fFirstName1, "Sue");
         EXPECT_EQ(Bytes(PathOf("smith.tolv")), fSue);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    OpenChanged(c.open);
    c.answers();
    ShowManager(c.steps);
    c.check();
  }
}

// A case "alpha" (Ann) is open when a file that is not a whole case is opened.
class UnreadableCase : public SelectDataFileTest {};

TEST_F(UnreadableCase, OpensNothingAndNamesTheFile) {
  WriteCase("alpha", "Ann", 25);
  WriteCase("whole", "Bob", 30);
  const std::string whole = Bytes(PathOf("whole.tolv"));
  fs::remove(PathOf("whole.tolv"));
  std::mt19937_64 random(50);
  const auto randomBytes = [&random](std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t at = 0; at < size; at += 8) {
      const std::uint64_t word = random();
      std::memcpy(bytes.data() + at, &word, std::min<std::size_t>(8, size - at));
    }
    return bytes;
  };
  struct Case {
    const char* file;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"truncated.tolv", whole.substr(0, whole.size() / 3), "it is damaged or cut short"},
      {"garbage.tolv", randomBytes(3 * 1024), "it holds no Tolv case"},
      {"empty.tolv", "", "it is empty"},
      {"huge.tolv", randomBytes(40 * 1024 * 1024), "it is larger than 16 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fake->fShown.clear();
    std::ofstream(fFolder / c.file, std::ios::binary) << c.bytes;
    fClientDataPath = PathOf("alpha.tolv");
    ASSERT_TRUE(ClientDataRead());
    TheTolvWindow().setWindowTitle("Tolv Income Modeler: alpha");
    const CaseSnapshot before = CaseSnapshot::Take();
    const int runs = TheTolvWindow().fModelRunCount;
    bool shown = false;
    ShowManager([&](TSelectDataFile& manager) {
      Select(manager, ViewConst::ChangeFileExt(c.file, ""));
      FakeUI::PressButton(manager, "OpenBtn");
      shown = manager.isVisible();
      EXPECT_EQ(Rows(manager)[Selected(manager)], "alpha");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Said(), Names{"The case file \"" + PathOf(c.file) + "\" was not opened: " + c.why + "."});
    EXPECT_TRUE(SameCase(CaseSnapshot::Take(), before));
    EXPECT_EQ(fClientDataPath, PathOf("alpha.tolv"));
    EXPECT_EQ(TheTolvWindow().windowTitle(), "Tolv Income Modeler: alpha");
    EXPECT_EQ(TheTolvWindow().fModelRunCount, runs);
    EXPECT_EQ(Bytes(PathOf(c.file)), c.bytes);
    fs::remove(PathOf(c.file));
  }
}

TEST_F(SelectDataFileTest, ShowWithoutAFileBrowserTellsWhereTheCasesAre) {
  fake->fOpenAnswer = false;
  ShowManager([](TSelectDataFile& manager) { FakeUI::PressButton(manager, "ShowBtn"); });
  EXPECT_EQ(fake->fOpened, Names{fFolder.string()});
  EXPECT_EQ(Said(), Names{"The client folder could not be shown. The cases are kept in:\n" + fFolder.string()});
}

// Show asks xdg-open for the folder and waits, with the window live, for
// its answer: an opener that finds no program for folders (it exits with a
// failure, as xdg-open does where none is installed) has the message name
// the folder once it gave up, as one that cannot start at all does at once;
// an opener that shows the folder leaves nothing to say. The opener that
// works is pressed first: its end comes before the failing one's.
TEST_F(SelectDataFileTest, ShowTellsWhereTheCasesAreWhenTheOpenerFailsLater) {
  auto services = std::make_unique<DesktopOpenerUI>();
  DesktopOpenerUI& ui = *services;
  std::unique_ptr<UIServices> previous = SetUIServices(std::move(services));
  StandInOpener opener(fFolder.parent_path() / "opener-bin");
  ui.fModalScripts.push_back([&opener](QWidget& manager) {
    auto* show = manager.findChild<QAbstractButton*>("ShowBtn");
    for (const char* program : {"/bin/true", "/bin/false", ""}) {
      opener.Put(program);
      QTest::mouseClick(show, Qt::LeftButton);
    }
  });
  TheTolvWindow().doSelectClient();
  const std::string message = "The client folder could not be shown. The cases are kept in:\n" + fFolder.string();
  EXPECT_TRUE(QTest::qWaitFor([&ui] { return SaidBy(ui).size() >= 2; }, 10000))
      << "the openers, copies of /bin/true and /bin/false, had not ended 10 s after they started, where they take a "
         "moment: a hang";
  EXPECT_EQ(SaidBy(ui), (Names{message, message}));
  EXPECT_EQ(ui.fOpened, (Names{fFolder.string(), fFolder.string(), fFolder.string()}));
  SetUIServices(std::move(previous));
}

// New, then Open: the client data dialog comes up for the unnamed case, and
// its OK on the untouched fields raises no message.
TEST_F(SelectDataFileTest, ANewCasePassesTheClientDataDialogUntouched) {
  ThenName("fresh");
  bool clientData = false;
  Then([&clientData](QWidget& w) {
    clientData = dynamic_cast<ClientDataDlg*>(&w) != nullptr;
    FakeUI::PressButton(w, "OKBtn");
  });
  ShowManager([](TSelectDataFile& manager) {
    FakeUI::PressButton(manager, "NewBtn");
    FakeUI::PressButton(manager, "OpenBtn");
  });
  EXPECT_TRUE(clientData);
  for (const FakeUIServices::Shown& shown : fake->fShown) EXPECT_NE(shown.text, "Error Message") << ShownText(*fake);
  EXPECT_EQ(fLivingBenefitWithdrawalRate, 5);
}

}  // namespace
