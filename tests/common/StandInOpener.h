#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/QtUIServices.h"
#include "tests/fakes/FakeUIServices.h"

// The fake services, but with the desktop's own opener for addresses and
// documents: xdg-open, as the program hands them over, found on the PATH.
class DesktopOpenerUI : public FakeUIServices {
public:
  bool OpenURL(const std::string& url, std::function<void()> failed) override {
    fOpened.push_back(url);
    return QtUIServices().OpenURL(url, std::move(failed));
  }
  bool OpenDocument(const std::string& path, std::function<void()> failed) override {
    fOpened.push_back(path);
    return QtUIServices().OpenDocument(path, std::move(failed));
  }
};

// PATH holding only a folder with this xdg-open (none for ""), and back:
// a copy of /bin/false is an opener that finds no program, of /bin/true one
// that shows what it is given.
class StandInOpener {
public:
  explicit StandInOpener(const std::filesystem::path& folder) : fFolder(folder), fPath(getenv("PATH")) {
    std::filesystem::create_directories(fFolder);
    setenv("PATH", fFolder.c_str(), 1);
  }
  ~StandInOpener() {
    setenv("PATH", fPath.c_str(), 1);
    std::filesystem::remove_all(fFolder);
  }
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;

  void Put(const char* program) {
    const std::filesystem::path opener = fFolder / "xdg-open";
    std::filesystem::remove(opener);
    if (!*program) return;
    std::filesystem::copy_file(program, opener);
    std::filesystem::permissions(opener, std::filesystem::perms(0755));
  }

private:
  std::filesystem::path fFolder;
  std::string fPath;
};
