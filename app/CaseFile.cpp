#include "app/CaseFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <variant>

#include "app/CaseReturns.h"
#include "app/GlobalModule.h"
#include "app/PrivateFile.h"
#include "app/UserMessage.h"
#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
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

// A number past the double range reads as 0, as the dialogs read one: no
// infinity enters the model.
double FiniteNumber(const std::string& text) {
  const double value = ViewConst::MyStrToFloat(text);
  return std::isfinite(value) ? value : 0;
}

void Assign(const Field& field, const std::string& text) {
  std::visit(Overloaded{[&](std::string* v) { *v = text; },
                        [&](std::int64_t* v) { *v = ViewConst::MyStrToInt(text); },
                        [&](double* v) { *v = FiniteNumber(text); },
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
    returns[index] = FiniteNumber(child->GetAttribute("Value"));
  }
}

bool IsSection(const TXMLNode& node, const char* tag) { return Utf8::EqualsIgnoreCase(Tag(node), tag); }

void ReadCase(const TXMLNode& root) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> section;
  while (root.IterateChildren(index, section)) {
    if (IsSection(*section, "Advisor")) {
      ReadSection(*section, AdvisorKeys());
    } else if (IsSection(*section, "Client")) {
      ReadSection(*section, ClientKeys());
    } else if (IsSection(*section, "ReturnValues")) {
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

void HoldCaseWithinBounds() {
  fDuration = std::clamp(fDuration, kMinDuration, kMaxDuration);
  for (std::int64_t* age :
       {&fClient1Age, &fClient2Age, &fClient1StartIncomeAge, &fClient2StartIncomeAge, &fSocialSecurityAge1,
        &fSocialSecurityAge2, &fSocialSecurityEndAge1, &fSocialSecurityEndAge2, &fPensionAge1, &fPensionAge2,
        &fPensionEndAge1, &fPensionEndAge2, &fAnnuityAge1, &fAnnuityAge2, &fAnnuityEndAge1, &fAnnuityEndAge2,
        &fOtherIncomeAge1, &fOtherIncomeAge2, &fOtherIncomeEndAge1, &fOtherIncomeEndAge2, &fLivingBenefitAge1,
        &fLivingBenefitAge2, &fLivingBenefitReducedAge}) {
    *age = std::clamp(*age, kMinAge, kMaxAge);
  }
}

namespace {

// The case document of a text: its root "TolvData", closed, holding the three
// sections. None, and why, when the text is not a whole case.
std::shared_ptr<VyXML> WholeCase(const VyXML& document, const std::string& text, std::string& why) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> root;
  if (!document.IterateChildren(index, root) || !IsSection(*root, "TolvData")) {
    why = "it holds no Tolv case";
    return nullptr;
  }
  bool advisor = false, client = false, returns = false;
  index = 0;
  std::shared_ptr<VyXML> section;
  while (root->IterateChildren(index, section)) {
    advisor = advisor || IsSection(*section, "Advisor");
    client = client || IsSection(*section, "Client");
    returns = returns || IsSection(*section, "ReturnValues");
  }
  if (!RootIsClosed(text, Tag(*root)) || !advisor || !client || !returns) {
    why = "it is damaged or cut short";
    return nullptr;
  }
  return root;
}

}  // namespace

bool RootIsClosed(std::string_view text, const std::string& rootTag) {
  while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos)
    text.remove_suffix(1);
  const std::string endTag = "</" + rootTag + ">";
  return text.size() >= endTag.size() &&
         Utf8::EqualsIgnoreCase(std::string(text.substr(text.size() - endTag.size())), endTag);
}

std::shared_ptr<VyXML> AppendElement(TXMLNode& parent, const std::string& tag) {
  std::shared_ptr<VyXML> element = parent.CreateChildNode(0, 1);
  element->SetAttribute("Name", tag);
  return element;
}

std::string CaseFileBytes() {
  VyXML document;
  document.Init();
  const std::shared_ptr<VyXML> root = AppendElement(document, "TolvData");
  AppendSection(*root, "Advisor", AdvisorKeys());
  AppendSection(*root, "Client", ClientKeys());
  AppendReturns(*root);
  std::string bytes = ViewConst::Encrypt(document.WriteToString());
  document.FreeNodes();
  return bytes;
}

bool ReadCaseFileBytes(std::string bytes, std::string& why) {
  ViewConst::DecryptStr(bytes);
  VyXML document;
  document.Init();
  document.ReadFromString(bytes);
  const std::shared_ptr<VyXML> root = WholeCase(document, bytes, why);
  if (root) {
    ClearCaseValues();
    ReadCase(*root);
    HoldCaseWithinBounds();
  }
  document.FreeNodes();
  return root != nullptr;
}

bool ClientDataWrite() {
  const std::string text = CaseFileBytes();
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

bool ClientDataRead(std::string& why) {
  std::string bytes;
  return ViewConst::ReadRegularFile(fClientDataPath, kMaxCaseFileBytes, bytes, why) &&
         ReadCaseFileBytes(std::move(bytes), why);
}

bool ClientDataRead() {
  std::string why;
  return ClientDataRead(why);
}

bool OfferToSaveChanges() {
  if (fClientDataPath.empty() || !fChanged) return true;
  const std::string name = ViewConst::ChangeFileExt(ViewConst::ExtractFileName(fClientDataPath), "");
  switch (GlobalsVy::YesNoCancelDlg("Save changes to " + name)) {
    case UIServices::Answer::Yes: return ClientDataWrite();
    case UIServices::Answer::No: return true;
    case UIServices::Answer::Cancel: break;
  }
  return false;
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
