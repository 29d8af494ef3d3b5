// The mains of the programs, renamed by the build (bench/CMakeLists.txt) so
// that a benchmark can run them in this process.
#pragma once

#include <string_view>

#include "in_process_run.h"

// The named program's main; nullptr when there is none.
ProgramMain program_main(std::string_view name);
