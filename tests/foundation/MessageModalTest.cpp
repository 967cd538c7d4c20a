/*
 * Tests the message box: its designed layout, the sizes it takes for texts of different length,
 * and the yes/no questions built on it. Scripts queued in the fake UI run while the box is shown;
 * they measure it and press a button or key, and the test then checks the answer and the recorded
 * geometry. The sizing functions are also called directly, on boxes that are never shown.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "foundation/GlobalsVy.h"
#include "foundation/MessageModal.h"
#include "foundation/ViewConst.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

class MessageBox : public ::testing::Test {
protected:
  // Googletest builds a new fixture for each test, so each test starts with its own fake.
  ScopedFakeUI fake;
};

// The three lefts belong to Btn1, Btn2 and Btn3 in that order; one top is enough because it is
// read from Btn1 alone.
struct Geometry {
  QSize window;
  QRect text;
  int buttonTop;
  int lefts[3];
};

Geometry Measure(MessageModal& box) {
  return {box.size(), box.Bounds(box.MessageText()), box.Bounds(box.Btn1()).top(),
          {box.Bounds(box.Btn1()).left(), box.Bounds(box.Btn2()).left(), box.Bounds(box.Btn3()).left()}};
}

// A script that records the box's geometry while shown, then presses a button.
FakeUIServices::ModalScript MeasureThenPress(Geometry& seen, std::string caption) {
  // The geometry is held by reference and must outlive the modal call; the caption is copied.
  // Measuring comes before the press, since the press ends the showing. The cast requires the
  // shown widget to be a MessageModal.
  return [&seen, caption](QWidget& w) {
    seen = Measure(static_cast<MessageModal&>(w));
    FakeUI::PressButton(w, caption);
  };
}

}  // namespace

TEST_F(MessageBox, FormHasItsDesignedGeometry) {
  MessageModal box;
  const Geometry g = Measure(box);
  EXPECT_EQ(g.window, QSize(572, 243));
  EXPECT_EQ(g.text, QRect(20, 14, 532, 177));
  EXPECT_EQ(g.buttonTop, 203);
  EXPECT_EQ(g.lefts[0], 288);
  EXPECT_EQ(g.lefts[1], 380);
  EXPECT_EQ(g.lefts[2], 472);
  EXPECT_EQ(box.windowTitle(), "Error Message");
  EXPECT_EQ(box.MessageText()->font().pixelSize(), 12);
  EXPECT_EQ(box.fBtnName, "");
}

TEST_F(MessageBox, BandsFollowTheLengthOfTheText) {
  struct Case {
    std::string text;
    QSize window;
    QSize textSize;
    int top;
    int btn1Left;
  };
  // The limits are 40, 200, 401 and 601 characters, and a line feed lifts a short text out of the
  // smallest size. In each row the text is 40 narrower and 66 lower than the window, the buttons
  // sit 40 above its lower edge, and Btn1 starts 284 from the right: 512 - 284 = 228.
  const std::string lf = "\n";
  const std::vector<Case> cases = {
      {std::string(39, 'x'), {322, 93}, {282, 27}, 53, 38},
      {std::string(40, 'x'), {512, 193}, {472, 127}, 153, 228},
      {std::string(38, 'x') + lf, {512, 193}, {472, 127}, 153, 228},
      {std::string(199, 'x'), {512, 193}, {472, 127}, 153, 228},
      {std::string(200, 'x'), {572, 243}, {532, 177}, 203, 288},
      {std::string(400, 'x'), {572, 243}, {532, 177}, 203, 288},
      {std::string(401, 'x'), {572, 343}, {532, 277}, 303, 288},
      {std::string(600, 'x'), {572, 343}, {532, 277}, 303, 288},
      {std::string(601, 'x'), {572, 443}, {532, 377}, 403, 288},
      {std::string(39, 'x') + "\xC3\xA9", {512, 193}, {472, 127}, 153, 228},  // characters, not bytes
  };
  for (const Case& c : cases) {
    MessageModal box;
    ViewConst::MessageModalStartSize(box, c.text);
    const Geometry g = Measure(box);
    EXPECT_EQ(g.window, c.window) << c.text.size();
    EXPECT_EQ(g.text.size(), c.textSize) << c.text.size();
    EXPECT_EQ(g.text.topLeft(), QPoint(20, 14));
    EXPECT_EQ(g.buttonTop, c.top) << c.text.size();
    EXPECT_EQ(g.lefts[0], c.btn1Left);
    EXPECT_EQ(g.lefts[2] - g.lefts[1], 92);
    // The end call gets the same text as the start call and must bring back the designed layout
    // exactly.
    ViewConst::MessageModalEndSize(box, c.text);
    const Geometry back = Measure(box);
    EXPECT_EQ(back.window, QSize(572, 243)) << c.text.size();
    EXPECT_EQ(back.text, QRect(20, 14, 532, 177));
    EXPECT_EQ(back.buttonTop, 203);
    EXPECT_EQ(back.lefts[0], 288);
  }
}

TEST_F(MessageBox, YesNoDialogInBandA) {
  // The text is short enough for the smallest window. It stays set for the later questions in this
  // test, where Return answers yes and Escape no.
  GlobalsVy::gErrorString = "Delete Selected Client Data";
  Geometry seen{};
  fake->fModalScripts.push_back(MeasureThenPress(seen, "Yes"));
  EXPECT_TRUE(ViewConst::YesNoDialog(999));
  EXPECT_EQ(seen.window, QSize(322, 93));
  EXPECT_EQ(seen.lefts[1], 130);
  EXPECT_EQ(seen.lefts[2], 222);
  EXPECT_EQ(seen.buttonTop, 53);
  ASSERT_EQ(fake->fShown.size(), 1u);
  EXPECT_EQ(fake->fShown[0].text, "Confirmation");
  EXPECT_EQ(fake->fShown[0].buttons, (std::vector<std::string>{"Yes", "No"}));

  fake->fModalScripts.push_back(FakeUI::Key(Qt::Key_Return));
  EXPECT_TRUE(ViewConst::YesNoDialog(999));
  fake->fModalScripts.push_back(FakeUI::Key(Qt::Key_Escape));
  EXPECT_FALSE(ViewConst::YesNoDialog(999));
  fake->fModalScripts.push_back(FakeUI::Press("No"));
  EXPECT_FALSE(ViewConst::YesNoDialog(999));
}

TEST_F(MessageBox, EmptyQuestionAsksUnknownError) {
  fake->fModalScripts.push_back(FakeUI::Press("No"));
  EXPECT_FALSE(ViewConst::YesNoDialog(999));
  EXPECT_EQ(fake->fShown.at(0).labels.at(0), "UNKNOWN ERROR. ");
  fake->fModalScripts.push_back(FakeUI::Press("No"));
  ViewConst::YesNoDialog(13);
  EXPECT_EQ(fake->fShown.at(1).labels.at(0), "UNKNOWN ERROR. ");
}

TEST_F(MessageBox, YesNoCancelOnEntry31) {
  struct Case {
    std::string press;
    bool yes, cancel;
  };
  for (const Case& c : std::vector<Case>{{"Yes", true, false}, {"No", false, false}, {"Cancel", false, true}}) {
    Geometry seen{};
    fake->fModalScripts.push_back(MeasureThenPress(seen, c.press));
    // Both start as the opposite of the expected result, so an output left unwritten fails the
    // check.
    bool yes = !c.yes, cancel = !c.cancel;
    ViewConst::YesNoCancel(31, yes, cancel);
    EXPECT_EQ(yes, c.yes) << c.press;
    EXPECT_EQ(cancel, c.cancel) << c.press;
    EXPECT_EQ(seen.window, QSize(512, 193));
    EXPECT_EQ(seen.buttonTop, 153);
    EXPECT_EQ(seen.lefts[0], 228);
    EXPECT_EQ(seen.lefts[1], 320);
    EXPECT_EQ(seen.lefts[2], 412);
  }
  EXPECT_EQ(fake->fShown.back().buttons.size(), 3u);
  bool yes = false, cancel = false;
  // With three buttons Escape means Cancel, whereas the two-button question takes it as No.
  fake->fModalScripts.push_back(FakeUI::Key(Qt::Key_Escape));
  ViewConst::YesNoCancel(31, yes, cancel);
  EXPECT_TRUE(cancel);
  fake->fModalScripts.push_back(FakeUI::Key(Qt::Key_Return));
  ViewConst::YesNoCancel(31, yes, cancel);
  EXPECT_TRUE(yes);
}

TEST_F(MessageBox, HiddenRightHandButtonsCloseUpTheRow) {
  MessageModal box;
  box.Btn3()->hide();
  // 300 characters keep the designed window size, so the shift comes from the hidden button alone:
  // Btn2 takes the place of Btn3 at 472, and Btn1 that of Btn2 at 380.
  ViewConst::MessageModalStartSize(box, std::string(300, 'x'));
  EXPECT_EQ(box.Bounds(box.Btn2()).left(), 472);
  EXPECT_EQ(box.Bounds(box.Btn1()).left(), 380);
}
