// Function brackets: opening and closing lines and the indentation level.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "LineMatch.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"

namespace {

// Builds the header of a line inside `units` open brackets: the 17-character name column, then ":
// " for each bracket. Head(2) ends in ": : ".
std::string Head(int units) {
  std::string head = "Shown            ";
  for (int i = 0; i < units; ++i) head += ": ";
  return head;
}

// Brings the library's level back to no open bracket for the other tests,
// through an external counter that a balanced bracket leaves at -1.
void ResetLevel() {
  TempFile const output("reset.trace");
  // A level is one less than the number of units in a header, so -1 means no open bracket. The
  // bracket below takes the counter to 0 and back to -1, and the library goes on from that last
  // value.
  int counter = -1;
  PLMTeskTrace::SetExternalIndentationPtr(&counter);
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    PLMTeskTraceStep step(&trace, "Reset");
  }
  // The library holds a pointer to a local variable, so it has to be taken back before the
  // function returns.
  PLMTeskTrace::SetExternalIndentationPtr(nullptr);
  EXPECT_EQ(counter, -1);
}

void Inner(PLMTeskTrace& trace) {
  PLMTeskTraceStep step(&trace, "Inner");
  trace << "inside" << endl;
}

TEST(TraceBracket, NestedSteps) {
  TempFile const output("nested.trace");
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    trace << "before" << endl;
    {
      PLMTeskTraceStep step(&trace, "Outer");
      trace << "outer line" << endl;
      Inner(trace);
    }
    trace << "after" << endl;
  }
  // A bracket's own two lines stand at the level outside it: the level rises after the opening
  // line is written and falls before the closing one. "Inner() {" and its "}" therefore both have
  // Head(1), with "inside" at Head(2).
  Lines const expected = {
      Exact(Head(0) + "before"),
      Exact(Head(0) + "Outer() {"),
      Exact(Head(1) + "outer line"),
      Exact(Head(1) + "Inner() {"),
      Exact(Head(2) + "inside"),
      Exact(Head(1) + "}"),
      Exact(Head(0) + "}"),
      Exact(Head(0) + "after"),
  };
  EXPECT_TRUE(LinesMatch(output.Read(), expected));
}

TEST(TraceBracket, UnfinishedLinesAreContinued) {
  TempFile const output("unfinished.trace");
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    trace << "open ";
    // Declared after the channel, the step is destroyed first, so its closing line still has a
    // channel to go to. Neither "open " nor "last" ends its line, so the brackets continue those
    // lines without a header of their own.
    PLMTeskTraceStep step(&trace, "F");
    trace << "last";
  }
  EXPECT_TRUE(LinesMatch(output.Read(), {Exact(Head(0) + "open F() {"), Exact(Head(1) + "last}")}));
}

TEST(TraceBracket, HiddenChannelLeavesLevelAlone) {
  TempFile const output("hidden_level.trace");
  {
    PLMTeskTrace hidden("Hidden", "Hidden", output.Path().c_str(), 1, KorTraModeBuffered);
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    // Neither a step on a hidden channel nor one without a channel may raise the level, which all
    // channels share; otherwise "level" would be indented.
    PLMTeskTraceStep step(&hidden, "NotShown");
    PLMTeskTraceStep inert(nullptr, "Inert");
    trace << "level" << endl;
  }
  EXPECT_TRUE(LinesMatch(output.Read(), {Exact(Head(0) + "level")}));
}

TEST(TraceBracket, ExternalCounter) {
  TempFile const output("external.trace");
  int counter = 5;
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    PLMTeskTrace::SetExternalIndentationPtr(&counter);
    {
      PLMTeskTraceStep step(&trace, "F");
      // Opening raises the counter from 5 to 6, and a header has one unit more than the level,
      // hence "deep" at Head(7). Closing lowers it to 5 first, which puts "}" at Head(6).
      EXPECT_EQ(counter, 6);
      trace << "deep" << endl;
    }
    EXPECT_EQ(counter, 5);
    PLMTeskTrace::SetExternalIndentationPtr(nullptr);
    {
      PLMTeskTraceStep step(&trace, "G");
    }
  }
  // The counter reaches the headers at the next bracket; back on the
  // library's level, the brackets go on from the counter's last value (5).
  EXPECT_TRUE(LinesMatch(output.Read(), {Exact(Head(0) + "F() {"), Exact(Head(7) + "deep"), Exact(Head(6) + "}"),
                                         Exact(Head(6) + "G() {"), Exact(Head(6) + "}")}));
  // The level is still 5 here, which would indent the lines of later tests by six units.
  ResetLevel();
}

TEST(TraceBracket, ExternalCounterStaysWithinInt) {
  TempFile const output("external_bounds.trace");
  int counter = INT_MIN;
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    PLMTeskTrace::SetExternalIndentationPtr(&counter);
    // Lowering INT_MIN would overflow, so the counter has to stay where it is. A level this far
    // below -1 still gives a plain header, Head(0), for the "}".
    trace.FunctionEnd(0);  // without its FunctionBegin
    PLMTeskTrace::SetExternalIndentationPtr(nullptr);
  }
  EXPECT_EQ(counter, INT_MIN);
  EXPECT_TRUE(LinesMatch(output.Read(), {Exact(Head(0) + "}")}));
  ResetLevel();
}

TEST(TraceBracket, DeepIndentationIsWrittenWhole) {
  TempFile const output("deep.trace");
  // 600 brackets make 1200 characters of indentation on the innermost line, all of which must
  // arrive.
  constexpr int kDepth = 600;
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    // The steps are kept on the heap because each must outlive its turn of the loop. They are
    // removed from the back one by one, so that the innermost bracket closes first; the vector's
    // own destructor promises no such order.
    std::vector<std::unique_ptr<PLMTeskTraceStep>> steps;
    for (int i = 0; i < kDepth; ++i) steps.push_back(std::make_unique<PLMTeskTraceStep>(&trace, "D"));
    trace << "bottom" << endl;
    while (!steps.empty()) steps.pop_back();
  }
  Lines expected;
  for (int i = 0; i < kDepth; ++i) expected.push_back(Exact(Head(i) + "D() {"));
  expected.push_back(Exact(Head(kDepth) + "bottom"));
  for (int i = kDepth - 1; i >= 0; --i) expected.push_back(Exact(Head(i) + "}"));
  EXPECT_TRUE(LinesMatch(output.Read(), expected));
}

}  // namespace
