/*
 * Builds the disclosure text of the report from fixed wording and one variable part, the advisor's
 * own disclosure taken from the open case. DefaultDisclosureStrs fills the 25 strings its caller
 * hands in; DefaultDisclosure calls it with an array and joins the result into one text. Nothing
 * is cached, so each call reflects the case record at that moment. The line ends belong to the
 * pieces themselves, and the spacing of the joined text rests on them.
 */
#include "app/Disclosure.h"

#include <array>

#include "app/GlobalModule.h"
#include "foundation/TextRoutines.h"

namespace GlobalModule {
namespace {

const std::string kLF = "\n";
// 34 underscores, the blank to write on in pieces 22, 24 and 25.
const std::string kRule(34, '_');

// An advisor text "A|B" becomes "A", LF, "B", LF. An empty one still gives a lone LF, so piece 3
// is never empty.
std::string AdvisorParagraph() { return ViewConst::ReplaceCh1WithCh2(fAdvisorDisclosure, "|", kLF) + kLF; }

}  // namespace

// Every argument must be a different string, since they are assigned in turn and a shared one
// would keep only the last text. None may be fAdvisorDisclosure, which piece 3 reads after the
// first two have been set.
void DefaultDisclosureStrs(std::string& s1, std::string& s2, std::string& s3, std::string& s4,
                           std::string& s5, std::string& s6, std::string& s7, std::string& s8,
                           std::string& s9, std::string& s10, std::string& s11, std::string& s12,
                           std::string& s13, std::string& s14, std::string& s15, std::string& s16,
                           std::string& s17, std::string& s18, std::string& s19, std::string& s20,
                           std::string& s21, std::string& s22, std::string& s23, std::string& s24,
                           std::string& s25) {
  s1 = "IMPORTANT INFORMATION ABOUT THIS REPORT" + kLF;
  s2 = "Company Specific Disclosure" + kLF;
  s3 = AdvisorParagraph();
  s4 = "Illustration Requirement" + kLF;
  // Adjacent literals are joined before the + applies, so the space that closes a quoted line is
  // the only gap between its last word and the next line's first.
  s5 = "Must be accompanied by a basic annuity product illustration. "
       "Review it for the guaranteed and non-guaranteed values shown." + kLF;
  s6 = "Nature and Purpose of this Report" + kLF;
  s7 = "This report is provided to you by your representative in his or her capacity as a "
       "registered representative of a broker-dealer and as a licensed insurance agent. It is not "
       "provided in an investment advisory capacity, and its use creates no advisory relationship "
       "between you and your representative or the firm." + kLF;
  s8 = "Representatives may not give legal or tax advice. Please consult your own attorney or tax "
       "advisor about your situation before you act on any information in this report." + kLF;
  s9 = "The attached report is not a financial plan" + kLF;
  s10 = "If you would like to develop such a plan, ask your representative whether a financial "
        "planning service is available to you. Such a service is provided under a separate written "
        "agreement and may involve a fee." + kLF;
  s11 = "Please note: As a brokerage customer, and not an investment advisory customer, you should "
        "understand that your representative is paid commissions and other compensation on the "
        "products you buy, so the interests of your representative and of the firm may not always be "
        "the same as yours. Ask your representative how he or she is paid for any product that "
        "this report discusses." + kLF;
  s12 = "Limitations on the Use of this Report" + kLF;
  s13 = "This report provides broad, general guidelines and strategies for retirement income. It is "
        "intended for educational purposes only, to help you see how different sources of income, "
        "rates of return and withdrawals may affect the income available to you in retirement." + kLF;
  s14 = "However, these should not be considered specific investment advice, nor a recommendation to "
        "buy or sell any security or insurance product. The results depend entirely on the "
        "information and assumptions that you and your representative supplied; if any of them is "
        "incomplete, inaccurate or changes, the results will differ." + kLF;
  s15 = "All rates of return used in this report are for illustrative purposes only and do not "
        "represent the performance of any particular investment. Actual returns will vary, may be "
        "negative and cannot be predicted. Past performance is no guarantee of future results." + kLF;
  s16 = "Information Regarding Annuities" + kLF;
  s17 = "Annuity contracts contain certain exclusions, limitations, reductions of benefits and terms "
        "for keeping them in force. Guarantees are based on the claims-paying ability of the issuing "
        "insurance company. Your representative can give you costs and complete details." + kLF;
  s18 = "Variable annuities are offered by prospectus only, which is available from your "
        "representative. The prospectus contains the investment objectives, risks, fees, charges "
        "and expenses of the contract and of its investment options, and other information that "
        "you should read and consider carefully before investing. The value of a variable annuity "
        "will fluctuate, and when surrendered it may be worth more or less than the amount "
        "invested." + kLF;
  s19 = "Annuities are long-term investments designed for retirement purposes. Surrender charges may "
        "apply to withdrawals in the early years of the contract, and optional benefits such as "
        "living benefits are available for an additional yearly charge." + kLF;
  // The ½ lies outside ASCII, so in UTF-8 this piece has more bytes than characters.
  s20 = "Withdrawals of taxable amounts are subject to ordinary income tax and, if taken before age "
        "59½, may be subject to an additional 10% federal tax. Withdrawals reduce the contract "
        "value and the death benefit." + kLF;
  s21 = "Tolv Income Modeler Client Acknowledgement" + kLF;
  s22 = "I acknowledge that I have received an illustration for the " + kRule +
        " (proposed annuity contract) " + kLF;
  s23 = "with the output of the Tolv Income Modeler." + kLF;
  // Ends with six spaces instead of LF: appending piece 25 directly puts name and signature on one
  // line, while DefaultDisclosure, which adds its own LF, puts them on two.
  s24 = "Client Name (printed) " + kRule + std::string(6, ' ');
  s25 = "Client Signature " + kRule + std::string(5, ' ') + "Date" + std::string(2, ' ') +
        std::string(12, '_') + " " + kLF;
}

std::string DefaultDisclosure() {
  // The index is one below the piece number: s[0] is piece 1, s[23] is piece 24.
  std::array<std::string, 25> s;
  DefaultDisclosureStrs(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11],
                        s[12], s[13], s[14], s[15], s[16], s[17], s[18], s[19], s[20], s[21], s[22],
                        s[23], s[24]);
  std::string text = s[0];
  // Starting at 1 keeps a LF from leading the text. A piece's own LF plus the joining one leaves a
  // blank line before the next piece; after piece 24 the joining LF stands alone, so piece 25
  // begins on the very next line. The text ends with the single LF of piece 25.
  for (std::size_t k = 1; k < s.size(); ++k) text += kLF + s[k];
  return text;
}

}  // namespace GlobalModule
