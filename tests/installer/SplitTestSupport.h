#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "installer/DiscDrive.h"
#include "tests/fakes/FakeClipboard.h"
#include "tests/files/TempFolder.h"

// Points TMPDIR at a folder (made when missing) for its lifetime.
class ScopedTemporaryFolder {
 public:
  explicit ScopedTemporaryFolder(const std::string& folder) {
    std::filesystem::create_directories(folder);
    const char* previous = std::getenv("TMPDIR");
    fHadPrevious = previous != nullptr;
    if (previous) fPrevious = previous;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~ScopedTemporaryFolder() {
    if (fHadPrevious) {
      setenv("TMPDIR", fPrevious.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::string fPrevious;
  bool fHadPrevious = false;
};

// Puts a program at path that a detached start runs and that ends at once
// (a stand-in for the installer's copy or a program run before the install).
// It is a compiled one, which the start loads whole: a script's shell would
// open it by its path only later, when the test may have removed its folder.
inline void PutStandInProgram(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::copy_file("/bin/true", path, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(path, std::filesystem::perms(0755));
}

// A mount table of the test's own and a record of the ejects.
class FakeDiscDrive : public DiscDrive {
 public:
  std::string fTable;
  std::vector<std::string> fEjected;
  std::string MountTable() override { return fTable; }
  void Eject(const std::string& device) override { fEjected.push_back(device); }
};

class ScopedFakeDiscDrive {
 public:
  ScopedFakeDiscDrive() {
    auto drive = std::make_unique<FakeDiscDrive>();
    fDrive = drive.get();
    fPrevious = SetDiscDrive(std::move(drive));
  }
  ~ScopedFakeDiscDrive() { SetDiscDrive(std::move(fPrevious)); }
  FakeDiscDrive* operator->() { return fDrive; }

 private:
  FakeDiscDrive* fDrive;
  std::unique_ptr<DiscDrive> fPrevious;
};

class ScopedFakeClipboard {
 public:
  ScopedFakeClipboard() {
    auto clipboard = std::make_unique<FakeClipboard>();
    fClipboard = clipboard.get();
    fPrevious = SetClipboard(std::move(clipboard));
  }
  ~ScopedFakeClipboard() { SetClipboard(std::move(fPrevious)); }
  FakeClipboard* operator->() { return fClipboard; }

 private:
  FakeClipboard* fClipboard;
  std::unique_ptr<Clipboard> fPrevious;
};
