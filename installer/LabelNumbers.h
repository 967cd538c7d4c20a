#pragma once
#include <array>
#include <cstdint>

// The numbers of the custom label table (SetwellStubWindow::Label): entry n
// of the setup text's label field replaces built-in text n. Each name
// follows its built-in text.
//
// The numbers are the setup text's format, so a number once given never
// changes meaning and is never given again. A new caption takes the next
// number after the highest here, never one of kNamingNoText: a
// setup text written before it lacks that entry, and a missing or empty
// entry shows the built-in text. The reader keeps every entry a setup text
// has; an entry whose number the installer does not know is shown nowhere.
// tests/installer/LabelNumbersTest.cpp reads this file: each number
// distinct, none skipped, each used by a caption of installer/.
namespace LabelNumber {
inline constexpr std::int64_t kCannotWrite = 0;  // "Cannot write to selected location."
inline constexpr std::int64_t kQuit = 1;         // the quit buttons
inline constexpr std::int64_t kInstall = 2;
inline constexpr std::int64_t kCancel = 3;  // the replace confirmation, the folder chooser
inline constexpr std::int64_t kOK = 4;      // the replace confirmation, the notes and information pages
inline constexpr std::int64_t kIAgree = 5;
inline constexpr std::int64_t kInfo = 6;
inline constexpr std::int64_t kLicenseAgreement = 7;   // the agreement page's title
inline constexpr std::int64_t kInformation = 8;        // the information page's title
inline constexpr std::int64_t kConfirmation = 10;      // the replace confirmation's title
inline constexpr std::int64_t kDestinationExists = 11; // "Destination folder already exists."
inline constexpr std::int64_t kDeleteToContinue = 12;  // "Delete folder to continue?"
inline constexpr std::int64_t kInstallationFailed = 13;
inline constexpr std::int64_t kChooserTitle = 14;  // the folder chooser's; no built-in text
inline constexpr std::int64_t kSelect = 15;        // the folder chooser's action button
inline constexpr std::int64_t kInsertNextDisc = 16;
inline constexpr std::int64_t kCreateDesktopAlias = 17;
inline constexpr std::int64_t kPatchFailed = 18;
inline constexpr std::int64_t kInstallInProgress = 19;
inline constexpr std::int64_t kPleaseWait = 21;
inline constexpr std::int64_t kInstallingOptions = 22;
inline constexpr std::int64_t kPickOneChoice = 23;      // the choice page's title
inline constexpr std::int64_t kSelectOptions = 24;      // the option page's title
inline constexpr std::int64_t kPreInstallationNotes = 25;
inline constexpr std::int64_t kReleaseNotes = 26;

// Numbers the format keeps free: they name no text, and an entry a setup
// text holds there is shown nowhere.
inline constexpr std::array<std::int64_t, 2> kNamingNoText = {9, 20};
// No number: a page row that names none (which its test names).
inline constexpr std::int64_t kNone = -1;
}  // namespace LabelNumber
