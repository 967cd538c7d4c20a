/*
 * Writes the two setup files of a fixture bundle, has a window read them, and compares the
 * window's members with the values expected. The data file goes in encrypted through PutData and
 * the text file plain through PutText, both before ReadData, which finds them by the installer
 * path the fixture set. Data decides the outcome: where it cannot be used, ReadData returns false
 * and the text is not taken either. The last test skips the files and calls the text decoder
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "tests/installer/SetupBundle.h"

namespace fs = std::filesystem;

namespace {

// Twelve fields cut at "$|~". The sixth is empty, and the tenth has a fraction so that its
// conversion to a whole number shows.
const std::string kData =
    "TS$|~1$|~after$|~FFFFFF,64,32$|~reserved$|~$|~0$|~before$|~000000,2,1$|~1500.9$|~x$|~reserved";

// The window reads the setup of a fixture bundle.
class SetupBundle : public ::testing::Test, public SetupBundleFolder {
 public:
  // Built after the SetupBundleFolder base, so the bundle's folders exist and the installer path
  // is set before the window is made.
  SetwellStubWindow fWindow;
};

TEST_F(SetupBundle, DataFieldsAreTakenAsTheirTypes) {
  PutData(kData);
  ASSERT_TRUE(fWindow.ReadData());
  EXPECT_EQ(fWindow.fTimeStamp, "TS");
  EXPECT_TRUE(fWindow.fApplicationFolder);
  EXPECT_EQ(fWindow.fExecuteAfterName, "after");
  EXPECT_EQ(fWindow.fLogoPixelStr, "FFFFFF");
  EXPECT_EQ(fWindow.fLogoWidth, 64);
  EXPECT_EQ(fWindow.fLogoHeight, 32);
  // The empty sixth field gives an empty colour and zero sizes, where "FFFFFF,64,32" gave all
  // three parts.
  EXPECT_EQ(fWindow.fPicturePixelStr, "");
  EXPECT_EQ(fWindow.fPictureWidth, 0);
  EXPECT_EQ(fWindow.fPictureHeight, 0);
  EXPECT_FALSE(fWindow.fPromptToReplace);
  EXPECT_EQ(fWindow.fExecuteBeforeName, "before");
  EXPECT_EQ(fWindow.fBackgroundPixelStr, "000000");
  EXPECT_EQ(fWindow.fBackgroundWidth, 2);
  EXPECT_EQ(fWindow.fBackgroundHeight, 1);
  // "1500.9" is cut to 1500, not rounded to 1501.
  EXPECT_EQ(fWindow.fEncryptionLen, 1500);
  EXPECT_FALSE(fWindow.fCenterMessage);
  // No "TextData": every setup text property empty, built-in labels only.
  EXPECT_TRUE(fWindow.fLabels.empty());
  EXPECT_EQ(fWindow.fAgreement, "");
  EXPECT_EQ(fWindow.CustomLabel("Install", fWindow.Label(2)), "Install");
}

TEST_F(SetupBundle, WithoutUsableDataNothingChanges) {
  const struct {
    const char* what;
    std::function<void(SetupBundle&)> arrange;
  } cases[] = {
      {"no Data", [](SetupBundle&) {}},
      {"empty Data", [](SetupBundle& t) { PutFile(t.fResources + "/Data", ""); }},
      {"Data is a folder", [](SetupBundle& t) { fs::create_directory(t.fResources + "/Data"); }},
      {"Data over 64 MB",
       [](SetupBundle& t) {
         t.PutData(kData);
         // One byte over the limit: 67108864 + 1. The file still begins with valid data, so its
         // size is what must refuse it.
         fs::resize_file(t.fResources + "/Data", (64ULL << 20) + 1);
       }},
      {"no Contents in the path",
       [](SetupBundle& t) {
         t.PutData(kData);
         ProgramLocation::SetInstallerProgramPath(t.fBundle + "/MacOS/setwell");
       }},
      {"no bundle there",
       [](SetupBundle& t) { ProgramLocation::SetInstallerProgramPath(t.fDir / "Gone.app/Contents/MacOS/x"); }},
  };
  for (const auto& c : cases) {
    // Cases leave a file, a folder or another installer path behind, so each starts from an empty
    // resources folder and the usual path.
    fs::remove_all(fResources);
    fs::create_directories(fResources);
    ProgramLocation::SetInstallerProgramPath(fBundle + "/Contents/MacOS/setwell");
    PutText("agreement");
    c.arrange(*this);
    SetwellStubWindow window;
    // A value set beforehand tells a member left alone from one that was cleared.
    window.fTimeStamp = "before";
    EXPECT_FALSE(window.ReadData()) << c.what;
    EXPECT_EQ(window.fTimeStamp, "before") << c.what;
    EXPECT_EQ(window.fAgreement, "") << c.what;
  }
}

TEST_F(SetupBundle, TheBundleIsFoundIgnoringCase) {
  PutData(kData);
  // Only the path's spelling changes; the folder on disk stays "Contents".
  ProgramLocation::SetInstallerProgramPath(fBundle + "/contents/MacOS/setwell");
  EXPECT_TRUE(fWindow.ReadData());
}

TEST_F(SetupBundle, TextFieldsFillTheirProperties) {
  PutData(kData);
  PutText(SetupText({{1, "line1|line2"}, {2, "Welcome"}, {3, "https://e.org"}, {4, "e.org"}, {5, "About|it"},
                     {6, "||Setup"}, {7, "Tolv"}, {8, "(c) Tolv"}, {9, "Tolv Setup"}, {10, "2.7"},
                     {11, "Tolv.app"}, {12, "Tolv alias"}, {13, "1"}, {14, "reserved"}, {21, "reserved"},
                     {22, "A|B"}, {23, "C|D"}, {24, "MacOS10.12"}, {25, "1GB"}, {26, "https://e.org/done"},
                     {27, "$HTML$3C00480054004D004C003E00"}, {28, "notes"}, {29, "copy"}}));
  ASSERT_TRUE(fWindow.ReadData());
  EXPECT_EQ(fWindow.fAgreement, "line1\nline2");
  EXPECT_EQ(fWindow.fMessage, "Welcome");
  EXPECT_EQ(fWindow.fURLActual, "https://e.org");
  EXPECT_EQ(fWindow.fURLDisplayed, "e.org");
  EXPECT_EQ(fWindow.fInfo, "About\nit");
  EXPECT_EQ(fWindow.fTargetFolder, "Tolv");
  EXPECT_EQ(fWindow.fCopyright, "(c) Tolv");
  EXPECT_EQ(fWindow.fWindowTitle, "Tolv Setup");
  // Taken from field 10, "2.7", cut to 2.
  EXPECT_EQ(fWindow.fDesktopAlias, 2);
  EXPECT_EQ(fWindow.fAliasTarget, "Tolv.app");
  EXPECT_EQ(fWindow.fAliasName, "Tolv alias");
  EXPECT_TRUE(fWindow.fInstallationPatch);
  EXPECT_EQ(fWindow.fInstallChoices, "A|B");
  EXPECT_EQ(fWindow.fInstallOptions, "C|D");
  EXPECT_EQ(fWindow.fMinOS, "MacOS10.12");
  EXPECT_EQ(fWindow.fMinRAM, "1GB");
  EXPECT_EQ(fWindow.fCompletionURL, "https://e.org/done");
  EXPECT_EQ(fWindow.fPreInstallNotes, "<HTML>");
  EXPECT_EQ(fWindow.fPostInstallNotes, "notes");
  EXPECT_EQ(fWindow.fPostCopy, "copy");
  // Field 6, "||Setup", splits at "|" into "", "" and "Setup", counted from 0. Label 2 therefore
  // replaces the built-in word, while the empty label 1 and label 17, past the end, leave it.
  EXPECT_EQ(fWindow.CustomLabel("Install", fWindow.Label(2)), "Setup");
  EXPECT_EQ(fWindow.CustomLabel("Quit", fWindow.Label(1)), "Quit");
  EXPECT_EQ(fWindow.CustomLabel("Create Desktop Alias", fWindow.Label(17)), "Create Desktop Alias");
  EXPECT_EQ(fWindow.Label(-1), "");
}

TEST_F(SetupBundle, ASingleFieldSetsOnlyTheAgreement) {
  PutData(kData);
  // A lone "|" is a line break within a field; fields are parted by "|#|", so this is one field.
  PutText("only|this");
  ASSERT_TRUE(fWindow.ReadData());
  EXPECT_EQ(fWindow.fAgreement, "only\nthis");
  EXPECT_EQ(fWindow.fMessage, "");
  EXPECT_TRUE(fWindow.fLabels.empty());
  EXPECT_EQ(fWindow.fDesktopAlias, 0);
}

TEST_F(SetupBundle, FilesThatAreNotUtf8AreReadAsMacRoman) {
  // Byte 8E alone is not valid UTF-8; in Mac Roman it is é, which is C3 A9 in UTF-8.
  PutData("T\x8e$|~1");
  PutText("caf\x8e|#|msg \x8e");
  ASSERT_TRUE(fWindow.ReadData());
  EXPECT_EQ(fWindow.fTimeStamp, "T\xc3\xa9");
  EXPECT_EQ(fWindow.fAgreement, "caf\xc3\xa9");
  EXPECT_EQ(fWindow.fMessage, "msg \xc3\xa9");
}

// After "$HTML$", in either case, every four hex digits are one UTF-16 unit, low byte first: 4100
// is 0x0041, "A". 3DD8 00DE is the pair D83D DE00, one character of four UTF-8 bytes. Digits short
// of a full unit are dropped, and an unpaired surrogate becomes U+FFFD without swallowing the unit
// after it.
TEST(ReadPlainOrHtmlText, DecodesBothForms) {
  const struct {
    const char* field;
    const char* text;
  } cases[] = {
      {"", ""},
      {"line1|line2", "line1\nline2"},
      {"caf\xc3\xa9 \xe2\x82\xac|", "caf\xc3\xa9 \xe2\x82\xac\n"},
      {"$html$3C00480054004D004C003E00", "<HTML>"},
      {"$HTML$", ""},
      {"$HTML$3DD800DE", "\xf0\x9f\x98\x80"},
      {"$HTML$410", ""},
      {"$HTML$41000", "A"},
      {"$HTML$410042", "A"},
      {"$HTML$3DD8", "\xef\xbf\xbd"},
      {"$HTML$00DC4100", "\xef\xbf\xbd" "A"},
      {"$HTML$3DD84100", "\xef\xbf\xbd" "A"},
  };
  SetwellStubWindow window;
  for (const auto& c : cases) EXPECT_EQ(window.ReadPlainOrHtmlText(c.field), c.text) << c.field;
}

}  // namespace
