/*
 * Derives a child program's own file names by adding the number k and the program name; an empty
 * name stays empty.
 */
#include "run_program.h"

ChildFiles child_files(std::string_view name, int k, std::string_view trace,
                       std::string_view record, std::string_view script) {
  auto own = [&](std::string_view file) {
    if (file.empty()) return std::string();
    return std::string(file) + "." + std::to_string(k) + "." + std::string(name);
  };
  return {own(trace), own(record), own(script)};
}

// The addition goes before the extension: k 2 and name "x" turn "out/run.gif" into
// "out/run.2.x.gif", but "a.d/clip" into "a.d/clip.2.x".
std::string child_clip(std::string_view name, int k, std::string_view clip) {
  if (clip.empty()) return {};
  const std::size_t dot = clip.find_last_of("./");
  const std::size_t end = dot != std::string_view::npos && clip[dot] == '.' ? dot : clip.size();
  return std::string(clip.substr(0, end)) + "." + std::to_string(k) + "." + std::string(name) +
         std::string(clip.substr(end));
}
