#pragma once
// The main window's controls, one list per slice of its control table in the
// table's order: X(class of the control's kind, control name). TolvWindow
// makes one accessor of each entry; each slice lists its own controls here,
// beside its rows in TolvWindowForm<Slice>.cpp.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

#include "grid/VyGrid.h"
#include "platform/FormRectangle.h"
#include "platform/TabPanel.h"

// The window itself and the Disclosure page.
#define TOLV_WINDOW_CONTROLS_WINDOW(X) \
  X(TabPanel, TabPanel1)               \
  X(QTextEdit, DisclosureEdit)

// The Home page.
#define TOLV_WINDOW_CONTROLS_HOME(X)

// The Return Strings and Glossary pages.
#define TOLV_WINDOW_CONTROLS_RETURNS_GLOSSARY(X)

// The Accumulation and Distribution pages.
#define TOLV_WINDOW_CONTROLS_ACCUMULATION_DISTRIBUTION(X)

// The TolvModeler page.
#define TOLV_WINDOW_CONTROLS_TOLVMODELER(X)                                                             \
  X(FormRectangle, Rectangle57) X(QLabel, Label72) X(FormRectangle, Rectangle85)                        \
  X(QLabel, LinearAvailableWithdrawalLabel) X(QScrollBar, LinearIncomeScrollBarY)                      \
  X(FormRectangle, Rectangle86) X(QLabel, TolvInvestmentAmountLabel) X(FormRectangle, Rectangle87)      \
  X(QLabel, Label73) X(QLabel, Label74) X(FormRectangle, Rectangle88)                                   \
  X(QLabel, TolvInvestmentRateOfReturnLabel) X(FormRectangle, Rectangle89) X(QLabel, Year25Label)       \
  X(FormRectangle, Rectangle90) X(QLabel, Year30Label) X(FormRectangle, Rectangle91)                    \
  X(QLabel, Year35Label) X(FormRectangle, Rectangle92) X(QLabel, Year40Label)                           \
  X(FormRectangle, Rectangle93) X(QLabel, Label75) X(FormRectangle, TolvPercentRectangle)               \
  X(QLabel, TolvPercentLabel) X(FormRectangle, Rectangle95) X(QLabel, Label77) X(QLabel, Label78)       \
  X(FormRectangle, Rectangle96) X(QLabel, TolvAnnuityPurchaseAmountLabel) X(FormRectangle, Rectangle97) \
  X(QLabel, Label79) X(QLabel, Label80) X(FormRectangle, Rectangle98)                                   \
  X(QLabel, TolvAnnuityBaseGrowthRateLabel) X(FormRectangle, Rectangle99) X(QLabel, Label81)            \
  X(QLabel, Label82) X(FormRectangle, Rectangle100) X(QLabel, TolvAnnuityWithdrawalRateLabel)           \
  X(FormRectangle, Rectangle101) X(QLabel, Label83) X(QLabel, Label84) X(FormRectangle, Rectangle102)   \
  X(QLabel, TolvIncomeInflationRateLabel) X(QScrollBar, IncomeInflationRateSlider)                      \
  X(QPushButton, QuickEditBtn) X(FormRectangle, Rectangle103) X(QScrollBar, PurchaseSlider)             \
  X(QScrollBar, GrowthSlider) X(QScrollBar, WithdrawalSlider) X(QGroupBox, GroupBox1)                   \
  X(QRadioButton, LinearRadio) X(QRadioButton, RandomRadio) X(QRadioButton, InverseRadio)

// The Detail page.
#define TOLV_WINDOW_CONTROLS_DETAIL(X)                                                                   \
  X(QScrollBar, LinearDetailScrollBarY) X(VyGrid, DetailGrid) X(FormRectangle, Rectangle113)             \
  X(QLabel, Label90) X(FormRectangle, Rectangle115) X(QLabel, Label91) X(FormRectangle, Rectangle116)    \
  X(QLabel, TotalRetirementAssetsLabel) X(FormRectangle, Rectangle117) X(QLabel, IncomeInflationRateLabel) \
  X(FormRectangle, Rectangle133) X(QLabel, Label92) X(FormRectangle, Rectangle134) X(QLabel, Label93)    \
  X(FormRectangle, Rectangle135) X(QLabel, LBPurchaseAmountLabel) X(FormRectangle, Rectangle118)         \
  X(QLabel, SpiaDiaPurchaseAmountLabel) X(FormRectangle, Rectangle136) X(QLabel, Label94)                \
  X(FormRectangle, Rectangle119) X(QLabel, InvestmentAmountLabel) X(QGroupBox, GroupBox2)                \
  X(QRadioButton, DetailLinearRadio) X(QRadioButton, DetailRandomRadio)                                  \
  X(QRadioButton, DetailInverseRadio) X(FormRectangle, Rectangle137)

// The controls that follow on every page (slides, reference calculators,
// charts, the timer).
#define TOLV_WINDOW_CONTROLS_LATER(X)

#define TOLV_WINDOW_CONTROLS(X)                   \
  TOLV_WINDOW_CONTROLS_WINDOW(X)                  \
  TOLV_WINDOW_CONTROLS_HOME(X)                    \
  TOLV_WINDOW_CONTROLS_RETURNS_GLOSSARY(X)        \
  TOLV_WINDOW_CONTROLS_ACCUMULATION_DISTRIBUTION(X) \
  TOLV_WINDOW_CONTROLS_TOLVMODELER(X)             \
  TOLV_WINDOW_CONTROLS_DETAIL(X)                  \
  TOLV_WINDOW_CONTROLS_LATER(X)
