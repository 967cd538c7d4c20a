#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// The case fields, one row each: what the record, the case file, the bounds
// and the case dialogs know of a field. Adding a field to the case is adding
// its global (GlobalModule.h) and its row (CaseFields.cpp), and for a number
// a dialog shows its place in OrderOfRefusals; the file, a new case, the
// bounds and the dialogs follow from the row.
namespace GlobalModule {

// Bounds of the number of model years that a case may have.
constexpr std::int64_t kMinDuration = 10;
constexpr std::int64_t kMaxDuration = 40;
// The ages a person can have: every age of a case is held within them, so
// that the model's age arithmetic stays far from the integer limits.
constexpr std::int64_t kMinAge = 0;
constexpr std::int64_t kMaxAge = 150;
// The largest dollar amount either way that the case dialogs take: far
// beyond any client's, and far from what a money text can show once the
// model has added and grown it over the years.
constexpr std::int64_t kMaxAmount = 999'999'999'999;

// The section of the case file that holds the field.
enum class CaseSection : std::uint8_t { Advisor, Client };

// What a field holds: a text, dollars, a percentage (the average return: a
// fraction), an age, a number of years, or a yes or no. Code that does
// something per kind switches over it with no default, so that the compiler
// names each such place for a kind added here (docs/architecture.md, "A
// case field of a new kind").
enum class FieldKind : std::uint8_t { Text, Amount, Rate, Age, Count, Flag };

// Whom the field describes. A case with no second client (fFirstName2 empty)
// takes nothing from Client2 fields; their stored values stay in the file.
enum class FieldOwner : std::uint8_t { Case, Client1, Client2 };

// The case dialogs that show a field. Both give a field's control the same
// name.
enum class CaseDialogs : std::uint8_t { Neither = 0, ClientData = 1, QuickEdit = 2, Both = 3 };

// Both bounds count as within.
struct FieldBounds {
  double low, high;
};

// What a field's bounds hold depends on its kind:
// - Age and Count: the case holds it within them (a file read, a dialog's
//   OK; HoldCaseWithinBounds);
// - Age and Amount: a dialog refuses a typed value outside them at OK, with
//   a message naming the field by its title (TypedBounds); a file's amount
//   stays as it is, and the pages show "N/A" where no money text fits it;
// - Count (the years to model): both dialogs put a typed value outside them
//   to the upper bound, with a message of their own.
constexpr FieldBounds kAgeBounds{kMinAge, kMaxAge};
constexpr FieldBounds kAmountBounds{-double(kMaxAmount), double(kMaxAmount)};
constexpr FieldBounds kDurationBounds{kMinDuration, kMaxDuration};

// A rate the client data dialog holds within a range of its own (both ends
// within). Once OK has stored the dialog's fields, a rate outside its range
// shows "<title> must be a value between <low> and <high>." and, when that is
// dismissed, takes the replacement; the rates are tested one after the other
// by increasing turn. A second client's rate is left alone in a case with one
// client. The quick-edit dialog holds no rate within a range.
struct RateRange {
  int turn;
  double low, high, replacement;
};

// The average return lives on the registered returns record (CaseReturns);
// its row finds it through a function. Every other field is a module global.
using ReturnsValue = double& (*)();
using FieldGlobal = std::variant<std::string*, std::int64_t*, double*, bool*, ReturnsValue>;
// The field's value, wherever it lives.
using FieldValue = std::variant<std::string*, std::int64_t*, double*, bool*>;

struct CaseField {
  const char* key;  // the key element's tag in the case file
  CaseSection section;
  FieldKind kind;
  FieldGlobal global;
  // The value SetNewCaseValues gives a field of the Client section (a flag:
  // 0 or 1; a text: ""). Advisor fields keep theirs in a new case.
  double newCase;
  FieldOwner owner;
  const char* control = "";  // its text field, check box or radio button in the dialogs
  CaseDialogs dialogs = CaseDialogs::Neither;
  std::optional<FieldBounds> bounds = {};
  // Its name in the dialogs' messages. Every number field a dialog shows
  // has one, and its place in OrderOfRefusals.
  const char* title = "";
  bool wholeDollars = false;  // the client data dialog shows it in whole dollars
  std::optional<RateRange> range = {};

  bool ShownIn(CaseDialogs dialog) const { return (unsigned(dialogs) & unsigned(dialog)) != 0; }
  bool InModule() const { return !std::holds_alternative<ReturnsValue>(global); }
  FieldValue Value() const;
  // The value, of the type the row's kind keeps (std::bad_variant_access for
  // another: CaseFieldsTest holds every row to its kind's type).
  template <class T>
  T& ValueAs() const {
    return *std::get<T*>(Value());
  }
};

// Every case field, in the order of the case file: the Advisor section's
// keys, then the Client section's.
std::span<const CaseField> CaseFields();

// The keys of the number fields the dialogs show, in the order in which OK
// checks the typed values (TypedBounds): ages, then amounts, then rates and
// years. The first that is no number, or an age or amount outside its
// bounds, is the one the message names and the focus goes to. A new number
// field of a dialog takes its place here with one line.
std::span<const char* const> OrderOfRefusals();
// The rows of those keys, in that order.
const std::vector<const CaseField*>& FieldsInOrderOfRefusals();

// Calls the visitor that takes the field's value by reference (one for each
// of std::string, std::int64_t, double and bool).
template <class... Visitors>
decltype(auto) VisitValue(const CaseField& field, Visitors&&... visitors) {
  struct Overloaded : std::remove_cvref_t<Visitors>... {
    using std::remove_cvref_t<Visitors>::operator()...;
  };
  Overloaded overloaded{std::forward<Visitors>(visitors)...};
  return std::visit([&](auto* value) -> decltype(auto) { return overloaded(*value); }, field.Value());
}

}  // namespace GlobalModule
