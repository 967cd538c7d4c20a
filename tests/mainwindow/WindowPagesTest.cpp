// The page table of the main window (kPages): every page's slice lists its
// controls by name and gives each an accessor, every entry of the report is
// printed by one page and every page's entry stands in the report's order,
// and the built window shows each page with its controls on it, each within
// what holds it. Each failure names the page and the line to add.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QRadioButton>
#include <QWidget>

#include "app/ReportLayout.h"
#include "foundation/Utf8.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/FormWindow.h"
#include "platform/TabPanel.h"
#include "tests/common/MainWindowFormCheck.h"
#include "tests/common/MainWindowLayout.h"
#include "tests/files/TempFolder.h"
#include "tests/mainwindow/RowsDrawnLast.h"
#include "tests/mainwindow/WindowTestSupport.h"

// Helpers of this file, apart from the other files of the unity build.
namespace WindowPagesTest {

using TolvWindowForm::kPages;
using TolvWindowForm::Slice;

constexpr const char* kPageTable = "kPages (mainwindow/TolvWindowForm.h)";
constexpr const char* kControlLists = "mainwindow/TolvWindowControls.h";

// A slice with whose rows it is: a page's caption, or the window's own or
// later rows.
struct OwnedSlice {
  std::string owner;
  const Slice& slice;
};

std::vector<OwnedSlice> EverySlice() {
  std::vector<OwnedSlice> slices{{"the window", TolvWindowForm::kWindowSlice}};
  for (const auto& page : kPages)
    if (page.slice.add) slices.push_back({page.caption, page.slice});
  slices.push_back({"the later rows", TolvWindowForm::kLaterSlice});
  return slices;
}

// A control of a list: its class and its name.
struct Listed {
  std::string kind, name;
};

std::vector<Listed> ListOf(const Slice& slice) {
  std::vector<Listed> listed;
  std::istringstream lines(slice.controls);
  for (Listed control; lines >> control.kind >> control.name;) listed.push_back(control);
  return listed;
}

TolvWindowForm::Rows RowsOf(const Slice& slice) {
  TolvWindowForm::Rows rows;
  slice.add(rows);
  return rows;
}

// The class each kind of row is listed under, from the lists themselves.
std::map<std::string, std::string> ClassesOfKinds() {
  std::map<std::string, std::string> classes;
  for (const OwnedSlice& owned : EverySlice()) {
    const auto listed = ListOf(owned.slice);
    for (const ControlRow& row : RowsOf(owned.slice))
      for (const Listed& control : listed)
        if (control.name == row.name) classes[row.kind] = control.kind;
  }
  return classes;
}

template <class Names>
bool Holds(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The class a row's control is listed under: its own line's, else its kind's.
std::string ClassOf(const ControlRow& row, const std::vector<Listed>& listed,
                    const std::map<std::string, std::string>& classes) {
  for (const Listed& control : listed)
    if (control.name == row.name) return control.kind;
  const auto known = classes.find(row.kind);
  return known != classes.end() ? known->second : "<the class of a " + row.kind + ">";
}

// What differs between a slice's rows and its list, one line each: a row
// not listed, with the line to add and where; a listed control without a
// row; else the first control listed out of the rows' order. Where rows
// stand after those a page ends with (RowsDrawnLast), the rows are taken
// as they stand once moved, and their order is left to the test that names
// them with the places of their rows and lines.
std::string ListFaults(const OwnedSlice& owned, const std::map<std::string, std::string>& classes) {
  const Slice& slice = owned.slice;
  const auto listed = ListOf(slice);
  const RowsDrawnLast::PageEnd* end = RowsDrawnLast::EndOf(owned.owner);
  const auto made = RowsOf(slice);
  const bool misplaced = end && !RowsDrawnLast::EndsInPlace(made, *end);
  const auto rows = end ? RowsDrawnLast::InPlace(made, *end) : made;
  std::vector<std::string> listedNames, rowNames;
  for (const Listed& control : listed) listedNames.push_back(control.name);
  for (const ControlRow& row : rows) rowNames.push_back(row.name);
  std::string faults;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (Holds(listedNames, rows[i].name)) continue;
    // The row before it, listed already or added by the line before this one.
    const std::string after = i == 0 ? " first" : " after X(" + ClassOf(rows[i - 1], listed, classes) + ", " +
                                                      rows[i - 1].name + ")";
    faults += owned.owner + ": " + rows[i].name + ", a row of " + slice.addName + ", is not in " +
              slice.controlsName + " (" + kControlLists + "): add X(" + ClassOf(rows[i], listed, classes) + ", " +
              rows[i].name + ")" + after + "\n";
  }
  for (const Listed& control : listed)
    if (!Holds(rowNames, control.name))
      faults += owned.owner + ": X(" + control.kind + ", " + control.name + ") of " + slice.controlsName + ", but " +
                slice.addName + " makes no row " + control.name + ": take it out of the list or add its row\n";
  if (faults.empty() && !misplaced && listedNames != rowNames) {
    const auto differ = std::mismatch(listedNames.begin(), listedNames.end(), rowNames.begin());
    faults += owned.owner + ": " + slice.controlsName + " lists " + *differ.first + " where " + slice.addName +
              " makes " + *differ.second + ": list the controls in their rows' order\n";
  }
  return faults;
}

// Every control TolvWindow makes an accessor of.
std::vector<std::string> AccessorNames() {
#define TOLV_ACCESSOR_NAME(Kind, Name) #Name,
  return {TOLV_WINDOW_CONTROLS(TOLV_ACCESSOR_NAME)};
#undef TOLV_ACCESSOR_NAME
}

std::string Caption(int page) { return kPages[page - 1].caption; }

// The design's pages in their order, and its report entries in theirs with
// the page each shows and the radio button switched on first: the table
// may hold more, never fewer or in another order.
constexpr const char* kDesignsPages[] = {"Disclosure",   "Presentation", "Home",   "Return Strings",  "Accumulation",
                                         "Distribution", "TolvModeler",  "Detail", "Reference Calcs", "Glossary"};
struct DesignedEntry {
  const char* name;
  const char* page;
  const char* radio;
};
constexpr DesignedEntry kDesignsEntries[] = {
    {"Title & Disclosure", "Disclosure", nullptr},
    {"Home", "Home", nullptr},
    {"Return Strings", "Return Strings", nullptr},
    {"Accumulation", "Accumulation", nullptr},
    {"Distribution", "Distribution", nullptr},
    {"Reference Calcs", "Reference Calcs", nullptr},
    {"Tolv Linear", "TolvModeler", "LinearRadio"},
    {"Tolv Random", "TolvModeler", "RandomRadio"},
    {"Tolv Inverse", "TolvModeler", "InverseRadio"},
    {"Detail Linear", "Detail", "DetailLinearRadio"},
    {"Detail Random", "Detail", "DetailRandomRadio"},
    {"Detail Inverse", "Detail", "DetailInverseRadio"},
    {"Glossary", "Glossary", nullptr},
};

// The designed names that the names do not hold in the designed order.
template <class Designed, class Name>
std::string MissingOrMoved(const Designed& designed, const std::vector<std::string>& names, Name name) {
  std::string faults;
  auto from = names.begin();
  for (const auto& item : designed) {
    const auto at = std::find(from, names.end(), std::string(name(item)));
    if (at == names.end()) {
      faults += std::string(" \"") + name(item) + "\"";
    } else {
      from = at + 1;
    }
  }
  return faults;
}

// The form's files, mainwindow/TolvWindowForm*.cpp, by their paths from the
// source folder, with their texts.
std::map<std::string, std::string> FormFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TOLV_SOURCE_DIR) + "/mainwindow")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("TolvWindowForm") && name.ends_with(".cpp"))
      files["mainwindow/" + name] = Slurp(entry.path().string());
  }
  return files;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : " and ") + name;
  return joined;
}

TEST(WindowPages, EverySliceListsItsControlsByNameInItsRowsOrder) {
  const auto classes = ClassesOfKinds();
  for (const OwnedSlice& owned : EverySlice()) {
    const std::string faults = ListFaults(owned, classes);
    if (!faults.empty()) ADD_FAILURE() << faults;
  }
}

// A row added after the rows the Home page ends with is named once, by
// PageSlices.LaterControlsLieOverEarlierOnes (RowsDrawnLast): here its line
// raises nothing, whether it stands where the row does or where it belongs,
// before X(FormRectangle, Rectangle132), and a line left out is asked for
// where the row belongs. The list is the slice's own rows'.
TEST(WindowPages, ARowAfterThoseTheHomePageEndsWithIsLeftToTheTestOfThatEnd) {
  const auto addedLast = [](TolvWindowForm::Rows& rows) {
    TolvWindowForm::AddHomeRows(rows);
    TolvWindowForm::PageRows(rows, TolvWindowForm::kHomePage).Add("rectangle", "AddedCell", "TabPanel1", 1000, 289,
                                                                   186, 20);
  };
  TolvWindowForm::Rows rows;
  addedLast(rows);
  const RowsDrawnLast::PageEnd& end = *RowsDrawnLast::EndOf("Home");
  EXPECT_EQ(RowsDrawnLast::StandingAfter(rows, end).back(), "AddedCell");

  const auto classes = ClassesOfKinds();
  std::string list;
  for (const ControlRow& row : rows)
    if (row.name != "AddedCell") list += classes.at(row.kind) + " " + row.name + "\n";
  const std::string line = "FormRectangle AddedCell\n";
  const std::string lineBeforeTheEnd = std::string(list).insert(list.find("FormRectangle Rectangle132\n"), line);
  for (const std::string& listed : {list + line, lineBeforeTheEnd}) {
    EXPECT_EQ(ListFaults({"Home", {addedLast, "AddHomeRows", listed.c_str(), "TOLV_WINDOW_CONTROLS_HOME"}}, classes), "");
  }
  const TolvWindowForm::Rows moved = RowsDrawnLast::InPlace(rows, end);
  const ControlRow& before = *(std::ranges::find(moved, std::string("AddedCell"), &ControlRow::name) - 1);
  EXPECT_EQ(ListFaults({"Home", {addedLast, "AddHomeRows", list.c_str(), "TOLV_WINDOW_CONTROLS_HOME"}}, classes),
            "Home: AddedCell, a row of AddHomeRows, is not in TOLV_WINDOW_CONTROLS_HOME "
            "(mainwindow/TolvWindowControls.h): add X(FormRectangle, AddedCell) after X(" +
                classes.at(before.kind) + ", " + before.name + ")\n");
  EXPECT_FALSE(RowsDrawnLast::IsEndRow(end, before)) << before.name;
}

// A page's rows are read where its row of kPages says, whichever slice makes
// them: a file of the form holds a row's name where it makes the row or
// names it as a container, and a row's containers are of its page.
TEST(WindowPages, EveryRowOfAPageIsWrittenInThePagesFile) {
  const auto files = FormFiles();
  const TolvWindowForm::Rows rows = TolvWindowForm::Table();
  for (const ControlRow& row : rows) {
    const int page = MainWindowLayout::PageOfRow(rows, row);
    if (page == 0) continue;
    const auto& own = kPages[page - 1];
    std::vector<std::string> writing;
    for (const auto& [file, text] : files)
      if (text.find('"' + row.name + '"') != std::string::npos) writing.push_back(file);
    if (writing == std::vector<std::string>{own.file}) continue;
    ADD_FAILURE() << own.caption << ": " << row.name << ", a row of the page, is written in "
                  << (writing.empty() ? "no file of mainwindow/TolvWindowForm*.cpp" : Joined(writing))
                  << ", where every row of the page is written in " << own.file << " alone, the file its row of "
                  << kPageTable << " names: write it there (a row the design makes after every page's own in a "
                  << "function of that file that " << TolvWindowForm::kLaterSlice.addName
                  << " calls at the row's place)";
  }
}

TEST(WindowPages, EveryListedControlHasAnAccessorAndEveryAccessorIsListed) {
  const auto accessors = AccessorNames();
  std::vector<std::string> listed;
  for (const OwnedSlice& owned : EverySlice()) {
    for (const Listed& control : ListOf(owned.slice)) {
      listed.push_back(control.name);
      if (Holds(accessors, control.name)) continue;
      ADD_FAILURE() << owned.owner << ": " << control.name << " of " << owned.slice.controlsName
                    << " has no accessor: add " << owned.slice.controlsName << "(X) to TOLV_WINDOW_CONTROLS ("
                    << kControlLists << ")";
      break;
    }
  }
  std::string unlisted;
  for (const std::string& name : accessors)
    if (!Holds(listed, name)) unlisted += " " + name;
  EXPECT_EQ(unlisted, "") << ": accessors of TOLV_WINDOW_CONTROLS in the list of no slice of the form: add their "
                             "page's row to "
                          << kPageTable << ", naming its slice and its list";
}

TEST(WindowPages, EveryReportEntryIsPrintedByOnePageAndEveryPagesEntryIsInTheReport) {
  for (const ReportLayout::Entry& entry : ReportLayout::Entries()) {
    std::string printedBy;
    for (const auto& page : kPages)
      for (const auto& printed : page.report)
        if (printed.entry && Utf8::EqualsIgnoreCase(printed.entry, entry.name))
          printedBy += std::string(printedBy.empty() ? "" : ", ") + page.caption;
    if (printedBy.empty()) {
      ADD_FAILURE() << "\"" << entry.name << "\": an entry of the report (kEntries, app/ReportLayout.cpp) that no page "
                    << "prints: add {\"" << entry.name << "\"} to the report entries of its page's row in "
                    << kPageTable;
    }
    EXPECT_EQ(printedBy.find(','), std::string::npos)
        << "\"" << entry.name << "\" is printed by the pages " << printedBy << ": leave it to one";
  }
  for (const auto& page : kPages)
    for (const auto& printed : page.report)
      if (printed.entry && !ReportLayout::FindEntry(printed.entry)) {
        ADD_FAILURE() << page.caption << ": its report entry \"" << printed.entry
                      << "\" is not in the report's order: add {\"" << printed.entry
                      << "\", EntryKind::kWindowPage} at its place in kEntries (app/ReportLayout.cpp)";
      }
}

// The panel's pages are the table's, each page's rows lie on it, and each
// report entry's radio button is one of its page's.
TEST(WindowPages, ThePanelShowsEveryPageAndEachSliceLiesOnItsPage) {
  TolvWindow w;
  TabPanel& panel = *w.TabPanel1();
  ASSERT_EQ(panel.PageCount(), static_cast<int>(std::size(kPages))) << "TabPanel1's pages against " << kPageTable;
  for (int page = 1; page <= panel.PageCount(); ++page) {
    const auto& row = kPages[page - 1];
    EXPECT_EQ(panel.Caption(TolvWindowForm::PanelValue(page)), row.caption);
    if (row.slice.add) {
      for (const ControlRow& control : RowsOf(row.slice)) {
        const int on = MainPageOf(w, w.Control<QWidget>(control.name));
        EXPECT_EQ(on, page) << row.caption << ": " << control.name << ", a row of " << row.slice.addName
                            << ", lies on " << (on > 0 ? "the page \"" + Caption(on) + "\"" : "no page")
                            << ": its rows take the page's number, PageCaptioned(\"" << row.caption << "\")";
      }
    }
    for (const auto& printed : row.report) {
      if (!printed.radio) continue;
      auto* radio = w.Control<QRadioButton>(printed.radio);
      EXPECT_TRUE(radio && MainPageOf(w, radio) == page)
          << row.caption << ": \"" << printed.radio << "\", the radio button of its report entry \"" << printed.entry
          << "\", is no radio button of the page";
    }
  }
  EXPECT_EQ(panel.Value(), TolvWindowForm::PanelValue(TolvWindowForm::kDisclosurePage)) << "the first page shows";
}

// Every control of the window, on every page, lies within what holds it: the
// one test that names a control outside (tests/common/MainWindowLayout.h),
// which the other checks of the layout leave such a control to.
TEST(WindowPages, EveryControlLiesInItsContainerOnItsPage) {
  const TolvWindowForm::Rows rows = TolvWindowForm::Table();
  std::string faults;
  for (const MainWindowLayout::Outside& outside : MainWindowLayout::ControlsOutside(rows)) faults += outside.fault;
  faults += MainWindowLayout::OverhangsNoLongerMade(rows);
  if (!faults.empty()) ADD_FAILURE() << faults;
}

// The check on a table of its own (the window's panel and a few cells, where
// no change to the pages reaches): a cell past the Home page's right edge is
// named with the page and its file, a caption wider than its cell with the
// cell, and what lies inside either is left alone.
TEST(WindowPages, AControlOutsideItsContainerIsNamedWithItsPageAndFile) {
  TolvWindowForm::Rows rows;
  TolvWindowForm::AddWindowRows(rows);
  TolvWindowForm::PageRows home(rows, TolvWindowForm::kHomePage);
  home.Add("rectangle", "EdgeCell", "TabPanel1", 1100, 289, 186, 20);
  home.Add("label", "EdgeCaption", "EdgeCell", 1111, 289, 165, 20, "Long-Term Care Premium");
  home.Add("rectangle", "NarrowCell", "TabPanel1", 40, 38, 100, 20);
  home.Add("label", "WideCaption", "NarrowCell", 45, 38, 120, 20, "Long-Term Care Premium");
  home.Add("rectangle", "InsideCell", "TabPanel1", 40, 289, 186, 20);
  const std::string remedy =
      ": move it (with what it holds) inside, its row giving left, top, width and height in window coordinates, or "
      "make it a control of the container it stands in; an overhang the design means is listed in "
      "kDesignedOverhangs (tests/common/MainWindowLayout.cpp)\n";
  const auto outside = MainWindowLayout::ControlsOutside(rows);
  std::string faults;
  for (const MainWindowLayout::Outside& o : outside) faults += o.fault;
  EXPECT_EQ(faults,
            "Home (mainwindow/TolvWindowFormHome.cpp): EdgeCell, a rectangle, 186 x 20 at (1100, 289), lies 80 units "
            "outside its page, 1186 x 635 at (20, 0), where it is cut off at the edge on the screen and drawn past "
            "it on the report's sheet, which lays the page out wider" + remedy +
            "Home (mainwindow/TolvWindowFormHome.cpp): WideCaption, a label, 120 x 20 at (45, 38), lies 25 units "
            "outside its container NarrowCell, 100 x 20 at (40, 38), where it is cut off at the edge, on the screen "
            "and on the sheet" + remedy);
  EXPECT_TRUE(MainWindowLayout::OnPage(outside, TolvWindowForm::kHomePage));
  EXPECT_FALSE(MainWindowLayout::OnPage(outside, TolvWindowForm::kDetailPage));
  FormWindow form(TolvWindowForm::Record());
  ASSERT_EQ(BuildMainWindowForm(form, rows), "");
  for (const auto& [name, left] : {std::pair("EdgeCaption", true), std::pair("InsideCell", false)})
    EXPECT_EQ(MainWindowLayout::OutsideOrWithinOne(outside, *form.Control<QWidget>(name)), left) << name;
}

TEST(WindowPages, TheDesignsPagesAndReportEntriesStandInItsOrder) {
  std::vector<std::string> captions;
  for (const auto& page : kPages) captions.push_back(page.caption);
  EXPECT_EQ(MissingOrMoved(kDesignsPages, captions, [](const char* caption) { return caption; }), "")
      << ": pages of the design missing from " << kPageTable << " or out of the design's order";
  EXPECT_EQ(MissingOrMoved(kDesignsEntries, ReportLayout::EntryNames(), [](const DesignedEntry& e) { return e.name; }),
            "")
      << ": entries of the design missing from the report's order (app/ReportLayout.cpp) or out of the design's order";
  for (const DesignedEntry& designed : kDesignsEntries) {
    const auto page = TolvWindowForm::PageOfEntry(designed.name);
    ASSERT_TRUE(page) << designed.name;
    EXPECT_EQ(Caption(page->page), designed.page) << designed.name;
    EXPECT_EQ(std::string(page->radio ? page->radio : ""), std::string(designed.radio ? designed.radio : ""))
        << designed.name;
  }
}

}  // namespace WindowPagesTest
