// POSIX only: child processes by posix_spawn, their output through pipes.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "ChildProcessSystem.h"

// POSIX leaves the declaration of `environ` to the program.
extern char** environ;

namespace child_process_system {

namespace {

// The pointers lead into `texts`, which must outlive them unchanged; the null at the end is how
// argv and envp are closed.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(&text[0]);
  pointers.push_back(nullptr);
  return pointers;
}

// The file actions that give the child its standard descriptors.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&_actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&_actions); }
  FileActions(FileActions const&) = delete;
  FileActions& operator=(FileActions const&) = delete;

  // Only recorded here: the child runs the actions in the order they were added, before the new
  // program starts.
  void Close(int descriptor) { posix_spawn_file_actions_addclose(&_actions, descriptor); }
  void Use(int pipeEnd, int descriptor) { posix_spawn_file_actions_adddup2(&_actions, pipeEnd, descriptor); }
  posix_spawn_file_actions_t const* get() const { return &_actions; }

 private:
  posix_spawn_file_actions_t _actions;
};

// A pipe whose ends no other child inherits.
struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int ends[2];
    // O_CLOEXEC is set as the pipe is made, so a child started meanwhile by another thread keeps
    // no end of it. The copy that dup2 makes in our child lacks the flag and stays open.
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
};

}  // namespace

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.push_back(*variable);
  return variables;
}

// Case counts: "PATH" and "Path" are two variables.
bool SameName(std::string const& a, std::string const& b) { return a == b; }

// `options.command` must hold at least the program's path, which is not looked up in PATH. On
// success the caller owns the process and the read ends; on failure `problem` says why. With
// `outputClosed` the child holds no write end, so reading `out` ends at once.
Started Start(ChildOptions const& options, std::vector<std::string> const& environment) {
  Started started;
  Pipe out, err;
  if (!out.Open() || (options.captureError && !err.Open())) {
    // errno is read before Close can change it.
    started.problem = std::string("pipe: ") + std::strerror(errno);
    Close(out.read);
    Close(out.write);
    return started;
  }
  FileActions actions;
  if (options.outputClosed) {
    actions.Close(STDOUT_FILENO);
  } else {
    actions.Use(out.write, STDOUT_FILENO);
  }
  if (options.captureError) actions.Use(err.write, STDERR_FILENO);
  if (options.inputClosed) actions.Close(STDIN_FILENO);

  std::vector<std::string> arguments = options.command;
  std::vector<std::string> variables = environment;
  pid_t child = 0;
  // posix_spawn returns the error number instead of setting errno. The pointer lists are
  // temporaries that last until the call is over.
  int const failure = posix_spawn(&child, arguments[0].c_str(), actions.get(), nullptr, Pointers(arguments).data(),
                                  Pointers(variables).data());
  // The child has its copies; the read ends see the end once it is gone.
  Close(out.write);
  Close(err.write);
  if (failure != 0) {
    started.problem = options.command[0] + ": " + std::strerror(failure);
    Close(out.read);
    Close(err.read);
    return started;
  }
  started.process = child;
  started.out = out.read;
  started.err = err.read;
  return started;
}

// Blocks until bytes come and may give fewer than `size`; 0 means the end or an error.
std::size_t Read(Handle pipe, char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = read(static_cast<int>(pipe), buffer, size);
  } while (got < 0 && errno == EINTR);
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

void Close(Handle pipe) {
  if (pipe != kNone) close(static_cast<int>(pipe));
}

void Kill(Handle process) { kill(static_cast<pid_t>(process), SIGKILL); }

// waitpid releases the process id, so this is called once for a child, and Kill not after it.
void Wait(Handle process, ChildResult& result) {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(static_cast<pid_t>(process), &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) {
    result.problem = std::string("waitpid: ") + std::strerror(errno);
    return;
  }
  if (WIFEXITED(status)) {
    result.end = ChildResult::End::kExited;
    result.code = WEXITSTATUS(status);
  } else {
    // Stopped children are not reported, so a child that did not exit was ended by a signal:
    // SIGSEGV gives kCrashed, SIGKILL from any sender kKilled.
    result.end = WTERMSIG(status) == SIGKILL ? ChildResult::End::kKilled : ChildResult::End::kCrashed;
    result.code = WTERMSIG(status);
  }
}

}  // namespace child_process_system
