// The events file: a Chrome trace event document, and the refusals without a
// file. ctest also has check_events.py read the files of these scenarios
// strictly as JSON (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineMatch.h"
#include "ScenarioRun.h"
#include "TempFile.h"

namespace {

bool StartsWith(std::string const& text, std::string const& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool EndsWith(std::string const& text, std::string const& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(CounterEvents, OneCompleteEventPerBlock) {
  TempFile const file("events.json");
  ChildResult const run = RunScenario("events", {{"KOR_PCS_EVENTS", file.Path()}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, {
      Exact("begin: not negative"),
      Exact("end: not negative, handle=-1"),
      Exact("end again: negative"),  // a copy of an ended handle designates nothing
      Exact("field after the end: negative"),
  }));

  // The thread's name, then the events in the order they ended, one a line.
  std::string const text = file.Read();
  EXPECT_TRUE(StartsWith(text, WithLineEnds("{\"traceEvents\":[\n{\"name\":\"thread_name\",\"ph\":\"M\",\"pid\":")))
      << text;
  EXPECT_NE(text.find(WithLineEnds("}},\n{\"name\":\"direct.call\",\"cat\":\"3\",\"ph\":\"X\",\"ts\":")),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"({"name":"Orders.Place","cat":"1","ph":"X","ts":)"), std::string::npos) << text;
  EXPECT_TRUE(EndsWith(text, WithLineEnds("\"args\":{\"item\":\"teapot\",\"quote\\\"back\\\\slash/\":"
                                          "\"tab\\tnl\\ncr\\rctl\\u0001\\u001f del\x7f\"}}\n]}\n")))
      << text;
}

TEST(CounterEvents, NoEventsWithoutAFile) {
  TempFile const missingDirectory("events_directory");
  struct Case {
    char const* label;
    Variables variables;
  };
  std::vector<Case> const cases = {
      {"not set", {}},
      {"empty", {{"KOR_PCS_EVENTS", ""}}},
      {"cannot be created", {{"KOR_PCS_EVENTS", missingDirectory.Path() + "/events.json"}}},
  };
  for (Case const& c : cases) {
    ChildResult const run = RunScenario("event-form", c.variables);
    EXPECT_TRUE(run.ExitedWith(0)) << c.label;
    EXPECT_TRUE(LinesMatch(run.out, {Exact("begin: negative, handle=-1")})) << c.label;
  }
}

}  // namespace
