// The programs of the one web module, their mains renamed by the build.
#pragma once

#include <span>
#include <string_view>

struct WebProgram {
  std::string_view name;
  int (*main)(int argc, char** argv);
};

std::span<const WebProgram> web_programs();

// Runs the named program to its end as its own process would run, in this
// module and on the page's canvas; its status, or -1 when there is no such
// program.
int run_web_program(std::string_view name);
