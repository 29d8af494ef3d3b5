/*
 * Parses one trace line into a TraceCall. Each helper peels words off a string_view and moves it
 * past what it read. The first word is the name. After it, a quoted word becomes the text, "->"
 * makes the next word the result, a word starting with '#' reads as hex and any other word as
 * decimal. Any word that fails to read clears well_formed.
 */
#include "support/trace_reader.h"

#include <charconv>

namespace {

// Skips leading spaces, then returns the word up to the next space. rest is left at that space, or
// empty if none follows.
std::string_view next_word(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::size_t end = rest.find(' ');
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return word;
}

std::optional<std::int64_t> whole_number(std::string_view word, int base = 10) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The whole word must be used, so "12x" gives nullopt while "-2" gives -2. An empty word also
  // gives nullopt.
  if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
  return value;
}

// The quoted text at the start of rest, its escapes undone; rest moves past it.
std::optional<std::string> quoted(std::string_view& rest) {
  std::string text;
  // Starts at 1 because rest[0] is the opening quote.
  for (std::size_t i = 1; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return text;
    }
    if (c != '\\' || i + 1 >= rest.size()) {
      text += c;
    } else if (rest[i + 1] == 'x' && i + 3 < rest.size()) {
      const auto code = whole_number(rest.substr(i + 2, 2), 16);
      if (!code) return std::nullopt;
      text += static_cast<char>(*code);
      i += 3;
    } else {
      text += rest[++i];
    }
  }
  return std::nullopt;
}

}  // namespace

TraceCall read_call(std::string_view line) {
  TraceCall call;
  std::string_view rest = line;
  call.name = next_word(rest);
  while (true) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) break;
    if (rest.front() == '"') {
      call.text = quoted(rest);
      call.well_formed = call.well_formed && call.text.has_value();
      // A failed quote leaves rest unmoved, so continuing would read the same quote forever.
      if (!call.text) break;
      continue;
    }
    const std::string_view word = next_word(rest);
    std::optional<std::int64_t> value;
    if (word == "->") {
      call.result = whole_number(next_word(rest));
      call.well_formed = call.well_formed && call.result.has_value();
      continue;
    }
    value = word.starts_with('#') ? whole_number(word.substr(1), 16) : whole_number(word);
    if (value) call.numbers.push_back(*value);
    call.well_formed = call.well_formed && value.has_value();
  }
  return call;
}

std::vector<TraceCall> read_calls(const std::vector<std::string>& trace) {
  std::vector<TraceCall> calls;
  calls.reserve(trace.size());
  for (const std::string& line : trace) calls.push_back(read_call(line));
  return calls;
}
