#pragma once
// A folder of its own holding a copy of the list of tests of the build this
// program belongs to, for CTest to list them from (`ctest --test-dir
// Folder() --show-only`). CTest writes even a listing's log over its folder's
// Testing/Temporary/LastTest.log, which in the build is the log of the run
// under way: a test that listed the build itself would wipe the output of
// every test before it. The fuzz folder's seed runs (`subdirs`) are left
// out: no test lists them.
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <fstream>
#include <string>

class BuildsTestList {
public:
  BuildsTestList() {
    std::ifstream build(QCoreApplication::applicationDirPath().toStdString() + "/CTestTestfile.cmake");
    std::ofstream copy(fFolder.filePath("CTestTestfile.cmake").toStdString());
    for (std::string line; std::getline(build, line);) {
      if (line.rfind("subdirs(", 0) != 0) copy << line << '\n';
    }
  }
  BuildsTestList(const BuildsTestList&) = delete;
  BuildsTestList& operator=(const BuildsTestList&) = delete;

  QString Folder() const { return fFolder.path(); }

private:
  QTemporaryDir fFolder;
};
