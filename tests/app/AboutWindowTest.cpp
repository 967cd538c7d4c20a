// The About box through the fake UI services.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app/AboutWindow.h"
#include "app/ProductInfo.h"
#include "platform/Fonts.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// Sends a left press and release straight to the widget, so its handlers have run when this
// returns. The release names the left button as its cause but no button as still held, as Qt
// reports a real one.
void ClickOn(QWidget& w) {
  const QPoint at(5, 5);
  QMouseEvent down(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &up);
}

// Shows a new About box with one script step and gives it back afterwards.
struct Shown {
  // Held by pointer because a widget can be neither copied nor moved, while the result is handed
  // back by value.
  std::unique_ptr<AboutWindow> box = std::make_unique<AboutWindow>();
  // Noted inside the script, right after its step, so it tells whether the step itself closed the
  // box.
  bool visibleAfterScript = false;
};

Shown ShowWith(FakeUIServices& fake, std::function<void(AboutWindow&)> step) {
  Shown shown;
  // Queued before RunModal, which takes over until the box is done. The script refers to the local
  // result, so it must run before this function returns; the step is copied.
  fake.fModalScripts.push_back([&shown, step](QWidget&) {
    step(*shown.box);
    shown.visibleAfterScript = shown.box->isVisible();
  });
  UI().RunModal(*shown.box);
  return shown;
}

}  // namespace

TEST(AboutWindow, AFixedBoxWithIconProductNameNoticeAndAddress) {
  AboutWindow box;
  EXPECT_EQ(box.windowTitle(), "About Tolv");
  // Equal smallest and largest sizes are what keep the box from being resized.
  EXPECT_EQ(box.minimumSize(), QSize(412, 204));
  EXPECT_EQ(box.maximumSize(), QSize(412, 204));
  EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);

  EXPECT_EQ(box.Control<QLabel>("ImageWell1")->pixmap().size(), QSize(128, 128));
  auto* product = box.Control<QLabel>("MirelSoftwareLabel");
  EXPECT_EQ(product->text(), "Tolv 3.0");
  EXPECT_EQ(product->font().pixelSize(), 48);
  EXPECT_EQ(product->font().family().toStdString(), Fonts::Substitute("Impact"));
  EXPECT_EQ(product->palette().color(QPalette::WindowText), QColor(128, 0, 0));
  auto* address = box.Control<QLabel>("URLLabel");
  EXPECT_EQ(address->text().toStdString(), ProductInfo::kWebAddress);
  EXPECT_EQ(address->palette().color(QPalette::WindowText), QColor(15, 127, 254));
  EXPECT_TRUE(std::string(ProductInfo::kWebAddress).starts_with("https://"));
  for (const char* name : {"CopyrightLabel", "AllRightsLabel", "URLLabel", "MirelSoftwareLabel"}) {
    EXPECT_TRUE(box.Control<QLabel>(name)->alignment() & Qt::AlignLeft) << name;
    EXPECT_TRUE(box.Control<QLabel>(name)->autoFillBackground()) << name;
  }
  EXPECT_EQ(box.DefaultButton(), box.Control<QPushButton>("PushButton1"));
  EXPECT_EQ(box.CancelButton(), nullptr);

  // Keeps a picture of the box for a person to look at; the test asks only that it could be saved.
  // The folder is made first, as saving an image does not create it.
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "app";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(box.grab().save(QString::fromStdString((folder / "AboutWindow.png").string())));
}

TEST(AboutWindow, ReturnPressesOKAndEscapeOrTheCloseBoxPressNothing) {
  ScopedFakeUI fake;
  // The name reported is "OKBtn", although the control itself is called PushButton1.
  EXPECT_EQ(ShowWith(*fake, [](AboutWindow& w) { FakeUI::PressKey(w, Qt::Key_Return); }).box->fBtnName, "OKBtn");

  const Shown escaped = ShowWith(*fake, [](AboutWindow& w) { FakeUI::PressKey(w, Qt::Key_Escape); });
  EXPECT_EQ(escaped.box->fBtnName, "");
  // With no cancel button, Escape has nothing to press and the box stays open.
  EXPECT_TRUE(escaped.visibleAfterScript);

  const Shown closed = ShowWith(*fake, [](AboutWindow& w) { w.close(); });
  EXPECT_EQ(closed.box->fBtnName, "");
  // Closing hides the box but leaves the button name empty, just as Escape does, so only the
  // visibility tells the two apart.
  EXPECT_FALSE(closed.visibleAfterScript);
  EXPECT_TRUE(fake->fOpened.empty());
}

TEST(AboutWindow, AddressClickOpensThePageAndIconClickAlsoClosesTheBox) {
  ScopedFakeUI fake;
  const Shown address = ShowWith(*fake, [](AboutWindow& w) { ClickOn(*w.Control<QLabel>("URLLabel")); });
  EXPECT_TRUE(address.visibleAfterScript);
  // The fake keeps its list across the boxes shown in this test: one address after this click, two
  // after the icon's.
  EXPECT_EQ(fake->fOpened, std::vector<std::string>{ProductInfo::kWebAddress});

  const Shown icon = ShowWith(*fake, [](AboutWindow& w) { ClickOn(*w.Control<QLabel>("ImageWell1")); });
  EXPECT_FALSE(icon.visibleAfterScript);
  EXPECT_EQ(icon.box->fBtnName, "");
  EXPECT_EQ(fake->fOpened, (std::vector<std::string>{ProductInfo::kWebAddress, ProductInfo::kWebAddress}));

  // Where no browser could show it, a message names the address.
  fake->fOpenAnswer = false;
  ShowWith(*fake, [](AboutWindow& w) { ClickOn(*w.Control<QLabel>("URLLabel")); });
  // Looks at the last thing shown, the message raised by the failed opening; the text need only
  // contain the address, so its wording may change.
  EXPECT_EQ(fake->fShown.back().what, "message");
  EXPECT_NE(fake->fShown.back().text.find(ProductInfo::kWebAddress), std::string::npos) << fake->fShown.back().text;
}
