// The printed report under KDE's and GNOME's compositors, Tolv a native
// Wayland client printing by keys (Ctrl+P, Return, Alt+P) to the PDF it
// writes where no printer is set up, with the Glossary in the page order.
// KWin keeps the window it asks to grow past the output at the output's
// size, and resizes it while the report counts its sheets; between the two
// prints of one start the desktop maximizes the window, on which Tolv then
// sets no other size. Every sheet of every PDF must read "Page i of N", N
// the sheets printed, and the prints must read alike. After a print the main
// window stands as the person left it: its own size when printed at once
// after the case opened (mutter, five starts, never asked to be taller than
// the output), or maximized where KWin maximized it while the print dialog
// was open, or its own size where KWin maximized it and gave it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QTest>

#include "app/GlobalModuleBookkeeping.h"
#include "app/CaseFile.h"
#include "app/ClientFolders.h"
#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "mainwindow/ReportPrinterCanvas.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/DesktopProgram.h"
#include "tests/common/SampleCases.h"
#include "tests/common/UnderSanitizer.h"
#include "tests/common/WaylandProtocolLog.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/mainwindow/WaylandDesk.h"
#include "tests/mainwindow/WindowTestSupport.h"

// Its own namespace, apart from the other files of the unity build.
namespace ReportOnWaylandTest {

constexpr const char* kOrder = "Title & Disclosure|Home|Return Strings|Accumulation|Tolv Linear|Glossary";
// Tolv may take long to start on a loaded machine, and the report to print.
constexpr int kStartedMs = 60000;
constexpr int kPrintedMs = 120000;
// A loaded desktop shows a maximized window well within this, or never.
constexpr int kShownMs = 10000;

// The text of each sheet, the first sheet's at [0]; the PDF is kept in the
// test output under that name, to look at.
std::vector<std::string> SheetTexts(const std::string& pdf, const QString& kept) {
  const QString folder = QStringLiteral(TOLV_TEST_OUTPUT_DIR) + "/report";
  QDir().mkpath(folder);
  QFile::remove(folder + "/" + kept);
  QFile::copy(QString::fromStdString(pdf), folder + "/" + kept);
  const std::string text = RunCommand("pdftotext -layout '" + pdf + "' -");
  std::vector<std::string> sheets;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    sheets.push_back(text.substr(start, end - start));
  return sheets;
}

// The sheets whose footer is not "Page i of N", i its place and N the
// sheets printed; "" where every footer is right.
std::string WrongFooters(const std::vector<std::string>& sheets) {
  std::string wrong;
  const std::string total = " of " + std::to_string(sheets.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string footer = "Page " + std::to_string(i + 1) + total;
    if (sheets[i].find(footer) != std::string::npos) continue;
    const std::size_t at = sheets[i].rfind("Page ");
    wrong += "sheet " + std::to_string(i + 1) + " reads \"" +
             (at == std::string::npos ? "no page number" : sheets[i].substr(at, sheets[i].find('\n', at) - at)) +
             "\", not \"" + footer + "\"\n";
  }
  return wrong;
}

class PrintingTolv {
public:
  explicit PrintingTolv(const WaylandDesktop& desktop) : fDesktop(desktop), fTolv(desktop, TOLV_TOLV_PATH) {}

  // "" once the case is open in the main window, which holds the keyboard.
  std::string OpenTheCase() {
    if (!fTolv.WaitForKeyboardOn(kManagerTitle, kStartedMs)) return "the keyboard never came to the case manager";
    if (!QTest::qWaitFor([&] { return fTolv.HeardKeyboardOn(kManagerTitle); }, WaylandDesk::kWindowMs))
      return "Tolv never heard the keyboard come to the case manager";
    const WaylandProtocolLog log = fTolv.Log();
    fMain = static_cast<int>(log.Titled(kMainTitle) - log.Toplevels().data());
    if (!fDesktop.PressKeys({"space", "Return"})) return "xdotool failed";
    return KeyboardBackOnTheMainWindow();
  }

  // The report printed by keys; "" once its message was answered. What the
  // person does while the print dialog is open, where given, says "" once
  // done, else what went wrong.
  std::string Print(const std::string& pdf, const std::function<std::string()>& whileDialogOpen = {}) {
    QFile::remove(QString::fromStdString(pdf));
    if (!fDesktop.PressKeys({"ctrl+p"})) return "xdotool failed";
    for (const char* window : {"Print Report", "Print"}) {
      if (std::string why = KeyboardHeardOn(window, WaylandDesk::kWindowMs); !why.empty()) return why;
      if (std::string(window) == "Print" && whileDialogOpen) {
        if (std::string why = whileDialogOpen(); !why.empty()) return why;
        if (std::string why = KeyboardHeardOn(window, WaylandDesk::kWindowMs); !why.empty()) return why;
      }
      if (!fDesktop.PressKeys({std::string(window) == "Print" ? "alt+p" : "Return"})) return "xdotool failed";
    }
    // "Tolv Printing Completed", or what went wrong, in Tolv's message box.
    std::string box;
    if (!QTest::qWaitFor(
            [&] {
              const WaylandProtocolLog log = fTolv.Log();
              box = log.KeyboardTitle();
              return QFileInfo::exists(QString::fromStdString(pdf)) && log.KeyboardToplevel() >= 0 &&
                     log.KeyboardToplevel() != fMain && box != "Print" && box != "Print Report";
            },
            kPrintedMs))
      return "no report and message came within " + std::to_string(kPrintedMs / 1000) + " s; " + Story();
    if (std::string why = KeyboardHeardOn(box, WaylandDesk::kWindowMs); !why.empty()) return why;
    if (!fDesktop.PressKeys({"Return"})) return "xdotool failed";
    return KeyboardBackOnTheMainWindow();
  }

  // Whether the compositor's last size for the main window comes to be (or
  // not to be) the output's full width, as a maximized window's is.
  bool AsWideAsTheOutput(bool wide = true, int milliseconds = WaylandDesk::kWindowMs) {
    return QTest::qWaitFor(
        [&] {
          const auto configured = MainWindowMessages("xdg_toplevel", "configure");
          return !configured.empty() && (configured.back().rfind("1600, ", 0) == 0) == wide;
        },
        milliseconds);
  }

  // The arguments of every request Tolv made, or event it heard, of that
  // name on its main window's xdg_surface or xdg_toplevel ("0, 0, 1232, 707"
  // for a set_window_geometry), first to last.
  std::vector<std::string> MainWindowMessages(const std::string& object, const std::string& name) {
    std::vector<std::string> arguments;
    for (const std::string& line : fTolv.Log().Lines(object + "@" + MainWindowId(object) + "\\." + name + "\\(")) {
      const std::size_t open = line.find(name + "(") + name.size() + 1;
      arguments.push_back(line.substr(open, line.find(')', open) - open));
    }
    return arguments;
  }

  // What Tolv and the compositor said of the main window's size, to tell
  // where it went wrong.
  std::string SizeStory() {
    std::string story;
    for (const std::string& line :
         fTolv.Log().Lines("xdg_surface@" + MainWindowId("xdg_surface") + R"(\.(configure|ack_configure|set_window_geometry)\(|xdg_toplevel@)" +
                         MainWindowId("xdg_toplevel") + R"(\.configure\(|wl_keyboard@\d+\.key\()"))
      story += line + "\n";
    return story;
  }

  // Whether Tolv comes to set its main window's geometry at the output's
  // full width since the compositor's last size for it.
  bool TookTheOutputsWidth() {
    return QTest::qWaitFor(
        [&] {
          const std::string story = SizeStory();
          const std::size_t configured = story.rfind("xdg_toplevel@");
          return configured != std::string::npos &&
                 story.find("set_window_geometry(0, 0, 1600, ", configured) != std::string::npos;
        },
        kShownMs);
  }

  // The window geometries Tolv set on its main window once it first took
  // the output's full width (as the desktop maximized it) that differ from
  // that first one; "" where every one since is the same.
  std::string GeometriesOtherThanTheMaximized() {
    const auto set = MainWindowMessages("xdg_surface", "set_window_geometry");
    const auto first = std::find_if(set.begin(), set.end(),
                                    [](const std::string& geometry) { return geometry.find(", 1600, ") != std::string::npos; });
    std::string other;
    for (auto each = first; each != set.end(); ++each)
      if (*each != *first) other += "\n  " + *each + " after " + *first;
    return first == set.end() ? "never as wide as the output" : other;
  }

  // The last window geometry Tolv set on its main window; "" for none.
  std::string MainWindowGeometry() {
    const auto set = MainWindowMessages("xdg_surface", "set_window_geometry");
    return set.empty() ? "" : set.back();
  }

  bool Quit() { return fDesktop.PressKeys({"ctrl+q"}) && fTolv.WaitForEnd(WaylandDesk::kWindowMs); }
  int ExitCode() const { return fTolv.ExitCode(); }

private:
  // The number of the main window's xdg_surface or xdg_toplevel.
  std::string MainWindowId(const std::string& object) {
    static const QRegularExpression made(R"(-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\))");
    const auto toplevels = fTolv.Log().Lines(made.pattern().toStdString());
    if (std::size_t(fMain) >= toplevels.size()) return "none";
    return made.match(QString::fromStdString(toplevels[std::size_t(fMain)]))
        .captured(object == "xdg_surface" ? 1 : 2)
        .toStdString();
  }

  // Found by its place: its title comes to name the open case meanwhile.
  std::string KeyboardBackOnTheMainWindow() {
    const auto title = [this] { return fTolv.Log().Toplevels()[std::size_t(fMain)].title; };
    if (!QTest::qWaitFor(
            [&] { return fTolv.Log().KeyboardToplevel() == fMain && fTolv.HeardKeyboardOn(title()); },
            WaylandDesk::kWindowMs))
      return "the keyboard never came back to the main window; " + Story();
    return "";
  }

  std::string KeyboardHeardOn(const std::string& title, int milliseconds) {
    if (!fTolv.WaitForKeyboardOn(title, milliseconds) ||
        !QTest::qWaitFor([&] { return fTolv.HeardKeyboardOn(title); }, milliseconds))
      return "the keyboard never came to \"" + title + "\"; " + Story();
    return "";
  }

  std::string Story() { return "the keyboard's story:\n" + fTolv.KeyboardStory(); }

  const WaylandDesktop& fDesktop;
  DesktopProgram fTolv;
  int fMain = 0;  // the main window's place among its toplevels
};

// The desktop maximizes the main window, and the window shows so before the
// person goes on: Tolv has set its geometry at the output's width. Where it
// does not within a while, the person gives the window back and maximizes
// it again, and the test says so: KWin was seen not to run its maximizing
// script (the first start after Tolv was built, now and then), and Qt 6.4,
// which tells the compositor a new size only while it holds the window
// exposed, to take mutter's maximized size unexposed and never tell it (the
// window then stands marked maximized at its old size), where a loaded core
// let a frame come later than the desktop's programs wait for one.
bool MaximizedAsAPersonSeesIt(const WaylandDesktop& desktop, PrintingTolv& tolv) {
  constexpr int kTries = 3;
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    if (attempt > 1 && (!desktop.MaximizeActiveWindow(false, false) || !tolv.AsWideAsTheOutput(false))) return false;
    if (!desktop.MaximizeActiveWindow()) return false;
    if (tolv.AsWideAsTheOutput(true, kShownMs) && tolv.TookTheOutputsWidth()) return true;
    std::cout << "[          ] " << NameOf(desktop.Kind()) << " did not maximize the window, or Tolv did not show it "
              << "at the output's width, within " << kShownMs / 1000 << " s (try " << attempt << " of " << kTries
              << ")\n";
  }
  return false;
}

// KWin maximizes the print dialog's opener, or gives it back, as the
// person has it do while the dialog is open, and Tolv hears the size. Where
// it does not within a while, the person asks again, and the test says so:
// on a loaded core KWin was seen to run its script before it held the
// dialog as its active window, which then changed nothing.
std::string OpenerMaximizedUnderKWin(const WaylandDesktop& desktop, PrintingTolv& tolv, bool maximized) {
  constexpr int kTries = 3;
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    if (desktop.MaximizeActiveWindow(true, maximized) && tolv.AsWideAsTheOutput(maximized, kShownMs)) return "";
    std::cout << "[          ] KWin did not " << (maximized ? "maximize the window" : "give the window back")
              << " behind the print dialog within " << kShownMs / 1000 << " s (try " << attempt << " of " << kTries
              << ")\n";
  }
  return maximized ? "KWin did not maximize the window" : "KWin did not give the window back its normal size";
}

// The sheets of the reports Tolv prints in one start on that desktop, twice,
// the second time with the window maximized (KWin by its script, mutter by
// Super+Up), when Tolv sets no other size on it. The failures are
// added to the test's, naming the desktop; `missing` tells why the desktop
// could not start, as other desktop tests skip for it.
std::vector<std::vector<std::string>> PrintsUnder(Compositor compositor, std::string& missing) {
  const WaylandDesktop desktop(compositor);
  missing = desktop.Missing();
  if (!missing.empty()) return {};
  const std::string name = NameOf(compositor), pdf = DefaultReportPdfPath();
  PrintingTolv tolv(desktop);
  std::vector<std::vector<std::string>> prints;
  if (const std::string why = tolv.OpenTheCase(); !why.empty()) {
    ADD_FAILURE() << name << ": " << why;
    return prints;
  }
  for (const bool maximized : {false, true}) {
    if (maximized && !MaximizedAsAPersonSeesIt(desktop, tolv)) {
      ADD_FAILURE() << name << " did not maximize the main window; its story:\n" << tolv.SizeStory();
      break;
    }
    const QString kept = QString::fromStdString(name) + (maximized ? "-report-maximized.pdf" : "-report.pdf");
    if (const std::string why = tolv.Print(pdf); !why.empty()) {
      ADD_FAILURE() << name << ", printing " << kept.toStdString() << ": " << why;
      return prints;
    }
    prints.push_back(SheetTexts(pdf, kept));
    EXPECT_EQ(WrongFooters(prints.back()), "") << name << ": " << kept.toStdString();
    if (maximized) {
      EXPECT_EQ(tolv.GeometriesOtherThanTheMaximized(), "") << name << ": sizes set on the maximized window; its story:\n"
                                                           << tolv.SizeStory();
    }
  }
  EXPECT_TRUE(tolv.Quit()) << name << ": Tolv did not end by Ctrl+Q";
  EXPECT_EQ(tolv.ExitCode(), 0) << name;
  return prints;
}

// A couple's case whose advisor's disclosure runs to some 7,000 characters
// (sheets of its own), in the client folder, and the report's pages, the
// Glossary's among them (too tall for the desktops' output: the compositor
// answers it with a size of its own).
void PrintFromTheClientFolder(const char* order) {
  GlobalModule::fClientDataFolder = GlobalModule::GetClientFolder();
  SampleCases::AnnAndBob();
  GlobalModule::fAdvisorDisclosure.clear();
  for (int line = 1; line <= 70; ++line)
    GlobalModule::fAdvisorDisclosure += (line > 1 ? "|" : "") + std::string("Disclosure line ") + std::to_string(line) +
                                        ": what the advisor tells every client about the figures in this report.";
  GlobalModule::fClientDataPath = GlobalModule::fClientDataFolder + "/Ann and Bob.tolv";
  ASSERT_TRUE(GlobalModule::ClientDataWrite());
  GlobalModule::fPreferencePath = GlobalModule::GetPreferenceFile();
  GlobalModule::fPrintPageOrder = order;
  ASSERT_TRUE(GlobalModule::PreferenceWrite());
}

TEST(ReportOnWayland, EverySheetIsNumberedAgainstTheSheetsPrintedAndReadsAlikeUnderKWinAndMutter) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "the plain build prints the report on the desktops";
  PrintFromTheClientFolder(kOrder);

  std::string missing;
  const auto kwin = PrintsUnder(Compositor::KWin, missing);
  if (!missing.empty()) GTEST_SKIP() << missing;
  ASSERT_EQ(kwin.size(), 2u) << "KWin's prints";
  ASSERT_GT(kwin[0].size(), 6u) << "the Glossary takes sheets of its own";
  EXPECT_EQ(kwin[1], kwin[0]) << "the maximized window's report reads otherwise";
  const auto mutter = PrintsUnder(Compositor::Mutter, missing);
  if (!missing.empty()) GTEST_SKIP() << missing;
  ASSERT_EQ(mutter.size(), 2u) << "mutter's prints";
  EXPECT_EQ(mutter[0], kwin[0]) << "mutter's report reads otherwise than KWin's";
  EXPECT_EQ(mutter[1], kwin[0]) << "mutter's maximized window's report reads otherwise";
}

constexpr const char* kShortOrder = "Title & Disclosure|Home|Glossary";
constexpr int kOutputHeight = 1200;  // the test desktops' output is 1600 x 1200

// Under GNOME's compositor, the report printed at once after the case
// opened, in five starts on one desktop: whenever mutter answers the report's
// sizes, the last window geometry Tolv sets on its main window is the one it
// had before the report.
TEST(ReportOnWayland, PrintedAtOnceAfterTheCaseOpensTheWindowKeepsItsOwnSizeUnderMutter) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "the plain build prints the report on the desktops";
  PrintFromTheClientFolder(kShortOrder);
  const WaylandDesktop desktop(Compositor::Mutter);
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  for (int start = 1; start <= 5; ++start) {
    PrintingTolv tolv(desktop);
    ASSERT_EQ(tolv.OpenTheCase(), "") << "start " << start;
    const std::string own = tolv.MainWindowGeometry();
    ASSERT_NE(own, "") << "start " << start;
    ASSERT_EQ(tolv.Print(DefaultReportPdfPath()), "") << "start " << start;
    ASSERT_TRUE(tolv.Quit()) << "start " << start << ": Tolv did not end by Ctrl+Q";
    EXPECT_EQ(tolv.MainWindowGeometry(), own) << "start " << start << ": the window given back; its story:\n"
                                               << tolv.SizeStory();
    for (const std::string& geometry : tolv.MainWindowMessages("xdg_surface", "set_window_geometry"))
      EXPECT_LE(std::stoi(geometry.substr(geometry.rfind(", ") + 2)), kOutputHeight)
          << "start " << start << ": a size asked past the output, " << geometry;
  }
}

// Under KDE's compositor, what the person has the desktop do to the main
// window while the print dialog is open stands after the print: maximized
// and given back, the window has its own size again; maximized, it stands
// maximized at the size KWin gives it.
TEST(ReportOnWayland, WhatKWinDoesToTheWindowWhileThePrintDialogIsOpenStands) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "the plain build prints the report on the desktops";
  PrintFromTheClientFolder(kShortOrder);
  const WaylandDesktop desktop(Compositor::KWin);
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  PrintingTolv tolv(desktop);
  ASSERT_EQ(tolv.OpenTheCase(), "");
  const std::string own = tolv.MainWindowGeometry();
  std::string printed = tolv.Print(DefaultReportPdfPath(), [&]() -> std::string {
    const std::string maximized = OpenerMaximizedUnderKWin(desktop, tolv, true);
    return maximized.empty() ? OpenerMaximizedUnderKWin(desktop, tolv, false) : maximized;
  });
  ASSERT_EQ(printed, "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return tolv.MainWindowGeometry() == own; }, WaylandDesk::kWindowMs))
      << "maximized and given back while the print dialog was open, the window is " << tolv.MainWindowGeometry()
      << ", not " << own << "; its story:\n"
      << tolv.SizeStory();
  printed = tolv.Print(DefaultReportPdfPath(), [&] { return OpenerMaximizedUnderKWin(desktop, tolv, true); });
  ASSERT_EQ(printed, "");
  ASSERT_TRUE(tolv.Quit()) << "Tolv did not end by Ctrl+Q";
  const auto configured = tolv.MainWindowMessages("xdg_toplevel", "configure");
  ASSERT_FALSE(configured.empty());
  const std::string maximized = configured.back().substr(0, configured.back().find(", array"));
  EXPECT_EQ(maximized.substr(0, 6), "1600, ") << "KWin's last size for the window";
  EXPECT_EQ(tolv.MainWindowGeometry(), "0, 0, " + maximized) << "the window after the print; its story:\n"
                                                             << tolv.SizeStory();
}

}  // namespace ReportOnWaylandTest
