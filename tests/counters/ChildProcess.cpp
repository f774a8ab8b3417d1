/*
 * Builds the child's environment and argument arrays, spawns it with standard output led into a
 * pipe, drains the pipe and only then reaps the child for its exit status.
 */
#include "ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

ChildResult RunChild(std::vector<std::string> const& arguments, std::vector<std::string> const& removed,
                     std::vector<std::pair<std::string, std::string>> const& added) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string const text = *entry;
    std::string const name = text.substr(0, text.find('='));
    // A variable in `added` also displaces its inherited entry: with A=1 inherited and A=2 added,
    // the child gets only A=2.
    bool const replaced = std::find(removed.begin(), removed.end(), name) != removed.end() ||
                          std::any_of(added.begin(), added.end(), [&](auto const& a) { return a.first == name; });
    if (!replaced) environment.push_back(text);
  }
  for (auto const& variable : added) environment.push_back(variable.first + "=" + variable.second);

  // The pointers reach into the strings of `arguments` and `environment`, so neither may change
  // before the spawn.
  std::vector<char*> argv, envp;
  for (std::string const& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (std::string const& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, "pipe failed"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  pid_t child = 0;
  int const spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end open, the read loop would never see the end of the
  // output.
  close(pipeEnds[1]);

  ChildResult result{-1, ""};
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(got));
  close(pipeEnds[0]);
  if (spawned != 0) return {-1, "cannot run " + arguments[0]};
  int status = 0;
  // Waiting before the pipe is drained could hang, with the child blocked on a full pipe.
  waitpid(child, &status, 0);
  // A child ended by signal 6 gives 134.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
