// The push frame on the channel "TeskInfo" and the stack dump between its
// lines, read from the standard output of a child process whose KOR_TRACE
// activates the channel (read when the library is loaded).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "CatalogFiles.h"
#include "ChildProcess.h"
#include "LineMatch.h"

namespace {

std::string const kStars(66, '*');
std::string const kTeskInfo = "TeskInfo         ";

// Runs the child with `trace` as KOR_TRACE (null: unset) and the other trace
// variables unset.
ChildResult RunPushChild(char const* trace, char const* scenario) {
  ChildOptions options{{INFO_PUSH_CHILD_FILE, scenario}};
  options.unset = {"KOR_TRACE", "ZUX_TRACE_SOURCE", "ZUX_TRACE_TIME", "ZUX_TRACE_REPORT"};
  if (trace != nullptr) options.set = {{"KOR_TRACE", trace}};
  return RunChild(options);
}

// The lines from `index` on.
std::vector<std::string> From(std::vector<std::string> const& lines, size_t index) {
  return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(index, lines.size())), lines.end());
}

// Takes the dump lines starting at `index`: "#<n> <function>[ at <file>:<line>]"
// numbered from 0. The first must name the function that pushed, and main
// must follow. Without a stack-trace backend the dump is one line saying so;
// without names each frame is its module and offset.
void ExpectDump(std::vector<std::string> const& lines, size_t& index) {
#if defined(PLMTESK_NO_STACK_TRACE)
  ASSERT_LT(index, lines.size());
  EXPECT_EQ(lines[index++], "(no stack trace available on this platform)");
  return;
#endif
  std::regex const frame(R"(#([0-9]+) (.+?)( at (.+):([0-9]+))?)");
#if defined(PLMTESK_STACK_TRACE_UNNAMED)
  std::regex const caller(R"(#0 info_push_child\.exe\+0x[0-9a-f]+)");
  std::regex const ofMain(R"(info_push_child\.exe\+0x[0-9a-f]+)");
  int const programFramesToMain = 2;  // the caller's and main's
#else
  std::regex const caller(R"(#0 PushFromCaller\(long\)( at .*InfoPushChild\.cpp:[0-9]+)?)");
  std::regex const ofMain("main");
  int const programFramesToMain = 1;
#endif
  ASSERT_LT(index, lines.size());
  EXPECT_TRUE(std::regex_match(lines[index], caller)) << lines[index];
  int number = 0;
  int programFrames = 0;
  for (; index < lines.size() && !lines[index].empty() && lines[index][0] == '#'; ++index, ++number) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[index], match, frame)) << lines[index];
    EXPECT_EQ(match[1].str(), std::to_string(number)) << lines[index];
    if (std::regex_match(match[2].str(), ofMain)) ++programFrames;
  }
  EXPECT_GE(programFrames, programFramesToMain);
}

class PushFrame : public testing::Test {
 protected:
  static void SetUpTestSuite() { WriteCatalog(kFirstCatalogDir, "PushFrame", "Refused = Order {1} refused\n"); }
};

TEST_F(PushFrame, ActiveAndShown) {
  ChildResult const child = RunPushChild("TeskInfo", "once");
  ASSERT_TRUE(child.ExitedWith(0));
  std::vector<std::string> const lines = SplitLines(child.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], kTeskInfo + "PLMTeskInfo::Push() {");
  EXPECT_EQ(lines[1], kTeskInfo + ": " + kStars);
  EXPECT_EQ(lines[2], kTeskInfo + ": Push(1): Order 1001 refused");
  size_t index = 3;
  ExpectDump(lines, index);
  EXPECT_TRUE(LinesMatch(From(lines, index), {
      Exact(kTeskInfo + ": " + kStars),
      Exact(kTeskInfo + "}"),
      Exact("caller message: Order 1001 refused"),  // the caller's record keeps the text
      Exact("stack copy message: "),  // the copy was taken before
      Exact("size: 1"),
  }));
}

TEST_F(PushFrame, DepthAndIndentationOfASecondPush) {
  ChildResult const child = RunPushChild("TeskInfo,Caller", "twice");
  ASSERT_TRUE(child.ExitedWith(0));
  std::vector<std::string> const lines = SplitLines(child.out);
  size_t index = 0;
  while (index < lines.size() && lines[index] != "caller message: Order 1001 refused") ++index;
  ASSERT_LT(index + 5, lines.size());
  index += 2;
  EXPECT_EQ(lines[index++], "Caller           Outer() {");
  EXPECT_EQ(lines[index++], kTeskInfo + ": PLMTeskInfo::Push() {");
  EXPECT_EQ(lines[index++], kTeskInfo + ": : " + kStars);
  EXPECT_EQ(lines[index++], kTeskInfo + ": : Push(2): Order 1002 refused");
  ExpectDump(lines, index);
  EXPECT_TRUE(LinesMatch(From(lines, index), {
      Exact(kTeskInfo + ": : " + kStars),
      Exact(kTeskInfo + ": }"),
      Exact("caller message: Order 1002 refused"),
      Exact("stack copy message: "),
      Exact("Caller           }"),
      Exact("size: 2"),
  }));
}

TEST_F(PushFrame, ActiveButNotShownDumpsOnly) {
  // Level 2000 is above the channel's show level 1024.
  ChildResult const child = RunPushChild("TeskInfo:2000", "once");
  ASSERT_TRUE(child.ExitedWith(0));
  std::vector<std::string> const lines = SplitLines(child.out);
  size_t index = 0;
  ExpectDump(lines, index);
  EXPECT_TRUE(LinesMatch(From(lines, index), {
      Exact("caller message: Order 1001 refused"),
      Exact("stack copy message: "),
      Exact("size: 1"),
  }));
}

TEST_F(PushFrame, InactiveWritesNothing) {
  for (char const* trace : {static_cast<char const*>(nullptr), "Caller"}) {
    ChildResult const child = RunPushChild(trace, "once");
    ASSERT_TRUE(child.ExitedWith(0));
    EXPECT_TRUE(LinesMatch(child.out, {
        Exact("caller message: "),  // GetMessage was not asked
        Exact("stack copy message: "),
        Exact("size: 1"),
    })) << (trace != nullptr ? trace : "(unset)");
  }
}

// A static destructor may still ask for a catalog message after main
// returned; the catalogs read in main are still there, and a fallback text
// still tells what its lookup found wrong.
TEST_F(PushFrame, MessagesAfterMainReturned) {
  ChildResult const child = RunPushChild(nullptr, "at-exit");
  std::string const missing = "Key \"Missing\" not found in " + CatalogPath(kFirstCatalogDir, "PushFrame") +
                              " - File=PushFrame, Tag=Missing, Params=";
  EXPECT_TRUE(child.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(child.out, {
                                        Exact("in main: Order 1001 refused"),
                                        Exact("in main: " + missing + "{1003}"),
                                        Exact("at exit: Order 1002 refused"),
                                        Exact("at exit: " + missing + "{1004}"),
                                    }));
}

// The main thread's last error is released at exit, before static
// destructors run; one of them that publishes later has its error refused,
// so that nothing holds it for ever.
TEST(LastErrorSlotAtExit, ReleasesAndRefusesLaterErrors) {
  ChildResult const child = RunPushChild(nullptr, "last-error-at-exit");
  EXPECT_TRUE(child.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(child.out, {
      Exact("published main: kept"),
      Exact("released main"),
      Exact("released late"),
      Exact("published late: refused"),
      Exact("last error at exit: none"),
  }));
}

}  // namespace
