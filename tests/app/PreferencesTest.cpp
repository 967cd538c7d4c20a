#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/ClientFolders.h"
#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "platform/AtomicFile.h"
#include "tests/app/CaseFixture.h"
#include "tests/common/SystemState.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"

namespace {

using namespace GlobalModule;
using namespace std::string_literals;
namespace fs = std::filesystem;

const std::string kEmptyFile =
    "\r<PreferenceTolv>\r\r<Advisor>\r"
    "\t<AdvisorName/>\r\t<BusinessName/>\r\t<StreetAddress/>\r\t<CityStateZip/>\r"
    "\t<Phone/>\r\t<Email/>\r\t<Disclosure/>\r\t<PrintPageOrder/>\r"
    "</Advisor>\r</PreferenceTolv>\r";

// A preferences folder of its own for each test.
class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCase();
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    fPreviousConfig = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", fFolder.Root().c_str(), 1);
    fPreferencePath = GetPreferenceFile();
  }
  void TearDown() override {
    setenv("XDG_CONFIG_HOME", fPreviousConfig.c_str(), 1);
    SetAtomicWriteFaults({});
    ClearCase();
  }

  static void SetEveryPreference() {
    fDefaultAdvisorName = "Åsa Lindqvist";
    fDefaultAdvisorBusinessName = "Lindqvist & Partners";
    fDefaultAdvisorStreetAddress = "12 Harbour Road";
    fDefaultAdvisorCityStateZip = "Portland, ME 04101";
    fDefaultAdvisorPhone = "207-555-0100";
    fDefaultAdvisorEmail = "asa@example.com";
    fDefaultAdvisorDisclosure = "Securities offered through <firm>.|Member of a self-regulatory body.";
    fPrintPageOrder = "Title & Disclosure|Home|Detail";
  }

  TempFolder fFolder;
  std::string fPreviousConfig;
  ScopedFakeUI fUI;
};

TEST_F(Preferences, FoldersAndFileLieInThePreferencesFolder) {
  const std::string root = fFolder.Root().string();
  EXPECT_EQ(GetPreferenceFile(), root + "/Tolv.ini");
  EXPECT_FALSE(fs::exists(GetPreferenceFile()));
  for (const auto& [folder, name] : {std::pair{GetClientFolder(), "Tolv"}, std::pair{GetGraphFolder(), "Tolv_Graph"}}) {
    EXPECT_EQ(folder, root + "/" + name);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  fs::create_directory(root + "/Tolv/Kept");
  EXPECT_EQ(GetClientFolder(), root + "/Tolv");
  EXPECT_TRUE(fs::is_directory(root + "/Tolv/Kept"));
}

TEST_F(Preferences, AMissingPreferencesFolderIsCreatedWithTheClientFolder) {
  setenv("XDG_CONFIG_HOME", (fFolder / "config").c_str(), 1);
  EXPECT_EQ(GetClientFolder(), fFolder / "config/Tolv");
  EXPECT_TRUE(fs::is_directory(fFolder / "config/Tolv"));
}

TEST_F(Preferences, EmptyValuesGiveTheFourteenLinesExactly) {
  ASSERT_TRUE(PreferenceWrite());
  EXPECT_EQ(Slurp(fPreferencePath), kEmptyFile);
  EXPECT_EQ(fs::status(fPreferencePath).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Preferences, PageOrderWithAnAmpersandIsWrittenInCData) {
  fPrintPageOrder = "Title & Disclosure|Home";
  ASSERT_TRUE(PreferenceWrite());
  const std::string text = Slurp(fPreferencePath);
  EXPECT_NE(text.find("\r\t<Email/>\r\t<Disclosure/>\r"
                      "\t<PrintPageOrder><![CDATA[Title & Disclosure|Home]]></PrintPageOrder>\r</Advisor>\r"),
            std::string::npos);
}

TEST_F(Preferences, ValuesSurviveWriteAndReadWithAnyLineEnds) {
  SetEveryPreference();
  ASSERT_TRUE(PreferenceWrite());
  const std::string written = Slurp(fPreferencePath);
  for (const char* lineEnd : {"\r", "\n", "\r\n"}) {
    std::string copy;
    for (char c : written) copy += c == '\r' ? std::string(lineEnd) : std::string(1, c);
    PutFile(fPreferencePath, copy);
    ClearCase();
    fPreferencePath = GetPreferenceFile();
    PreferenceRead();
    EXPECT_EQ(fDefaultAdvisorName, "Åsa Lindqvist");
    EXPECT_EQ(fDefaultAdvisorBusinessName, "Lindqvist & Partners");
    EXPECT_EQ(fDefaultAdvisorStreetAddress, "12 Harbour Road");
    EXPECT_EQ(fDefaultAdvisorCityStateZip, "Portland, ME 04101");
    EXPECT_EQ(fDefaultAdvisorPhone, "207-555-0100");
    EXPECT_EQ(fDefaultAdvisorEmail, "asa@example.com");
    EXPECT_EQ(fDefaultAdvisorDisclosure, "Securities offered through <firm>.|Member of a self-regulatory body.");
    EXPECT_EQ(fPrintPageOrder, "Title & Disclosure|Home|Detail");
  }
}

TEST_F(Preferences, ReaderTakesKeysInAnyOrderAndCaseAndLeavesMissingOnes) {
  SetEveryPreference();
  PutFile(fPreferencePath,
          "<preferencetolv>\n<ADVISOR>\n\t<printpageorder>Home</printpageorder>\n\t<phone/>\n"
          "\t<Phone>1</Phone>\n\t<Phone>2</Phone>\n\t<Unknown>x</Unknown>\n\t<EMAIL></EMAIL>\n</ADVISOR>\n"
          "<Other>\n\t<AdvisorName>Not this</AdvisorName>\n</Other>\n</preferencetolv>\n");
  PreferenceRead();
  EXPECT_EQ(fPrintPageOrder, "Home");
  EXPECT_EQ(fDefaultAdvisorPhone, "2");
  EXPECT_EQ(fDefaultAdvisorEmail, "");
  EXPECT_EQ(fDefaultAdvisorName, "Åsa Lindqvist");
  EXPECT_EQ(fDefaultAdvisorCityStateZip, "Portland, ME 04101");
}

// A preferences file of a later version, or edited by hand, holds keys and
// sections the program does not know: a write after a change puts each back
// as read, after the keys or the section the program writes, in the file's
// order. A file without them is written as before.
TEST_F(Preferences, WhatTheReaderDoesNotKnowIsWrittenBackAfterItsOwn) {
  const std::string fax = "\t<Fax>555-0100</Fax>\r";
  const std::string logo = "\t<Logo>\r<![CDATA[<img src=\"logo.png\">]]>\r\t</Logo>\r";
  const std::string printing = "\r<Printing Version=\"2\">\r\t<Paper>A4</Paper>\r</Printing>\r";
  std::string later = kEmptyFile;
  later.insert(later.find("\t<AdvisorName/>"), fax);
  later.insert(later.find("\r<Advisor>"), printing);
  later.insert(later.find("</Advisor>"), logo);
  PutFile(fPreferencePath, later);
  PreferenceRead();
  fPrintPageOrder = "Home";
  ASSERT_TRUE(PreferenceWrite());

  std::string expected = kEmptyFile;
  expected.replace(expected.find("<PrintPageOrder/>"), 17, "<PrintPageOrder>Home</PrintPageOrder>");
  expected.insert(expected.find("</Advisor>"), fax + logo);
  expected.insert(expected.find("</PreferenceTolv>"), printing);
  EXPECT_EQ(Slurp(fPreferencePath), expected);
  PreferenceRead();
  ASSERT_TRUE(PreferenceWrite());
  EXPECT_EQ(Slurp(fPreferencePath), expected) << "read and written again";

  PutFile(fPreferencePath, kEmptyFile);
  PreferenceRead();
  ASSERT_TRUE(PreferenceWrite());
  EXPECT_EQ(Slurp(fPreferencePath), kEmptyFile) << "a file without them";
}

TEST_F(Preferences, NoFileOrAForeignFileChangesNothing) {
  SetEveryPreference();
  PreferenceRead();
  EXPECT_EQ(fDefaultAdvisorName, "Åsa Lindqvist");
  PutFile(fPreferencePath, "\r<Settings>\r<Advisor>\r\t<AdvisorName>X</AdvisorName>\r</Advisor>\r</Settings>\r");
  PreferenceRead();
  EXPECT_EQ(fDefaultAdvisorName, "Åsa Lindqvist");
}

TEST_F(Preferences, WritingLeavesTheCaseChangedFlagAlone) {
  for (bool changed : {true, false}) {
    fChanged = changed;
    ASSERT_TRUE(PreferenceWrite());
    EXPECT_EQ(fChanged, changed);
  }
}

TEST_F(Preferences, FailedWriteKeepsTheOldFileAndTellsTheUser) {
  ASSERT_TRUE(PreferenceWrite());
  SetEveryPreference();
  SetAtomicWriteFaults({.failAfterBytes = 20});
  EXPECT_FALSE(PreferenceWrite());
  EXPECT_EQ(Slurp(fPreferencePath), kEmptyFile);
  EXPECT_NE(ShownText(*fUI).find("preferences could not be saved"), std::string::npos);

  SetAtomicWriteFaults({});
  fs::remove(fPreferencePath);
  fs::create_directory(fPreferencePath);  // a folder where the file should be
  fUI->fShown.clear();
  EXPECT_FALSE(PreferenceWrite());
  EXPECT_NE(ShownText(*fUI).find("preferences could not be saved"), std::string::npos);

  fPreferencePath = "";
  fUI->fShown.clear();
  EXPECT_FALSE(PreferenceWrite());
  EXPECT_TRUE(fUI->fShown.empty());
}

// What lies at a name, as far as a reader or writer could change it.
struct NameSnapshot {
  fs::file_type type = fs::file_type::none;
  fs::perms mode = fs::perms::none;
  std::string content;  // a file's bytes, a link's target

  static NameSnapshot Take(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    NameSnapshot s{status.type(), status.permissions(), {}};
    if (s.type == fs::file_type::symlink) s.content = fs::read_symlink(path, ec).string();
    if (s.type == fs::file_type::regular) s.content = Slurp(path);
    return s;
  }
  friend bool operator==(const NameSnapshot&, const NameSnapshot&) = default;
};

// The messages shown that name the file.
int MessagesNaming(const FakeUIServices& ui, const std::string& path) {
  int count = 0;
  for (const FakeUIServices::Shown& shown : ui.fShown) {
    std::string all = shown.text;
    for (const std::string& label : shown.labels) all += label;
    count += all.find("\"" + path + "\"") != std::string::npos;
  }
  return count;
}

// A start-up (its read of the preferences file) and a print (the page-order
// dialog's write and the print command's), as one user sees them. A file
// that is kept is named once at start-up and at each write, which writes
// nothing; otherwise nothing is said and both writes store the page order.
// The faults found, "" when none.
std::string StartAndPrint(FakeUIServices& ui, const std::string& path, bool kept) {
  std::string faults;
  ClearCase();
  fPreferencePath = path;
  ui.fShown.clear();
  PreferenceRead();
  if (MessagesNaming(ui, path) != (kept ? 1 : 0)) faults += "start-up message; ";
  if (!fDefaultAdvisorName.empty() || !fPrintPageOrder.empty()) faults += "values taken from it; ";
  ui.fShown.clear();
  fPrintPageOrder = "Title & Disclosure|Home";
  const bool first = PreferenceWrite();
  const bool second = PreferenceWrite();
  if (first == kept || second == kept) faults += "writes; ";
  if (MessagesNaming(ui, path) != (kept ? 2 : 0)) faults += "print messages; ";
  return faults;
}

// Runs body in a child process that has become the unprivileged user
// "nobody" (as root, every file is readable). Its result, or nullopt where
// the child cannot become that user.
std::optional<std::string> AsUnprivilegedUser(const std::function<std::string()>& body) {
  constexpr uid_t kNobody = 65534;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe to the child";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(77);
    const std::string faults = body();
    const bool sent = ::write(pipeEnds[1], faults.data(), faults.size()) == static_cast<ssize_t>(faults.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string faults;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    faults.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process failed; " + faults;
  return faults;
}

// Whatever lies at the preferences file's name, start-up and a print end at
// once (a FIFO or a device is never waited on or read without end), and a
// file that is there but cannot be read whole is named to the user and
// stays as it was: the advisor's details in it are never written over.
TEST_F(Preferences, WhatLiesAtTheNameIsNeverWaitedOnNorWrittenOver) {
  SetEveryPreference();
  fPreferencePath = fFolder / "whole.ini";
  ASSERT_TRUE(PreferenceWrite());
  const std::string whole = Slurp(fPreferencePath);
  auto put = [](std::string bytes) { return [bytes](const std::string& path) { PutFile(path, bytes); }; };
  auto fifo = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
  struct Row {
    const char* what;
    std::function<void(const std::string&)> make;
    bool kept;
  };
  const Row rows[] = {
      {"missing", [](const std::string&) {}, false},
      {"empty", put(""), false},
      {"unreadable", put(whole), true},
      {"a FIFO", fifo, true},
      {"a link to a FIFO",
       [&](const std::string& path) {
         fifo(path + ".fifo");
         fs::create_symlink(path + ".fifo", path);
       },
       true},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, true},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }, true},
      {"garbage", put("\0\xff<PreferenceTolv> garbage \x01"s), true},
      {"truncated", put(whole.substr(0, whole.size() / 2)), true},
  };
  const bool root = geteuid() == 0;
  std::string skipped;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const bool unreadable = std::string_view(row.what) == "unreadable";
    // The unprivileged user of the unreadable row may write in its folder,
    // as in a preferences folder that is the user's own: one in the shared
    // temporary folder, which the reaper removes should the run be cut.
    std::string folder = unreadable ? SystemState::MakeSharedFolder("preferences") : fFolder / "row-XXXXXX";
    ASSERT_TRUE(unreadable ? !folder.empty() : mkdtemp(folder.data()) != nullptr);
    if (unreadable && root) {
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    const std::string path = folder + "/Tolv.ini";
    row.make(path);
    // Owned by root with mode 0600, as a run under sudo leaves it; another
    // user takes its read right away.
    if (unreadable) fs::permissions(path, root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
    const NameSnapshot before = NameSnapshot::Take(path);
    std::optional<std::string> faults;
    if (!unreadable) {
      faults = StartAndPrint(*fUI, path, row.kept);
    } else if (root) {
      faults = AsUnprivilegedUser([&] { return StartAndPrint(*fUI, path, true); });
      if (!faults) skipped = "running as root, no child process could become the user nobody";
    } else if (::access(path.c_str(), R_OK) == 0) {
      skipped = "this user reads a file without read rights";
    } else {
      faults = StartAndPrint(*fUI, path, true);
    }
    if (faults) {
      EXPECT_EQ(*faults, "");
    }
    if (row.kept) {
      EXPECT_TRUE(NameSnapshot::Take(path) == before) << "what lies at the name changed";
    } else {
      EXPECT_NE(Slurp(path).find("Title & Disclosure|Home"), std::string::npos) << "the page order was not stored";
    }
    fs::remove_all(folder);
  }
  if (!skipped.empty()) GTEST_SKIP() << "the unreadable file was not tried: " << skipped;
}

}  // namespace
