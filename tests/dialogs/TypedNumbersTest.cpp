// Numbers typed into the client data and quick-edit dialogs as an advisor
// writes them: the amount typed is the amount stored ("24,000" is
// twenty-four thousand, not 24), and a text that is no number is refused at
// OK, naming the field, before anything reaches the case or its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "TypedEntry.h"
#include "app/CaseFields.h"
#include "app/CaseFile.h"

namespace {

using namespace typed_entry;

using TypedNumbers = TypedEntry;

std::string ClientDataFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const char* const kAmountNumber = " must be a number, such as 24000 or 24,000.";
const char* const kAgeNumber = " must be a number, such as 65.";
const char* const kYearsNumber = " must be a number, such as 30.";
const char* const kRateNumber = " must be a number, such as 3.5.";

// The stored value of the field a control shows, as the table of case
// fields gives it.
double Stored(const std::string& control) {
  for (const CaseField& field : CaseFields()) {
    if (field.control != control) continue;
    return VisitValue(
        field, [](const std::string&) { return 0.0; }, [](std::int64_t v) { return double(v); },
        [](double v) { return v; }, [](bool v) { return double(v); });
  }
  ADD_FAILURE() << "no case field shows " << control;
  return 0;
}

struct Entry {
  const char* field;
  const char* typed;
  std::optional<double> stored;  // none: refused with the message
  std::string message;
};

// Each dialog takes the typed number at OK, or refuses it: then the dialog
// stays open on the field's page with the text as typed and selected, and
// neither the case record nor the case file changes.
TEST_F(TypedNumbers, WhatIsTypedIsStoredOrRefusedNamingTheField) {
  const Entry both[] = {
      {"SocialSecurityAmount1Edit", "24,000", 24000, ""},
      {"TotalIncomeGoalEdit", "$85,000", 85000, ""},
      {"AnnuityAmount1Edit", " 1,234,567.89 ", 1234567.89, ""},
      {"SocialSecurityAmount2Edit", "-5", -5, ""},
      {"SocialSecurityCola1Edit", "3%", 3, ""},
      {"AnnuityPurchaseAmountEdit", "", 0, ""},
      {"AnnuityAge1Edit", "67", 67, ""},
      {"SocialSecurityAmount1Edit", "2e12", {},
       "Client 1 Social Security Amount must be a value between -999,999,999,999 and 999,999,999,999."},
      {"SocialSecurityAmount1Edit", "12abc", {}, std::string("Client 1 Social Security Amount") + kAmountNumber},
      {"TotalIncomeGoalEdit", "2,5", {}, std::string("Annual Income Goal") + kAmountNumber},
      {"AnnuityAmount1Edit", "1,00", {}, std::string("Client 1 SPIA/DIA Amount") + kAmountNumber},
      {"AnnuityAge1Edit", "abc", {}, std::string("Client 1 SPIA/DIA Age") + kAgeNumber},
      {"AnnuityPurchaseAmountEdit", "$", {}, std::string("SPIA/DIA Purchase Amount") + kAmountNumber},
      {"LowRangeEdit", "--5", {}, std::string("Low Range") + kRateNumber},
      {"DurationEdit", "3o", {}, std::string("Years To Model") + kYearsNumber},
      // Cents at most: three digits after the point are thousands typed as
      // a keyboard that groups with "." types them, never a fraction of a cent.
      {"SocialSecurityAmount1Edit", "85.50", 85.5, ""},
      {"TotalIncomeGoalEdit", "85.000", {}, std::string("Annual Income Goal") + kAmountNumber},
      {"AnnuityAmount1Edit", "1.500", {}, std::string("Client 1 SPIA/DIA Amount") + kAmountNumber},
      {"AnnuityPurchaseAmountEdit", "$12.345", {}, std::string("SPIA/DIA Purchase Amount") + kAmountNumber},
      {"SocialSecurityCola1Edit", "3.125", 3.125, ""},  // a rate keeps its decimals
  };
  const Entry clientDataOnly[] = {
      {"CashReservesEdit", "$1,000,000", 1000000, ""},
      {"IncomeInflationRateEdit", "3,5", {}, std::string("Income Inflation Rate") + kRateNumber},
      {"OtherAmount2Edit", "50 000", {}, std::string("Client 2 Other Income Amount") + kAmountNumber},
      {"OtherAmount1Edit", "85.000", {}, std::string("Client 1 Other Income Amount") + kAmountNumber},
  };
  std::vector<std::pair<Opener, const Entry*>> entries;
  for (const Entry& e : both) {
    entries.emplace_back(Opener::ClientData, &e);
    entries.emplace_back(Opener::QuickEdit, &e);
  }
  for (const Entry& e : clientDataOnly) entries.emplace_back(Opener::ClientData, &e);

  for (const auto& [opener, e] : entries) {
    SetUp();
    ASSERT_TRUE(ClientDataWrite());
    const std::string fileBefore = ClientDataFileBytes(fClientDataPath);
    const CaseSnapshot before = CaseSnapshot::Take();
    const std::string context = std::string(TitleOf(opener)) + " " + e->field + " \"" + e->typed + "\"";
    Open(opener, [&, e = e](FormWindow& dialog) {
      auto& field = *dialog.Control<QLineEdit>(e->field);
      TypeOnItsPage(dialog, field, e->typed);
      ClickOk(dialog);
      if (e->stored) return;
      EXPECT_TRUE(dialog.isVisible()) << context;
      EXPECT_TRUE(field.isVisible()) << "its page is not in front: " << context;
      EXPECT_EQ(dialog.focusWidget(), &field) << context;
      EXPECT_EQ(field.text().toStdString(), e->typed) << context;
      EXPECT_EQ(field.selectedText().toStdString(), e->typed) << context;
      CancelDialog(dialog);
    });
    if (e->stored) {
      EXPECT_EQ(Stored(e->field), *e->stored) << context;
      EXPECT_TRUE(Messages(*fUI, opener).empty()) << context;
    } else {
      EXPECT_EQ(Messages(*fUI, opener), std::vector<std::string>{e->message}) << context;
      EXPECT_TRUE(SameCase(CaseSnapshot::Take(), before)) << context;
      EXPECT_FALSE(fChanged) << context;
      EXPECT_EQ(ClientDataFileBytes(fClientDataPath), fileBefore) << context;
    }
    fUI->fShown.clear();
  }
}

// Refusals keep the order of the checks: ages, then amounts, then rates and
// years, whichever is no number and whichever is out of bounds.
TEST_F(TypedNumbers, OfSeveralRefusedEntriesTheFirstCheckedIsNamed) {
  struct Case {
    Opener opener;
    std::vector<std::pair<const char*, const char*>> typed;  // in this order
    const char* named;
    std::string message;
  };
  const Case cases[] = {
      {Opener::ClientData, {{"ReliablePercentEdit", "abc"}, {"PensionAge1Edit", "151"}}, "PensionAge1Edit",
       "Client 1 Pension Age must be a value between 0 and 150."},
      {Opener::ClientData, {{"IRA1Edit", "1e13"}, {"SocialSecurityCola1Edit", "x"}}, "IRA1Edit",
       "Client 1 IRA/Qualified Plans must be a value between -999,999,999,999 and 999,999,999,999."},
      {Opener::QuickEdit, {{"TotalIncomeGoalEdit", "1e13"}, {"Client2StartAgeEdit", "6 5"}}, "Client2StartAgeEdit",
       std::string("Client 2 Start Income Age") + kAgeNumber},
      {Opener::QuickEdit, {{"HighRangeEdit", "20%%"}, {"DurationEdit", "thirty"}}, "DurationEdit",
       std::string("Years To Model") + kYearsNumber},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string context = std::string(TitleOf(c.opener)) + " " + c.named;
    Open(c.opener, [&](FormWindow& dialog) {
      for (const auto& [name, text] : c.typed) TypeOnItsPage(dialog, *dialog.Control<QLineEdit>(name), text);
      ClickOk(dialog);
      auto& named = *dialog.Control<QLineEdit>(c.named);
      EXPECT_TRUE(named.isVisible()) << context;
      EXPECT_EQ(dialog.focusWidget(), &named) << context;
      CancelDialog(dialog);
    });
    EXPECT_EQ(Messages(*fUI, c.opener), std::vector<std::string>{c.message}) << context;
    fUI->fShown.clear();
  }
}

// A second client's field hides with the second name and cannot be mended
// there: text in it that is no number stores nothing, and the stored value
// stays.
TEST_F(TypedNumbers, AHiddenFieldThatHoldsNoNumberKeepsTheStoredValue) {
  fOtherIncomeAmount2 = 12000;
  fAnnuityCOLA2 = 2.5;
  fPensionAmount2 = 9000;
  Open(Opener::ClientData, [](FormWindow& dialog) {
    TypeOnItsPage(dialog, *dialog.Control<QLineEdit>("OtherAmount2Edit"), "twelve");
    TypeOnItsPage(dialog, *dialog.Control<QLineEdit>("AnnuityCola2Edit"), "2,5");
    TypeOnItsPage(dialog, *dialog.Control<QLineEdit>("PensionAmount2Edit"), "85.000");
    TypeInto(*dialog.Control<QLineEdit>("FirstName2Edit"), "");
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(fFirstName2, "");
  EXPECT_EQ(fOtherIncomeAmount2, 12000);
  EXPECT_EQ(fAnnuityCOLA2, 2.5);
  EXPECT_EQ(fPensionAmount2, 9000);
  EXPECT_TRUE(Messages(*fUI, Opener::ClientData).empty());
  EXPECT_TRUE(std::filesystem::exists(fClientDataPath));
}

// Only what the person types is held to cents: an amount a case file holds
// with more decimals shows as it is stored, and OK on it untouched keeps it.
TEST_F(TypedNumbers, AnUntouchedAmountWithMoreThanCentsIsKept) {
  fSocialSecurityAmount1 = 85.125;
  fAnnuityAmount1 = 1234.5678;
  for (const Opener opener : {Opener::ClientData, Opener::QuickEdit}) {
    Open(opener, [](FormWindow& dialog) {
      EXPECT_EQ(dialog.Control<QLineEdit>("SocialSecurityAmount1Edit")->text().toStdString(), "85.125");
      ClickOk(dialog);
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(fSocialSecurityAmount1, 85.125) << TitleOf(opener);
    EXPECT_EQ(fAnnuityAmount1, 1234.5678) << TitleOf(opener);
    EXPECT_TRUE(Messages(*fUI, opener).empty()) << TitleOf(opener);
    fUI->fShown.clear();
  }
}

}  // namespace
