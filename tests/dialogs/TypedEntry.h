#pragma once
// What the tests of numbers typed into the client data and quick-edit
// dialogs share: opening a dialog through the main window's command with the
// person's part scripted, typing as a person does, and the messages shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CaseOnWindow.h"
#include "platform/TabPanel.h"

namespace typed_entry {

using namespace GlobalModule;

enum class Opener { ClientData, QuickEdit };

inline const char* TitleOf(Opener opener) { return opener == Opener::ClientData ? "Client Data" : "Quick Edit"; }

// Replaces a field's text as a person does: select all, delete, then type.
inline void TypeInto(QLineEdit& field, const std::string& text) {
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&field, Qt::Key_Delete);
  QTest::keyClicks(&field, QString::fromStdString(text));
}

inline void ClickOk(FormWindow& dialog) { QTest::mouseClick(dialog.Control<QPushButton>("OKBtn"), Qt::LeftButton); }
inline void CancelDialog(FormWindow& dialog) {
  QTest::mouseClick(dialog.Control<QPushButton>("CancelBtn"), Qt::LeftButton);
}

// The tab page of the dialog that holds the field, or -1.
inline int PageOf(const FormWindow& dialog, const QWidget& field) {
  auto* panel = dialog.Control<TabPanel>("TabPanel1");
  for (int page = 0; page < panel->PageCount(); ++page) {
    if (panel->Page(page)->isAncestorOf(&field)) return page;
  }
  return -1;
}

// Shows the field's page, types the entry, then turns to another page, as a
// person moving on through the dialog does.
inline void TypeOnItsPage(FormWindow& dialog, QLineEdit& field, const std::string& text) {
  auto* panel = dialog.Control<TabPanel>("TabPanel1");
  const int page = PageOf(dialog, field);
  panel->SetValue(page);
  TypeInto(field, text);
  panel->SetValue(page == 0 ? 1 : 0);
}

// The message boxes shown, without the dialog itself.
inline std::vector<std::string> Messages(const FakeUIServices& fake, Opener opener) {
  std::vector<std::string> messages;
  for (const FakeUIServices::Shown& shown : fake.fShown) {
    if (shown.text == TitleOf(opener)) continue;
    std::string text;
    for (const std::string& label : shown.labels) text += label;
    messages.push_back(text);
  }
  return messages;
}

// Ann and Carl's case on the main window, unchanged, its file not yet written.
class TypedEntry : public ::testing::Test {
protected:
  void SetUp() override {
    SetAnnAndCarlCase();
    fClient2Age = 57;
    fClient2StartIncomeAge = 65;
    PutCaseOnTheWindow("TypedEntry.tolv");
    fChanged = false;
  }
  void TearDown() override { TakeCaseOffTheWindow(); }

  // The main window's command for the dialog, with the person's part queued.
  void Open(Opener opener, std::function<void(FormWindow&)> person) {
    fUI->fModalScripts.push_back([person](QWidget& window) { person(dynamic_cast<FormWindow&>(window)); });
    if (opener == Opener::ClientData) {
      TheTolvWindow().doClientInfo();
    } else {
      TheTolvWindow().doQuickEditBtn();
    }
  }

  ScopedFakeUI fUI;
};

}  // namespace typed_entry
