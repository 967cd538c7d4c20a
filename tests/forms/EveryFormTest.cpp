// Every registered form's table (platform/FormRegistry.h), read without
// building its window. Tab visits the controls of one container (the
// window, a tab page, a group box or rectangle) by increasing tab number, so
// each control that takes the focus has a number of its own there: one with
// none, or with a number another control of its container holds, would be
// visited in an order no table says, and a control added to a container
// takes a number that sorts it among the container's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "grid/VyGrid.h"
#include "platform/ControlKinds.h"
#include "platform/FormRegistry.h"

namespace {

// Forms by name, so that a failure reads the same whatever the link order.
std::vector<const RegisteredForm*> FormsByName() {
  std::vector<const RegisteredForm*> forms;
  for (const RegisteredForm& form : RegisteredForms()) forms.push_back(&form);
  std::sort(forms.begin(), forms.end(),
            [](const RegisteredForm* a, const RegisteredForm* b) { return a->name < b->name; });
  return forms;
}

std::string ContainerOf(const ControlRow& row) {
  return (row.parent.empty() ? "the window" : row.parent) + (row.page ? " page " + std::to_string(row.page) : "");
}

// The design's own exceptions: controls that take the focus but have no tab
// number, each with why.
struct Unnumbered {
  const char* form;
  const char* control;
};
constexpr Unnumbered kDesignedUnnumbered[] = {
    // The only control of its page (TabPanel1 page 1): the main window's
    // table gives the tab numbers its design gives, and this row none.
    {"main-window", "DisclosureEdit"},
};

bool DesignedUnnumbered(const RegisteredForm& form, const ControlRow& row) {
  return std::any_of(std::begin(kDesignedUnnumbered), std::end(kDesignedUnnumbered),
                     [&](const Unnumbered& u) { return form.name == u.form && row.name == u.control; });
}

// A control takes the focus as FormWindow::ApplyFocus gives it: by its
// kind, unless its row says NoFocus().
std::string TabNumberFaults(const RegisteredForm& form) {
  const std::string where = form.name + " (" + form.file + "): ";
  std::map<std::string, std::map<int, std::string>> numbers;  // container, number, control
  std::string faults;
  for (const ControlRow& row : form.rows()) {
    const ControlKind* kind = ControlKinds::Find(row.kind);
    if (!kind) {
      faults += where + row.name + " is of the unknown kind \"" + row.kind + "\"\n";
      continue;
    }
    if (!kind->takesFocus || row.settings.noFocus) continue;
    const std::string container = ContainerOf(row);
    const int tab = row.settings.tab;
    if (tab < 0 && DesignedUnnumbered(form, row)) continue;
    if (tab < 0) {
      faults += where + row.name + " (" + row.kind + ") in " + container +
                " takes the focus but has no tab number: give it one of its own that sorts it among its "
                "container's, Settings().Tab(n), or NoFocus() if it never takes the focus\n";
      continue;
    }
    const auto [holder, added] = numbers[container].emplace(tab, row.name);
    if (!added)
      faults += where + row.name + " (" + row.kind + ") in " + container + " has the tab number " +
                std::to_string(tab) + ", as " + holder->second +
                " has: give each a number of its own that sorts it among its container's\n";
  }
  return faults;
}

TEST(EveryForm, EveryControlTakingTheFocusHasATabNumberOfItsOwnInItsContainer) {
  RegisterGridControl();  // the grid control's kind, as the windows that hold one register it
  std::string faults;
  for (const RegisteredForm* form : FormsByName()) faults += TabNumberFaults(*form);
  EXPECT_EQ(faults, "");
}

// A form's name names its picture in test-output/windows/ and its window in
// the every-window test: two forms of one name would take each other's
// place, and a window class built from two forms could not say which it is.
TEST(EveryForm, IsRegisteredOnceUnderANameOfItsOwn) {
  std::map<std::string, std::string> names;  // name, file
  std::set<const std::type_info*> classes;
  for (const RegisteredForm* form : FormsByName()) {
    const auto [other, added] = names.emplace(form->name, form->file);
    EXPECT_TRUE(added) << form->file << " registers the name \"" << form->name << "\" of " << other->second
                       << "'s form: give it a name of its own";
    EXPECT_TRUE(std::none_of(classes.begin(), classes.end(),
                             [form](const std::type_info* c) { return *c == *form->windowClass; }))
        << form->name << " (" << form->file << ") registers a second form of its window class";
    classes.insert(form->windowClass);
  }
  EXPECT_GE(names.size(), 1u) << "no form registered: tests/forms must link every library whole";
}

}  // namespace
