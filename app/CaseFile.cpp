#include "app/CaseFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <variant>

#include "app/CaseReturns.h"
#include "app/GlobalModule.h"
#include "app/PrivateFile.h"
#include "app/UserMessage.h"
#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/Scramblers.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "xml/VyXML.h"

namespace GlobalModule {
namespace {

// A case field with its key in the file; the field's type decides its text form.
using Field = std::variant<std::string*, std::int64_t*, double*, bool*>;
struct Key {
  const char* name;
  Field field;
};

std::array<Key, 9> AdvisorKeys() {
  return {{{"AdvisorName", &fAdvisorName},
           {"BusinessName", &fAdvisorBusinessName},
           {"StreetAddress", &fAdvisorStreetAddress},
           {"CityStateZip", &fAdvisorCityStateZip},
           {"Phone", &fAdvisorPhone},
           {"Email", &fAdvisorEmail},
           {"Disclosure", &fAdvisorDisclosure},
           {"AverageReturn", &CaseReturns().fAverageReturn},
           {"ShowHover", &fShowHover}}};
}

std::array<Key, 67> ClientKeys() {
  return {{{"FirstName1", &fFirstName1},
           {"FirstName2", &fFirstName2},
           {"LastName1", &fLastName1},
           {"LastName2", &fLastName2},
           {"Client1Age", &fClient1Age},
           {"Client2Age", &fClient2Age},
           {"Client1StartIncomeAge", &fClient1StartIncomeAge},
           {"Client2StartIncomeAge", &fClient2StartIncomeAge},
           {"TotalIncomeGoal", &fTotalIncomeGoal},
           {"ReliablePercent", &fReliablePercent},
           {"TargetInvestmentWithdrawalRate", &fTargetInvestmentWithdrawalRate},
           {"Duration", &fDuration},
           {"LiabilityAnnualAmount", &fLiabilityAnnualAmount},
           {"LiabilityYearsFromToday", &fLiabilityYearsFromToday},
           {"IRA1", &fIRA1},
           {"IRA2", &fIRA2},
           {"NonQualified1", &fNonQualified1},
           {"NonQualified2", &fNonQualified2},
           {"JointAssets", &fJointAssets},
           {"CashReserves", &fCashReserves},
           {"SavingsAmount1", &fSavingsAmount1},
           {"SavingsAmount2", &fSavingsAmount2},
           {"SavingsYears1", &fSavingsYears1},
           {"SavingsYears2", &fSavingsYears2},
           {"LowRange", &fLowRange},
           {"HighRange", &fHighRange},
           {"SocialSecurityAge1", &fSocialSecurityAge1},
           {"SocialSecurityAge2", &fSocialSecurityAge2},
           {"SocialSecurityEndAge1", &fSocialSecurityEndAge1},
           {"SocialSecurityEndAge2", &fSocialSecurityEndAge2},
           {"SocialSecurityAmount1", &fSocialSecurityAmount1},
           {"SocialSecurityAmount2", &fSocialSecurityAmount2},
           {"SocialSecurityCOLA1", &fSocialSecurityCOLA1},
           {"SocialSecurityCOLA2", &fSocialSecurityCOLA2},
           {"PensionAge1", &fPensionAge1},
           {"PensionAge2", &fPensionAge2},
           {"PensionEndAge1", &fPensionEndAge1},
           {"PensionEndAge2", &fPensionEndAge2},
           {"PensionAmount1", &fPensionAmount1},
           {"PensionAmount2", &fPensionAmount2},
           {"PensionCOLA1", &fPensionCOLA1},
           {"PensionCOLA2", &fPensionCOLA2},
           {"AnnuityAge1", &fAnnuityAge1},
           {"AnnuityAge2", &fAnnuityAge2},
           {"AnnuityEndAge1", &fAnnuityEndAge1},
           {"AnnuityEndAge2", &fAnnuityEndAge2},
           {"AnnuityAmount1", &fAnnuityAmount1},
           {"AnnuityAmount2", &fAnnuityAmount2},
           {"AnnuityCOLA1", &fAnnuityCOLA1},
           {"AnnuityCOLA2", &fAnnuityCOLA2},
           {"AnnuityPurchaseAmount", &fAnnuityPurchaseAmount},
           {"OtherIncomeAge1", &fOtherIncomeAge1},
           {"OtherIncomeAge2", &fOtherIncomeAge2},
           {"OtherIncomeEndAge1", &fOtherIncomeEndAge1},
           {"OtherIncomeEndAge2", &fOtherIncomeEndAge2},
           {"OtherIncomeAmount1", &fOtherIncomeAmount1},
           {"OtherIncomeAmount2", &fOtherIncomeAmount2},
           {"LivingBenefitAge1", &fLivingBenefitAge1},
           {"LivingBenefitAge2", &fLivingBenefitAge2},
           {"IncomeInflationRate", &fIncomeInflationRate},
           {"LivingBenefitPurchaseAmount", &fLivingBenefitPurchaseAmount},
           {"LivingBenefitGrowthRate", &fLivingBenefitGrowthRate},
           {"LivingBenefitWithdrawalRate", &fLivingBenefitWithdrawalRate},
           {"LivingBenefitCompound", &fLivingBenefitCompound},
           {"LivingBenefitReducedIncome", &fLivingBenefitReducedIncome},
           {"LivingBenefitReducedAge", &fLivingBenefitReducedAge},
           {"LivingBenefitReducedRate", &fLivingBenefitReducedRate}}};
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out: clang 14 does not deduce an aggregate's template arguments.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string TextOf(const Field& field) {
  return std::visit(Overloaded{[](const std::string* v) { return *v; },
                               [](const std::int64_t* v) { return GlobalsVy::Int2Str(*v); },
                               [](const double* v) { return NumberText::ShortestDecimal(*v); },
                               [](const bool* v) { return ViewConst::TrueOrFalse(*v); }},
                    field);
}

void Assign(const Field& field, const std::string& text) {
  std::visit(Overloaded{[&](std::string* v) { *v = text; },
                        [&](std::int64_t* v) { *v = ViewConst::MyStrToInt(text); },
                        [&](double* v) { *v = ViewConst::MyStrToFloat(text); },
                        [&](bool* v) { *v = Utf8::EqualsIgnoreCase(text, "true"); }},
             field);
}

template <std::size_t N>
void AppendSection(TXMLNode& root, const std::string& tag, const std::array<Key, N>& keys) {
  const std::shared_ptr<VyXML> section = AppendElement(root, tag);
  for (const Key& key : keys) section->CreateChildNodeNameValue(key.name, TextOf(key.field));
}

void AppendReturns(TXMLNode& root) {
  const std::shared_ptr<VyXML> section = AppendElement(root, "ReturnValues");
  section->SetAttribute("Count", GlobalsVy::Int2Str(fDuration));
  const auto& returns = CaseReturns().fReturnValues;
  const std::int64_t years = std::min<std::int64_t>(fDuration, TCaseReturns::kReturnValuesUBound);
  for (std::int64_t year = 1; year <= years; ++year) {
    AppendElement(*section, "Return")->SetAttribute("Value", NumberText::ShortestDecimal(returns[year]));
  }
}

std::string Tag(const TXMLNode& node) { return node.GetAttribute("Name"); }

template <std::size_t N>
void ReadSection(const TXMLNode& section, const std::array<Key, N>& keys) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (section.IterateChildren(index, child)) {
    const std::string tag = Tag(*child);
    const auto key = std::find_if(keys.begin(), keys.end(),
                                  [&](const Key& k) { return Utf8::EqualsIgnoreCase(tag, k.name); });
    if (key != keys.end()) Assign(key->field, child->GetValue());
  }
}

// The k-th child sets the return of year k, whatever its tag; children beyond
// the array's upper index are passed over.
void ReadReturns(const TXMLNode& section) {
  auto& returns = CaseReturns().fReturnValues;
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (section.IterateChildren(index, child) && index <= TCaseReturns::kReturnValuesUBound) {
    returns[index] = ViewConst::MyStrToFloat(child->GetAttribute("Value"));
  }
}

void ReadCase(const TXMLNode& root) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> section;
  while (root.IterateChildren(index, section)) {
    const std::string tag = Tag(*section);
    if (Utf8::EqualsIgnoreCase(tag, "Advisor")) {
      ReadSection(*section, AdvisorKeys());
    } else if (Utf8::EqualsIgnoreCase(tag, "Client")) {
      ReadSection(*section, ClientKeys());
    } else if (Utf8::EqualsIgnoreCase(tag, "ReturnValues")) {
      ReadReturns(*section);
    }
  }
}

// The case values before a file is laid over them: nothing of another case.
void ClearCaseValues() {
  for (const Key& key : AdvisorKeys()) Assign(key.field, "");
  SetNewCaseValues();
  CaseReturns().fReturnValues = {};
}

}  // namespace

std::shared_ptr<VyXML> AppendElement(TXMLNode& parent, const std::string& tag) {
  std::shared_ptr<VyXML> element = parent.CreateChildNode(0, 1);
  element->SetAttribute("Name", tag);
  return element;
}

bool ClientDataWrite() {
  VyXML document;
  document.Init();
  const std::shared_ptr<VyXML> root = AppendElement(document, "TolvData");
  AppendSection(*root, "Advisor", AdvisorKeys());
  AppendSection(*root, "Client", ClientKeys());
  AppendReturns(*root);
  const std::string text = ViewConst::Encrypt(document.WriteToString());
  document.FreeNodes();

  if (fClientDataPath.empty()) return false;
  std::string error;
  if (!WritePrivateFile(fClientDataPath, text, error)) {
    ShowMessage("The case could not be saved to \"" + fClientDataPath + "\"." + ViewConst::gLineBreak + error + ViewConst::gLineBreak +
                "Its changes are kept in the program; the file on disk is unchanged.");
    return false;
  }
  fChanged = false;
  return true;
}

bool ClientDataRead() {
  if (!ViewConst::FileExists(fClientDataPath)) return false;
  std::string text;
  ViewConst::DataFileRead(fClientDataPath, text);
  ViewConst::DecryptStr(text);
  ClearCaseValues();

  VyXML document;
  document.Init();
  document.ReadFromString(text);
  bool found = false;
  std::int64_t index = 0;
  std::shared_ptr<VyXML> root;
  while (document.IterateChildren(index, root)) {
    if (!Utf8::EqualsIgnoreCase(Tag(*root), "TolvData")) continue;
    found = true;
    ReadCase(*root);
  }
  document.FreeNodes();
  fDuration = std::clamp(fDuration, kMinDuration, kMaxDuration);
  return found;
}

bool CaseNameAllowed(const std::string& caseName) {
  if (ViewConst::IsPlainName(caseName) && caseName.front() != '.') return true;
  ShowMessage("The case name \"" + caseName + "\" cannot be used." + ViewConst::gLineBreak +
              "A case name must not be empty, contain \"/\" or begin with \".\".");
  return false;
}

std::string CaseFilePath(const std::string& caseName) {
  if (!CaseNameAllowed(caseName)) return {};
  return fClientDataFolder + ViewConst::GetPathSeparator() + caseName + ".tolv";
}

}  // namespace GlobalModule
