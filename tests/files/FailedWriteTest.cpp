// Every writer of a file, failing halfway: the old file is still there, byte
// for byte, and the failure is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/TextFiles.h"
#include "platform/AtomicFile.h"
#include "tests/files/TempFolder.h"
#include "tests/xml/XmlTestSupport.h"
#include "xml/VyXML.h"

namespace fs = std::filesystem;

namespace {

// The 200 child nodes make the output longer than 1000 bytes, so the fault set at that count
// strikes in the middle of the write.
std::unique_ptr<VyXML> BigDocument() {
  auto document = std::make_unique<VyXML>();
  document->Init();
  auto root = document->CreateChildNode(0, 1);
  root->SetAttribute("Name", "Big");
  for (int i = 0; i < 200; ++i) root->CreateChildNodeNameIntValue("N", i);
  return document;
}

// The folder is passed beside the target path for a writer that needs a second file there;
// CopyFile alone uses it.
struct Writer {
  const char* name;
  std::function<bool(const std::string& path, const std::string& folder)> write;
};

std::vector<Writer> Writers() {
  // Longer than the 1000-byte fault point, for the same reason as BigDocument. The lambdas capture
  // it by value, as they are called after this function has returned.
  const std::string bytes(4000, 'n');
  return {
      {"DataFileWrite", [=](const std::string& path, const std::string&) { return ViewConst::DataFileWrite(path, bytes); }},
      {"CopyFile",
       [=](const std::string& path, const std::string& folder) {
         // Creates its own source, so a test need not prepare one.
         PutFile(folder + "/source", bytes);
         return ViewConst::CopyFile(folder + "/source", path);
       }},
      {"WriteToTextFile",
       [=](const std::string& path, const std::string&) {
         std::string text = "a\rb\r" + bytes;
         return ViewConst::WriteToTextFile(text, path, "text", "Windows", true);
       }},
      {"WriteXML", [](const std::string& path, const std::string&) { return BigDocument()->WriteXML(path, "datafile"); }},
      {"WriteToFile",
       [](const std::string& path, const std::string&) {
         return BigDocument()->WriteToFile(GlobalsVy::MyGetFolderItem(path), "text", "Unix");
       }},
      {"WriteToFileSafe",
       [](const std::string& path, const std::string&) {
         return BigDocument()->WriteToFileSafe(GlobalsVy::MyGetFolderItem(path), "text", "Unix", false);
       }},
      {"WriteToFileWithResource",
       [=](const std::string& path, const std::string&) {
         std::string payload = bytes;
         return BigDocument()->WriteToFileWithResource(GlobalsVy::MyGetFolderItem(path), "res", "", payload);
       }},
  };
}

class FailedWrite : public ::testing::Test {
 protected:
  // The faults outlast a single call, so they are cleared here too, in case a test ends before its
  // own reset.
  void TearDown() override { SetAtomicWriteFaults({}); }
  RecordedMessages messages;
};

}  // namespace

TEST_F(FailedWrite, EveryFaultLeavesTheOldFileByteForByte) {
  // The length is given because a string built from the literal alone would stop at the zero byte
  // and hold just "old ". Counted out: four characters, the zero, six for " bytes" and two for the
  // line end make 13.
  const std::string old("old \0 bytes\r\n", 13);
  // In order: fail before the first byte, after 1000 bytes, at the flush, and at the rename. The
  // last two use -1 so that no byte count stops the write earlier.
  const AtomicWriteFaults faults[] = {{0, false, false}, {1000, false, false}, {-1, true, false}, {-1, false, true}};
  for (const Writer& writer : Writers()) {
    for (const AtomicWriteFaults& fault : faults) {
      SCOPED_TRACE(std::string(writer.name) + " after " + std::to_string(fault.failAfterBytes) +
                   (fault.failAtFlush ? " at flush" : "") + (fault.failAtRename ? " at rename" : ""));
      TempFolder dir;
      const std::string target = dir / "file";
      PutFile(target, old);
      PutFile(dir / "source", "");  // written before the fault is set
      SetAtomicWriteFaults(fault);
      EXPECT_FALSE(writer.write(target, dir.Root().string()));
      // Lifted before the checks and before the next round prepares its files, so that the fault
      // touches the writer's call alone.
      SetAtomicWriteFaults({});
      EXPECT_EQ(Slurp(target), old);
      // Any other name, such as a half-written temporary file, fails the test. "Previous_file" is
      // allowed but not required.
      for (const auto& entry : fs::directory_iterator(dir.Root())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "file" || name == "source" || name == "Previous_file") << "left behind: " << name;
      }
    }
  }
}

TEST_F(FailedWrite, AFolderWhereTheFileShouldBe) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    TempFolder dir;
    const std::string target = dir / "file";
    // The inner folder keeps the target from being empty, so a plain remove could not clear it
    // away, and its survival shows that the writer left the folder's contents alone.
    fs::create_directories(dir.Root() / "file" / "inner");
    EXPECT_FALSE(writer.write(target, dir.Root().string()));
    EXPECT_TRUE(fs::is_directory(dir.Root() / "file" / "inner"));
  }
}

// Shows that the failures in the first test come from the faults and not from a writer that fails
// anyway. The new content is checked only for differing from the old.
TEST_F(FailedWrite, WithoutFaultsEveryWriterSucceeds) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    TempFolder dir;
    PutFile(dir / "file", "old");
    EXPECT_TRUE(writer.write(dir / "file", dir.Root().string()));
    EXPECT_NE(Slurp(dir / "file"), "old");
  }
}
