// Where a keyboard user finds the Edit commands in a window without a menu
// bar: the field's own menu, by Shift+F10 as by the Menu key; and a
// read-only text area selected by the keys, so that Copy takes a part.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextEdit>

#include "installer/LicenseAgreementWindow.h"
#include "platform/FormWindow.h"
#include "tests/common/QtMessages.h"
#include "tests/common/TestForm.h"

namespace {

// A shown form with a text field and a read-only text area, as a dialog's.
class FieldsForm : public TestForm {
public:
  FieldsForm()
      : TestForm({{"text field", "Field", "", 0, 10, 10, 150, 22, "", Settings().Tab(0), "", {}},
                  {"text area", "Notes", "", 0, 10, 40, 200, 80, "", Settings().ReadOnly().Tab(1), "", {}}},
                 nullptr, 320, 160) {}
};

// The texts of the open menu's items, "&" and shortcuts left out: "Undo Redo Cut …".
std::string OpenMenuItems() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return "no menu open";
  std::string items;
  for (const QAction* item : menu->actions())
    if (!item->isSeparator()) items += item->text().remove('&').section('\t', 0, 0).toStdString() + " ";
  return items;
}

}  // namespace

// Shift+F10 opens the focused field's own menu with the Edit commands, as
// the Menu key does where the window system reports it; Escape closes it
// and the field keeps its text and the focus.
TEST(FieldKeys, ShiftF10OpensTheFocusedFieldsOwnMenu) {
  FieldsForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");  // an open menu's grab
  auto* field = w.Control<QLineEdit>("Field");
  field->setText("85000");
  field->setFocus();
  w.Key(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
  EXPECT_EQ(OpenMenuItems(), "Undo Redo Cut Copy Paste Delete Select All ");
  w.Key(Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(field->text(), "85000");

  w.Control<QWidget>("Notes")->setFocus();
  w.Key(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
  EXPECT_EQ(OpenMenuItems(), "Copy Select All ");
  w.Key(Qt::Key_Escape);
}

// A read-only area of a form and Setwell's licence page: Shift and the
// arrows select from the caret, Ctrl+C copies the part selected.
TEST(FieldKeys, ReadOnlyTextAreasAreSelectedByTheKeys) {
  FieldsForm form;
  LicenseAgreementWindow licence;
  const struct {
    const char* where;
    FormWindow& window;
    const char* area;
  } kAreas[] = {{"a form's read-only area", form, "Notes"}, {"the licence page", licence, "AgreementEdit"}};
  for (const auto& c : kAreas) {
    c.window.show();
    c.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c.window)) << c.where;
    auto* area = c.window.Control<QTextEdit>(c.area);
    ASSERT_TRUE(area->isReadOnly()) << c.where;
    area->setPlainText("Past returns do not promise future ones.");
    area->setFocus();
    QApplication::clipboard()->clear();
    for (int i = 0; i < 5; ++i) QTest::keyClick(c.window.windowHandle(), Qt::Key_Right);
    for (int i = 0; i < 7; ++i) QTest::keyClick(c.window.windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(area->textCursor().selectedText(), "returns") << c.where;
    QTest::keyClick(c.window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "returns") << c.where;
    EXPECT_EQ(area->toPlainText(), "Past returns do not promise future ones.") << c.where;
    c.window.hide();
  }
}
