// How the launcher runs the chosen demonstration and waits for its end. Each
// target does it its own way: on a desktop a process of its own, started
// from the launcher's folder; elsewhere as that target allows.
#pragma once

#include <string>
#include <string_view>

// Empty when the program ran and ended with status 0; otherwise a line that
// says what went wrong.
std::string run_program(std::string_view name);

// Runs the program in the launcher's place ("launcher NAME"); returns only
// when it could not be started, with a line that says why.
std::string become_program(std::string_view name);

// The settings a started program gets in place of the launcher's, so that
// each keeps files of its own: for the k-th program started (k from 1), a
// trace, a recording and a script named FILE.k.NAME after the launcher's.
// A started program whose script file does not exist runs with none.
struct ChildFiles {
  std::string trace, record, script;  // empty: not set for the program
};
ChildFiles child_files(std::string_view name, int k, std::string_view trace,
                       std::string_view record, std::string_view script);
// The same for a clip, with the count and name before the extension, so
// that FILE.gif stays a .gif: FILE.k.NAME.gif.
std::string child_clip(std::string_view name, int k, std::string_view clip);
