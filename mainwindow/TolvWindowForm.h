#pragma once
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReportLayout.h"
#include "mainwindow/TolvWindowControls.h"
#include "platform/ControlTable.h"

// The main window's form as data: its window record, its pages and its
// control table, assembled from slices: the window's own rows, each page's
// in the page table's order (kPages below), then the rows created after
// them. Each slice appends its rows in creation order and lives in its own
// file (TolvWindowForm<Slice>.cpp); its controls are listed in
// TolvWindowControls.h.
namespace TolvWindowForm {

using Rows = std::vector<ControlRow>;

// Appends the rows of one page of TabPanel1 (counted from 1, as kHomePage
// and the others count it), one call a row, in the order of the page's
// table.
class PageRows {
public:
  PageRows(Rows& rows, int page) : fRows(rows), fPage(page) {}

  void Add(const char* kind, const char* name, const char* parent, int left, int top, int width, int height,
           const char* text = "", Settings settings = {}, std::vector<EventBinding> events = {});

private:
  Rows& fRows;
  int fPage;
};

// The settings of a white value cell.
Settings ValueCell();

// Size 1226 x 655 (also the minimum), at most 32000 x 32000, a document
// window titled "Tolv Income Modeler" with close, minimise and zoom boxes.
WindowRecord Record();

// Every slice in order: the window's, each page's own, then the rows that
// follow on many pages.
Rows Table();

// The slices, which the page table names.
void AddWindowRows(Rows& rows);
void AddDisclosureRows(Rows& rows);
void AddHomeRows(Rows& rows);
// The Home page's rows among the later ones, which AddCalculatorAndChartRows
// makes at their places there (mainwindow/TolvWindowFormHome.cpp).
void AddHomeOtherIncomeRows(Rows& rows);
void AddHomeFrameAndLivingBenefitCaption(Rows& rows);
void AddHomeHighRangeCells(Rows& rows);
void AddHomeAdjustIncomeCaption(Rows& rows);
void AddHomeContributionsFootnote(Rows& rows);
void AddReturnStringsRows(Rows& rows);
void AddAccumulationRows(Rows& rows);
void AddDistributionRows(Rows& rows);
void AddTolvModelerRows(Rows& rows);
void AddDetailRows(Rows& rows);
void AddGlossaryRows(Rows& rows);
void AddCalculatorAndChartRows(Rows& rows);

// The pages of TabPanel1, each declared once in kPages: its caption, its
// slice of the control table with its controls' list, and the report's
// entries that print it. The panel's captions, the order of the slices, the
// page numbers below and what the report shows for each entry are taken
// from here. How to add a page: docs/architecture.md, "Where a change goes".

// A control's line in a slice's list, "QLabel Label1\n".
#define TOLV_CONTROL_LINE(Kind, Name) #Kind " " #Name "\n"

// A slice of the control table: the function that appends its rows in
// creation order and its controls' list in TolvWindowControls.h (its
// lines), each with its name for the tests' messages.
struct Slice {
  void (*add)(Rows& rows) = nullptr;
  const char* addName = "";
  const char* controls = "";
  const char* controlsName = "";
};
#define TOLV_SLICE(Add, List) ::TolvWindowForm::Slice{Add, #Add, List(TOLV_CONTROL_LINE), #List}

// An entry of the report (ReportLayout::Entries, app/ReportLayout.cpp) that
// prints the page, with the radio button switched on before the page is
// drawn, if any.
struct PrintedAs {
  const char* entry = nullptr;
  const char* radio = nullptr;
};

// Entries a page may print as; raise it for a page printed as more.
inline constexpr std::size_t kMostEntriesOfAPage = 3;

struct WindowPage {
  const char* caption;
  Slice slice;  // none where the design creates the page's rows with the later ones
  PrintedAs report[kMostEntriesOfAPage];  // none: the page is never printed
};

// The window's own control, before the pages'.
inline constexpr Slice kWindowSlice = TOLV_SLICE(AddWindowRows, TOLV_WINDOW_CONTROLS_WINDOW);

// The pages in TabPanel1's order.
inline constexpr WindowPage kPages[] = {
    {"Disclosure", TOLV_SLICE(AddDisclosureRows, TOLV_WINDOW_CONTROLS_DISCLOSURE), {{ReportLayout::kTitleEntry}}},
    {"Presentation", {}, {}},  // its rows are among the later ones; never printed
    {"Home", TOLV_SLICE(AddHomeRows, TOLV_WINDOW_CONTROLS_HOME), {{"Home"}}},
    {"Return Strings", TOLV_SLICE(AddReturnStringsRows, TOLV_WINDOW_CONTROLS_RETURN_STRINGS), {{"Return Strings"}}},
    {"Accumulation", TOLV_SLICE(AddAccumulationRows, TOLV_WINDOW_CONTROLS_ACCUMULATION), {{"Accumulation"}}},
    {"Distribution", TOLV_SLICE(AddDistributionRows, TOLV_WINDOW_CONTROLS_DISTRIBUTION), {{"Distribution"}}},
    {"TolvModeler",
     TOLV_SLICE(AddTolvModelerRows, TOLV_WINDOW_CONTROLS_TOLVMODELER),
     {{"Tolv Linear", "LinearRadio"}, {"Tolv Random", "RandomRadio"}, {"Tolv Inverse", "InverseRadio"}}},
    {"Detail",
     TOLV_SLICE(AddDetailRows, TOLV_WINDOW_CONTROLS_DETAIL),
     {{"Detail Linear", "DetailLinearRadio"},
      {"Detail Random", "DetailRandomRadio"},
      {"Detail Inverse", "DetailInverseRadio"}}},
    {"Reference Calcs", {}, {{"Reference Calcs"}}},  // its rows are among the later ones
    {"Glossary", TOLV_SLICE(AddGlossaryRows, TOLV_WINDOW_CONTROLS_GLOSSARY), {{"Glossary"}}},
};

// The rows created after every page's own, on many pages: the calculators,
// charts, modeler and slide controls that complete the pages, and the timer.
inline constexpr Slice kLaterSlice = TOLV_SLICE(AddCalculatorAndChartRows, TOLV_WINDOW_CONTROLS_LATER);

// A page's number, counted from 1 as the rows count pages: its place in
// kPages. A caption no page has does not compile.
consteval int PageCaptioned(std::string_view caption) {
  for (std::size_t page = 0; page < std::size(kPages); ++page)
    if (kPages[page].caption == caption) return static_cast<int>(page) + 1;
  throw "no row of kPages has this caption: add the page's row";
}

inline constexpr int kDisclosurePage = PageCaptioned("Disclosure");
inline constexpr int kPresentationPage = PageCaptioned("Presentation");
inline constexpr int kHomePage = PageCaptioned("Home");
inline constexpr int kReturnStringsPage = PageCaptioned("Return Strings");
inline constexpr int kAccumulationPage = PageCaptioned("Accumulation");
inline constexpr int kDistributionPage = PageCaptioned("Distribution");
inline constexpr int kTolvModelerPage = PageCaptioned("TolvModeler");
inline constexpr int kDetailPage = PageCaptioned("Detail");
inline constexpr int kReferenceCalcsPage = PageCaptioned("Reference Calcs");
inline constexpr int kGlossaryPage = PageCaptioned("Glossary");

// TabPanel1's value while the page shows: the panel counts from 0.
constexpr int PanelValue(int page) { return page - 1; }

// The captions of kPages, one a line, as a tab panel's text.
std::string PanelCaptions();

// The page that the report's entry prints (its name matched ignoring case)
// and the radio button switched on first, or none.
struct EntryPage {
  int page;
  const char* radio;
};
std::optional<EntryPage> PageOfEntry(const std::string& entry);


}  // namespace TolvWindowForm
