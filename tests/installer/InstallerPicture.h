#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <string>

// Leaves a picture of the installer's window in the tests' output, for a
// person to look at.
inline void SavePicture(QWidget& window, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "installer";
  std::filesystem::create_directories(folder);
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(window.grab().save(QString::fromStdString((folder / name).string())));
}
