// The value lists: KorListValPLMTeskInfo and the refusal of bad positions,
// also by KorListValKorUnicodeString, whose texts the infos carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLMTeskInfo.h"

namespace {

PLMTeskInfo Named(char const* key) {
  PLMTeskInfo info;
  info.Init("Catalog", key, E_FAIL, nullptr, 0);
  return info;
}

// Positions run from 1 to Size(), not from 0. The list is taken as non-const because the const
// operator[] gives a const info, which the tests have to cast before they call GetKey.
std::vector<std::string> Keys(KorListValPLMTeskInfo& list) {
  std::vector<std::string> keys;
  for (int i = 1; i <= list.Size(); ++i) keys.push_back(list[i].GetKey().ConvertToChar());
  return keys;
}

TEST(InfoList, AppendKeepsCopies) {
  KorListValPLMTeskInfo list;
  PLMTeskInfo info = Named("A");
  list.Append(info);
  // Changes the original after it was appended; the list must still show "A".
  info.Init("Catalog", "Changed", S_OK, nullptr, 0);
  list.Append(Named("B"));
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"A", "B"}));
  // The non-const operator[] refers to the stored info itself, so the new result is seen through
  // the const access too.
  list[1].SetResult(E_INVALIDARG);
  KorListValPLMTeskInfo const& constant = list;
  EXPECT_EQ(const_cast<PLMTeskInfo&>(constant[1]).GetResult(), E_INVALIDARG);
}

TEST(InfoList, ConstructorsCopiesAndAssignment) {
  KorListValPLMTeskInfo capacity(8);
  KorListValPLMTeskInfo twoArguments(8, 99);
  // Constructor arguments create no entries: a list made with 8 still has size 0.
  EXPECT_EQ(capacity.Size(), 0);
  EXPECT_EQ(twoArguments.Size(), 0);
  KorListValPLMTeskInfo emptyCopy(twoArguments);
  EXPECT_EQ(emptyCopy.Size(), 0);

  KorListValPLMTeskInfo two;
  two.Append(Named("A"));
  two.Append(Named("B"));
  KorListValPLMTeskInfo copy(two);
  // Appending to the copy must leave the source at two entries, which shared storage would not.
  copy.Append(Named("C"));
  EXPECT_EQ(Keys(two), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Keys(copy), (std::vector<std::string>{"A", "B", "C"}));

  KorListValPLMTeskInfo five;
  // The target is longer than the source, so the assignment must drop the surplus entries and not
  // just overwrite the first two.
  for (char const* key : {"1", "2", "3", "4", "5"}) five.Append(Named(key));
  KorListValPLMTeskInfo& result = (five = two);
  EXPECT_EQ(&result, &five);
  EXPECT_EQ(Keys(five), (std::vector<std::string>{"A", "B"}));
  // Equal keys would not reveal shared entries, so one is changed in `five` and read in `two`,
  // where it must still be E_FAIL.
  five[1].SetResult(S_OK);
  EXPECT_EQ(two[1].GetResult(), E_FAIL);

  KorListValPLMTeskInfo const& alias = five;
  // This assigns the list to itself; an assignment that emptied its target before copying would
  // lose both entries.
  five = alias;
  EXPECT_EQ(Keys(five), (std::vector<std::string>{"A", "B"}));
}

TEST(InfoList, RemovePositionAndRemoveAll) {
  KorListValPLMTeskInfo list;
  for (char const* key : {"A", "B", "C", "D"}) list.Append(Named(key));
  // Later entries move up: once "B" is gone, "D" stands at position 3, which the next removal
  // takes.
  list.RemovePosition(2);
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"A", "C", "D"}));
  list.RemovePosition(3);
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"A", "C"}));
  list.RemoveAll(KorCollec::KeepMemory);
  EXPECT_EQ(list.Size(), 0);
  // The list must remain usable after it was emptied with KeepMemory.
  list.Append(Named("E"));
  list.RemoveAll(KorCollec::ReleaseMemory);
  EXPECT_EQ(list.Size(), 0);
}

TEST(InfoList, BadPositionsAreRefused) {
  KorListValPLMTeskInfo list;
  list.Append(Named("A"));
  list.Append(Named("B"));
  // With two entries the valid positions are 1 and 2, so 3 is the first one past the end.
  for (int position : {0, -1, 3, 1000}) {
    // A bad position still gives a reference that can be written to, but what is written there
    // must reach no entry and must not show at the next access.
    PLMTeskInfo& outside = list[position];
    EXPECT_EQ(outside.GetKey().GetLengthInChar(), 0) << position;
    outside.Init("Catalog", "Written", E_FAIL, nullptr, 0);
    EXPECT_EQ(list[position].GetKey().GetLengthInChar(), 0) << position;  // emptied again
    KorListValPLMTeskInfo const& constant = list;
    EXPECT_EQ(const_cast<PLMTeskInfo&>(constant[position]).GetKey().GetLengthInChar(), 0) << position;
    // Removing at a bad position does nothing.
    list.RemovePosition(position);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"A", "B"})) << position;
  }
}

TEST(TextList, BadPositionsAreRefused) {
  KorListValKorUnicodeString list;
  list.Append("a");
  list.Append("b");
  for (int position : {0, -1, 3}) {
    KorUnicodeString& outside = list[position];
    EXPECT_TRUE(outside.IsEmpty()) << position;
    outside = KorUnicodeString("written");
    EXPECT_TRUE(list[position].IsEmpty()) << position;
    KorListValKorUnicodeString const& constant = list;
    EXPECT_TRUE(constant[position].IsEmpty()) << position;
    list.RemovePosition(position);
    // Stops the test on a wrong size, since the two reads below rely on positions 1 and 2 being
    // valid.
    ASSERT_EQ(list.Size(), 2) << position;
    EXPECT_STREQ(list[1].ConvertToChar(), "a");
    EXPECT_STREQ(list[2].ConvertToChar(), "b");
  }
}

}  // namespace
