// A writer killed in the middle of replacing a file leaves either the old
// file or the new one, whole: never a mix, never a truncated file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "xml/VyXML.h"
#include "tests/files/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargeSize = std::size_t(32) << 20;

// Bytes written so far: the size of the largest file in the folder that is
// not the old one, wherever the writer puts its bytes.
std::uintmax_t BytesWritten(const fs::path& folder, std::uintmax_t oldSize) {
  std::uintmax_t largest = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::uintmax_t size = entry.file_size(ec);
    if (!ec && size != oldSize) largest = std::max(largest, size);
  }
  return largest;
}

// Runs write in a child process and kills it once it has written at least
// killAt bytes (or at once for 0); true when the child was killed before it finished.
bool KillWriterAt(const std::function<void()>& write, const fs::path& folder,
                  std::uintmax_t oldSize, std::uintmax_t killAt) {
  const pid_t child = fork();
  if (child == 0) {
    write();
    _exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (killAt > 0 && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) return false;  // finished first
    if (BytesWritten(folder, oldSize) >= killAt) break;
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

void ExpectOldOrNewWhole(const std::string& path, const std::string& oldBytes,
                         const std::string& newBytes) {
  const std::string found = Slurp(path);
  EXPECT_TRUE(found == oldBytes || found == newBytes)
      << "the file holds " << found.size() << " bytes: neither the old nor the new content";
}

}  // namespace

TEST(InterruptedWrite, DataFileWriteKilledAtSeveralPoints) {
  TempFolder dir;
  const std::string target = dir / "case.tolv";
  const std::string oldBytes(1000, 'o');
  const std::string newBytes(kLargeSize, 'n');
  int killedMidway = 0;
  for (std::uintmax_t killAt : {std::uintmax_t(0), kLargeSize / 4, kLargeSize / 2,
                                kLargeSize * 3 / 4, std::uintmax_t(kLargeSize)}) {
    SCOPED_TRACE(killAt);
    PutFile(target, oldBytes);
    const bool killed =
        KillWriterAt([&] { ViewConst::DataFileWrite(target, newBytes); }, dir.Root(), oldBytes.size(), killAt);
    killedMidway += killed && killAt > 0;
    ExpectOldOrNewWhole(target, oldBytes, newBytes);
  }
  EXPECT_GT(killedMidway, 0) << "no kill landed while the file was being written";
}

TEST(InterruptedWrite, WriteToFileKilledAtSeveralPoints) {
  TempFolder dir;
  const std::string target = dir / "prefs.ini";
  auto document = std::make_unique<VyXML>();
  document->Init();
  auto root = document->CreateChildNode(0, 1);
  root->SetAttribute("Name", "Large");
  const std::string value(800, 'v');
  for (int i = 0; i < 30000; ++i) root->CreateChildNodeNameValue("Item", value);
  const std::string newBytes = document->WriteToString();  // the file's bytes with CR line ends
  const std::string oldBytes = "\r<Large>\r<Item>old</Item>\r</Large>\r";
  ASSERT_GT(newBytes.size(), std::size_t(20) << 20);

  int killedMidway = 0;
  const std::uintmax_t size = newBytes.size();
  for (std::uintmax_t killAt : {std::uintmax_t(0), size / 5, size / 2, size * 4 / 5, size}) {
    SCOPED_TRACE(killAt);
    PutFile(target, oldBytes);
    const bool killed = KillWriterAt(
        [&] { document->WriteToFile(GlobalsVy::MyGetFolderItem(target), "text", "Macintosh"); },
        dir.Root(), oldBytes.size(), killAt);
    killedMidway += killed && killAt > 0;
    ExpectOldOrNewWhole(target, oldBytes, newBytes);
  }
  EXPECT_GT(killedMidway, 0) << "no kill landed while the file was being written";
}
