/*
 * Checks properties shared by the chart design dialogs, namely title, size, close button and
 * position under the toolbar, from one table, and then the palette picture on two of them. Each
 * dialog is built fresh from its table entry, moved before and after it is shown, and compared
 * with the expected geometry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ChartDesignSupport.h"
#include "chartdesign/MoreColorGrid.h"
#include "chartdesign/TChooseColorDlg.h"
#include "chartdesign/TChooseStyleDlg.h"
#include "chartdesign/TFileNameDlg.h"
#include "chartdesign/TFontDlg.h"
#include "chartdesign/TRunColorsDlg.h"
#include "platform/FormBevelButton.h"

namespace {

struct DialogCase {
  const char* name;
  // A function and not a finished dialog: the table is built before main, and Qt cannot create a
  // widget before the application object exists.
  std::function<std::unique_ptr<FormWindow>()> make;
  QSize size;
  bool keptUnderToolbar;
};

const DialogCase kDialogs[] = {
    {"Color", [] { return std::make_unique<TChooseColorDlg>(); }, {135, 85}, true},
    {"Run Colors", [] { return std::make_unique<TRunColorsDlg>(); }, {330, 235}, true},
    {"File Name", [] { return std::make_unique<TFileNameDlg>(); }, {444, 156}, true},
    {"Style", [] { return std::make_unique<TChooseStyleDlg>(); }, {233, 211}, true},
    {"Fonts", [] { return std::make_unique<TFontDlg>(); }, {384, 172}, false},
};

TEST(DialogWindows, TitlesSizesAndMovesUnderTheToolbar) {
  for (const DialogCase& c : kDialogs) {
    std::unique_ptr<FormWindow> dialog = c.make();
    EXPECT_EQ(dialog->windowTitle().toStdString(), c.name);
    EXPECT_EQ(dialog->size(), c.size) << c.name;
    // The dialogs held under the toolbar are also the ones without a close button, so one flag
    // serves both checks.
    EXPECT_EQ(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint), !c.keptUnderToolbar) << c.name;
    const auto moveTo = [&](int top) { dialog->setGeometry(QRect(QPoint(100, top), dialog->size())); };
    moveTo(200);
    dialog->show();
    // One pixel above the toolbar's lower edge at 80, the smallest move that has to be corrected.
    // The later move to 300 must be left as it is.
    moveTo(79);
    EXPECT_EQ(dialog->geometry().top(), c.keptUnderToolbar ? 80 : 79) << c.name;
    moveTo(300);
    EXPECT_EQ(dialog->geometry().top(), 300) << c.name;
  }
}

TEST(DialogWindows, PalettePicturesOfPickerAndStyleDialog) {
  TChooseColorDlg picker;
  MoreColorGrid::SetIcon(*picker.Control<FormBevelButton>("PickColorGrid"));
  ChartDesignSupport::Grab(picker, "color");
  const QImage shown = picker.grab().toImage();
  // The palette's top-left cell lies on the button's top-left corner.
  EXPECT_EQ(shown.pixelColor(20, 19), QColor(0, 0, 0));
  // The button's corner is at 20, 19; the rest is the offset inside the picture, so a shifted or
  // scaled palette would miss these colours.
  EXPECT_EQ(shown.pixelColor(20 + 95, 19 + 47), QColor(225, 225, 225));
  EXPECT_EQ(shown.pixelColor(20 + 12, 19 + 12), QColor(255, 0, 0));  // ID 10

  TChooseStyleDlg style;
  MoreColorGrid::SetIcon(*style.Control<FormBevelButton>("PickColorGrid"));
  ChartDesignSupport::Grab(style, "style");
}

}  // namespace
