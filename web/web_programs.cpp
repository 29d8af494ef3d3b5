#include "web_programs.h"

#include <cerrno>
#include <string>

int run_web_program(std::string_view name) {
  for (const WebProgram& program : web_programs()) {
    if (program.name != name) continue;
    // Its messages start with its own name, as a process of its own would.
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
