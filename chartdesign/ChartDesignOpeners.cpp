#include "chartdesign/ChartDesignOpeners.h"

#include <memory>

#include "chart/ChartDesignRegistry.h"
#include "chartdesign/TChartBuilder.h"
#include "chartdesign/TDataFileEditorDlg.h"
#include "chartdesign/TManageDataFilesDlg.h"
#include "foundation/DialogBracket.h"
#include "platform/UIServices.h"

namespace {

class TChartDesignDialogs : public ChartDesignDialogs {
public:
  // The manager, too, is shown without the dialog bracket.
  void ManageDataFiles() override {
    TManageDataFilesDlg manager;
    UI().RunModal(manager);
  }

  // The chart builder is shown with the plain modal show, without the
  // dialog bracket.
  void BuildChart(const std::string& name, std::string& btnName, std::string& fileName) override {
    TChartBuilder builder;
    builder.Init(name);
    UI().RunModal(builder);
    btnName = builder.fBtnName;
    fileName = builder.fFileName;
  }

  void EditDataFile(const std::string& path) override {
    ViewConst::DialogStart("DataFileEditorDlg");
    TDataFileEditorDlg editor;
    editor.Init(path);
    ViewConst::ModalScriptShow(editor);
    ViewConst::DialogEnd(&editor);
  }
};

}  // namespace

void RegisterChartDesignDialogs() { ChartDesignRegistry::Register(std::make_unique<TChartDesignDialogs>()); }
