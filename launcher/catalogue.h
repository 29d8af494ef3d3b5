// The eleven demonstrations as the launcher offers them: program name,
// window title, group, a short line on how to use it for its row, and a few
// lines on what it shows and how to use it for the one that is marked.
#pragma once

#include <array>
#include <span>
#include <string_view>

struct Demonstration {
  std::string_view name;   // the program beside the launcher
  std::string_view title;  // its window caption
  std::string_view group;
  std::string_view usage;
  std::array<std::string_view, 3> about;
};

// In the launcher's order, group after group.
std::span<const Demonstration> catalogue();
