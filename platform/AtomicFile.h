#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Replaces a file atomically: the bytes go to a temporary file in the same
// folder, which is flushed to disk and renamed over the target. On failure
// the old file is untouched, the temporary file is removed, the result is
// false and error names the target and the reason ("Cannot write <path>: No
// space left on device").
//
// The temporary file is hidden, "." + the target's name + "." + six random
// letters or digits, and held locked (flock) while the write lasts. A write
// first removes the temporary files that interrupted writes of the same
// target left (a program killed mid-write): only regular files of this user
// under such a name, never through a link, and only those no live writer
// holds locked. So two programs writing one file at once both succeed, and
// the last one's file stands.
//
// A new file gets mode 0600 when privateFile is set, else 0644; an existing
// file keeps its mode.
//
// kSkip leaves out the flush: the new file still replaces the old one whole
// for every reader (exchanged with it, then the old one removed), but a crash
// of the machine may lose the new bytes. Only for files rebuilt from memory
// at every run and read by nothing else.
enum class AtomicFlush { kToDisk, kSkip };
bool AtomicWriteFile(const std::string& path, std::string_view bytes, std::string& error,
                     bool privateFile = false, AtomicFlush flush = AtomicFlush::kToDisk);

// As AtomicWriteFile, with the bytes read from the open file to its end
// through a buffer of bounded size, so that memory does not grow with the
// file. The new file gets the given permission bits, also in place of an
// existing file's.
bool AtomicCopyFromFile(const std::string& path, int source, unsigned mode, std::string& error,
                        AtomicFlush flush = AtomicFlush::kToDisk);

// A file that another writer fills through a path of its own (a PDF
// printer) and that then replaces the target as AtomicWriteFile does: the
// writer writes TempPath(), a new file beside the target, locked as long as
// this lives, and Commit() flushes it and renames it over the target, so a
// link standing there is replaced as itself and what it points to is never
// written. Without a successful Commit the new file is removed.
class AtomicReplacement {
public:
  explicit AtomicReplacement(const std::string& path, bool privateFile = false);
  ~AtomicReplacement();
  AtomicReplacement(const AtomicReplacement&) = delete;
  AtomicReplacement& operator=(const AtomicReplacement&) = delete;

  // "" when no new file could be made beside the target, or a folder stands
  // at the target (no rename replaces it); CreationError() then says why.
  const std::string& TempPath() const { return fTemp; }
  const std::string& CreationError() const { return fCreationError; }
  // False, with the target as it was and error saying why, when the new file
  // could not be flushed or put in the target's place.
  bool Commit(std::string& error);
  // Why the new file is incomplete when its writer did not say (a printer
  // that reports no failed write): the file system's reason for refusing
  // more bytes at its end now ("No space left on device"), or that it was
  // cut short. Only for a file that will not be committed: it writes there.
  std::string WhyIncomplete();

private:
  std::string fPath;
  std::string fTemp;
  std::string fCreationError;
  int fFd = -1;  // the new file, its lock held while open
  unsigned fMode;
};

// Faults injected into the next writes, so that tests (which run as root and
// cannot rely on permissions) can see every failure path.
struct AtomicWriteFaults {
  std::int64_t failAfterBytes = -1;  // >= 0: writing fails once this many bytes are written
  bool failAtFlush = false;
  bool failAtRename = false;
};
void SetAtomicWriteFaults(const AtomicWriteFaults& faults);
