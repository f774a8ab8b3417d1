// The parts of ChildProcess that are the same on every system.
#include "ChildProcess.h"

#include <algorithm>

#include "ChildProcessSystem.h"

namespace system_calls = child_process_system;

namespace {

// Runs one child and gathers what it wrote and how it ended in `_result`. The constructor builds
// the environment, starts the program and, when standard error is piped, gives that pipe to a
// reader thread. Standard output is read only on the caller's thread, by `ReadUntil` and then by
// `Wait`, which joins the reader before it hands out the result. A destructor reached without
// `Wait` kills the child and then waits, so neither process nor thread is left behind.
std::string NameOf(std::string const& variable) { return variable.substr(0, variable.find('=', 1)); }

// This process's environment less `options.unset`, with `options.set`.
std::vector<std::string> ChildEnvironment(ChildOptions const& options) {
  auto const replaced = [&](std::string const& name) {
    auto const same = [&](std::string const& other) { return system_calls::SameName(name, other); };
    return std::any_of(options.unset.begin(), options.unset.end(), same) ||
           std::any_of(options.set.begin(), options.set.end(), [&](auto const& v) { return same(v.first); });
  };
  std::vector<std::string> environment;
  for (std::string const& variable : system_calls::CurrentEnvironment()) {
    // `NameOf` looks for the '=' from the second character on, since Windows keeps entries whose
    // names begin with one: "=C:=C:\dir" has the name "=C:", not an empty one.
    if (!replaced(NameOf(variable))) environment.push_back(variable);
  }
  // Added after the filtering, so a name in both `unset` and `set` still reaches the child, with
  // the value from `set`.
  for (auto const& [name, value] : options.set) environment.push_back(name + "=" + value);
  return environment;
}

// Appends what `pipe` gives to `text`; false once it has ended.
bool ReadMore(system_calls::Handle pipe, std::string& text) {
  char buffer[4096];
  std::size_t const got = system_calls::Read(pipe, buffer, sizeof buffer);
  text.append(buffer, got);
  return got > 0;
}

void ReadToEnd(system_calls::Handle& pipe, std::string& text) {
  if (pipe == system_calls::kNone) return;
  while (ReadMore(pipe, text)) {
  }
  system_calls::Close(pipe);
  // Marks the pipe as finished through the reference, so that a later call returns at once instead
  // of closing the handle again.
  pipe = system_calls::kNone;
}

}  // namespace

ChildProcess::ChildProcess(ChildOptions const& options)
    : _process(system_calls::kNone), _out(system_calls::kNone), _err(system_calls::kNone) {
  if (options.command.empty()) {
    _result.problem = "no program";
    return;
  }
  system_calls::Started started = system_calls::Start(options, ChildEnvironment(options));
  _process = started.process;
  _out = started.out;
  _err = started.err;
  _result.problem = started.problem;
  // Read alongside standard output, so that a child filling one pipe never
  // waits for this process reading the other.
  if (_err != system_calls::kNone) _errReader = std::thread([this] { ReadToEnd(_err, _result.err); });
}

ChildProcess::~ChildProcess() {
  // After `Wait` the thread is joined and the process released. Otherwise the kill must come
  // first, as a child that never ends by itself would block `Wait` forever.
  if (_waited) return;
  Kill();
  Wait();
}

bool ChildProcess::ReadUntil(std::string const& text) {
  // Searches all the output so far, not just the last piece, so a text split between two reads is
  // found. What was read beyond it stays in `_result.out`.
  while (_result.out.find(text) == std::string::npos) {
    if (_out == system_calls::kNone || !ReadMore(_out, _result.out)) return false;
  }
  return true;
}

void ChildProcess::Kill() {
  if (_process != system_calls::kNone) system_calls::Kill(_process);
}

ChildResult ChildProcess::Wait() {
  _waited = true;
  // Drained before waiting for the process: a child blocked on a full pipe would never end.
  ReadToEnd(_out, _result.out);
  if (_errReader.joinable()) _errReader.join();
  if (_process != system_calls::kNone) system_calls::Wait(_process, _result);
  // From here on `Kill` does nothing, so it can't reach a released handle or a pid that was given
  // to another process.
  _process = system_calls::kNone;
  return _result;
}

ChildResult RunChild(ChildOptions const& options) { return ChildProcess(options).Wait(); }

std::string ChildResult::Ending() const {
  switch (end) {
    case End::kNotStarted:
      return "did not start: " + problem;
    case End::kExited:
      return "exited with code " + std::to_string(code);
    case End::kKilled:
      return "was killed";
    case End::kCrashed:
      return "crashed (" + std::to_string(code) + ")";
  }
  return "ended in no known way";
}

testing::AssertionResult ChildResult::ExitedWith(int exitCode) const {
  if (end == End::kExited && code == exitCode) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the child " << Ending() << ", not with code " << exitCode;
}

testing::AssertionResult ChildResult::WasKilled() const {
  if (end == End::kKilled) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the child " << Ending() << " instead of being killed";
}
