// Formatting with fmt on an info: one parameter, kept as Add keeps a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoParameters.h"
#include "PLMTeskFormat.h"

namespace {

TEST(InfoFormat, AFormattedTextIsOneParameter) {
  std::string const pattern = "#{}";
  PLMTeskInfo info;
  info.Init("OrderService", "Late", E_FAIL, __FILE__, __LINE__);
  info.format(FMT_STRING("{}/{}"), 3, 4) << 5;
  info.format(FMT_STRING("{:.1f} ms"), 12.34).format(fmt::runtime(pattern), 7);
  info.format(FMT_STRING("a{}b"), '\0');  // up to the zero byte, as every text
  EXPECT_EQ(Parameters(info), (std::vector<std::string>{"3/4", "5", "12.3 ms", "#7", "a"}));
}

}  // namespace
