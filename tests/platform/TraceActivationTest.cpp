// KOR_TRACE activation of the foundation's trace channel. KorTrace reads the
// variable when it is built, so each case sets it before building one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Environment.h"
#include "KorExit.h"
#include "KorTrace.h"

namespace {

struct ActivationCase {
  char const* value;  // null: the variable is not set
  int active;
  int level;
};

TEST(TraceActivation, EntriesMatchEitherName) {
  std::vector<ActivationCase> const cases = {
      {nullptr, 0, 0},
      {"", 0, 0},
      {"Orders", 1, 0},
      {"OrderService", 1, 0},          // the second name
      {"Other,Orders:3", 1, 3},
      {"*:2", 1, 2},
      {" Orders : 4 ", 1, 4},          // blanks are ignored
      {"Orders:-1", 1, -1},
      {"Orders:+5", 1, 5},
      {"Orders:x,Orders:6", 1, 6},     // a malformed entry is skipped
      {"Orders:,Orders:7", 1, 7},
      {":3,,Orders:99999999999", 0, 0},  // empty names, a level out of range
      {"Orders:1,Orders:2", 1, 1},     // the first match wins
      {"orders,Order", 0, 0},          // names match exactly
  };
  for (ActivationCase const& c : cases) {
    if (c.value != nullptr) {
      SetEnvVariable("KOR_TRACE", c.value);
    } else {
      UnsetEnvVariable("KOR_TRACE");
    }
    KorTrace trace("Orders", "OrderService", KorTraModeBuffered, "STDERR", 1024);
    ASSERT_NE(trace._activation, nullptr) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(*trace._activation, c.active) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(trace._level, c.level) << (c.value ? c.value : "(unset)");
  }
  UnsetEnvVariable("KOR_TRACE");
}

TEST(TraceActivation, ActivationCanBeChangedLater) {
  UnsetEnvVariable("KOR_TRACE");
  KorTrace trace("Orders", nullptr, KorTraModeBuffered, nullptr, 1024);
  ASSERT_EQ(*trace._activation, 0);
  *trace._activation = 1;
  EXPECT_EQ(*trace._activation, 1);
}

TEST(ExitCallbacks, RefuseOtherModesAndNull) {
  EXPECT_EQ(KorCallOnExit(nullptr, 3), E_INVALIDARG);
  EXPECT_EQ(KorCallOnExit([](int code) { return code; }, 1), E_INVALIDARG);
}

}  // namespace
