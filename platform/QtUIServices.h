#pragma once
#include "platform/UIServices.h"

// The UI services over Qt's dialogs, desktop services and event loop.
class QtUIServices : public UIServices {
public:
  void MessageBox(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  std::string ChooseOpenFile(const std::string& title, const std::string& startFolder,
                             const std::string& filter) override;
  std::string ChooseSaveFile(const std::string& title, const std::string& startPath) override;
  std::string ChooseFolder(const std::string& title, const std::string& startFolder,
                           const std::string& acceptCaption = "",
                           const std::string& cancelCaption = "") override;
  bool PrintDialog(QPrinter& printer) override;
  // Through xdg-open, whose exit status tells whether it found a program.
  bool OpenURL(const std::string& url, std::function<void()> failed = {}) override;
  bool OpenDocument(const std::string& path, std::function<void()> failed = {}) override;
  void Beep() override;
  void SetWaitCursor(bool on) override;
  QRect ScreenAvailableRect() override;
  void RunModal(QWidget& window) override;
};
