// Where a keyboard user finds the Edit commands in a window without a menu
// bar: the field's own menu, by Shift+F10 as by the Menu key, each item with
// a letter; a field's completion list that takes the keys as its field does;
// and a read-only text area selected by the keys, so that Copy takes a part.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QModelIndex>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "installer/LicenseAgreementWindow.h"
#include "platform/FieldKeys.h"
#include "platform/FormWindow.h"
#include "tests/common/QtMessages.h"
#include "tests/common/TestForm.h"
#include "tests/common/WindowWaits.h"

namespace {

// An offscreen menu opens a moment after its key: only a hang, or no menu,
// meets Qt's 5 s.
constexpr const char* kNoMenu = "Shift+F10 opened no menu within 5 s, where it takes a moment";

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

// The letters of the open menu's items, "-" for an item without one.
std::string OpenMenuLetters() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return "no menu open";
  std::string letters;
  for (const QAction* item : menu->actions()) {
    if (item->isSeparator() || item->text().startsWith("Select All")) continue;
    const qsizetype at = item->text().indexOf('&');
    letters += (at < 0 ? QString("-") : item->text().mid(at + 1, 1).toLower()).toStdString() + " ";
  }
  return letters;
}

}  // namespace

// Shift+F10 opens the focused field's own menu with the Edit commands, as
// the Menu key does where the window system reports it; Escape closes it
// and the field keeps its text and the focus. Its Delete has a letter that
// no other item has, which deletes the selection.
TEST(FieldKeys, ShiftF10OpensTheFocusedFieldsOwnMenu) {
  FieldsForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");  // an open menu's grab
  auto* field = w.Control<QLineEdit>("Field");
  field->setText("85000");
  field->setFocus();
  w.Key(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)) << kNoMenu;
  EXPECT_EQ(OpenMenuItems(), "Undo Redo Cut Copy Paste Delete Select All ");
  w.Key(Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(field->text(), "85000");

  field->setSelection(1, 2);
  w.Key(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)) << kNoMenu;
  EXPECT_EQ(OpenMenuLetters(), "u r t c p d ");
  w.Key(Qt::Key_D);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(field->text().toStdString(), "800");

  w.Control<QWidget>("Notes")->setFocus();
  w.Key(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)) << kNoMenu;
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c.window)) << c.where << ": " << WindowWaits::NotActive(&c.window);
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

// A key reaches a window before the program hears that the window is active
// again (on Wayland the activation comes a round trip after the keyboard):
// Shift+F10 then still opens the menu of the field that has the window's
// focus, every time.
TEST(FieldKeys, ShiftF10OpensTheMenuBeforeTheWindowIsHeardActive) {
  FieldsForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  auto* field = w.Control<QLineEdit>("Field");
  field->setFocus();
  FieldsForm other;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other)) << WindowWaits::NotActive(&other);
  ASSERT_EQ(w.focusWidget(), field);
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");
  QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
  QApplication::sendEvent(field, &shiftF10);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)) << kNoMenu;
  EXPECT_EQ(QApplication::activePopupWidget()->parentWidget(), field);
  QApplication::activePopupWidget()->close();
}

namespace {

// Qt's own dialogs whose field offers a completion list: the file chooser's
// "File name", which completes a name of its folder, and the print dialog's
// "Output file", which completes a whole path.
struct CompletingField {
  const char* where;
  std::function<std::unique_ptr<QDialog>(const QString& folder)> make;
  const char* field;
  bool wholePath;
};

const CompletingField kCompletingFields[] = {
    {"the file chooser's File name",
     [](const QString& folder) -> std::unique_ptr<QDialog> {
       auto chooser = std::make_unique<QFileDialog>(nullptr, "Export", folder);
       chooser->setOption(QFileDialog::DontUseNativeDialog);
       return chooser;
     },
     "fileNameEdit", false},
    {"the print dialog's Output file",
     [](const QString&) -> std::unique_ptr<QDialog> {
       static QPrinter printer(QPrinter::HighResolution);
       printer.setOutputFormat(QPrinter::PdfFormat);
       return std::make_unique<QPrintDialog>(&printer);
     },
     "filename", true},
};

}  // namespace

// With a field's completion list open, Alt and a letter types nothing, as in
// the field itself ("rep" with "ep" selected stayed "re" after Alt+E); the
// list's arrows still choose an entry.
TEST(FieldKeys, AltKeysTypeNothingWithAFieldsCompletionListOpen) {
  QTemporaryDir folder;
  for (const char* name : {"report.pdf", "repeat.pdf"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");
  for (const CompletingField& c : kCompletingFields) {
    const std::unique_ptr<QDialog> dialog = c.make(folder.path());
    FieldKeys::Install();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get())) << c.where << ": " << WindowWaits::NotActive(dialog.get());
    auto* field = dialog->findChild<QLineEdit*>(c.field);
    ASSERT_NE(field, nullptr) << c.where;
    ASSERT_TRUE(field->completer()) << c.where;
    field->setFocus();
    field->setText(c.wholePath ? folder.path() + "/" : QString());
    // The list comes once the dialog has read the folder, as a person sees.
    if (auto* files = qobject_cast<QFileSystemModel*>(field->completer()->model())) {
      const QModelIndex read = files->index(folder.path());
      if (files->canFetchMore(read)) files->fetchMore(read);
      ASSERT_TRUE(QTest::qWaitFor([&] { return files->rowCount(read) == 2; }, 5000)) << c.where;
    }
    for (const char letter : {'r', 'e', 'p'}) QTest::keyClick(dialog->windowHandle(), letter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->completer()->popup()->isVisible(); }, 5000)) << c.where;
    const QString typed = field->text();
    field->setSelection(static_cast<int>(typed.size()) - 2, 2);
    for (const Qt::Key letter : {Qt::Key_E, Qt::Key_X, Qt::Key_F}) {
      QTest::keyClick(dialog->windowHandle(), letter, Qt::AltModifier);
      EXPECT_EQ(field->text().toStdString(), typed.toStdString())
          << c.where << ", Alt+" << QKeySequence(letter).toString().toStdString();
    }
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Down);
    EXPECT_TRUE(field->text().endsWith(".pdf")) << c.where << ": Down chose no entry, the field holds \""
                                                << field->text().toStdString() << "\"";
    dialog->reject();
  }
}
