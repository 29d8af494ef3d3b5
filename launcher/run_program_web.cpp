// A demonstration in the same web page: its main runs in the launcher's
// module and draws on the canvas that the launcher has closed for it.
#include <cstdlib>

#include "run_program.h"
#include "web_programs.h"

std::string run_program(std::string_view name) {
  std::string program(name);
  const int status = run_web_program(name);
  if (status == 0) return {};
  if (status < 0) return program + " is not in this page";
  return program + " ended with status " + std::to_string(status);
}

// The page runs one program at a time: this one in the launcher's place,
// whose status becomes the launcher's.
std::string become_program(std::string_view name) {
  const int status = run_web_program(name);
  if (status >= 0) std::exit(status);
  return std::string(name) + " is not in this page";
}
