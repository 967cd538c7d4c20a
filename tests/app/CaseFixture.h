#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "app/CaseFields.h"
#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"
#include "tests/common/CaseRecordGlobals.h"
#include "tests/fakes/FakeUIServices.h"

// Where the row's field lives: the address of its global, or of the returns
// record's value.
inline const void* PlaceOf(const GlobalModule::CaseField& field) {
  return std::visit([](auto* value) -> const void* { return value; }, field.Value());
}

// Whether the table of case fields has a row for the global. A listed global
// without one is one that nothing but the tests resets, and nothing writes,
// reads or starts anew.
inline bool HasRow(const void* global) {
  for (const GlobalModule::CaseField& field : GlobalModule::CaseFields()) {
    if (PlaceOf(field) == global) return true;
  }
  return false;
}

// A copy of the case record and of the case values on the main window.
struct CaseSnapshot {
#define TOLV_MEMBER(name) std::remove_cvref_t<decltype(GlobalModule::name)> name{};
  TOLV_CASE_FIELDS(TOLV_MEMBER)
#undef TOLV_MEMBER
  std::array<double, TolvWindow::kReturnValuesUBound + 1> fReturnValues{};
  double fAverageReturn = 0;

  static CaseSnapshot Take() {
    CaseSnapshot s;
#define TOLV_TAKE(name) s.name = GlobalModule::name;
    TOLV_CASE_FIELDS(TOLV_TAKE)
#undef TOLV_TAKE
    s.fReturnValues = TheTolvWindow().fReturnValues;
    s.fAverageReturn = TheTolvWindow().fAverageReturn;
    return s;
  }
  static CaseSnapshot Empty() { return {}; }

  friend bool operator==(const CaseSnapshot&, const CaseSnapshot&) = default;
};

// The values in which a case differs from the one expected, a line each
// ("fIRA2 = 5, expected 7"), so that a failure shows what changed rather
// than two whole cases. A global the table has no row for is left out:
// CaseFields.EveryGlobalOfTheCaseRecordHasARow names it, and its value is
// no fault of what was tested.
inline ::testing::AssertionResult SameCase(const CaseSnapshot& actual, const CaseSnapshot& expected) {
  std::ostringstream differences;
  const auto compare = [&](const char* name, const auto& a, const auto& e) {
    if (a == e) return;
    differences << "\n  " << name << " = " << ::testing::PrintToString(a) << ", expected "
                << ::testing::PrintToString(e);
  };
#define TOLV_COMPARE(name) \
  if (HasRow(&GlobalModule::name)) compare(#name, actual.name, expected.name);
  TOLV_CASE_FIELDS(TOLV_COMPARE)
#undef TOLV_COMPARE
  compare("fAverageReturn", actual.fAverageReturn, expected.fAverageReturn);
  for (std::size_t year = 0; year < actual.fReturnValues.size(); ++year) {
    compare(("fReturnValues[" + std::to_string(year) + "]").c_str(), actual.fReturnValues[year],
            expected.fReturnValues[year]);
  }
  if (differences.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the case differs in" << differences.str();
}

namespace case_fixture_detail {
inline void Distinct(std::string& v, int k) { v = "Text " + std::to_string(k) + " A & B <x>"; }
// Within the ages a case file may give (0 to 150), none of them a default.
inline void Distinct(std::int64_t& v, int k) { v = 150 - k; }
inline void Distinct(double& v, int k) { v = -(k + 1) / 3.0; }
inline void Distinct(bool& v, int) { v = !v; }
}  // namespace case_fixture_detail

// Every case field a value that differs from its new-case default and from
// every other field, fDuration 37 (within the bounds a file may give it), and
// returns for years 1 to 37.
inline void SetEveryCaseFieldDistinct() {
  GlobalModule::SetNewCaseValues();
  int k = 0;
#define TOLV_DISTINCT(name) case_fixture_detail::Distinct(GlobalModule::name, ++k);
  TOLV_CASE_FIELDS(TOLV_DISTINCT)
#undef TOLV_DISTINCT
  GlobalModule::fFirstName1 = "Zoë";
  GlobalModule::fAdvisorDisclosure = "Registered with Ünïcode & Co.|Second line <b>\nThird line ÆØÅ";
  GlobalModule::fDuration = 37;
  TolvWindow& window = TheTolvWindow();
  window.fReturnValues = {};
  for (int year = 1; year <= 37; ++year) window.fReturnValues[year] = (year % 2 ? -1 : 1) * (year + 0.25);
  window.fAverageReturn = 0.0412345678901234;
}

// Every listed field a value other than the one it holds (a flag turned
// over), so that a reader that leaves a field alone shows it.
inline void ChangeEveryCaseField() {
  int k = 100;  // beyond the list's length: unlike every value SetEveryCaseFieldDistinct gives
#define TOLV_CHANGE(name) case_fixture_detail::Distinct(GlobalModule::name, ++k);
  TOLV_CASE_FIELDS(TOLV_CHANGE)
#undef TOLV_CHANGE
}

// Clears the case record and the main window's case values.
inline void ClearCase() {
  GlobalModule::ResetGlobals();
  ResetEveryListedGlobal();
  TheTolvWindow().fReturnValues = {};
  TheTolvWindow().fAverageReturn = 0;
}

// Everything the fake UI showed, texts and labels, one per line.
inline std::string ShownText(const FakeUIServices& fake) {
  std::string all;
  for (const FakeUIServices::Shown& shown : fake.fShown) {
    all += shown.text + "\n";
    for (const std::string& label : shown.labels) all += label + "\n";
  }
  return all;
}
