#pragma once
#include <string>
#include <vector>

// Runs a program with an argument vector (never through a shell) and waits
// for it to end. The result is its exit code, or -1 when it could not be
// started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);
