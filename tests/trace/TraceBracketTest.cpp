// Function brackets: opening and closing lines and the indentation level.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ChannelOutput.h"
#include "PLMTeskTrace.h"

namespace {

std::string Head(int units) {
  std::string head = "Shown            ";
  for (int i = 0; i < units; ++i) head += ": ";
  return head;
}

// Brings the library's level back to no open bracket for the other tests,
// through an external counter that a balanced bracket leaves at -1.
void ResetLevel() {
  ChannelOutput output("reset");
  int counter = -1;
  PLMTeskTrace::SetExternalIndentationPtr(&counter);
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    PLMTeskTraceStep step(&trace, "Reset");
  }
  PLMTeskTrace::SetExternalIndentationPtr(nullptr);
  EXPECT_EQ(counter, -1);
}

void Inner(PLMTeskTrace& trace) {
  PLMTeskTraceStep step(&trace, "Inner");
  trace << "inside" << endl;
}

TEST(TraceBracket, NestedSteps) {
  ChannelOutput output("nested");
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    trace << "before" << endl;
    {
      PLMTeskTraceStep step(&trace, "Outer");
      trace << "outer line" << endl;
      Inner(trace);
    }
    trace << "after" << endl;
  }
  EXPECT_EQ(output.Read(), Head(0) + "before\n" +
                               Head(0) + "Outer() {\n" +
                               Head(1) + "outer line\n" +
                               Head(1) + "Inner() {\n" +
                               Head(2) + "inside\n" +
                               Head(1) + "}\n" +
                               Head(0) + "}\n" +
                               Head(0) + "after\n");
}

TEST(TraceBracket, UnfinishedLinesAreContinued) {
  ChannelOutput output("unfinished");
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    trace << "open ";
    PLMTeskTraceStep step(&trace, "F");
    trace << "last";
  }
  EXPECT_EQ(output.Read(), Head(0) + "open F() {\n" + Head(1) + "last}\n");
}

TEST(TraceBracket, HiddenChannelLeavesLevelAlone) {
  ChannelOutput output("hidden_level");
  {
    PLMTeskTrace hidden("Hidden", "Hidden", output.Path(), 1, KorTraModeBuffered);
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    PLMTeskTraceStep step(&hidden, "NotShown");
    PLMTeskTraceStep inert(nullptr, "Inert");
    trace << "level" << endl;
  }
  EXPECT_EQ(output.Read(), Head(0) + "level\n");
}

TEST(TraceBracket, ExternalCounter) {
  ChannelOutput output("external");
  int counter = 5;
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    PLMTeskTrace::SetExternalIndentationPtr(&counter);
    {
      PLMTeskTraceStep step(&trace, "F");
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
  EXPECT_EQ(output.Read(), Head(0) + "F() {\n" + Head(7) + "deep\n" + Head(6) + "}\n" +
                               Head(6) + "G() {\n" + Head(6) + "}\n");
  ResetLevel();
}

TEST(TraceBracket, ExternalCounterStaysWithinInt) {
  ChannelOutput output("external_bounds");
  int counter = INT_MIN;
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    PLMTeskTrace::SetExternalIndentationPtr(&counter);
    trace.FunctionEnd(0);  // without its FunctionBegin
    PLMTeskTrace::SetExternalIndentationPtr(nullptr);
  }
  EXPECT_EQ(counter, INT_MIN);
  EXPECT_EQ(output.Read(), Head(0) + "}\n");
  ResetLevel();
}

TEST(TraceBracket, DeepIndentationIsWrittenWhole) {
  ChannelOutput output("deep");
  constexpr int kDepth = 600;
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    std::vector<std::unique_ptr<PLMTeskTraceStep>> steps;
    for (int i = 0; i < kDepth; ++i) steps.push_back(std::make_unique<PLMTeskTraceStep>(&trace, "D"));
    trace << "bottom" << endl;
    while (!steps.empty()) steps.pop_back();
  }
  std::string const text = output.Read();
  std::string const bottom = Head(kDepth) + "bottom\n";
  EXPECT_NE(text.find("\n" + bottom), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - Head(0).size() - 2), Head(0) + "}\n");
}

}  // namespace
