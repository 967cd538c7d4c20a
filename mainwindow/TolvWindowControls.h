/*
 * Holds the window's control table as macros that yield no code until a caller hands them a
 * two-argument macro X, which is then applied to each entry in turn. One table can so serve
 * several expansions, and these can't drift apart. Nothing stands between entries, so X must bring
 * its own semicolon or comma. The includes supply the classes the entries name, so whoever expands
 * a list needs no further headers for them. Inside a list every line but the last ends in a
 * backslash; a // comment there would swallow all entries after it, because lines are joined
 * before comments are removed.
 */
#pragma once
// The main window's controls, one list per slice of its control table, each
// in its slice's order: X(class of the control's kind, control name).
// TolvWindow makes one accessor of each entry of TOLV_WINDOW_CONTROLS; the
// page table (kPages, TolvWindowForm.h) names each page's list beside the slice
// that makes its rows and the file that writes them.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include "grid/VyGrid.h"
#include "platform/Canvas.h"
#include "platform/FormBevelButton.h"
#include "platform/FormListBox.h"
#include "platform/FormRectangle.h"
#include "platform/TabPanel.h"

// The window's own control.
#define TOLV_WINDOW_CONTROLS_WINDOW(X) X(TabPanel, TabPanel1)

// The Disclosure page.
#define TOLV_WINDOW_CONTROLS_DISCLOSURE(X) X(QTextEdit, DisclosureEdit)

// The Home page.
#define TOLV_WINDOW_CONTROLS_HOME(X)             \
  X(FormRectangle, Rectangle1)                   \
  X(QLabel, Label1)                              \
  X(FormRectangle, Rectangle2)                   \
  X(QLabel, Label3)                              \
  X(FormRectangle, Rectangle3)                   \
  X(QLabel, ImageWell1)                          \
  X(QPushButton, AdvisorInfoBtn)                 \
  X(QPushButton, SelectBtn)                      \
  X(QPushButton, ClientInfoBtn)                  \
  X(QPushButton, PrintReportBtn)                 \
  X(QPushButton, InfoBtn)                        \
  X(QPushButton, Randomizer1Btn31)               \
  X(FormRectangle, Rectangle4)                   \
  X(QLabel, Label9)                              \
  X(FormRectangle, Rectangle5)                   \
  X(QLabel, Label11)                             \
  X(FormRectangle, Rectangle6)                   \
  X(QLabel, ClientNamesLabel)                    \
  X(FormRectangle, Rectangle7)                   \
  X(QLabel, DateLabel)                           \
  X(FormRectangle, Rectangle8)                   \
  X(QLabel, Label10)                             \
  X(FormRectangle, Rectangle9)                   \
  X(QLabel, CurrentAgeClient1Label)              \
  X(QLabel, CurrentAgeClient2Label)              \
  X(QLabel, CurrentAgeClient1AgeLabel)           \
  X(QLabel, CurrentAgeClient2AgeLabel)           \
  X(FormRectangle, Rectangle10)                  \
  X(QLabel, Label13)                             \
  X(FormRectangle, Rectangle11)                  \
  X(QLabel, StartIncomeAgeClient1Label)          \
  X(QLabel, StartIncomeAgeClient2Label)          \
  X(QLabel, StartIncomeAgeClient1AgeLabel)       \
  X(QLabel, StartIncomeAgeClient2AgeLabel)       \
  X(FormRectangle, Rectangle12)                  \
  X(QLabel, Label14)                             \
  X(FormRectangle, Rectangle13)                  \
  X(QLabel, StartIncomeAgeClient1Label241)       \
  X(QLabel, StartIncomeAgeClient1Label122)       \
  X(QLabel, TotalIncomeNeededLabel)              \
  X(QLabel, ReliablePercentLabel)                \
  X(FormRectangle, Rectangle14)                  \
  X(QLabel, Label16)                             \
  X(FormRectangle, Rectangle16)                  \
  X(QLabel, Label18)                             \
  X(FormRectangle, Rectangle17)                  \
  X(QLabel, SSClient1Label)                      \
  X(QLabel, SSClient2Label)                      \
  X(QLabel, SSAgeClient1Label)                   \
  X(QLabel, SSAgeClient2Label)                   \
  X(QLabel, SSClient1AmountLabel)                \
  X(QLabel, SSClient1COLALabel)                  \
  X(FormRectangle, Rectangle18)                  \
  X(QLabel, Label12)                             \
  X(FormRectangle, Rectangle20)                  \
  X(QLabel, Label19)                             \
  X(QLabel, SSClient2AmountLabel)                \
  X(QLabel, SSClient2COLALabel)                  \
  X(FormRectangle, Rectangle22)                  \
  X(QLabel, Label23)                             \
  X(FormRectangle, Rectangle23)                  \
  X(QLabel, PensionClient1Label)                 \
  X(QLabel, PensionClient2Label)                 \
  X(QLabel, PensionAgeClient1Label)              \
  X(QLabel, PensionAgeClient2Label)              \
  X(QLabel, PensionClient1AmountLabel)           \
  X(QLabel, PensionClient1COLALabel)             \
  X(FormRectangle, Rectangle24)                  \
  X(QLabel, Label24)                             \
  X(FormRectangle, Rectangle26)                  \
  X(QLabel, Label25)                             \
  X(QLabel, PensionClient2AmountLabel)           \
  X(QLabel, PensionClient2COLALabel)             \
  X(FormRectangle, Rectangle28)                  \
  X(QLabel, Label28)                             \
  X(FormRectangle, Rectangle29)                  \
  X(QLabel, AnnuityClient1Label)                 \
  X(QLabel, AnnuityClient2Label)                 \
  X(QLabel, AnnuityAgeClient1Label)              \
  X(QLabel, AnnuityAgeClient2Label)              \
  X(QLabel, AnnuityClient1AmountLabel)           \
  X(QLabel, AnnuityClient1COLALabel)             \
  X(FormRectangle, Rectangle30)                  \
  X(QLabel, Label29)                             \
  X(FormRectangle, Rectangle32)                  \
  X(QLabel, Label30)                             \
  X(QLabel, AnnuityClient2AmountLabel)           \
  X(QLabel, AnnuityClient2COLALabel)             \
  X(FormRectangle, Rectangle35)                  \
  X(QLabel, ContributionsClient1Label)           \
  X(QLabel, ContributionsClient2Label)           \
  X(QLabel, ContributionsClient1AmountLabel)     \
  X(QLabel, ContributionsClient2AmountLabel)     \
  X(QLabel, ContributionsClient1YearsLabel)      \
  X(QLabel, ContributionsClient2YearsLabel)      \
  X(QLabel, ContributionsClient1TotalLabel)      \
  X(QLabel, ContributionsClient2TotalLabel)      \
  X(FormRectangle, Rectangle36)                  \
  X(QLabel, Label33)                             \
  X(FormRectangle, Rectangle37)                  \
  X(QLabel, Label34)                             \
  X(FormRectangle, Rectangle38)                  \
  X(QLabel, Label35)                             \
  X(FormRectangle, Rectangle39)                  \
  X(QLabel, Label36)                             \
  X(FormRectangle, Rectangle40)                  \
  X(QLabel, PVClient1Label)                      \
  X(QLabel, PVClient2Label)                      \
  X(QLabel, PVClient2AmountLabel)                \
  X(QLabel, PVClient1AmountLabel)                \
  X(FormRectangle, Rectangle41)                  \
  X(QLabel, Label37)                             \
  X(FormRectangle, Rectangle34)                  \
  X(QLabel, LivingBenefitClient1Label)           \
  X(QLabel, LivingBenefitClient2Label)           \
  X(QLabel, LivingBenefitClient1AgeLabel)        \
  X(QLabel, LivingBenefitClient2AgeLabel)        \
  X(QLabel, AdjustIncomeAgeLabel)                \
  X(QLabel, AdjustIncomeRateLabel)               \
  X(FormRectangle, Rectangle42)                  \
  X(QLabel, StartIncomeAgeClient1Label2623111)   \
  X(QLabel, StartIncomeAgeClient1Label12423111)  \
  X(QLabel, Client1IRALabel)                     \
  X(QLabel, Client1NonQualifiedLabel)            \
  X(QLabel, JointAssetsLabel)                    \
  X(QLabel, Client2IRALabel)                     \
  X(QLabel, Client2NonQualifiedLabel)            \
  X(QLabel, CashReservesLabel)                   \
  X(FormRectangle, Rectangle43)                  \
  X(QLabel, AssetsClient1Label)                  \
  X(QLabel, AssetsClient2Label)                  \
  X(QLabel, Label38)                             \
  X(QLabel, Label42)                             \
  X(QLabel, Label40)                             \
  X(FormRectangle, Rectangle44)                  \
  X(QLabel, StartIncomeAgeClient1Label2623112)   \
  X(QLabel, StartIncomeAgeClient1Label12423112)  \
  X(QLabel, ContributionsPVLabel)                \
  X(QLabel, HomeTotalRetirementAssetsLabel)      \
  X(QLabel, StartIncomeAgeClient1Label124231121) \
  X(QLabel, TotalAssetsLabel)                    \
  X(FormRectangle, Rectangle45)                  \
  X(QLabel, Label44)                             \
  X(FormRectangle, Rectangle46)                  \
  X(QLabel, Label47)                             \
  X(FormRectangle, Rectangle47)                  \
  X(QLabel, Label46)                             \
  X(QLabel, Label45)                             \
  X(FormRectangle, Rectangle48)                  \
  X(QLabel, HomeInvestmentRateOfReturnLabel)     \
  X(FormRectangle, Rectangle49)                  \
  X(QLabel, LowRangeLabel)                       \
  X(FormRectangle, Rectangle50)                  \
  X(QLabel, Label49)                             \
  X(FormRectangle, Rectangle51)                  \
  X(QLabel, Label50)                             \
  X(FormRectangle, Rectangle52)                  \
  X(QLabel, HomeSpiaDiaPurchaseAmountLabel)      \
  X(FormRectangle, Rectangle53)                  \
  X(QLabel, DateLabel113)                        \
  X(QLabel, DateLabel1133)                       \
  X(QLabel, HomeLBPurchaseAmountLabel)           \
  X(FormRectangle, Rectangle54)                  \
  X(QLabel, DateLabel1131)                       \
  X(QLabel, DateLabel11311)                      \
  X(QLabel, HomeLBGrowthRateLabel)               \
  X(FormRectangle, Rectangle55)                  \
  X(QLabel, DateLabel1132)                       \
  X(QLabel, DateLabel11321)                      \
  X(QLabel, HomeLBWithdrawalRateLabel)           \
  X(FormRectangle, Rectangle58)                  \
  X(QLabel, HomeIncomeInflationRateLabel)        \
  X(FormRectangle, Rectangle59)                  \
  X(QLabel, Label57)                             \
  X(FormRectangle, Rectangle31)                  \
  X(QLabel, Label59)                             \
  X(FormRectangle, Rectangle15)                  \
  X(QLabel, Label60)                             \
  X(FormRectangle, Rectangle60)                  \
  X(QLabel, AdvisorNameLabel)                    \
  X(FormRectangle, Rectangle61)                  \
  X(QLabel, AdvisorBusinessLabel)                \
  X(FormRectangle, Rectangle62)                  \
  X(QLabel, Label61)                             \
  X(FormRectangle, Rectangle63)                  \
  X(QLabel, AdvisorStreetLabel)                  \
  X(FormRectangle, Rectangle64)                  \
  X(QLabel, Label62)                             \
  X(FormRectangle, Rectangle65)                  \
  X(QLabel, AdvisorPhoneLabel)                   \
  X(FormRectangle, Rectangle56)                  \
  X(QLabel, Label63)                             \
  X(FormRectangle, Rectangle66)                  \
  X(QLabel, AdvisorCityLabel)                    \
  X(FormRectangle, Rectangle67)                  \
  X(QLabel, Label64)                             \
  X(FormRectangle, Rectangle68)                  \
  X(QLabel, AdvisorEmailLabel)                   \
  X(FormRectangle, Rectangle132)                 \
  X(QLabel, RollupTypeLabel)

// The Return Strings page.
#define TOLV_WINDOW_CONTROLS_RETURN_STRINGS(X) X(FormListBox, ReturnListbox)

// The Glossary page.
#define TOLV_WINDOW_CONTROLS_GLOSSARY(X) \
  X(TabPanel, GlossaryTabPanel)          \
  X(FormListBox, HomeListbox)            \
  X(FormListBox, ReturnStringsListbox)   \
  X(FormListBox, AccumulationListbox)    \
  X(FormListBox, DistributionListbox)    \
  X(FormListBox, TolvModelerListbox)     \
  X(FormListBox, DetailListbox)          \
  X(FormListBox, ReferenceCalcsListbox)

// The Accumulation page.
#define TOLV_WINDOW_CONTROLS_ACCUMULATION(X) \
  X(FormRectangle, Rectangle69)              \
  X(QLabel, Label21)                         \
  X(FormRectangle, Rectangle70)              \
  X(QLabel, AccumulationBeginValueLabel)     \
  X(FormRectangle, Rectangle71)              \
  X(QLabel, Label22)                         \
  X(FormRectangle, Rectangle72)              \
  X(QLabel, DateLabel116)                    \
  X(FormRectangle, Rectangle73)              \
  X(QLabel, Label66)                         \
  X(FormRectangle, Rectangle74)              \
  X(QLabel, AccumulationEndValueLabel)       \
  X(FormRectangle, Rectangle75)              \
  X(QLabel, Label67)                         \
  X(FormRectangle, Rectangle76)              \
  X(QLabel, AccumulationAverageReturnLabel)

// The Distribution page.
#define TOLV_WINDOW_CONTROLS_DISTRIBUTION(X) \
  X(FormRectangle, Rectangle77)              \
  X(QLabel, Label68)                         \
  X(FormRectangle, Rectangle78)              \
  X(QLabel, DistributionBeginValueLabel)     \
  X(FormRectangle, Rectangle79)              \
  X(QLabel, Label69)                         \
  X(FormRectangle, Rectangle80)              \
  X(QLabel, WithdrawalPercent15YearLabel)    \
  X(FormRectangle, Rectangle81)              \
  X(QLabel, Label70)                         \
  X(FormRectangle, Rectangle82)              \
  X(QLabel, DistributionEndValueLabel)       \
  X(FormRectangle, Rectangle83)              \
  X(QLabel, Label71)                         \
  X(FormRectangle, Rectangle84)              \
  X(QLabel, DistributionAverageReturnLabel)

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

// The controls created after the pages' own, on many pages (slides,
// reference calculators, charts, the timer).
#define TOLV_WINDOW_CONTROLS_LATER(X)                                                                          \
  X(QLabel, Label95) X(FormRectangle, Rectangle138) X(QLabel, InvestmentRateOfReturnLabel)                    \
  X(FormRectangle, Rectangle105) X(QLabel, OtherIncomeClient1Label) X(QLabel, OtherIncomeClient2Label)         \
  X(QLabel, OtherIncomeClient1AgeLabel) X(QLabel, OtherIncomeClient2AgeLabel)                                 \
  X(QLabel, OtherIncomeClient1AmountLabel) X(QLabel, OtherIncomeClient2AmountLabel) X(QLabel, Label96)        \
  X(FormRectangle, Rectangle106) X(QLabel, Label97) X(QLabel, Label85) X(FormRectangle, Rectangle104)          \
  X(QLabel, Label86) X(QGroupBox, GroupBox3) X(FormListBox, IRRListbox) X(QRadioButton, IRRRandomRadio)        \
  X(QRadioButton, IRRInverseRadio) X(QLabel, Label114) X(QLabel, Label115) X(QLabel, ForYearsLabel)            \
  X(FormBevelButton, BevelButton5) X(FormRectangle, Rectangle140) X(QLabel, AverageReturnLabel)               \
  X(QGroupBox, GroupBox4) X(QLabel, Label98) X(QLineEdit, InitialIncomeBaseEdit) X(QLabel, Label99)           \
  X(QLineEdit, CurrentIncomeBaseEdit) X(QLabel, Label100) X(QLineEdit, NumberOfYearsEdit) X(QLabel, Label101) \
  X(QLabel, ReturnLabel) X(QPushButton, RecalculateBtn) X(QGroupBox, GroupBox5)                               \
  X(QLineEdit, FutureCurrentIncomeBaseEdit) X(QLabel, Label102) X(QLineEdit, FutureNumberOfYearsEdit)          \
  X(QLabel, Label104) X(QLineEdit, RollUpRateEdit) X(QLabel, Label103) X(QLabel, Label106)                    \
  X(QLabel, CompoundFutureBaseLabel) X(QLabel, Label107) X(QLabel, SimpleFutureBaseLabel) X(QLabel, Label108) \
  X(QLabel, Label109) X(QLineEdit, AnnuityWithdrawalRateEdit) X(QLabel, Label110) X(QLabel, Label105)         \
  X(QLabel, Label111) X(QLabel, Label112) X(QLabel, Label113) X(QLabel, SimplePaymentLabel)                   \
  X(QLabel, CompoundPaymentLabel) X(QPushButton, RecalculateFutureIncomeBtn)                                  \
  X(QScrollBar, LinearDetailScrollBarX) X(FormRectangle, VerticalRectangle)                                   \
  X(FormRectangle, HorizontalRectangle) X(FormRectangle, Rectangle33) X(QLabel, Label51)                      \
  X(QPushButton, QuickEditBtn1) X(FormRectangle, Rectangle107) X(QLabel, Label48) X(FormRectangle, Rectangle108) \
  X(QLabel, HighRangeLabel) X(FormRectangle, Rectangle120) X(QLabel, TolvModelerYearXLabel)                   \
  X(QLineEdit, TolvModelerWithdrawalPercentYearEdit) X(QLabel, TolvModelerWithdrawalLabel)                    \
  X(FormRectangle, WithdrawalPercentRectangle) X(QLabel, TolvModelerWithdrawalRateLabel)                      \
  X(Canvas, CashFlowCanvas) X(Canvas, AccumulationCanvas) X(Canvas, DistributionCanvas) X(Canvas, AssetsCanvas) \
  X(FormBevelButton, BevelButton1) X(FormBevelButton, BevelButton2) X(FormBevelButton, BevelButton3)          \
  X(FormBevelButton, BevelButton4) X(FormRectangle, Rectangle121) X(QLabel, Label117) X(QLabel, Label118)     \
  X(FormRectangle, Rectangle139) X(QLabel, Label52) X(QLabel, Label53) X(QLabel, SlideImageWell)              \
  X(QPushButton, PreviousBtn) X(QPushButton, NextBtn) X(VyGrid, LinearIncomeGrid) X(QLabel, Label119)         \
  X(QLabel, HoverBox) X(QLabel, HoverLabel) X(QTimer, CashFlowStatusTimer)

// Joins the slices into one table by handing the same X on to each; X goes by bare name, so it is
// expanded only inside the slices. The order here, not that of the definitions above, is the order
// of expansion: Glossary is defined before Accumulation but comes after Detail. A slice left out
// here gets no accessors. Control names must be unique across all slices, since each becomes a
// member: with an X that writes "Class* Name() const;", X(TabPanel, TabPanel1) gives "TabPanel*
// TabPanel1() const;", and a second TabPanel1 in another slice would not compile.
#define TOLV_WINDOW_CONTROLS(X)     \
  TOLV_WINDOW_CONTROLS_WINDOW(X)         \
  TOLV_WINDOW_CONTROLS_DISCLOSURE(X)     \
  TOLV_WINDOW_CONTROLS_HOME(X)           \
  TOLV_WINDOW_CONTROLS_RETURN_STRINGS(X) \
  TOLV_WINDOW_CONTROLS_ACCUMULATION(X)   \
  TOLV_WINDOW_CONTROLS_DISTRIBUTION(X)   \
  TOLV_WINDOW_CONTROLS_TOLVMODELER(X)    \
  TOLV_WINDOW_CONTROLS_DETAIL(X)         \
  TOLV_WINDOW_CONTROLS_GLOSSARY(X)       \
  TOLV_WINDOW_CONTROLS_LATER(X)
