/*
 * Builds a small fixed-size modal box from a table of rows and answers its clicks. The rows name
 * the controls and tie their events to member handlers; the constructor passes them to BuildForm,
 * and the same two functions are registered under "about", so both users share one description.
 */
#include "app/AboutWindow.h"

#include "app/AppResources.h"
#include "app/ProductInfo.h"
#include "platform/FormRegistry.h"
#include "platform/UIServices.h"

namespace {

WindowRecord AboutRecord() {
  WindowRecord r;
  r.width = 412;
  r.height = 204;
  r.frame = Frame::MovableModal;
  r.title = "About Tolv";
  r.closeBox = true;
  r.resizable = false;
  return r;
}

Settings AboutLabel() { return Settings().Alignment(Align::Left).Opaque(); }

// The four numbers after the blank text are left, top, width and height. The OK button keeps 20
// from the window's edges: 312 + 80 = 392 of 412 across, 164 + 20 = 184 of 204 down.
std::vector<ControlRow> AboutRows() {
  return {
      {"image well", "ImageWell1", "", 0, 20, 20, 128, 128, "", Settings(), "TolvIcon",
       {On(Event::MouseDown, &AboutWindow::ImageWell1_MouseDown)}},
      {"label", "CopyrightLabel", "", 0, 169, 75, 222, 20, "Copyright \u00a9 2026 Tolv Developers", AboutLabel(),
       "", {}},
      {"label", "AllRightsLabel", "", 0, 169, 100, 223, 20, "All rights reserved.", AboutLabel(), "", {}},
      {"label", "URLLabel", "", 0, 169, 132, 223, 20, ProductInfo::kWebAddress, AboutLabel().Text({15, 127, 254}),
       "", {On(Event::MouseDown, &AboutWindow::URLLabel_MouseDown)}},
      {"push button", "PushButton1", "", 0, 312, 164, 80, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &AboutWindow::PushButton1_Action)}},
      {"label", "MirelSoftwareLabel", "", 0, 160, 0, 241, 63, "Tolv 3.0",
       AboutLabel().Font("Impact", 48).Text({128, 0, 0}), "", {}},
  };
}

const FormRegistration<AboutWindow> kAboutWindowForm("about", AboutRecord, AboutRows);

}  // namespace

AboutWindow::AboutWindow() : FormWindow(AboutRecord()) {
  // The icon row refers to its picture by name, so the picture is provided before the controls are
  // built.
  InitAppResources();
  BuildForm(AboutRows());
}

// The box goes first, which ends its modal showing; then the page opens.
bool AboutWindow::ImageWell1_MouseDown(EventArgs&) {
  hide();
  ShowWebPage(ProductInfo::kWebAddress);
  return false;
}

bool AboutWindow::URLLabel_MouseDown(EventArgs&) {
  ShowWebPage(ProductInfo::kWebAddress);
  return false;
}

void AboutWindow::PushButton1_Action() {
  // Set before hide() ends the modal showing, so that the name is in place when the caller goes
  // on.
  fBtnName = "OKBtn";
  hide();
}
