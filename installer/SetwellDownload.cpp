// Downloading an option's archive: one GET, Qt's own certificate checks and
// redirect policy, a time-out, and the body of a successful reply streamed
// into a new private file as it arrives, so that memory stays the same
// whatever the reply's size; the file is expanded and removed again.
#include <fcntl.h>
#include <unistd.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <array>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/ViewConst.h"
#include "installer/InstallerFiles.h"
#include "installer/SetwellStubWindow.h"
#include "installer/ZipFileToFolder.h"
#include "platform/UIServices.h"

namespace {

// A shorter reply is no archive the publisher meant.
constexpr std::uint64_t kMinimumDownloadBytes = 10'000;
// What Qt may hold of a reply that is not yet written.
constexpr qint64 kDownloadBufferBytes = 1 << 20;
constexpr std::size_t kDownloadChunkBytes = 64 * 1024;

std::string Count(std::uint64_t n) { return GlobalsVy::Int2Str(static_cast<std::int64_t>(n)); }

// One GET whose body goes into the open file as it arrives. Why the
// download failed, or "" for a 2xx reply received whole: as long as it
// declared, within the limit and at least the minimum. The wait takes no
// user input.
class DownloadToFile {
 public:
  DownloadToFile(int fd, std::uint64_t maxBytes) : fFile(fd), fMaxBytes(maxBytes) {}

  std::string Run(const std::string& url, int timeoutMs) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The bytes as sent: the length declared is then the length that
    // arrives, and no packed reply unpacks beyond the limit.
    request.setRawHeader("Accept-Encoding", "identity");
    fReply = manager.get(request);
    fReply->setReadBufferSize(kDownloadBufferBytes);
    QObject::connect(fReply, &QNetworkReply::readyRead, [this] { Take(); });
    QObject::connect(fReply, &QNetworkReply::finished, &fWait, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [this] { Stop("The download did not end in time."); });
    deadline.start(timeoutMs);
    if (!fReply->isFinished()) fWait.exec(QEventLoop::ExcludeUserInputEvents);
    Take();
    Finish();
    delete fReply;  // which stops a reply still running
    return fReason;
  }

 private:
  // Ends the wait; the reply still running is then deleted, which stops it.
  // An abort() would set an error of its own, and Qt's network thread may
  // already have posted the reply's own error (a reply that came whole with
  // status 404, or shorter than it declared): a reply must not have two.
  void Stop(const std::string& reason) {
    if (fReason.empty()) fReason = reason;
    fWait.quit();
  }

  int Status() const { return fReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
  bool StatusSaysSuccess() const { return Status() >= 200 && Status() < 300; }
  std::string NoSuccess() const {
    return Status() ? "The server answered " + Count(static_cast<std::uint64_t>(Status())) + "."
                    : "No answer came: " + fReply->errorString().toStdString();
  }

  // Writes what has arrived; stops a reply that is no success or too large.
  void Take() {
    if (!fReason.empty()) return;
    if (!StatusSaysSuccess()) return Stop(NoSuccess());
    const QVariant declared = fReply->header(QNetworkRequest::ContentLengthHeader);
    if (declared.isValid() && declared.toULongLong() > fMaxBytes) return Stop(TooLarge());
    for (;;) {
      const qint64 got = fReply->read(fChunk.data(), static_cast<qint64>(fChunk.size()));
      if (got <= 0) return;
      fReceived += static_cast<std::uint64_t>(got);
      if (fReceived > fMaxBytes) return Stop(TooLarge());
      if (!ViewConst::WriteAll(fFile, fChunk.data(), static_cast<std::size_t>(got))) {
        return Stop("The archive could not be written.");
      }
    }
  }

  void Finish() {
    if (!fReason.empty()) return;
    const QVariant declared = fReply->header(QNetworkRequest::ContentLengthHeader);
    if (!StatusSaysSuccess()) {
      fReason = NoSuccess();
    } else if (declared.isValid() && declared.toULongLong() != fReceived) {
      // Qt does not always report a reply cut short: the length it declared tells.
      fReason = "The reply ended after " + Count(fReceived) + " of its " + Count(declared.toULongLong()) + " bytes.";
    } else if (fReply->error() != QNetworkReply::NoError) {
      fReason = "The download failed: " + fReply->errorString().toStdString();
    } else if (fReceived < kMinimumDownloadBytes) {
      fReason = "The reply holds only " + Count(fReceived) + " bytes.";
    }
  }

  std::string TooLarge() const { return "The reply is larger than the limit of " + Count(fMaxBytes) + " bytes."; }

  int fFile;
  std::uint64_t fMaxBytes;
  QNetworkReply* fReply = nullptr;
  QEventLoop fWait;  // until the reply has finished or is stopped
  std::uint64_t fReceived = 0;
  std::string fReason;
  std::array<char, kDownloadChunkBytes> fChunk{};
};

void ShowDownloadFailure(const std::string& text, const std::string& reason) {
  UI().MessageBox(reason.empty() ? text : text + ViewConst::gLineBreak + ViewConst::gLineBreak + reason);
}

}  // namespace

// The rename after the expansion is left out on purpose: it could rename the
// installed folder, and nothing needs it.
bool SetwellStubWindow::DownloadURL(const std::string& url, const std::string& fileName, const std::string& folder,
                                    bool /*rename*/, std::string& reason) {
  reason.clear();
  const std::string archive = ViewConst::MyExtractFilePath(folder) + "/" + fileName;
  const char* const unwritable = "Install of download failed.  Check account permissions.";
  if (!ViewConst::IsPlainName(fileName)) {
    ShowDownloadFailure(unwritable, "");
    return false;
  }
  if (ViewConst::FileExists(archive)) ViewConst::DeleteFile(archive);
  // A new file readable by its owner only, never through a link.
  const int fd = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    ShowDownloadFailure(unwritable, "");
    return false;
  }
  std::string failure = DownloadToFile(fd, ViewConst::ZipExpansionLimits().maxArchiveBytes).Run(url, fDownloadTimeoutMs);
  if (::close(fd) != 0 && failure.empty()) failure = "The archive could not be written.";
  if (!failure.empty()) {
    ::unlink(archive.c_str());
    ShowDownloadFailure("Setup file download failed.", failure);
    return false;
  }
  const bool expanded = ViewConst::ZipFileToFolder(archive, folder, false, reason);
  ViewConst::DeleteFile(archive);
  return expanded;
}

bool SetwellStubWindow::DownloadURL(const std::string& url, const std::string& fileName, const std::string& folder,
                                    bool rename) {
  std::string reason;
  return DownloadURL(url, fileName, folder, rename, reason);
}
