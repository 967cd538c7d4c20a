#include <gtest/gtest.h>

#include <QByteArray>
#include <QLabel>
#include <QPixmap>
#include <QTcpServer>
#include <QTcpSocket>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "installer/SetwellStubWindow.h"
#include "platform/FakeUIServices.h"
#include "tests/installer/SetupBundle.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> PartsMessages(FakeUIServices& fake) {
  std::vector<std::string> texts;
  for (const auto& shown : fake.fShown) {
    if (shown.what == "message") texts.push_back(shown.text);
  }
  return texts;
}

// An installed folder "Tool" with a sub-folder "Sub", and an installer
// bundle whose Resources folder holds the parts' archives.
struct PartsFixture {
  ScopedFakeUI fake;
  SetupBundleFolder bundle;
  TempFolder dir;
  std::string installed = dir / "Tool";
  SetwellStubWindow window;

  PartsFixture() {
    fs::create_directories(installed + "/Sub");
    PutFile(installed + "/Sub/a.txt", "old");
    PutFile(installed + "/Sub/kept.txt", "kept");
    window.fTargetFolder = installed;
    WriteZip(bundle.fResources + "/part.zip", {ZipEntry("a.txt", "new"), FolderEntry("Dir/"), ZipEntry("Dir/b.txt", "b")});
  }
};

// Incompressible bytes, so that a zip's size follows its content's.
std::string NoiseBytes(std::size_t count) {
  std::string bytes(count, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A valid zip of exactly the given size, holding "dl.txt".
QByteArray ZipOfExactSize(const std::string& path, std::int64_t size) {
  std::int64_t content = size - 200;
  for (int tries = 0; tries < 20; ++tries) {
    WriteZip(path, {ZipEntry("dl.txt", NoiseBytes(static_cast<std::size_t>(content)))});
    const auto written = static_cast<std::int64_t>(fs::file_size(path));
    if (written == size) break;
    content += size - written;
  }
  const std::string bytes = Slurp(path);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A web server on 127.0.0.1 that answers each path with a status and a body;
// a path it does not know gets no answer at all.
class TinyWebServer {
 public:
  std::map<std::string, std::pair<int, QByteArray>> fReplies;
  std::vector<std::string> fRequested;

  TinyWebServer() {
    fServer.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = fServer.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(*socket); });
      }
    });
  }
  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(fServer.serverPort()) + path;
  }

 private:
  void Answer(QTcpSocket& socket) {
    QByteArray& request = fPending[&socket];
    request += socket.readAll();
    if (!request.contains("\r\n\r\n")) return;
    const std::string path = request.split(' ').value(1).toStdString();
    fRequested.push_back(path);
    const auto reply = fReplies.find(path);
    if (reply == fReplies.end()) return;
    const auto& [status, body] = reply->second;
    socket.write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket.disconnectFromHost();
  }

  QTcpServer fServer;
  std::map<QTcpSocket*, QByteArray> fPending;
};

}  // namespace

TEST(ExpandChoiceAndOptions, TheDestinationRuleOfTheChoice) {
  struct Case {
    std::string field3;
    std::string itemsIn;                 // relative to the installed folder
    std::vector<std::string> topLevel;   // the installed folder's listing afterwards
  };
  const std::vector<Case> cases = {
      {"tOOL", "", {"Dir", "Sub", "a.txt"}},
      {"Fresh", "Fresh", {"Fresh", "Sub"}},
      {"Sub", "Sub", {"Sub"}},
      {"", "", {"Dir", "Sub", "a.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field 3: " + c.field3);
    PartsFixture f;
    f.window.fInstallChoices = "Other,other.zip,|Full,x/y/part.zip," + c.field3;
    f.window.ExpandChoiceAndOptions("full", "");
    EXPECT_TRUE(PartsMessages(*f.fake).empty());
    const std::string items = c.itemsIn.empty() ? f.installed : f.installed + "/" + c.itemsIn;
    EXPECT_EQ(Slurp(items + "/a.txt"), "new");
    EXPECT_EQ(Slurp(items + "/Dir/b.txt"), "b");
    EXPECT_EQ(Listing(f.installed), c.topLevel);
    EXPECT_EQ(Listing(f.dir.Root()), std::vector<std::string>{"Tool"});
    EXPECT_EQ(Slurp(f.installed + "/Sub/kept.txt"), "kept");
    EXPECT_EQ(f.window.MessageLabel()->text(), "Please Wait");
  }
}

TEST(ExpandChoiceAndOptions, AFailedChoiceIsSaidAndTheOptionsAreStillInstalled) {
  PartsFixture f;
  PutFile(f.bundle.fResources + "/broken.zip", "no zip at all");
  f.window.fInstallChoices = "Full,broken.zip,Tool";
  f.window.fInstallOptions = "Extra,part.zip,Extras|Skipped,part.zip,Skipped|Missing,none.zip,Tool";
  f.window.ExpandChoiceAndOptions("Full", "Extra,Missing");
  EXPECT_EQ(PartsMessages(*f.fake),
            (std::vector<std::string>{"Install failed for selected choice", "Install failed for option Missing"}));
  EXPECT_EQ(Slurp(f.installed + "/Extras/a.txt"), "new");
  EXPECT_FALSE(fs::exists(f.installed + "/Skipped"));
}

TEST(ExpandChoiceAndOptions, NotesAndAddressFollowOnlyAnInstalledFolder) {
  {
    PartsFixture f;
    f.window.fTargetFolder = "";
    f.window.fPostInstallNotes = "Notes";
    f.window.fCompletionURL = "https://example.invalid/done";
    f.window.ExpandChoiceAndOptions("", "");
    EXPECT_TRUE(f.fake->fShown.empty());
    EXPECT_TRUE(f.fake->fOpened.empty());
  }
  PartsFixture f;
  f.window.MessageLabel()->setText("Welcome");
  f.window.fPostInstallNotes = "What is new";
  f.window.fCompletionURL = "https://example.invalid/done";
  f.fake->fModalScripts.push_back([](QWidget& page) {
    fs::create_directories(fs::path(TOLV_TEST_OUTPUT_DIR) / "installer");
    page.grab().save(QString(TOLV_TEST_OUTPUT_DIR) + "/installer/release-notes-page.png");
  });
  f.window.ExpandChoiceAndOptions("", "");
  ASSERT_EQ(f.fake->fShown.size(), 1u);
  EXPECT_EQ(f.fake->fShown[0].text, "Release Notes");
  EXPECT_EQ(f.fake->fShown[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(f.fake->fOpened, std::vector<std::string>{"https://example.invalid/done"});
  EXPECT_EQ(f.window.MessageLabel()->text(), "Welcome");
}

TEST(ExpandChoiceAndOptions, DownloadsNeedASuccessfulReplyOfTenThousandBytes) {
  PartsFixture f;
  TinyWebServer server;
  const QByteArray zip = ZipOfExactSize(f.dir / "made.zip", 10'000);
  ASSERT_EQ(zip.size(), 10'000);
  fs::remove(f.dir / "made.zip");
  server.fReplies["/short.zip"] = {200, zip.left(9'999)};
  server.fReplies["/good.zip?v=2"] = {200, zip};
  server.fReplies["/missing.zip"] = {404, QByteArray(12'000, 'x')};
  f.window.fDownloadTimeoutMs = 500;
  f.window.fInstallOptions = "Short," + server.Url("/short.zip") + ",Tool|Good," +
                             server.Url("/good.zip?v=2", "HTTP") + ",Tool|Gone," + server.Url("/missing.zip") +
                             ",Tool|Silent," + server.Url("/silent.zip") + ",Tool";

  f.window.ExpandChoiceAndOptions("", "Short,Good,Gone,Silent");

  EXPECT_EQ(PartsMessages(*f.fake),
            (std::vector<std::string>{"Setup file download failed.", "Install failed for option Short",
                                      "Setup file download failed.", "Install failed for option Gone",
                                      "Setup file download failed.", "Install failed for option Silent"}));
  EXPECT_TRUE(fs::exists(f.installed + "/dl.txt"));
  EXPECT_FALSE(fs::exists(f.dir / "good.zip?v=2"));
  EXPECT_EQ(server.fRequested,
            (std::vector<std::string>{"/short.zip", "/good.zip?v=2", "/missing.zip", "/silent.zip"}));
  EXPECT_EQ(f.window.MessageLabel()->text(), "Please Wait");
}

TEST(ExpandChoiceAndOptions, ADownloadFileNameThatNamesNoFileFails) {
  PartsFixture f;
  TinyWebServer server;
  server.fReplies["/"] = {200, QByteArray(12'000, 'x')};
  f.window.fInstallOptions = "Bare," + server.Url("/") + ",Tool";
  f.window.ExpandChoiceAndOptions("", "Bare");
  EXPECT_EQ(PartsMessages(*f.fake),
            (std::vector<std::string>{"Install of download failed.  Check account permissions.",
                                      "Install failed for option Bare"}));
  EXPECT_EQ(Listing(f.dir.Root()), std::vector<std::string>{"Tool"});
}

TEST(ExpandChoiceAndOptions, AnItemThatCannotBeMovedIsSaidAndGoesWithTheWorkFolder) {
  PartsFixture f;
  fs::create_directories(f.installed + "/Sub/Dir");
  PutFile(f.installed + "/Sub/Dir/mine.txt", "mine");
  f.window.fInstallChoices = "Full,part.zip,Sub";
  f.window.ExpandChoiceAndOptions("Full", "");
  EXPECT_EQ(PartsMessages(*f.fake), std::vector<std::string>{"Failed to create " + f.installed + "/Sub/Dir"});
  EXPECT_EQ(Slurp(f.installed + "/Sub/a.txt"), "new");
  EXPECT_EQ(Listing(f.installed + "/Sub/Dir"), std::vector<std::string>{"mine.txt"});
  EXPECT_EQ(Listing(f.installed), std::vector<std::string>{"Sub"});
}
