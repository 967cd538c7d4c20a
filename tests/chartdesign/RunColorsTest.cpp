/*
 * Tests the dialog that assigns a colour to each run, from the text holding the colours to the
 * swatches and back. The colours are fields parted by #, and the first field belongs to no run, so
 * swatch 0 shows the second field. A click on a swatch opens the colour picker; the pick repaints
 * the swatch and changes a working copy, which reaches the caller on OK alone. Texts with too few
 * or too many fields must keep their number of fields.
 */
#include <gtest/gtest.h>

#include "ChartDesignSupport.h"
#include "chartdesign/TRunColorsDlg.h"
#include "foundation/Colors.h"
#include "platform/ControlArray.h"
#include "platform/FormRectangle.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

constexpr const char* kFullColors = "1#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15";

// The palette point of a colour ID in the picker.
QPoint PointOf(int id) { return {12 * ((id - 1) % 8) + 5, 12 * ((id - 1) / 8) + 5}; }

// Scripts: a click on swatch `index` of the run colours dialog answered in
// the picker with colour `id`, then the button that closes the dialog.
void QueuePicks(FakeUIServices& fake, const std::vector<std::pair<int, int>>& picks, const std::string& button) {
  // The dialog's script has to be queued ahead of the pickers' because it is shown first; the
  // pickers then open one by one as it clicks, in the order of the picks.
  fake.fModalScripts.push_back([picks, button](QWidget& window) {
    auto& dialog = dynamic_cast<TRunColorsDlg&>(window);
    for (const auto& pick : picks)
      ChartDesignSupport::Click(ControlArray::Element<FormRectangle>(dialog, "RunColorBtn", pick.first), {3, 3});
    FakeUI::PressButton(window, button);
  });
  for (const auto& pick : picks)
    fake.fModalScripts.push_back([id = pick.second](QWidget& picker) {
      ChartDesignSupport::Click(picker.findChild<QWidget*>("PickColorGrid"), PointOf(id));
    });
}

std::vector<QColor> Swatches(const TRunColorsDlg& dialog) {
  std::vector<QColor> fills;
  for (int i = 0; i < TRunColorsDlg::kRuns; ++i)
    fills.push_back(ControlArray::Element<FormRectangle>(dialog, "RunColorBtn", i)->FillColor());
  return fills;
}

TEST(RunColors, InitPaintsEachRunFromItsFieldAndMissingFieldsWhite) {
  TRunColorsDlg full;
  full.Init(kFullColors);
  TRunColorsDlg shortColors;
  // Here there is a field for the first run alone, so swatch 0 takes colour 5 and the other
  // swatches are white.
  shortColors.Init("3#5");
  for (int i = 0; i < TRunColorsDlg::kRuns; ++i) {
    EXPECT_EQ(Swatches(full)[i], ViewConst::GetColorByID(i + 1)) << "run " << i + 1;
    EXPECT_EQ(Swatches(shortColors)[i], i == 0 ? ViewConst::GetColorByID(5) : QColor(Qt::white)) << "run " << i + 1;
  }
  EXPECT_EQ(full.fColors, kFullColors);
  EXPECT_EQ(full.fNewColors, kFullColors);
  ChartDesignSupport::Grab(full, "run-colors");
}

TEST(RunColors, PicksReachTheColorsOnlyOnOKAndOnlyInFieldsThatExist) {
  struct Case {
    std::string colors;
    std::vector<std::pair<int, int>> picks;  // swatch index, colour ID
    std::string button;
    std::string result;
  };
  // Swatch 2 is the field at index 3, so picking 10 turns 1#1#2#3 into 1#1#2#10. With 3#5 swatch 1
  // has no field and the text stays as it was, and fields past the last run are kept, even one
  // that is not a number.
  const Case cases[] = {
      {kFullColors, {{2, 10}}, "OKBtn", "1#1#2#10#4#5#6#7#8#9#10#11#12#13#14#15"},
      {kFullColors, {{2, 10}}, "CancelBtn", kFullColors},
      {kFullColors, {{14, 32}}, "OKBtn", "1#1#2#3#4#5#6#7#8#9#10#11#12#13#14#32"},
      {"3#5", {{1, 10}}, "OKBtn", "3#5"},
      {"3#5#6", {{0, 9}, {1, 17}}, "OKBtn", "3#9#17"},
      {kFullColors + std::string("#99#x"), {{0, 2}}, "OKBtn", "1#2#2#3#4#5#6#7#8#9#10#11#12#13#14#15#99#x"},
      {"", {{0, 2}}, "OKBtn", ""},
  };
  for (const Case& c : cases) {
    ScopedFakeUI fake;
    QueuePicks(*fake, c.picks, c.button);
    std::string colors = c.colors;
    // The result tells which button closed the dialog, not whether a colour changed: OK returns
    // true for the empty text too.
    EXPECT_EQ(ChooseRunColors(colors), c.button == "OKBtn") << c.colors;
    EXPECT_EQ(colors, c.result) << c.colors;
    EXPECT_EQ(fake->fShown.size(), 1 + c.picks.size()) << "one picker for each click";
  }
}

TEST(RunColors, APickPaintsItsSwatchAlsoWhenTheColorsLackTheField) {
  ScopedFakeUI fake;
  TRunColorsDlg dialog;
  dialog.Init("3#5");
  fake->fModalScripts.push_back(
      [](QWidget& picker) { ChartDesignSupport::Click(picker.findChild<QWidget*>("PickColorGrid"), PointOf(13)); });
  // Calls the click handler without showing the dialog, so the picker is the one modal window and
  // needs the one script.
  dialog.RunColorBtnClick(1);
  EXPECT_EQ(Swatches(dialog)[1], ViewConst::GetColorByID(13));
  // The swatch may show a colour that the text cannot hold, so the swatches are no measure of what
  // will be saved.
  EXPECT_EQ(dialog.fNewColors, "3#5");
}

}  // namespace
