/*
 * Checks the colour palette, a 96 by 48 picture of eight columns and four rows with IDs 1 to 32
 * counted row by row, and the two dialogs that use it. Each dialog turns a mouse position into an
 * ID by its own rule, and the tests pin both, including positions outside the grid. The picker
 * closes when the button is released over a choice, while the style dialog stays open and hands
 * over its colour on OK.
 */
#include <gtest/gtest.h>

#include <QToolButton>

#include "ChartDesignSupport.h"
#include "chartdesign/MoreColorGrid.h"
#include "chartdesign/TChooseColorDlg.h"
#include "chartdesign/TChooseStyleDlg.h"
#include "chart/TItemStyle.h"
#include "foundation/Colors.h"
#include "platform/ResourcePictures.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

using ChartDesignSupport::PressAndRelease;
using ChartDesignSupport::SendMouse;

TEST(Palette, BothHitRulesTruncateTowardZeroAndCapOnlyRightAndBottom) {
  struct Case {
    int x, y;
    std::int64_t picker, style;
  };
  // For the picker (50,13) gives column 4 and row 1, so 8*1+4+1 = 13. The style dialog counts a y
  // on a row's upper edge to the row above, so (50,12) is 13 in one and 5 in the other. Above the
  // grid they part again: (5,-30) gives 8*-2+0+1 = -15 in the picker and 1 in the style dialog.
  const Case cases[] = {
      {0, 0, 1, 1},     {95, 47, 32, 32},  {97, 47, 32, 32}, {50, 13, 13, 13}, {50, 12, 13, 5},
      {50, 36, 29, 21}, {50, 37, 29, 29},  {50, 24, 21, 13}, {50, 25, 21, 21}, {-20, 5, 0, 0},
      {-20, 40, 24, 24}, {5, -30, -15, 1}, {-5, 5, 1, 1},    {-5, -5, 1, 1},   {95, 11, 8, 8},
      {95, 23, 16, 16},  {500, 500, 32, 32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoreColorGrid::PickerColorID(c.x, c.y), c.picker) << "picker at " << c.x << "," << c.y;
    EXPECT_EQ(MoreColorGrid::StyleColorID(c.x, c.y), c.style) << "style dialog at " << c.x << "," << c.y;
  }
}

TEST(Palette, EveryCellShowsItsTableColourAndThePictureIsSharedByName) {
  const QImage picture = MoreColorGrid::Picture();
  ASSERT_EQ(picture.size(), QSize(96, 48));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 96; ++x)
      ASSERT_EQ(picture.pixel(x, y), ViewConst::GetColorByID(8 * (y / 12) + x / 12 + 1).rgb()) << x << "," << y;
  // Column 7 and row 1 give 8*1+7+1 = 16.
  EXPECT_EQ(picture.pixel(84, 12), qRgb(255, 255, 255));  // ID 16 is white
  // Images have equal cache keys when they share the same data, so this rules out a second picture
  // that merely looks alike.
  EXPECT_EQ(picture.cacheKey(), ResourcePictures::Get("MoreColorGrid").cacheKey());
}

// A script that presses the palette at one point and releases it at another,
// noting whether the dialog was still shown after each.
FakeUIServices::ModalScript PressGrid(QPoint press, QPoint release, std::vector<bool>* shown = nullptr) {
  // The points and the pointer are copied, but the vector behind the pointer is not, so it must
  // outlive the script.
  return [=](QWidget& window) {
    auto* grid = window.findChild<QWidget*>("PickColorGrid");
    SendMouse(grid, QEvent::MouseButtonPress, press);
    if (shown) shown->push_back(window.isVisible());
    SendMouse(grid, QEvent::MouseButtonRelease, release);
    if (shown) shown->push_back(window.isVisible());
  };
}

TEST(Palette, PickerClosesOnTheReleaseAndTakesItsPositionAsDelivered) {
  struct Case {
    QPoint press, release;
    std::int64_t id;
  };
  // The last two presses are on ID 1, yet the release decides the result, even outside the grid
  // where it can be negative.
  const Case cases[] = {{{50, 13}, {50, 13}, 13}, {{5, 5}, {-20, 40}, 24}, {{5, 5}, {5, -30}, -15}};
  for (const Case& c : cases) {
    ScopedFakeUI fake;
    std::vector<bool> shown;
    fake->fModalScripts.push_back(PressGrid(c.press, c.release, &shown));
    EXPECT_EQ(ChooseColorID(), c.id);
    EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "closed by the release only";
    ASSERT_EQ(fake->fShown.size(), 1u);
    EXPECT_EQ(fake->fShown[0].text, "Color");
  }
}

TEST(Palette, PickerIgnoresBackgroundClicksAndKeepsZeroUntilAPick) {
  ScopedFakeUI fake;
  bool stillShown = false;
  fake->fModalScripts.push_back([&](QWidget& window) {
    ChartDesignSupport::Click(&window, {5, 5});
    ChartDesignSupport::Click(&window, {130, 80});
    // Noted inside the script, because the dialog is no longer shown once ChooseColorID has
    // returned.
    stillShown = window.isVisible();
  });
  EXPECT_EQ(ChooseColorID(), 0);
  EXPECT_TRUE(stillShown);
}

TEST(Palette, StyleDialogStaysOpenOnAPickAndOnlyOKTakesIt) {
  for (const bool ok : {true, false}) {
    ScopedFakeUI fake;
    std::vector<bool> shown;
    std::vector<std::int64_t> picked;
    fake->fModalScripts.push_back([&](QWidget& window) {
      const auto& dialog = dynamic_cast<TChooseStyleDlg&>(window);
      for (const auto& [press, release] : std::vector<std::pair<QPoint, QPoint>>{
               {{50, 37}, {50, 37}}, {{50, 12}, {50, 12}}, {{5, 5}, {5, -30}}, {{5, 5}, {-20, 5}}}) {
        // The script is called directly on the open window instead of being queued, so all four
        // picks happen in one dialog.
        PressGrid(press, release, &shown)(window);
        picked.push_back(dialog.fFontColorID);
      }
      FakeUI::PressButton(window, ok ? "OKBtn" : "CancelBtn");
    });
    TItemStyle style;
    style.Init();
    style.fColorID = 7;
    EditItemStyle(style, true);
    // Four picks with a press and a release each make eight notes, all with the dialog still open.
    EXPECT_EQ(shown, std::vector<bool>(8, true));
    EXPECT_EQ(picked, (std::vector<std::int64_t>{29, 5, 1, 0}));
    // The last pick was 0, so OK stores 0 over the starting 7 and Cancel keeps the 7.
    EXPECT_EQ(style.fColorID, ok ? 0 : 7);
  }
}

}  // namespace
