// One line of a call trace, read into its parts: the call's name, its
// whole-number arguments in order, its text argument and its result.
//   Line 1 2 3 4              name "Line", numbers {1, 2, 3, 4}
//   OutTextXY 5 6 "d = \"1\"" numbers {5, 6}, text d = "1"
//   SetColor #FF8080          numbers {0xFF8080}
//   GetMouseX -> 120          result 120
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TraceCall {
  std::string name;
  std::vector<std::int64_t> numbers;
  std::optional<std::string> text;
  std::optional<std::int64_t> result;
  bool well_formed = true;  // every word read as its kind

  bool is(std::string_view call) const { return name == call; }
  // Argument i, for calls known to have it.
  std::int64_t operator[](std::size_t i) const { return numbers.at(i); }
};

TraceCall read_call(std::string_view line);
std::vector<TraceCall> read_calls(const std::vector<std::string>& trace);
