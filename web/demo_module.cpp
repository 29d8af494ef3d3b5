// What the page calls in the web module: the settings a program reads,
// running a program by name, and the version. While a program runs (asleep
// between its turns), the page calls the functions directly: ccall would take
// the sleeping program's state for a sleep of the call's own.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "demos_version.h"
#include "record.h"
#include "runtime.h"
#include "web_programs.h"

extern "C" {

// A setting of the environment that the graphics layer reads
// (WINGRAPH_SEED, say), for the programs started afterwards.
EMSCRIPTEN_KEEPALIVE void demo_setting(const char* name, const char* value) {
  setenv(name, value, 1);
}

// Whether the launcher's window asks for full screen (WINGRAPH_WINDOW, which
// its full-screen box sets before it opens the window again): 1 yes, 0 no,
// -1 when nothing has asked yet.
EMSCRIPTEN_KEEPALIVE int demo_full_screen_asked() {
  const char* state = std::getenv("WINGRAPH_WINDOW");
  if (state == nullptr || *state == '\0') return -1;
  return std::string_view(state) == "fullscreen" ? 1 : 0;
}

// The browser's real state, for the launcher to read and show.
EMSCRIPTEN_KEEPALIVE void demo_full_screen_shown(int on) {
  setenv("WINGRAPH_WINDOW", on != 0 ? "fullscreen" : "normal", 1);
}

// Refuses settings that every program would refuse at its start (a
// WINGRAPH_SEED that is not a whole number): the exit status 2 is thrown as
// a program's would be, its reason on the error output.
EMSCRIPTEN_KEEPALIVE void demo_check_settings() { check_seed_setting(); }

// Runs a program (or the launcher) to its end: its status, -1 for a name
// that no program has. With WINGRAPH_RECORD set, the run is recorded from
// its start, in a file of its own.
EMSCRIPTEN_KEEPALIVE int run_demo(const char* name) {
  restart_recording();
  return run_web_program(name);
}

// Brings the recording (WINGRAPH_RECORD) up to now, for the page to share.
EMSCRIPTEN_KEEPALIVE void demo_record_so_far() { record_so_far(); }

// The package and its version, for the page's footer: "geometry-demos 1.0.0".
EMSCRIPTEN_KEEPALIVE const char* demo_version() {
  static const std::string text = std::string(DemosPackage) + " " + std::string(DemosVersion);
  return text.c_str();
}
}
