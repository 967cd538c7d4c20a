/*
 * Launches a program detached and keeps one replaceable link: AppLink gives the installed one, or
 * a static default while none is set.
 */
#include "platform/HelpViewerLink.h"

#include <QFileInfo>
#include <QProcess>

namespace {

std::unique_ptr<HelpViewerLink>& Installed() {
  static std::unique_ptr<HelpViewerLink> link;
  return link;
}

// The executable inside a bundle-shaped folder, or the path itself.
QString ProgramOf(const QString& path) {
  QFileInfo item(path);
  if (!item.isDir() || item.suffix() != "app") return path;
  // completeBaseName drops only the last suffix: "My.Help.app" gives "My.Help".
  return item.absoluteFilePath() + "/Contents/MacOS/" + item.completeBaseName();
}

}  // namespace

bool HelpViewerLink::LaunchApplication(const std::string& path) {
  const QString program = ProgramOf(QString::fromStdString(path));
  if (!QFileInfo(program).isFile()) return false;
  return QProcess::startDetached(program, {});
}

bool HelpViewerLink::SendEvent(const AppEvent&) { return false; }

HelpViewerLink& AppLink() {
  static HelpViewerLink ours;
  HelpViewerLink* installed = Installed().get();
  return installed ? *installed : ours;
}

// The caller owns the previous link; dropping it leaves references taken earlier from AppLink
// dangling. Passing null brings the default back.
std::unique_ptr<HelpViewerLink> SetAppLink(std::unique_ptr<HelpViewerLink> link) {
  std::unique_ptr<HelpViewerLink> previous = std::move(Installed());
  Installed() = std::move(link);
  return previous;
}
