// What the page calls in the web module: the catalogue for its gallery,
// the settings a program reads, running a program by name, and the version.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "demos_version.h"
#include "web_programs.h"

namespace {

void append_json_string(std::string& json, std::string_view text) {
  json += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  json += '"';
}

}  // namespace

extern "C" {

// The launcher's catalogue as JSON: [{"name", "title", "group", "usage"}...].
EMSCRIPTEN_KEEPALIVE const char* demo_catalogue() {
  static std::string json;
  if (!json.empty()) return json.c_str();
  json = "[";
  for (const Demonstration& d : catalogue()) {
    if (json.size() > 1) json += ",";
    json += "{\"name\":";
    append_json_string(json, d.name);
    json += ",\"title\":";
    append_json_string(json, d.title);
    json += ",\"group\":";
    append_json_string(json, d.group);
    json += ",\"usage\":";
    append_json_string(json, d.usage);
    json += "}";
  }
  json += "]";
  return json.c_str();
}

// A setting of the environment that the graphics layer reads
// (WINGRAPH_SEED, say), for the programs started afterwards.
EMSCRIPTEN_KEEPALIVE void demo_setting(const char* name, const char* value) {
  setenv(name, value, 1);
}

// Runs a program (or the launcher) to its end: its status, -1 for a name
// that no program has.
EMSCRIPTEN_KEEPALIVE int run_demo(const char* name) { return run_web_program(name); }

// The package and its version, for the page's footer: "geometry-demos 1.0.0".
EMSCRIPTEN_KEEPALIVE const char* demo_version() {
  static const std::string text = std::string(DemosPackage) + " " + std::string(DemosVersion);
  return text.c_str();
}
}
