/*
 * Joins each folder name straight onto the preferences path, which must therefore end with its
 * separator, and has the folder made on every call.
 */
#include "app/ClientFolders.h"

#include "app/PrivateFile.h"
#include "platform/Folders.h"

namespace GlobalModule {
namespace {

std::string FolderInPreferences(const std::string& name) {
  const std::string path = Folders::Preferences() + name;
  MakePrivateFolder(path);
  return path;
}

}  // namespace

std::string GetClientFolder() { return FolderInPreferences("Tolv"); }

std::string GetGraphFolder() { return FolderInPreferences("Tolv_Graph"); }

}  // namespace GlobalModule
