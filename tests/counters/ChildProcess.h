// Runs a program as a child process with a chosen environment and collects
// what it writes on standard output.
#ifndef PLMTESK_TESTS_CHILD_PROCESS_H_
#define PLMTESK_TESTS_CHILD_PROCESS_H_

#include <string>
#include <utility>
#include <vector>

struct ChildResult {
  int exitCode;  // the exit status, or 128 + the signal that ended the child
  std::string output;
};

// Runs `arguments` (the program first) with this process's environment,
// less the variables named in `removed` and with `added` set. Standard error
// stays this process's own, so that sanitizer reports show in the test log.
ChildResult RunChild(std::vector<std::string> const& arguments, std::vector<std::string> const& removed,
                     std::vector<std::pair<std::string, std::string>> const& added);

#endif  // PLMTESK_TESTS_CHILD_PROCESS_H_
