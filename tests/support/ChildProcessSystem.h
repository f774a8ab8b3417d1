// The system calls behind ChildProcess, one implementation per system.
// Internal to the test support library.
#ifndef PLMTESK_TESTS_CHILD_PROCESS_SYSTEM_H_
#define PLMTESK_TESTS_CHILD_PROCESS_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace child_process_system {

// A process or a pipe end: a pid or descriptor, or a HANDLE.
using Handle = std::intptr_t;
constexpr Handle kNone = -1;

// This process's environment, one "NAME=value" each.
std::vector<std::string> CurrentEnvironment();
// Whether two names designate the same variable.
bool SameName(std::string const& a, std::string const& b);

struct Started {
  Handle process = kNone;
  Handle out = kNone;   // the read end of the child's standard output
  Handle err = kNone;   // the read end of its standard error, when collected
  std::string problem;  // why it did not start
};
// Starts `options.command`, which is not empty, with exactly `environment`.
Started Start(ChildOptions const& options, std::vector<std::string> const& environment);

// Reads at most `size` bytes, waiting for some; 0 once the writers are gone.
std::size_t Read(Handle pipe, char* buffer, std::size_t size);
void Close(Handle pipe);
void Kill(Handle process);
// Waits for the process to end, sets `result.end` and `result.code`, and
// releases the process.
void Wait(Handle process, ChildResult& result);

}  // namespace child_process_system

#endif  // PLMTESK_TESTS_CHILD_PROCESS_SYSTEM_H_
