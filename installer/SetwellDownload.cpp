// Downloading an option's archive: one GET, Qt's own certificate checks and
// redirect policy, a time-out, and only a successful reply of a sensible
// size written, expanded and removed again.
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/Paths.h"
#include "installer/InstallerFiles.h"
#include "installer/SetwellStubWindow.h"
#include "installer/ZipFileToFolder.h"
#include "platform/UIServices.h"

namespace {

// A shorter reply is no archive the publisher meant.
constexpr qsizetype kMinimumDownloadBytes = 10'000;

// The body of a 2xx reply; empty for any other status, an error or the
// time-out. The wait takes no user input.
QByteArray FetchDownloadBody(const std::string& url, int timeoutMs) {
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
  deadline.start(timeoutMs);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  QByteArray body;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) body = reply->readAll();
  delete reply;
  return body;
}

// Writes the bytes into a new file readable by its owner only; false, with
// nothing left behind, when it cannot be made or written whole.
bool WriteNewDownloadFile(const std::string& path, const QByteArray& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  qsizetype written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
    if (n <= 0) break;
    written += n;
  }
  const bool closed = ::close(fd) == 0;
  if (written == bytes.size() && closed) return true;
  ::unlink(path.c_str());
  return false;
}

}  // namespace

// The rename after the expansion is left out on purpose: it could rename the
// installed folder, and nothing needs it.
bool SetwellStubWindow::DownloadURL(const std::string& url, const std::string& fileName, const std::string& folder,
                                    bool /*rename*/) {
  const QByteArray body = FetchDownloadBody(url, fDownloadTimeoutMs);
  if (body.size() < kMinimumDownloadBytes) {
    UI().MessageBox("Setup file download failed.");
    return false;
  }
  const std::string archive = ViewConst::MyExtractFilePath(folder) + "/" + fileName;
  if (!ViewConst::IsPlainName(fileName)) {
    UI().MessageBox("Install of download failed.  Check account permissions.");
    return false;
  }
  if (ViewConst::FileExists(archive)) ViewConst::DeleteFile(archive);
  if (!WriteNewDownloadFile(archive, body)) {
    UI().MessageBox("Install of download failed.  Check account permissions.");
    return false;
  }
  const bool expanded = ViewConst::ZipFileToFolder(archive, folder, false);
  ViewConst::DeleteFile(archive);
  return expanded;
}
