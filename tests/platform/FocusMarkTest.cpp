// The keyboard focus's mark: every kind of control that takes the focus
// shows it while it has it and not otherwise, a default button's focus
// differs from its default look, and paper shows none. The pictures at the
// ratios 1, 1.5 and 2 go to test-output/focus-marks/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include "platform/FormListBox.h"
#include "platform/FormWindow.h"
#include "platform/QtUIServices.h"
#include "platform/WidgetDrawing.h"
#include "tests/common/ScreenPixels.h"
#include "tests/common/TestChild.h"
#include "tests/common/WindowWaits.h"

namespace {

using ScreenPixels::DifferingPixels;

WindowRecord Record() {
  WindowRecord r;
  r.width = r.minWidth = 420;
  r.height = r.minHeight = 320;
  return r;
}

// One control of every kind that takes the focus; two buttons alike but
// for the default button's mark.
class FocusWindow : public FormWindow {
public:
  FocusWindow() : FormWindow(Record()) {
    BuildForm({
        {"push button", "OK", "", 0, 320, 280, 80, 20, "OK", Settings().Default().Tab(9), "", {}},
        {"push button", "Other", "", 0, 230, 280, 80, 20, "OK", Settings().Tab(8), "", {}},
        {"text field", "Field", "", 0, 10, 10, 150, 22, "300000", Settings().Tab(0), "", {}},
        {"text field", "Bare", "", 0, 170, 10, 100, 22, "bare", Settings().NoBorder().Tab(1), "", {}},
        {"text area", "Area", "", 0, 10, 40, 200, 80, "A text that scrolls.", Settings().Tab(2), "", {}},
        {"check box", "Check", "", 0, 220, 40, 120, 20, "Inflation", Settings().Tab(3), "", {}},
        {"radio button", "Radio", "", 0, 220, 70, 120, 20, "Inverse", Settings().Tab(4), "", {}},
        {"list box", "List", "", 0, 10, 130, 200, 100, "", Settings().Columns(2, "60,*").RowHeight(16).Tab(5), "", {}},
        {"bevel button", "Bevel", "", 0, 220, 100, 100, 40, "Home", Settings().Tab(6), "", {}},
        {"popup menu", "Popup", "", 0, 220, 150, 120, 20, "one\ntwo", Settings().Tab(7), "", {}},
        {"scroll bar", "Bar", "", 0, 220, 180, 150, 16, "", Settings().Range(0, 10, 3).Tab(10), "", {}},
        {"slider", "Slider", "", 0, 220, 210, 150, 16, "", Settings().Range(0, 10, 3).Tab(11), "", {}},
    });
    for (int year = 2026; year < 2046; ++year) Control<FormListBox>("List")->AddRow(std::to_string(year));
    Control<QTextEdit>("Area")->setPlainText(QString("A text that scrolls.\n").repeated(20));
  }
};

QImage Grab(QWidget& widget) {
  QApplication::processEvents();
  return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

long Outline(const QImage& picture) { return 2L * (picture.width() + picture.height()); }

long PixelsOf(const QImage& picture, const QColor& colour) {
  long count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == colour.rgb();
  return count;
}

class FocusMark : public ::testing::Test {
protected:
  void SetUp() override {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << WindowWaits::NotActive(&w);
    Unfocus();
  }
  void Unfocus() {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  }
  QWidget& Named(const std::string& name) { return *w.Control<QWidget>(name); }

  // The designed area drawn onto a sheet, as the printed report draws a page.
  QImage Sheet() {
    QApplication::processEvents();
    QImage sheet(w.DesignedArea()->size(), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    RenderWidgetAsDrawing(*w.DesignedArea(), painter, QPoint(), QRegion(), QWidget::DrawChildren, 1);
    return sheet;
  }

  FocusWindow w;
};

const char* const kFocusable[] = {"OK", "Other", "Field", "Bare", "Area", "Check",
                                  "Radio", "List", "Bevel", "Popup", "Bar", "Slider"};

// Each control's picture with the focus differs from its picture without
// by at least its outline's pixels, at every ratio; once the focus leaves,
// the window is as it was, and with nothing focused it shows no pixel of
// the mark's colour.
TEST_F(FocusMark, EachControlShowsItWhileFocusedAndTheWindowNoneWithoutFocus) {
  const QImage nothingFocused = Grab(w);
  EXPECT_EQ(PixelsOf(nothingFocused, w.palette().highlight().color()), 0);
  const std::string factor = TestChild::ScaleFactor();
  const std::filesystem::path folder =
      std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "focus-marks" / ("ratio-" + (factor.empty() ? "1" : factor));
  std::filesystem::create_directories(folder);
  for (const char* name : kFocusable) {
    QWidget& control = Named(name);
    const QImage without = Grab(control);
    control.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control.hasFocus()) << name;
    const QImage with = Grab(control);
    EXPECT_GE(DifferingPixels(without, with), Outline(with)) << name << ": no clear mark";
    EXPECT_TRUE(Grab(w).save(QString::fromStdString((folder / (std::string(name) + ".png")).string())));
    Unfocus();
    EXPECT_EQ(DifferingPixels(Grab(w), nothingFocused), 0) << name << " left a mark behind";
  }
  if (factor.empty())
    for (const char* scale : {"2", "1.5"}) TestChild::RunThisTestAtScale(scale);
}

// The mark lies on whole device pixels at every ratio: down the middle of
// the bevel button, the band's pixels are the highlight itself, as many as
// its two units take, and the pixel after them is the button's own.
TEST_F(FocusMark, FallsOnWholePixels) {
  QWidget& bevel = Named("Bevel");
  const QImage without = Grab(bevel);
  bevel.setFocus(Qt::TabFocusReason);
  const QImage with = Grab(bevel);
  const QRgb highlight = w.palette().highlight().color().rgb();
  const int band = qRound(2 * with.devicePixelRatio()), x = with.width() / 2;
  for (int y : {0, with.height() - band}) {
    SCOPED_TRACE(y == 0 ? "top" : "bottom");
    for (int row = y; row < y + band; ++row) EXPECT_EQ(with.pixel(x, row), highlight) << row;
    const int after = y == 0 ? band : y - 1;
    EXPECT_EQ(with.pixel(x, after), without.pixel(x, after)) << after;
  }
  if (TestChild::ScaleFactor().empty()) TestChild::RunThisTestAtScale("1.5");
}

// The default button's own mark (its tint) and the focus's are two marks:
// the focused default button differs from itself unfocused, and a plain
// button of the same size and caption with the focus differs from the
// default button without it.
TEST_F(FocusMark, AFocusedDefaultButtonDiffersFromItselfUnfocusedAndFromTheFocusedPlainButton) {
  QWidget& byDefault = Named("OK");
  QWidget& plain = Named("Other");
  const QImage defaultAlone = Grab(byDefault);
  const QImage plainAlone = Grab(plain);
  byDefault.setFocus(Qt::TabFocusReason);
  const QImage defaultFocused = Grab(byDefault);
  plain.setFocus(Qt::TabFocusReason);
  const QImage plainFocused = Grab(plain);
  EXPECT_GT(DifferingPixels(defaultAlone, plainAlone), 0) << "the default button has a mark of its own";
  EXPECT_GE(DifferingPixels(defaultAlone, defaultFocused), Outline(defaultAlone));
  EXPECT_GE(DifferingPixels(plainFocused, defaultAlone), Outline(defaultAlone));
  EXPECT_GE(DifferingPixels(plainFocused, defaultFocused), Outline(defaultAlone));
}

// Scrolled with the focus, a list or text area shows its mark along its
// edges only: what the screen shows of it is a fresh picture of it, no band
// left among its rows.
TEST_F(FocusMark, AScrolledControlLeavesNoMarkAmongWhatItShows) {
  for (const char* name : {"List", "Area"}) {
    auto& area = *w.Control<QAbstractScrollArea>(name);
    area.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->value() + 3);
    QApplication::processEvents();
    const QImage screen = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown = screen.copy(ScreenPixels::WidgetPixels(screen, w, area));
    EXPECT_EQ(DifferingPixels(shown, Grab(area)), 0) << name;
  }
}

// Without the focus every control looks as the application's own style
// draws it: the forms' style changes nothing but the focus's mark. (The
// scroll bar's style draws a thumb of its own.)
TEST_F(FocusMark, WithoutTheFocusEachControlIsTheApplicationStyles) {
  std::vector<QImage> forms;
  for (const char* name : kFocusable) forms.push_back(Grab(Named(name)));
  FocusWindow plain;
  for (const char* name : kFocusable) plain.Control<QWidget>(name)->setStyle(QApplication::style());
  plain.show();
  plain.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&plain)) << WindowWaits::NotActive(&plain);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  for (std::size_t i = 0; i < std::size(kFocusable); ++i) {
    if (std::string(kFocusable[i]) == "Bar") continue;
    EXPECT_EQ(DifferingPixels(forms[i], Grab(*plain.Control<QWidget>(kFocusable[i]))), 0) << kFocusable[i];
  }
}

// A page drawn onto a sheet is the same whichever of its controls has the
// focus: paper shows no focus. (The focus given by Tab selects a text
// field's text, which shows as a selection.)
TEST_F(FocusMark, PaperShowsNone) {
  const QImage unfocused = Sheet();
  for (const char* name : kFocusable) {
    Named(name).setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Named(name).hasFocus()) << name;
    EXPECT_EQ(DifferingPixels(Sheet(), unfocused), 0) << name << " shows its focus on paper";
  }
}

// Qt's print dialog, as the programs open it, marks its focused control
// (its printer box) from the moment it opens, with no key pressed, as
// every form does.
TEST(FocusMarkOfQtsDialogs, ThePrintDialogMarksItsFocusFromTheStart) {
  long marked = -1;
  std::string focused = "no print dialog";
  QTimer::singleShot(0, [&marked, &focused] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog && QTest::qWaitForWindowExposed(dialog) && dialog->focusWidget()) {
      QWidget& focus = *dialog->focusWidget();
      focused = focus.metaObject()->className();
      marked = ScreenPixels::HighlightPixels(ScreenPixels::Shown(*dialog), *dialog, focus, focus.rect());
    }
    if (dialog) dialog->reject();
  });
  QPrinter printer;
  EXPECT_FALSE(QtUIServices().PrintDialog(printer));
  EXPECT_GT(marked, 0) << focused;
}

}  // namespace
