/*
 * Turns the open case into the bytes of its file and back, and handles saving, loading and naming
 * around that. Writing builds an XML tree from the field table, the yearly returns and the kept
 * elements, then encodes its text. Reading decodes and checks the whole document first, and only
 * then clears the case, lays the file's values over it and applies the bounds. The values live in
 * module globals and the returns record, with fClientDataPath naming the file and fChanged telling
 * whether there is something to save.
 */
#include "app/CaseFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <span>

#include "app/CaseFields.h"
#include "app/CaseReturns.h"
#include "app/GlobalModule.h"
#include "app/KeptElements.h"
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

// Elements of a read file that match no known field or section, held so that the next save writes
// them back. Reading another case clears them first.
KeptElements fCaseKeptElements;

namespace {

// A case field's text in the file: its type decides the form.
std::string TextOf(const CaseField& field) {
  return VisitValue(
      field, [](const std::string& v) { return v; }, [](std::int64_t v) { return GlobalsVy::Int2Str(v); },
      [](double v) { return NumberText::ShortestDecimal(v); }, [](bool v) { return ViewConst::TrueOrFalse(v); });
}

// A number past the double range reads as 0, as the dialogs read one: no
// infinity enters the model.
double FiniteNumber(const std::string& text) {
  // A result that is infinite or not a number becomes 0.
  const double value = ViewConst::MyStrToFloat(text);
  return std::isfinite(value) ? value : 0;
}

// The reverse of TextOf. A flag is true for "true" in any capitals and false for every other text,
// the empty one included.
void Assign(const CaseField& field, const std::string& text) {
  VisitValue(
      field, [&](std::string& v) { v = text; }, [&](std::int64_t& v) { v = ViewConst::MyStrToInt(text); },
      [&](double& v) { v = FiniteNumber(text); }, [&](bool& v) { v = Utf8::EqualsIgnoreCase(text, "true"); });
}

void AppendSection(TXMLNode& root, const std::string& tag, CaseSection which) {
  const std::shared_ptr<VyXML> section = AppendElement(root, tag);
  for (const CaseField& field : CaseFields()) {
    if (field.section == which) section->CreateChildNodeNameValue(field.key, TextOf(field));
  }
  // Kept elements follow the known fields, so an unknown element survives a save but may change
  // its place within the section.
  fCaseKeptElements.AppendTo(*section, tag);
}

void AppendReturns(TXMLNode& root) {
  const std::shared_ptr<VyXML> section = AppendElement(root, "ReturnValues");
  section->SetAttribute("Count", GlobalsVy::Int2Str(fDuration));
  const auto& returns = CaseReturns().fReturnValues;
  // A duration above the array's upper index must not read past its end. Year 1 is at index 1, so
  // the loop includes the bound.
  const std::int64_t years = std::min<std::int64_t>(fDuration, TCaseReturns::kReturnValuesUBound);
  for (std::int64_t year = 1; year <= years; ++year) {
    AppendElement(*section, "Return")->SetAttribute("Value", NumberText::ShortestDecimal(returns[year]));
  }
}

std::string Tag(const TXMLNode& node) { return node.GetAttribute("Name"); }

void ReadSection(const TXMLNode& section, const std::string& sectionTag, CaseSection which) {
  const std::span<const CaseField> fields = CaseFields();
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (section.IterateChildren(index, child)) {
    const std::string tag = Tag(*child);
    // The section is part of the match: a Client key found under Advisor counts as unknown there
    // and is kept. If a key occurs twice, the later value wins.
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const CaseField& f) {
      return f.section == which && Utf8::EqualsIgnoreCase(tag, f.key);
    });
    if (field != fields.end()) {
      Assign(*field, child->GetValue());
    } else {
      fCaseKeptElements.Keep(sectionTag, *child);
    }
  }
}

// The k-th child sets the return of year k, whatever its tag; children beyond
// the array's upper index are passed over.
void ReadReturns(const TXMLNode& section) {
  auto& returns = CaseReturns().fReturnValues;
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (section.IterateChildren(index, child) && index <= TCaseReturns::kReturnValuesUBound) {
    // IterateChildren has already moved index on, so the first child fills index 1, matching the
    // writer's years.
    returns[index] = FiniteNumber(child->GetAttribute("Value"));
  }
}

bool IsSection(const TXMLNode& node, const char* tag) { return Utf8::EqualsIgnoreCase(Tag(node), tag); }

void ReadCase(const TXMLNode& root) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> section;
  while (root.IterateChildren(index, section)) {
    if (IsSection(*section, "Advisor")) {
      ReadSection(*section, "Advisor", CaseSection::Advisor);
    } else if (IsSection(*section, "Client")) {
      ReadSection(*section, "Client", CaseSection::Client);
    } else if (IsSection(*section, "ReturnValues")) {
      ReadReturns(*section);
    } else {
      fCaseKeptElements.Keep("", *section);
    }
  }
}

// The case values before a file is laid over them: nothing of another case.
void ClearCaseValues() {
  // SetNewCaseValues leaves the Advisor fields alone, so they are emptied here. Otherwise a key
  // absent from the file would keep the value of the case read before.
  for (const CaseField& field : CaseFields()) {
    if (field.section == CaseSection::Advisor) Assign(field, "");
  }
  SetNewCaseValues();
  CaseReturns().fReturnValues = {};
  fCaseKeptElements.Clear();
}

}  // namespace

// A switch over every kind, with no default: a kind added to FieldKind is
// named here by the compiler until it says whether the case holds it.
void HoldCaseWithinBounds() {
  for (const CaseField& field : CaseFields()) {
    if (!field.bounds) continue;
    switch (field.kind) {
      case FieldKind::Age:
      case FieldKind::Count: {
        auto& value = field.ValueAs<std::int64_t>();
        // An age of 200 becomes 150 and one of -5 becomes 0.
        value = std::clamp(value, std::int64_t(field.bounds->low), std::int64_t(field.bounds->high));
        break;
      }
      case FieldKind::Amount:  // a file's amount stays; the pages show "N/A" where no money text fits it
      case FieldKind::Text:
      case FieldKind::Rate:
      case FieldKind::Flag:
        break;
    }
  }
}

namespace {

// The case document of a text: its root "TolvData", closed, holding the three
// sections. None, and why, when the text is not a whole case.
std::shared_ptr<VyXML> WholeCase(const VyXML& document, const std::string& text, std::string& why) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> root;
  if (!document.IterateChildren(index, root) || !IsSection(*root, "TolvData")) {
    why = kNoCase;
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
  // The end of the raw text is tested besides the tree, so a text cut off after its third section
  // is refused even if a tree could be built from it.
  if (!RootIsClosed(text, Tag(*root)) || !advisor || !client || !returns) {
    why = kDamagedCase;
    return nullptr;
  }
  return root;
}

}  // namespace

// Trailing blanks and line ends do not count: a text ending in "</TolvData>" and a newline passes,
// one ending in "</Client>" does not.
bool RootIsClosed(std::string_view text, const std::string& rootTag) {
  while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos)
    text.remove_suffix(1);
  const std::string endTag = "</" + rootTag + ">";
  // The length is compared first, because the subtraction on the next line would wrap around for a
  // text shorter than the end tag.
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
  AppendSection(*root, "Advisor", CaseSection::Advisor);
  AppendSection(*root, "Client", CaseSection::Client);
  AppendReturns(*root);
  fCaseKeptElements.AppendTo(*root, "");
  std::string bytes = ViewConst::Encrypt(document.WriteToString());
  document.FreeNodes();
  return bytes;
}

// Takes the bytes by value because they are decoded in place. On failure the open case is
// untouched and why holds the reason.
bool ReadCaseFileBytes(std::string bytes, std::string& why) {
  ViewConst::DecryptStr(bytes);
  VyXML document;
  document.Init();
  document.ReadFromString(bytes);
  const std::shared_ptr<VyXML> root = WholeCase(document, bytes, why);
  // The order matters: clearing after reading would lose the file's values, and bounds applied
  // before reading would not cover them.
  if (root) {
    ClearCaseValues();
    ReadCase(*root);
    HoldCaseWithinBounds();
  }
  document.FreeNodes();
  // Only tests whether a root was accepted; its nodes are not used after FreeNodes.
  return root != nullptr;
}

namespace {

// Writes the case record to fClientDataPath; only a written file clears fChanged.
bool WriteCaseRecord(std::string& error) {
  if (!WritePrivateFile(fClientDataPath, CaseFileBytes(), error)) return false;
  fChanged = false;
  return true;
}

}  // namespace

bool ClientDataWrite() {
  if (fClientDataPath.empty()) return false;
  // A file removed behind the program's back is not "unchanged on disk".
  const bool fileStands = ViewConst::FileExists(fClientDataPath);
  std::string error;
  if (WriteCaseRecord(error)) return true;
  ShowMessage("The case could not be saved to \"" + fClientDataPath + "\"." + ViewConst::gLineBreak + error +
              ViewConst::gLineBreak +
              (fileStands ? "Its changes are kept in the program; the file on disk is unchanged."
                          : "Its changes are kept in the program."));
  return false;
}

// Writes to fClientDataPath as it stands, so the caller sets the path first.
bool NewCaseFileWrite() {
  std::string error;
  if (WriteCaseRecord(error)) return true;
  ShowMessage("The case file \"" + fClientDataPath + "\" could not be created." + ViewConst::gLineBreak + error);
  return false;
}

bool ClientDataRead(std::string& why) {
  std::string bytes;
  // A failed read stops here, so the decoder sees only bytes that were read within the size limit.
  return ViewConst::ReadRegularFile(fClientDataPath, kMaxCaseFileBytes, bytes, why) &&
         ReadCaseFileBytes(std::move(bytes), why);
}

bool ClientDataRead() {
  std::string why;
  return ClientDataRead(why);
}

// True lets the caller leave the case. Yes gives true only if the save succeeded, so a failed
// write does not lose the changes; Cancel gives false.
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
  // IsPlainName is asked first, as front() must not be called on an empty name.
  if (ViewConst::IsPlainName(caseName) && caseName.front() != '.') return true;
  ShowMessage("The case name \"" + caseName + "\" cannot be used." + ViewConst::gLineBreak +
              "A case name must not be empty, contain \"/\" or begin with \".\".");
  return false;
}

// "Sample" gives "Sample.tolv" in the case folder; a refused name gives an empty path, after the
// message has been shown.
std::string CaseFilePath(const std::string& caseName) {
  if (!CaseNameAllowed(caseName)) return {};
  return fClientDataFolder + ViewConst::GetPathSeparator() + caseName + ".tolv";
}

}  // namespace GlobalModule
