// The installer's start-up: the checks, the setup and the dressing of the
// main window from it; the address label and the two pictures.
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "foundation/PixelStrings.h"
#include "foundation/TextRoutines.h"
#include "installer/LabelNumbers.h"
#include "installer/PagesBeforeInstall.h"
#include "installer/SetwellStubWindow.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/UIServices.h"

namespace {

// The picture with its white pixels made transparent.
PicturePtr WhiteMadeTransparent(PicturePtr picture) {
  // Null passes through, so a caller can hand over a decoded picture without testing it first.
  if (!picture) return picture;
  QImage& image = picture->Image();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The mask drops the alpha byte, so white matches at any opacity, while a near white such as
      // 0xFFFFFE keeps its colour.
      if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) image.setPixel(x, y, qRgba(255, 255, 255, 0));
    }
  }
  return picture;
}

// Draws the picture unscaled from the canvas's top-left corner; the canvas
// clips it to its own size.
bool DrawCanvasPicture(const PicturePtr& picture, EventArgs& args) {
  if (picture && args.g) args.g->DrawPicture(*picture, 0, 0, picture->Width(), picture->Height());
  return false;
}

bool HasWebScheme(const std::string& address) {
  return ViewConst::Pos("http://", address) == 1 || ViewConst::Pos("https://", address) == 1;
}

}  // namespace

SetwellStubWindow::StartupResult SetwellStubWindow::Event_Open() { return DoStartup(); }

// The order of the steps matters. ReadData fills the labels, fMinOS and fMinRAM, so the system
// check and its messages must come after it. The relocated copy does its whole install in here and
// returns Quit, while an ordinary run returns Show and leaves the install to the button.
SetwellStubWindow::StartupResult SetwellStubWindow::DoStartup() {
  Security::MyProcessToTop();
  if (!CheckAdminAccount()) return StartupResult::Quit;
  if (std::string reason; !ReadData(reason)) {
    ShowFailure(reason);
    return StartupResult::Quit;
  }
  // Said from now on in the setup's own words.
  Reached(InstallStage::kNotBegun);
  if (!CheckMinOSorRAM()) return StartupResult::Quit;
  if (RunningRelocatedInstaller()) {
    hide();
    Security::MyProcessToTop();
    const std::optional<HandOver> handOver = HandOverOfThisRun();
    // RunningRelocatedInstaller checked only that the file exists and belongs to the user, so its
    // text can still fail to parse here.
    if (!handOver) {
      ShowFailure("The first run of the installer handed over nothing readable.");
      return StartupResult::Quit;
    }
    // The pages shown again open with the first run's answers.
    AliasCheckBox()->setChecked(handOver->aliasTicked);
    CarryAnswers(*handOver, fAnswers);
    if (ShowPagesBeforeInstall(true)) fOutcome = ExpandFolder();
    if (fOutcome == InstallOutcome::Installed) ExpandChoiceAndOptions(fAnswers.choice, fAnswers.options);
    // Also when a page was quit: the hidden window could not be closed otherwise.
    return StartupResult::Quit;
  }
  // The relocated copy has returned by now, so it does not run this program a second time.
  if (!DoExecuteBefore()) return StartupResult::Quit;
  DressWindow();
  return StartupResult::Show;
}

// Needs the fields that ReadData fills. Optional controls are built hidden, and each is shown here
// only when the setup has something for it.
void SetwellStubWindow::DressWindow() {
  setWindowTitle(QString::fromStdString(CustomLabel(windowTitle().toStdString(), fWindowTitle)));
  if (!fInfo.empty()) InfoBtn()->setText(QString::fromStdString(CustomLabel("Info", Label(LabelNumber::kInfo))));
  QuitBtn()->setText(QString::fromStdString(CustomLabel("Quit", Label(LabelNumber::kQuit))));
  InstallBtn()->setText(QString::fromStdString(CustomLabel("Install", Label(LabelNumber::kInstall))));
  // Only the value 1 offers the alias; any other number keeps the box hidden.
  AliasCheckBox()->setVisible(fDesktopAlias == 1);
  AliasCheckBox()->setText(
      QString::fromStdString(CustomLabel("Create Desktop Alias", Label(LabelNumber::kCreateDesktopAlias))));
  if (!fCopyright.empty()) {
    CopyrightLabel()->setText(QString::fromStdString(fCopyright));
    CopyrightLabel()->show();
  }
  MessageLabel()->setText(QString::fromStdString(fMessage));
  if (fCenterMessage) MessageLabel()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  if (!fPicturePixelStr.empty()) {
    fPictureImage = WhiteMadeTransparent(ViewConst::PixelStringToPicture(fPictureWidth, fPictureHeight,
                                                                          fPicturePixelStr));
    // Pixel text that gives no picture leaves a null image, and the canvas stays hidden.
    PictureCanvas()->setVisible(fPictureImage != nullptr);
  }
  if (!fLogoPixelStr.empty()) {
    fLogoImage = WhiteMadeTransparent(ViewConst::PixelStringToPicture(fLogoWidth, fLogoHeight, fLogoPixelStr));
    LogoCanvas()->setVisible(fLogoImage != nullptr);
  }
  if (!fBackgroundPixelStr.empty()) {
    fBackgroundImage = ViewConst::PixelStringToPicture(fBackgroundWidth, fBackgroundHeight, fBackgroundPixelStr);
    if (fBackgroundImage) {
      // Unscaled from the top-left corner, white beyond it.
      QImage backdrop(AreaSize(), QImage::Format_ARGB32);
      // A new QImage starts with uninitialised pixels, so it must be filled before the picture is
      // drawn over part of it.
      backdrop.fill(Qt::white);
      // The temporary painter ends with this statement, so nothing is still painting on the image
      // when the brush copies it.
      QPainter(&backdrop).drawImage(0, 0, fBackgroundImage->Image());
      QPalette withBackdrop = DesignedArea()->palette();
      withBackdrop.setBrush(QPalette::Window, QBrush(backdrop));
      DesignedArea()->setPalette(withBackdrop);
    }
  }
  // With only a displayed text the label still appears, but a click opens nothing because
  // AddressToOpen goes by fURLActual alone.
  if (!fURLActual.empty() || !fURLDisplayed.empty()) {
    if (fURLDisplayed.empty()) fURLDisplayed = fURLActual;
    URLLabel()->setText(QString::fromStdString(fURLDisplayed));
    URLLabel()->show();
  }
  if (!fInfo.empty()) {
    InfoBtn()->show();
    update();
  }
}

std::string SetwellStubWindow::AddressToOpen() const {
  if (fURLActual.empty()) return {};
  const std::string address = ViewConst::Pos("http", fURLActual) > 0 ? fURLActual : "http://" + fURLActual;
  return HasWebScheme(address) ? address : std::string();
}

bool SetwellStubWindow::URLLabel_MouseDown(EventArgs&) {
  const std::string address = AddressToOpen();
  if (!address.empty()) ShowWebPage(address);
  return false;
}

// The image is null until DressWindow has decoded one, and a null image draws nothing.
bool SetwellStubWindow::PictureCanvas_Paint(EventArgs& args) { return DrawCanvasPicture(fPictureImage, args); }

bool SetwellStubWindow::LogoCanvas_Paint(EventArgs& args) { return DrawCanvasPicture(fLogoImage, args); }
