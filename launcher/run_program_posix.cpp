// A demonstration as a process of its own, from the launcher's folder. It
// ends with the launcher, however that ends.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "run_program.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

extern char** environ;

namespace {

std::string setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The launcher's environment with the program's own files in place of its.
std::vector<std::string> child_environment(std::string_view name) {
  static int started = 0;
  ChildFiles files = child_files(name, ++started, setting("WINGRAPH_TRACE"),
                                 setting("WINGRAPH_RECORD"), setting("WINGRAPH_SCRIPT"));
  std::error_code error;
  if (!files.script.empty() && !std::filesystem::exists(files.script, error)) files.script.clear();
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    if (text.starts_with("WINGRAPH_TRACE=") || text.starts_with("WINGRAPH_RECORD=") ||
        text.starts_with("WINGRAPH_SCRIPT="))
      continue;
    environment.emplace_back(text);
  }
  if (!files.trace.empty()) environment.push_back("WINGRAPH_TRACE=" + files.trace);
  if (!files.record.empty()) environment.push_back("WINGRAPH_RECORD=" + files.record);
  if (!files.script.empty()) environment.push_back("WINGRAPH_SCRIPT=" + files.script);
  return environment;
}

// The program in the launcher's own folder (the real one, when the
// launcher was started through a link).
std::string program_path(std::string_view name) {
  std::error_code error;
  std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
  return (own.parent_path() / name).string();
}

}  // namespace

std::string become_program(std::string_view name) {
  std::string program(name);
  std::string path = program_path(name);
  char* argv[] = {program.data(), nullptr};
  execv(path.c_str(), argv);
  return program + " could not be started: " + std::strerror(errno);
}

std::string run_program(std::string_view name) {
  std::string program(name);
  std::string path = program_path(name);
  char* argv[] = {program.data(), nullptr};
  std::vector<std::string> environment = child_environment(name);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // The program gets the launcher's terminal, so Ctrl+C ends both. It is
  // sent a termination request when the launcher ends for any other reason
  // too (a signal to it alone, a crash), so that no window stays behind.
  const pid_t launcher = getpid();
  // Why exec failed comes back through a pipe that a successful exec closes.
  int exec_error[2];
  if (pipe2(exec_error, O_CLOEXEC) != 0)
    return program + " could not be started: " + std::strerror(errno);
  const pid_t pid = fork();
  if (pid == 0) {
    close(exec_error[0]);
#if defined(__linux__)
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    // The launcher may have ended before the line above took effect.
    if (getppid() != launcher) _exit(127);
    execve(path.c_str(), argv, envp.data());
    const int error = errno;
    [[maybe_unused]] const auto sent = write(exec_error[1], &error, sizeof error);
    _exit(127);
  }
  const int fork_error = errno;
  close(exec_error[1]);
  int error = 0;
  ssize_t got = 0;
  while (pid > 0 && (got = read(exec_error[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(exec_error[0]);
  if (pid < 0) return program + " could not be started: " + std::strerror(fork_error);
  if (got == sizeof error) {
    waitpid(pid, nullptr, 0);
    return program + " could not be started: " + std::strerror(error);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return program + " could not be waited for: " + std::strerror(errno);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status))
    return program + " ended with status " + std::to_string(WEXITSTATUS(status));
  return program + " was ended by signal " + std::to_string(WTERMSIG(status));
}
