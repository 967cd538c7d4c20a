#include <algorithm>
#include <vector>

#include <QApplication>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "app/UserMessage.h"
#include "dialogs/PrintReportDlg.h"
#include "foundation/Utf8.h"
#include "mainwindow/ReportPdfFile.h"
#include "mainwindow/ReportPrinterCanvas.h"
#include "mainwindow/ReportWindowState.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/FormListBox.h"
#include "platform/RadioButtons.h"
#include "platform/ResourcePictures.h"
#include "platform/TabPanel.h"
#include "platform/UIServices.h"
#include "platform/WindowStand.h"
#include "platform/WidgetDrawing.h"

namespace {

constexpr int kGlossaryPrintHeight = 1626;
constexpr int kPageTabsHeight = 34;  // the panel's tab row, left off the sheet
constexpr int kPrintRowHeight = 20, kScreenRowHeight = 16;

// The pages laid out at the print size whatever the desktop lets the window
// have: a compositor may answer with a smaller, maximized or tiled window,
// before or while the report prints, and the sheets counted and the sheets
// printed must come from one layout. The window itself is asked for that
// size only where the desktop lets it decide its size (not while it holds
// it maximized or full screen), and no larger than the desktop would grant
// without moving it.
void LayOutForPrinting(TolvWindow& window, int height) {
  const QSize area(TolvWindow::kReportWidth, height);
  window.HoldAreaSize(area);
  if (WindowStand::HeldByDesktop(window)) return;
  const QSize menuBar(0, window.DesignedArea()->y());
  const QSize asked = WindowStand::Fitting(window, area + menuBar) - menuBar;
  window.SetSize(asked.width(), asked.height());
}

// Pending resizes and paints run, so a page shows what was just switched.
void SettleWindow(QWidget& window) {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  window.repaint();
}

// TabPanel1 as the screen shows it, without its tab row: the whole page at
// the size printing gave it, its controls drawn onto the sheet (text stays
// text, lines stay lines), on the paper where the page has no control.
ReportPage PanelPage(QWidget& window, QWidget& panel) {
  SettleWindow(window);
  return {QSizeF(panel.size()), [&panel](QPainter& painter, const QRectF& part, qreal pixelRatio) {
            const QRegion shown(part.toAlignedRect().translated(0, kPageTabsHeight));
            RenderWidgetAsDrawing(panel, painter, QPoint(0, -kPageTabsHeight), shown, QWidget::DrawChildren,
                                  pixelRatio);
          }};
}

// Every table from its first row and column, whatever the screen's scroll
// bars held: a client's report leaves out none of the ages and first years.
// Each bar's handler scrolls its grid; the report puts the bars back.
void ShowTablesFromTheirStart(const QWidget& window) {
  for (QScrollBar* bar : ReportWindowState::TableScrollBars(window)) bar->setValue(bar->minimum());
}

// Where the panel's page may be cut: below each row of the list, in the
// page's rows.
std::vector<int> RowBottoms(const QTreeWidget& list, const QWidget& panel) {
  std::vector<int> bottoms;
  for (int row = 0; row < list.topLevelItemCount(); ++row) {
    const QRect rect = list.visualItemRect(list.topLevelItem(row));
    bottoms.push_back(list.viewport()->mapTo(&panel, QPoint(0, rect.bottom() + 1)).y() - kPageTabsHeight);
  }
  return bottoms;
}

}  // namespace

TolvWindow::ReportCanvasFactory& TolvWindow::ReportCanvasMaker() {
  static ReportCanvasFactory maker = [](QPrinter& printer) -> std::unique_ptr<ReportCanvas> {
    return std::make_unique<ReportPrinterCanvas>(printer);
  };
  return maker;
}

void TolvWindow::PrintReportBtn_Action() { doPrintReportBtn(); }

// The report: the chosen pages in the saved order on a landscape job, every
// sheet numbered against the real sheet count. A cancelled print dialog
// prints and reports nothing; a failed job is reported as such.
void TolvWindow::doPrintReportBtn() {
  fPrintPageNumber = 1;
  PrintReportDlg dialog;
  dialog.Load();
  dialog.EnableBtns();
  UI().RunModal(dialog);
  if (!Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) return;
  dialog.Save();
  GlobalModule::PreferenceWrite();

  ReportWindowState saved(*this);
  LayOutForPrinting(*this, kReportHeight);
  SettleWindow(*this);
  QPrinter printer;
  PrepareReportPrinter(printer);
  doPrintBegin();
  const bool accepted = UI().PrintDialog(printer);
  std::string failure;
  if (accepted) {
    ReportPdfFile pdf(printer);
    const auto canvas = pdf.Ready() ? ReportCanvasMaker()(printer) : nullptr;
    if (!canvas || !canvas->Opened()) {
      failure = pdf.Failure();
    } else {
      ReportLayout::Printer g(*canvas, fPrintPageNumber, fPrintPageTotal);
      const auto entries = ReportLayout::OrderEntries(GlobalModule::fPrintPageOrder);
      const bool glossary = std::any_of(entries.begin(), entries.end(), [](const std::string& name) {
        const ReportLayout::Entry* entry = ReportLayout::FindEntry(name);
        return entry && entry->kind == ReportLayout::EntryKind::kGlossary;
      });
      fPrintPageTotal = ReportLayout::PageTotal(GlobalModule::fPrintPageOrder,
                                                ReportLayout::TitleSheets(*canvas, ReportCoverTexts()),
                                                glossary ? GlossarySheets(*canvas) : 0);
      for (size_t i = 0; i < entries.size() && !g.fFailed; ++i) {
        if (i > 0) g.NextSheet();
        doPrintPage(entries[i], g);
      }
      // Qt's PDF writer tells of a full disk only by a sheet it cannot begin;
      // the file it left says why.
      const bool written = printer.printerState() == QPrinter::Active;
      if (!canvas->Finish() || g.fFailed) {
        failure = written && pdf.CutShort() ? pdf.Failure()
                                            : "The report could not be printed: the printer did not take every page.";
      } else if (!pdf.Keep()) {
        failure = pdf.Failure();
      }
    }
  }
  doPrintEnd();
  TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kHomePage));
  saved.Restore();
  SettleWindow(*this);
  if (!accepted) return;
  if (!failure.empty()) {
    GlobalModule::ShowMessage(failure);
    return;
  }
  UI().Beep();
  GlobalModule::ShowMessage("Tolv Printing Completed");
}

// The entry's page shown, with its return sequence where it has one, as the
// person would show it; an entry no page prints draws nothing.
void TolvWindow::doPrintPage(const std::string& name, ReportLayout::Printer& g) {
  const ReportLayout::Entry* entry = ReportLayout::FindEntry(name);
  const auto page = TolvWindowForm::PageOfEntry(name);
  if (!entry || !page) return;
  TabPanel1()->SetValue(TolvWindowForm::PanelValue(page->page));
  if (auto* radio = page->radio ? Control<QRadioButton>(page->radio) : nullptr) RadioButtons::SetValue(*radio, true);
  switch (entry->kind) {
    case ReportLayout::EntryKind::kTitle:
      doPrintTitlePage(g);
      break;
    case ReportLayout::EntryKind::kWindowPage:
      doPrintPageImage(g);
      break;
    case ReportLayout::EntryKind::kGlossary:
      doPrintGlossary(g);
      break;
  }
}

void TolvWindow::doPrintPageImage(ReportLayout::Printer& g) {
  ShowTablesFromTheirStart(*this);
  g.WindowPage(PanelPage(*this, *TabPanel1()));
}

void TolvWindow::doPrintGlossary(ReportLayout::Printer& g) {
  bool first = true;
  ForEachGlossaryPage([&](const std::vector<int>& breaks) {
    if (!first) g.NextSheet();
    first = false;
    if (!g.fFailed) g.TallWindowPage(PanelPage(*this, *TabPanel1()), breaks);
    return !g.fFailed;
  });
}

int TolvWindow::GlossarySheets(const ReportCanvas& canvas) {
  int sheets = 0;
  ForEachGlossaryPage([&](const std::vector<int>& breaks) {
    sheets += static_cast<int>(ReportLayout::TallPageParts(canvas, QSizeF(TabPanel1()->size()), breaks).size());
    return true;
  });
  return sheets;
}

// At the Glossary's print size, each glossary page shown in turn with the
// rows where it may be cut, until visit answers false.
void TolvWindow::ForEachGlossaryPage(const std::function<bool(const std::vector<int>& breaks)>& visit) {
  LayOutForPrinting(*this, kGlossaryPrintHeight);
  TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kGlossaryPage));
  for (int page = 0; page < GlossaryTabPanel()->PageCount(); ++page) {
    GlossaryTabPanel()->SetValue(page);
    SettleWindow(*this);
    const auto* list = GlossaryTabPanel()->Page(page)->findChild<FormListBox*>();
    if (!visit(list ? RowBottoms(*list, *TabPanel1()) : std::vector<int>{})) break;
  }
  LayOutForPrinting(*this, kReportHeight);
}

// The icon sharp enough for its place on the cover, a unit a point.
void TolvWindow::doPrintTitlePage(ReportLayout::Printer& g) {
  const QImage icon = ResourcePictures::GetSharp("TolvIcon", ReportLayout::PictureRatio(1));
  g.TitlePage(ReportCoverTexts(), icon.isNull() ? nullptr : &icon);
}

ReportLayout::CoverTexts TolvWindow::ReportCoverTexts() const {
  auto text = [](const QLabel* label) { return label->text().toStdString(); };
  return {text(ClientNamesLabel()),    text(AdvisorNameLabel()),  text(AdvisorBusinessLabel()),
          text(AdvisorStreetLabel()),  text(AdvisorCityLabel()),  text(AdvisorPhoneLabel()),
          text(AdvisorEmailLabel())};
}

void TolvWindow::doPrintBegin() { ReturnListbox()->SetDefaultRowHeight(kPrintRowHeight); }

void TolvWindow::doPrintEnd() { ReturnListbox()->SetDefaultRowHeight(kScreenRowHeight); }
