// The data file editor's Export and Import commands.
#include "chartdesign/TDataFileEditorDlg.h"
#include "chartdesign/TExportDataFileDlg.h"
#include "chartdesign/TImportDataFileDlg.h"
#include "foundation/DialogBracket.h"

void TDataFileEditorDlg::ExportBtn_Action() { ExportBtnClick(); }

void TDataFileEditorDlg::ImportBtn_Action() { ImportBtnClick(); }

void TDataFileEditorDlg::ExportBtnClick() {
  SaveData();
  ViewConst::DialogStart("ExportDataFileDialog");
  TExportDataFileDlg dialog;
  dialog.Init(fVariableNames, fVariableTypes, fVariableValues);
  ViewConst::ModalScriptShow(dialog);
  ViewConst::DialogEnd(&dialog);
}

// The shown item is loaded again afterwards, after Cancel too.
void TDataFileEditorDlg::ImportBtnClick() {
  SaveData();
  ViewConst::DialogStart("ImportDataFileDialog");
  TImportDataFileDlg dialog;
  dialog.Init(fVariableNames, fVariableTypes, fVariableValues);
  ViewConst::ModalScriptShow(dialog);
  ViewConst::DialogEnd(&dialog);
  LoadData();
}
