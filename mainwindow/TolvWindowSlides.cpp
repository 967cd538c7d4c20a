// The Presentation page: seven slides shown one at a time. The image well's
// hover tip names the slide shown and is the only record of where the
// presentation stands.
#include <QPixmap>

#include "foundation/Utf8.h"
#include "mainwindow/TolvWindow.h"
#include "platform/FocusKeeper.h"
#include "platform/ResourcePictures.h"

namespace {

constexpr int kPresentationSlideCount = 7;

// The number of the slide named "Slide1" to "Slide7" (any case), else 0.
int SlideNumberOf(const std::string& name) {
  for (int number = 1; number <= kPresentationSlideCount; ++number)
    if (Utf8::EqualsIgnoreCase(name, "Slide" + std::to_string(number))) return number;
  return 0;
}

}  // namespace

void TolvWindow::NextBtn_Action() {
  const int number = SlideNumberOf(SlideImageWell()->toolTip().toStdString());
  if (number >= 1 && number < kPresentationSlideCount) ShowSlide(number + 1);
  EnableSlideBtns();
}

void TolvWindow::PreviousBtn_Action() {
  const int number = SlideNumberOf(SlideImageWell()->toolTip().toStdString());
  if (number > 1) ShowSlide(number - 1);
  EnableSlideBtns();
}

// A button disabled under the user's hand gives the focus to the other one,
// not to the next Tab stop.
void TolvWindow::EnableSlideBtns() {
  const FocusKeeper keep(NextBtn()->hasFocus() ? PreviousBtn() : NextBtn());
  const std::string name = SlideImageWell()->toolTip().toStdString();
  PreviousBtn()->setEnabled(!Utf8::EqualsIgnoreCase(name, "Slide1"));
  NextBtn()->setEnabled(!Utf8::EqualsIgnoreCase(name, "Slide" + std::to_string(kPresentationSlideCount)));
}

// The picture first, then the name that records it.
void TolvWindow::ShowSlide(int number) {
  const std::string name = "Slide" + std::to_string(number);
  SlideImageWell()->setPixmap(QPixmap::fromImage(ResourcePictures::Get(name)));
  SlideImageWell()->setToolTip(QString::fromStdString(name));
}
