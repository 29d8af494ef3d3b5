// What every program answers before it starts: "--version" prints the
// package's version and ends it. The programs read no command line of their
// own, so the answer comes from here, around them, before main runs; any
// other command line leaves the program as it is.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "demos_version.h"

namespace {

void answer_version(int argc, char** argv) {
  if (argc != 2 || std::string_view(argv[1]) != "--version") return;
  // The program as the user typed it: without its folder, and on Windows
  // its ".exe".
  std::string_view name = argv[0];
  name.remove_prefix(name.find_last_of("/\\") + 1);
  if (name.ends_with(".exe")) name.remove_suffix(4);
  if (name == DemosPackage)
    std::printf("%.*s %.*s\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(DemosVersion.size()), DemosVersion.data());
  else
    std::printf("%.*s (%.*s) %.*s\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(DemosPackage.size()), DemosPackage.data(),
                static_cast<int>(DemosVersion.size()), DemosVersion.data());
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%.*s: the version could not be written\n", static_cast<int>(name.size()),
                 name.data());
    std::exit(1);
  }
  std::exit(0);
}

#if defined(_WIN32)
// mingw-w64 runs the constructors at the start of main, when the C run time
// has split the command line into __argc and __argv.
[[gnu::constructor]] void version_on_start() { answer_version(__argc, __argv); }
#else
// glibc calls each function of .init_array with argc, argv and envp.
void version_on_start(int argc, char** argv, char**) { answer_version(argc, argv); }
[[gnu::section(".init_array"), gnu::used]] void (*const start_hook)(int, char**,
                                                                    char**) = version_on_start;
#endif

}  // namespace
