/*
 * Reads scripts into a Script. ScriptLines hands out one line at a time from a file or from text,
 * counting lines and dropping a byte order mark on the first. parse_script passes each line to
 * parse_line until the end, a line over LongestScriptText or the first error. parse_line appends
 * mouse, key, wait and snap messages to script.messages in order, and random and held values to
 * their own lists, each carrying its line number for error messages.
 */
#include "script.h"

#include <charconv>

#include "printable_excerpt.h"

namespace {

std::string_view trim(std::string_view s) {
  // Carriage returns are trimmed too, so a file with CRLF line ends reads the same.
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// A whole number within [low, high], or nothing.
std::optional<std::int64_t> number(std::string_view word, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be the number: a leading "+", trailing letters or a value outside the
  // range give nothing.
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

ScriptError too_long(int number) {
  // Shifting by 20 gives the limit in whole MiB.
  return {number, "the line is longer than " + std::to_string(LongestScriptText >> 20) + " MiB"};
}

std::optional<ScriptError> parse_line(std::string_view text, int line_number, Script& script) {
  std::string_view whole_line = trim(text);
  if (whole_line.empty() || whole_line.front() == '#') return std::nullopt;
  auto error = [&](std::string message) { return ScriptError{line_number, std::move(message)}; };
  // Mouse and key messages may share a line, separated by ';'.
  const bool joinable = whole_line.starts_with("mouse") || whole_line.starts_with("key");
  bool first_of_line = true;
  // first_of_line makes the loop run once even when no text follows; a line that cannot be joined
  // sets rest empty, so it is read in one pass.
  for (std::string_view rest = whole_line; !rest.empty() || first_of_line;) {
    std::string_view line = rest;
    if (joinable) {
      const size_t semicolon = rest.find(';');
      line = trim(rest.substr(0, semicolon));
      rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
      // Example: "mouse 1 2 0; key 13" gives a mouse message and a key message marked
      // with_previous, while "mouse 1 2 0;" ends in an empty message and fails here.
      if (line.empty()) return error("an empty message between ';'");
    } else {
      rest = {};
    }
    auto w = words(line);
    // The line is not empty here, after trim and the empty checks, so it has a first word.
    std::string_view word = w[0];
    ScriptMessage message;
    message.line = line_number;
    message.with_previous = !first_of_line;
    if (!first_of_line && word != "mouse" && word != "key")
      return error("only mouse and key messages can share a line");
    first_of_line = false;

    if (word == "mouse") {
      if (w.size() != 4) return error("expected: mouse X Y BUTTONS");
      auto x = number(w[1], 0, 32767), y = number(w[2], 0, 32767), b = number(w[3], 0, 31);
      if (!x || !y) return error("mouse position must be whole numbers from 0 to 32767");
      if (!b)
        return error(
            "mouse buttons must be a whole number from 0 to 31 (1 left, 2 right, 4 middle, 8 "
            "Shift, 16 Ctrl)");
      message.kind = ScriptMessage::Kind::Mouse;
      message.x = static_cast<std::int32_t>(*x);
      message.y = static_cast<std::int32_t>(*y);
      message.buttons = static_cast<std::int32_t>(*b);
    } else if (word == "key") {
      if (w.size() != 2) return error("expected: key CODE");
      auto code = number(w[1], 0, 255);
      if (!code) return error("key code must be a whole number from 0 to 255");
      message.kind = ScriptMessage::Kind::Key;
      message.code = static_cast<std::int32_t>(*code);
    } else if (word == "wait") {
      if (w.size() != 2) return error("expected: wait N");
      auto count = number(w[1], 1, LongestWait);
      if (!count)
        return error("wait needs a whole number of polls from 1 to " + std::to_string(LongestWait) +
                     " (an hour of frames at 60 a second)");
      message.kind = ScriptMessage::Kind::Wait;
      message.count = *count;
    } else if (word == "snap") {
      // The file name is the rest of the line after the word, not a single word, so it may contain
      // spaces.
      std::string_view file = trim(line.substr(4));
      if (file.empty()) return error("expected: snap FILE.png");
      message.kind = ScriptMessage::Kind::Snap;
      message.file = std::string(file);
    } else if (word == "random" || word == "held") {
      const bool random = word == "random";
      if (w.size() < 2) return error("expected: " + std::string(word) + " V1 V2 ...");
      for (size_t i = 1; i < w.size(); ++i) {
        auto value = number(w[i], 0, random ? 2147483646 : 1);
        if (!value)
          return error(random ? "random values must be whole numbers from 0 to 2147483646"
                              : "held values must be 1 or 0");
        (random ? script.randoms : script.helds).push_back({*value, line_number});
      }
      // Random and held values go to their own lists, not to messages, so a random line takes no
      // place in the order of input.
      continue;
    } else {
      return error("unknown word '" + printable_excerpt(word) +
                   "' (expected mouse, key, wait, random, held or snap)");
    }
    script.messages.push_back(std::move(message));
  }
  return std::nullopt;
}

std::optional<ScriptError> parse_script(std::string_view text, Script& script) {
  ScriptLines lines;
  lines.open_text(text);
  std::string line;
  for (ScriptLines::Read read; (read = lines.next(line)) != ScriptLines::Read::End;) {
    if (read == ScriptLines::Read::TooLong) return too_long(lines.number());
    if (auto error = parse_line(line, lines.number(), script)) return error;
  }
  return std::nullopt;
}

bool ScriptLines::open(const std::string& path) {
  // Closing first resets the line count and position, and releases any file opened before.
  close();
  file_ = std::fopen(path.c_str(), "rb");
  return file_ != nullptr;
}

void ScriptLines::open_text(std::string_view text) {
  close();
  text_ = text;
}

void ScriptLines::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  text_ = {};
  position_ = 0;
  number_ = 0;
}

ScriptLines::Read ScriptLines::next(std::string& line) {
  line.clear();
  if (file_ == nullptr) {
    if (position_ >= text_.size()) return Read::End;
    std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) end = text_.size();
    line.assign(text_.substr(position_, end - position_));
    // A final line without a newline is still returned, and text that ends in a newline gives no
    // empty line after it, since position_ then reaches the size.
    position_ = end + 1;
  } else {
    int c = 0;
    // Reads at most one character past LongestScriptText, enough to tell that a line is too long
    // without holding all of it.
    while (line.size() <= LongestScriptText && (c = std::getc(file_)) != EOF && c != '\n')
      line += static_cast<char>(c);
    if (std::ferror(file_)) return Read::Failed;
    // EOF after some characters still returns them as the last line; the next call then gives End.
    if (c == EOF && line.empty()) return Read::End;
  }
  if (++number_ == 1 && line.starts_with(ByteOrderMark)) line.erase(0, ByteOrderMark.size());
  return line.size() > LongestScriptText ? Read::TooLong : Read::Line;
}
