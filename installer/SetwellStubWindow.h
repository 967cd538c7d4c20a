#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The installer's main window: the setup it reads from its own bundle, the
// custom labels through which every replaceable text passes, and the checks
// of the machine made at start.
class SetwellStubWindow {
 public:
  // Setup data file ("Data", scrambled), fields 1 to 11.
  std::string fTimeStamp;
  bool fApplicationFolder = false;
  std::string fExecuteAfterName;
  std::string fLogoPixelStr;
  std::int64_t fLogoWidth = 0;
  std::int64_t fLogoHeight = 0;
  std::string fPicturePixelStr;
  std::int64_t fPictureWidth = 0;
  std::int64_t fPictureHeight = 0;
  bool fPromptToReplace = false;
  std::string fExecuteBeforeName;
  std::string fBackgroundPixelStr;
  std::int64_t fBackgroundWidth = 0;
  std::int64_t fBackgroundHeight = 0;
  std::int64_t fEncryptionLen = 0;
  bool fCenterMessage = false;

  // Setup text file ("TextData"), fields 1 to 29.
  std::string fAgreement;
  std::string fMessage;
  std::string fURLActual;
  std::string fURLDisplayed;
  std::string fInfo;
  std::vector<std::string> fLabels;  // custom label i is entry i; none before ReadData
  std::string fTargetFolder;
  std::string fCopyright;
  std::string fWindowTitle;
  std::int64_t fDesktopAlias = 0;
  std::string fAliasTarget;
  std::string fAliasName;
  bool fInstallationPatch = false;
  std::string fInstallChoices;
  std::string fInstallOptions;
  std::string fMinOS;
  std::string fMinRAM;
  std::string fCompletionURL;
  std::string fPreInstallNotes;
  std::string fPostInstallNotes;
  std::string fPostCopy;

  // Reads both setup files from the bundle's "Contents/Resources". False,
  // with nothing changed, when the program has no bundle or "Data" is
  // missing, empty or no regular file of at most 64 MB.
  bool ReadData();

  // Fills the properties from the unscrambled setup data and the setup text
  // (each a UTF-8 text); ReadData's work once the files are read.
  void TakeSetup(const std::string& setupData, const std::string& setupText);

  // A long text of the setup: "$HTML$" and the hex form of UTF-16 text, or
  // plain text with "|" for each line feed.
  std::string ReadPlainOrHtmlText(const std::string& field) const;

  // label when it is not empty, else the built-in text.
  std::string CustomLabel(const std::string& builtIn, const std::string& label) const;

  // Custom label i of the table; "" for an entry the table does not have.
  std::string Label(std::int64_t i) const;

  // True when a file can be made in and deleted from the Applications
  // folder (made when missing); else a message and false.
  bool CheckAdminAccount();

  // True when the system version and memory meet fMinOS and fMinRAM; else
  // one message for each requirement missed and false.
  bool CheckMinOSorRAM();
};
