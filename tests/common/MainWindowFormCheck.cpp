#include "tests/common/MainWindowFormCheck.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <QObject>

#include "app/AppResources.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvPictures.h"
#include "mainwindow/TolvWindowControls.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/FormWindow.h"
#include "tests/files/TempFolder.h"

namespace {

constexpr const char* kControlLists = "mainwindow/TolvWindowControls.h";
constexpr const char* kPageTable = "kPages (mainwindow/TolvWindowForm.h)";

// An accessor of TolvWindow: its control's class and name, and whether a
// form's control of that name is of that class, as the accessor asks.
struct Accessor {
  const char* kind;
  const char* name;
  bool (*finds)(const FormWindow& form);
};

#define TOLV_CHECKED_ACCESSOR(Kind, Name) \
  {#Kind, #Name, [](const FormWindow& form) { return form.Control<Kind>(#Name) != nullptr; }},
const Accessor kAccessors[] = {TOLV_WINDOW_CONTROLS(TOLV_CHECKED_ACCESSOR)};
#undef TOLV_CHECKED_ACCESSOR

// A list of controls of the header, by its name, with its controls' names.
struct ControlList {
  std::string name;
  std::vector<std::string> controls;
};

// The lists as the header writes them, "#define TOLV_WINDOW_CONTROLS_HOME(X)"
// followed by its "X(Class, Name)" lines.
std::vector<ControlList> ListsOfTheHeader() {
  const std::string text = Slurp(std::string(TOLV_SOURCE_DIR) + "/" + kControlLists);
  const std::regex define(R"(#define\s+(TOLV_WINDOW_CONTROLS_\w+)\(X\))");
  const std::regex entry(R"(\bX\(\s*\w+\s*,\s*(\w+)\s*\))");
  std::vector<ControlList> lists;
  const std::sregex_iterator end;
  for (std::sregex_iterator d(text.begin(), text.end(), define); d != end; ++d) {
    const std::size_t from = static_cast<std::size_t>(d->position() + d->length());
    const std::size_t to = text.find("#define", from);
    const std::string body = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
    ControlList list{(*d)[1], {}};
    for (std::sregex_iterator e(body.begin(), body.end(), entry); e != end; ++e) list.controls.push_back((*e)[1]);
    lists.push_back(list);
  }
  return lists;
}

const ControlList* ListOf(const std::vector<ControlList>& lists, const std::string& control) {
  for (const ControlList& list : lists)
    if (std::find(list.controls.begin(), list.controls.end(), control) != list.controls.end()) return &list;
  return nullptr;
}

// The slice of the table that lists a list, if any: the window's, a page's
// or the later rows'.
const TolvWindowForm::Slice* SliceListing(const std::string& list) {
  if (list == TolvWindowForm::kWindowSlice.controlsName) return &TolvWindowForm::kWindowSlice;
  if (list == TolvWindowForm::kLaterSlice.controlsName) return &TolvWindowForm::kLaterSlice;
  for (const auto& page : TolvWindowForm::kPages)
    if (page.slice.add && list == page.slice.controlsName) return &page.slice;
  return nullptr;
}

// A page's caption as the recipe names its list: "Return Strings",
// TOLV_WINDOW_CONTROLS_RETURN_STRINGS.
std::string ListNameOfPage(const std::string& caption) {
  std::string name = "TOLV_WINDOW_CONTROLS_";
  for (char c : caption) name += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// The slice to put in a page's row for a list that no row names.
std::string MissingSliceRemedy(const std::string& list) {
  std::string sliceless;
  for (const auto& page : TolvWindowForm::kPages) {
    if (page.slice.add) continue;
    std::string caption = page.caption;
    if (ListNameOfPage(caption) == list) {
      caption.erase(std::remove(caption.begin(), caption.end(), ' '), caption.end());
      return std::string("the row of \"") + page.caption + "\" in " + kPageTable +
             " has {} where its slice goes: put TOLV_SLICE(Add" + caption + "Rows, " + list + ") there";
    }
    sliceless += std::string(sliceless.empty() ? "" : ", ") + "\"" + page.caption + "\"";
  }
  return "no row of " + std::string(kPageTable) + " names its slice: put TOLV_SLICE(Add<Page>Rows, " + list +
         ") in its page's row (the rows with {} in its place: " + sliceless + ")";
}

std::string FewNames(const std::vector<std::string>& names) {
  std::string few;
  for (std::size_t i = 0; i < names.size() && i < 4; ++i) few += (i ? ", " : "") + names[i];
  return few + (names.size() > 4 ? ", …" : "");
}

// The slices that make a row of this name, one for each such row.
std::string MakersOf(const std::string& name) {
  std::string makers;
  const auto add = [&](const TolvWindowForm::Slice& slice) {
    TolvWindowForm::Rows rows;
    slice.add(rows);
    for (const ControlRow& row : rows)
      if (row.name == name) makers += (makers.empty() ? "" : " and ") + std::string(slice.addName);
  };
  add(TolvWindowForm::kWindowSlice);
  for (const auto& page : TolvWindowForm::kPages)
    if (page.slice.add) add(page.slice);
  add(TolvWindowForm::kLaterSlice);
  return makers;
}

// The name the design numbers a kind's controls by: "group box", GroupBox
// (GroupBox1, GroupBox2, …).
std::string DesignNameOfKind(const std::string& kind) {
  std::string name;
  bool capital = true;
  for (char c : kind) {
    if (c == ' ') {
      capital = true;
    } else {
      name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      capital = false;
    }
  }
  return name;
}

// The number after each kind's highest design number among the rows, for
// every kind that has one: "BevelButton6, GroupBox6, …".
std::string NextFreeDesignNumbers(const TolvWindowForm::Rows& rows) {
  const std::regex numbered(R"((\D+)(\d{1,9}))");
  std::map<std::string, long> highest;
  for (const ControlRow& row : rows) {
    std::smatch parts;
    if (std::regex_match(row.name, parts, numbered) && parts[1] == DesignNameOfKind(row.kind))
      highest[parts[1]] = std::max(highest[parts[1]], std::stol(parts[2]));
  }
  std::string next;
  for (const auto& [kind, number] : highest) next += (next.empty() ? "" : ", ") + kind + std::to_string(number + 1);
  return next;
}

// A control whose accessor finds it of another class, with the class to list.
std::string OfAnotherClass(const Accessor& accessor, const QObject& control, const std::string& list) {
  return std::string(accessor.name) + ", X(" + accessor.kind + ", " + accessor.name + ") of " + list + " (" +
         kControlLists + "): its row makes a " + control.metaObject()->className() + ", not a " + accessor.kind +
         ": list it under the class its row's kind makes\n";
}

// The controls of a list whose rows the table lacks: the whole list, when
// no slice of the table makes its rows, else each control.
std::string WithoutRows(const ControlList* list, const std::vector<std::string>& missing) {
  const std::string listName = list ? list->name : "their lists";
  const TolvWindowForm::Slice* slice = list ? SliceListing(list->name) : nullptr;
  if (list && !slice && missing.size() == list->controls.size())
    return listName + " (" + kControlLists + "): TolvWindow has an accessor of each of its " +
           std::to_string(missing.size()) + " controls (" + FewNames(missing) +
           "), but the form makes none of them: " + MissingSliceRemedy(list->name) + "\n";
  const std::string addTo = slice ? slice->addName : "the slice that makes the rows of " + listName;
  std::string faults;
  for (const std::string& name : missing)
    faults += name + " of " + listName + " (" + kControlLists + "): TolvWindow's accessor " + name +
              "() finds no control, as the form makes no row " + name + ": add its row to " + addTo +
              ", or take it out of the list\n";
  return faults;
}

}  // namespace

std::string BuildMainWindowForm(FormWindow& form, TolvWindowForm::Rows rows) {
  InitAppResources();
  ProvideTolvPictures();
  RegisterGridControl();
  for (ControlRow& row : rows) row.events.clear();
  try {
    form.BuildForm(rows);
  } catch (const std::exception& stopped) {
    std::vector<std::string> unbuilt;
    for (const ControlRow& row : rows)
      if (!form.Find(row.name)) unbuilt.push_back(row.name);
    return std::string("the form stopped building at a row (") + stopped.what() + "), and " +
           std::to_string(unbuilt.size()) + " rows were left unbuilt (" + FewNames(unbuilt) + ")\n";
  }
  return "";
}

std::string NamesGivenTwice(const TolvWindowForm::Rows& rows) {
  std::map<std::string, std::size_t> count;
  for (const ControlRow& row : rows) ++count[row.name];
  std::string faults;
  for (const auto& [name, rowsNamed] : count) {
    if (rowsNamed < 2) continue;
    const std::string makers = MakersOf(name);
    faults += name + " names " + std::to_string(rowsNamed) + " rows" +
              (makers.empty() ? "" : " (made by " + makers + ")") +
              ": a control's name is its own, by which the form and its accessor find it: give the row added "
              "another, one that says what it holds, or the next free design number of its kind (" +
              NextFreeDesignNumbers(rows) + ")\n";
  }
  return faults;
}

MainWindowFormCheck::MainWindowFormCheck()
    : GuardingCheck("The main window's form lacks controls that its accessors name",
                    {"MainWindowForm", "EveryAccessorFindsItsControl", "test_mainwindow"}) {}

std::string MainWindowFormCheck::Find() const {
  const TolvWindowForm::Rows rows = TolvWindowForm::Table();
  if (std::string twice = NamesGivenTwice(rows); !twice.empty()) return twice;
  FormWindow form(TolvWindowForm::Record());
  std::string faults = BuildMainWindowForm(form, rows);
  const std::vector<ControlList> lists = ListsOfTheHeader();
  std::vector<std::vector<std::string>> withoutRows(lists.size() + 1);  // by list, the last for none
  for (const Accessor& accessor : kAccessors) {
    const ControlList* list = ListOf(lists, accessor.name);
    if (const QObject* control = form.Find(accessor.name)) {
      if (!accessor.finds(form)) faults += OfAnotherClass(accessor, *control, list ? list->name : "its list");
      continue;
    }
    const auto named = [&accessor](const ControlRow& row) { return row.name == accessor.name; };
    if (std::none_of(rows.begin(), rows.end(), named))
      withoutRows[list ? static_cast<std::size_t>(list - lists.data()) : lists.size()].push_back(accessor.name);
  }
  for (std::size_t i = 0; i < withoutRows.size(); ++i)
    if (!withoutRows[i].empty()) faults += WithoutRows(i < lists.size() ? &lists[i] : nullptr, withoutRows[i]);
  return faults;
}
