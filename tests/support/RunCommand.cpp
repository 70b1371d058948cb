/*
 * Runs child processes in two ways: RunCommand goes through the shell and blocks until the output
 * ends, while StartProgram forks and execs directly and leaves the caller to reap the pid with
 * WaitForProgram.
 */
#include "support/RunCommand.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  // The pointer list is finished before the fork, so the child makes only system calls. The
  // pointers borrow the caller's strings, and execv needs the closing null.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

int WaitForProgram(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}
