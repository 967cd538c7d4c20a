#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>

#include "../app/CaseFixture.h"
#include "app/CaseFile.h"
#include "app/Disclosure.h"
#include "foundation/DialogBracket.h"
#include "dialogs/TNameDataFile.h"
#include "dialogs/TSelectDataFile.h"
#include "platform/FormListBox.h"
#include "platform/ListBoxes.h"

// A fresh client folder for each test, the case record cleared, the fake UI
// in force, and the manager shown as the main window's select-client
// command shows it, with the test's steps as its modal script.
class SelectDataFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearCase();
    fFolder = std::filesystem::path(getenv("XDG_CONFIG_HOME")) / "cases";
    std::filesystem::remove_all(fFolder);
    std::filesystem::create_directories(fFolder);
    GlobalModule::fClientDataFolder = fFolder.string();
  }
  void TearDown() override { std::filesystem::remove_all(fFolder); }

  std::string PathOf(const std::string& fileName) const { return (fFolder / fileName).string(); }

  // A case file of that name with a first name and a number of model years.
  void WriteCase(const std::string& name, const std::string& firstName, std::int64_t years) {
    GlobalModule::SetNewCaseValues();
    GlobalModule::fFirstName1 = firstName;
    GlobalModule::fDuration = years;
    GlobalModule::fClientDataPath = PathOf(name + ".tolv");
    ASSERT_TRUE(GlobalModule::ClientDataWrite());
    GlobalModule::fClientDataPath.clear();
  }

  // The main window's select-client command, with these steps run on the
  // manager while it is shown; further modal answers are queued behind them.
  void ShowManager(const std::function<void(TSelectDataFile&)>& steps) {
    fake->fModalScripts.push_front([steps](QWidget& w) { steps(dynamic_cast<TSelectDataFile&>(w)); });
    TheTolvWindow().doSelectClient();
  }
  // Queues an answer for the next modal window (message, question, dialog).
  void Then(FakeUIServices::ModalScript script) { fake->fModalScripts.push_back(std::move(script)); }
  // Queues the naming dialog's answer: the name typed, then OK.
  void ThenName(const std::string& name) {
    Then([name](QWidget& w) {
      auto& dialog = dynamic_cast<TNameDataFile&>(w);
      dialog.SetName(name);
      dialog.OkBtn_Action();
    });
  }

  static std::vector<std::string> Rows(const TSelectDataFile& manager) {
    std::vector<std::string> rows;
    const FormListBox& list = manager.DataFileListbox();
    for (int row = 0; row < list.ListCount(); ++row) rows.push_back(list.Cell(row, 0));
    return rows;
  }
  static int Selected(const TSelectDataFile& manager) { return ListBoxes::SelectedRow(manager.DataFileListbox()); }
  static void Select(TSelectDataFile& manager, const std::string& text) {
    ListBoxes::SelectRow(manager.DataFileListbox(),
                         static_cast<int>(ViewConst::IndexOfListBox(&manager.DataFileListbox(), text)));
  }
  static QAbstractButton& Button(const TSelectDataFile& manager, const char* name) {
    return *manager.Control<QAbstractButton>(name);
  }
  // The names of the buttons that are enabled, in the given order.
  static std::vector<std::string> Enabled(const TSelectDataFile& manager) {
    std::vector<std::string> names;
    for (const char* name : {"NewBtn", "CloneBtn", "RenameBtn", "DeleteBtn", "ExportBtn", "ImportBtn", "OpenBtn",
                             "QuitBtn", "AdvisorBtn", "ShowBtn"}) {
      if (Button(manager, name).isEnabled()) names.push_back(name);
    }
    return names;
  }

  // The texts of the messages and questions shown, in order.
  std::vector<std::string> Said() { return SaidBy(*fake); }
  static std::vector<std::string> SaidBy(const FakeUIServices& ui) {
    std::vector<std::string> texts;
    for (const FakeUIServices::Shown& shown : ui.fShown) {
      if (shown.what != "modal" || shown.text == "Manage Client Data Files" ||
          shown.text == "Name Client Data File") {
        continue;
      }
      std::string text;
      for (const std::string& label : shown.labels) text += label;
      texts.push_back(text);
    }
    return texts;
  }

  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fFolder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  ScopedFakeUI fake;
  std::filesystem::path fFolder;
};
