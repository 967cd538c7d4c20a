#pragma once
#include <string>

// Puts a newly expanded folder in the place of an installed one without ever
// leaving the user with neither. The installed folder is renamed aside (a
// rename: atomic, and it needs no room on the disk); the new one is expanded
// into a hidden folder beside it and renamed into place once whole; only
// when the whole install has succeeded is the set-aside folder deleted. A
// failure removes the new folder and renames the set-aside one back.
//
// Both hidden names are made from the target's name (".Tolv.setwell-earlier",
// ".Tolv.setwell-new"), so that a later run recognises exactly the leftovers
// of an interrupted run of the same target and nothing else. Deleting never
// follows a link, and only real folders of this user are taken for leftovers.
namespace ViewConst {

class FolderReplacement {
 public:
  // target: the absolute path of the folder to install, without a trailing "/".
  explicit FolderReplacement(const std::string& target);

  // What an interrupted run left: its half-made or undone new folder is
  // removed; its set-aside folder is renamed back when nothing stands at the
  // target (the run ended before the new folder was in place), else deleted
  // (the new folder was put in place whole).
  void RecoverInterrupted() const;

  // Renames whatever stands at the target aside, replacing nothing; false
  // when it cannot be moved.
  bool SetAside();
  // Where it is set aside.
  const std::string& SetAsidePath() const { return fSetAside; }

  // Makes the hidden folder that the archive expands into, private and new;
  // the new folder is made in it under the target's name.
  bool BeginExpansion(std::string& reason);
  const std::string& ExpansionFolder() const { return fExpansion; }

  // Renames the expanded folder into the target's place, replacing nothing.
  bool PutInPlace(std::string& reason);

  // The install succeeded: the set-aside folder is deleted.
  void Commit();

  // The install failed: the new folder is removed, whether half-made or in
  // place, and the set-aside folder renamed back. "" or why the earlier
  // folder could not be put back (it then stays under its hidden name).
  std::string Undo();

 private:
  std::string fTarget;
  std::string fName;
  std::string fSetAside;
  std::string fExpansion;
  bool fSetAsideDone = false;
  bool fExpansionMade = false;
  bool fPlaced = false;
};

}  // namespace ViewConst
