#pragma once
#include <filesystem>

#include <gtest/gtest.h>

// Gives every test the state a test program starts with, so that the tests
// of one program can share a process: before each test the private home
// folder is emptied, the module globals are back at their initial values,
// the shared random generator is new, and a fresh fake UI is in force.
class FreshState : public ::testing::EmptyTestEventListener {
public:
  explicit FreshState(std::filesystem::path home) : fHome(std::move(home)) {}

  // The folders of the private home: .config (XDG_CONFIG_HOME), tmp (TMPDIR),
  // shared-tmp (the parent of Setwell's records) and runtime
  // (XDG_RUNTIME_DIR, owner-only).
  static void MakeHomeFolders(const std::filesystem::path& home);

  void OnTestProgramStart(const ::testing::UnitTest&) override;
  void OnTestStart(const ::testing::TestInfo&) override;
  void OnTestProgramEnd(const ::testing::UnitTest&) override;

private:
  std::filesystem::path fHome;
};
