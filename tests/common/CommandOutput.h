#pragma once
// What a command line prints on its standard output, for tests that read a
// tool's report (poppler's pdftotext, pdfimages, pdfinfo). The command is a
// test's own, with quoted paths it made.
#include <cstdio>
#include <string>

inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}
