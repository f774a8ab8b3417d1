// Last errors when the memory for a copy is refused.
#include <gtest/gtest.h>

#include "FailingAllocator.h"
#include "LastError.h"
#include "PLMTeskInfo.h"

namespace {

TEST(InfoLastError, RefusedWhenItsCopyCannotBeMade) {
  PLMTeskInfo published;
  published.Init("Catalog", "Kept", E_FAIL, nullptr, 0);
  ASSERT_EQ(published.SetLastError(), S_OK);
  PLMTeskInfo later;
  later.Init("Catalog", "Later", E_FAIL, nullptr, 0);
  {
    // Only the second publication runs without memory. The first error was published before, and
    // the failed call must leave it in the slot.
    FailingAllocations failing;
    EXPECT_EQ(later.SetLastError(), E_UNEXPECTED);
  }
  LastError last;
  EXPECT_STREQ(last->GetMsgId(), "Kept");
}

TEST(InfoLastError, CloneGivesNullWithoutMemory) {
  PLMTeskInfo info;
  info.Init("Catalog", "Cloned", E_INVALIDARG, "c.cpp", 5);
  ASSERT_EQ(info.SetLastError(), S_OK);
  LastError last;
  // Declared last and so destroyed first: allocation works again before `last` and `info` are
  // destroyed.
  FailingAllocations failing;
  EXPECT_EQ(last->Clone(), nullptr);
}

}  // namespace
