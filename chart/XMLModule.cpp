#include "chart/XMLModule.h"

#include <filesystem>

#include "foundation/ByteWords.h"
#include "foundation/Files.h"
#include "foundation/GlobalsVy.h"
#include "foundation/NumberText.h"
#include "foundation/ViewConst.h"
#include "foundation/Translocation.h"
#include "foundation/Utf8.h"
#include "xml/VyXML.h"

namespace XMLModule {

std::shared_ptr<VyXML> gRootNode;

static_assert(kMaxDataFileItems == TXMLNode::kMaxReadNodes - 1, "a read makes the root and the items");

namespace {

constexpr std::int64_t kDocumentNode = 2;
constexpr std::int64_t kElementNode = 1;

void NewLists(VyStringListPtr& names, VyStringListPtr& types, VyStringListPtr& values) {
  names = std::make_shared<VyStringList>();
  types = std::make_shared<VyStringList>();
  values = std::make_shared<VyStringList>();
}

void NewDocument() {
  gRootNode = std::make_shared<VyXML>();
  gRootNode->InitNode(kDocumentNode);
}

// Appends the items of the document's DataFile root (its tag in any case).
void CollectItems(VyStringList& names, VyStringList& types, VyStringList& values) {
  std::int64_t rootIndex = 0;
  std::shared_ptr<VyXML> root;
  while (gRootNode->IterateChildren(rootIndex, root)) {
    if (!Utf8::EqualsIgnoreCase(root->GetAttribute("Name"), "DataFile")) continue;
    const std::int64_t count = root->fNodeList ? root->fNodeList->fNodeCount : 0;
    names.Preallocate(count);
    types.Preallocate(count);
    values.Preallocate(count);
    std::int64_t index = 0;
    std::shared_ptr<VyXML> item;
    while (root->IterateChildren(index, item)) {
      names.AddStr(item->GetAttribute("Name"));
      types.AddStr(item->GetAttribute("Type"));
      values.AddStr(item->GetValue());
    }
  }
}

bool IsUtf8(std::string_view text) { return ByteWords::AllAscii(text) || Utf8::IsValid(text); }

// The reader takes a tag up to its first ">" and its name up to the first
// space; "<!" opens other markup and "</" an end tag. Bytes that are not
// UTF-8 it reads as Mac Roman.
bool NameReadsBack(std::string_view name) {
  return IsUtf8(name) && name.find_first_of(" >") == std::string_view::npos && !name.starts_with('!') &&
         !name.starts_with('/');
}

// The type is the attribute value between double quotes inside the tag.
bool TypeReadsBack(std::string_view type) {
  return IsUtf8(type) && type.find_first_of("\">") == std::string_view::npos;
}

bool ItemReadsBack(std::string_view name, std::string_view type, std::string_view value) {
  return NameReadsBack(name) && TypeReadsBack(type) && IsUtf8(value);
}

// As plain text a value would end at a "<", and one of white space alone
// would read back as empty: such a value goes into CDATA sections instead.
bool NeedsCData(std::string_view value) {
  return value.find('<') != std::string_view::npos ||
         (!value.empty() && value.find_first_not_of(" \t\r\n") == std::string_view::npos);
}

std::string UnwritableItemReason(const std::string& name) {
  return "The item \"" + name +
         "\" would not read back as written. A name may hold no space or \">\" and may not begin with \"!\" "
         "or \"/\"; a type may hold no \" or \">\".";
}

std::string TooLargeReason() {
  return "The items would make a larger data file than can be read (at most " +
         GlobalsVy::Int2Str(kMaxDataFileItems) + " items and " +
         GlobalsVy::Int2Str(static_cast<std::int64_t>(kMaxDataFileBytes)) + " bytes).";
}

// The bytes of the file of the items, built in gRootNode; "" when they
// cannot be made (absent types or values lists) or are refused, with the
// reason for a refusal in reason.
std::string FileText(const VyStringListPtr& names, const VyStringListPtr& types, const VyStringListPtr& values,
                     std::string& reason) {
  NewDocument();
  const std::int64_t count = names ? names->CountStr() : 0;
  if (count > 0 && (!types || !values)) return {};
  if (count > kMaxDataFileItems) {
    reason = TooLargeReason();
    return {};
  }
  const std::shared_ptr<VyXML> root = gRootNode->CreateChildNode(0, kElementNode);
  root->SetAttribute("Name", "DataFile");
  root->PreallocateNodeList(count);
  for (std::int64_t i = 1; i <= count; ++i) {
    const std::string name = names->GetStr(i);
    const std::string type = types->GetStr(i);
    const std::string value = values->GetStr(i);
    if (!ItemReadsBack(name, type, value)) {
      reason = UnwritableItemReason(name);
      return {};
    }
    const std::shared_ptr<VyXML> item = root->CreateChildNode(0, kElementNode);
    item->SetAttribute("Name", name);
    item->SetAttribute("Type", type);
    if (NeedsCData(value)) {
      std::string sections;
      TXMLNode::AppendCDataSections(sections, value);
      item->SetValue(sections);
    } else {
      item->SetValue(value);
    }
  }
  std::string text = gRootNode->WriteToString();
  if (text.size() > kMaxDataFileBytes) {
    reason = TooLargeReason();
    return {};
  }
  return text;
}

// A bare file name names a file in the application's folder.
std::string ResolvedPath(const std::string& path) {
  if (path.find('/') != std::string::npos) return path;
  const std::string applicationFolder = ViewConst::GetApplicationPath();
  return applicationFolder.empty() ? std::string() : applicationFolder + path;
}

// Only a regular file of bounded size is read, without waiting: a device, a
// pipe or a huge file standing where a chart file should be reads as no
// items, and why says what it is.
bool ReadDocumentFile(const std::string& path, std::string& why) {
  std::string bytes;
  const ViewConst::RegularFileRules rules{.maxBytes = kMaxDataFileBytes, .followLink = true, .emptyAllowed = true};
  if (!path.starts_with('/') || !ViewConst::ReadRegularFile(path, rules, bytes, why)) return false;
  if (bytes.starts_with("<?xml")) {
    const std::size_t end = bytes.find("?>");
    bytes.erase(0, end == std::string::npos ? bytes.size() : end + 2);
  }
  gRootNode->ReadNodes(bytes);
  return true;
}

bool HasDataFileRoot() {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> root;
  while (gRootNode->IterateChildren(index, root))
    if (Utf8::EqualsIgnoreCase(root->GetAttribute("Name"), "DataFile")) return true;
  return false;
}

}  // namespace

void ReportWriteFailure(const std::string& path, const std::string& reason) {
  GlobalsVy::gErrorString = GlobalsVy::MyGetString(29) + path;
  if (!reason.empty()) GlobalsVy::gErrorString += ViewConst::gLineBreak + ViewConst::gLineBreak + reason;
  GlobalsVy::gConflictType = 999;
  GlobalsVy::PoseConflictDialog();
  GlobalsVy::gConflictType = 0;
}

void ReadDataFile(const std::string& path, VyStringListPtr& names, VyStringListPtr& types,
                  VyStringListPtr& values) {
  NewLists(names, types, values);
  GlobalsVy::gConflictType = 0;
  NewDocument();
  std::string why;
  ReadDocumentFile(ResolvedPath(path), why);
  CollectItems(*names, *types, *values);
}

std::string DataFileReadProblem(const std::string& path) {
  const std::string resolved = ResolvedPath(path);
  std::error_code error;
  if (!resolved.starts_with('/') || !std::filesystem::exists(std::filesystem::symlink_status(resolved, error)))
    return {};
  NewDocument();
  std::string why;
  if (!ReadDocumentFile(resolved, why)) return why;
  if (!HasDataFileRoot() && std::filesystem::file_size(resolved, error) > 0) return "it holds no data items";
  return {};
}

bool WriteDataFile(const std::string& path, const std::string&, const VyStringListPtr& names,
                   const VyStringListPtr& types, const VyStringListPtr& values) {
  std::string reason;
  const std::string text = FileText(names, types, values, reason);
  gRootNode->FreeNodes();
  const bool written = !text.empty() && ViewConst::DataFileWrite(path, text);
  if (!written) ReportWriteFailure(path, reason);
  return written;
}

std::int64_t UnwritableItem(const VyStringListPtr& names, const VyStringListPtr& types,
                            const VyStringListPtr& values) {
  const std::int64_t count = names ? names->CountStr() : 0;
  for (std::int64_t i = 1; i <= count; ++i) {
    if (!ItemReadsBack(names->GetStr(i), types ? types->GetStr(i) : "", values ? values->GetStr(i) : ""))
      return i;
  }
  return 0;
}

void ReadDataString(const std::string& text, VyStringListPtr& names, VyStringListPtr& types,
                    VyStringListPtr& values) {
  NewLists(names, types, values);
  GlobalsVy::gConflictType = 0;
  NewDocument();
  gRootNode->ReadNodes(text);
  CollectItems(*names, *types, *values);
}

void WriteDataString(std::string& text, const std::string&, const VyStringListPtr& names,
                     const VyStringListPtr& types, const VyStringListPtr& values) {
  std::string reason;
  text = FileText(names, types, values, reason);
  gRootNode->FreeNodes();
}

}  // namespace XMLModule
