// The KOR_TRACE grammar at its edges, through the channels that read it.
#include <gtest/gtest.h>

#include "Environment.h"
#include "KorTrace.h"

namespace {

// The level is compared only when active is true; the 0 of inactive rows is a filler.
struct LevelCase {
  char const* value;
  bool active;
  int level;
};

TEST(Activation, LevelsTakeOneSignAtMost) {
  // In the last row "+-5" is refused, but the search goes on and takes 3 from the next entry.
  std::vector<LevelCase> const cases = {
      {"Orders:+5", true, 5},  {"Orders:-5", true, -5},  {"Orders: 7 ", true, 7},
      {"Orders:+-5", false, 0}, {"Orders:-+5", false, 0}, {"Orders:++5", false, 0},
      {"Orders:+-5,Orders:3", true, 3},
  };
  for (LevelCase const& c : cases) {
    // Must precede the channel, which reads the variable when built.
    SetEnvVariable("KOR_TRACE", c.value);
    KorTrace channel("Orders", "Orders", KorTraModeBuffered, "STDERR", 1024);
    EXPECT_EQ(*channel._activation != 0, c.active) << c.value;
    if (c.active) {
      EXPECT_EQ(channel._level, c.level) << c.value;
    }
  }
  UnsetEnvVariable("KOR_TRACE");
}

}  // namespace
