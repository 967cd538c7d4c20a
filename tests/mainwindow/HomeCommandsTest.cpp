// The Home page's six commands: their keyboard order and the window methods
// their clicks reach.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace {

// Checks the Home page's buttons without running their commands: CommandWindow overrides the
// action methods to add a name to fCalls, which keeps the clicks in order. The Tab test follows
// the keyboard focus instead, and the last test needs only a plain TolvWindow.
class CommandWindow : public TolvWindow {
public:
  void AdvisorInfoBtn_Action() override { fCalls.push_back("AdvisorInfo"); }
  void SelectBtn_Action() override { fCalls.push_back("Select"); }
  void ClientInfoBtn_Action() override { fCalls.push_back("ClientInfo"); }
  void PrintReportBtn_Action() override { fCalls.push_back("PrintReport"); }
  void InfoBtn_Action() override { fCalls.push_back("Info"); }
  void Randomizer1Btn31_Action() override { fCalls.push_back("Randomizer"); }
  std::vector<std::string> fCalls;
};

}  // namespace

TEST(HomeCommands, TabVisitsTheButtonsInTheirNumbersOrder) {
  CommandWindow w;
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kHomePage));
  w.show();
  w.activateWindow();
  // Starting on the first button, five presses of Tab reach the other five.
  w.AdvisorInfoBtn()->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w.AdvisorInfoBtn());
  std::vector<std::string> visited;
  for (int press = 0; press < 5; ++press) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // A question mark records focus on something other than a push button, so the comparison fails
    // without a null being dereferenced.
    visited.push_back(button ? button->text().toStdString() : "?");
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Select Client", "Client Info", "Print Report", "Online Info",
                                               "Randomizer"}));
}

TEST(HomeCommands, EachButtonReachesItsMethodOnce) {
  CommandWindow w;
  for (QPushButton* button : {w.SelectBtn(), w.ClientInfoBtn(), w.PrintReportBtn(), w.AdvisorInfoBtn(),
                              w.Randomizer1Btn31(), w.InfoBtn()})
    button->click();
  // Comparing the whole list also catches a button connected twice or to another's method. click()
  // calls directly connected slots before it returns, so no event processing is needed.
  EXPECT_EQ(w.fCalls, (std::vector<std::string>{"Select", "ClientInfo", "PrintReport", "AdvisorInfo", "Randomizer",
                                                "Info"}));
}

TEST(HomeCommands, TheImageWellShowsTheProgramIcon) {
  TolvWindow w;
  EXPECT_FALSE(w.ImageWell1()->pixmap().isNull());
}
