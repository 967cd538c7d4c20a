/*
 * Exercises the string list through VyStringList: growth, insertion, moves, deletion, sorting,
 * searching, iteration, and its text form. Positions count from 1. Cases build a list with ListOf,
 * change it and compare the comma-joined text from Items, which sees only what lies within the
 * count. Some also read fNumAllocated and fStrArray to pin the storage behind it.
 */
#include <gtest/gtest.h>

#include "foundation/StrList.h"
#include "foundation/VyStringList.h"

namespace {

VyStringList ListOf(std::initializer_list<const char*> items) {
  VyStringList list;
  for (const char* item : items) list.AddStr(item);
  return list;
}

std::string Items(const StrList& list) {
  std::string out;
  for (std::int64_t i = 1; i <= list.CountStr(); ++i) {
    if (i > 1) out += ',';
    out += list.GetStr(i);
  }
  return out;
}

TEST(StrListTest, CapacityDoublesPastTheNewCount) {
  VyStringList list;
  EXPECT_EQ(list.fNumAllocated, 0);
  EXPECT_TRUE(list.fStrArray.empty());
  // A full list grows to twice its new count: the 1st item gives 2, the 3rd gives 6, the 7th gives
  // 14 and the 15th gives 30.
  const std::int64_t expected[] = {2, 2, 6, 6, 6, 6, 14, 14, 14, 14, 14, 14, 14, 14, 30};
  for (std::int64_t capacity : expected) {
    list.AddStr("x");
    EXPECT_EQ(list.fNumAllocated, capacity) << list.Count();
    EXPECT_EQ(list.fStrArray.size(), static_cast<std::size_t>(capacity) + 1);
  }
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.fStrArray.empty());
  list.Preallocate(5);
  EXPECT_EQ(list.fNumAllocated, 5);
}

TEST(StrListTest, PositionsOutsideTheListChangeNothing) {
  VyStringList list = ListOf({"a", "b", "c"});
  EXPECT_EQ(list.GetStr(0), "");
  EXPECT_EQ(list.At(4), "");
  list.PutStr(0, "x");
  list.At(4, "x");
  list.DelStr(0);
  list.DelStr(4);
  list.MoveStr(2, 2);
  list.MoveStr(0, 2);
  EXPECT_EQ(Items(list), "a,b,c");
  list.At(2, "B");
  EXPECT_EQ(Items(list), "a,B,c");
}

TEST(StrListTest, InsertMoveDelete) {
  VyStringList list;
  list.AddStrAt("only", 1);
  EXPECT_EQ(Items(list), "only");
  list = ListOf({"a", "b", "c"});
  list.AddStrAt("z", 4);
  list.AddStrAt("y", 1);
  EXPECT_EQ(Items(list), "y,a,b,c,z");
  // The target is the position after the move: taking y out of 1 leaves four items, and it lands
  // behind them as the fifth.
  list.MoveStr(1, 5);
  EXPECT_EQ(Items(list), "a,b,c,z,y");
  list.MoveStr(4, 2);
  EXPECT_EQ(Items(list), "a,z,b,c,y");
  list.DelStr(5);
  EXPECT_EQ(Items(list), "a,z,b,c");
}

TEST(StrListTest, VacatedSlotKeepsItsText) {
  VyStringList list = ListOf({"a", "b", "c"});
  list.DelStr(1);
  EXPECT_EQ(Items(list), "b,c");
  // DelStr(1) moved b and c down but left the old c in slot 3, so raising the count brings it back
  // into view.
  list.SetCount(3);
  EXPECT_EQ(Items(list), "b,c,c");
}

TEST(StrListTest, BothSorts) {
  VyStringList list = ListOf({"b", "B", "a"});
  list.AlphabetizeStr(false);
  // b went in before B yet comes out after it: items that differ only in case do not keep their
  // input order.
  EXPECT_EQ(Items(list), "a,B,b");
  list = ListOf({"b", "B", "a"});
  list.AlphabetizeStr(true);
  EXPECT_EQ(Items(list), "B,a,b");
  list = ListOf({"Émile", "zoe", "Adam", "émile"});
  list.AlphabetizeStr(false);
  // Accented letters sort after z even when case is ignored, not beside their base letter.
  EXPECT_EQ(Items(list), "Adam,zoe,Émile,émile");
}

TEST(StrListTest, SearchComparesOnlyItemsOfEqualLength) {
  VyStringList list = ListOf({"ABC", "abc", "abcd", "xyz"});
  EXPECT_EQ(list.IndexOf("abc"), 2);
  EXPECT_EQ(list.IndexOf("ab"), -1);
  EXPECT_TRUE(list.HasStr("abc", false));
  EXPECT_FALSE(list.HasStr("aBc", true));
  std::int64_t position = 0;
  EXPECT_TRUE(list.HasStrAt("abc", false, position));
  EXPECT_EQ(position, 1);
  EXPECT_TRUE(list.HasStrAt("abc", true, position));
  EXPECT_EQ(position, 2);
  // On failure the position is that of the last item of equal length.
  EXPECT_FALSE(list.HasStrAt("qqq", true, position));
  EXPECT_EQ(position, 4);
  position = 7;
  EXPECT_FALSE(list.HasStrAt("qq", true, position));
  EXPECT_EQ(position, 7);
  // Lengths are counted in characters.
  VyStringList accents = ListOf({"éa", "ÉA"});
  EXPECT_TRUE(accents.HasStrAt("ÉA", false, position));
  EXPECT_EQ(position, 1);
}

TEST(StrListTest, Iteration) {
  VyStringList empty;
  std::int64_t position = 1;
  std::string text = "kept";
  EXPECT_FALSE(empty.EachStrDo(position, text));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(text, "kept");
  VyStringList list = ListOf({"a", "b", "c"});
  std::string forward, backward;
  while (list.EachStrDo(position, text)) forward += text;
  EXPECT_EQ(forward, "abc");
  EXPECT_EQ(position, 4);
  // For the backward walk position 1 means the last item, so it has to restart at 1 rather than go
  // on from 4.
  position = 1;
  while (list.ReverseEachStrDo(position, text)) backward += text;
  EXPECT_EQ(backward, "cba");
}

TEST(StrListTest, LeaderStrings) {
  VyStringList list = ListOf({"x", "*", "@", "y"});
  EXPECT_EQ(list.FindRealIndex(2), 4);
  EXPECT_EQ(list.FindRealIndex(3), 0);
  // Given the position of the last leader, the call takes out the whole run ending there and
  // returns it as one text in list order.
  EXPECT_EQ(list.RemoveLeaderStrs(3), "*@");
  EXPECT_EQ(Items(list), "x,y");
  list.AddLeaderStrs("*@", 2);
  EXPECT_EQ(Items(list), "x,*,@,y");
  EXPECT_EQ(list.RemoveLeaderStrs(0), "");
  EXPECT_EQ(list.RemoveLeaderStrs(1), "");
}

TEST(StrListTest, CopyListAppendsAndMayCopyItself) {
  VyStringList list = ListOf({"a", "b"});
  list.CopyList(nullptr);
  VyStringList other = ListOf({"c"});
  list.CopyList(&other);
  EXPECT_EQ(Items(list), "a,b,c");
  // Only the three items present at the start are appended; copying the ones added meanwhile would
  // never end.
  list.CopyList(&list);
  EXPECT_EQ(Items(list), "a,b,c,a,b,c");
}

TEST(StrListTest, TextForm) {
  VyStringList list = ListOf({"a", "b"});
  const std::string text = list.Compress("|");
  EXPECT_EQ(text, "|a|b");
  EXPECT_EQ(list.fNumAllocated, 2);
  VyStringList back;
  back.Expand(text, "|");
  EXPECT_EQ(Items(back), "a,b");
  EXPECT_EQ(ListOf({"one"}).Compress("|"), "one");
  back.Expand("", "|");
  EXPECT_EQ(back.Count(), 0);
  // Text before the first separator is not an item, but the list keeps it and Compress writes it
  // in front again.
  back.Expand("head$|~x$|~y", "$|~");
  EXPECT_EQ(Items(back), "x,y");
  EXPECT_EQ(back.Compress("$|~"), "head$|~x$|~y");
}

}  // namespace
