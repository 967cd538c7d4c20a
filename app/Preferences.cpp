#include "app/Preferences.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "app/PrivateFile.h"
#include "app/UserMessage.h"
#include "foundation/FolderItem.h"
#include "foundation/Files.h"
#include "foundation/LineEndings.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/Folders.h"
#include "xml/VyXML.h"

namespace GlobalModule {
namespace {

// The advisor's details and a page order take a few kilobytes.
constexpr std::uintmax_t kMaxPreferenceFileBytes = 1024 * 1024;

struct PreferenceKey {
  const char* name;
  std::string* value;
};

std::array<PreferenceKey, 8> PreferenceKeys() {
  return {{{"AdvisorName", &fDefaultAdvisorName},
           {"BusinessName", &fDefaultAdvisorBusinessName},
           {"StreetAddress", &fDefaultAdvisorStreetAddress},
           {"CityStateZip", &fDefaultAdvisorCityStateZip},
           {"Phone", &fDefaultAdvisorPhone},
           {"Email", &fDefaultAdvisorEmail},
           {"Disclosure", &fDefaultAdvisorDisclosure},
           {"PrintPageOrder", &fPrintPageOrder}}};
}

bool HasTag(const TXMLNode& node, const char* tag) { return Utf8::EqualsIgnoreCase(node.GetAttribute("Name"), tag); }

void ReadAdvisor(const TXMLNode& advisor) {
  const auto keys = PreferenceKeys();
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (advisor.IterateChildren(index, child)) {
    const auto key =
        std::find_if(keys.begin(), keys.end(), [&](const PreferenceKey& k) { return HasTag(*child, k.name); });
    if (key != keys.end()) *key->value = child->GetValue();
  }
}

// Calls read for every child of node with that tag, in order.
template <class Read>
void EachChildTagged(const TXMLNode& node, const char* tag, Read read) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (node.IterateChildren(index, child)) {
    if (HasTag(*child, tag)) read(*child);
  }
}

}  // namespace

std::string GetPreferenceFile() { return Folders::Preferences() + "Tolv.ini"; }

void PreferenceRead() {
  if (!ViewConst::FileExists(fPreferencePath)) return;
  std::string bytes, lineEnd, why;
  const ViewConst::RegularFileRules rules{.maxBytes = kMaxPreferenceFileBytes, .followLink = true, .emptyAllowed = true};
  if (!ViewConst::ReadRegularFile(fPreferencePath, rules, bytes, why)) return;
  VyXML document;
  document.Init();
  document.ReadFromString(ViewConst::HandleLineEndings(bytes, "Macintosh", lineEnd));
  EachChildTagged(document, "PreferenceTolv", [](const TXMLNode& root) {
    EachChildTagged(root, "Advisor", [](const TXMLNode& advisor) { ReadAdvisor(advisor); });
  });
  document.FreeNodes();
}

bool PreferenceWrite() {
  VyXML document;
  document.Init();
  const std::shared_ptr<VyXML> advisor =
      AppendElement(*AppendElement(document, "PreferenceTolv"), "Advisor");
  for (const PreferenceKey& key : PreferenceKeys()) advisor->CreateChildNodeNameValue(key.name, *key.value);
  // The document text keeps its CR line ends, as on every system.
  const std::string text = document.WriteToString();
  document.FreeNodes();

  if (!GlobalsVy::MyGetFolderItem(fPreferencePath)) return false;
  std::string error;
  if (WritePrivateFile(fPreferencePath, text, error)) return true;
  ShowMessage("The preferences could not be saved to \"" + fPreferencePath + "\"." + ViewConst::gLineBreak + error);
  return false;
}

}  // namespace GlobalModule
