// Texts given to the data file editor come back as given: the element
// separator cannot be typed, pasted or joined into an element or the import
// default, and values of any length are kept whole, looked at, edited or
// pasted. Driven by key events and the clipboard, as a person does.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "ChartDesignSupport.h"
#include "DataFileEditorFixture.h"
#include "chartdesign/TImportDataFileDlg.h"
#include "platform/ControlArray.h"

namespace {

using namespace DataFileEditorFixture;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Opens element `row` of the shown item in the cell editor by a click on its
// value cell (column 2 starts at 120; rows are 20 high).
QLineEdit& OpenElement(Editor& e, int row) {
  e.dlg.activateWindow();
  ChartDesignSupport::Click(e.dlg.Grid(), QPoint(160, 20 * (row - 1) + 10));
  QLineEdit& field = *e.dlg.MyGridEditField();
  EXPECT_TRUE(field.isVisible()) << "element " << row << " did not open";
  return field;
}

// How the separator reaches a field: typed, pasted, or made by deleting
// what stood between its characters.
enum class Entry { Typed, Pasted, Joined };

// Selects the field's text and enters text in its place.
void Enter(QLineEdit& field, Entry entry, const std::string& text) {
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  if (entry == Entry::Pasted) {
    QGuiApplication::clipboard()->setText(Q(text));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClicks(&field, Q(text));
  }
  if (entry == Entry::Joined) {
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Backspace);
  }
  QApplication::processEvents();  // a refusal's message follows the edit
}

std::vector<std::string> Messages(const FakeUIServices& fake) {
  std::vector<std::string> messages;
  for (const auto& shown : fake.fShown)
    if (shown.what == "message") messages.push_back(shown.text);
  return messages;
}

struct SeparatorCase {
  Entry entry;
  std::string entered;
  std::string kept;  // the field's text afterwards
};

// Typing stops at the refused "~"; a refused paste leaves the selected text.
const SeparatorCase kSeparatorCases[] = {
    {Entry::Typed, "5$|~5.5", "5$|5.5"},
    {Entry::Pasted, "5$|~5.5", ""},
    {Entry::Joined, "$|x~", "$|x~"},
};

// List B = 4$|~5$|~6$|~7$|~8: whatever reaches element 2, the list keeps its
// five elements and the file gets no sixth.
TEST(DataFileEditorTexts, TheSeparatorIsRefusedInAnElementWhichKeepsFocusAndText) {
  for (const SeparatorCase& c : kSeparatorCases) {
    Editor e;
    e.Select(2);
    QLineEdit& field = OpenElement(e, 2);
    Enter(field, c.entry, c.entered);
    const std::string kept = c.kept.empty() ? "5" : c.kept;
    EXPECT_EQ(Messages(*e.fake),
              std::vector<std::string>{"Element 2 of \"B\" cannot hold \"$|~\": it separates the elements of an item."})
        << c.entered;
    EXPECT_TRUE(field.isVisible() && field.hasFocus()) << c.entered;
    EXPECT_EQ(field.text().toStdString(), kept) << c.entered;

    QTest::keyClick(&field, Qt::Key_Return);
    ASSERT_TRUE(FakeUI::PressButton(e.dlg, "OKBtn"));
    EXPECT_EQ(FileItems(e.Path())[2], (Item{"B", "list#u#5", "4$|~" + kept + "$|~6$|~7$|~8"})) << c.entered;
  }
}

// The default fills elements; the list of 5 gets it in elements 4 and 5 and
// still has 5.
TEST(DataFileEditorTexts, TheSeparatorIsRefusedInTheImportDefault) {
  for (const SeparatorCase& c : kSeparatorCases) {
    Editor e;
    const std::string file = e.folder / "three.csv";
    PutFile(file, "1\n2\n3");
    e.fake->fChosenPaths.push_back(file);
    std::string kept;
    e.fake->fModalScripts.push_back([&](QWidget& window) {
      auto& dlg = static_cast<TImportDataFileDlg&>(window);
      auto& field = *dlg.Control<QLineEdit>("DefaultEdit");
      window.activateWindow();
      field.setFocus();
      Enter(field, c.entry, c.entered);
      EXPECT_TRUE(field.hasFocus()) << c.entered;
      kept = field.text().toStdString();
      dlg.Control<QCheckBox>("DefaultLabel")->setChecked(true);
      dlg.PickBtnClick();
      ControlArray::Element<QComboBox>(dlg, "ItemPopup", 0)->setCurrentText("B");
      FakeUI::PressButton(window, "OKBtn");
    });
    e.dlg.ImportBtnClick();
    EXPECT_EQ(kept, c.kept.empty() ? "0" : c.kept) << c.entered;
    EXPECT_EQ(Messages(*e.fake),
              std::vector<std::string>{"The default value cannot hold \"$|~\": it separates the elements of an item."})
        << c.entered;
    EXPECT_EQ(e.ItemAt(2).value, "1$|~2$|~3$|~" + kept + "$|~" + kept) << c.entered;
  }
}

// Qt's line edit cut every text at 32,767 characters unless told otherwise:
// a value only looked at was stored cut, and a paste was cut unseen. A value
// looked at keeps its bytes, also a leading byte-order mark, which Qt's own
// text drops.
TEST(DataFileEditorTexts, ValuesOfAnyLengthAreStoredWhole) {
  const std::string looked = "\xEF\xBB\xBF" + std::string(40000, 'v');
  const std::string pasted = std::string(199999, 'p') + "q";
  struct Case {
    const char* what;
    Item item;
    std::string stored;
    std::function<void(Editor&)> person;
  };
  const auto pasteInto = [&pasted](QLineEdit& field) {
    field.setFocus();
    QGuiApplication::clipboard()->setText(Q(pasted));
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  };
  const Case cases[] = {
      {"variable looked at", {"V", "variable#u", looked}, looked, [](Editor&) {}},
      {"variable edited at its end", {"V", "variable#u", looked}, looked.substr(3) + "!",
       [](Editor& e) {
         e.dlg.ValueEdit()->setFocus();
         QTest::keyClick(e.dlg.ValueEdit(), Qt::Key_End);
         QTest::keyClick(e.dlg.ValueEdit(), '!');
       }},
      {"variable pasted", {"V", "variable#u", "1"}, pasted, [&](Editor& e) { pasteInto(*e.dlg.ValueEdit()); }},
      {"element opened", {"V", "list#u#2", looked + "$|~2"}, looked + "$|~2",
       [](Editor& e) {
         OpenElement(e, 1);
         QTest::keyClick(e.dlg.MyGridEditField(), Qt::Key_Down);
       }},
      {"element pasted", {"V", "list#u#2", "1$|~2"}, "1$|~" + pasted,
       [&](Editor& e) {
         pasteInto(OpenElement(e, 2));
         QTest::keyClick(e.dlg.MyGridEditField(), Qt::Key_Return);
       }},
  };
  for (const Case& c : cases) {
    Editor e({c.item, {"Next", "variable", ""}});
    e.Select(0);
    c.person(e);
    e.Select(1);
    e.Select(0);  // shown again from the stored value, and left again
    e.Select(1);
    ASSERT_TRUE(FakeUI::PressButton(e.dlg, "OKBtn")) << c.what;
    EXPECT_EQ(FileItems(e.Path())[0].value, c.stored) << c.what;
    EXPECT_TRUE(Messages(*e.fake).empty()) << c.what;
  }
}

}  // namespace
