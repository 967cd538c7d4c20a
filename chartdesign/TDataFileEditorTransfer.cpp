// The data file editor's Export and Import commands.
#include "chartdesign/TDataFileEditorDlg.h"
#include "chartdesign/TExportDataFileDlg.h"
#include "foundation/DialogBracket.h"

void TDataFileEditorDlg::ExportBtn_Action() { ExportBtnClick(); }

// Import of delimited text is not built yet: the button does nothing.
void TDataFileEditorDlg::ImportBtn_Action() {}

void TDataFileEditorDlg::ExportBtnClick() {
  SaveData();
  ViewConst::DialogStart("ExportDataFileDialog");
  TExportDataFileDlg dialog;
  dialog.Init(fVariableNames, fVariableTypes, fVariableValues);
  ViewConst::ModalScriptShow(dialog);
  ViewConst::DialogEnd(&dialog);
}
