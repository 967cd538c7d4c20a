// The case dialogs' fields under the keys of a person who reaches for a
// menu: the dialogs have no menu bar, and an Alt combination that nothing
// takes must not type its letter over the selected text, which OK would
// then save. Characters typed with AltGr still type.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "dialogs/AdvisorInfoDlg.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/QuickEditDlg.h"
#include "dialogs/TNameDataFile.h"
#include "model/TolvModel.h"
#include "platform/FormWindow.h"
#include "platform/TabPanel.h"
#include "tests/common/WindowWaits.h"

namespace {

// A dialog's field with its text and the part of it selected, from start on
// for length characters.
struct DialogField {
  const char* where;
  std::function<std::unique_ptr<FormWindow>(TolvModel&)> make;
  const char* field;
  int page;               // of the dialog's TabPanel1; 0: the field is on no page
  const char* unlocking;  // the check box that enables the field, or null
  const char* text;
  int start;
  int length;
};

const DialogField kFields[] = {
    {"Client Data", [](TolvModel& m) { return std::make_unique<ClientDataDlg>(m); }, "FirstName1Edit", 0, nullptr, "Hansen",
     3, 3},
    {"Quick Edit", [](TolvModel& m) { return std::make_unique<QuickEditDlg>(m); }, "TotalIncomeGoalEdit", 2, nullptr,
     "24000",
     2, 3},
    {"Advisor Information", [](TolvModel& m) { return std::make_unique<AdvisorInfoDlg>(m); }, "AdvisorNameEdit", 0,
     nullptr, "Ann Lee", 4, 3},
    {"Advisor Information's disclosure", [](TolvModel& m) { return std::make_unique<AdvisorInfoDlg>(m); },
     "DisclosureEdit", 0, "EditDisclosureCheckBox", "Past returns do not promise future ones.", 5, 7},
    {"the name dialog", [](TolvModel&) { return std::make_unique<TNameDataFile>(); }, "NameEdit", 0, nullptr, "Smith", 2,
     3},
};

QString TextOf(const QWidget& field) {
  if (const auto* line = qobject_cast<const QLineEdit*>(&field)) return line->text();
  return qobject_cast<const QTextEdit*>(&field)->toPlainText();
}

void PutText(QWidget& field, const DialogField& f) {
  field.setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(&field)) {
    line->setText(f.text);
    line->setSelection(f.start, f.length);
    return;
  }
  auto& area = *qobject_cast<QTextEdit*>(&field);
  area.setPlainText(f.text);
  QTextCursor cursor = area.textCursor();
  cursor.setPosition(f.start);
  cursor.setPosition(f.start + f.length, QTextCursor::KeepAnchor);
  area.setTextCursor(cursor);
}

// A dialog of the table shown and active, its field holding the text and
// the selection.
struct ShownField {
  explicit ShownField(const DialogField& f) : dialog(f.make(model)) {
    if (f.page > 0) dialog->Control<TabPanel>("TabPanel1")->SetValue(f.page - 1);
    if (f.unlocking) dialog->Control<QCheckBox>(f.unlocking)->click();
    dialog->show();
    dialog->activateWindow();
    field = dialog->Control<QWidget>(f.field);
  }
  TolvModel model;
  std::unique_ptr<FormWindow> dialog;
  QWidget* field = nullptr;
};

// A key as the window system hands it to the window, with its text.
void Press(QWidget& window, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
  QTest::sendKeyEvent(QTest::Click, window.windowHandle(), key, text, modifiers);
}

}  // namespace

// "Hansen" with "sen" selected stays "Hansen" after Alt+E and Alt+F, where
// Qt's field would have become "Hane".
TEST(DialogFieldKeys, AltAndALetterChangeNoFieldOfTheDialogs) {
  for (const DialogField& f : kFields) {
    ShownField shown(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.dialog.get()))
        << f.where << ": " << WindowWaits::NotActive(shown.dialog.get());
    ASSERT_NE(shown.field, nullptr) << f.where << ": " << f.field;
    PutText(*shown.field, f);
    ASSERT_EQ(QApplication::focusWidget(), shown.field) << f.where;
    for (const auto& [key, letter] : {std::pair{Qt::Key_E, "e"}, std::pair{Qt::Key_F, "f"}}) {
      Press(*shown.dialog, key, letter, Qt::AltModifier);
      EXPECT_EQ(TextOf(*shown.field).toStdString(), f.text) << f.where << ", Alt+" << letter;
      EXPECT_EQ(QApplication::focusWidget(), shown.field) << f.where << ", Alt+" << letter;
    }
  }
}

// AltGr types the character of its level, as X11 reports it (AltGr as the
// group switch) and as Wayland does (no modifier at all): a German
// keyboard's AltGr+Q "@" and AltGr+E "€".
TEST(DialogFieldKeys, AltGrStillTypesItsCharacterOverTheSelection) {
  const struct {
    const char* how;
    Qt::Key key;
    const char* typed;
    Qt::KeyboardModifiers modifiers;
  } kAltGrKeys[] = {
      {"AltGr+Q on X11", Qt::Key_At, "@", Qt::GroupSwitchModifier},
      {"AltGr+E on Wayland", static_cast<Qt::Key>(0x20AC), "€", Qt::NoModifier},  // Qt: the sign's code
  };
  for (const DialogField& f : kFields) {
    for (const auto& altGr : kAltGrKeys) {
      ShownField shown(f);
      ASSERT_TRUE(QTest::qWaitForWindowActive(shown.dialog.get()))
          << f.where << ": " << WindowWaits::NotActive(shown.dialog.get());
      PutText(*shown.field, f);
      Press(*shown.dialog, altGr.key, QString::fromUtf8(altGr.typed), altGr.modifiers);
      const std::string text = f.text;
      EXPECT_EQ(TextOf(*shown.field).toStdString(),
                text.substr(0, f.start) + altGr.typed + text.substr(f.start + f.length))
          << f.where << ", " << altGr.how;
    }
  }
}
