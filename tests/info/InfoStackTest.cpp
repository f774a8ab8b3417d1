// The process-wide info stack: push, read by depth, pop, size and empty,
// with their result codes and the fields they set on failure. The channel
// "TeskInfo" is inactive in this process; the push frame has its own suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PLMTeskInfo.h"

namespace {

// Checks the one stack that all infos of the process share through the static calls of
// PLMTeskInfo. The stack outlives a test, so SetUp and TearDown empty it. PushKeys fills it with
// records told apart by their key. Marked gives a target with known fields, and
// ExpectMarkedExceptFailure checks that a failed Pop or GetInfo changed nothing in it but the
// result and the severity.
class InfoStack : public testing::Test {
 protected:
  void SetUp() override { PLMTeskInfo::Empty(); }
  void TearDown() override { PLMTeskInfo::Empty(); }

  static void PushKeys(std::vector<char const*> const& keys) {
    for (char const* key : keys) {
      PLMTeskInfo info;
      info.Init("Stack", key, E_FAIL, nullptr, 0);
      // The local info ends with this round of the loop; the stack goes on with its own copy.
      info.Push();
    }
  }

  // A record whose every field is set, to see which ones a failure writes.
  static PLMTeskInfo Marked() {
    KorListValKorUnicodeString params;
    params.Append("p");
    // The severity 0 and the result 0x12345 differ from what a failure sets, so a failure that
    // wrote neither would be noticed.
    return PLMTeskInfo(0, 0x12345, 7, "mark.cpp", "mark", "MarkCatalog", "Mark", params);
  }

  static void ExpectMarkedExceptFailure(PLMTeskInfo& info, HRESULT failure) {
    int severity, line;
    HRESULT result;
    KorUnicodeString file, message, catalog, key;
    KorListValKorUnicodeString params;
    info.extract(severity, result, line, file, message, catalog, key, params);
    // E_FAIL and E_INVALIDARG both have bit 31 set and bit 30 clear, which makes the severity 2.
    EXPECT_EQ(severity, 2);
    EXPECT_EQ(result, failure);
    EXPECT_EQ(line, 7);
    EXPECT_STREQ(file.ConvertToChar(), "mark.cpp");
    EXPECT_STREQ(message.ConvertToChar(), "mark");
    EXPECT_STREQ(catalog.ConvertToChar(), "MarkCatalog");
    EXPECT_STREQ(key.ConvertToChar(), "Mark");
    EXPECT_EQ(params.Size(), 1);
  }
};

TEST_F(InfoStack, DepthsCountFromTheTop) {
  PushKeys({"X", "Y", "Z"});
  EXPECT_EQ(PLMTeskInfo::Size(), 3);
  struct Case {
    int depth;
    HRESULT result;
    char const* key;
  };
  // Both 1 and -1 mean the top. With three records, 3 is the deepest and 4 lies beyond; 0 and -2
  // are refused, and the target then keeps its key Mark.
  std::vector<Case> const cases = {
      {1, S_OK, "Z"}, {-1, S_OK, "Z"}, {2, S_OK, "Y"}, {3, S_OK, "X"},
      {4, E_INVALIDARG, "Mark"}, {0, E_INVALIDARG, "Mark"}, {-2, E_INVALIDARG, "Mark"},
  };
  for (Case const& c : cases) {
    PLMTeskInfo info = Marked();
    EXPECT_EQ(PLMTeskInfo::GetInfo(info, c.depth), c.result) << c.depth;
    EXPECT_STREQ(info.GetKey().ConvertToChar(), c.key) << c.depth;
    if (c.result != S_OK) ExpectMarkedExceptFailure(info, c.result);
  }
  // Reading by depth removes nothing, unlike Pop.
  EXPECT_EQ(PLMTeskInfo::Size(), 3);

  PLMTeskInfo popped;
  EXPECT_EQ(PLMTeskInfo::Pop(popped), S_OK);
  EXPECT_STREQ(popped.GetKey().ConvertToChar(), "Z");
  EXPECT_EQ(PLMTeskInfo::Size(), 2);
  EXPECT_EQ(PLMTeskInfo::Pop(popped), S_OK);
  EXPECT_STREQ(popped.GetKey().ConvertToChar(), "Y");
  EXPECT_EQ(PLMTeskInfo::Pop(popped), S_OK);
  EXPECT_STREQ(popped.GetKey().ConvertToChar(), "X");
}

TEST_F(InfoStack, EmptyStackFailures) {
  PLMTeskInfo popped = Marked();
  EXPECT_EQ(PLMTeskInfo::Pop(popped), E_FAIL);
  ExpectMarkedExceptFailure(popped, E_FAIL);
  EXPECT_EQ(PLMTeskInfo::Size(), 0);

  PLMTeskInfo top = Marked();
  // Asking for the top with -1 fails like Pop on an empty stack, with E_FAIL. Every other depth, 1
  // included, is then out of range and gives E_INVALIDARG.
  EXPECT_EQ(PLMTeskInfo::GetInfo(top, -1), E_FAIL);
  ExpectMarkedExceptFailure(top, E_FAIL);

  for (int depth : {1, 0, 2, -2}) {
    PLMTeskInfo info = Marked();
    EXPECT_EQ(PLMTeskInfo::GetInfo(info, depth), E_INVALIDARG) << depth;
    ExpectMarkedExceptFailure(info, E_INVALIDARG);
  }
}

TEST_F(InfoStack, RecordsOnTheStackAreCopies) {
  PLMTeskInfo pushed;
  pushed.Init("Stack", "Original", E_FAIL, nullptr, 0);
  pushed.Push();
  // Refills the same object after the push; the stack's record must not follow.
  pushed.Init("Stack", "ChangedAfterPush", S_OK, nullptr, 0);

  PLMTeskInfo read;
  ASSERT_EQ(PLMTeskInfo::GetInfo(read, 1), S_OK);
  EXPECT_STREQ(read.GetKey().ConvertToChar(), "Original");
  read.Init("Stack", "ChangedAfterRead", S_OK, nullptr, 0);
  PLMTeskInfo again;
  ASSERT_EQ(PLMTeskInfo::GetInfo(again, 1), S_OK);
  EXPECT_STREQ(again.GetKey().ConvertToChar(), "Original");
  EXPECT_EQ(again.GetResult(), E_FAIL);
}

TEST_F(InfoStack, PushWhileInactiveLeavesTheMessageAlone) {
  PLMTeskInfo info;
  info.Init("Stack", "Quiet", E_FAIL, nullptr, 0);
  testing::internal::CaptureStdout();
  info.Push();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  int severity, line;
  HRESULT result;
  KorUnicodeString file, message, catalog, key;
  KorListValKorUnicodeString params;
  // Reads the message field as it is, whereas GetMessage would compose a text and keep it.
  info.extract(severity, result, line, file, message, catalog, key, params);
  EXPECT_TRUE(message.IsEmpty());  // GetMessage was not asked
  EXPECT_EQ(PLMTeskInfo::Size(), 1);
}

TEST_F(InfoStack, Empty) {
  // Emptying an empty stack is allowed and leaves the size at 0.
  PLMTeskInfo::Empty();
  EXPECT_EQ(PLMTeskInfo::Size(), 0);
  PushKeys({"A", "B", "C", "D", "E"});
  PLMTeskInfo::Empty();
  EXPECT_EQ(PLMTeskInfo::Size(), 0);
  // After Empty the stack takes records again, and the new one is the top.
  PushKeys({"F"});
  PLMTeskInfo top;
  EXPECT_EQ(PLMTeskInfo::GetInfo(top, -1), S_OK);
  EXPECT_STREQ(top.GetKey().ConvertToChar(), "F");
}

}  // namespace
