// What both case dialogs' forms keep: Tab visits a container's controls (a
// group box, a tab page) by increasing tab number, so each control that
// takes the focus has a number of its own there, and a control added to a
// container takes one that sorts it among the container's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialogs/ClientDataDlg.h"
#include "dialogs/QuickEditDlg.h"

namespace {

TEST(CaseDialogForms, EveryControlTakingTheFocusHasATabNumberOfItsOwnInItsContainer) {
  const std::pair<const char*, std::vector<ControlRow>> forms[] = {
      {"dialogs/ClientDataDlgForm.cpp", ClientDataDlg::FormRows()},
      {"dialogs/QuickEditDlgForm.cpp", QuickEditDlg::FormRows()}};
  for (const auto& [form, rows] : forms) {
    std::map<std::string, std::map<int, std::string>> numbers;  // container, number, control
    for (const ControlRow& row : rows) {
      const bool takesFocus = row.kind == "text field" || row.kind == "radio button" || row.kind == "check box" ||
                              row.kind == "push button";
      if (!takesFocus) continue;
      const std::string container =
          (row.parent.empty() ? "the window" : row.parent) + (row.page ? " page " + std::to_string(row.page) : "");
      EXPECT_GE(row.settings.tab, 0) << row.name << " in " << container << " (" << form
                                     << ") has no tab number: give it one that sorts it among its container's";
      const auto [at, added] = numbers[container].emplace(row.settings.tab, row.name);
      EXPECT_TRUE(added) << row.name << " in " << container << " (" << form << ") has the tab number "
                         << row.settings.tab << " of " << at->second
                         << ": give it one of its own that sorts it among its container's";
    }
  }
}

}  // namespace
