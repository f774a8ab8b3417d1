// Child processes of a test: a program started with an environment of its
// own, its standard output (and standard error when asked) collected, and
// how it ended.
#ifndef PLMTESK_TESTS_CHILD_PROCESS_H_
#define PLMTESK_TESTS_CHILD_PROCESS_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Environment variables as name and value.
using Variables = std::vector<std::pair<std::string, std::string>>;

// What a child process is started with.
struct ChildOptions {
  // Nothing but the program's path, then its arguments (UTF-8); implicit, so
  // that a braced command stands for its options.
  ChildOptions(std::vector<std::string> programAndArguments) : command(std::move(programAndArguments)) {}

  std::vector<std::string> command;
  std::vector<std::string> unset;  // variables of this process the child goes without
  Variables set;                   // variables the child gets, in place of any of that name
  // Standard error is collected too; otherwise the child writes on this
  // process's own, so that sanitizer reports show in the test's log.
  bool captureError = false;
  bool outputClosed = false;  // standard output closed, as by `>&-`; nothing is collected
  bool inputClosed = false;   // standard input closed; otherwise this process's own
};

// How a child process ended and what it wrote.
struct ChildResult {
  enum class End { kNotStarted, kExited, kKilled, kCrashed };

  End end = End::kNotStarted;
  // The exit code, or what ended a crashed child: a signal on POSIX, an
  // exception code on Windows.
  int code = -1;
  std::string out;
  std::string err;
  std::string problem;  // why it did not start

  testing::AssertionResult ExitedWith(int exitCode) const;
  // Ended by ChildProcess::Kill: SIGKILL on POSIX, TerminateProcess on Windows.
  testing::AssertionResult WasKilled() const;
  // How it ended, in words.
  std::string Ending() const;
};

// A running child process. The destructor kills it if it still runs.
class ChildProcess {
 public:
  explicit ChildProcess(ChildOptions const& options);
  ~ChildProcess();
  ChildProcess(ChildProcess const&) = delete;
  ChildProcess& operator=(ChildProcess const&) = delete;

  // Reads standard output until it holds `text` or ends; true when it holds it.
  bool ReadUntil(std::string const& text);
  void Kill();
  // Reads the rest of the output and waits for the end; call it once.
  ChildResult Wait();

 private:
  // A process, or one end of a pipe: a pid or descriptor, or a HANDLE.
  using Handle = std::intptr_t;

  ChildResult _result;
  Handle _process;
  Handle _out;
  Handle _err;
  std::thread _errReader;
  bool _waited = false;
};

// Starts the child and waits for its end.
ChildResult RunChild(ChildOptions const& options);

#endif  // PLMTESK_TESTS_CHILD_PROCESS_H_
