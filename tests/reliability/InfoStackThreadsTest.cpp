// The info stack pushed, read and popped from many threads at once: no
// record lost or doubled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PLMTeskInfo.h"
#include "ThreadedWriters.h"

namespace {

// Eight threads each push kRecords infos with a unique "thread:index" message, then pop as many.
// So 4000 records cross the one shared stack, and the popped messages must equal the pushed ones.
constexpr int kRecords = 500;

TEST(InfoStackThreads, NoRecordLostOrDoubled) {
  std::vector<std::vector<std::string>> popped(kThreads);
  OnThreads([&](int thread) {
    for (int i = 0; i < kRecords; ++i) {
      PLMTeskInfo info;
      info.Init(KorUnicodeString((std::to_string(thread) + ":" + std::to_string(i)).c_str()), E_FAIL, "f", i);
      info.Push();
      PLMTeskInfo top;
      // Only the status is checked, as another thread may have changed the top. The stack cannot
      // be empty here: no thread pops before its own pushes are done, or more than it pushed.
      EXPECT_EQ(PLMTeskInfo::GetInfo(top, 1), S_OK);
    }
    for (int i = 0; i < kRecords; ++i) {
      PLMTeskInfo info;
      ASSERT_EQ(PLMTeskInfo::Pop(info), S_OK);
      popped[thread].push_back(info.GetMessage().ConvertToChar());
    }
  });
  EXPECT_EQ(PLMTeskInfo::Size(), 0);
  std::vector<std::string> all;
  for (auto const& some : popped) all.insert(all.end(), some.begin(), some.end());
  std::sort(all.begin(), all.end());
  std::vector<std::string> expected;
  for (int thread = 0; thread < kThreads; ++thread) {
    for (int i = 0; i < kRecords; ++i) expected.push_back(std::to_string(thread) + ":" + std::to_string(i));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(all, expected);
}

}  // namespace
