// The push frame on the channel "TeskInfo" and the stack dump between its
// lines, read from the standard output of a child process whose KOR_TRACE
// activates the channel (read when the library is loaded).
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "CatalogFiles.h"

namespace {

std::string const kStars(66, '*');
std::string const kTeskInfo = "TeskInfo         ";

struct ChildOutput {
  std::vector<std::string> lines;
  int status;
};

// Runs the child with `trace` as KOR_TRACE (null: unset) and the other trace
// variables unset.
ChildOutput RunChild(char const* trace, char const* scenario) {
  std::string command = "env -u KOR_TRACE -u ZUX_TRACE_SOURCE -u ZUX_TRACE_TIME -u ZUX_TRACE_REPORT ";
  if (trace != nullptr) command += std::string("KOR_TRACE='") + trace + "' ";
  command += std::string("'") + PLMTESK_PUSH_CHILD + "' " + scenario;
  ChildOutput output{{}, -1};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::string text;
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
  output.status = pclose(pipe);
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    output.lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return output;
}

// Takes the dump lines starting at `index`: "#<n> <function>[ at <file>:<line>]"
// numbered from 0. The first must name the function that pushed. Without a
// stack-trace backend the dump is one line saying so.
void ExpectDump(std::vector<std::string> const& lines, size_t& index) {
#if defined(PLMTESK_NO_STACK_TRACE)
  ASSERT_LT(index, lines.size());
  EXPECT_EQ(lines[index++], "(no stack trace available on this platform)");
  return;
#endif
  std::regex const frame(R"(#([0-9]+) (.+?)( at (.+):([0-9]+))?)");
  std::regex const caller(R"(#0 PushFromCaller\(long\)( at .*InfoPushChild\.cpp:[0-9]+)?)");
  ASSERT_LT(index, lines.size());
  EXPECT_TRUE(std::regex_match(lines[index], caller)) << lines[index];
  int number = 0;
  bool sawMain = false;
  for (; index < lines.size() && !lines[index].empty() && lines[index][0] == '#'; ++index, ++number) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[index], match, frame)) << lines[index];
    EXPECT_EQ(match[1].str(), std::to_string(number)) << lines[index];
    if (match[2].str() == "main") sawMain = true;
  }
  EXPECT_TRUE(sawMain);
}

class PushFrame : public testing::Test {
 protected:
  static void SetUpTestSuite() { WriteCatalog(kFirstCatalogDir, "PushFrame", "Refused = Order {1} refused\n"); }
};

TEST_F(PushFrame, ActiveAndShown) {
  ChildOutput const child = RunChild("TeskInfo", "once");
  ASSERT_EQ(child.status, 0);
  std::vector<std::string> const& lines = child.lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], kTeskInfo + "PLMTeskInfo::Push() {");
  EXPECT_EQ(lines[1], kTeskInfo + ": " + kStars);
  EXPECT_EQ(lines[2], kTeskInfo + ": Push(1): Order 1001 refused");
  size_t index = 3;
  ExpectDump(lines, index);
  std::vector<std::string> const rest(lines.begin() + static_cast<long>(index), lines.end());
  EXPECT_EQ(rest, (std::vector<std::string>{
                      kTeskInfo + ": " + kStars,
                      kTeskInfo + "}",
                      "caller message: Order 1001 refused",  // the caller's record keeps the text
                      "stack copy message: ",                // the copy was taken before
                      "size: 1",
                  }));
}

TEST_F(PushFrame, DepthAndIndentationOfASecondPush) {
  ChildOutput const child = RunChild("TeskInfo,Caller", "twice");
  ASSERT_EQ(child.status, 0);
  std::vector<std::string> const& lines = child.lines;
  size_t index = 0;
  while (index < lines.size() && lines[index] != "caller message: Order 1001 refused") ++index;
  ASSERT_LT(index + 5, lines.size());
  index += 2;
  EXPECT_EQ(lines[index++], "Caller           Outer() {");
  EXPECT_EQ(lines[index++], kTeskInfo + ": PLMTeskInfo::Push() {");
  EXPECT_EQ(lines[index++], kTeskInfo + ": : " + kStars);
  EXPECT_EQ(lines[index++], kTeskInfo + ": : Push(2): Order 1002 refused");
  ExpectDump(lines, index);
  std::vector<std::string> const rest(lines.begin() + static_cast<long>(index), lines.end());
  EXPECT_EQ(rest, (std::vector<std::string>{
                      kTeskInfo + ": : " + kStars,
                      kTeskInfo + ": }",
                      "caller message: Order 1002 refused",
                      "stack copy message: ",
                      "Caller           }",
                      "size: 2",
                  }));
}

TEST_F(PushFrame, ActiveButNotShownDumpsOnly) {
  // Level 2000 is above the channel's show level 1024.
  ChildOutput const child = RunChild("TeskInfo:2000", "once");
  ASSERT_EQ(child.status, 0);
  size_t index = 0;
  ExpectDump(child.lines, index);
  std::vector<std::string> const rest(child.lines.begin() + static_cast<long>(index), child.lines.end());
  EXPECT_EQ(rest, (std::vector<std::string>{
                      "caller message: Order 1001 refused",
                      "stack copy message: ",
                      "size: 1",
                  }));
}

TEST_F(PushFrame, InactiveWritesNothing) {
  for (char const* trace : {static_cast<char const*>(nullptr), "Caller"}) {
    ChildOutput const child = RunChild(trace, "once");
    ASSERT_EQ(child.status, 0);
    EXPECT_EQ(child.lines, (std::vector<std::string>{
                               "caller message: ",  // GetMessage was not asked
                               "stack copy message: ",
                               "size: 1",
                           }))
        << (trace != nullptr ? trace : "(unset)");
  }
}

// A static destructor may still ask for a catalog message after main
// returned; the catalogs read in main are still there, and a fallback text
// still tells what its lookup found wrong.
TEST_F(PushFrame, MessagesAfterMainReturned) {
  ChildOutput const child = RunChild(nullptr, "at-exit");
  std::string const missing = "Key \"Missing\" not found in " + kFirstCatalogDir +
                              "/PushFrame.msgcat - File=PushFrame, Tag=Missing, Params=";
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.lines, (std::vector<std::string>{
                             "in main: Order 1001 refused",
                             "in main: " + missing + "{1003}",
                             "at exit: Order 1002 refused",
                             "at exit: " + missing + "{1004}",
                         }));
}

// The main thread's last error is released at exit, before static
// destructors run; one of them that publishes later has its error refused,
// so that nothing holds it for ever.
TEST(LastErrorSlotAtExit, ReleasesAndRefusesLaterErrors) {
  ChildOutput const child = RunChild(nullptr, "last-error-at-exit");
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.lines, (std::vector<std::string>{
                             "published main: kept",
                             "released main",
                             "released late",
                             "published late: refused",
                             "last error at exit: none",
                         }));
}

}  // namespace
