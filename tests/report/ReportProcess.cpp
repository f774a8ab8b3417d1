// Child processes for the report suite, and line-wise comparison.
#include "ReportProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

// RunProgram builds the argument and environment arrays, forks, and has the child send its
// standard output to a file before it becomes REPORT_PROGRAM. The parent waits, decodes the status
// and reads that file into the Outcome. ExpectLines then splits such a text and compares it line
// by line, by equality or by pattern.
extern char** environ;

namespace {

bool IsReplaced(char const* variable) {
  // Both prefixes are 10 characters long. The first covers a whole family of names, while the "="
  // in the second limits it to that one variable, so KOR_TRACE_X=1 would be kept.
  return std::strncmp(variable, "ZUX_TRACE_", 10) == 0 || std::strncmp(variable, "KOR_TRACE=", 10) == 0;
}

// The pointers lead into `texts`, which must outlive them unchanged. The closing null is the end
// mark execve needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(&text[0]);
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Outcome RunProgram(std::vector<std::string> const& arguments, std::vector<std::string> const& variables,
                   std::string const& outPath) {
  std::vector<std::string> argv = {REPORT_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!IsReplaced(*variable)) envp.push_back(*variable);
  }
  envp.insert(envp.end(), variables.begin(), variables.end());
  // Built before fork(), so that the child has nothing to allocate between fork and execve.
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envpPointers = Pointers(envp);

  Outcome outcome{false, -1, 0, std::string()};
  pid_t const child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return outcome;
  }
  if (child == 0) {
    int const out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Exit code 126 means that the output could not be redirected, 127 below that execve failed.
    // _exit keeps the child from running the exit handlers and flushing the stdio buffers it
    // inherited from the test.
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
    execve(argvPointers[0], argvPointers.data(), envpPointers.data());
    _exit(127);
  }
  int status = 0;
  pid_t waited;
  // A signal can interrupt the wait, which is then repeated.
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) {
    ADD_FAILURE() << "waitpid failed";
    return outcome;
  }
  outcome.exited = WIFEXITED(status);
  outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  outcome.out = ReadFile(outPath);
  return outcome;
}

bool FileExists(std::string const& path) { return access(path.c_str(), F_OK) == 0; }

std::string ReadFile(std::string const& path) {
  // A missing file reads as an empty string, just like an empty one.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Literal(std::string const& text) {
  std::string escaped;
  for (char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

void Add(std::vector<Line>& lines, std::vector<Line> const& more) { lines.insert(lines.end(), more.begin(), more.end()); }

void ExpectLines(std::string const& text, std::vector<Line> const& expected) {
  std::vector<std::string> lines;
  size_t begin = 0;
  // A newline ends a line rather than starting another: "a\nb\n" gives two lines, and an empty
  // text none.
  while (begin < text.size()) {
    size_t const end = text.find('\n', begin);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no newline: " << text.substr(begin);
      lines.push_back(text.substr(begin));
      break;
    }
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  EXPECT_EQ(lines.size(), expected.size()) << "whole text:\n" << text;
  // Stops at the shorter list, so that differing lines are still shown when the counts disagree.
  for (size_t i = 0; i < lines.size() && i < expected.size(); ++i) {
    if (expected[i].pattern) {
      EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i].text)))
          << "line " << i + 1 << ": " << lines[i] << "\ndoes not match: " << expected[i].text;
    } else {
      EXPECT_EQ(lines[i], expected[i].text) << "line " << i + 1;
    }
  }
}
