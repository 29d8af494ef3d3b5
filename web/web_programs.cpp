#include "web_programs.h"

#include <cerrno>
#include <string>

#include "runtime.h"

int run_web_program(std::string_view name) {
  for (const WebProgram& program : web_programs()) {
    if (program.name != name) continue;
    // Its random numbers start as a process of its own starts them, and its
    // messages start with its own name.
    start_random_afresh();
    std::string running(name);
    char* caller = program_invocation_short_name;
    program_invocation_short_name = running.data();
    char* argv[] = {running.data(), nullptr};
    const int status = program.main(1, argv);
    program_invocation_short_name = caller;
    return status;
  }
  return -1;
}
