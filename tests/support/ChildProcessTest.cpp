// The child-process runner: arguments, environment, the collected streams,
// closed streams, exit codes and the kill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Environment.h"
#include "LineMatch.h"

namespace {

// Each test starts the helper program `kChild` with a mode as its first argument and compares what
// came back with what that mode should give. Most go through `RunChild`, which returns after the
// child has ended; the kill test holds a `ChildProcess` itself, because it must act while the
// child is running. The environment test also changes this process's own variables and takes them
// back at the end.
std::string const kChild = SUPPORT_CHILD_FILE;

TEST(ChildProcess, ArgumentsArriveUnchanged) {
  // The cases that quoting on a Windows command line must get right.
  std::vector<std::string> const arguments = {
      "plain",      "two words", "",          "quote\"inside",     "back\\slash",
      "trailing\\", "\\\"both",  "tab\there", "\\\\host\\share\\", "\"quoted\""};
  std::vector<std::string> command = {kChild, "args"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  Lines expected;
  for (std::string const& argument : arguments) expected.push_back(Exact(argument));
  ChildResult const run = RunChild({command});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, expected));
}

TEST(ChildProcess, EnvironmentIsThisProcessesWithTheChanges) {
  // Set in this process, since the child's environment starts from a copy of it: one variable to
  // pass through, one to drop and one to override.
  SetEnvVariable("PLMTESK_KEPT", "kept");
  SetEnvVariable("PLMTESK_REMOVED", "removed");
  SetEnvVariable("PLMTESK_REPLACED", "old");
  ChildOptions options{{kChild, "env", "PLMTESK_KEPT", "PLMTESK_REMOVED", "PLMTESK_REPLACED", "PLMTESK_ADDED"}};
  options.unset = {"PLMTESK_REMOVED"};
  // The value "a=b" holds a '=' of its own; the child's entry becomes "PLMTESK_ADDED=a=b" and must
  // come back whole.
  options.set = {{"PLMTESK_REPLACED", "new"}, {"PLMTESK_ADDED", "a=b"}};
  ChildResult const run = RunChild(options);
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, {Exact("PLMTESK_KEPT=kept"), Exact("PLMTESK_REMOVED unset"),
                                   Exact("PLMTESK_REPLACED=new"), Exact("PLMTESK_ADDED=a=b")}));
  // Keeps the variables from leaking into later tests of this process. PLMTESK_ADDED isn't listed
  // because only the child had it.
  for (char const* name : {"PLMTESK_KEPT", "PLMTESK_REMOVED", "PLMTESK_REPLACED"}) {
    UnsetEnvVariable(name);
    EXPECT_EQ(std::getenv(name), nullptr) << name;
  }
}

TEST(ChildProcess, ExitCodes) {
  for (int code : {0, 1, 7, 255}) {
    ChildResult const run = RunChild({{kChild, "exit", std::to_string(code)}});
    EXPECT_TRUE(run.ExitedWith(code));
    EXPECT_FALSE(run.ExitedWith(code + 1));
    EXPECT_FALSE(run.WasKilled());
  }
}

TEST(ChildProcess, AMissingProgramDoesNotStart) {
  ChildResult const run = RunChild({{kChild + ".missing"}});
  EXPECT_EQ(run.end, ChildResult::End::kNotStarted);
  // The command isn't empty, so this reason comes from the failed start itself and not from the
  // constructor's own check.
  EXPECT_NE(run.problem, "");
  EXPECT_FALSE(run.ExitedWith(0));
}

// Both streams far beyond what a pipe holds: neither may wait for the other.
TEST(ChildProcess, StandardErrorIsCollectedApartWhenAsked) {
  // Lines "out 0" to "out 19999" come to 188,890 bytes with one newline character each, while a
  // Linux pipe holds 65,536 by default. Reading one stream to its end before the other would leave
  // both processes waiting.
  constexpr int kCount = 20000;
  ChildOptions options{{kChild, "streams", std::to_string(kCount)}};
  options.captureError = true;
  ChildResult const run = RunChild(options);
  EXPECT_TRUE(run.ExitedWith(0));
  Lines out, err;
  for (int i = 0; i < kCount; ++i) {
    out.push_back(Exact("out " + std::to_string(i)));
    err.push_back(Exact("err " + std::to_string(i)));
  }
  EXPECT_TRUE(LinesMatch(run.out, out));
  EXPECT_TRUE(LinesMatch(run.err, err));
}

TEST(ChildProcess, StandardStreamsCanStartClosed) {
  // The same command with standard output open exits with 0, which ties the 3 below to the closed
  // stream.
  EXPECT_TRUE(RunChild({{kChild, "write"}}).ExitedWith(0));
  ChildOptions noOutput{{kChild, "write"}};
  noOutput.outputClosed = true;
  ChildResult const run = RunChild(noOutput);
  EXPECT_TRUE(run.ExitedWith(3));
  EXPECT_EQ(run.out, "");

  ChildOptions noInput{{kChild, "read"}};
  noInput.inputClosed = true;
  EXPECT_TRUE(RunChild(noInput).ExitedWith(4));
}

TEST(ChildProcess, KillEndsTheChild) {
  ChildProcess child({{kChild, "wait"}});
  // Waiting for the line makes sure the child is up and its output collected before the kill. If
  // it never comes, the test returns here and the destructor ends the child.
  ASSERT_TRUE(child.ReadUntil("waiting"));
  child.Kill();
  ChildResult const run = child.Wait();
  EXPECT_TRUE(run.WasKilled());
  EXPECT_FALSE(run.ExitedWith(0));
  // The line was taken from the pipe by `ReadUntil`; `Wait` adds to the same text, so it is still
  // in the result.
  EXPECT_TRUE(LinesMatch(run.out, {Exact("waiting")}));
}

}  // namespace
