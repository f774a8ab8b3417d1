// The events file: a Chrome trace event document that stays valid JSON,
// checked with a strict JSON reader, and the refusals without a file.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OutputMatch.h"
#include "ScenarioRun.h"

namespace {

class EventsFile {
 public:
  explicit EventsFile(std::string const& tag)
      : _path(testing::TempDir() + "plmtesk_events_" + tag + "_" + std::to_string(getpid()) + ".json") {
    std::remove(_path.c_str());
  }
  ~EventsFile() { std::remove(_path.c_str()); }

  std::string const& Path() const { return _path; }

  std::string Read() const {
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // One line per event as the strict reader decodes it, then a summary line.
  ChildResult Decode() const { return RunChild({PYTHON_EXECUTABLE, CHECK_EVENTS_SCRIPT, _path}, {}, {}); }

 private:
  std::string _path;
};

bool StartsWith(std::string const& text, std::string const& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool EndsWith(std::string const& text, std::string const& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(CounterEvents, OneCompleteEventPerBlock) {
  EventsFile file("blocks");
  ChildResult const run = RunScenario("events", {{"KOR_PCS_EVENTS", file.Path()}});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(OutputMatches(run.output, {
      "begin: not negative",
      "end: not negative, handle=-1",
      "end again: negative",  // a copy of an ended handle designates nothing
      "field after the end: negative",
  }));

  ChildResult const decoded = file.Decode();
  EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
  // Events in the order they ended; the block without an event and the one
  // still open at exit are absent; ill-formed UTF-8 became U+FFFD.
  EXPECT_TRUE(OutputMatches(decoded.output, {
      R"(["direct.call", "3", "X", {"k": "v"}] inside-last=no)",
      R"(["utf8 \u00e9\u20ac\ud83d\ude00.bad \ufffd|\ufffd|\ufffd\ufffd|\ufffd\ufffd\ufffd|\ufffd\ufffd\ufffd\ufffd|\ufffd", "2", "X", {"": ""}] inside-last=yes)",
      R"([".", "4", "X", {}] inside-last=yes)",
      R"(["Orders.Place", "1", "X", {"item": "teapot", "quote\"back\\slash/": "tab\tnl\ncr\rctl\u0001\u001f del\u007f"}] inside-last=yes)",
      "numbers: ok",
  }));

  std::string const text = file.Read();
  EXPECT_TRUE(StartsWith(text, "{\"traceEvents\":[\n{\"name\":\"direct.call\",\"cat\":\"3\",\"ph\":\"X\",\"ts\":"))
      << text;
  EXPECT_NE(text.find(R"({"name":"Orders.Place","cat":"1","ph":"X","ts":)"), std::string::npos) << text;
  EXPECT_TRUE(EndsWith(text, "\"args\":{\"item\":\"teapot\",\"quote\\\"back\\\\slash/\":"
                             "\"tab\\tnl\\ncr\\rctl\\u0001\\u001f del\x7f\"}}\n]}\n"))
      << text;
}

TEST(CounterEvents, FileStaysValidWhenBlocksOutliveTheExitHooks) {
  EventsFile file("exit");
  ChildResult const run = RunScenario("exit-hook", {{"KOR_PCS_EVENTS", file.Path()}});
  EXPECT_EQ(run.exitCode, 0);
  ChildResult const decoded = file.Decode();
  EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
  EXPECT_TRUE(OutputMatches(decoded.output, {
      R"(["x.done", "6", "X", {}] inside-last=yes)",
      "numbers: ok",
  }));
}

TEST(CounterEvents, NoEventsWithoutAFile) {
  struct Case {
    char const* label;
    Variables variables;
  };
  std::vector<Case> const cases = {
      {"not set", {}},
      {"empty", {{"KOR_PCS_EVENTS", ""}}},
      {"cannot be created", {{"KOR_PCS_EVENTS", testing::TempDir() + "no-such-directory/events.json"}}},
  };
  for (Case const& c : cases) {
    ChildResult const run = RunScenario("event-form", c.variables);
    EXPECT_EQ(run.exitCode, 0) << c.label;
    EXPECT_TRUE(OutputMatches(run.output, {"begin: negative, handle=-1"})) << c.label;
  }
}

}  // namespace
