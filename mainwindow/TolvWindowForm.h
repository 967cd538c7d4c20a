#pragma once
#include <vector>

#include "platform/ControlTable.h"

// The main window's form as data: its window record and its control table,
// assembled from slices in a fixed order. Each slice appends its rows in
// creation order and lives in its own file (TolvWindowForm<Slice>.cpp); its
// controls are listed in TolvWindowControls.h.
namespace TolvWindowForm {

using Rows = std::vector<ControlRow>;

// The pages of TabPanel1 as the rows count them, from 1.
enum Page {
  kDisclosurePage = 1,
  kPresentationPage,
  kHomePage,
  kReturnStringsPage,
  kAccumulationPage,
  kDistributionPage,
  kTolvModelerPage,
  kDetailPage,
  kReferenceCalcsPage,
  kGlossaryPage,
};

// Appends the rows of one page of TabPanel1, one call a row, in the order of
// the page's table.
class PageRows {
public:
  PageRows(Rows& rows, Page page) : fRows(rows), fPage(page) {}

  void Add(const char* kind, const char* name, const char* parent, int left, int top, int width, int height,
           const char* text = "", Settings settings = {}, std::vector<EventBinding> events = {});

private:
  Rows& fRows;
  Page fPage;
};

// The settings of a white value cell.
Settings ValueCell();

// Size 1226 x 655 (also the minimum), at most 32000 x 32000, a document
// window titled "Tolv Income Modeler" with close, minimise and zoom boxes.
WindowRecord Record();

// Every slice in order: the window and Disclosure page, Home, Return Strings
// and Glossary, Accumulation and Distribution, TolvModeler, Detail, then the
// controls that follow on every page.
Rows Table();

void AddWindowRows(Rows& rows);
void AddHomeRows(Rows& rows);
void AddReturnsGlossaryRows(Rows& rows);
void AddAccumulationDistributionRows(Rows& rows);
void AddTolvModelerRows(Rows& rows);
void AddDetailRows(Rows& rows);
void AddCalculatorAndChartRows(Rows& rows);

}  // namespace TolvWindowForm
