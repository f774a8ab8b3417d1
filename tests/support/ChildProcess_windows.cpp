// Windows only: child processes by CreateProcessW, their output through pipes.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

#include "ChildProcessSystem.h"
#include "WideText.h"

namespace child_process_system {

namespace {

// What Kill has TerminateProcess give as the exit code: 128 + 9, as a POSIX
// shell shows a child ended by SIGKILL.
constexpr UINT kKilledCode = 137;

// Exit codes from this value on are exception codes (NTSTATUS errors).
constexpr DWORD kFirstExceptionCode = 0xC0000000;

HANDLE AsHandle(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
Handle FromHandle(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

std::string ErrorText(char const* call) {
  return std::string(call) + " failed, error " + std::to_string(GetLastError());
}

// `argument` quoted so that CommandLineToArgvW and the C runtime read it back
// unchanged: backslashes count only before a quote.
std::wstring Quoted(std::wstring const& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, L'\\');
  quoted += L'"';
  return quoted;
}

std::wstring CommandLine(std::vector<std::string> const& command) {
  std::wstring line;
  for (std::string const& argument : command) {
    if (!line.empty()) line += L' ';
    line += Quoted(Widened(argument));
  }
  return line;
}

// The variables sorted by name, whatever the case, as Windows keeps them;
// each ends with a zero character, and the block with one more.
std::wstring EnvironmentBlock(std::vector<std::string> const& environment) {
  std::vector<std::wstring> variables;
  for (std::string const& variable : environment) variables.push_back(Widened(variable));
  std::sort(variables.begin(), variables.end(),
            [](std::wstring const& a, std::wstring const& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
  std::wstring block;
  for (std::wstring const& variable : variables) {
    block += variable;
    block += L'\0';
  }
  block += L'\0';
  return block;
}

// A pipe whose read end stays with this process.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  bool Open() {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inherited, 0)) return false;
    return SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0) != 0;
  }
  void Close() {
    if (read != nullptr) CloseHandle(read);
    if (write != nullptr) CloseHandle(write);
    read = write = nullptr;
  }
};

// An inheritable copy of one of this process's standard handles, or null
// when it has none.
HANDLE InheritableCopy(DWORD standardHandle) {
  HANDLE const handle = GetStdHandle(standardHandle);
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

void CloseIfSet(HANDLE handle) {
  if (handle != nullptr) CloseHandle(handle);
}

}  // namespace

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> variables;
  wchar_t* const block = GetEnvironmentStringsW();
  if (block == nullptr) return variables;
  for (wchar_t const* variable = block; *variable != L'\0'; variable += wcslen(variable) + 1) {
    variables.push_back(Narrowed(variable));
  }
  FreeEnvironmentStringsW(block);
  return variables;
}

bool SameName(std::string const& a, std::string const& b) {
  return CompareStringOrdinal(Widened(a).c_str(), -1, Widened(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

Started Start(ChildOptions const& options, std::vector<std::string> const& environment) {
  Started started;
  Pipe out, err;
  if (!out.Open() || (options.captureError && !err.Open())) {
    started.problem = ErrorText("CreatePipe");
    out.Close();
    err.Close();
    return started;
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = options.inputClosed ? nullptr : InheritableCopy(STD_INPUT_HANDLE);
  startup.hStdOutput = options.outputClosed ? nullptr : out.write;
  startup.hStdError = options.captureError ? err.write : InheritableCopy(STD_ERROR_HANDLE);

  std::wstring const program = Widened(options.command[0]);
  std::wstring commandLine = CommandLine(options.command);
  std::wstring environmentBlock = EnvironmentBlock(environment);
  PROCESS_INFORMATION process = {};
  BOOL const created = CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE,
                                      CREATE_UNICODE_ENVIRONMENT, &environmentBlock[0], nullptr, &startup, &process);
  if (!created) started.problem = options.command[0] + ": " + ErrorText("CreateProcessW");
  // The child has its copies; the read ends see the end once it is gone.
  CloseIfSet(startup.hStdInput);
  if (!options.captureError) CloseIfSet(startup.hStdError);
  CloseHandle(out.write);
  CloseIfSet(err.write);
  if (!created) {
    CloseHandle(out.read);
    CloseIfSet(err.read);
    return started;
  }
  CloseHandle(process.hThread);
  started.process = FromHandle(process.hProcess);
  started.out = FromHandle(out.read);
  if (err.read != nullptr) started.err = FromHandle(err.read);
  return started;
}

std::size_t Read(Handle pipe, char* buffer, std::size_t size) {
  DWORD got = 0;
  if (!ReadFile(AsHandle(pipe), buffer, static_cast<DWORD>(size), &got, nullptr)) return 0;  // ERROR_BROKEN_PIPE
  return got;
}

void Close(Handle pipe) {
  if (pipe != kNone) CloseHandle(AsHandle(pipe));
}

void Kill(Handle process) { TerminateProcess(AsHandle(process), kKilledCode); }

void Wait(Handle process, ChildResult& result) {
  HANDLE const handle = AsHandle(process);
  DWORD code = 0;
  if (WaitForSingleObject(handle, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(handle, &code)) {
    result.code = static_cast<int>(code);
    result.end = code == kKilledCode           ? ChildResult::End::kKilled
                 : code >= kFirstExceptionCode ? ChildResult::End::kCrashed
                                               : ChildResult::End::kExited;
  } else {
    result.problem = ErrorText("waiting for the child");
  }
  CloseHandle(handle);
}

}  // namespace child_process_system
