#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The empty base of a document class: a view may belong to one and forwards
// its menu set-up to it. Every operation does nothing but count changes.
class TDocument {
public:
  virtual ~TDocument() = default;

  virtual void StuffTitle() {}
  virtual void DoSetupMenus() {}
  virtual void DoMenuCommand(std::int64_t) {}
  virtual void SaveRevisions() {}
  virtual void DoWrite() {}
  virtual void DoRead() {}
  virtual void DoOpen(const std::string&) {}
  virtual void SaveAs1Click() {}
  virtual void Save1Click() {}
  virtual void DoIdle() {}
  virtual void Free() {}
  virtual void SaveIt(const std::filesystem::path&) {}
  virtual void BumpChangeCount();
  virtual void DoSaveCmd(std::int64_t) {}
  virtual void Close() {}
  virtual bool SaveBeforeClosing(bool);

  std::string fFileName;
  std::int64_t fChangeCount = 0;
  std::fstream fFile;
  std::filesystem::path fFolderItem;
  std::string itsFileType;
};
