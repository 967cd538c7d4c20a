// The main window's form, its controls and handlers, and the installer's quit.
#include "installer/SetwellStubWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "installer/InstallerFiles.h"
#include "installer/ProgramOfTheRun.h"
#include "installer/SetwellMenuBar.h"
#include "platform/Canvas.h"
#include "platform/FormRegistry.h"
#include "platform/WindowActivation.h"

namespace {

// Builds the main window from tables and ends the program. SetwellRecord describes the window and
// SetwellRows its controls with their handlers; the form registration and the constructor both use
// them. BuildForm creates the controls, and the accessors then find them by name. The Quit button,
// the menu item and the end of the Install handler all go through Quit, and ExitStatus turns
// fOutcome into the status of the process.
WindowRecord SetwellRecord() {
  WindowRecord r;
  r.width = 396;
  r.height = 238;
  r.frame = Frame::MovableModal;
  r.title = "Install";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> SetwellRows() {
  using W = SetwellStubWindow;
  return {
      {"push button", "QuitBtn", "", 0, 204, 198, 80, 20, "Quit", Settings().Tab(0), "",
       {On(Event::Action, &W::QuitBtn_Action)}},
      {"push button", "InstallBtn", "", 0, 296, 198, 80, 20, "Install", Settings().Default().Tab(1), "",
       {On(Event::Action, &W::InstallBtn_Action)}},
      {"label", "MessageLabel", "", 0, 96, 14, 204, 77, "",
       Settings().Multiline().Alignment(Align::Left).Text({0, 0, 0}).Tab(2), "", {}},
      {"progress bar", "ProgressBar1", "", 0, 37, 198, 155, 20, "", Settings().Hidden().Range(0, 100, 0).Tab(3),
       "", {}},
      {"label", "URLLabel", "", 0, 20, 104, 356, 20, "URL",
       Settings().Hidden().Alignment(Align::Center).Text({0, 0, 255}).Tab(4), "",
       {On(Event::MouseDown, &W::URLLabel_MouseDown)}},
      {"canvas", "PictureCanvas", "", 0, 20, 12, 64, 64, "", Settings().Hidden().Tab(5), "",
       {On(Event::Paint, &W::PictureCanvas_Paint)}},
      {"canvas", "LogoCanvas", "", 0, 312, 12, 64, 64, "", Settings().Hidden().Tab(6), "",
       {On(Event::Paint, &W::LogoCanvas_Paint)}},
      {"label", "CopyrightLabel", "", 0, 20, 226, 356, 12, "", Settings().Hidden().Size(9).Tab(7), "", {}},
      {"check box", "AliasCheckBox", "", 0, 204, 175, 185, 20, "Create Desktop Alias",
       Settings().Hidden().Anchors(kAnchorLeftTop).Tab(8), "", {}},
      {"push button", "InfoBtn", "", 0, 20, 198, 80, 20, "Info", Settings().Hidden().Tab(9), "",
       {On(Event::Action, &W::InfoBtn_Action)}},
  };
}

const FormRegistration<SetwellStubWindow> kSetwellStubWindowForm("setwell", SetwellRecord, SetwellRows);

}  // namespace

SetwellStubWindow::SetwellStubWindow() : FormWindow(SetwellRecord()), fDeleteFolder(ViewConst::DeleteFolderOrApp) {
  // The controls exist only after this call, so the lines below that use the accessors must follow
  // it.
  BuildForm(SetwellRows());
  auto* menuBar = new SetwellMenuBar;
  SetMenuBar(menuBar);
  connect(menuBar->Item("FileQuit"), &QAction::triggered, this, &SetwellStubWindow::Quit);
  // Without this the area would not paint its palette's window brush, and both the white set here
  // and the backdrop from DressWindow rely on that brush.
  DesignedArea()->setAutoFillBackground(true);
  QPalette white = DesignedArea()->palette();
  white.setColor(QPalette::Window, Qt::white);
  DesignedArea()->setPalette(white);
  PictureCanvas()->setFocusPolicy(Qt::NoFocus);
  LogoCanvas()->setFocusPolicy(Qt::NoFocus);
  URLLabel()->setCursor(Qt::PointingHandCursor);
}

// Defined here and not in the header, because the unique_ptr to ProgramOfTheRun needs the complete
// type to delete it and the header only declares the class.
SetwellStubWindow::~SetwellStubWindow() = default;

// The cast holds because the constructor sets a SetwellMenuBar as the menu bar.
SetwellMenuBar* SetwellStubWindow::MenuBar1() const { return static_cast<SetwellMenuBar*>(MenuBar()); }

QPushButton* SetwellStubWindow::QuitBtn() const { return Control<QPushButton>("QuitBtn"); }
QPushButton* SetwellStubWindow::InstallBtn() const { return Control<QPushButton>("InstallBtn"); }
QLabel* SetwellStubWindow::MessageLabel() const { return Control<QLabel>("MessageLabel"); }
QProgressBar* SetwellStubWindow::ProgressBar1() const { return Control<QProgressBar>("ProgressBar1"); }
QLabel* SetwellStubWindow::URLLabel() const { return Control<QLabel>("URLLabel"); }
Canvas* SetwellStubWindow::PictureCanvas() const { return Control<Canvas>("PictureCanvas"); }
Canvas* SetwellStubWindow::LogoCanvas() const { return Control<Canvas>("LogoCanvas"); }
QLabel* SetwellStubWindow::CopyrightLabel() const { return Control<QLabel>("CopyrightLabel"); }
QCheckBox* SetwellStubWindow::AliasCheckBox() const { return Control<QCheckBox>("AliasCheckBox"); }
QPushButton* SetwellStubWindow::InfoBtn() const { return Control<QPushButton>("InfoBtn"); }

void SetwellStubWindow::Quit() {
  ++fQuitCount;
  hide();
  // This only asks a running event loop to end and then returns, so the caller's remaining code
  // still runs.
  QCoreApplication::quit();
}

int SetwellStubWindow::ExitStatus() const {
  switch (fOutcome) {
    case InstallOutcome::Installed: return 0;
    case InstallOutcome::HandedOver: return 2;
    case InstallOutcome::NotInstalled: return 1;
  }
  // Reached only if fOutcome held a value outside the enumeration; it then counts as not
  // installed.
  return 1;
}

void SetwellStubWindow::QuitBtn_Action() { Quit(); }

// Quit follows whatever the sequence came to, so a declined page or a failed install also ends the
// program, and the exit status tells the cases apart.
void SetwellStubWindow::InstallBtn_Action() {
  OKBtnClicked();
  Quit();
}

void SetwellStubWindow::InfoBtn_Action() { InfoBtnClicked(); }

namespace Security {

void MyProcessToTop() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Hidden windows are passed over, such as the main window that the relocated run has hidden.
    if (!window->isVisible()) continue;
    window->raise();
    WindowActivation::Activate(*window);
  }
}

}  // namespace Security
