// Numbers typed into the client data and quick-edit dialogs, as a person
// types them: an age no person can have, or an amount no client has, is
// refused at OK with a message, the dialog stays open with the entry
// selected on its page and the case is untouched; the other number fields
// take even the largest numbers, and the model runs on them (the sanitizer
// build checks its arithmetic).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

#include <QClipboard>
#include <QGuiApplication>

#include "TypedEntry.h"
#include "app/CaseFields.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/QuickEditDlg.h"
#include "foundation/TypedNumber.h"

namespace {

using namespace typed_entry;
using TypedAges = TypedEntry;

// The controls of the dialog's fields of a kind, as the table of case fields
// gives them: a field added to the table is tested here at once.
std::vector<std::string> FieldsOf(Opener opener, FieldKind kind) {
  const CaseDialogs dialog = opener == Opener::ClientData ? CaseDialogs::ClientData : CaseDialogs::QuickEdit;
  std::vector<std::string> controls;
  for (const CaseField& field : CaseFields()) {
    if (field.kind == kind && field.ShownIn(dialog)) controls.emplace_back(field.control);
  }
  return controls;
}

// What the row of a number field a dialog shows lacks of what OK checks
// (TypedBounds: its bounds, its title, its turn), where the row lives, or ""
// where it lacks nothing.
std::string WhatItsRowLacks(const std::string& control) {
  const auto fields = CaseFields();
  const auto row = std::ranges::find_if(fields, [&](const CaseField& field) { return field.control == control; });
  if (row == fields.end()) return control + ": no row of app/CaseFields.cpp names it";
  const auto& order = OrderOfRefusals();
  const bool placed = std::ranges::find_if(order, [&](const char* key) { return std::string(key) == row->key; }) !=
                      order.end();
  std::string lacks;
  if (!row->bounds) lacks += ", no bounds (kAgeBounds for an age, kAmountBounds for an amount)";
  if (std::string(row->title).empty()) lacks += ", no title (the message names the field by it)";
  if (!placed) lacks += ", no place in OrderOfRefusals (the order in which OK checks the numbers)";
  if (lacks.empty()) return "";
  return control + ": its row, " + row->key + " in app/CaseFields.cpp, has" + lacks.substr(1);
}

const std::string kAgeBounds = " must be a value between 0 and 150.";
const std::string kAmountBounds = " must be a value between -999,999,999,999 and 999,999,999,999.";

// Replaces a field's text as a person pasting it does: select all, paste.
void PasteInto(QLineEdit& field, const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
}

bool Finite(double value) { return std::isfinite(value); }
template <class T>
bool Finite(const T&) {
  return true;
}

TEST_F(TypedAges, ANumberItsFieldCannotTakeIsRefusedAndTheDialogStaysWithTheEntry) {
  struct Case {
    Opener opener;
    const char* field;
    const char* typed;
    std::string message;
    bool returnKey;  // OK through the Return key rather than a click
  };
  const Case cases[] = {
      {Opener::ClientData, "Client1AgeEdit", "99999999999", "Client 1 Age" + kAgeBounds, false},
      {Opener::ClientData, "Client2AgeEdit", "10000000000000000000", "Client 2 Age" + kAgeBounds, true},
      {Opener::ClientData, "PensionEndAge1Edit", "151", "Client 1 Pension End Age" + kAgeBounds, false},
      {Opener::ClientData, "OtherAge2Edit", "1e12", "Client 2 Other Income Age" + kAgeBounds, false},
      {Opener::ClientData, "LivingBenefitReducedAgeEdit", "-1", "Adjust Income Age" + kAgeBounds, false},
      {Opener::QuickEdit, "Client1StartAgeEdit", "-1000000000000", "Client 1 Start Income Age" + kAgeBounds, false},
      {Opener::QuickEdit, "AnnuityEndAge2Edit", "1e19", "Client 2 SPIA/DIA End Age" + kAgeBounds, true},
      {Opener::QuickEdit, "SocialSecurityAge1Edit", "151", "Client 1 Social Security Age" + kAgeBounds, false},
      {Opener::ClientData, "IRA1Edit", "1e308", "Client 1 IRA/Qualified Plans" + kAmountBounds, false},
      {Opener::ClientData, "NonQualified2Edit", "-1e308", "Client 2 Non-Qualified" + kAmountBounds, true},
      {Opener::ClientData, "TotalIncomeGoalEdit", "1000000000000", "Annual Income Goal" + kAmountBounds, false},
      {Opener::ClientData, "PensionAmount2Edit", "-999999999999.5", "Client 2 Pension Amount" + kAmountBounds, false},
      {Opener::ClientData, "LivingBenefitAmountEdit", "1e13", "Living Benefit Purchase Amount" + kAmountBounds, false},
      {Opener::QuickEdit, "AnnuityPurchaseAmountEdit", "1e308", "SPIA/DIA Purchase Amount" + kAmountBounds, false},
      {Opener::QuickEdit, "SocialSecurityAmount2Edit", "-1e15", "Client 2 Social Security Amount" + kAmountBounds,
       true},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string context = std::string(TitleOf(c.opener)) + " " + c.field + " \"" + c.typed + "\"";
    const CaseSnapshot before = CaseSnapshot::Take();
    const int runs = TheTolvWindow().fModelRunCount;
    Open(c.opener, [&](FormWindow& dialog) {
      auto& field = *dialog.Control<QLineEdit>(c.field);
      TypeOnItsPage(dialog, field, c.typed);
      if (c.returnKey) {
        FakeUI::PressKey(dialog, Qt::Key_Return);
      } else {
        ClickOk(dialog);
      }
      EXPECT_TRUE(dialog.isVisible()) << context;
      EXPECT_EQ(dialog.fBtnName, "") << context;
      EXPECT_TRUE(field.isVisible()) << "its page is not in front: " << context;
      EXPECT_EQ(field.selectedText().toStdString(), c.typed) << context;
    });
    EXPECT_EQ(Messages(*fUI, c.opener), std::vector<std::string>{c.message}) << context;
    EXPECT_TRUE(SameCase(CaseSnapshot::Take(), before)) << context;
    EXPECT_FALSE(fChanged) << context;
    EXPECT_EQ(TheTolvWindow().fModelRunCount, runs) << context;
    EXPECT_FALSE(std::filesystem::exists(fClientDataPath)) << context;
    fUI->fShown.clear();
  }
}

TEST_F(TypedAges, TheMendedEntryIsStoredAtTheNextOk) {
  for (const Opener opener : {Opener::ClientData, Opener::QuickEdit}) {
    SetUp();
    const int runs = TheTolvWindow().fModelRunCount;
    Open(opener, [](FormWindow& dialog) {
      auto& field = *dialog.Control<QLineEdit>("LivingBenefitAge1Edit");
      TypeOnItsPage(dialog, field, "700");
      ClickOk(dialog);
      TypeInto(field, "70");
      ClickOk(dialog);
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(fLivingBenefitAge1, 70) << TitleOf(opener);
    EXPECT_EQ(Messages(*fUI, opener).size(), 1u) << TitleOf(opener);
    EXPECT_EQ(TheTolvWindow().fModelRunCount, runs + 1) << TitleOf(opener);
    fUI->fShown.clear();
  }
}

// With several entries out of bounds, OK names one and selects it: the ages
// before the amounts, the amounts goal first and incomes before assets: not
// in the order of the case file nor in that of the form.
TEST_F(TypedAges, OfSeveralRefusedEntriesTheFirstCheckedIsNamed) {
  struct Case {
    Opener opener;
    std::vector<const char*> fields;  // typed in this order
    const char* named;
    std::string message;
  };
  const Case cases[] = {
      {Opener::ClientData, {"IRA1Edit", "SocialSecurityAmount1Edit"}, "SocialSecurityAmount1Edit",
       "Client 1 Social Security Amount" + kAmountBounds},
      {Opener::ClientData, {"OtherAmount2Edit", "AnnualLiabilityEdit", "TotalIncomeGoalEdit"}, "TotalIncomeGoalEdit",
       "Annual Income Goal" + kAmountBounds},
      {Opener::ClientData, {"TotalIncomeGoalEdit", "OtherEndAge2Edit", "PensionAge1Edit"}, "PensionAge1Edit",
       "Client 1 Pension Age" + kAgeBounds},
      {Opener::QuickEdit, {"SocialSecurityAmount2Edit", "LivingBenefitReducedAgeEdit", "AnnuityAge2Edit"},
       "AnnuityAge2Edit", "Client 2 SPIA/DIA Age" + kAgeBounds},
  };
  const std::string typed = "1e13";
  for (const Case& c : cases) {
    SetUp();
    const std::string context = std::string(TitleOf(c.opener)) + " " + c.named;
    Open(c.opener, [&](FormWindow& dialog) {
      for (const char* name : c.fields) TypeOnItsPage(dialog, *dialog.Control<QLineEdit>(name), typed);
      ClickOk(dialog);
      auto& named = *dialog.Control<QLineEdit>(c.named);
      EXPECT_TRUE(named.isVisible()) << context;
      EXPECT_EQ(named.selectedText().toStdString(), typed) << context;
      CancelDialog(dialog);
    });
    EXPECT_EQ(Messages(*fUI, c.opener), std::vector<std::string>{c.message}) << context;
    fUI->fShown.clear();
  }
}

// Every age field of each dialog refuses -1 and 151 and takes 0 and 150,
// read as the dialogs read integers (150.9 is 150); every amount field
// refuses a dollar beyond 999,999,999,999 either way and takes the bounds.
// The clients are of an age, so client 2's living-benefit age, derived from
// client 1's, is the typed one. One dialog of each kind, shown again after
// each OK it took.
TEST_F(TypedAges, EveryAgeAndAmountFieldHoldsToItsBounds) {
  fClient2Age = fClient1Age;
  // A row that lacks what OK checks (its bounds, title and turn), of either
  // dialog, is left untyped.
  std::set<std::string> checked;
  std::string lacking;
  for (const Opener opener : {Opener::ClientData, Opener::QuickEdit}) {
    for (const FieldKind kind : {FieldKind::Age, FieldKind::Amount}) {
      for (const std::string& name : FieldsOf(opener, kind)) {
        if (!checked.insert(name).second) continue;
        if (const std::string lacks = WhatItsRowLacks(name); !lacks.empty()) lacking += "\n  " + lacks;
      }
    }
  }
  // CaseFields.EveryRowKeepsTheTablesRules (test_app) names each such row;
  // typing into its field here would only fail for it again.
  if (!lacking.empty())
    GTEST_SKIP() << "not typed, as OK cannot check these fields, which CaseFields.EveryRowKeepsTheTablesRules "
                 << "names:" << lacking;
  for (const Opener opener : {Opener::ClientData, Opener::QuickEdit}) {
    ScopedFakeUI ui;
    TolvModel model;
    std::unique_ptr<FormWindow> dialog;
    if (opener == Opener::ClientData) {
      auto* client = new ClientDataDlg(model);
      dialog.reset(client);
      client->Load();
    } else {
      auto* quick = new QuickEditDlg(model);
      dialog.reset(quick);
      quick->Load();
    }
    std::size_t messages = 0;
    struct Entry {
      const char* typed;
      bool refused;
      const char* bound;  // which bound it tries
    };
    using Entries = std::vector<Entry>;
    const Entries ageEntries{{"151", true, "above the highest age, 150"},
                             {"0", false, "the lowest age, 0"},
                             {"-1", true, "below the lowest age, 0"},
                             {"150.9", false, "the highest age, 150, as the dialogs read an integer"}};
    const Entries amountEntries{{"1000000000000", true, "above the highest amount, 999,999,999,999"},
                                {"999999999999", false, "the highest amount"},
                                {"-999999999999.01", true, "below the lowest amount, -999,999,999,999"},
                                {"-999999999999", false, "the lowest amount"}};
    std::vector<std::pair<std::string, const Entries*>> fields;
    for (const std::string& name : FieldsOf(opener, FieldKind::Age)) fields.emplace_back(name, &ageEntries);
    for (const std::string& name : FieldsOf(opener, FieldKind::Amount)) fields.emplace_back(name, &amountEntries);
    bool failed = false;
    for (const auto& [name, entries] : fields) {
      auto* field = dialog->Control<QLineEdit>(name);
      ASSERT_NE(field, nullptr) << name;
      for (const Entry& entry : *entries) {
        if (failed) break;
        dialog->show();
        TypeInto(*field, entry.typed);
        ClickOk(*dialog);
        const bool refused = dialog->isVisible();
        const std::size_t shown = Messages(*ui, opener).size();
        const bool told = shown > messages;
        messages = shown;
        // One failure a dialog: what follows a first one may be its doing.
        failed = refused != entry.refused || told != entry.refused;
        if (failed) {
          ADD_FAILURE() << TitleOf(opener) << " " << name << ": " << entry.typed << " (" << entry.bound << ") was "
                        << (refused ? "refused" : "taken") << (told ? " with" : " without") << " a message, where "
                        << (entry.refused ? "OK refuses it, naming the field" : "OK takes it, saying nothing")
                        << ". Its row in app/CaseFields.cpp holds its bounds, title and turn, which "
                           "dialogs/TypedBounds.cpp checks at OK.";
        }
      }
    }
  }
}

// The second client's fields hide with the second name and cannot be mended
// there: OK takes them, held within 0 to 150 as a case file's ages are.
TEST_F(TypedAges, AHiddenSecondClientsAgeIsHeldAsAFilesIs) {
  Open(Opener::ClientData, [](FormWindow& dialog) {
    TypeOnItsPage(dialog, *dialog.Control<QLineEdit>("OtherEndAge2Edit"), "1000000000000");
    TypeOnItsPage(dialog, *dialog.Control<QLineEdit>("PensionAge2Edit"), "-1000000000000");
    auto* name2 = dialog.Control<QLineEdit>("FirstName2Edit");
    QTest::keyClick(name2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name2, Qt::Key_Delete);

    ClickOk(dialog);
  });
  EXPECT_EQ(fFirstName2, "");
  EXPECT_EQ(fOtherIncomeEndAge2, 150);
  EXPECT_EQ(fPensionAge2, 0);
  EXPECT_TRUE(Messages(*fUI, Opener::ClientData).empty());
  EXPECT_TRUE(std::filesystem::exists(fClientDataPath));
}

// Rates and years take whatever number is pasted into them, the largest and
// the most negative too, and amounts the largest they take: the case keeps
// finite values and the model runs.
TEST_F(TypedAges, HugeNumbersInTheOtherFieldsReachTheModelSafely) {
  for (const Opener opener : {Opener::ClientData, Opener::QuickEdit}) {
    // Integer fields read these as the 64-bit limits.
    for (const auto& [typed, amount] : {std::pair("1e308", "999999999999"), std::pair("-1e308", "-999999999999")}) {
      SetUp();
      const std::vector<std::string> amounts = FieldsOf(opener, FieldKind::Amount);
      std::vector<std::string> others = amounts;
      for (const FieldKind kind : {FieldKind::Rate, FieldKind::Count}) {
        std::ranges::copy(FieldsOf(opener, kind), std::back_inserter(others));
      }
      const int runs = TheTolvWindow().fModelRunCount;
      Open(opener, [&, typed = typed, amount = amount](FormWindow& dialog) {  // clang 14 captures no structured binding
        for (const std::string& name : others) {
          const bool isAmount = std::ranges::find(amounts, name) != amounts.end();
          PasteInto(*dialog.Control<QLineEdit>(name), isAmount ? amount : typed);
        }
        ClickOk(dialog);
      });
      const std::string context = std::string(TitleOf(opener)) + " \"" + typed + "\"";
      EXPECT_GT(TheTolvWindow().fModelRunCount, runs) << context;
      EXPECT_EQ(fTotalIncomeGoal, TypedNumber::Read(amount)) << context;
#define TOLV_EXPECT_FINITE(name) EXPECT_TRUE(Finite(GlobalModule::name)) << #name << " " << context;
      TOLV_CASE_FIELDS(TOLV_EXPECT_FINITE)
#undef TOLV_EXPECT_FINITE
    }
  }
}

}  // namespace
