#include "run_program.h"

ChildFiles child_files(std::string_view name, int k, std::string_view trace,
                       std::string_view record, std::string_view script) {
  auto own = [&](std::string_view file) {
    if (file.empty()) return std::string();
    return std::string(file) + "." + std::to_string(k) + "." + std::string(name);
  };
  return {own(trace), own(record), own(script)};
}
