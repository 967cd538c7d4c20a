#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../app/CaseFixture.h"
#include "tests/common/SampleCases.h"

// A new case of two clients, Ann (60, income from 65) and Carl, 30 years
// to model, with assets and a living-benefit purchase.
inline void SetAnnAndCarlCase() {
  using namespace GlobalModule;
  ClearCase();
  SampleCases::Ann(30);
  fFirstName2 = "Carl";
  fIRA1 = 500000;
  fLivingBenefitPurchaseAmount = 100000;
}

// Puts the case record as it stands on the main window for a dialog test:
// the case's file of that name in the test's own folder (none there yet),
// returns of 99 for 40 years (no draw gives 99), and the sliders set from the
// case with their routines on.
inline void PutCaseOnTheWindow(const std::string& fileName) {
  using namespace GlobalModule;
  fClientDataFolder = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")).string();
  fClientDataPath = fClientDataFolder + "/" + fileName;
  std::filesystem::remove(fClientDataPath);
  TolvWindow& window = TheTolvWindow();
  window.fReturnValues = {};
  for (int year = 1; year <= 40; ++year) window.fReturnValues[year] = 99;
  window.fCtrlEnabled = true;
  window.InitControls();
}

// Removes the case's file, turns the slider routines off and clears the case.
inline void TakeCaseOffTheWindow() {
  std::filesystem::remove(GlobalModule::fClientDataPath);
  TheTolvWindow().fCtrlEnabled = false;
  ClearCase();
}
