#include "chartdesign/TDataFileEditorDlg.h"

#include <initializer_list>
#include <optional>

#include <QEvent>

#include "chartdesign/ChartBuilderPictures.h"
#include "chartdesign/SeparatorGuard.h"
#include "foundation/Paths.h"
#include "platform/FormRegistry.h"
#include "platform/ListBoxes.h"
#include "platform/UIServices.h"

// The data file editor's window: its form, the handlers of its controls and
// window events, the enabling of the item buttons and the two layouts.

namespace {

const Settings kRightLabel = Settings().Alignment(Align::Right);
const Settings kEditorLabel = Settings().Alignment(Align::Left);

// The full-screen layout leaves the top 80 pixels of the work area free.
constexpr int kFullScreenTop = 80;
constexpr int kDesignWidth = 708;
constexpr int kDesignHeight = 389;

}  // namespace

WindowRecord TDataFileEditorDlg::Layout() {
  WindowRecord r;
  r.width = kDesignWidth;
  r.height = kDesignHeight;
  r.minWidth = 0;
  r.minHeight = 0;
  r.frame = Frame::MovableModal;
  r.title = "Data File Editor";
  r.closeBox = false;
  // Sized by code only: FormResize puts any other size back to its layout.
  r.resizable = true;
  return r;
}

std::vector<ControlRow> TDataFileEditorDlg::CreateControls() {
  using D = TDataFileEditorDlg;
  return {
      {"text field", "NameEdit", "", 0, 305, 13, 383, 23, "", Settings().Tab(0), "",
       {On(Event::TextChange, &D::NameEdit_TextChange)}},
      {"text field", "ValueEdit", "", 0, 305, 78, 219, 22, "", Settings().Tab(1), "", {}},
      {"text field", "UnitsEdit", "", 0, 608, 78, 80, 22, "", Settings().Tab(2), "", {}},
      {"text field", "SizeEdit", "", 0, 608, 45, 80, 22, "", Settings().Tab(3), "",
       {On(Event::TextChange, &D::SizeEdit_TextChange)}},
      {"push button", "OKBtn", "", 0, 619, 353, 69, 20, "OK", Settings().Default().Tab(4), "",
       {On(Event::Action, &D::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 538, 353, 69, 20, "Cancel", Settings().Cancel().Tab(5), "",
       {On(Event::Action, &D::CancelBtn_Action)}},
      {"label", "StaticText1", "", 0, 20, 14, 100, 20, "Data Items:", Settings(kEditorLabel).Tab(6), "", {}},
      {"list box", "NameListBox", "", 0, 20, 38, 230, 296, "",
       Settings().Columns(1).GridLines(1, 1).NoHorizontalScrollBar().RowHeight(20).Tab(7), "",
       {On(Event::Change, &D::NameListBox_Change)}},
      {"push button", "NewNameBtn", "", 0, 20, 353, 61, 20, "New", Settings().Tab(8), "",
       {On(Event::Action, &D::NewNameBtn_Action)}},
      {"push button", "DeleteNameBtn", "", 0, 93, 353, 61, 20, "Delete", Settings().Tab(9), "",
       {On(Event::Action, &D::DeleteNameBtn_Action)}},
      // Export and Import have no commands yet.
      {"push button", "ExportBtn", "", 0, 305, 353, 61, 20, "Export", Settings().Tab(10), "",
       {On(Event::Action, &D::ExportBtn_Action)}},
      {"push button", "ImportBtn", "", 0, 378, 353, 61, 20, "Import", Settings().Tab(11), "",
       {On(Event::Action, &D::ImportBtn_Action)}},
      {"label", "NameLabel", "", 0, 263, 14, 44, 20, "Name:", Settings(kEditorLabel).Tab(12), "", {}},
      {"label", "TypeLabel", "", 0, 263, 48, 44, 20, "Type:", Settings(kEditorLabel).Tab(13), "", {}},
      {"label", "ValueLabel", "", 0, 262, 80, 44, 20, "Value:", Settings(kEditorLabel).Tab(14), "", {}},
      {"label", "DataLabel", "", 0, 262, 113, 44, 20, "Data:", Settings(kEditorLabel).Tab(15), "", {}},
      {"label", "SizeLabel", "", 0, 517, 46, 79, 22, "Dimensions:", Settings(kRightLabel).Tab(16), "", {}},
      {"radio button", "VariableRadio", "", 0, 305, 48, 68, 20, "Variable", Settings().Tab(17), "",
       {On(Event::Action, &D::VariableRadio_Action)}},
      {"radio button", "ArrayRadio", "", 0, 385, 48, 54, 20, "Array", Settings().Tab(18), "",
       {On(Event::Action, &D::ArrayRadio_Action)}},
      {"radio button", "ListRadio", "", 0, 451, 47, 43, 20, "List", Settings().Tab(19), "",
       {On(Event::Action, &D::ListRadio_Action)}},
      {"label", "UnitsLabel", "", 0, 557, 78, 39, 23, "Units:", Settings(kRightLabel).Tab(20), "", {}},
      {"grid control", "Grid", "", 0, 305, 113, 365, 221, "", Settings().Tab(21), "",
       {On(Event::MouseWheel, &D::Grid_MouseWheel)}},
      {"text field", "MyGridEditField", "", 0, 326, 319, 47, 22, "", Settings().Tab(22), "", {}},
      {"scroll bar", "GridYScrollBar", "", 0, 672, 113, 16, 221, "", Settings().Range(0, 100, 0).Steps(1, 20).Tab(23),
       "", {On(Event::ValueChanged, &D::GridYScrollBar_ValueChanged)}},
      {"check box", "FullScreenCheckBox", "", 0, 448, 353, 87, 20, "Full Screen", Settings().Tab(24), "",
       {On(Event::Action, &D::FullScreenCheckBox_Action)}},
      {"bevel button", "UpBtn", "", 0, 262, 278, 22, 22, "", Settings().NoFocus().Tab(25), "",
       {On(Event::Action, &D::UpBtn_Action)}},
      {"bevel button", "DownBtn", "", 0, 262, 312, 22, 22, "", Settings().NoFocus().Tab(26), "",
       {On(Event::Action, &D::DownBtn_Action)}},
      {"push button", "DuplicateNameBtn", "", 0, 166, 353, 84, 20, "Duplicate", Settings().Tab(27), "",
       {On(Event::Action, &D::DuplicateNameBtn_Action)}},
  };
}

const FormRegistration<TDataFileEditorDlg> kDataFileEditorDlgForm("data-file-editor", TDataFileEditorDlg::Layout,
                                                                  TDataFileEditorDlg::CreateControls);

TDataFileEditorDlg::TDataFileEditorDlg()
    : BracketDialog(Layout()),
      fVariableNames(std::make_shared<VyStringList>()),
      fVariableTypes(std::make_shared<VyStringList>()),
      fVariableValues(std::make_shared<VyStringList>()) {
  ChartBuilderPictures::Provide();
  RegisterGridControl();
  BuildForm(CreateControls());
  NameListBox()->setHeaderHidden(true);
  // The form has no focus event for list boxes, nor a key event for text
  // fields: the window watches the two controls itself.
  NameListBox()->installEventFilter(this);
  MyGridEditField()->installEventFilter(this);
  // An element holding the separator would become several elements when
  // stored; the cell editor refuses it as it is typed or pasted.
  new SeparatorGuard(*MyGridEditField(), [this] {
    const std::int64_t row = Grid()->SelectedRow();
    const std::string element = row > 0 ? Grid()->CellValue(1, row) : std::string();
    return SeparatorGuard::Refusal("Element " + element + " of \"" +
                                   ViewConst::CleanName(NameEdit()->text().toStdString()) + "\"");
  });
}

bool TDataFileEditorDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == NameListBox() && event->type() == QEvent::FocusIn) {
    NameListBox_GotFocus();
  } else if (watched == MyGridEditField() && event->type() == QEvent::KeyPress) {
    EventArgs args;
    args.control = watched;
    if (MyGridEditField_KeyDown(args)) return true;
  }
  return BracketDialog::eventFilter(watched, event);
}

void TDataFileEditorDlg::NameEdit_TextChange() {
  if (fSelectedItem < 0) return;
  NameListBox()->SetCell(static_cast<int>(fSelectedItem), 0, ViewConst::CleanName(NameEdit()->text().toStdString()));
}

void TDataFileEditorDlg::SizeEdit_TextChange() { SizeEditChange(); }

void TDataFileEditorDlg::OKBtn_Action() {
  if (!OKBtnClick()) return;
  hide();
  fBtnName = "OKBtn";
}

void TDataFileEditorDlg::CancelBtn_Action() {
  hide();
  fBtnName = "CancelBtn";
}

void TDataFileEditorDlg::NameListBox_GotFocus() {
  SaveData();
  LoadData();
}

void TDataFileEditorDlg::NameListBox_Change() { ListBoxClick(); }
void TDataFileEditorDlg::NewNameBtn_Action() { NewNameBtnClick(); }
void TDataFileEditorDlg::DeleteNameBtn_Action() { DeleteNameBtnClick(); }
void TDataFileEditorDlg::VariableRadio_Action() { ChangeItemType(); }
void TDataFileEditorDlg::ArrayRadio_Action() { ChangeItemType(); }
void TDataFileEditorDlg::ListRadio_Action() { ChangeItemType(); }

// The scroll bar keeps its value within its range; its value-changed event
// makes the grid follow. The wheel event is left unhandled.
bool TDataFileEditorDlg::Grid_MouseWheel(EventArgs& args) {
  GridYScrollBar()->setValue(GridYScrollBar()->value() + args.deltaY);
  return false;
}

// The grid control offers the keys it moves or commits with (Tab, Return,
// Enter, the Up and Down arrows) to the grid before the field sees them;
// this handler only has the window repainted after the key, and lets every
// key go on.
bool TDataFileEditorDlg::MyGridEditField_KeyDown(EventArgs&) {
  update();
  return false;
}

void TDataFileEditorDlg::GridYScrollBar_ValueChanged() { Grid()->ScrollbarYChanged(); }
void TDataFileEditorDlg::FullScreenCheckBox_Action() { FormResize(); }
void TDataFileEditorDlg::UpBtn_Action() { UpBtnClick(); }
void TDataFileEditorDlg::DownBtn_Action() { DownBtnClick(); }
void TDataFileEditorDlg::DuplicateNameBtn_Action() { DuplicateNameBtnClick(); }

// A size change that FormResize made itself, or one that leaves the window
// where FormResize put it, needs no new layout.
void TDataFileEditorDlg::Event_Resized() {
  if (fLayingOut || geometry() == fLaidOut) return;
  FormResize();
}

// Keeping the window under the toolbar may cut its height, and the new
// layout may then raise it again: on a work area too low for the design
// height the two would undo each other. The window settles where
// FormResize put it.
void TDataFileEditorDlg::Event_Moved() {
  if (fLayingOut || geometry() == fLaidOut) return;
  BracketDialog::Event_Moved();
}

void TDataFileEditorDlg::EnableBtns() {
  UpBtn()->SetPictureName("uparrow");
  DownBtn()->SetPictureName("downarrow");
  DeleteNameBtn()->setEnabled(fSelectedItem != -1);
  DuplicateNameBtn()->setEnabled(fSelectedItem != -1);
  const int row = ListBoxes::SelectedRow(*NameListBox());
  UpBtn()->setEnabled(row > 0);
  DownBtn()->setEnabled(row >= 0 && row < NameListBox()->ListCount() - 1);
}

void TDataFileEditorDlg::FormResize() {
  if (fLayingOut) return;
  fLayingOut = true;
  SaveData();
  const QRect area = UI().ScreenAvailableRect();
  const bool full = FullScreenCheckBox()->isChecked();
  const QRect place = full ? QRect(0, kFullScreenTop, area.width(), area.height() - kFullScreenTop)
                           : QRect((area.width() - kDesignWidth) / 2, (area.height() - kDesignHeight) / 2,
                                   kDesignWidth, kDesignHeight);
  SetSize(place.width(), place.height());
  setGeometry(place);
  fLaidOut = geometry();
  const int width = AreaSize().width();
  const int height = AreaSize().height();
  Grid()->ResizeCanvas(width - 343, height - 168);
  const int labels = full ? 240 : 120;
  Grid()->ColumnWidth(1, labels);
  Grid()->ColumnWidth(2, Grid()->width() - labels);
  Grid()->Draw();
  PlaceControls(width, height);
  fLayingOut = false;
}

// The controls that follow the window's right and bottom edges.
void TDataFileEditorDlg::PlaceControls(int width, int height) {
  const auto place = [this](QWidget* control, std::optional<int> left, std::optional<int> top,
                            std::optional<int> w, std::optional<int> h) {
    QRect r = Bounds(control);
    if (left) r.moveLeft(*left);
    if (top) r.moveTop(*top);
    if (w) r.setWidth(*w);
    if (h) r.setHeight(*h);
    SetBounds(control, r);
  };
  place(NameEdit(), {}, {}, width - 325, {});
  place(ValueEdit(), {}, {}, width - 489, {});
  place(NameListBox(), {}, {}, {}, height - 93);
  for (QWidget* button : std::initializer_list<QWidget*>{NewNameBtn(), DeleteNameBtn(), DuplicateNameBtn(), OKBtn(),
                                                         CancelBtn(), ExportBtn(), ImportBtn(), FullScreenCheckBox()})
    place(button, {}, height - 36, {}, {});
  place(CancelBtn(), width - 170, {}, {}, {});
  place(OKBtn(), width - 89, {}, {}, {});
  place(UpBtn(), {}, height - 111, {}, {});
  place(DownBtn(), {}, height - 77, {}, {});
  place(SizeLabel(), width - 191, {}, {}, {});
  place(SizeEdit(), width - 100, {}, {}, {});
  place(UnitsEdit(), width - 100, {}, {}, {});
  place(UnitsLabel(), width - 151, {}, {}, {});
}
