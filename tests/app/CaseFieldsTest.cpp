// The table of case fields, row by row: what a row promises (its key in the
// case file, its new-case value, its bounds, its controls in the dialogs)
// holds for every row, so a field added as a row is tested here at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <QAbstractButton>
#include <QRadioButton>

#include "app/CaseFields.h"
#include "app/CaseFile.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/QuickEditDlg.h"
#include "foundation/NumberText.h"
#include "foundation/Scramblers.h"
#include "foundation/Utf8.h"
#include "tests/app/CaseFixture.h"

namespace {

using namespace GlobalModule;

// The value a field holds, as text, to compare and print.
std::string ValueText(const CaseField& field) {
  return VisitValue(
      field, [](const std::string& v) { return v; }, [](std::int64_t v) { return std::to_string(v); },
      [](double v) { return NumberText::ShortestDecimal(v); },
      [](bool v) { return std::string(v ? "true" : "false"); });
}

// The row of the key.
const CaseField& RowOf(const std::string& key) {
  return *std::ranges::find_if(CaseFields(), [&](const CaseField& field) { return field.key == key; });
}

std::map<std::string, std::string> Values() {
  std::map<std::string, std::string> values;
  for (const CaseField& field : CaseFields()) values[field.key] = ValueText(field);
  return values;
}

// What a field that lost its value says of where it was lost and what to
// mend ("" for nothing more), by its key.
using WhereLost = std::function<std::string(const std::string& key)>;

// The fields whose values differ from those expected, a line each
// ("Duration = 37, expected 39", and where it was lost): the whole tables
// would be cut short.
::testing::AssertionResult SameValues(const std::map<std::string, std::string>& actual,
                                      const std::map<std::string, std::string>& expected,
                                      const WhereLost& whereLost = {}) {
  std::ostringstream differences;
  for (const auto& [key, value] : expected) {
    const auto found = actual.find(key);
    if (found == actual.end()) {
      differences << "\n  " << key << " missing, expected " << ::testing::PrintToString(value);
    } else if (found->second != value) {
      differences << "\n  " << key << " = " << ::testing::PrintToString(found->second) << ", expected "
                  << ::testing::PrintToString(value) << (whereLost ? whereLost(key) : "");
    }
  }
  for (const auto& [key, value] : actual) {
    if (!expected.contains(key)) differences << "\n  " << key << " = " << ::testing::PrintToString(value) << ", not expected";
  }
  if (differences.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the fields differ in" << differences.str();
}

// Whether the case holds a field of the kind within its bounds when a file
// is read or a dialog's OK stores it (HoldCaseWithinBounds): never; where its
// row names bounds (a count of years: the years to model have theirs, which
// the model needs, other counts none); or always, so that every row of the
// kind names them (an age; a choice, whose value beyond its buttons or items
// would show none of them).
enum class Held { Never, WhereBounded, Always };

// What the table's rules ask of a field of each kind. The switch has no
// default: a kind added to FieldKind is named here by the compiler until its
// rules are given, and each test below takes them from here.
struct KindRules {
  // Its group among the numbers typed into a dialog, in the order in which
  // OK checks them: 0 ages, 1 amounts, 2 rates and years; -1 for a kind no
  // person types as a number, which has no title and no place in
  // OrderOfRefusals.
  int refusalGroup;
  bool refusedBeyondBounds;  // a shown one has bounds, outside which OK refuses it (TypedBounds)
  Held held;
  // The kinds of control that may show it in a dialog, as the form builder
  // names them (platform/ControlKinds.h): a drop-down list is a "popup
  // menu", whose items are its row's text lines ("combo box" is the
  // editable one).
  std::vector<std::string> controlKinds;
};

KindRules RulesOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Text: return {-1, false, Held::Never, {"text field"}};
    case FieldKind::Amount: return {1, true, Held::Never, {"text field"}};
    case FieldKind::Rate: return {2, false, Held::Never, {"text field"}};
    case FieldKind::Age: return {0, true, Held::Always, {"text field"}};
    case FieldKind::Count: return {2, false, Held::WhereBounded, {"text field"}};
    case FieldKind::Flag: return {-1, false, Held::Never, {"check box", "radio button"}};
  }
  return {};
}

// The k-th field a valid value of its own for a round of a test: in round 0
// one other than its new-case value, in round 1 one other than round 0's
// (the next field's number or text; a flag its new-case value again), so
// that a second load into one dialog must turn off a button the first
// turned on. Every value lies within the field's bounds, and both dialogs
// show and read it back as it is and the client data dialog's corrections
// leave it alone: ages from 40, the years 39, whole dollars, rates from 3
// to below 5 in steps a double holds exactly. The switch has no default: a
// kind added to FieldKind is named here by the compiler until it has its
// values.
void SetTestValue(const CaseField& field, int k, int round) {
  const int n = k + round;
  switch (field.kind) {
    case FieldKind::Text: field.ValueAs<std::string>() = "Text " + std::to_string(n) + " & <b>"; break;
    case FieldKind::Amount: field.ValueAs<double>() = 1000.0 * n; break;
    case FieldKind::Rate: field.ValueAs<double>() = 3 + n / 64.0; break;
    case FieldKind::Age:
    case FieldKind::Count: {
      std::int64_t value = 40 + n;
      if (field.bounds) value = std::min<std::int64_t>(value, std::int64_t(field.bounds->high) - 1);
      field.ValueAs<std::int64_t>() = value;
      break;
    }
    case FieldKind::Flag: field.ValueAs<bool>() = (field.newCase == 0) != (round == 1); break;
  }
}

void SetEveryFieldForTest(int round = 0) {
  int k = 0;
  for (const CaseField& field : CaseFields()) SetTestValue(field, ++k, round);
}

// The buttons that show a field in a dialog, each with whether the field's
// value has it on: a flag's check box, or its radio button and, the
// opposite, the other buttons of its set; none for a field shown in a text
// field. The switch has no default: a kind added to FieldKind is named here
// by the compiler until it says which buttons show it.
std::vector<std::pair<const QAbstractButton*, bool>> ButtonsShowing(const FormWindow& dialog,
                                                                    const CaseField& field) {
  std::vector<std::pair<const QAbstractButton*, bool>> buttons;
  switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Amount:
    case FieldKind::Rate:
    case FieldKind::Age:
    case FieldKind::Count: break;
    case FieldKind::Flag: {
      const auto* button = dialog.Control<QAbstractButton>(field.control);
      if (!button) break;
      const bool on = field.ValueAs<bool>();
      buttons.emplace_back(button, on);
      if (!qobject_cast<const QRadioButton*>(button)) break;
      for (const QRadioButton* other : button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other != button) buttons.emplace_back(other, !on);
      break;
    }
  }
  return buttons;
}

// Each button that shows a field of the dialog is on or off as the case's
// value has it, whatever the dialog showed before its load.
void ExpectButtonsShowTheCase(const FormWindow& dialog, CaseDialogs which) {
  for (const CaseField& field : CaseFields()) {
    if (!field.ShownIn(which)) continue;
    for (const auto& [button, on] : ButtonsShowing(dialog, field)) {
      EXPECT_EQ(button->isChecked(), on)
          << field.key << ": after the dialog's Load, " << button->objectName().toStdString() << " is "
          << (on ? "off" : "on") << " where the case's value has it " << (on ? "on" : "off")
          << ": a load sets every button that shows the field as the value has it, turning off those that "
          << "showed another value (CaseFieldControls::Load, dialogs/CaseFieldControls.cpp)";
    }
  }
}

// The value a field of the Client section takes in a new case, as text.
std::string NewCaseText(const CaseField& field) {
  return std::visit(
      [&](auto* value) -> std::string {
        using Value = std::remove_pointer_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          return "";
        } else if constexpr (std::is_same_v<Value, bool>) {
          return field.newCase != 0 ? "true" : "false";
        } else {
          return NumberText::ShortestDecimal(field.newCase);
        }
      },
      field.Value());
}

// How often the order of refusals lists each key.
std::map<std::string, int> PlacesInOrderOfRefusals() {
  std::map<std::string, int> places;
  for (const char* key : OrderOfRefusals()) ++places[key];
  return places;
}

// Whether a global of the tests' list has no row. A key of OrderOfRefusals
// or a control of a dialog that names no row is then most likely that
// global's, which EveryGlobalOfTheCaseRecordHasARow names: they are named
// once it has its row, so that a row left out is said once.
bool AListedGlobalLacksItsRow() {
  bool lacks = false;
#define TOLV_LACKS(name) lacks = lacks || !HasRow(&GlobalModule::name);
  TOLV_CASE_FIELDS(TOLV_LACKS)
#undef TOLV_LACKS
  return lacks;
}

TEST(CaseFields, EveryRowKeepsTheTablesRules) {
  std::set<std::string> keys;
  std::map<std::string, int> places = PlacesInOrderOfRefusals();
  std::map<int, std::string> turns;
  for (const CaseField& field : CaseFields()) {
    const std::string key = field.key;
    SCOPED_TRACE(key);
    EXPECT_TRUE(keys.insert(Utf8::ToLower(key)).second) << "the reader takes keys in any letter case";

    const FieldValue value = field.Value();
    switch (field.kind) {
      case FieldKind::Text: EXPECT_TRUE(std::holds_alternative<std::string*>(value)); break;
      case FieldKind::Amount:
      case FieldKind::Rate: EXPECT_TRUE(std::holds_alternative<double*>(value)); break;
      case FieldKind::Age:
      case FieldKind::Count: EXPECT_TRUE(std::holds_alternative<std::int64_t*>(value)); break;
      case FieldKind::Flag: EXPECT_TRUE(std::holds_alternative<bool*>(value)); break;
    }
    EXPECT_EQ(field.owner == FieldOwner::Client2, key.find('2') != std::string::npos);
    EXPECT_EQ(*field.control != '\0', field.dialogs != CaseDialogs::Neither);

    // Every age the dialogs show is refused outside a person's ages, and
    // every amount outside the dollars a client has, with the field named.
    const KindRules rules = RulesOf(field.kind);
    if (rules.refusedBeyondBounds && field.dialogs != CaseDialogs::Neither && !field.bounds) {
      ADD_FAILURE() << key << ": an age or amount a dialog shows is refused outside its bounds: give its row "
                    << "kAgeBounds or kAmountBounds (app/CaseFields.cpp)";
    }
    // Every number a dialog shows is checked at OK, named by its title: a
    // text that is no number is refused in any of them.
    const bool shownNumber = rules.refusalGroup >= 0 && field.dialogs != CaseDialogs::Neither;
    // Said in words alone: EXPECT_EQ would put the figures it compares first.
    if (places[key] != (shownNumber ? 1 : 0)) {
      ADD_FAILURE() << key
                    << (shownNumber ? ": a number a dialog shows has one place, a line of its own or beside its "
                                      "twin's, in OrderOfRefusals (app/CaseFields.cpp)"
                                    : ": only a number a dialog shows has a place in OrderOfRefusals "
                                      "(app/CaseFields.cpp)")
                    << "; it stands there " << places[key] << " times";
    }
    if ((*field.title != '\0') != shownNumber) {
      ADD_FAILURE() << key
                    << (shownNumber ? ": a number a dialog shows has a title, its name in the messages (its row in "
                                      "app/CaseFields.cpp)"
                                    : ": only a number a dialog shows has a title");
    }
    places.erase(key);
    EXPECT_TRUE(field.bounds || rules.held != Held::Always)
        << key << ": the case holds a field of its kind within its bounds (RulesOf, tests/app/CaseFieldsTest.cpp: "
        << "Held::Always), but its row in app/CaseFields.cpp names none, so a file's value beyond them (a choice's "
        << "7 of 3) would stay and show nothing: give the row its bounds (a choice of n: {0, n - 1})";
    if (field.bounds) {
      EXPECT_TRUE(rules.refusedBeyondBounds || rules.held != Held::Never)
          << key << ": bounds that nothing holds: only a kind the dialogs refuse beyond them or the case holds "
          << "within them has bounds";
      EXPECT_LE(field.bounds->low, field.newCase);
      EXPECT_GE(field.bounds->high, field.newCase);
    }
    if (field.wholeDollars) {
      EXPECT_EQ(field.kind, FieldKind::Amount);
      EXPECT_TRUE(field.ShownIn(CaseDialogs::ClientData));
    }
    if (field.range) {
      const RateRange& range = *field.range;
      EXPECT_EQ(field.kind, FieldKind::Rate) << key << ": only a rate is held within a range of its own";
      EXPECT_TRUE(field.ShownIn(CaseDialogs::ClientData))
          << key << ": the client data dialog holds a rate within its range, so its row shows it there";
      for (const double value : {field.newCase, range.replacement}) {
        EXPECT_TRUE(value >= range.low && value <= range.high)
            << key << ": its new-case value and its replacement lie within its range, so that an untouched new "
            << "case passes the test and a replaced rate stands";
      }
      const auto [other, added] = turns.emplace(range.turn, key);
      EXPECT_TRUE(added) << key << " has the turn " << range.turn << " of " << other->second
                         << ": give it one of its own in its row's RateRange";
    }
  }
  if (AListedGlobalLacksItsRow()) return;
  for (const auto& [key, count] : places) {
    ADD_FAILURE() << key << " in OrderOfRefusals (app/CaseFields.cpp) names no row of the table";
  }
}

// The table lists its rows in the case file's order: the Advisor section's,
// then the Client section's. Rows out of that order are named with where
// they belong: the fewer of the two sections' rows that stand among the
// other's, as those are the ones moved.
TEST(CaseFields, TheAdvisorSectionsRowsComeBeforeTheClientSections) {
  const std::span<const CaseField> fields = CaseFields();
  const auto inClient = [](const CaseField& field) { return field.section == CaseSection::Client; };
  const auto firstClient = std::find_if(fields.begin(), fields.end(), inClient);
  const auto afterLastAdvisor = std::find_if_not(fields.rbegin(), fields.rend(), inClient).base();
  std::vector<const CaseField*> clientsEarly, advisorsLate;
  for (auto row = firstClient; row < afterLastAdvisor; ++row) {
    (inClient(*row) ? clientsEarly : advisorsLate).push_back(&*row);
  }
  if (clientsEarly.empty()) return;
  if (clientsEarly.size() <= advisorsLate.size()) {
    for (const CaseField* field : clientsEarly) {
      ADD_FAILURE() << field->key << " (Client section) stands among the Advisor section's rows: in "
                    << "app/CaseFields.cpp a row of the Client section belongs after the Advisor section's last row ("
                    << advisorsLate.back()->key << ")";
    }
  } else {
    for (const CaseField* field : advisorsLate) {
      ADD_FAILURE() << field->key << " (Advisor section) stands among the Client section's rows: in "
                    << "app/CaseFields.cpp a row of the Advisor section belongs before the Client section's first "
                    << "row (" << clientsEarly.front()->key << ")";
    }
  }
}

// What OK checks first is what its message names: ages, then amounts, then
// rates and years. A row placed among another kind's is named with its
// neighbour.
TEST(CaseFields, TheOrderOfRefusalsIsAgesThenAmountsThenRatesAndYears) {
  const auto group = [](const CaseField& field) { return RulesOf(field.kind).refusalGroup; };
  const char* const kinds[] = {"an age", "an amount", "a rate or years"};
  const CaseField* previous = nullptr;
  for (const CaseField* field : FieldsInOrderOfRefusals()) {
    if (previous && group(*previous) > group(*field)) {
      ADD_FAILURE() << previous->key << " (" << kinds[group(*previous)] << ") stands before " << field->key << " ("
                    << kinds[group(*field)] << ") in OrderOfRefusals (app/CaseFields.cpp): ages come first, then "
                    << "amounts, then rates and years; move the row that is out of place among its kind";
    }
    previous = field;
  }
}

// The text of a source file of the project.
std::string SourceText(const std::string& file) {
  std::ifstream in(std::filesystem::path(TOLV_SOURCE_DIR) / file);
  EXPECT_TRUE(in) << file << " could not be read under " << TOLV_SOURCE_DIR;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names the pattern's first group matches in the text, in order.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> names;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match)
    names.push_back((*match)[1]);
  return names;
}

// Every global that app/GlobalModule.h declares is a field of the case (the
// bookkeeping stands apart, in app/GlobalModuleBookkeeping.h): each has its
// row in the table, which names it by its address, and its X(…) in the
// tests' list, which the tests take the fields from without leaning on the
// table they test. Each step missed is named here once. A global declared without them would keep its value in memory
// and be lost on reopening, with every other test passing.
TEST(CaseFields, EveryGlobalOfTheCaseRecordHasARow) {
  const std::vector<std::string> declared =
      Matches(SourceText("app/GlobalModule.h"), std::regex(R"(\bextern\s+[\w:<>, ]+?\s+(\w+)\s*;)"));
  std::string table = SourceText("app/CaseFields.cpp");
  table = table.substr(table.find("kFields[] = {"));
  table = table.substr(0, table.find("\n  };"));
  const std::vector<std::string> inRows = Matches(table, std::regex(R"(&(f\w+))"));
  std::set<std::string> listed;
#define TOLV_NAME(name) listed.insert(#name);
  TOLV_CASE_FIELDS(TOLV_NAME)
#undef TOLV_NAME

  const std::set<std::string> rows(inRows.begin(), inRows.end());
  for (const std::string& name : declared) {
    if (!rows.contains(name)) {
      ADD_FAILURE() << name << ": a global of the case record with no row in app/CaseFields.cpp: nothing saves, "
                    << "reads or clears it. Give it its row there, or, if it is no field of the case, declare it in "
                    << "app/GlobalModuleBookkeeping.h";
    }
    if (!listed.contains(name)) {
      ADD_FAILURE() << name << ": a global of the case record that TOLV_CASE_FIELDS (tests/common/CaseRecordGlobals.h) "
                    << "does not list: add X(" << name << ") there";
    }
  }
  const std::set<std::string> declaredNames(declared.begin(), declared.end());
  for (const std::string& name : listed) {
    if (!declaredNames.contains(name)) {
      ADD_FAILURE() << name << ": listed in TOLV_CASE_FIELDS (tests/common/CaseRecordGlobals.h) but not declared in "
                    << "app/GlobalModule.h";
    }
  }
  EXPECT_EQ(rows.size(), CaseFields().size() - 1) << "the rows of app/CaseFields.cpp were not read, or two of them "
                                                  << "name one global: every row but the average return's names "
                                                  << "a global of its own by its address (&f…)";
}

TEST(CaseFields, EveryFieldRoundTripsThroughTheCaseFileUnderItsKeyInItsSection) {
  ClearCase();
  SetEveryFieldForTest();
  const std::map<std::string, std::string> written = Values();
  std::string text = CaseFileBytes();
  ViewConst::DecryptStr(text);

  const std::size_t advisorEnd = text.find("</Advisor>");
  const std::size_t clientStart = text.find("<Client>");
  const std::size_t clientEnd = text.find("</Client>");
  for (const CaseField& field : CaseFields()) {
    const std::size_t at = text.find("\t<" + std::string(field.key) + ">");
    if (field.section == CaseSection::Advisor) {
      EXPECT_LT(at, advisorEnd) << field.key;
    } else {
      EXPECT_GT(at, clientStart) << field.key;
      EXPECT_LT(at, clientEnd) << field.key;
    }
  }

  ClearCase();
  std::string why;
  ASSERT_TRUE(ReadCaseFileBytes(ViewConst::Encrypt(text), why)) << why;
  EXPECT_TRUE(SameValues(Values(), written));
  ClearCase();
}

// The tests' values of the fields are valid and no field's new-case value,
// so that a round trip that loses a field shows; a new case starts the
// Client section's fields anew and keeps the Advisor section's.
TEST(CaseFields, NewCaseValuesAndBoundsHold) {
  ClearCase();
  SetEveryCaseFieldDistinct();
  const CaseSnapshot wholeCase = CaseSnapshot::Take();
  HoldCaseWithinBounds();
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), wholeCase))
      << "SetEveryCaseFieldDistinct (tests/app/CaseFixture.h) gives a field a value beyond its bounds, which a read "
      << "of the case holds within them: give it one of its own there, as it gives fDuration";

  ClearCase();
  SetEveryFieldForTest();
  const std::map<std::string, std::string> before = Values();
  HoldCaseWithinBounds();
  EXPECT_TRUE(SameValues(Values(), before))
      << "SetTestValue (tests/app/CaseFieldsTest.cpp) gives a field a value beyond its bounds";
  SetNewCaseValues();
  HoldCaseWithinBounds();
  for (const CaseField& field : CaseFields()) {
    const std::string newCase = NewCaseText(field);
    EXPECT_NE(before.at(field.key), newCase)
        << field.key << ": SetTestValue (tests/app/CaseFieldsTest.cpp) gives it its new-case value, so that no "
        << "round trip shows it kept: give it another valid value";
    if (field.section == CaseSection::Advisor) {
      EXPECT_EQ(ValueText(field), before.at(field.key)) << "a new case keeps " << field.key;
      continue;
    }
    EXPECT_EQ(ValueText(field), newCase) << field.key;
  }

  // Ages and years are held within their bounds; a file's amount stays.
  for (const CaseField& field : CaseFields()) {
    if (!field.bounds) continue;
    for (const double beyond : {field.bounds->low - 1, field.bounds->high + 1}) {
      SetNewCaseValues();
      VisitValue(
          field, [](std::string&) {}, [&](std::int64_t& v) { v = std::int64_t(beyond); },
          [&](double& v) { v = beyond; }, [](bool&) {});
      HoldCaseWithinBounds();
      const bool holds = RulesOf(field.kind).held != Held::Never;
      const double held = holds ? std::clamp(beyond, field.bounds->low, field.bounds->high) : beyond;
      EXPECT_EQ(ValueText(field), NumberText::ShortestDecimal(held))
          << field.key << ": a value of " << NumberText::ShortestDecimal(beyond) << ", beyond its bounds, read from "
          << "a file: " << (holds ? "its kind's rules (RulesOf, tests/app/CaseFieldsTest.cpp) hold it within them, "
                                    "but HoldCaseWithinBounds (app/CaseFile.cpp) does not: clamp the kind there"
                                  : "its kind's rules (RulesOf, tests/app/CaseFieldsTest.cpp) keep it, but "
                                    "HoldCaseWithinBounds (app/CaseFile.cpp) changes it: say there which kinds it "
                                    "holds, and in RulesOf the same (Held)");
    }
  }
  ClearCase();
}

// The kinds of control a case dialog holds of its own, which show no field:
// captions, containers and the buttons that close it. Every control of
// another kind shows a field of the case.
const std::set<std::string> kFormsOwnKinds{"label", "group box", "rectangle", "tab panel", "push button"};

// The row whose field the control shows in the dialog, its own control or a
// button of its set; null for none.
const CaseField* RowShowing(const FormWindow& dialog, CaseDialogs which, const std::string& control) {
  for (const CaseField& field : CaseFields()) {
    if (!field.ShownIn(which)) continue;
    if (field.control == control) return &field;
    for (const auto& [button, on] : ButtonsShowing(dialog, field))
      if (button->objectName().toStdString() == control) return &field;
  }
  return nullptr;
}

// Each case dialog holds the control of every field its rows show it in, of
// a kind that shows the field's kind; and every control it holds of a kind
// that is not the form's own shows a field whose row names that dialog, so
// that its Load and Save reach it: a control no row names, or whose row
// names only the other dialog, would show its first state whatever the case
// holds and store nothing.
template <class Dialog>
void ExpectEveryControlOfTheDialogAccountedFor(CaseDialogs which, const char* form, const char* dialogName) {
  ScopedFakeUI ui;
  TolvModel model;
  Dialog dialog(model);
  const std::vector<ControlRow> rows = Dialog::FormRows();
  std::map<std::string, std::string> kinds;
  for (const ControlRow& row : rows) kinds[row.name] = row.kind;
  for (const CaseField& field : CaseFields()) {
    if (!field.ShownIn(which)) continue;
    const std::string kind = kinds[field.control];
    const std::vector<std::string> fitting = RulesOf(field.kind).controlKinds;
    const bool fits = std::ranges::find(fitting, kind) != fitting.end();
    EXPECT_TRUE(fits) << field.key << ": its control " << field.control << " is "
                      << (kind.empty() ? "missing" : "a " + kind) << " in " << form
                      << "; add it there, with the labels that stand with it, at its place, of a kind that RulesOf "
                      << "(tests/app/CaseFieldsTest.cpp) gives its field's kind";
  }
  for (const ControlRow& row : rows) {
    if (kFormsOwnKinds.contains(row.kind) || RowShowing(dialog, which, row.name)) continue;
    const auto named =
        std::ranges::find_if(CaseFields(), [&](const CaseField& field) { return field.control == row.name; });
    if (named != CaseFields().end()) {
      ADD_FAILURE() << row.name << " (" << row.kind << ") in " << form << " shows " << named->key
                    << ", whose row in app/CaseFields.cpp does not name the " << dialogName
                    << " dialog among its dialogs, so that dialog neither loads nor saves it: name it there ("
                    << (named->dialogs == CaseDialogs::Neither ? "ClientData or QuickEdit" : "Both") << ")";
    } else if (!AListedGlobalLacksItsRow()) {
      ADD_FAILURE() << row.name << " (" << row.kind << ") in " << form << ": no row of app/CaseFields.cpp names "
                    << "it, so the dialog neither loads nor saves it: make it the control of its field's row, with the "
                    << dialogName << " dialog among the row's dialogs";
    }
  }
}

TEST(CaseFields, EveryRowsControlIsInItsDialogsAndEveryControlThereHasARow) {
  {
    SCOPED_TRACE("client data");
    ExpectEveryControlOfTheDialogAccountedFor<ClientDataDlg>(CaseDialogs::ClientData, "dialogs/ClientDataDlgForm.cpp",
                                                             "client data");
  }
  {
    SCOPED_TRACE("quick edit");
    ExpectEveryControlOfTheDialogAccountedFor<QuickEditDlg>(CaseDialogs::QuickEdit, "dialogs/QuickEditDlgForm.cpp",
                                                            "quick-edit");
  }
}

// Shown and read back by the dialog's own forms, twice on one dialog: the
// case's values are loaded, the record is given other values, and OK's
// store must bring back each field the dialog shows. A row that names the
// wrong control or kind, a kind that the load or the store passes over, a
// table order that loads a derived field before what it derives from
// (client 2's living-benefit age), or a load that leaves a button as an
// earlier value had it, loses a value or shows another here.
template <class Dialog>
void ExpectAnUneditedDialogToStoreWhatItShows(CaseDialogs which, const char* form) {
  ClearCase();
  ScopedFakeUI ui;
  TolvModel model;
  Dialog dialog(model);
  std::map<std::string, std::string> controlKinds;
  for (const ControlRow& row : Dialog::FormRows()) controlKinds[row.name] = row.kind;
  const WhereLost whereLost = [&](const std::string& key) -> std::string {
    const CaseField& field = RowOf(key);
    if (!field.ShownIn(which))
      return std::string(": not shown in ") + form + " by its row, yet the dialog's Save changed it";
    return ": shown by " + std::string(field.control) + ", a " + controlKinds[field.control] + " of " + form +
           ", which CaseFieldControls::Load sets from the case and Save reads back by the field's kind (LoadField "
           "and SaveField, dialogs/CaseFieldControls.cpp): a kind of control they do not read or set there loses "
           "the value";
  };
  for (const int round : {0, 1}) {
    SetEveryFieldForTest(round);
    const std::map<std::string, std::string> shown = Values();
    dialog.Load();
    ExpectButtonsShowTheCase(dialog, which);
    SetEveryFieldForTest(1 - round);
    std::map<std::string, std::string> stored = Values();
    for (const CaseField& field : CaseFields()) {
      if (field.ShownIn(which)) stored[field.key] = shown.at(field.key);
    }
    dialog.Save();
    EXPECT_TRUE(SameValues(Values(), stored, whereLost)) << "what the load of round " << round << " showed, stored";
  }
  EXPECT_TRUE(ui->fShown.empty());
}

TEST(CaseFields, AnUneditedDialogStoresEveryFieldItShowsAsItWas) {
  {
    SCOPED_TRACE("client data");
    ExpectAnUneditedDialogToStoreWhatItShows<ClientDataDlg>(CaseDialogs::ClientData, "dialogs/ClientDataDlgForm.cpp");
  }
  {
    SCOPED_TRACE("quick edit");
    ExpectAnUneditedDialogToStoreWhatItShows<QuickEditDlg>(CaseDialogs::QuickEdit, "dialogs/QuickEditDlgForm.cpp");
  }
  ClearCase();
}

}  // namespace
