#include "chart/XMLModule.h"

#include <filesystem>

#include "foundation/Files.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Translocation.h"
#include "foundation/Utf8.h"
#include "xml/VyXML.h"

namespace XMLModule {

std::shared_ptr<VyXML> gRootNode;

namespace {

constexpr std::int64_t kDocumentNode = 2;
constexpr std::int64_t kElementNode = 1;
constexpr std::int64_t kCDATANode = 4;

void NewLists(VyStringListPtr& names, VyStringListPtr& types, VyStringListPtr& values) {
  names = std::make_shared<VyStringList>();
  types = std::make_shared<VyStringList>();
  values = std::make_shared<VyStringList>();
}

void NewDocument() {
  gRootNode = std::make_shared<VyXML>();
  gRootNode->InitNode(kDocumentNode);
}

// Only a regular file of bounded size is read: a device, a pipe or a huge
// file standing where a chart file should be reads as no items.
bool IsReadableDataFile(const std::string& path) {
  if (!path.starts_with('/')) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) &&
         std::filesystem::file_size(path, error) <= kMaxDataFileBytes;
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

// Builds the document of the items in gRootNode; false when a types or values
// list is absent while there are items.
bool BuildDocument(const VyStringListPtr& names, const VyStringListPtr& types,
                   const VyStringListPtr& values) {
  NewDocument();
  const std::shared_ptr<VyXML> root = gRootNode->CreateChildNode(0, kElementNode);
  root->SetAttribute("Name", "DataFile");
  const std::int64_t count = names ? names->CountStr() : 0;
  if (count > 0 && (!types || !values)) return false;
  root->PreallocateNodeList(count);
  for (std::int64_t i = 1; i <= count; ++i) {
    const std::string value = values->GetStr(i);
    // A value holding "<" would end the item on reading; a CDATA section keeps it whole.
    const bool cdata = value.find('<') != std::string::npos;
    const std::shared_ptr<VyXML> item = root->CreateChildNode(0, cdata ? kCDATANode : kElementNode);
    item->SetAttribute("Name", names->GetStr(i));
    item->SetAttribute("Type", types->GetStr(i));
    item->SetValue(value);
  }
  return true;
}

// A bare file name names a file in the application's folder.
std::string ResolvedPath(const std::string& path) {
  if (path.find('/') != std::string::npos) return path;
  const std::string applicationFolder = ViewConst::GetApplicationPath();
  return applicationFolder.empty() ? std::string() : applicationFolder + path;
}

// Until the XML model reads and writes files itself.
void ReadDocumentFile(const std::string& path) {
  std::string bytes;
  if (!path.starts_with('/') || !ViewConst::ReadFileBytes(path, bytes)) return;
  if (bytes.starts_with("<?xml")) {
    const std::size_t end = bytes.find("?>");
    bytes.erase(0, end == std::string::npos ? bytes.size() : end + 2);
  }
  gRootNode->ReadNodes(bytes);
}

bool WriteDocumentFile(const std::string& path) {
  const std::string text = gRootNode->WriteToString();
  return !text.empty() && ViewConst::DataFileWrite(path, text);
}

}  // namespace

void ReportWriteFailure(const std::string& path) {
  GlobalsVy::gErrorString = GlobalsVy::MyGetString(29) + path;
  GlobalsVy::gConflictType = 999;
  GlobalsVy::PoseConflictDialog();
  GlobalsVy::gConflictType = 0;
}

void ReadDataFile(const std::string& path, VyStringListPtr& names, VyStringListPtr& types,
                  VyStringListPtr& values) {
  NewLists(names, types, values);
  GlobalsVy::gConflictType = 0;
  NewDocument();
  const std::string resolved = ResolvedPath(path);
  if (!IsReadableDataFile(resolved)) return;
  ReadDocumentFile(resolved);
  CollectItems(*names, *types, *values);
}

bool WriteDataFile(const std::string& path, const std::string&, const VyStringListPtr& names,
                   const VyStringListPtr& types, const VyStringListPtr& values) {
  const bool written = BuildDocument(names, types, values) && WriteDocumentFile(path);
  gRootNode->FreeNodes();
  if (!written) ReportWriteFailure(path);
  return written;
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
  text.clear();
  if (BuildDocument(names, types, values)) text = gRootNode->WriteToString();
  gRootNode->FreeNodes();
}

}  // namespace XMLModule
