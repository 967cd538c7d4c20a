#pragma once
#include <initializer_list>
#include <string>
#include <vector>

// The names of a client's row in a case dialog's form: the row's fields and
// the labels that stand with them (its caption, "$" before an amount, "%"
// after a rate), declared together once. The form adds the row's controls by
// these names, and the dialog's list of the second client's rows
// (Client2Rows), which hide for a case with one client, takes the second
// client's rows whole from them. Controls() lists a row's names in the order
// in which the dialog shows and hides them, without a column the row lacks
// (an empty name). Here are the shapes both case dialogs have; a form's own
// shapes stand in its form file.
namespace RowNames {

inline std::vector<std::string> Present(std::initializer_list<const char*> names) {
  std::vector<std::string> present;
  for (const char* name : names) {
    if (*name) present.emplace_back(name);
  }
  return present;
}

// An income source: the caption, the start age, "$" and the annual amount,
// the COLA and "%", the end age.
struct Income {
  const char *rowLabel, *age, *dollar, *amount, *cola, *percent, *endAge;
  std::vector<std::string> Controls() const { return Present({rowLabel, age, dollar, amount, cola, percent, endAge}); }
};

// A field of its own: the caption and the field.
struct Field {
  const char *rowLabel, *field;
  std::vector<std::string> Controls() const { return Present({rowLabel, field}); }
};

}  // namespace RowNames
