// An Edit item chosen in a menu is carried out as the menu closes, while it
// is still shown: a Wayland compositor (KDE's) takes what a program puts on
// the clipboard only while one of its windows holds the keyboard, and a menu
// that a key reached holds it until it goes (KDE's then gives it to no
// window until the next key). A menu bar's Edit items and a field's own
// menu, chosen by a click, Return or their letter, each once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/EditItems.h"
#include "tests/common/QtMessages.h"
#include "tests/common/TestForm.h"
#include "tests/common/WindowWaits.h"

namespace {

// A field under a menu bar whose Edit menu holds Cut and Copy.
class EditedForm : public TestForm {
public:
  EditedForm() : TestForm({{"text field", "Field", "", 0, 10, 10, 150, 22, "", Settings().Tab(0), "", {}}}, Bar()) {
    fEdit = MenuBar()->findChild<QMenu*>("Edit");
    fCut = fEdit->actions().at(0);
    fCopy = fEdit->actions().at(1);
    fItems.Add(*fCut, EditCommands::Command::Cut);
    fItems.Add(*fCopy, EditCommands::Command::Copy);
  }
  QLineEdit& Field() const { return *Control<QLineEdit>("Field"); }

  QMenu* fEdit = nullptr;
  QAction* fCut = nullptr;
  QAction* fCopy = nullptr;

private:
  static QMenuBar* Bar() {
    auto* bar = new QMenuBar;
    QMenu* edit = bar->addMenu("&Edit");
    edit->setObjectName("Edit");
    edit->addAction("Cu&t");
    edit->addAction("&Copy");
    return bar;
  }
  EditItems fItems;
};

QMenu* Opened() {
  (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The field's own menu's item of that text.
QAction* ItemOf(QMenu& menu, const QString& text) {
  for (QAction* item : menu.actions())
    if (item->text().section('\t', 0, 0).remove('&') == text) return item;
  return nullptr;
}

struct Choice {
  const char* how;
  bool cuts;
  std::function<bool(EditedForm&)> choose;  // false where no menu opened
};

const Choice kChoices[] = {
    {"the Edit menu by Alt+E, Copy by a click", false,
     [](EditedForm& w) {
       w.Key(Qt::Key_E, Qt::AltModifier);
       QMenu* menu = Opened();
       if (menu) QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(w.fCopy).center());
       return menu != nullptr;
     }},
    {"the Edit menu by Alt+E, Copy by Down and Return", false,
     [](EditedForm& w) {
       w.Key(Qt::Key_E, Qt::AltModifier);
       if (!Opened()) return false;
       w.Key(Qt::Key_Down);
       w.Key(Qt::Key_Return);
       return true;
     }},
    {"the Edit menu by a click, Cut by its letter", true,
     [](EditedForm& w) {
       QTest::mouseClick(w.MenuBar(), Qt::LeftButton, Qt::NoModifier,
                         w.MenuBar()->actionGeometry(w.fEdit->menuAction()).center());
       if (!Opened()) return false;
       w.Key(Qt::Key_T);
       return true;
     }},
    {"the field's menu by Shift+F10, Copy by its letter", false,
     [](EditedForm& w) {
       w.Key(Qt::Key_F10, Qt::ShiftModifier);
       if (!Opened()) return false;
       w.Key(Qt::Key_C);
       return true;
     }},
    {"the field's menu by Shift+F10, Cut by a click", true,
     [](EditedForm& w) {
       w.Key(Qt::Key_F10, Qt::ShiftModifier);
       QMenu* menu = Opened();
       if (menu)
         QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(ItemOf(*menu, "Cut")).center());
       return menu != nullptr;
     }},
};

}  // namespace

TEST(ClipboardOffers, AnEditItemChosenInAMenuIsCarriedOutOnceWhileTheMenuIsShown) {
  EditedForm w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
  const QtMessages::Expect headless("This plugin does not support grabbing the keyboard");  // an open menu's grab
  int offers = 0;
  bool shown = false;
  const QMetaObject::Connection offered = QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [&] {
    ++offers;
    shown = QApplication::activePopupWidget() && QApplication::activePopupWidget()->isVisible();
  });
  for (const Choice& choice : kChoices) {
    w.Field().setText("85000");
    w.Field().setFocus();
    w.Field().setSelection(1, 3);
    QApplication::clipboard()->setText("1");
    offers = 0;
    ASSERT_TRUE(choice.choose(w)) << choice.how << ": no menu opened";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << choice.how;
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "500") << choice.how;
    EXPECT_EQ(w.Field().text().toStdString(), choice.cuts ? "80" : "85000") << choice.how;
    EXPECT_EQ(offers, 1) << choice.how << ": the clipboard was set " << offers << " times";
    EXPECT_TRUE(shown) << choice.how << ": carried out once the menu had gone";
  }
  QObject::disconnect(offered);
}
