// The report page-order dialog: its form, the filling of its two lists from
// the saved order, the four moves and the saving of the printed list.
#include "dialogs/PrintReportDlg.h"

#include <QPainter>
#include <QPolygon>

#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "app/ReportLayout.h"
#include "foundation/Fields.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "platform/FormBevelButton.h"
#include "platform/FormListBox.h"
#include "platform/FormRegistry.h"
#include "platform/ListBoxes.h"
#include "platform/ResourcePictures.h"

namespace {

// Square, so that one triangle drawn about the centre fits in all four directions: no coordinate
// of its corners is more than 6 from the centre, and the edge is 7 away.
constexpr int kArrowSize = 14;

WindowRecord PrintReportWindow() {
  WindowRecord r;
  r.width = 598;
  r.height = 432;
  r.frame = Frame::MovableModal;
  r.title = "Print Report";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

// An arrow pointing the way its button moves a page: a filled triangle,
// turned by quarter turns from the one pointing right.
QImage DrawArrow(int quarterTurns) {
  QImage image(kArrowSize, kArrowSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The origin moves to the middle before the turn. Painter transformations apply to what is drawn
  // afterwards, so without this step the triangle would turn about the top left corner and leave
  // the picture.
  painter.translate(kArrowSize / 2.0, kArrowSize / 2.0);
  // With y pointing down, a positive angle turns clockwise: one quarter turn takes the tip from
  // (6, 0) to (0, 6), which is down, two take it left and three up.
  painter.rotate(90.0 * quarterTurns);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 110, 210));
  painter.drawPolygon(QPolygonF({QPointF(-5, -6), QPointF(6, 0), QPointF(-5, 6)}));
  return image;
}

// The names here must stay the same as those the ArrowButton rows in FormRows give. The
// constructor calls this before BuildForm, so the pictures are registered before the buttons are
// built.
void ProvideArrowPictures() {
  ResourcePictures::Provide("toolrightarrowon.png", [] { return DrawArrow(0); });
  ResourcePictures::Provide("tooldownarrowon.png", [] { return DrawArrow(1); });
  ResourcePictures::Provide("toolleftarrowon.png", [] { return DrawArrow(2); });
  ResourcePictures::Provide("tooluparrowon.png", [] { return DrawArrow(3); });
}

Settings PageListSettings() { return Settings().Columns(1).RowHeight(20).GridLines(1, 1).NoHorizontalScrollBar(); }

// The name given here is also the one EnableBtns uses to show or hide the button.
ControlRow ArrowButton(const char* name, int left, int top, const char* picture, void (PrintReportDlg::*click)()) {
  return {"bevel button", name, "", 0, left, top, 22, 22, "", Settings().NoFocus(), picture,
          {On(Event::Action, click)}};
}

// takeTopLevelItem hands the item over to the caller, so it is deleted here. For a row that does
// not exist it returns null, and the delete does nothing.
void RemoveRow(FormListBox& list, int row) { delete list.takeTopLevelItem(row); }

}  // namespace

// Controls can be looked up only after BuildForm has made them, so list and palette settings
// follow it. The lists stay empty until the opener calls Load.
PrintReportDlg::PrintReportDlg() : FormWindow(PrintReportWindow()) {
  ProvideArrowPictures();
  BuildForm(FormRows());
  UnprintedList().setHeaderHidden(true);
  PrintedList().setHeaderHidden(true);
  auto* left = Control<FormBevelButton>("LeftBtn");
  QPalette palette = left->palette();
  palette.setColor(QPalette::Button, Qt::black);
  palette.setColor(QPalette::Window, Qt::black);
  left->setPalette(palette);
  left->setAutoFillBackground(true);
}

// Both lists report a change of selection to the same handler, since the buttons depend on the two
// selections together.
std::vector<ControlRow> PrintReportDlg::FormRows() {
  return {
      {"push button", "OkBtn", "", 0, 464, 392, 80, 20, "Print", Settings().Default().Tab(0), "",
       {On(Event::Action, &PrintReportDlg::OkBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 372, 392, 80, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &PrintReportDlg::CancelBtn_Action)}},
      {"list box", "UnprintedListbox", "", 0, 20, 51, 256, 329, "", PageListSettings().Tab(2), "",
       {On(Event::Change, &PrintReportDlg::EnableBtns)}},
      {"list box", "PrintedListbox", "", 0, 288, 51, 256, 329, "", PageListSettings().Tab(3), "",
       {On(Event::Change, &PrintReportDlg::EnableBtns)}},
      ArrowButton("RightBtn", 288, 20, "toolrightarrowon.png", &PrintReportDlg::RightBtnClick),
      ArrowButton("LeftBtn", 253, 20, "toolleftarrowon.png", &PrintReportDlg::LeftBtnClick),
      ArrowButton("DownBtn", 556, 229, "tooldownarrowon.png", &PrintReportDlg::DownBtnClick),
      ArrowButton("UpBtn", 556, 195, "tooluparrowon.png", &PrintReportDlg::UpBtnClick),
      {"label", "Label1", "", 0, 93, 28, 117, 20, "Unprinted Pages", Settings().Alignment(Align::Left), "", {}},
      {"label", "Label2", "", 0, 372, 28, 100, 20, "Printed Pages", Settings().Alignment(Align::Left), "", {}},
  };
}

const FormRegistration<PrintReportDlg> kPrintReportDlgForm("print-report", PrintReportWindow,
                                                           PrintReportDlg::FormRows);

// Joined once, on the first call, and kept for the program's life, so the returned reference stays
// valid. The separator goes before each name but the first: A, B and C give "A|B|C".
const std::string& PrintReportDlg::ReportPageNames() {
  static const std::string names = [] {
    std::string joined;
    for (const std::string& name : ReportLayout::EntryNames()) joined += (joined.empty() ? "" : "|") + name;
    return joined;
  }();
  return names;
}

// The dialog is only hidden, so its lists are still there for the opener to call Save after
// reading fBtnName.
void PrintReportDlg::OkBtn_Action() {
  fBtnName = "OkBtn";
  hide();
}

void PrintReportDlg::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

FormListBox& PrintReportDlg::UnprintedList() const { return *Control<FormListBox>("UnprintedListbox"); }

FormListBox& PrintReportDlg::PrintedList() const { return *Control<FormListBox>("PrintedListbox"); }

// Membership is a search for the name anywhere in the saved text: no page
// name holds another or a "|", so the names Save writes never match falsely.
void PrintReportDlg::Load() {
  // Rows are only added and the lists are not cleared first, so a second call on the same dialog
  // would show each page twice.
  const std::string& names = ReportPageNames();
  const std::int64_t count = ViewConst::CountFields(names, "|");
  for (std::int64_t field = 1; field <= count; ++field) {
    const std::string name = ViewConst::NthField(names, "|", field);
    // Pos counts from 1 and gives 0 for no match. The title entry needs no match: with an empty
    // saved order it alone is printed and the other pages start as unprinted.
    const bool printed = Utf8::EqualsIgnoreCase(name, ReportLayout::kTitleEntry) ||
                         ViewConst::Pos(name, GlobalModule::fPrintPageOrder) > 0;
    (printed ? PrintedList() : UnprintedList()).AddRow(name);
  }
  if (UnprintedList().ListCount() > 0) ListBoxes::SelectRow(UnprintedList(), 0);
}

void PrintReportDlg::Save() {
  std::string order;
  FormListBox& printed = PrintedList();
  for (int row = 0; row < printed.ListCount(); ++row) order += printed.Cell(row, 0) + "|";
  // Each row added its name and a "|", so "A|B|" becomes "A|B". The check matters because pop_back
  // on an empty string is undefined.
  if (!order.empty()) order.pop_back();
  GlobalModule::fPrintPageOrder = order;
  GlobalModule::PreferenceWrite();
}

// Row 0 is the title page, which neither moves nor leaves. With four printed rows, row 1 can go
// down or left but not up, and row 3 can go up or left but not down. No selection is -1, which
// hides all three buttons of that list.
void PrintReportDlg::EnableBtns() {
  const int row = ListBoxes::SelectedRow(PrintedList());
  const int rows = PrintedList().ListCount();
  ShowButton("UpBtn", row > 1);
  ShowButton("DownBtn", row > 0 && row < rows - 1);
  ShowButton("LeftBtn", row > 0);
  ShowButton("RightBtn", ListBoxes::SelectedRow(UnprintedList()) != -1);
}

void PrintReportDlg::RightBtnClick() {
  FormListBox& unprinted = UnprintedList();
  const int row = ListBoxes::SelectedRow(unprinted);
  // The name is copied out before the row is deleted; the page then joins the end of the printed
  // list.
  const std::string name = unprinted.Cell(row, 0);
  RemoveRow(unprinted, row);
  PrintedList().AddRow(name);
  // Selecting the first remaining page lets repeated clicks move one page after another. Once the
  // list is empty nothing is selected, and EnableBtns hides this button.
  if (unprinted.ListCount() > 0) ListBoxes::SelectRow(unprinted, 0);
  EnableBtns();
}

// The page goes to the end of the unprinted list, not to its canonical place.
void PrintReportDlg::LeftBtnClick() {
  FormListBox& printed = PrintedList();
  const int row = ListBoxes::SelectedRow(printed);
  const std::string name = printed.Cell(row, 0);
  RemoveRow(printed, row);
  UnprintedList().AddRow(name);
  // The last printed page is selected next. When only the title is left that is row 0, and the
  // left, up and down buttons disappear.
  if (printed.ListCount() > 0) ListBoxes::SelectRow(printed, printed.ListCount() - 1);
  EnableBtns();
}

// A row moved by one place trades texts with its neighbour.
void PrintReportDlg::UpBtnClick() {
  FormListBox& printed = PrintedList();
  const int row = ListBoxes::SelectedRow(printed);
  const std::string name = printed.Cell(row, 0);
  // The button shows only from row 2 on, so row - 1 is at least 1 and the title keeps its place.
  printed.SetCell(row, 0, printed.Cell(row - 1, 0));
  printed.SetCell(row - 1, 0, name);
  // The selection follows the moved page, so further clicks carry the same page on.
  ListBoxes::SelectRow(printed, row - 1);
  EnableBtns();
}

// Needs a row below the selected one, which EnableBtns ensures by hiding the button on the last
// row.
void PrintReportDlg::DownBtnClick() {
  FormListBox& printed = PrintedList();
  const int row = ListBoxes::SelectedRow(printed);
  const std::string name = printed.Cell(row, 0);
  printed.SetCell(row, 0, printed.Cell(row + 1, 0));
  printed.SetCell(row + 1, 0, name);
  ListBoxes::SelectRow(printed, row + 1);
  EnableBtns();
}

void PrintReportDlg::ShowButton(const char* name, bool shown) { Control<QWidget>(name)->setVisible(shown); }
