// A payload split into pieces: the first run hands the install to a copy of
// the installer in a private folder of the temporary folder, and the copy
// joins the pieces from the folder the user started the installer from,
// asking for the next disc when a piece is missing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <QCheckBox>

#include "foundation/Files.h"
#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "installer/DiscDrive.h"
#include "installer/HandOver.h"
#include "installer/InstallerFiles.h"
#include "installer/LabelNumbers.h"
#include "installer/PagesBeforeInstall.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "installer/ZipFileToFolder.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/UIServices.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kLowestRelocationNumber = 1000;
constexpr std::int64_t kHighestRelocationNumber = 9999;
constexpr int kRelocationDraws = 100;
constexpr std::size_t kJoinChunk = 1 << 20;

// The hand-over file beside the relocated bundle: the start folder's path
// and the first run's answers.
const char* const kHandOverName = "HandOver";

// The temporary folder with links resolved, so that the copy's own path
// compares with it.
fs::path ResolvedTemporaryFolder() {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::path(Folders::Temporary()), ec);
  return ec ? fs::path() : resolved;
}

bool IsRelocationNumber(const std::string& name) {
  if (name.size() != 4 || name.find_first_not_of("0123456789") != std::string::npos) return false;
  const int n = std::stoi(name);
  return n >= kLowestRelocationNumber && n <= kHighestRelocationNumber;
}

// The item itself (never through a link) belongs to this user, and for a
// folder: nobody else may enter it.
bool IsOwnPrivateItem(const fs::path& path, bool folder) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid()) return false;
  return folder ? S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0 : S_ISREG(st.st_mode);
}

// The folder that holds the running bundle, links resolved; empty without a
// bundle.
fs::path FolderOfRunningBundle() {
  const std::string bundle = ProgramLocation::InstallerBundlePath();
  if (bundle.empty()) return {};
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(fs::path(bundle), ec).parent_path();
  return ec ? fs::path() : folder;
}

// Makes a new numbered folder, private to the user, in the temporary folder;
// a number already taken is drawn again. Empty when none could be made.
fs::path MakeRelocationFolder() {
  if (!ViewConst::gRandom) ViewConst::gRandom = std::make_unique<TRandom>();
  const fs::path temporary = ResolvedTemporaryFolder();
  if (temporary.empty()) return {};
  for (int draw = 0; draw < kRelocationDraws; ++draw) {
    const std::int64_t n = ViewConst::gRandom->InRange(kLowestRelocationNumber, kHighestRelocationNumber);
    const fs::path folder = temporary / std::to_string(n);
    if (::mkdir(folder.c_str(), 0700) == 0) return folder;
    if (errno != EEXIST) return {};
  }
  return {};
}

// Appends the whole piece at the path to the open archive, whose size so
// far is total, keeping it within the limit. A piece must be a regular file
// itself: a link, FIFO or device is refused without being waited on. Why it
// could not be joined, or "".
std::string AppendPiece(int archive, const std::string& piecePath, std::uint64_t& total, std::uint64_t limit) {
  const int piece = ::open(piecePath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (piece < 0) return errno == ELOOP ? "is a link" : "could not be read";
  struct stat st {};
  if (::fstat(piece, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(piece);
    return "is no file";
  }
  std::string buffer(kJoinChunk, '\0');
  std::string why;
  while (why.empty()) {
    const ssize_t got = ::read(piece, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    if (got < 0) {
      why = "could not be read";
    } else if (static_cast<std::uint64_t>(got) > limit - total) {
      why = "makes the archive larger than the limit of " + std::to_string(limit) + " bytes";
    } else if (!ViewConst::WriteAll(archive, buffer.data(), static_cast<std::size_t>(got))) {
      why = "could not be written to the archive";
    } else {
      total += static_cast<std::uint64_t>(got);
    }
  }
  ::close(piece);
  return why;
}

// The mount that holds the folder, links resolved.
std::optional<MountEntry> MountOfFolder(const std::string& folder) {
  std::error_code ec;
  const fs::path resolved = folder.empty() ? fs::path() : fs::weakly_canonical(fs::path(folder), ec);
  if (ec || resolved.empty()) return std::nullopt;
  std::string path = resolved.string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return MountHolding(TheDiscDrive().MountTable(), path);
}

}  // namespace

bool SetwellStubWindow::RunningRelocatedInstaller() const {
  const fs::path folder = FolderOfRunningBundle();
  if (folder.empty() || folder.parent_path() != ResolvedTemporaryFolder()) return false;
  return IsRelocationNumber(folder.filename().string()) && IsOwnPrivateItem(folder, true) &&
         IsOwnPrivateItem(folder / kHandOverName, false);
}

std::optional<SetwellStubWindow::InstallOutcome> SetwellStubWindow::RelocateInstaller(const std::string& firstPiece) {
  std::error_code ec;
  if (RunningRelocatedInstaller() || !fs::is_regular_file(firstPiece, ec)) return std::nullopt;
  const std::string bundle = ProgramLocation::InstallerBundlePath();
  if (bundle.empty()) return std::nullopt;
  const fs::path bundlePath(bundle);
  const std::string startFolder = bundlePath.parent_path().string() + "/";

  const fs::path folder = MakeRelocationFolder();
  if (folder.empty()) {
    ShowFailure("No private folder could be made in the temporary folder \"" + Folders::Temporary() + "\".");
    return InstallOutcome::NotInstalled;
  }
  const fs::path copy = folder / bundlePath.filename();
  HandOver handOver;
  handOver.startFolder = startFolder;
  handOver.aliasTicked = AliasCheckBox()->isChecked();
  CarryAnswers(fAnswers, handOver);
  std::string error;
  if (!ViewConst::CopyFileB(bundle, copy.string()) ||
      !AtomicWriteFile((folder / kHandOverName).string(), HandOverText(handOver), error, true)) {
    ShowFailure("The installer could not be copied to \"" + folder.string() + "\".");
    return InstallOutcome::NotInstalled;
  }
  const std::string program = copy.string() + ProgramLocation::InstallerProgramPath().substr(bundle.size());
  if (!StartDetached(program, {})) {
    ShowFailure("The installer's copy \"" + program + "\" could not be started.");
    return InstallOutcome::NotInstalled;
  }
  return InstallOutcome::HandedOver;
}

std::optional<HandOver> SetwellStubWindow::HandOverOfThisRun() const {
  const fs::path folder = FolderOfRunningBundle();
  std::string text, why;
  if (folder.empty() || !ViewConst::ReadRegularFile((folder / kHandOverName).string(), kLongestHandOver, text, why)) {
    return std::nullopt;
  }
  return ReadHandOverText(text);
}

bool SetwellStubWindow::CombineSplitSetup(const std::string& firstPiece, const std::string& archive) {
  const std::optional<HandOver> handOver = HandOverOfThisRun();
  std::error_code ec;
  fStartFolder = handOver && fs::is_directory(handOver->startFolder, ec) ? handOver->startFolder : std::string();
  if (fStartFolder.empty()) {
    ShowFailure("The folder the installer was started from is unknown.");
    return false;
  }
  UI().SetWaitCursor(true);
  struct WaitCursorEnd {
    ~WaitCursorEnd() { UI().SetWaitCursor(false); }
  } waitCursorEnd;

  ViewConst::DeleteFile(archive);
  const int out = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    ShowFailure("The file \"" + archive + "\" could not be made.");
    return false;
  }
  const bool onDisc = SourceFolderIsCD(fStartFolder);
  const std::uint64_t limit = ViewConst::ZipExpansionLimits().maxArchiveBytes;
  std::uint64_t total = 0;
  // Each piece read, with the disc ejected after it when it came from one;
  // why it could not be, or "".
  auto join = [&](const std::string& piece) {
    const std::string why = AppendPiece(out, piece, total, limit);
    if (why.empty() && onDisc) EjectCD();
    return why.empty() ? why : "The piece \"" + piece + "\" " + why + ".";
  };
  auto fail = [&](const std::string& reason) {
    ::close(out);
    ViewConst::DeleteFile(archive);
    ShowFailure(reason);
    return false;
  };
  if (const std::string why = join(firstPiece); !why.empty()) return fail(why);
  for (std::int64_t n = 2;;) {
    const std::string numbered = fStartFolder + "Data#" + std::to_string(n);
    const bool last = !ViewConst::FileExists(numbered);
    const std::string piece = last ? fStartFolder + "Data#End" : numbered;
    if (ViewConst::FileExists(piece)) {
      if (const std::string why = join(piece); !why.empty()) return fail(why);
      if (last) break;
      ++n;
    } else if (!GlobalsVy::YesNoDlg(CustomLabel(
                   "Insert next CD.  When you see the CD icon, click YES to continue or NO to quit.",
                   Label(LabelNumber::kInsertNextDisc)))) {
      return fail("The piece \"" + numbered + "\" was not found.");
    }
  }
  if (::close(out) != 0) {
    ViewConst::DeleteFile(archive);
    ShowFailure("The file \"" + archive + "\" could not be written.");
    return false;
  }
  return true;
}

bool SetwellStubWindow::SourceFolderIsCD(const std::string& folder) const {
  const auto mount = MountOfFolder(folder);
  return mount && IsDiscFileSystem(mount->fileSystem);
}

void SetwellStubWindow::EjectCD() {
  if (const auto mount = MountOfFolder(fStartFolder)) TheDiscDrive().Eject(mount->device);
}
