#pragma once
#include <span>
#include <string>
#include <vector>

#include <QSizeF>

#include "app/ReportCanvas.h"

// The printed report's pages, free of widgets: which entries the saved page
// order names, how many sheets they take, and the text sheets (cover and
// disclosure) with every sheet's footer.
namespace ReportLayout {

inline constexpr int kPageWidth = 720;  // layout width of every sheet
// The height a window page may take of its sheet, below the sheet's top.
inline constexpr double kPageAreaShare = 0.9;
inline constexpr const char* kTitleEntry = "Title & Disclosure";

// How an entry of the report prints.
enum class EntryKind {
  kTitle,       // the cover and the disclosure as text, over the sheets the text needs
  kWindowPage,  // a page of the main window on one sheet
  kGlossary,    // each page of the glossary over the sheets its rows need
};

struct Entry {
  const char* name;
  EntryKind kind;
};

// The report's entries in the page-order dialog's order, the title entry
// first: the one list of them (ReportLayout.cpp). A page of the main window
// names the entries that print it.
std::span<const Entry> Entries();
// The entry of that name ignoring case, nullptr when unknown.
const Entry* FindEntry(const std::string& name);
// The entries' names in their order.
const std::vector<std::string>& EntryNames();
// Position of name in EntryNames() ignoring case, -1 when unknown.
int EntryIndex(const std::string& name);
// The fields of a "|"-joined page order, empty fields left out.
std::vector<std::string> OrderEntries(const std::string& pageOrder);
// Sheets an entry prints: titleSheets for the title entry, glossarySheets
// for the glossary's, 1 for a window page, 0 if unknown.
int EntrySheets(const std::string& name, int titleSheets, int glossarySheets);

// A tall window page (the Glossary's) printed at the layout width, as the
// other pages are, over as many sheets as its rows need. It ends at its last
// break (the bottom of its last row: nothing of the empty part below), and
// a sheet's part ends at the lowest break that fits on the sheet, so no row
// is cut (a row taller than a sheet is). Breaks are the page's rows from the
// top, ascending, in its units. An empty page still takes one sheet, with
// its footer alone.
struct PagePart {
  int top, bottom;
};
std::vector<PagePart> TallPageParts(const ReportCanvas& canvas, QSizeF page, const std::vector<int>& breaks);

// A picture on a sheet has at least this many dots an inch.
inline constexpr double kPictureDotsPerInch = 300;
// The device pixels a unit that a picture needs when a unit of it is drawn
// pointsPerUnit points large.
int PictureRatio(double pointsPerUnit);

// The Home page texts the cover shows.
struct CoverTexts {
  std::string clientNames, advisorName, business, street, city, phone, email;
};

// Draws sheets onto a canvas and numbers them "Page i of n". Everything is
// laid out across kPageWidth, which sits in the middle of a wider sheet.
class Printer {
public:
  // The page number and total are the caller's, so they outlive a printer.
  Printer(ReportCanvas& canvas, int& pageNumber, int& pageTotal)
      : fPageNumber(pageNumber), fPageTotal(pageTotal), fCanvas(canvas) {}

  int& fPageNumber;      // printed by the next footer
  int& fPageTotal;       // printed after "of"
  bool fFailed = false;  // a sheet could not be begun

  static std::string FooterLine();

  // The layout's left edge on the sheet (0 on a sheet narrower than the layout).
  int Left() const;

  // The footer of the current sheet, in regular weight; counts the sheet.
  void PageNumber();
  void NextSheet();
  // A window page, in its own proportions, as large as the layout width and
  // the page area below the sheet's top allow, centred on the sheet; then
  // the footer.
  void WindowPage(const ReportPage& page);
  // The parts of a tall window page (TallPageParts), one on each sheet from
  // the current one, each with its footer.
  void TallWindowPage(const ReportPage& page, const std::vector<int>& breaks);
  // The cover, then the disclosure flowed over as many sheets as it needs;
  // the icon is drawn at its deviceIndependentSize, fitted to its square.
  void TitlePage(const CoverTexts& texts, const QImage* icon);
  void TitleCover(const CoverTexts& texts, const QImage* icon);
  void TitleTopHeader(const std::string& text, int x, int& y, bool breakAllowed);
  void TitleHeader(const std::string& text, int x, int& y, bool breakAllowed);
  void TitleBody(const std::string& text, int x, int& y, bool breakAllowed);

private:
  // Text at x across the layout, y down the sheet.
  void Text(const std::string& text, double x, double y);
  void Centred(const std::string& text, double baseline);
  void CentredNames(const std::string& text, int baseline);
  void BeginFlowSheet(int& y);
  void BreakBeforeHeading(int& y, int advance, bool breakAllowed);
  void BreakAfterParagraph(int& y, bool breakAllowed);

  ReportCanvas& fCanvas;
};

// Sheets the title entry takes on this canvas (its sheet size, fonts and the
// current disclosure), found by laying it out without drawing.
int TitleSheets(ReportCanvas& canvas, const CoverTexts& texts);

// The page total of a page order: the measured title sheets, 1 for each
// window page entry, the measured glossary sheets for the Glossary.
int PageTotal(const std::string& pageOrder, int titleSheets, int glossarySheets);

}  // namespace ReportLayout
