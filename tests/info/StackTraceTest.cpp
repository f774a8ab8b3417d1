// KorStackTrace taken by a program: the dump starts at the function that
// called GetTrace, and Print selects lines by number. Without a backend the
// library builds the fallback, which StackTraceFallbackTest.cpp covers.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "KorStackTrace.h"
#include "LineMatch.h"
#include "PrintedTrace.h"

#if !defined(PLMTESK_NO_STACK_TRACE)

#if defined(PLMTESK_STACK_TRACE_UNNAMED)
// The program's base address, which the linker provides.
extern "C" char __ImageBase;
#endif

// Not inlined and not static, so that the dump names it.
__attribute__((noinline)) int CaptureHere(KorStackTrace& trace) { return trace.GetTrace(); }

namespace {

std::vector<std::string> Printed(KorBasicStackTrace const& trace, int first, int limit) {
  return SplitLines(PrintedTrace(trace, first, limit));
}

#if defined(PLMTESK_STACK_TRACE_UNNAMED)
// Without names each frame is the module and the offset of its return
// address: the first lies in CaptureHere, whose code is not longer than this.
TEST(StackTrace, StartsAtTheFunctionThatTookIt) {
  KorStackTrace trace;
  int const frames = CaptureHere(trace);
  std::vector<std::string> const lines = Printed(trace, 0, 0);
  ASSERT_GE(frames, 2);
  ASSERT_EQ(lines.size(), static_cast<size_t>(frames));
  std::regex const frame(R"(#([0-9]+) info_tests\.exe\+0x([0-9a-f]+))");
  for (size_t i = 0; i < 2; ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, frame)) << lines[i];
    EXPECT_EQ(match[1].str(), std::to_string(i));
  }
  std::uintptr_t const capture =
      reinterpret_cast<std::uintptr_t>(&CaptureHere) - reinterpret_cast<std::uintptr_t>(&__ImageBase);
  std::uintptr_t const offset = std::stoull(lines[0].substr(lines[0].find("+0x") + 3), nullptr, 16);
  EXPECT_GT(offset, capture);
  EXPECT_LT(offset, capture + 256);
}
#else
TEST(StackTrace, StartsAtTheFunctionThatTookIt) {
  KorStackTrace trace;
  int const frames = CaptureHere(trace);
  std::vector<std::string> const lines = Printed(trace, 0, 0);
  ASSERT_GE(frames, 2);
  ASSERT_GE(lines.size(), static_cast<size_t>(frames));  // inlined calls add lines
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(#0 CaptureHere\(KorStackTrace&\)( at .*StackTraceTest\.cpp:[0-9]+)?)")))
      << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(#1 .*StackTrace_StartsAtTheFunctionThatTookIt_Test::TestBody\(\).*)")))
      << lines[1];
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind("#" + std::to_string(i) + " ", 0), 0u) << lines[i];
  }
}
#endif

TEST(StackTrace, PrintSelectsLines) {
  KorStackTrace trace;
  CaptureHere(trace);
  std::vector<std::string> const all = Printed(trace, 0, 0);
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(Printed(trace, 1, 1), std::vector<std::string>{all[1]});
  EXPECT_EQ(Printed(trace, 0, 2), (std::vector<std::string>{all[0], all[1]}));
  EXPECT_EQ(Printed(trace, 2, 0), std::vector<std::string>(all.begin() + 2, all.end()));
  EXPECT_TRUE(Printed(trace, static_cast<int>(all.size()), 0).empty());
}

TEST(StackTrace, NothingBeforeACapture) {
  KorStackTrace trace;
  EXPECT_TRUE(Printed(trace, 0, 0).empty());
}

}  // namespace

#endif  // !PLMTESK_NO_STACK_TRACE
