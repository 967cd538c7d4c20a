#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>

#include "chart/TItemStyle.h"
#include "chart/VyChart.h"
#include "chart/XMLModule.h"
#include "chartdesign/BracketDialog.h"
#include "foundation/StrList.h"
#include "platform/Canvas.h"
#include "platform/FormBevelButton.h"
#include "platform/FormRectangle.h"
#include "platform/Picture.h"


// The modal "Chart Builder": the window in which the user designs one chart
// definition file of the chart folder, with a live preview. Its form is
// built at creation; every control event forwards to one of its methods.
// The work is spread over files by topic: the window and its handlers here
// and in TChartBuilderForm.cpp, the control states in
// TChartBuilderControls.cpp, the opening, the preview and the file popups in
// TChartBuilderOpening.cpp, styles, colours, chart type and picture in
// TChartBuilderLook.cpp, the run list in TChartBuilderRuns.cpp and its
// editing in TChartBuilderRunEdits.cpp, loading in TChartBuilderLoad.cpp and
// saving in TChartBuilderSave.cpp. The work methods are virtual, so that a
// test can see which one an event reaches.
class TChartBuilder : public BracketDialog {
public:
  // The window settings and the controls in creation order.
  static WindowRecord Layout();
  static std::vector<ControlRow> CreateControls();

  TChartBuilder();

  // One accessor per control, in the order of creation.
  QPushButton* OKBtn() const { return Control<QPushButton>("OKBtn"); }
  QPushButton* CancelBtn() const { return Control<QPushButton>("CancelBtn"); }
  QLabel* StaticText1() const { return Control<QLabel>("StaticText1"); }
  QLabel* StaticText2() const { return Control<QLabel>("StaticText2"); }
  QRadioButton* VariableRadio() const { return Control<QRadioButton>("VariableRadio"); }
  QRadioButton* ArrayRadio() const { return Control<QRadioButton>("ArrayRadio"); }
  FormBevelButton* TableVariableBtn() const { return Control<FormBevelButton>("TableVariableBtn"); }
  FormBevelButton* ColumnVariableBtn() const { return Control<FormBevelButton>("ColumnVariableBtn"); }
  FormBevelButton* PieBtn() const { return Control<FormBevelButton>("PieBtn"); }
  FormBevelButton* LineBtn() const { return Control<FormBevelButton>("LineBtn"); }
  FormBevelButton* TableBtn() const { return Control<FormBevelButton>("TableBtn"); }
  FormBevelButton* ColumnBtn() const { return Control<FormBevelButton>("ColumnBtn"); }
  FormBevelButton* AreaBtn() const { return Control<FormBevelButton>("AreaBtn"); }
  QLabel* StaticText3() const { return Control<QLabel>("StaticText3"); }
  QComboBox* FileNamePopup() const { return Control<QComboBox>("FileNamePopup"); }
  QLabel* StaticText4() const { return Control<QLabel>("StaticText4"); }
  QComboBox* DataFilePopup() const { return Control<QComboBox>("DataFilePopup"); }
  QLabel* StaticText5() const { return Control<QLabel>("StaticText5"); }
  QLineEdit* ChartTitleEdit() const { return Control<QLineEdit>("ChartTitleEdit"); }
  QPushButton* ChartTitleStyleBtn() const { return Control<QPushButton>("ChartTitleStyleBtn"); }
  QLabel* StaticText6() const { return Control<QLabel>("StaticText6"); }
  QLineEdit* HorizontalLabelEdit() const { return Control<QLineEdit>("HorizontalLabelEdit"); }
  QPushButton* HorizontalLabelStyleBtn() const { return Control<QPushButton>("HorizontalLabelStyleBtn"); }
  QLabel* StaticText7() const { return Control<QLabel>("StaticText7"); }
  QLineEdit* VerticalLabelEdit() const { return Control<QLineEdit>("VerticalLabelEdit"); }
  QPushButton* VerticalLabelStyleBtn() const { return Control<QPushButton>("VerticalLabelStyleBtn"); }
  QGroupBox* PictureGroupBox() const { return Control<QGroupBox>("PictureGroupBox"); }
  QRadioButton* NoneRadio() const { return Control<QRadioButton>("NoneRadio"); }
  QRadioButton* TopLeftRadio() const { return Control<QRadioButton>("TopLeftRadio"); }
  QRadioButton* TopRightRadio() const { return Control<QRadioButton>("TopRightRadio"); }
  QRadioButton* BottomLeftRadio() const { return Control<QRadioButton>("BottomLeftRadio"); }
  QRadioButton* BottomRightRadio() const { return Control<QRadioButton>("BottomRightRadio"); }
  QCheckBox* StretchCheckBox() const { return Control<QCheckBox>("StretchCheckBox"); }
  QPushButton* ImageBtn() const { return Control<QPushButton>("ImageBtn"); }
  Canvas* Image() const { return Control<Canvas>("Image"); }
  QLabel* RunListBoxLabel() const { return Control<QLabel>("RunListBoxLabel"); }
  QTreeWidget* RunListBox() const { return Control<QTreeWidget>("RunListBox"); }
  FormBevelButton* UpBtn() const { return Control<FormBevelButton>("UpBtn"); }
  FormBevelButton* DownBtn() const { return Control<FormBevelButton>("DownBtn"); }
  QGroupBox* RunGroupBox() const { return Control<QGroupBox>("RunGroupBox"); }
  QRadioButton* ThisRunRadio() const { return Control<QRadioButton>("ThisRunRadio"); }
  QRadioButton* LastRunRadio() const { return Control<QRadioButton>("LastRunRadio"); }
  QRadioButton* AllRunsRadio() const { return Control<QRadioButton>("AllRunsRadio"); }
  FormRectangle* RunColorBtn() const { return Control<FormRectangle>("RunColorBtn"); }
  QLabel* RunNameLabel() const { return Control<QLabel>("RunNameLabel"); }
  QLineEdit* RunNameEdit() const { return Control<QLineEdit>("RunNameEdit"); }
  QLabel* ColumnNameLabel() const { return Control<QLabel>("ColumnNameLabel"); }
  QPushButton* ColumnNameStyleBtn() const { return Control<QPushButton>("ColumnNameStyleBtn"); }
  QLabel* ColumnDataLabel() const { return Control<QLabel>("ColumnDataLabel"); }
  QPushButton* ColumnDataStyleBtn() const { return Control<QPushButton>("ColumnDataStyleBtn"); }
  QCheckBox* LegendCheckBox() const { return Control<QCheckBox>("LegendCheckBox"); }
  QCheckBox* GridLinesCheckBox() const { return Control<QCheckBox>("GridLinesCheckBox"); }
  QCheckBox* LogrithmicCheckBox() const { return Control<QCheckBox>("LogrithmicCheckBox"); }
  QLineEdit* LegendTitleEdit() const { return Control<QLineEdit>("LegendTitleEdit"); }
  QPushButton* LegendStyleBtn() const { return Control<QPushButton>("LegendStyleBtn"); }
  FormRectangle* BackgroundColorBtn() const { return Control<FormRectangle>("BackgroundColorBtn"); }
  QLabel* BackgroundColorLabel() const { return Control<QLabel>("BackgroundColorLabel"); }
  QCheckBox* StartScaleAtMinimumValueCheckBox() const { return Control<QCheckBox>("StartScaleAtMinimumValueCheckBox"); }
  QLabel* NameRowHeightLabel() const { return Control<QLabel>("NameRowHeightLabel"); }
  QSlider* NameRowScrollbar() const { return Control<QSlider>("NameRowScrollbar"); }
  QGroupBox* SizeGroupBox() const { return Control<QGroupBox>("SizeGroupBox"); }
  QRadioButton* PortraitRadio() const { return Control<QRadioButton>("PortraitRadio"); }
  QRadioButton* LandscapeRadio() const { return Control<QRadioButton>("LandscapeRadio"); }
  QRadioButton* SizableRadio() const { return Control<QRadioButton>("SizableRadio"); }
  QLabel* HorizontalScrollerLabel() const { return Control<QLabel>("HorizontalScrollerLabel"); }
  QLabel* VerticalScrollerLabel() const { return Control<QLabel>("VerticalScrollerLabel"); }
  QFrame* DialogWidthSeparator() const { return Control<QFrame>("DialogWidthSeparator"); }
  QFrame* DialogHeightSeparator() const { return Control<QFrame>("DialogHeightSeparator"); }
  QSlider* VerticalScrollbar() const { return Control<QSlider>("VerticalScrollbar"); }
  QSlider* HorizontalScrollbar() const { return Control<QSlider>("HorizontalScrollbar"); }
  QLabel* PixelWidthLabel() const { return Control<QLabel>("PixelWidthLabel"); }
  QLabel* PixelHeightLabel() const { return Control<QLabel>("PixelHeightLabel"); }
  QLabel* StaticText9() const { return Control<QLabel>("StaticText9"); }
  QLabel* StaticText10() const { return Control<QLabel>("StaticText10"); }
  QLineEdit* MarginT() const { return Control<QLineEdit>("MarginT"); }
  QLabel* StaticText11() const { return Control<QLabel>("StaticText11"); }
  QLineEdit* MarginL() const { return Control<QLineEdit>("MarginL"); }
  QLabel* StaticText12() const { return Control<QLabel>("StaticText12"); }
  QLineEdit* MarginB() const { return Control<QLineEdit>("MarginB"); }
  QLabel* StaticText13() const { return Control<QLabel>("StaticText13"); }
  QLineEdit* MarginR() const { return Control<QLineEdit>("MarginR"); }
  QPushButton* EditDataBtn() const { return Control<QPushButton>("EditDataBtn"); }

  // Control handlers.
  void OKBtn_Action();
  void CancelBtn_Action();
  void VariableRadio_Action();
  void ArrayRadio_Action();
  void TableVariableBtn_Action();
  void ColumnVariableBtn_Action();
  void PieBtn_Action();
  void LineBtn_Action();
  void TableBtn_Action();
  void ColumnBtn_Action();
  void AreaBtn_Action();
  void FileNamePopup_Change();
  void DataFilePopup_Change();
  void ChartTitleEdit_TextChange();
  void ChartTitleStyleBtn_Action();
  void HorizontalLabelEdit_TextChange();
  void HorizontalLabelStyleBtn_Action();
  void VerticalLabelEdit_TextChange();
  void VerticalLabelStyleBtn_Action();
  void NoneRadio_Action();
  void TopLeftRadio_Action();
  void TopRightRadio_Action();
  void BottomLeftRadio_Action();
  void BottomRightRadio_Action();
  void StretchCheckBox_Action();
  void ImageBtn_Action();
  void Image_Paint(EventArgs& args);
  void RunListBox_CellAction(int row, int column);
  void RunListBox_Change();
  void UpBtn_Action();
  void DownBtn_Action();
  void ThisRunRadio_Action();
  void LastRunRadio_Action();
  void AllRunsRadio_Action();
  bool RunColorBtn_MouseUp(EventArgs& args);
  bool RunColorBtn_MouseDown(EventArgs& args);
  void RunNameEdit_TextChange();
  void ColumnNameStyleBtn_Action();
  void ColumnDataStyleBtn_Action();
  void LegendCheckBox_Action();
  void GridLinesCheckBox_Action();
  void LogrithmicCheckBox_Action();
  void LegendTitleEdit_TextChange();
  void LegendStyleBtn_Action();
  bool BackgroundColorBtn_MouseUp(EventArgs& args);
  bool BackgroundColorBtn_MouseDown(EventArgs& args);
  void StartScaleAtMinimumValueCheckBox_Action();
  void NameRowScrollbar_ValueChanged();
  void PortraitRadio_Action();
  void LandscapeRadio_Action();
  void SizableRadio_Action();
  void VerticalScrollbar_ValueChanged();
  void HorizontalScrollbar_ValueChanged();
  void MarginT_TextChange();
  void MarginL_TextChange();
  void MarginB_TextChange();
  void MarginR_TextChange();
  void EditDataBtn_Action();

  // The first rows of the two popups: no chart file chosen yet, no data file.
  static constexpr const char* kCreateNewFile = "Create New File";
  static constexpr const char* kSelectDataFile = "Select Data File";

  // The run list.
  virtual std::int64_t ItemID(const StrList& list, const std::string& name);
  // Brings the controls into line with the chosen chart type.
  virtual void ShowTableControls();
  virtual void SelectRunItem();
  virtual bool CheckDataType(std::int64_t index);
  // Saved runs are given as three lists, or none.
  virtual void BuildRunListBox(const StrList* runArrays, const StrList* runNames, const StrList* runColors);
  virtual void ReadDataFromFile(const std::string& fileName, const StrList* runArrays, const StrList* runNames,
                                const StrList* runColors);
  // Loading and saving the chart definition.
  virtual void ReadChart();
  virtual void ChartToDataFile(VyStringListPtr& names, VyStringListPtr& types, VyStringListPtr& values);
  // Settles the file name and writes the chart file; true only when it was
  // written (false: the name was not given, the replace was cancelled, or the
  // write failed and was reported).
  virtual bool WriteChart();
  // The preview, the opening and the work behind the handlers.
  virtual void DrawImage();
  virtual void Init(const std::string& fileName);
  virtual void DoStyleBtn(TItemStyle& style, bool showWrap);
  virtual void FileNamePopupChange();
  virtual void DataFilePopupChange();
  virtual void RunListBoxClick();
  virtual void RunNameEditChange();
  virtual void RunColorBtnClick();
  virtual void BackgroundColorBtnClick();
  virtual void UpBtnClick();
  virtual void DownBtnClick();
  virtual void LegendCheckBoxClick();
  virtual void SelectChartType(FormBevelButton* button);
  virtual void RunRadioClick();
  virtual void OptionCheckBoxClick();
  virtual void ImageBtnClick();
  virtual void ChartSizeChanged();
  virtual void DataTypeChanged();
  virtual void AllChartBtnsUp();
  virtual void EditDataBtnClick();

  std::string fDirectoryName;  // the chart folder followed by "/"
  TItemStyle fChartTitleStyle;
  TItemStyle fHorizontalLabelStyle;
  TItemStyle fVerticalLabelStyle;
  TItemStyle fLegendStyle;
  TItemStyle fColumnNameStyle;
  TItemStyle fColumnDataStyle;
  VyStringListPtr fDataFileNames;  // the data item lists of the linked data file
  VyStringListPtr fDataFileTypes;
  VyStringListPtr fDataFileValues;
  StrList fRunListNames;   // entry r + 1: the name of run row r
  StrList fRunListColors;  // entry r + 1: the colour text of run row r
  std::int64_t fPictureHeight = 0;
  std::int64_t fPictureWidth = 0;
  std::string fPictureData;  // the placed picture as a pixel string
  // The data file and the saved runs of a loaded chart whose data file the
  // folder does not list: nothing shows them, so the save writes them back
  // as read until the user chooses a data file (a change of the data kind
  // drops the runs).
  struct KeptDataLink {
    std::string dataFile, runArrays, runNames, runColors;
  };
  std::optional<KeptDataLink> fKeptDataLink;
  // A chart type or size of a loaded chart that no type button or size radio
  // offers ("AreaBar", "CustomSize|..."): nothing shows it, so the save and
  // the preview take it as read while no type button is down, or no size
  // radio is on, until the user picks one.
  std::string fKeptChartType, fKeptChartSize;
  // The items of the loaded chart file as read; none for a new chart. The
  // save and the preview add, after the builder's own items, every one of
  // them whose name the builder does not write itself ("PenSize", the label
  // offsets, an item of a later version or written by hand), with its type
  // and value as read, in the file's order: nothing shows them, and an edit
  // must not lose them.
  struct ItemsRead {
    VyStringListPtr names, types, values;
  };
  std::optional<ItemsRead> fItemsRead;
  // The definition items of the loaded chart file as the builder showed them
  // once it was read: OK with nothing changed since leaves the file as it is.
  struct ShownDefinition {
    std::string fileName;
    VyStringListPtr values;
  };
  std::optional<ShownDefinition> fShownDefinition;
  bool fDrawEnabled = false;  // false while the builder fills its own controls
  std::string fFileName;      // the chart definition file within the folder
  PicturePtr fChartPicture;   // the preview, the canvas's size at its ratio; none before the first drawing

protected:
  // Draws the preview when there is no current chart; never made current.
  VyChart fPreviewChart;

private:
  // The seven chart-type buttons with their type texts, in the order in
  // which the chart file's "ChartType" is written and read.
  std::vector<std::pair<FormBevelButton*, const char*>> ChartTypeButtons() const;
  // The five picture position radios, position 0 to 4.
  std::vector<QRadioButton*> PicturePositionRadios() const;
  // Notes the definition the controls give now as the loaded chart's, or
  // none while "Create New File" is chosen.
  void NoteShownDefinition();
  bool UnchangedSinceShown();
  // Removes every run row without raising the list's selection change.
  void RemoveRunRows();
  // Swaps two run rows with their names and colour texts and selects the other row.
  void SwapRuns(int row, int other);
  // A chart definition item's name and what its value sets.
  struct ItemReader {
    const char* name;
    std::function<void(const std::string& value)> read;
  };
  std::vector<ItemReader> ChartItemReaders();
  // Asks the name of a new chart until one may be written; false when the
  // user cancels the name dialog or the replace prompt.
  bool AskNewChartName();
};
