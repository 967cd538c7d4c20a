/*
 * Checks the functions that split, change and clean path strings, and those that turn a path into
 * a folder item and ask the disk about it. The PathTexts tests pass literal strings and create no
 * files; their tables pair an input with its expected result, and the row that fails is named in
 * the output. The FolderItems test works on real files inside a TempFolder that goes away when the
 * test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/FolderItem.h"
#include "foundation/Paths.h"
#include "foundation/ViewConst.h"
#include "tests/files/TempFolder.h"

using namespace ViewConst;

namespace {

// In each row folder and name join to give path again, and ext is the tail of name from its last
// dot, dot included.
struct PathCase {
  std::string path, folder, name, ext;
};

}  // namespace

TEST(PathTexts, FolderNameAndExtension) {
  // The dot is looked for in the name alone: /a.d/b has one in its folder and still no extension.
  // A slash at the end leaves the name empty.
  const PathCase cases[] = {
      {"/a/b.txt", "/a/", "b.txt", ".txt"},
      {"b.txt", "", "b.txt", ".txt"},
      {"/", "/", "", ""},
      {"/a/b/", "/a/b/", "", ""},
      {"/a.d/b", "/a.d/", "b", ""},
      {"/a/b.tar.gz", "/a/", "b.tar.gz", ".gz"},
      {"/a/b.", "/a/", "b.", "."},
      {"/a/.x", "/a/", ".x", ".x"},
      {"", "", "", ""},
      {"/ä/çà.ŧx", "/ä/", "çà.ŧx", ".ŧx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractFilePath(c.path), c.folder);
    EXPECT_EQ(ExtractFileName(c.path), c.name);
    EXPECT_EQ(ExtractFileExt(c.path), c.ext);
  }
  EXPECT_EQ(GetPathSeparator(), "/");
}

TEST(PathTexts, ChangeFileExt) {
  EXPECT_EQ(ChangeFileExt("/a/b.txt", ".data"), "/a/b.data");
  EXPECT_EQ(ChangeFileExt("/a.d/b", ".x"), "/a.d/b.x");
  EXPECT_EQ(ChangeFileExt("/a/b.tolv", ""), "/a/b");
  // Only the last extension gives way, and the new one is put in as given, so .gz becomes a lone
  // dot.
  EXPECT_EQ(ChangeFileExt("/a/b.tar.gz", "."), "/a/b.tar.");
}

TEST(PathTexts, DropTrailingPathSeparatorDropsOne) {
  const std::pair<std::string, std::string> cases[] = {{"/a/b//", "/a/b/"}, {"/", ""}, {"/a", "/a"}};
  for (const auto& [before, after] : cases) {
    // The function edits its argument in place, so each row works on a copy.
    std::string path = before;
    DropTrailingPathSeparator(path);
    EXPECT_EQ(path, after);
  }
}

TEST(PathTexts, DirectoryPathExtract) {
  // The number counts the parts between slashes, and the empty part before the first slash is
  // number 1. So 2 gives /a and 4 gives the whole of /a/b/c; 0 and numbers past the last part give
  // an empty string.
  const char* expected[] = {"", "", "/a", "/a/b", "/a/b/c", "", ""};
  for (int n = 0; n <= 6; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(DirectoryPathExtract("/a/b/c", n), expected[n]);
    EXPECT_EQ(gDebugStr, "DPE3");
  }
  EXPECT_EQ(DirectoryPathExtract("/a/b/", 3), "/a/b");
  // The slash at the end adds an empty fourth part, so 4 keeps that slash where 3 drops it.
  EXPECT_EQ(DirectoryPathExtract("/a/b/", 4), "/a/b/");
}

TEST(PathTexts, CleanNameDropsSpecialsAndCutsAt200Characters) {
  EXPECT_EQ(CleanName("Q1: Sales (2020).data"), "Q1 Sales 2020data");
  EXPECT_EQ(CleanName(":;=-+()[]<>{}%.,*/#&^|"), "");
  EXPECT_EQ(CleanName("a_b'c!?$~\"\\ d"), "a_b'c!?$~\"\\ d");

  const std::string plain(300, 'x');
  EXPECT_EQ(CleanName(plain), std::string(200, 'x'));
  std::string wide;  // 300 two-byte characters: the cut counts characters
  for (int i = 0; i < 300; ++i) wide += "é";
  // 200 characters of two bytes each make 400 bytes; a cut by bytes would leave 200.
  EXPECT_EQ(CleanName(wide).size(), 400u);
  // Specials inside the first 200 characters shorten the result; those after do not count.
  EXPECT_EQ(CleanName(std::string(199, 'y') + "." + "zz"), std::string(199, 'y'));
}

TEST(PathTexts, IsSpecialTakesOneCharacter) {
  for (const char* ch : {":", ";", "=", "-", "+", "(", ")", "[", "]", "<", ">", "{", "}", "%",
                         ".", ",", "*", "/", "#", "&", "^", "|"}) {
    EXPECT_TRUE(IsSpecial(ch)) << ch;
  }
  for (const char* ch : {"a", "1", " ", "_", "'", "!", "?", "$", "~", "\"", "\\", "\t", "é", ""}) {
    EXPECT_FALSE(IsSpecial(ch)) << ch;
  }
}

TEST(PathTexts, CocoaToCarbonPath) {
  EXPECT_EQ(CocoaToCarbonPath(""), "");
  // The volume name leads the result: /Volumes/ goes, in lower case too, and the slashes left
  // become colons.
  EXPECT_EQ(CocoaToCarbonPath("/Volumes/Data/a"), "Data:a");
  EXPECT_EQ(CocoaToCarbonPath("/volumes/Data/a/b"), "Data:a:b");
  EXPECT_EQ(CocoaToCarbonPath("/Volumes/Data"), "Data");
  const std::string users = CocoaToCarbonPath("/Users/x");
  // What stands before :Users:x is not fixed, so only the last eight characters are compared. This
  // check ends the test before size() - 8 could wrap around.
  ASSERT_GE(users.size(), 8u);
  EXPECT_EQ(users.substr(users.size() - 8), ":Users:x");
}

TEST(PathTexts, PlainNamesStayInTheirFolder) {
  EXPECT_TRUE(IsPlainName("case.tolv"));
  EXPECT_TRUE(IsPlainName("..x"));
  // The names . and .. are refused only as whole names; ..x above passes although it starts with
  // dots.
  for (const char* name : {"", ".", "..", "a/b", "/etc/passwd"}) EXPECT_FALSE(IsPlainName(name)) << name;
}

TEST(FolderItems, TestsOnATemporaryFolder) {
  TempFolder dir;
  const std::string file = dir / "f.txt";
  PutFile(file, "x");
  std::filesystem::create_directory(dir / "sub");

  EXPECT_FALSE(GlobalsVy::MyGetFolderItem(""));
  EXPECT_FALSE(GlobalsVy::MyGetFolderItem("a/b"));
  // An absolute path gives an item even when nothing exists there; an empty or relative one gives
  // none.
  ASSERT_TRUE(GlobalsVy::MyGetFolderItem(dir / "missing"));

  // The path of an existing folder ends in a slash whether or not it was asked for with one.
  EXPECT_EQ(MyAbsolutePath(GlobalsVy::MyGetFolderItem(dir / "sub")), dir / "sub/");
  EXPECT_EQ(MyAbsolutePath(GlobalsVy::MyGetFolderItem(dir / "sub/")), dir / "sub/");
  EXPECT_EQ(MyAbsolutePath(GlobalsVy::MyGetFolderItem(file)), file);
  EXPECT_EQ(MyAbsolutePath(std::nullopt), "");

  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(dir / "sub"));
  EXPECT_FALSE(FileExists(dir / "missing"));
  EXPECT_FALSE(FileExists("a/b"));
  EXPECT_FALSE(FileExists(""));

  EXPECT_TRUE(DirectoryExists(dir / "sub"));
  EXPECT_TRUE(DirectoryExists(dir / "sub/"));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(DirectoryExists("/"));
  EXPECT_FALSE(DirectoryExists(""));
  EXPECT_FALSE(DirectoryExists("tmp"));
}
