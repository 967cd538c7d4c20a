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

class TolvWindow;

// The main window's form as data: its window record, its pages and its
// control table, assembled from slices: the window's own rows, each page's
// in the page table's order (kPages below), then the rows created after
// them. Each slice appends its rows in creation order; its controls are
// listed in TolvWindowControls.h. Every row of a page is written in the
// page's file, which its row of kPages names; the rows the design creates
// after every page's own are written there too, in functions that the later
// slice (TolvWindowFormLater.cpp) calls in creation order.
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

// Settings that rows of several pages share, each with the row's tab number
// (in its own namespace: the tests name colours of their own).
namespace RowSettings {
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kGrey{204, 204, 204};
inline constexpr Rgb kBlue{0, 128, 255};
Settings Cell(Rgb fill, int tab);  // a rectangle's fill
Settings Left(int tab);            // a label's alignment
Settings Centre(int tab);
Settings TabStop(int tab);
}  // namespace RowSettings

// One of the five randomise buttons: 144 x 37, the shared "randomizer" picture.
void AddRandomizer(Rows& rows, int page, const char* name, const char* parent, int left, int top, int tab,
                   void (TolvWindow::*action)());

// Size 1226 x 655 (also the minimum), at most 32000 x 32000, a document
// window titled "Tolv Income Modeler" with close, minimise and zoom boxes.
WindowRecord Record();

// Every slice in order: the window's, each page's own, then the rows that
// follow on many pages.
Rows Table();

// The slices, which the page table names, and the rows of each page that the
// later slice, AddLaterRows, makes at their places among its own (each in
// its page's file).
void AddWindowRows(Rows& rows);
void AddWindowTimer(Rows& rows);
void AddDisclosureRows(Rows& rows);
void AddPresentationSlide(Rows& rows);
void AddHomeRows(Rows& rows);
void AddHomeOtherIncomeRows(Rows& rows);
void AddHomeFrameAndLivingBenefitCaption(Rows& rows);
void AddHomeHighRangeCells(Rows& rows);
void AddHomeAdjustIncomeCaption(Rows& rows);
void AddHomeContributionsFootnote(Rows& rows);
void AddReturnStringsRows(Rows& rows);
void AddReturnStringsRandomizer(Rows& rows);
void AddAccumulationRows(Rows& rows);
void AddAccumulationCanvas(Rows& rows);
void AddAccumulationRandomizer(Rows& rows);
void AddDistributionRows(Rows& rows);
void AddDistributionCanvas(Rows& rows);
void AddDistributionRandomizer(Rows& rows);
void AddTolvModelerRows(Rows& rows);
void AddTolvModelerWithdrawalPercentBox(Rows& rows);
void AddTolvModelerCashFlowCanvas(Rows& rows);
void AddTolvModelerAssetsCanvas(Rows& rows);
void AddTolvModelerRandomizer(Rows& rows);
void AddTolvModelerIncomePercentCaption(Rows& rows);
void AddTolvModelerIncomeGrid(Rows& rows);
void AddTolvModelerHoverBox(Rows& rows);
void AddDetailRows(Rows& rows);
void AddDetailRateOfReturnCells(Rows& rows);
void AddDetailColumnScrollBar(Rows& rows);
void AddDetailQuickEditButton(Rows& rows);
void AddReferenceCalculators(Rows& rows);
void AddGlossaryRows(Rows& rows);
void AddLaterRows(Rows& rows);

// The pages of TabPanel1, each declared once in kPages: its caption, the
// file that writes its rows, its slice of the control table with its
// controls' list, and the report's entries that print it. The panel's captions, the order of the slices, the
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
  const char* file;  // where every row of the page is written
  Slice slice;       // none where the design creates the page's rows with the later ones
  PrintedAs report[kMostEntriesOfAPage];  // none: the page is never printed
};

// The window's own control, before the pages'.
inline constexpr Slice kWindowSlice = TOLV_SLICE(AddWindowRows, TOLV_WINDOW_CONTROLS_WINDOW);

// The pages in TabPanel1's order.
inline constexpr WindowPage kPages[] = {
    {"Disclosure",
     "mainwindow/TolvWindowFormWindow.cpp",
     TOLV_SLICE(AddDisclosureRows, TOLV_WINDOW_CONTROLS_DISCLOSURE),
     {{ReportLayout::kTitleEntry}}},
    // Its rows are among the later ones; never printed.
    {"Presentation", "mainwindow/TolvWindowFormPresentation.cpp", {}, {}},
    {"Home", "mainwindow/TolvWindowFormHome.cpp", TOLV_SLICE(AddHomeRows, TOLV_WINDOW_CONTROLS_HOME), {{"Home"}}},
    {"Return Strings",
     "mainwindow/TolvWindowFormReturnsGlossary.cpp",
     TOLV_SLICE(AddReturnStringsRows, TOLV_WINDOW_CONTROLS_RETURN_STRINGS),
     {{"Return Strings"}}},
    {"Accumulation",
     "mainwindow/TolvWindowFormAccumulationDistribution.cpp",
     TOLV_SLICE(AddAccumulationRows, TOLV_WINDOW_CONTROLS_ACCUMULATION),
     {{"Accumulation"}}},
    {"Distribution",
     "mainwindow/TolvWindowFormAccumulationDistribution.cpp",
     TOLV_SLICE(AddDistributionRows, TOLV_WINDOW_CONTROLS_DISTRIBUTION),
     {{"Distribution"}}},
    {"TolvModeler",
     "mainwindow/TolvWindowFormTolvModeler.cpp",
     TOLV_SLICE(AddTolvModelerRows, TOLV_WINDOW_CONTROLS_TOLVMODELER),
     {{"Tolv Linear", "LinearRadio"}, {"Tolv Random", "RandomRadio"}, {"Tolv Inverse", "InverseRadio"}}},
    {"Detail",
     "mainwindow/TolvWindowFormDetail.cpp",
     TOLV_SLICE(AddDetailRows, TOLV_WINDOW_CONTROLS_DETAIL),
     {{"Detail Linear", "DetailLinearRadio"},
      {"Detail Random", "DetailRandomRadio"},
      {"Detail Inverse", "DetailInverseRadio"}}},
    // Its rows are among the later ones.
    {"Reference Calcs", "mainwindow/TolvWindowFormReferenceCalcs.cpp", {}, {{"Reference Calcs"}}},
    {"Glossary",
     "mainwindow/TolvWindowFormReturnsGlossary.cpp",
     TOLV_SLICE(AddGlossaryRows, TOLV_WINDOW_CONTROLS_GLOSSARY),
     {{"Glossary"}}},
};

// The rows created after every page's own, on many pages: the calculators,
// charts, modeler and slide controls that complete the pages, and the timer.
inline constexpr Slice kLaterSlice = TOLV_SLICE(AddLaterRows, TOLV_WINDOW_CONTROLS_LATER);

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
