// The Glossary page: seven fixed tables of terms and their definitions, one
// list box for each main page that they explain.
#include "mainwindow/TolvWindow.h"

namespace {

// Both pointers refer to string literals, which live as long as the program, so nothing here owns
// or frees memory.
struct GlossaryEntry {
  const char* term;
  const char* definition;
};

// The texts from here to kWithdrawalsFromAssets are each used by two or more entries. An edit
// changes all of those entries at once, so the wording has to suit each of them.
const char* const kPresentValueOfContributions =
    "Present value of all future contributions discounted to a lump sum in today's dollars based on investment rate "
    "of return";
const char* const kInflationRate = "Factor used to inflate 'Total Income Need' throughout retirement";
const char* const kRateOfReturn = "Underlying rate of return for all investment calculations";
const char* const kPurchaseAmount = "Dollar amount invested in annuity";
// Shown under three different terms: Roll-Up Rate, Annuity Income Base Growth Rate and Roll Up
// Rate.
const char* const kRollUpRate = "Growth rate on annuity income base";
const char* const kIncomeAmount = "Lifetime withdrawal percentage of income base";
// YearsToModel is plain text here: the loader copies definitions unchanged, so the user sees that
// word and not the number of years.
const char* const kAverageReturn = "The average return over YearsToModel years of the random string, shown as linear";
// Explains Beginning Value, Investment Amount and Beginning Balance, depending on the page.
const char* const kBeginningValue = "Total retirement assets minus annuity purchase amount";
const char* const kReliableAvailable = "Sum Total of Social Security, Pension Other/Annuity and Living Benefit Income";
const char* const kTotalDesired = "Income Goal in today's dollars multiplied by Income Inflation Rate and Number of Years";
// With 80000 desired and 50000 reliable, for example, the withdrawal is 30000.
const char* const kWithdrawalsFromAssets = "Amount of Annual Total Income Desired minus Reliable Income Available";

// The longest table, with 47 entries, so it sets the least size of the transfer buffer: 48 slots.
// Terms are not keys and may repeat: Client 1 appears once for the name and once under Assets, and
// only its place in the order tells the reader which is meant. One term holds a typographic
// apostrophe, so the file's encoding affects how it is shown.
const GlossaryEntry kHomeEntries[] = {
    {"Client Name", "Names of the clients for whom the analysis is prepared"},
    {"Client 1", "Name of the first client"},
    {"Client 2", "Name of the second client, if there is one"},
    {"Date", "Date on which the analysis was prepared"},
    {"Current Age", "Age of each client today"},
    {"Years To Model", "Number of years from 'Current Age' to run analysis"},
    {"Start Income Age", "Age to begin income withdrawals"},
    {"Annual Income Goal (Today’s $)", "Overall retirement income goal - in today's dollars"},
    {"Total Income Need",
     "Amount of total income required in today's dollars (this number is adjusted based on underlying 'Income "
     "Inflation Rate')"},
    {"Reliable %", "Percentage of income guaranteed"},
    {"Income Inflation Rate", kInflationRate},
    {"Social Security Income Age", "Age at which Social Security payments begin"},
    {"Annual Amount", "Yearly dollar amount of the income source"},
    {"Inflate %", "Annual percentage increase of payment"},
    {"Pension Income Age", "Age at which pension payments begin"},
    {"Annuity SPIA/DIA Income", "Age at which and yearly amount in which an immediate or deferred annuity pays"},
    {"Other Income Age", "Age at which other income begins"},
    {"Contributions", "Yearly amount still to be added to retirement savings"},
    {"Number of Years", "Number of years in which contributions will be made"},
    {"Total", "Sum of the contributions over all their years"},
    {"Present Value of Future Contributions", kPresentValueOfContributions},
    {"Assets", "Section to enter the savings of each client and those held jointly"},
    {"Client 1", "Assets owned by the first client"},
    {"Client 2", "Assets owned by the second client"},
    {"Joint", "Assets owned by both clients together"},
    {"Cash Reserve", "Emergency fund not included in Retirement analysis"},
    {"IRA/Qualified Plans", "Dollar value of tax-deferred retirement accounts"},
    {"Non-Qualified", "Dollar value of savings held outside retirement accounts"},
    {"Contributions (PV)", kPresentValueOfContributions},
    {"Tot Ret Assets", "Assets available to use to produce retirement income"},
    {"Total Assets", "Total retirement assets plus cash reserve"},
    {"Investment Rate of Return", kRateOfReturn},
    {"Random Returns", "Section to define the low and high range for sequential returns"},
    {"Low Range", "The lowest percentage in the random return string"},
    {"High Range", "The highest percentage in the random return string"},
    {"Annuity Income", "Section to define annuity variables when modeling living benefit"},
    {"Purchase Amount", kPurchaseAmount},
    {"Roll-Up Rate", kRollUpRate},
    {"Income Amount", kIncomeAmount},
    {"Living Benefit Start Income Age", "Age at which income from the annuity's living benefit begins"},
    {"Adjust Income", "Age and percentage to adjust future income on living benefit"},
    {"Advisor Name", "Name of the advisor who prepares the analysis"},
    {"Business Name", "Name of the advisor's firm"},
    {"Street Address", "Street address of the advisor's office"},
    {"City, State Zip", "City, state and zip code of the advisor's office"},
    {"Phone Number", "Telephone number of the advisor"},
    {"Email Address", "Email address of the advisor"},
};

// The randomizer button is explained only in this table, although other pages have one too.
// Inverse Return is the random string read backwards: 4, 7, 2 becomes 2, 7, 4.
const GlossaryEntry kReturnStringsEntries[] = {
    {"Year", "Year of the analysis, counted from the first"},
    {"Random Return",
     "Variable rates of return based on Random return definition on input screen(Low range to high range) for years "
     "1-YearsToModel"},
    {"Inverse Return", "Reverse order of random return for years (YearsToModel-1)"},
    {"Average Return", kAverageReturn},
    {"Randomizer Button", "This button appears throughout the program and is used to genearate new return strings"},
};

// Ending Value begins with the same words as kBeginningValue but is written out, so an edit to
// that constant does not reach it.
const GlossaryEntry kAccumulationEntries[] = {
    {"Beginning Value", kBeginningValue},
    {"Initial Withdrawal Percentage", "Income withdrawal as a percentage of assets"},
    {"Ending Value", "Total retirement assets minus annuity purchase amount after YearsToModel years"},
    {"Average Return", kAverageReturn},
};

const GlossaryEntry kDistributionEntries[] = {
    {"Beginning Value", kBeginningValue},
    {"Withdrawal % Year 10", "Year 10 withdrawals form assets as a percentage of year 10 asset value"},
    {"Ending Value - Avg. Return",
     "Remainder of Beginning Value after YearsToModel years of distributions based on the Average Return"},
    {"Average Return", kAverageReturn},
};

// The terms Year 25 to Year 40 repeat the captions of the four year cells that AddTolvModelerRows
// lays out, so a change to those years has to be made in both places. The Tolv Income Percentage
// is described as a mean of yearly percentages, not a ratio of totals: 100, 80 and 60 percent over
// three years give 80. The XX in Withdrawal % Age XX is shown as it stands; the age typed on the
// page is not put in.
const GlossaryEntry kTolvModelerEntries[] = {
    {"Investment Amount", kBeginningValue},
    {"Available Withdrawal Amount",
     "Dollar Value and Percentage of Original Investment (Does Not Include Residual Annuity Value - If Any) lump sum "
     "value "},
    {"Year 25", "Lump sum available after 25 years also shown as percentage of Investment amount"},
    {"Year 30", "Lump sum available after 30 years also shown as percentage of Investment amount"},
    {"Year 35", "Lump sum available after 35 years also shown as percentage of Investment amount"},
    {"Year 40", "Lump sum available after 40 years also shown as percentage of Investment amount"},
    {"Investment Rate of Return", kRateOfReturn},
    {"Tolv Income Percentage",
     "Percentage of Inflation Adjusted Guaranteed  Income (sum total of percentage of reliable income for all yeas "
     "in which income is taken divided by number of years income is taken)"},
    {"Annuity Purchase Amount", kPurchaseAmount},
    {"Annuity Income Base Growth Rate", kRollUpRate},
    {"Annuity Withdrawal Rate", kIncomeAmount},
    {"Income Inflation Rate", kInflationRate},
    {"Withdrawal % Age XX", "Age to show asset withdrawal as percentage of total Investments"},
    {"Year", "Year of the analysis that the graphs show"},
    {"Reliable Income Available", kReliableAvailable},
    {"Total Income Desired", kTotalDesired},
    {"Reliable Income Available/Total Income Desired",
     "Reliable Income Available divided by Total Incom Desired, displayed as a percentage"},
    {"Graph-Retirement Income Sources - Cash Flow",
     "Chart of each year's income by source against the total income desired"},
    {"Graph-Withdrawals from Assets", kWithdrawalsFromAssets},
    {"Graph-Living Benefit Income", "Yearly income paid by the annuity's living benefit"},
    {"Graph-Annuity SPIA/DIA Income", "Yearly income paid by an immediate or deferred annuity"},
    {"Graph-Other Income", "Yearly income from other sources"},
    {"Graph-Social Security Income", "Yearly income from Social Security"},
    {"Graph-Pension", "Yearly income from pensions"},
    {"Assets", "Chart of the assets remaining at the end of each year"},
    {"Ending Balance", "Remaining Assets after YearsToModel year analysis"},
    {"Total Withdrawals", "Sum of all Withdrawals from Assets after YearsToModel years"},
};

// Total Withdrawals has its own text here because this page counts up to the year listed, whereas
// the TolvModeler entry means the sum over the whole analysis. Terms with the same meaning on both
// pages share a constant instead.
const GlossaryEntry kDetailEntries[] = {
    {"Pension", "Pension income for the year"},
    {"Social Security", "Social Security income for the year"},
    {"Other Income", "Other income for the year"},
    {"Annuity Income", "Income paid by annuities for the year"},
    {"Withdrawals from Assets", kWithdrawalsFromAssets},
    {"Reliable Income Desired", "Guaranteed Income Goal"},
    {"Reliable Income Available", kReliableAvailable},
    {"Total Income Desired", kTotalDesired},
    {"Total Income Available",
     "Sum Total of  Annual Social Security, Pension, Other/Annuity and Living Benefit Income plus Withdrawals from "
     "Assets (if Assets are available)"},
    {"Annuity Purchase Amount", kPurchaseAmount},
    {"Investment Amount", kBeginningValue},
    {"Investment Rate of Return", kRateOfReturn},
    {"Year", "Year of the analysis with the clients' ages in it"},
    {"Beginning Balance", kBeginningValue},
    {"Withdrawal Amount", "Total Income desired minus Reliable Income Available"},
    {"Ending Balance", "Beginning Balance minus Withdrawal Amount"},
    {"Total Withdrawals", "Sum Total of all withdrawals as of the year listed"},
};

// Three calculations follow one another: the first five entries explain the internal rate of
// return, the next six the future income base and the last four the payment. That is why Compound,
// Simple, Number of Years and Current Income Base each occur twice, and why the order matters. For
// example, a base of 100000 growing at 5 percent for 10 years becomes about 162889 compound or
// 150000 simple; a withdrawal rate of 5 percent then pays about 8144 or 7500 a year.
const GlossaryEntry kReferenceCalcsEntries[] = {
    {"IRR on Income Base", "Calculates the internal rate of return on the income base"},
    {"Initial Income Base", "Income base when the annuity was purchased"},
    {"Current Income Base", "Income base of the annuity today"},
    {"Number of Years", "Number of years since the annuity was purchased"},
    {"Internal Rate of Return", "Yearly growth rate that takes the initial income base to the current one"},
    {"Current Income Base", "Income base today, from which the future income base grows"},
    {"Roll Up Rate", kRollUpRate},
    {"Number of Years", "Number of years over which the income base grows"},
    {"Future Income Base", "Today's income base multiplied by the Annuity Income Base Growth Rate and number of years"},
    {"Compound", "Result based on compound interest of Income Base Growth Rate"},
    {"Simple", "Result based on simple interest of Income Base Growth Rate"},
    {"Annuity Withdrawal Rate", "Lifetime withdrawal percentage of the future income base"},
    {"Annual Income Payment", "Future Income Base multiplied by the Annuity Withdrawal Rate"},
    {"Compound", "Result based on Compound Future Income Base multiplied by the Annuity Withdrawal Rate"},
    {"Simple", "Result based on Simple Future Income Base multiplied by the Annuity Withdrawal Rate"},
};

// Writes entries 1 to N of the transfer buffer in row order; entries above
// N keep what an earlier, longer table left there.
template <std::size_t N>
int LoadGlossaryTable(TolvWindow::GlossaryBuffer& terms, TolvWindow::GlossaryBuffer& defns,
                      const GlossaryEntry (&entries)[N]) {
  // Strictly less, because slot 0 is left unused and N entries need N + 1 slots. A table that
  // outgrows the buffer stops the build instead of writing past its end.
  static_assert(N < std::tuple_size_v<TolvWindow::GlossaryBuffer>);
  for (std::size_t i = 0; i < N; ++i) {
    // Term and definition go to the same index in the two buffers; that shared index is all that
    // keeps them paired.
    terms[i + 1] = entries[i].term;
    defns[i + 1] = entries[i].definition;
  }
  // The caller needs this count to know where the table ends. After the Home table's 47 entries,
  // the Return Strings table overwrites slots 1 to 5, and slots 6 to 47 still hold Home terms.
  return int(N);
}

}  // namespace

// This and the next six methods fill the same two member buffers, so each call replaces the start
// of what the one before it loaded. Use the entries, up to the returned count, before calling
// another.
int TolvWindow::StrHome() { return LoadGlossaryTable(fTerms, fDefns, kHomeEntries); }
int TolvWindow::StrReturnStrings() { return LoadGlossaryTable(fTerms, fDefns, kReturnStringsEntries); }
int TolvWindow::StrAccumulation() { return LoadGlossaryTable(fTerms, fDefns, kAccumulationEntries); }
int TolvWindow::StrDistribution() { return LoadGlossaryTable(fTerms, fDefns, kDistributionEntries); }
int TolvWindow::StrTolvModeler() { return LoadGlossaryTable(fTerms, fDefns, kTolvModelerEntries); }
int TolvWindow::StrDetail() { return LoadGlossaryTable(fTerms, fDefns, kDetailEntries); }
int TolvWindow::StrReferenceCalcs() { return LoadGlossaryTable(fTerms, fDefns, kReferenceCalcsEntries); }

// Each statement loads a table and writes it to its list before the next one starts: the argument
// is evaluated first, so the buffers already hold the right table when InitGlossaryListbox reads
// them. Collecting the counts beforehand would fill the lists from mixed tables. The list boxes
// must exist by now, since their pointers are dereferenced unchecked. List and table are paired by
// hand, in the order of the glossary's tabs.
void TolvWindow::InitGlossary() {
  InitGlossaryListbox(*HomeListbox(), StrHome());
  InitGlossaryListbox(*ReturnStringsListbox(), StrReturnStrings());
  InitGlossaryListbox(*AccumulationListbox(), StrAccumulation());
  InitGlossaryListbox(*DistributionListbox(), StrDistribution());
  InitGlossaryListbox(*TolvModelerListbox(), StrTolvModeler());
  InitGlossaryListbox(*DetailListbox(), StrDetail());
  InitGlossaryListbox(*ReferenceCalcsListbox(), StrReferenceCalcs());
}

// The list's headings never sort, so the rows stay in table order.
void TolvWindow::InitGlossaryListbox(FormListBox& list, int count) {
  // The first column is 300 wide and the star gives the rest to the definitions, so a wider window
  // leaves them more room before they wrap.
  list.SetColumnWidths("300,*");
  list.SetHeading(0, "TERM");
  list.SetHeading(1, "DEFINITION");
  // Starts at 1 to match the loader, which leaves slot 0 alone. A count of 0 gives headings
  // without rows, and a count beyond the buffer stops at its last slot.
  for (int i = 1; i <= count && i < int(fTerms.size()); ++i) {
    // Rows are added and none removed, so a second call on the same list would show its terms
    // twice. The definition goes to the index that AddRow returns, not to one worked out from i,
    // so it lands beside its term whatever the list held before.
    const int row = list.AddRow(fTerms[std::size_t(i)]);
    list.SetCell(row, 1, fDefns[std::size_t(i)]);
  }
}
