/*
 * Loads the advisor defaults and the report page order from an XML file into global strings, and
 * writes them back. One table of key names and string pointers drives both directions, so a key
 * that is read is also written. Reading checks the whole text before it changes a value, and sets
 * aside the elements it does not know for the next write. fPreferencePath must be set before
 * either call, and the read must come before the write, because the problem it records is what
 * blocks the write.
 */
#include "app/Preferences.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "app/KeptElements.h"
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

KeptElements fPreferenceKeptElements;

namespace {

// The advisor's details and a page order take a few kilobytes.
constexpr std::uintmax_t kMaxPreferenceFileBytes = 1024 * 1024;

// value points at the global string itself, so the reader assigns through it and the writer sees
// the current text.
struct PreferenceKey {
  const char* name;
  std::string* value;
};

// The rows stand in the order the keys are written; a new key needs its row and a larger array
// size.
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
    if (key != keys.end()) {
      *key->value = child->GetValue();
    } else {
      fPreferenceKeptElements.Keep("Advisor", *child);
    }
  }
}

// The "Advisor" sections of the root, and what else it holds.
void ReadRoot(const TXMLNode& root) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (root.IterateChildren(index, child)) {
    if (HasTag(*child, "Advisor")) {
      // Several Advisor sections all pour into the same eight strings, so the next save writes
      // them as one.
      ReadAdvisor(*child);
    } else {
      // The empty section name stands for the root itself.
      fPreferenceKeptElements.Keep("", *child);
    }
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

// Lays a whole preferences text over the eight values: a root
// "PreferenceTolv" holding "Advisor", closed by its end tag. Anything else
// changes nothing, and why says what is wrong with it.
bool ReadPreferenceText(const std::string& bytes, std::string& why) {
  std::string lineEnd;
  const std::string text = ViewConst::HandleLineEndings(bytes, "Macintosh", lineEnd);
  VyXML document;
  document.Init();
  document.ReadFromString(text);
  bool advisor = false;
  // This first pass only looks for an Advisor section. Values and kept elements change in the
  // second pass, once the text is known to be whole, so a refused file leaves both untouched.
  EachChildTagged(document, "PreferenceTolv", [&advisor](const TXMLNode& root) {
    EachChildTagged(root, "Advisor", [&advisor](const TXMLNode&) { advisor = true; });
  });
  const bool whole = advisor && RootIsClosed(text, "PreferenceTolv");
  if (whole) {
    EachChildTagged(document, "PreferenceTolv", ReadRoot);
  } else {
    // A text whose Advisor section was found but whose root is not closed counts as damaged; one
    // without that section counts as no preferences file.
    why = advisor ? kDamagedPreferences : kNoPreferences;
  }
  document.FreeNodes();
  return whole;
}

}  // namespace

std::string GetPreferenceFile() { return Folders::Preferences() + "Tolv.ini"; }

void PreferenceRead() {
  // Both are cleared before the early return, so that a repeated read neither carries over an old
  // refusal nor collects the kept elements twice.
  fPreferenceReadProblem.clear();
  fPreferenceKeptElements.Clear();
  if (!ViewConst::FileExists(fPreferencePath)) return;
  std::string bytes, why;
  const ViewConst::RegularFileRules rules{
      .maxBytes = kMaxPreferenceFileBytes, .followLink = true, .emptyAllowed = true};
  const bool read = ViewConst::ReadRegularFile(fPreferencePath, rules, bytes, why);
  // An empty file holds nothing to keep: it reads as no file.
  if (read && (bytes.empty() || ReadPreferenceText(bytes, why))) return;
  fPreferenceReadProblem = why;
  ShowMessage("The preferences file " + ViewConst::UnreadFileText(fPreferencePath, why) + ViewConst::gLineBreak +
              "The default advisor details and the report pages start empty, and the file is kept as it is.");
}

bool PreferenceWrite() {
  // This failure is silent, while the ones below show a message.
  if (!GlobalsVy::MyGetFolderItem(fPreferencePath)) return false;
  const std::string unsaved =
      "The preferences could not be saved to \"" + fPreferencePath + "\"." + ViewConst::gLineBreak;
  if (!fPreferenceReadProblem.empty()) {
    ShowMessage(unsaved + "The file there could not be read when Tolv started (" + fPreferenceReadProblem +
                "), so it is kept as it is.");
    return false;
  }
  VyXML document;
  document.Init();
  const std::shared_ptr<VyXML> root = AppendElement(document, "PreferenceTolv");
  const std::shared_ptr<VyXML> advisor = AppendElement(*root, "Advisor");
  for (const PreferenceKey& key : PreferenceKeys()) advisor->CreateChildNodeNameValue(key.name, *key.value);
  // The section names here must match those given to Keep while reading, or the kept elements
  // would drop out of the file.
  fPreferenceKeptElements.AppendTo(*advisor, "Advisor");
  fPreferenceKeptElements.AppendTo(*root, "");
  // The document text keeps its CR line ends, as on every system.
  const std::string text = document.WriteToString();
  document.FreeNodes();

  std::string error;
  if (WritePrivateFile(fPreferencePath, text, error)) return true;
  ShowMessage(unsaved + error);
  return false;
}

}  // namespace GlobalModule
