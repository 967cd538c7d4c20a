#pragma once
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "chart/StubPicture.h"
#include "chart/XMLModule.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"  // PutFile, Slurp

// A fresh folder under the temporary area, removed afterwards.
class ChartFolder {
 public:
  ChartFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolv-chart-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    fRoot = pattern;
  }
  ~ChartFolder() {
    std::error_code ignored;
    std::filesystem::permissions(fRoot, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(fRoot, ignored);
  }
  ChartFolder(const ChartFolder&) = delete;
  ChartFolder& operator=(const ChartFolder&) = delete;

  std::string operator/(const std::string& name) const { return (fRoot / name).string(); }
  std::string Path() const { return fRoot.string(); }

 private:
  std::filesystem::path fRoot;
};

inline VyStringListPtr ListOf(std::initializer_list<std::string> items) {
  auto list = std::make_shared<VyStringList>();
  for (const std::string& item : items) list->AddStr(item);
  return list;
}

inline std::vector<std::string> ItemsOf(const VyStringListPtr& list) {
  std::vector<std::string> items;
  for (std::int64_t i = 1; i <= list->CountStr(); ++i) items.push_back(list->GetStr(i));
  return items;
}

// The picture is the stub that carries text.
inline bool IsStub(const PicturePtr& picture, const std::string& text) {
  return picture && picture->Image() == ChartStub::Make(text)->Image();
}

// The three lists of one data item file.
struct DataItems {
  VyStringListPtr names, types, values;

  std::vector<std::string> Names() const { return ItemsOf(names); }
  std::vector<std::string> Types() const { return ItemsOf(types); }
  std::vector<std::string> Values() const { return ItemsOf(values); }
};

// Items named name1, name2, ... of one type, holding the values.
inline DataItems NumberedItems(const std::string& name, const std::string& type,
                               const std::vector<std::string>& values) {
  DataItems items{std::make_shared<VyStringList>(), std::make_shared<VyStringList>(), std::make_shared<VyStringList>()};
  for (const std::string& value : values) {
    items.names->AddStr(name + std::to_string(items.names->CountStr() + 1));
    items.types->AddStr(type);
    items.values->AddStr(value);
  }
  return items;
}

inline DataItems ReadFile(const std::string& path) {
  DataItems items;
  XMLModule::ReadDataFile(path, items.names, items.types, items.values);
  return items;
}

inline DataItems ReadString(const std::string& text) {
  DataItems items;
  XMLModule::ReadDataString(text, items.names, items.types, items.values);
  return items;
}

// The texts of the message boxes shown so far.
inline std::vector<std::string> MessagesShown(const FakeUIServices& ui) {
  std::vector<std::string> texts;
  for (const FakeUIServices::Shown& shown : ui.fShown) {
    for (const std::string& label : shown.labels) texts.push_back(label);
  }
  return texts;
}

inline std::string WriteFailureMessage(const std::string& path) {
  return "DATAFILE ERROR.\n\nUnable to write data file: " + path;
}

// Values that plain XML text cannot carry as they stand ("<" would end a
// text, white space alone is dropped, "]]>" ends a CDATA section), among
// them a list value and a chart title that once cut their files short.
inline const std::vector<std::string> kHostileValues = {
    "a<b$|~&amp;$|~]]>", "a<b]]>c", "<", "&", "]]>", "<]]>]]>x]]", "x]]", "]]]>", "<![CDATA[x]]>", "</A>",
    "$|~", "\r", "\n", "\r\n", " ", " \t\r\n ", "  lead <and> trail  ", "café → 日本 <ü>", "", "a<b\r\nc]]>d&e",
};
