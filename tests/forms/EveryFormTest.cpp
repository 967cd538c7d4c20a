// The forms' registry (platform/FormRegistry.h), which every window class
// of the libraries joins once, and every registered form's table, read
// without building its window. Tab visits the controls of one container (the
// window, a tab page, a group box or rectangle) by increasing tab number, so
// each control that takes the focus has a number of its own there: one with
// none, or with a number another control of its container holds, would be
// visited in an order no table says, and a control added to a container
// takes a number that sorts it among the container's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "grid/VyGrid.h"
#include "platform/ControlKinds.h"
#include "platform/FormRegistry.h"
#include "tests/files/TempFolder.h"
#include "tests/forms/FormNames.h"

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

// The file in which the row is written, from the libraries' folders. A form's
// table may stand in files beside the one that registers it, named after it
// with "Form" ("ClientDataDlg.cpp" registers what "ClientDataDlgForm.cpp"
// writes, "TolvWindowForm.cpp" what "TolvWindowFormHome.cpp" and its other
// slices write): of those, the first that writes the row's kind and name
// side by side, else the first that names it, else the registering file.
std::string FileOfRow(const RegisteredForm& form, const ControlRow& row) {
  const std::filesystem::path registering(form.file);
  const std::filesystem::path folder = registering.parent_path();
  const std::string stem = registering.stem().string();
  const std::string prefix = stem.ends_with("Form") ? stem : stem + "Form";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TOLV_SOURCE_DIR) / folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && entry.path().extension() == ".cpp") files.push_back(folder / name);
  }
  std::sort(files.begin(), files.end());
  files.push_back(registering);
  const std::string name = "\"" + row.name + "\"";
  const std::string kindAndName = "\"" + row.kind + "\", " + name;
  std::string naming;
  for (const std::filesystem::path& file : files) {
    const std::string text = Slurp(std::filesystem::path(TOLV_SOURCE_DIR) / file);
    if (text.find(kindAndName) != std::string::npos) return file.generic_string();
    if (naming.empty() && text.find(name) != std::string::npos) naming = file.generic_string();
  }
  return naming.empty() ? form.file : naming;
}

// A control takes the focus as FormWindow::ApplyFocus gives it: by its
// kind, unless its row says NoFocus().
std::string TabNumberFaults(const RegisteredForm& form) {
  const auto where = [&form](const ControlRow& row) { return form.name + " (" + FileOfRow(form, row) + "): "; };
  std::map<std::string, std::map<int, std::string>> numbers;  // container, number, control
  std::string faults;
  for (const ControlRow& row : form.rows()) {
    const ControlKind* kind = ControlKinds::Find(row.kind);
    if (!kind) {
      faults += where(row) + row.name + " is of the unknown kind \"" + row.kind + "\"\n";
      continue;
    }
    if (!kind->takesFocus || row.settings.noFocus) continue;
    const std::string container = ContainerOf(row);
    const int tab = row.settings.tab;
    if (tab < 0 && DesignedUnnumbered(form, row)) continue;
    if (tab < 0) {
      faults += where(row) + row.name + " (" + row.kind + ") in " + container +
                " takes the focus but has no tab number: give it one of its own that sorts it among its "
                "container's, Settings().Tab(n), or NoFocus() if it never takes the focus\n";
      continue;
    }
    const auto [holder, added] = numbers[container].emplace(tab, row.name);
    if (!added)
      faults += where(row) + row.name + " (" + row.kind + ") in " + container + " has the tab number " +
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

struct DeclaredClass {
  std::vector<std::string> bases;
  std::string header;  // from its folder
};

// Every class the libraries' headers declare with bases.
std::map<std::string, DeclaredClass> ClassesOfTheLibraries() {
  const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)");
  const std::regex base(R"(\b(?:public|protected|private)\s+(?:virtual\s+)?(\w+))");
  const std::sregex_iterator end;
  std::map<std::string, DeclaredClass> classes;
  std::stringstream folders(TOLV_LIBRARY_FOLDERS);
  for (std::string folder; std::getline(folders, folder, ',');) {
    const std::filesystem::path root = std::filesystem::path(TOLV_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".h") continue;
      const std::string text = Slurp(entry.path());
      for (std::sregex_iterator c(text.begin(), text.end(), declaration); c != end; ++c) {
        DeclaredClass& declared = classes[(*c)[1]];
        const std::string list = (*c)[2];
        for (std::sregex_iterator b(list.begin(), list.end(), base); b != end; ++b) declared.bases.push_back((*b)[1]);
        declared.header = folder + "/" + entry.path().filename().string();
      }
    }
  }
  return classes;
}

// The window classes among them: each derived, directly or through others,
// from FormWindow, less the bases other window classes derive from
// (BracketDialog); with the header that declares it.
std::map<std::string, std::string> DeclaredWindowClasses() {
  const std::map<std::string, DeclaredClass> classes = ClassesOfTheLibraries();
  std::set<std::string> windows{"FormWindow"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, declared] : classes) {
      const auto& bases = declared.bases;
      if (windows.count(name) || std::none_of(bases.begin(), bases.end(), [&](auto& b) { return windows.count(b); }))
        continue;
      windows.insert(name);
      grew = true;
    }
  }
  std::map<std::string, std::string> windowClasses;  // name, header
  for (const auto& [name, declared] : classes) {
    const bool isBase = std::any_of(classes.begin(), classes.end(), [&, &name = name](const auto& other) {
      return windows.count(other.first) && std::count(other.second.bases.begin(), other.second.bases.end(), name);
    });
    if (windows.count(name) && !isBase) windowClasses[name] = declared.header;
  }
  return windowClasses;
}

// A window class that registers no form escapes every check of every form.
TEST(EveryForm, EveryWindowClassOfTheLibrariesRegistersItsForm) {
  std::set<std::string> registered;
  for (const RegisteredForm& form : RegisteredForms()) registered.insert(ClassName(*form.windowClass));
  const std::map<std::string, std::string> declared = DeclaredWindowClasses();
  std::string faults;
  for (const auto& [name, header] : declared) {
    if (!registered.count(name))
      faults += name + " (" + header + ") is a window class that registers no form: register its table beside it, " +
                RegistrationExample(name, "its-name") + "\n";
  }
  EXPECT_EQ(faults, "");
  EXPECT_TRUE(declared.count("TolvWindow")) << "the libraries' headers were not read from " << TOLV_SOURCE_DIR;
}

}  // namespace
