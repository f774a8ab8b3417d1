// KorGetEnv: values as UTF-8, whatever script they are in (on Windows,
// outside any ANSI code page).
#include <gtest/gtest.h>

#include <string>

#include "Environment.h"
#include "KorEnv.h"

namespace {

TEST(KorEnv, ValuesOfAnyScriptAsUtf8) {
  char const* const name = "PLMTESK_TEST_VARIABLE";
  for (std::string const value : {"plain", "r\xC3\xA9p\xC3\xB6rt", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"}) {
    SetEnvVariable(name, value);
    char const* const read = KorGetEnv(name);
    ASSERT_NE(read, nullptr) << value;
    EXPECT_EQ(read, value);
  }
  UnsetEnvVariable(name);
  EXPECT_EQ(KorGetEnv(name), nullptr);
  EXPECT_EQ(KorGetEnv(nullptr), nullptr);
}

}  // namespace
