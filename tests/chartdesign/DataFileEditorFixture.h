#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>

#include "chartdesign/TDataFileEditorDlg.h"
#include "platform/ListBoxes.h"
#include "tests/chart/ChartTestSupport.h"
#include "tests/fakes/FakeUIServices.h"

// A chart data file and a data file editor opened on it, shown offscreen.
namespace DataFileEditorFixture {

struct Item {
  std::string name, type, value;
  bool operator==(const Item&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << item.name << " / " << item.type << " / " << item.value;
}

// The items of the examples: a variable, an array, a list and an array whose
// kind is spelt with a capital.
inline std::vector<Item> SampleItems() {
  return {{"RunCount", "variable#integer", "1"},
          {"A", "array#u#3", "1$|~2$|~3"},
          {"B", "list#u#5", "4$|~5$|~6$|~7$|~8"},
          {"E", "Array#u#2", ""}};
}

inline void WriteItems(const std::string& path, const std::vector<Item>& items) {
  auto names = std::make_shared<VyStringList>(), types = std::make_shared<VyStringList>(),
       values = std::make_shared<VyStringList>();
  for (const Item& item : items) {
    names->AddStr(item.name);
    types->AddStr(item.type);
    values->AddStr(item.value);
  }
  XMLModule::WriteDataFile(path, "datafile", names, types, values);
}

inline std::vector<Item> ItemsOf(const VyStringListPtr& names, const VyStringListPtr& types,
                                 const VyStringListPtr& values) {
  std::vector<Item> items;
  for (std::int64_t i = 1; i <= names->CountStr(); ++i)
    items.push_back({names->GetStr(i), types->GetStr(i), values->GetStr(i)});
  return items;
}

inline std::vector<Item> FileItems(const std::string& path) {
  VyStringListPtr names, types, values;
  XMLModule::ReadDataFile(path, names, types, values);
  return ItemsOf(names, types, values);
}

inline std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaves a picture of the editor in test-output/data-file-editor.
inline void GrabEditor(QWidget& window, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "data-file-editor";
  std::filesystem::create_directories(folder);
  window.grab().save(QString::fromStdString((folder / (name + ".png")).string()), "PNG");
}

// A chart folder with one data file and an editor shown on it.
struct Editor {
  explicit Editor(const std::vector<Item>& items = SampleItems()) {
    WriteItems(Path(), items);
    dlg.Init(Path());
    dlg.show();
    QApplication::processEvents();
  }
  std::string Path() const { return folder / "Sample.data"; }

  // Selects a row of the item list as the user's click does.
  void Select(int row) { ListBoxes::SelectRow(*dlg.NameListBox(), row); }
  std::vector<Item> Items() const { return ItemsOf(dlg.fVariableNames, dlg.fVariableTypes, dlg.fVariableValues); }
  Item ItemAt(std::int64_t index) const { return Items().at(static_cast<std::size_t>(index)); }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < dlg.NameListBox()->ListCount(); ++row) rows.push_back(dlg.NameListBox()->Cell(row, 0));
    return rows;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (std::int64_t row = 1; row <= dlg.Grid()->RowCount(); ++row) labels.push_back(dlg.Grid()->CellValue(1, row));
    return labels;
  }
  void Type(QLineEdit* field, const std::string& text) { field->setText(QString::fromStdString(text)); }

  ScopedFakeUI fake;
  ChartFolder folder;
  TDataFileEditorDlg dlg;
};

}  // namespace DataFileEditorFixture
