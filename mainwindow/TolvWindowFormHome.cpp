/*
 * Appends to one shared list of rows the controls of a client summary screen: income sources on
 * the left, a column of commands in the middle, and assets, returns, living benefit and advisor
 * details on the right. Each function wraps that list in its own PageRows, which supplies the page
 * number, and adds a cell before the labels that name it as parent. List order is also drawing
 * order, so a later row covers an earlier one wherever they overlap. AddHomeRows builds the bulk
 * of the page; the five functions after it are called one by one from AddLaterRows and land on
 * top.
 */
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {
namespace {

// Every control of the Home page lies on page 3 of TabPanel1, anchored left
// and top. Its cells: blue header bars and middle column without border,
// grey caption cells and white value cells whose one-pixel borders overlap.
const Settings kHomeBlue = Settings().BorderWidth(0).Fill({0, 128, 255});
// Changes the text colour alone, for labels that sit on the blue bars; alignment stays whatever a
// label gets without Settings.
const Settings kHomeHeading = Settings().Text({255, 255, 255});
// The alignment and grey constants are shared by many rows. A row that also needs a tab number
// first makes its own copy, as in Settings(kHomeLeft).Tab(0), because the constants are const and
// must stay free of any one row's number.
const Settings kHomeLeft = Settings().Alignment(Align::Left);
const Settings kHomeRight = Settings().Alignment(Align::Right);
const Settings kHomeCentre = Settings().Alignment(Align::Center);
// Grey and centre are spelled out only for the rows called from AddLaterRows. Those pass Settings
// to carry a tab number, so they state their look as well, while the caption cells of AddHomeRows
// pass no Settings at all.
const Settings kHomeGrey = Settings().Fill({204, 204, 204});

// Both bars reach under the middle column, so this has to run before AddHomeCommands. The left bar
// ends at 40 + 510 = 550 and the right one starts at 673, while the column spans 537 to 689 and
// hides both ends.
void AddHomeHeaderBars(Rows& rows) {
  PageRows page(rows, kHomePage);
  page.Add("rectangle", "Rectangle1", "TabPanel1", 40, 38, 510, 25, "", kHomeBlue);
  // A child's position is given in the same coordinates as its parent's, not from the parent's
  // corner: the bar starts at 40, 38 and this label at 60, 41, which is 20 pixels in and 3 down.
  // Moving a cell in this table therefore means changing each of its labels too.
  page.Add("label", "Label1", "Rectangle1", 60, 41, 470, 20, "INCOME SOURCES", kHomeHeading);
  page.Add("rectangle", "Rectangle2", "TabPanel1", 673, 38, 513, 25, "", kHomeBlue);
  page.Add("label", "Label3", "Rectangle2", 709, 40, 457, 20, "ASSETS", kHomeHeading);
}

// The blue middle column with the product picture and the six commands; the
// tab numbers give the keyboard order Advisor Info, Select Client, Client
// Info, Print Report, Online Info, Randomizer.
void AddHomeCommands(Rows& rows) {
  // The rows are listed neither in screen order nor in tab order: Advisor Info comes first here
  // but stands fourth from the top, at 299. Position, tab number and place in the list are
  // independent, so a new command needs all three chosen.
  PageRows page(rows, kHomePage);
  // The column ends at 537 + 152 = 689 and at 38 + 584 = 622. The left cells end at 538 and the
  // right ones start at 688, so each side laps one pixel over it and no gap shows between them.
  page.Add("rectangle", "Rectangle3", "TabPanel1", 537, 38, 152, 584, "", kHomeBlue);
  // Pushed as a whole row because it carries a picture name, which none of the Add calls here
  // pass. The page number that PageRows would supply must then be written by hand.
  rows.push_back({"image well", "ImageWell1", "Rectangle3", kHomePage, 548, 62, 130, 130, "", {}, "TolvIcon", {}});
  // Each button is 130 wide at 548, which leaves 11 pixels of the column on either side: 548 - 537
  // on the left and 689 - 678 on the right.
  page.Add("push button", "AdvisorInfoBtn", "Rectangle3", 548, 299, 130, 30, "Advisor Info", Settings().Tab(5),
           {On(Event::Action, &TolvWindow::AdvisorInfoBtn_Action)});
  page.Add("push button", "SelectBtn", "Rectangle3", 548, 204, 130, 30, "Select Client", Settings().Tab(6),
           {On(Event::Action, &TolvWindow::SelectBtn_Action)});
  page.Add("push button", "ClientInfoBtn", "Rectangle3", 548, 236, 130, 30, "Client Info", Settings().Tab(9),
           {On(Event::Action, &TolvWindow::ClientInfoBtn_Action)});
  page.Add("push button", "PrintReportBtn", "Rectangle3", 548, 268, 130, 30, "Print Report", Settings().Tab(10),
           {On(Event::Action, &TolvWindow::PrintReportBtn_Action)});
  page.Add("push button", "InfoBtn", "Rectangle3", 548, 362, 130, 30, "Online Info", Settings().Tab(11),
           {On(Event::Action, &TolvWindow::InfoBtn_Action)});
  // Sits between Advisor Info at 299 and Online Info at 362, yet has the highest tab number of the
  // six, so the keyboard reaches it last.
  page.Add("push button", "Randomizer1Btn31", "Rectangle3", 548, 330, 130, 30, "Randomizer", Settings().Tab(12),
           {On(Event::Action, &TolvWindow::Randomizer1Btn31_Action)});
}

// Client names and date, current age, start income age, annual income goal
// and the caption cell of the income inflation rate.
void AddHomeClientCells(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Neighbouring cells share a border by starting one pixel before the previous one ends. This
  // cell ends at 40 + 375 = 415 and the next starts at 414; it ends at 63 + 20 = 83 and the row
  // below starts at 82. Without that pixel the borders would stand side by side and look double.
  page.Add("rectangle", "Rectangle4", "TabPanel1", 40, 63, 375, 20);
  page.Add("label", "Label9", "Rectangle4", 53, 63, 349, 20, "Client Name(s)");
  page.Add("rectangle", "Rectangle5", "TabPanel1", 414, 63, 124, 20);
  page.Add("label", "Label11", "Rectangle5", 426, 63, 100, 20, "Date");
  // Runs to 40 + 396 = 436, beyond the date cell's left edge at 414. The date cell is added later
  // and covers the surplus, so the visible width ends at 414; the names label stops at 403 and
  // stays clear of it.
  page.Add("rectangle", "Rectangle6", "TabPanel1", 40, 82, 396, 20, "", ValueCell());
  page.Add("label", "ClientNamesLabel", "Rectangle6", 53, 82, 350, 20, "Client Name(s)");
  page.Add("rectangle", "Rectangle7", "TabPanel1", 414, 82, 124, 20, "", ValueCell());
  page.Add("label", "DateLabel", "Rectangle7", 426, 82, 100, 20, "Date");

  page.Add("rectangle", "Rectangle8", "TabPanel1", 40, 101, 252, 20);
  page.Add("label", "Label10", "Rectangle8", 53, 101, 226, 20, "Current Age");
  // The two-line value cell that most blocks of the page repeat: 47 high, with the first label 7
  // pixels down and the second 17 below that. The next caption starts at 120 + 47 - 1 = 166.
  // Changing one height shifts everything below it on this side.
  page.Add("rectangle", "Rectangle9", "TabPanel1", 40, 120, 252, 47, "", ValueCell());
  page.Add("label", "CurrentAgeClient1Label", "Rectangle9", 50, 127, 170, 20, "Client 1", kHomeLeft);
  page.Add("label", "CurrentAgeClient2Label", "Rectangle9", 50, 144, 170, 20, "Client 2", kHomeLeft);
  page.Add("label", "CurrentAgeClient1AgeLabel", "Rectangle9", 240, 127, 35, 20, "Age 1", kHomeLeft);
  page.Add("label", "CurrentAgeClient2AgeLabel", "Rectangle9", 240, 144, 35, 20, "Age 2", kHomeLeft);

  page.Add("rectangle", "Rectangle10", "TabPanel1", 40, 166, 252, 20);
  page.Add("label", "Label13", "Rectangle10", 53, 166, 226, 20, "Start Income Age");
  page.Add("rectangle", "Rectangle11", "TabPanel1", 40, 185, 252, 47, "", ValueCell());
  page.Add("label", "StartIncomeAgeClient1Label", "Rectangle11", 50, 192, 170, 20, "Client 1", kHomeLeft);
  page.Add("label", "StartIncomeAgeClient2Label", "Rectangle11", 50, 209, 170, 20, "Client 2", kHomeLeft);
  page.Add("label", "StartIncomeAgeClient1AgeLabel", "Rectangle11", 240, 192, 35, 20, "Age 1", kHomeLeft);
  page.Add("label", "StartIncomeAgeClient2AgeLabel", "Rectangle11", 240, 209, 35, 20, "Age 2", kHomeLeft);

  page.Add("rectangle", "Rectangle12", "TabPanel1", 291, 101, 247, 20);
  page.Add("label", "Label14", "Rectangle12", 304, 101, 219, 20, "Annual Income Goal");
  page.Add("rectangle", "Rectangle13", "TabPanel1", 291, 120, 247, 47, "", ValueCell());
  // The names of this label and the next begin like those of the start-age labels, but they are
  // the fixed captions of the income goal. The figures beside them are TotalIncomeNeededLabel and
  // ReliablePercentLabel.
  page.Add("label", "StartIncomeAgeClient1Label241", "Rectangle13", 301, 127, 116, 20, "Total Income Need", kHomeLeft);
  page.Add("label", "StartIncomeAgeClient1Label122", "Rectangle13", 301, 144, 104, 20, "Reliable %", kHomeLeft);
  page.Add("label", "TotalIncomeNeededLabel", "Rectangle13", 466, 127, 60, 20, "$0", kHomeLeft);
  page.Add("label", "ReliablePercentLabel", "Rectangle13", 466, 144, 43, 20, "60%", kHomeLeft);

  page.Add("rectangle", "Rectangle14", "TabPanel1", 291, 166, 247, 20);
  // The value cell that belongs under this caption, Rectangle58, is added much later, in
  // AddHomeLivingBenefitAndAdvisor. Until then the area from 185 to 232 on this half is empty.
  page.Add("label", "Label16", "Rectangle14", 304, 166, 219, 20, "Income Inflation Rate");
}

// Social Security, pension and annuity: a caption row of three cells over a
// two-line value cell; client 2's amount and COLA labels lie in TabPanel1,
// on top of the value cell.
void AddHomeIncomeBlocks(Rows& rows) {
  PageRows page(rows, kHomePage);
  // The three blocks repeat one pattern at a step of 65 pixels, from a 20-pixel caption and a
  // 47-pixel cell that each overlap by one: 19 + 46 = 65. The captions therefore start at 231, 296
  // and 361, and the next free place is 426.
  page.Add("rectangle", "Rectangle16", "TabPanel1", 40, 231, 252, 20);
  page.Add("label", "Label18", "Rectangle16", 53, 231, 226, 20, "Social Security Income Age");
  // One value cell spans all three captions: 40 + 498 = 538, the same right edge as the last
  // caption's 414 + 124. The columns inside it are made by the labels' left positions alone.
  page.Add("rectangle", "Rectangle17", "TabPanel1", 40, 250, 498, 47, "", ValueCell());
  page.Add("label", "SSClient1Label", "Rectangle17", 50, 257, 170, 20, "Client 1", kHomeLeft);
  page.Add("label", "SSClient2Label", "Rectangle17", 50, 274, 170, 20, "Client 2", kHomeLeft);
  page.Add("label", "SSAgeClient1Label", "Rectangle17", 240, 257, 35, 20, "Age 1", kHomeLeft);
  page.Add("label", "SSAgeClient2Label", "Rectangle17", 240, 274, 35, 20, "Age 2", kHomeLeft);
  page.Add("label", "SSClient1AmountLabel", "Rectangle17", 304, 257, 96, 20, "$0", kHomeLeft);
  page.Add("label", "SSClient1COLALabel", "Rectangle17", 427, 257, 98, 20, "0.00%");
  page.Add("rectangle", "Rectangle18", "TabPanel1", 291, 231, 124, 20);
  page.Add("label", "Label12", "Rectangle18", 303, 231, 100, 20, "Annual Amount");
  page.Add("rectangle", "Rectangle20", "TabPanel1", 414, 231, 124, 20);
  page.Add("label", "Label19", "Rectangle20", 425, 231, 102, 20, "COLA");
  // Its parent is the panel and not Rectangle17, so only its place in the list keeps it visible.
  // It must stay after Rectangle17, whose white fill would otherwise cover it. The same holds for
  // client 2's labels in the pension and annuity blocks.
  page.Add("label", "SSClient2AmountLabel", "TabPanel1", 304, 271, 96, 24, "$0", kHomeLeft);
  page.Add("label", "SSClient2COLALabel", "TabPanel1", 427, 275, 96, 20, "0.00%");

  page.Add("rectangle", "Rectangle22", "TabPanel1", 40, 296, 252, 20);
  page.Add("label", "Label23", "Rectangle22", 53, 296, 226, 20, "Pension Income Age");
  page.Add("rectangle", "Rectangle23", "TabPanel1", 40, 315, 498, 47, "", ValueCell());
  page.Add("label", "PensionClient1Label", "Rectangle23", 50, 322, 170, 20, "Client 1", kHomeLeft);
  page.Add("label", "PensionClient2Label", "Rectangle23", 50, 339, 170, 20, "Client 2", kHomeLeft);
  page.Add("label", "PensionAgeClient1Label", "Rectangle23", 240, 322, 35, 20, "Age 1", kHomeLeft);
  page.Add("label", "PensionAgeClient2Label", "Rectangle23", 240, 339, 35, 20, "Age 2", kHomeLeft);
  page.Add("label", "PensionClient1AmountLabel", "Rectangle23", 304, 322, 97, 20, "$0", kHomeLeft);
  page.Add("label", "PensionClient1COLALabel", "Rectangle23", 427, 322, 96, 20, "0.00%");
  page.Add("rectangle", "Rectangle24", "TabPanel1", 291, 296, 124, 20);
  page.Add("label", "Label24", "Rectangle24", 303, 296, 100, 20, "Annual Amount");
  page.Add("rectangle", "Rectangle26", "TabPanel1", 414, 296, 124, 20);
  page.Add("label", "Label25", "Rectangle26", 425, 296, 102, 20, "COLA");
  page.Add("label", "PensionClient2AmountLabel", "TabPanel1", 304, 339, 96, 20, "$0", kHomeLeft);
  page.Add("label", "PensionClient2COLALabel", "TabPanel1", 427, 339, 96, 20, "0.00%");

  page.Add("rectangle", "Rectangle28", "TabPanel1", 40, 361, 252, 20);
  page.Add("label", "Label28", "Rectangle28", 53, 361, 226, 20, "Annuity SPIA/DIA Income Age");
  page.Add("rectangle", "Rectangle29", "TabPanel1", 40, 380, 498, 47, "", ValueCell());
  page.Add("label", "AnnuityClient1Label", "Rectangle29", 50, 387, 170, 20, "Client 1", kHomeLeft);
  page.Add("label", "AnnuityClient2Label", "Rectangle29", 50, 404, 170, 20, "Client 2", kHomeLeft);
  page.Add("label", "AnnuityAgeClient1Label", "Rectangle29", 240, 387, 35, 20, "Age 1", kHomeLeft);
  page.Add("label", "AnnuityAgeClient2Label", "Rectangle29", 240, 404, 35, 20, "Age 2", kHomeLeft);
  page.Add("label", "AnnuityClient1AmountLabel", "Rectangle29", 304, 387, 99, 20, "$0", kHomeLeft);
  page.Add("label", "AnnuityClient1COLALabel", "Rectangle29", 427, 387, 96, 20, "0.00%");
  page.Add("rectangle", "Rectangle30", "TabPanel1", 291, 361, 124, 20);
  page.Add("label", "Label29", "Rectangle30", 303, 361, 100, 20, "Annual Amount");
  page.Add("rectangle", "Rectangle32", "TabPanel1", 414, 361, 124, 20);
  page.Add("label", "Label30", "Rectangle32", 425, 361, 102, 20, "COLA");
  page.Add("label", "AnnuityClient2AmountLabel", "TabPanel1", 304, 404, 96, 20, "$0", kHomeLeft);
  page.Add("label", "AnnuityClient2COLALabel", "TabPanel1", 427, 404, 96, 20, "0.00%");
}

// Contributions and their present value: each value cell comes before its
// caption cells.
void AddHomeContributions(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Starts at 510, not directly below the annuity cell, which ends at 427. The band from 426 to
  // 491 is left for AddHomeOtherIncomeRows, and the captions added below take 491 to 511.
  page.Add("rectangle", "Rectangle35", "TabPanel1", 40, 510, 498, 47, "", ValueCell());
  page.Add("label", "ContributionsClient1Label", "Rectangle35", 50, 517, 111, 20, "Client 1", kHomeLeft);
  page.Add("label", "ContributionsClient2Label", "Rectangle35", 50, 534, 111, 20, "Client 2", kHomeLeft);
  page.Add("label", "ContributionsClient1AmountLabel", "Rectangle35", 197, 517, 90, 20, "$0", kHomeLeft);
  page.Add("label", "ContributionsClient2AmountLabel", "Rectangle35", 197, 534, 90, 20, "$0", kHomeLeft);
  page.Add("label", "ContributionsClient1YearsLabel", "Rectangle35", 350, 517, 35, 20, "0", kHomeLeft);
  page.Add("label", "ContributionsClient2YearsLabel", "Rectangle35", 350, 534, 35, 20, "0", kHomeLeft);
  page.Add("label", "ContributionsClient1TotalLabel", "Rectangle35", 440, 517, 90, 20, "$0");
  page.Add("label", "ContributionsClient2TotalLabel", "Rectangle35", 440, 534, 90, 20, "$0");
  // The four captions split the width of 498 with one shared pixel at each joint: 40 + 127 - 1 =
  // 166, 166 + 126 - 1 = 291, 291 + 124 - 1 = 414, and 414 + 124 = 538.
  page.Add("rectangle", "Rectangle36", "TabPanel1", 40, 491, 127, 20);
  page.Add("label", "Label33", "Rectangle36", 50, 491, 105, 20, "Contributions");
  page.Add("rectangle", "Rectangle37", "TabPanel1", 166, 491, 126, 20);
  page.Add("label", "Label34", "Rectangle37", 176, 491, 105, 20, "Annual Amount");
  page.Add("rectangle", "Rectangle38", "TabPanel1", 291, 491, 124, 20);
  page.Add("label", "Label35", "Rectangle38", 304, 491, 105, 20, "Number of Years");
  page.Add("rectangle", "Rectangle39", "TabPanel1", 414, 491, 124, 20);
  page.Add("label", "Label36", "Rectangle39", 423, 491, 105, 20, "Total");

  // The last block on this side ends at 575 + 47 = 622, level with the bottom of the middle column
  // and of the advisor cells opposite.
  page.Add("rectangle", "Rectangle40", "TabPanel1", 40, 575, 498, 47, "", ValueCell());
  page.Add("label", "PVClient1Label", "Rectangle40", 50, 582, 170, 20, "Client 1", kHomeLeft);
  page.Add("label", "PVClient2Label", "Rectangle40", 50, 599, 170, 20, "Client 2", kHomeLeft);
  page.Add("label", "PVClient2AmountLabel", "Rectangle40", 440, 602, 90, 20, "$0");
  page.Add("label", "PVClient1AmountLabel", "Rectangle40", 440, 585, 90, 20, "$0");
  page.Add("rectangle", "Rectangle41", "TabPanel1", 40, 556, 498, 20);
  page.Add("label", "Label37", "Rectangle41", 52, 556, 282, 20, "Present Value of Future Contributions", kHomeLeft);
}

// The living-benefit start income age value cell; its caption row comes
// with the page's later controls.
void AddHomeLivingBenefitAges(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Starts at 367 to meet the captions that AddHomeFrameAndLivingBenefitCaption and
  // AddHomeAdjustIncomeCaption place at 348, since 348 + 20 - 1 = 367.
  page.Add("rectangle", "Rectangle34", "TabPanel1", 688, 367, 498, 47, "", ValueCell());
  page.Add("label", "LivingBenefitClient1Label", "Rectangle34", 698, 374, 170, 20, "Client 1", kHomeLeft);
  page.Add("label", "LivingBenefitClient2Label", "Rectangle34", 698, 391, 170, 20, "Client 2", kHomeLeft);
  page.Add("label", "LivingBenefitClient1AgeLabel", "Rectangle34", 888, 374, 35, 20, "Age 1", kHomeLeft);
  page.Add("label", "LivingBenefitClient2AgeLabel", "Rectangle34", 888, 391, 35, 20, "Age 2", kHomeLeft);
  // The adjusted age and its rate have one line only, level with client 1's, while the start ages
  // on the left have a line for each client.
  page.Add("label", "AdjustIncomeAgeLabel", "Rectangle34", 983, 374, 35, 20, "Age 1");
  page.Add("label", "AdjustIncomeRateLabel", "Rectangle34", 1102, 374, 64, 20, "Rate");
}

// Lays the assets out as a small grid without separate cells: one white cell, one caption strip
// above it, and columns formed by matching left positions. The totals follow in a second white
// cell that starts at 82 + 47 - 1 = 128.
void AddHomeAssets(Rows& rows) {
  PageRows page(rows, kHomePage);
  page.Add("rectangle", "Rectangle42", "TabPanel1", 688, 82, 498, 47, "", ValueCell());
  // The long numbered names in this function belong to fixed row captions, despite the start
  // income age in them, so find these labels by their text. The amounts next to them have names
  // that match their content.
  page.Add("label", "StartIncomeAgeClient1Label2623111", "Rectangle42", 698, 89, 118, 20,
           "IRA/Qualified Plans", kHomeLeft);
  page.Add("label", "StartIncomeAgeClient1Label12423111", "Rectangle42", 698, 106, 118, 20, "Non-Qualified", kHomeLeft);
  page.Add("label", "Client1IRALabel", "Rectangle42", 820, 89, 91, 20, "$0", kHomeLeft);
  page.Add("label", "Client1NonQualifiedLabel", "Rectangle42", 820, 106, 90, 20, "$0", kHomeLeft);
  // Joint assets and cash reserves appear on the lower, non-qualified line only; the IRA line has
  // amounts for the two clients alone. The columns are tight: client 2's amount ends at 917 + 99 =
  // 1016, exactly where this one starts.
  page.Add("label", "JointAssetsLabel", "Rectangle42", 1016, 106, 88, 20, "$0", kHomeLeft);
  page.Add("label", "Client2IRALabel", "Rectangle42", 917, 89, 97, 20, "$0", kHomeLeft);
  page.Add("label", "Client2NonQualifiedLabel", "Rectangle42", 917, 106, 99, 20, "$0", kHomeLeft);
  page.Add("label", "CashReservesLabel", "Rectangle42", 1105, 106, 79, 20, "$0", kHomeLeft);
  page.Add("rectangle", "Rectangle43", "TabPanel1", 688, 63, 498, 20);
  page.Add("label", "AssetsClient1Label", "Rectangle43", 817, 63, 91, 20, "Client 1", kHomeLeft);
  page.Add("label", "AssetsClient2Label", "Rectangle43", 913, 63, 95, 20, "Client 2", kHomeLeft);
  page.Add("label", "Label38", "Rectangle43", 1012, 63, 46, 20, "Joint", kHomeLeft);
  page.Add("label", "Label42", "Rectangle43", 1101, 63, 82, 20, "Cash Reserve", kHomeLeft);
  page.Add("label", "Label40", "Rectangle43", 698, 63, 105, 20, "Assets");
  page.Add("rectangle", "Rectangle44", "TabPanel1", 688, 128, 498, 47, "", ValueCell());
  // The asterisk points to the footnote that AddHomeContributionsFootnote adds under this side of
  // the page; change the two together.
  page.Add("label", "StartIncomeAgeClient1Label2623112", "Rectangle44", 698, 135, 170, 20,
           "Contributions (PV)*", kHomeLeft);
  page.Add("label", "StartIncomeAgeClient1Label12423112", "Rectangle44", 698, 152, 170, 20,
           "Total Retirement Assets", kHomeLeft);
  page.Add("label", "ContributionsPVLabel", "Rectangle44", 888, 135, 84, 20, "$0", kHomeLeft);
  page.Add("label", "HomeTotalRetirementAssetsLabel", "Rectangle44", 888, 152, 84, 20, "$0", kHomeLeft);
  page.Add("label", "StartIncomeAgeClient1Label124231121", "Rectangle44", 977, 152, 76, 20, "Total Assets", kHomeLeft);
  page.Add("label", "TotalAssetsLabel", "Rectangle44", 1060, 152, 95, 20, "$0", kHomeLeft);
}

// Builds the rate of return, the two-row range caption and the low end of the range. The lower
// right part, from 1000 to 1185 at height 193, is left open for AddHomeHighRangeCells.
void AddHomeReturns(Rows& rows) {
  PageRows page(rows, kHomePage);
  page.Add("rectangle", "Rectangle45", "TabPanel1", 688, 174, 186, 20);
  page.Add("label", "Label44", "Rectangle45", 699, 176, 166, 15, "Investment Rate of Return");
  page.Add("rectangle", "Rectangle46", "TabPanel1", 1000, 174, 94, 20);
  page.Add("label", "Label47", "Rectangle46", 1012, 177, 73, 15, "Low");
  // Height 39 is two 20-pixel rows sharing one border, 20 + 20 - 1, so that this caption spans
  // both the low and the high row. Its two words are separate labels, added bottom line first;
  // their top positions, 178 and 191, make it read "Return Range".
  page.Add("rectangle", "Rectangle47", "TabPanel1", 873, 174, 128, 39);
  page.Add("label", "Label46", "Rectangle47", 886, 191, 102, 20, "Range");
  page.Add("label", "Label45", "Rectangle47", 886, 178, 102, 15, "Return");
  page.Add("rectangle", "Rectangle48", "TabPanel1", 688, 193, 186, 20, "", ValueCell());
  page.Add("label", "HomeInvestmentRateOfReturnLabel", "Rectangle48", 708, 193, 146, 20, "3.01%");
  page.Add("rectangle", "Rectangle49", "TabPanel1", 1093, 174, 92, 20, "", ValueCell());
  // Right-aligned with the same left edge and width as HighRangeLabel, so that the two ends of the
  // range line up one above the other.
  page.Add("label", "LowRangeLabel", "Rectangle49", 1109, 174, 51, 20, "-10.00", kHomeRight);
}

// The annuity living benefit, then the income inflation rate's value cell,
// the roll-up caption and the advisor's details.
void AddHomeLivingBenefitAndAdvisor(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Shared by the value labels of the three living benefit cells and of the inflation rate cell
  // below.
  const Settings opaque = Settings().Opaque();
  page.Add("rectangle", "Rectangle50", "TabPanel1", 688, 231, 313, 20);
  page.Add("label", "Label49", "Rectangle50", 701, 231, 287, 20, "Annuity Living Benefit Information");
  page.Add("rectangle", "Rectangle51", "TabPanel1", 1000, 231, 186, 20);
  page.Add("label", "Label50", "Rectangle51", 1009, 231, 168, 20, "SPIA/DIA Purchase Amount");
  page.Add("rectangle", "Rectangle52", "TabPanel1", 1000, 250, 186, 20, "", ValueCell());
  page.Add("label", "HomeSpiaDiaPurchaseAmountLabel", "Rectangle52", 1020, 250, 146, 20, "$0");
  // The three cells under the heading are 105 wide and share borders: 688, 792 and 896, ending at
  // 1001 like the heading above. Each holds its own two-line caption at 250 and 264 and its value
  // near 298, all on the same white cell.
  page.Add("rectangle", "Rectangle53", "TabPanel1", 688, 250, 105, 80, "", ValueCell());
  // The DateLabel names in this group belong to caption lines, not dates; each pair, such as
  // "Purchase" and "Amount", forms one caption.
  page.Add("label", "DateLabel113", "Rectangle53", 702, 250, 77, 20, "Purchase");
  page.Add("label", "DateLabel1133", "Rectangle53", 702, 264, 77, 20, "Amount");
  page.Add("label", "HomeLBPurchaseAmountLabel", "Rectangle53", 702, 298, 74, 20, "$0", opaque);
  page.Add("rectangle", "Rectangle54", "TabPanel1", 792, 250, 105, 80, "", ValueCell());
  page.Add("label", "DateLabel1131", "Rectangle54", 806, 250, 77, 20, "Income Based");
  page.Add("label", "DateLabel11311", "Rectangle54", 806, 264, 77, 20, "Growth Rate");
  page.Add("label", "HomeLBGrowthRateLabel", "Rectangle54", 811, 298, 74, 20, "5.00%", opaque);
  page.Add("rectangle", "Rectangle55", "TabPanel1", 896, 250, 105, 80, "", ValueCell());
  page.Add("label", "DateLabel1132", "Rectangle55", 910, 250, 77, 20, "Withdrawal");
  page.Add("label", "DateLabel11321", "Rectangle55", 910, 264, 77, 20, "Rate");
  page.Add("label", "HomeLBWithdrawalRateLabel", "Rectangle55", 913, 299, 74, 20, "5.00%", opaque);

  // Belongs to the left side, under the "Income Inflation Rate" caption from AddHomeClientCells:
  // 166 + 20 - 1 = 185. It ends at 232 and so laps one pixel over the Social Security captions at
  // 231.
  page.Add("rectangle", "Rectangle58", "TabPanel1", 291, 185, 247, 47, "", ValueCell());
  page.Add("label", "HomeIncomeInflationRateLabel", "Rectangle58", 311, 199, 207, 20, "5.00%", opaque);

  // Starts on the last pixel row of the three cells above, 250 + 80 - 1 = 329. Its value cell,
  // Rectangle132, is the last row of this function and continues at 688 + 145 - 1 = 832.
  page.Add("rectangle", "Rectangle59", "TabPanel1", 688, 329, 145, 20);
  page.Add("label", "Label57", "Rectangle59", 701, 329, 119, 20, "Roll-Up Rate Type:", kHomeLeft);

  // Six rows at a step of 19 pixels, captions and values in turn from 507 to 602, so the last ends
  // at 622. The rectangle numbers do not follow the layout; use the positions to pair a value with
  // its caption 19 pixels above.
  page.Add("rectangle", "Rectangle31", "TabPanel1", 688, 507, 252, 20);
  page.Add("label", "Label59", "Rectangle31", 701, 507, 226, 20, "Advisor Name");
  page.Add("rectangle", "Rectangle15", "TabPanel1", 939, 507, 247, 20);
  page.Add("label", "Label60", "Rectangle15", 952, 507, 219, 20, "Business Name");
  page.Add("rectangle", "Rectangle60", "TabPanel1", 688, 526, 252, 20, "", ValueCell());
  page.Add("label", "AdvisorNameLabel", "Rectangle60", 708, 526, 212, 20, "Advisor Name");
  page.Add("rectangle", "Rectangle61", "TabPanel1", 939, 526, 247, 20, "", ValueCell());
  page.Add("label", "AdvisorBusinessLabel", "Rectangle61", 959, 526, 212, 20, "Advisor Name");
  page.Add("rectangle", "Rectangle62", "TabPanel1", 688, 545, 252, 20);
  page.Add("label", "Label61", "Rectangle62", 701, 545, 226, 20, "Street Address");
  page.Add("rectangle", "Rectangle63", "TabPanel1", 688, 564, 252, 20, "", ValueCell());
  page.Add("label", "AdvisorStreetLabel", "Rectangle63", 708, 564, 212, 20, "Advisor Name");
  page.Add("rectangle", "Rectangle64", "TabPanel1", 688, 583, 252, 20);
  page.Add("label", "Label62", "Rectangle64", 701, 583, 226, 20, "Phone Number");
  page.Add("rectangle", "Rectangle65", "TabPanel1", 688, 602, 252, 20, "", ValueCell());
  page.Add("label", "AdvisorPhoneLabel", "Rectangle65", 708, 602, 212, 20, "Advisor Name");
  page.Add("rectangle", "Rectangle56", "TabPanel1", 939, 545, 247, 20);
  page.Add("label", "Label63", "Rectangle56", 952, 545, 219, 20, "City, State Zip");
  page.Add("rectangle", "Rectangle66", "TabPanel1", 939, 564, 247, 20, "", ValueCell());
  page.Add("label", "AdvisorCityLabel", "Rectangle66", 959, 564, 212, 20, "Advisor Name");
  page.Add("rectangle", "Rectangle67", "TabPanel1", 939, 583, 247, 20);
  page.Add("label", "Label64", "Rectangle67", 952, 583, 219, 20, "Email Address");
  page.Add("rectangle", "Rectangle68", "TabPanel1", 939, 602, 247, 20, "", ValueCell());
  page.Add("label", "AdvisorEmailLabel", "Rectangle68", 959, 602, 212, 20, "Email Address");

  page.Add("rectangle", "Rectangle132", "TabPanel1", 832, 329, 169, 20, "", ValueCell());
  page.Add("label", "RollupTypeLabel", "Rectangle132", 852, 329, 129, 20, "Compound");
}

}  // namespace

// The Home page: both header bars, the middle column and its commands, then
// the cells of the income sources and of the assets, returns, living benefit
// and advisor, so that the middle column covers the start of the "ASSETS"
// bar and the cells' borders lie over the column.
void AddHomeRows(Rows& rows) {
  AddHomeHeaderBars(rows);
  // Has to come second: the column covers the inner ends of both bars, and the cells added after
  // it cover its outermost pixels.
  AddHomeCommands(rows);
  AddHomeClientCells(rows);
  AddHomeIncomeBlocks(rows);
  AddHomeContributions(rows);
  AddHomeLivingBenefitAges(rows);
  AddHomeAssets(rows);
  AddHomeReturns(rows);
  AddHomeLivingBenefitAndAdvisor(rows);
}

// The Home page's rows that the design makes after every page's own, among
// the later ones (AddLaterRows calls each at its place there): drawn over the
// page's cells.

// Other income: the client rows under their caption cells, made after them
// and then covered by the captions' cells.
void AddHomeOtherIncomeRows(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Fills the band between the annuity and contributions blocks: captions at 426, this cell at
  // 445, and 445 + 47 - 1 = 491, where the contributions captions start.
  page.Add("rectangle", "Rectangle105", "TabPanel1", 40, 445, 498, 47, "", ValueCell().Tab(116));
  // Tab numbers count within one parent. The rows placed straight on the panel continue at 116 to
  // 120, while the labels inside each cell start again from 0.
  page.Add("label", "OtherIncomeClient1Label", "Rectangle105", 50, 452, 170, 20, "Client 1", Settings(kHomeLeft).Tab(0));
  page.Add("label", "OtherIncomeClient2Label", "Rectangle105", 50, 469, 170, 20, "Client 2", Settings(kHomeLeft).Tab(1));
  page.Add("label", "OtherIncomeClient1AgeLabel", "Rectangle105", 240, 452, 35, 20, "Age 1", Settings(kHomeLeft).Tab(2));
  page.Add("label", "OtherIncomeClient2AgeLabel", "Rectangle105", 240, 469, 35, 20, "Age 2", Settings(kHomeLeft).Tab(3));
  page.Add("label", "OtherIncomeClient1AmountLabel", "Rectangle105", 304, 452, 99, 20, "$0", Settings(kHomeLeft).Tab(4));
  page.Add("label", "OtherIncomeClient2AmountLabel", "Rectangle105", 304, 469, 99, 20, "$0", Settings(kHomeLeft).Tab(5));
  // Spans 303 to 403 inside the area of Rectangle106, which runs from 291 to 538 and is added
  // next. Placing this row after that cell would show the caption twice.
  page.Add("label", "Label96", "TabPanel1", 303, 426, 100, 20, "Annual Amount", Settings(kHomeCentre).Tab(117));  // covered
  // One caption of 247 takes the place of the two 124-pixel captions used in the blocks above,
  // because other income has no COLA column: 124 + 124 - 1 = 247.
  page.Add("rectangle", "Rectangle106", "TabPanel1", 291, 426, 247, 20, "", Settings(kHomeGrey).Tab(118));
  page.Add("label", "Label97", "Rectangle106", 304, 426, 100, 20, "Annual Amount", Settings(kHomeCentre).Tab(0));
  page.Add("label", "Label85", "TabPanel1", 53, 426, 226, 20, "Annuity SPIA/DIA Income Age",
           Settings(kHomeCentre).Tab(119));  // covered
  // Must follow Label85, whose annuity text would otherwise show through the "Other Income Age"
  // caption at the same position.
  page.Add("rectangle", "Rectangle104", "TabPanel1", 40, 426, 252, 20, "", Settings(kHomeGrey).Tab(120));
  page.Add("label", "Label86", "Rectangle104", 53, 426, 226, 20, "Other Income Age", Settings(kHomeCentre).Tab(0));
}

// Two 2-pixel lines (the black border covers the white fill) and the living
// benefit's start-age caption.
void AddHomeFrameAndLivingBenefitCaption(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Covers 1184 to 1186, the right edge shared by most cells on that side. It meets the horizontal
  // line at the lower right corner, as both end at 1186.
  page.Add("rectangle", "VerticalRectangle", "TabPanel1", 1184, 38, 2, 584, "", ValueCell().Tab(121));
  page.Add("rectangle", "HorizontalRectangle", "TabPanel1", 40, 621, 1146, 2, "", ValueCell().Tab(122));
  page.Add("rectangle", "Rectangle33", "TabPanel1", 688, 348, 252, 20, "", Settings(kHomeGrey).Tab(123));
  page.Add("label", "Label51", "Rectangle33", 698, 348, 232, 20, "Living Benefit Start Income Age",
           Settings(kHomeCentre).Tab(0));
}

// The high end of the return range.
void AddHomeHighRangeCells(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Goes under the low caption, 174 + 20 - 1 = 193, and beside the two-row range caption, which
  // ends at 1001.
  page.Add("rectangle", "Rectangle107", "TabPanel1", 1000, 193, 94, 20, "", Settings(kHomeGrey).Tab(125));
  page.Add("label", "Label48", "Rectangle107", 1011, 195, 73, 16, "High", Settings(kHomeCentre).Tab(0));
  page.Add("rectangle", "Rectangle108", "TabPanel1", 1093, 193, 92, 20, "", ValueCell().Tab(126));
  page.Add("label", "HighRangeLabel", "Rectangle108", 1109, 193, 51, 20, "20.00", Settings(kHomeRight).Tab(0));
}

// The adjust-income caption cells.
void AddHomeAdjustIncomeCaption(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Ends at 939 + 246 = 1185, one pixel short of the other right-hand cells. It is drawn over the
  // vertical line made earlier, so its right border falls on the line's first pixel column and
  // leaves the second in view.
  page.Add("rectangle", "Rectangle139", "TabPanel1", 939, 348, 246, 20, "", Settings(kHomeGrey).Tab(128));
  page.Add("label", "Label52", "Rectangle139", 952, 347, 133, 20, "Adjust Income Age", Settings(kHomeLeft).Tab(0));
  page.Add("label", "Label53", "Rectangle139", 1120, 350, 55, 15, "Rate", Settings(kHomeLeft).Tab(1));
}

// The footnote under the assets.
void AddHomeContributionsFootnote(Rows& rows) {
  PageRows page(rows, kHomePage);
  // Stands directly on the panel in the gap between the returns cells, which end at 213, and the
  // living benefit heading at 231: 214 + 15 = 229.
  page.Add("label", "Label119", "TabPanel1", 698, 214, 411, 15,
           "* = Contributions not available until start income age.", Settings(kHomeLeft).Tab(137));
}

}  // namespace TolvWindowForm
