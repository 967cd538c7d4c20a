#include "tests/common/WaylandDesktop.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/common/DisplayLocks.h"
#include "tests/common/EndsWithTests.h"
#include "tests/common/StopProcess.h"
#include "tests/common/TestChild.h"
#include "tests/common/TestReaper.h"
#include "tests/common/UnderSanitizer.h"

namespace {

constexpr const char* kInChild = "TOLV_WAYLAND_CHILD";
constexpr const char* kOuterDisplay = "TOLV_WAYLAND_OUTER_DISPLAY";
constexpr int kStartTimeoutMs = 30000;
constexpr const char* kSize = "1600x1200";
// The compositor's lines shown where a child's test failed.
constexpr int kCompositorLines = 30;
// What Qt says where weston's XWayland closed its connection, or answered
// it with what it never asked for (a clipboard's text for its kinds).
constexpr const char* kX11Garbled[] = {"The X11 connection broke", "qt.qpa.xcb: atomName: bad atom"};
// How many runs of a child's test a desktop whose X server ended gets.
constexpr std::size_t kDesktopRuns = 3;

// The last lines of a text, at most that many.
std::string LastLines(const std::string& text, int most) {
  std::size_t from = text.size();
  for (int line = 0; line <= most && from != std::string::npos && from > 0; ++line)
    from = text.rfind('\n', from - 1);
  return from == std::string::npos ? text : text.substr(from + 1);
}

// Each compositor's name, its program and its package as Debian has them.
struct CompositorNames {
  Compositor compositor;
  const char* name;
  const char* program;
  const char* package;
};
constexpr CompositorNames kCompositors[] = {{Compositor::Weston, "weston", "weston", "weston"},
                                            {Compositor::Mutter, "mutter", "mutter", "mutter"},
                                            {Compositor::KWin, "kwin", "kwin_wayland", "kwin-wayland"}};

const CompositorNames& NamesOf(Compositor compositor) {
  for (const CompositorNames& names : kCompositors)
    if (names.compositor == compositor) return names;
  return kCompositors[0];
}

std::string MissingPieces(Compositor compositor) {
  const CompositorNames& names = NamesOf(compositor);
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return "Xvfb is not installed";
  if (QStandardPaths::findExecutable(names.program).isEmpty())
    return std::string(names.program) + " (package " + names.package + ") is not installed";
  if (QStandardPaths::findExecutable("Xwayland").isEmpty()) return "Xwayland (package xwayland) is not installed";
  if (compositor != Compositor::Weston && QStandardPaths::findExecutable("dbus-run-session").isEmpty())
    return "dbus-run-session (package dbus) is not installed";
  return "";
}

Compositor CompositorNamed(const QString& name) {
  for (const CompositorNames& names : kCompositors)
    if (name == names.name) return names.compositor;
  return Compositor::Weston;
}

// Lines NAME=VALUE of a file, by name.
std::map<std::string, std::string> Assignments(const QString& path) {
  QFile file(path);
  std::map<std::string, std::string> values;
  if (!file.open(QIODevice::ReadOnly)) return values;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const int equals = line.indexOf('=');
    if (equals > 0) values[line.left(equals).toStdString()] = line.mid(equals + 1).toStdString();
  }
  return values;
}

// A settings file of the nested compositors', made with its folder.
bool WriteSetting(const QString& path, const char* text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == static_cast<qint64>(std::strlen(text));
}

// The settings of a desktop's session bus: the session's usual ones, but
// listening in the desktop's runtime folder, which goes with the desktop,
// never in /tmp, where a bus that a teardown has to kill (its compositor
// held stopped by a loaded machine) would leave its socket.
QByteArray SessionBusSettings(const QString& runtime) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <keep_umask/>\n"
         "  <listen>unix:dir=" + runtime.toHtmlEscaped().toUtf8() + "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <standard_session_servicedirs/>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

// Under the sanitizers: a native Wayland Qt program loads Mesa's driver for
// its EGL and unloads it at its end, so that the driver's one-time
// allocation, lost with it, is reported as the program's leak. Loaded from
// the start, the driver stays until exit, as the system libraries the leak
// check passes over (tests/lsan.supp) do.
void KeepMesasDriverLoaded(QProcessEnvironment& environment) {
  const QString driver = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/dri/swrast_dri.so";
  if (!QFileInfo::exists(driver)) return;
  const QString preloaded = environment.value("LD_PRELOAD");
  environment.insert("LD_PRELOAD", preloaded.isEmpty() ? driver : preloaded + ":" + driver);
}

// Why a child's failed run tells nothing of the program: its desktop's
// XWayland ended, or weston's XWayland closed the test's connection or
// garbled it while it served on (weston alone was seen to, on a loaded
// machine; under mutter and KWin such a fault stays a failure); "" where
// the run passed or failed on a desktop that stood.
std::string DesktopFailed(const WaylandDesktop& desktop, const TestChild::Run& run) {
  if (run.finished && (run.exitCode == 0 || run.exitCode == TestReaper::kSkipped)) return "";
  if (std::string gone = desktop.XWaylandGone(); !gone.empty()) return gone;
  if (desktop.Kind() != Compositor::Weston) return "";
  for (const char* garbled : kX11Garbled)
    if (run.output.find(garbled) != std::string::npos)
      return "weston's XWayland closed or garbled the test's X11 connection while it served on (\"" +
             std::string(garbled) + "\")";
  return "";
}

}  // namespace

void PrintTo(Compositor compositor, std::ostream* out) { *out << NameOf(compositor); }

const char* NameOf(Compositor compositor) { return NamesOf(compositor).name; }

struct WaylandDesktop::Processes {
  QProcess fXvfb;
  QProcess fCompositor;
  QProcess fXWaylandKept;  // an X11 client for the desktop's life (weston)
  QTemporaryDir fRuntime;
  QString fLog;
};

WaylandDesktop::WaylandDesktop(Compositor compositor) : fCompositor(compositor), fMissing(MissingPieces(compositor)) {
  if (!fMissing.empty()) return;
  fProcesses = std::make_unique<Processes>();
  QProcess& xvfb = fProcesses->fXvfb;
  DisplayLocks::StartXvfb(xvfb, kSize);
  if (!xvfb.waitForReadyRead(kStartTimeoutMs)) {
    ADD_FAILURE() << "Xvfb gave no display number";
    return;
  }
  fOuterDisplay = ":" + QString::fromLatin1(xvfb.readAllStandardOutput()).trimmed().toStdString();
  // Wayland wants its runtime folder private to the user.
  fRuntimeFolder = fProcesses->fRuntime.path().toStdString();
  QFile::setPermissions(fProcesses->fRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  fSocket = "wayland-test";
  DisplayLocks::MakeSocketFolder();
  bool started = StartCompositor();
  // A compositor that ended by itself at once, before it told its desktop,
  // has started nothing of the test's: that start is said and made again,
  // once.
  if (!started && fProcesses->fCompositor.state() == QProcess::NotRunning) {
    std::printf("[ again    ] %s ended while it started (exit status %d, code %d); started once more. Its output:\n%s\n",
                NameOf(compositor), static_cast<int>(fProcesses->fCompositor.exitStatus()),
                fProcesses->fCompositor.exitCode(), Log().c_str());
    std::fflush(stdout);
    fProcesses->fLog.clear();
    started = StartCompositor();
  }
  if (!started) {
    ADD_FAILURE() << NameOf(compositor) << " did not start with XWayland; its output:\n" << Log();
    fXWaylandDisplay.clear();
  }
}

bool WaylandDesktop::StartCompositor() { return fCompositor == Compositor::Weston ? StartWeston() : StartNested(); }

// Weston says which display its XWayland listens on, once it does.
bool WaylandDesktop::StartWeston() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(fOuterDisplay));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(fRuntimeFolder));
  environment.remove("WAYLAND_DISPLAY");
  QProcess& weston = fProcesses->fCompositor;
  weston.setProcessEnvironment(environment);
  weston.setProcessChannelMode(QProcess::MergedChannels);
  DisplayLocks::StartsAsServer(weston);
  weston.start("weston", {"--backend=x11-backend.so", "--socket=" + QString::fromStdString(fSocket), "--xwayland",
                          "--idle-time=0", "--width=1600", "--height=1200"});
  const QRegularExpression listening("xserver listening on display (:[0-9]+)");
  (void)QTest::qWaitFor(
      [&] {
        const auto match = listening.match(QString::fromStdString(Log()));
        if (match.hasMatch()) fXWaylandDisplay = match.captured(1).toStdString();
        return !fXWaylandDisplay.empty() || weston.state() == QProcess::NotRunning;
      },
      kStartTimeoutMs);
  return !fXWaylandDisplay.empty() && KeepXWayland();
}

std::string WaylandDesktop::XWaylandGone() const {
  if (!fProcesses || fCompositor != Compositor::Weston || fProcesses->fXWaylandKept.state() != QProcess::NotRunning)
    return "";
  return "XWayland ended: the X11 client kept on it for the desktop's life lost its connection (" +
         QString::fromLocal8Bit(fProcesses->fXWaylandKept.readAllStandardError()).trimmed().toStdString() + ")";
}

// Weston starts XWayland at the first X11 client's coming and lets it end
// with the last one's going (-terminate): a client that comes as another
// goes, or while XWayland starts, on a loaded machine, found its
// connection broken. A client that stays, as a desktop's own do, keeps one
// XWayland for the desktop's life, started and answering before any test's.
bool WaylandDesktop::KeepXWayland() {
  QProcess& kept = fProcesses->fXWaylandKept;
  EndsWithTests(kept);
  kept.start("xprop", {"-display", QString::fromStdString(fXWaylandDisplay), "-root", "-spy", "_NET_SUPPORTING_WM_CHECK"});
  if (kept.waitForReadyRead(kStartTimeoutMs)) return true;
  fProcesses->fLog += "\nXWayland did not answer xprop within " + QString::number(kStartTimeoutMs / 1000) +
                      " s: " + QString::fromLocal8Bit(kept.readAllStandardError());
  return false;
}

// Mutter and KWin nested in the Xvfb server, each under a D-Bus session of
// its own (both look for session services and wait for answers without one).
// Each picks XWayland's display itself, and tells it, with XWayland's key
// file, only to the session program it starts.
bool WaylandDesktop::StartNested() {
  const QString runtime = QString::fromStdString(fRuntimeFolder);
  const QString told = runtime + "/session";
  const QString session = QString(TOLV_DESKTOP_SESSION_PROGRAM_PATH) + " " + told;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(fOuterDisplay));
  environment.insert("XDG_RUNTIME_DIR", runtime);
  for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"})
    environment.remove(name);
  // Keys do not repeat: a test's key is pressed and released at once, but a
  // loaded machine may let a program hear the release late, and a repeated
  // arrow goes past the item it was meant for.
  const QString settings = runtime + "/settings";
  environment.insert("XDG_CONFIG_HOME", settings);
  environment.insert("GSETTINGS_BACKEND", "keyfile");
  if (!WriteSetting(settings + "/glib-2.0/settings/keyfile", "[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n") ||
      !WriteSetting(settings + "/kcminputrc", "[Keyboard]\nKeyRepeat=nothing\n") ||
      !WriteSetting(runtime + "/session-bus.conf", SessionBusSettings(runtime).constData()))
    return false;
  QStringList command;
  if (fCompositor == Compositor::Mutter) {
    environment.insert("MUTTER_DEBUG_DUMMY_MODE_SPECS", kSize);
    command << "mutter" << "--nested" << "--wayland" << "--wayland-display=" + QString::fromStdString(fSocket) << "--"
            << TOLV_DESKTOP_SESSION_PROGRAM_PATH << told;
  } else {
    // Debian's binary carries a file capability that some machines refuse to
    // run; a copy runs, under the name KWin's platform plugin checks.
    const QString copy = runtime + "/kwin_wayland";
    if (!QFile::exists(copy) && !QFile::copy(QStandardPaths::findExecutable("kwin_wayland"), copy)) return false;
    command << copy << "--x11-display" << QString::fromStdString(fOuterDisplay) << "--xwayland" << "--socket"
            << QString::fromStdString(fSocket) << "--width" << "1600" << "--height" << "1200" << "--exit-with-session"
            << session;
  }
  QProcess& compositor = fProcesses->fCompositor;
  compositor.setProcessEnvironment(environment);
  compositor.setProcessChannelMode(QProcess::MergedChannels);
  EndsWithTests(compositor);
  // The compositor, which makes its XWayland's display, is noted as it starts.
  compositor.start("dbus-run-session",
                   QStringList{"--config-file=" + runtime + "/session-bus.conf", "--"} + DisplayLocks::NotingItsPid(command));
  (void)QTest::qWaitFor([&] { return QFile::exists(told) || compositor.state() == QProcess::NotRunning; },
                  kStartTimeoutMs);
  const auto values = Assignments(told);
  if (values.count("DISPLAY") == 0) return false;
  fXWaylandDisplay = values.at("DISPLAY");
  fXAuthority = values.at("XAUTHORITY");
  if (values.count("DBUS_SESSION_BUS_ADDRESS")) fSessionBus = values.at("DBUS_SESSION_BUS_ADDRESS");
  fCompositorPid = std::stol(values.at("COMPOSITOR_PID"));
  return !fXWaylandDisplay.empty();
}

WaylandDesktop::~WaylandDesktop() {
  if (!fProcesses) return;
  StopProcess(fProcesses->fXWaylandKept);
  // A nested compositor is asked to end, not dbus-run-session: asked, that
  // would end at once and leave its bus running. The compositor ends its
  // XWayland and the session program, and dbus-run-session then ends the
  // bus and itself.
  StopProcess(fProcesses->fCompositor, static_cast<pid_t>(fCompositorPid));
  StopProcess(fProcesses->fXvfb);
}

std::string WaylandDesktop::Log() const {
  if (!fProcesses) return "";
  fProcesses->fLog += QString::fromLocal8Bit(fProcesses->fCompositor.readAll());
  return fProcesses->fLog.toStdString();
}

namespace {

// xdotool on the outer display; its keys reach the compositor's window that
// the pointer is over (an Xvfb server without a window manager gives the
// keyboard to the window under the pointer).
bool RunXdotool(const std::string& display, const QStringList& arguments) {
  QProcess xdotool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(display));
  environment.remove("XAUTHORITY");
  xdotool.setProcessEnvironment(environment);
  xdotool.start("xdotool", arguments);
  // This program's events run meanwhile, as they do while a person types:
  // a test that runs its window here sees each key as it comes.
  const bool ended = QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000);
  if (!ended) {
    xdotool.kill();
    xdotool.waitForFinished();
  }
  return ended && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool PressKeysOn(const std::string& display, const std::vector<std::string>& keys) {
  QStringList arguments{"key", "--delay", "120"};
  for (const std::string& key : keys) arguments << QString::fromStdString(key);
  return RunXdotool(display, arguments);
}

bool MovePointerOn(const std::string& display, int x, int y) {
  return RunXdotool(display, {"mousemove", QString::number(x), QString::number(y)});
}

bool ClickOn(const std::string& display, int x, int y, int button, int heldMs) {
  const QString pressed = QString::number(button);
  if (heldMs == 0) return RunXdotool(display, {"mousemove", QString::number(x), QString::number(y), "click", pressed});
  return RunXdotool(display, {"mousemove", QString::number(x), QString::number(y), "mousedown", pressed, "sleep",
                              QString::number(heldMs / 1000.0), "mouseup", pressed});
}

std::string OuterDisplayOfChild() { return qEnvironmentVariable(kOuterDisplay).toStdString(); }

}  // namespace

bool WaylandDesktop::PressKeys(const std::vector<std::string>& keys) const { return PressKeysOn(fOuterDisplay, keys); }

bool WaylandDesktop::MovePointer(int x, int y) const { return MovePointerOn(fOuterDisplay, x, y); }

bool WaylandDesktop::PressButton(int x, int y) const {
  return RunXdotool(fOuterDisplay, {"mousemove", QString::number(x), QString::number(y), "mousedown", "1"});
}

bool WaylandDesktop::ReleaseButton() const { return RunXdotool(fOuterDisplay, {"mouseup", "1"}); }

namespace {

// dbus-send on the desktop's session bus; its standard output, or nothing
// where it failed.
std::optional<std::string> SendOnBus(const std::string& bus, const QStringList& arguments) {
  QProcess send;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(bus));
  send.setProcessEnvironment(environment);
  send.start("dbus-send", QStringList{"--session", "--print-reply", "--dest=org.kde.KWin"} + arguments);
  if (!send.waitForFinished(kStartTimeoutMs) || send.exitStatus() != QProcess::NormalExit || send.exitCode() != 0)
    return std::nullopt;
  return send.readAllStandardOutput().toStdString();
}

}  // namespace

bool WaylandDesktop::MaximizeActiveWindow(bool itsOpener, bool maximized) const {
  if (fCompositor == Compositor::Mutter && !itsOpener) return PressKeys({maximized ? "super+Up" : "super+Down"});
  if (fCompositor != Compositor::KWin || fSessionBus.empty()) return false;
  const QString script = QString::fromStdString(fRuntimeFolder) + "/maximize.js";
  const std::string text = std::string("workspace.activeClient") + (itsOpener ? ".transientFor" : "") +
                           (maximized ? ".setMaximize(true, true);\n" : ".setMaximize(false, false);\n");
  if (!WriteSetting(script, text.c_str())) return false;
  const QString plugin = "tolv-test-maximize";
  const bool loaded = SendOnBus(fSessionBus, {"/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + script,
                                              "string:" + plugin})
                          .has_value();
  const bool ran = loaded && SendOnBus(fSessionBus, {"/Scripting", "org.kde.kwin.Scripting.start"}).has_value();
  // Loaded again by its name, a script would not run again.
  (void)SendOnBus(fSessionBus, {"/Scripting", "org.kde.kwin.Scripting.unloadScript", "string:" + plugin});
  return ran;
}

QProcessEnvironment WaylandDesktop::Environment(const std::string& platform,
                                                const std::map<std::string, std::string>& variables) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // By its whole path: a test program gives itself a runtime folder of its own.
  environment.insert("WAYLAND_DISPLAY", QString::fromStdString(fRuntimeFolder + "/" + fSocket));
  environment.insert("DISPLAY", QString::fromStdString(fXWaylandDisplay));
  if (fXAuthority.empty())
    environment.remove("XAUTHORITY");
  else
    environment.insert("XAUTHORITY", QString::fromStdString(fXAuthority));
  environment.insert("XDG_SESSION_TYPE", "wayland");
  // A loaded machine's compositor sends a window's frame callback late: Qt
  // takes one 100 ms late for a window hidden, stops drawing it, and a size
  // given to it meanwhile is never told to the compositor (Qt 6.4). The
  // desktop's programs wait for the callback as long as such a machine takes.
  environment.insert("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "60000");
  if (platform.empty())
    environment.remove("QT_QPA_PLATFORM");
  else
    environment.insert("QT_QPA_PLATFORM", QString::fromStdString(platform));
  for (const auto& [name, value] : variables) environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  if (kUnderAddressSanitizer && platform == "wayland") KeepMesasDriverLoaded(environment);
  return environment;
}

namespace WaylandChild {

bool InChild() { return qEnvironmentVariableIsSet(kInChild); }

Compositor CompositorOfChild() { return CompositorNamed(qEnvironmentVariable(kInChild)); }

bool PressKeys(const std::vector<std::string>& keys) { return PressKeysOn(OuterDisplayOfChild(), keys); }

bool MovePointer(int x, int y) { return MovePointerOn(OuterDisplayOfChild(), x, y); }

bool Click(int x, int y, int button, int heldMs) { return ClickOn(OuterDisplayOfChild(), x, y, button, heldMs); }

bool DoubleClick(int x, int y) {
  return RunXdotool(OuterDisplayOfChild(), {"mousemove", QString::number(x), QString::number(y), "click", "--repeat",
                                            "2", "--delay", "80", "1"});
}

std::string RunThisTest(Compositor compositor, const std::string& platform,
                        const std::map<std::string, std::string>& variables) {
  std::vector<std::string> ended;  // each run in which the desktop's XWayland ended
  for (;;) {
    const WaylandDesktop desktop(compositor);
    if (!desktop.Missing().empty()) return desktop.Missing();
    if (desktop.XWaylandDisplay().empty()) return "";  // failed, and said why
    QProcessEnvironment environment = desktop.Environment(platform, variables);
    environment.insert(kInChild, NameOf(compositor));
    // The child reads its own protocol log (OwnProtocolLog): where the
    // compositor's keyboard is.
    if (platform == "wayland") environment.insert("WAYLAND_DEBUG", "client");
    environment.insert(kOuterDisplay, QString::fromStdString(desktop.OuterDisplay()));
    environment.insert(TestReaper::kLeavesToParent, "1");
    const TestChild::Run run = TestChild::RunThisTestAlone(environment);
    // Where the desktop dropped the test's X server or its connection to it
    // (weston, on a loaded machine), the run tells nothing of the program:
    // it is said and run again, and given up after a few such runs, never
    // failed as a fault.
    const std::string gone = DesktopFailed(desktop, run);
    if (!gone.empty()) {
      ended.push_back(gone);
      std::printf("%s under %s, run %zu: %s: run again\n", TestChild::kLateMark, NameOf(compositor), ended.size(),
                  gone.c_str());
      std::fflush(stdout);
      if (ended.size() < kDesktopRuns) continue;
      return "in each of " + std::to_string(kDesktopRuns) + " runs " + NameOf(compositor) +
             " dropped XWayland or the test's connection to it: too loaded a desktop to judge the program by";
    }
    const std::string skipped = TestChild::Judged(run, environment);
    // A child that failed may have met a desktop that failed: the
    // compositor's own last words say.
    if (::testing::Test::HasFailure())
      std::printf("%s's last lines:\n%s\n", NameOf(compositor), LastLines(desktop.Log(), kCompositorLines).c_str());
    return skipped;
  }
}

}  // namespace WaylandChild
