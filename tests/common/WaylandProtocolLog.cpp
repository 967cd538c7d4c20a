/*
 * Replays the text of a client's Wayland debug log (the format WAYLAND_DEBUG prints) to learn
 * which toplevels it made and where keyboard and pointer ended up. The constructor does all the
 * parsing, line by line, so its state is that after the log's last line. Focus events name a
 * wl_surface, so numbers are followed from xdg_surface to wl_surface to an index in fToplevels.
 * The title queries read that result, while Lines searches the raw text again.
 */
#include "tests/common/WaylandProtocolLog.h"

#include <map>
#include <set>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The first pattern that matches a line takes it. "-> " marks requests the client sent; events
// from the compositor lack it.
WaylandProtocolLog::WaylandProtocolLog(const std::string& log) : fLog(log) {
  static const QRegularExpression surfaced(R"(-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\))");
  static const QRegularExpression made(R"(-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\))");
  static const QRegularExpression popped(R"(-> xdg_surface@(\d+)\.get_popup\(new id xdg_popup@(\d+),)");
  static const QRegularExpression placed(R"(^\[[ 0-9.]*\] xdg_popup@(\d+)\.configure\()");
  // The delimiter "re" is needed because the pattern itself contains )", which would end a plain
  // raw string.
  static const QRegularExpression titled(R"re(-> xdg_toplevel@(\d+)\.set_title\("(.*)"\))re");
  static const QRegularExpression parented(R"(-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\))");
  static const QRegularExpression gone(R"(-> xdg_toplevel@(\d+)\.destroy\(\))");
  static const QRegularExpression entered(R"(wl_keyboard@\d+\.enter\(\d+, (?:wl_surface@(\d+)|nil))");
  static const QRegularExpression left(R"(wl_keyboard@\d+\.leave\()");
  static const QRegularExpression pointed(R"(wl_pointer@\d+\.enter\(\d+, (?:wl_surface@(\d+)|nil), ([-0-9.]+), ([-0-9.]+)\))");
  static const QRegularExpression moved(R"(wl_pointer@\d+\.motion\(\d+, ([-0-9.]+), ([-0-9.]+)\))");
  static const QRegularExpression pointerLeft(R"(wl_pointer@\d+\.leave\()");
  static const QRegularExpression pointerFrame(R"(wl_pointer@\d+\.frame\(\))");
  static const QRegularExpression surfaceGone(R"(-> wl_surface@(\d+)\.destroy\(\))");
  std::map<QString, QString> surfaceOfXdgSurface;
  std::map<QString, int> toplevelOfSurface;
  std::set<QString> popupSurfaces;
  QString lastPopup;
  std::map<QString, int> named;  // xdg_toplevel number → index
  // Checks before indexing, since named[number] would insert 0 for an unknown number and pass it
  // off as the first toplevel.
  const auto of = [&](const QString& number) { return named.count(number) ? named[number] : -1; };
  for (const QString& line : QString::fromStdString(log).split('\n')) {
    if (const auto s = surfaced.match(line); s.hasMatch()) {
      surfaceOfXdgSurface[s.captured(1)] = s.captured(2);
    } else if (const auto m = made.match(line); m.hasMatch()) {
      const int index = static_cast<int>(fToplevels.size());
      // A number used again moves to the newer toplevel; the older one keeps its entry and index.
      named[m.captured(2)] = index;
      toplevelOfSurface[surfaceOfXdgSurface[m.captured(1)]] = index;
      fToplevels.emplace_back();
    } else if (const auto pop = popped.match(line); pop.hasMatch()) {
      popupSurfaces.insert(surfaceOfXdgSurface[pop.captured(1)]);
      lastPopup = pop.captured(2);
      fLastPopupPlaced = false;
    } else if (const auto place = placed.match(line); place.hasMatch()) {
      // A configure for an earlier popup doesn't count as placing the latest.
      if (place.captured(1) == lastPopup) fLastPopupPlaced = true;
    } else if (const auto t = titled.match(line); t.hasMatch() && of(t.captured(1)) >= 0) {
      fToplevels[of(t.captured(1))].title = t.captured(2).toStdString();
    } else if (const auto p = parented.match(line); p.hasMatch() && of(p.captured(1)) >= 0) {
      // Both nil and a parent not seen in the log give -1.
      fToplevels[of(p.captured(1))].parent = p.captured(2).isEmpty() ? -1 : of(p.captured(2));
    } else if (const auto g = gone.match(line); g.hasMatch() && of(g.captured(1)) >= 0) {
      fToplevels[of(g.captured(1))].destroyed = true;
    } else if (const auto e = entered.match(line); e.hasMatch()) {
      const auto found = toplevelOfSurface.find(e.captured(1));
      fKeyboard = found == toplevelOfSurface.end() ? -1 : found->second;
      fKeyboardOnAPopup = popupSurfaces.count(e.captured(1)) > 0;
      fLeftAPopup = false;
      // Outlives leave events: with the keyboard going from toplevel 0 to a popup, fKeyboard
      // becomes -1 but fLastKeyboard stays 0, and so fBeforePopup is 0.
      if (fKeyboard >= 0) fLastKeyboard = fKeyboard;
      if (fKeyboardOnAPopup) fBeforePopup = fLastKeyboard;
    } else if (left.match(line).hasMatch()) {
      fKeyboard = -1;
      // Must be read before the next line clears it.
      fLeftAPopup = fKeyboardOnAPopup;
      fKeyboardOnAPopup = false;
    } else if (const auto over = pointed.match(line); over.hasMatch()) {
      const auto found = toplevelOfSurface.find(over.captured(1));
      fPointer = found == toplevelOfSurface.end() ? -1 : found->second;
      fPointerX = over.captured(2).toDouble();
      fPointerY = over.captured(3).toDouble();
      ++fPointerEvents;
    } else if (const auto motion = moved.match(line); motion.hasMatch()) {
      // A motion names no surface: its position is relative to the one last entered.
      fPointerX = motion.captured(1).toDouble();
      fPointerY = motion.captured(2).toDouble();
      ++fPointerEvents;
    } else if (pointerLeft.match(line).hasMatch()) {
      fPointer = -1;
      ++fPointerEvents;
    } else if (pointerFrame.match(line).hasMatch()) {
      ++fPointerFrames;
    } else if (const auto d = surfaceGone.match(line); d.hasMatch()) {
      // The number can be given to a new surface, which would otherwise pass for this toplevel or
      // popup.
      toplevelOfSurface.erase(d.captured(1));
      popupSurfaces.erase(d.captured(1));
    }
  }
}

// Searches from the newest, destroyed ones included, by the last title each was given; null where
// none has it. The pointer is into this object's own list.
const WaylandProtocolLog::Toplevel* WaylandProtocolLog::Titled(const std::string& title) const {
  for (auto toplevel = fToplevels.rbegin(); toplevel != fToplevels.rend(); ++toplevel)
    if (toplevel->title == title) return &*toplevel;
  return nullptr;
}

std::string WaylandProtocolLog::KeyboardTitle() const { return fKeyboard < 0 ? "" : fToplevels[fKeyboard].title; }

std::string WaylandProtocolLog::TitleBeforeThePopup() const {
  return fBeforePopup < 0 ? "" : fToplevels[fBeforePopup].title;
}

// The pattern may match anywhere in a line unless it is anchored.
std::vector<std::string> WaylandProtocolLog::Lines(const std::string& pattern) const {
  const QRegularExpression matching(QString::fromStdString(pattern));
  std::vector<std::string> lines;
  for (const QString& line : QString::fromStdString(fLog).split('\n'))
    if (matching.match(line).hasMatch()) lines.push_back(line.toStdString());
  return lines;
}
