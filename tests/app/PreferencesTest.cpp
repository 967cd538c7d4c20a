#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ClientFolders.h"
#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "platform/AtomicFile.h"
#include "platform/FakeUIServices.h"
#include "tests/app/CaseFixture.h"
#include "tests/files/TempFolder.h"

namespace {

using namespace GlobalModule;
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

}  // namespace
