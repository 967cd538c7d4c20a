#pragma once
#include <cstdint>
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>

#include "chart/XMLModule.h"
#include "chartdesign/BracketDialog.h"
#include "grid/VyGrid.h"
#include "platform/FormBevelButton.h"
#include "platform/FormListBox.h"

// The modal "Data File Editor": the items of one chart data file, listed on
// the left, the selected one shown on the right (name, kind, size, units,
// value, and a grid of the elements of an array or list). The window works
// on a copy of the items in memory and writes the file only on OK.
// The window, its handlers and its layout are in TDataFileEditorDlg.cpp;
// opening, showing, storing and writing the items in TDataFileEditorItems.cpp;
// kinds and sizes in TDataFileEditorKinds.cpp; the item list commands in
// TDataFileEditorList.cpp.
class TDataFileEditorDlg : public BracketDialog {
public:
  // The window settings and the controls in creation order.
  static WindowRecord Layout();
  static std::vector<ControlRow> CreateControls();

  TDataFileEditorDlg();

  // An array or list holds at most this many elements: the grid holds one
  // row per element, and a larger item is shown by its name and units only.
  static constexpr std::int64_t kMaxElements = 100000;

  QLineEdit* NameEdit() const { return Control<QLineEdit>("NameEdit"); }
  QLineEdit* ValueEdit() const { return Control<QLineEdit>("ValueEdit"); }
  QLineEdit* UnitsEdit() const { return Control<QLineEdit>("UnitsEdit"); }
  QLineEdit* SizeEdit() const { return Control<QLineEdit>("SizeEdit"); }
  QPushButton* OKBtn() const { return Control<QPushButton>("OKBtn"); }
  QPushButton* CancelBtn() const { return Control<QPushButton>("CancelBtn"); }
  QLabel* StaticText1() const { return Control<QLabel>("StaticText1"); }
  FormListBox* NameListBox() const { return Control<FormListBox>("NameListBox"); }
  QPushButton* NewNameBtn() const { return Control<QPushButton>("NewNameBtn"); }
  QPushButton* DeleteNameBtn() const { return Control<QPushButton>("DeleteNameBtn"); }
  QPushButton* ExportBtn() const { return Control<QPushButton>("ExportBtn"); }
  QPushButton* ImportBtn() const { return Control<QPushButton>("ImportBtn"); }
  QLabel* NameLabel() const { return Control<QLabel>("NameLabel"); }
  QLabel* TypeLabel() const { return Control<QLabel>("TypeLabel"); }
  QLabel* ValueLabel() const { return Control<QLabel>("ValueLabel"); }
  QLabel* DataLabel() const { return Control<QLabel>("DataLabel"); }
  QLabel* SizeLabel() const { return Control<QLabel>("SizeLabel"); }
  QRadioButton* VariableRadio() const { return Control<QRadioButton>("VariableRadio"); }
  QRadioButton* ArrayRadio() const { return Control<QRadioButton>("ArrayRadio"); }
  QRadioButton* ListRadio() const { return Control<QRadioButton>("ListRadio"); }
  QLabel* UnitsLabel() const { return Control<QLabel>("UnitsLabel"); }
  VyGrid* Grid() const { return Control<VyGrid>("Grid"); }
  QLineEdit* MyGridEditField() const { return Control<QLineEdit>("MyGridEditField"); }
  QScrollBar* GridYScrollBar() const { return Control<QScrollBar>("GridYScrollBar"); }
  QCheckBox* FullScreenCheckBox() const { return Control<QCheckBox>("FullScreenCheckBox"); }
  FormBevelButton* UpBtn() const { return Control<FormBevelButton>("UpBtn"); }
  FormBevelButton* DownBtn() const { return Control<FormBevelButton>("DownBtn"); }
  QPushButton* DuplicateNameBtn() const { return Control<QPushButton>("DuplicateNameBtn"); }

  // Control handlers.
  void NameEdit_TextChange();
  void SizeEdit_TextChange();
  void OKBtn_Action();
  void CancelBtn_Action();
  void NameListBox_GotFocus();
  void NameListBox_Change();
  void NewNameBtn_Action();
  void DeleteNameBtn_Action();
  void VariableRadio_Action();
  void ArrayRadio_Action();
  void ListRadio_Action();
  bool Grid_MouseWheel(EventArgs& args);
  bool MyGridEditField_KeyDown(EventArgs& args);
  void GridYScrollBar_ValueChanged();
  void FullScreenCheckBox_Action();
  void UpBtn_Action();
  void DownBtn_Action();
  void DuplicateNameBtn_Action();
  void Event_Resized();
  void ExportBtn_Action();
  void ImportBtn_Action();

  // Opening, showing and storing the items.
  void Init(const std::string& path);
  void LoadData();
  void SaveData();
  void ListBoxClick();
  // Writes array and list items to a delimited text file.
  void ExportBtnClick();
  // Reads delimited text into existing elements of array and list items.
  void ImportBtnClick();
  // Stores the shown item and writes the file; false, with the window to
  // stay open, when the items would not read back as they are, the file
  // could not be read when the editor opened it, or the write failed (each
  // reported).
  bool OKBtnClick();

  // Kinds and sizes.
  void ChangeItemType();
  void SizeEditChange();
  void ArraySizeChanged();
  void ListLengthChanged();
  void HideAllFields();

  // The item list commands.
  void NewNameBtnClick();
  void DeleteNameBtnClick();
  void DuplicateNameBtnClick();
  void UpBtnClick();
  void DownBtnClick();

  void EnableBtns();
  void FormResize();

  VyStringListPtr fVariableNames;
  VyStringListPtr fVariableTypes;
  VyStringListPtr fVariableValues;
  std::int64_t fSelectedItem = -1;  // row of the shown item, -1 for none
  std::string fFileName;
  bool fCtrlEnabled = false;

protected:
  void Event_Moved() override;
  void AreaResized() override { Event_Resized(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Shows the array or list item k; false, showing nothing of it, when its
  // size is over kMaxElements.
  bool ShowSizedItem(std::int64_t k, bool isArray);
  // The element count the size text asks for is refused when over
  // kMaxElements: reported, and SizeEdit goes back to its last accepted text.
  bool AcceptSize(std::int64_t count);
  // The value of the grid's element column, rows joined by kElementSeparator.
  std::string GridValue();
  // A message naming the first item that would not read back as stored; ""
  // when there is none (a file too large to read is refused by the writer).
  std::string WriteProblem() const;
  // The message that the file, which stands there, could not be read and is
  // not replaced; "" when it was read or stood nowhere.
  std::string UnreadFileMessage() const;
  void SwapWithRow(std::int64_t neighbour);
  void PlaceControls(int width, int height);

  bool fShownOpaque = false;  // the shown item is stored by its name alone
  bool fShownVariable = false;  // the shown item was read as a variable
  std::string fAcceptedSize;  // SizeEdit's last text within kMaxElements
  std::string fReadProblem;   // why the file could not be read at Init; "" when it was
  bool fLayingOut = false;    // FormResize is placing the window
  QRect fLaidOut;             // the window's place after the last FormResize
};
