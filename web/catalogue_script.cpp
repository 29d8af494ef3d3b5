// Made into a program the build runs with node: writes catalogue.js, the
// launcher's catalogue for the page (its gallery, its names), so that the
// page knows the demonstrations before the module has arrived, or when it
// cannot arrive:
//   var DemoCatalogue = [{"name", "title", "group", "usage"}..., the launcher's];
// The launcher's own entry comes last, with no group or usage of its own.
#include <cstdio>
#include <string>
#include <string_view>

#include "catalogue.h"

namespace {

void append_json_string(std::string& json, std::string_view text) {
  json += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  json += '"';
}

void append_entry(std::string& json, const Demonstration& d) {
  json += json.size() > 1 ? ",\n" : "\n";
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

}  // namespace

int main() {
  std::string json = "[";
  for (const Demonstration& d : catalogue()) append_entry(json, d);
  append_entry(json, launcher_entry());
  json += "]";
  std::printf("var DemoCatalogue = %s;\n", json.c_str());
  return 0;
}
