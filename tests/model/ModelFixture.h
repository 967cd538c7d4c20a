#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/GlobalModule.h"
#include "model/TolvModel.h"

// A new case (one client aged 65 who draws income from 65, nothing else)
// and a model of its own; tests change the case fields they need.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalModule::SetNewCaseValues();
    GlobalModule::fFirstName1 = "Ann";
    GlobalModule::fClient1Age = 65;
    GlobalModule::fClient1StartIncomeAge = 65;
  }

  // The texts of a detail column in rows first to last.
  std::vector<std::string> Detail(int column, std::int64_t first, std::int64_t last) const {
    std::vector<std::string> texts;
    for (std::int64_t row = first; row <= last; ++row) texts.push_back(model.fDetailTable.CellValue(column, row));
    return texts;
  }

  TolvModel model;
};

using Texts = std::vector<std::string>;
