#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>
#include <string>

// Runs each test under a comma-decimal locale, as Qt may leave the process in
// the user's; the locale in force before is put back afterwards.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    saved_ = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};
