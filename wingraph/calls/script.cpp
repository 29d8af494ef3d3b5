#include "script.h"

#include <charconv>
#include <cstdio>

namespace {

std::string_view trim(std::string_view s) {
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
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string printable_excerpt(std::string_view bytes) {
  constexpr std::size_t Longest = 40;
  std::string shown;
  for (std::size_t i = 0; i < bytes.size() && i < Longest; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 32 || c >= 127 || c == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (bytes.size() > Longest) shown += "...";
  return shown;
}

namespace {

void hand_over(const ScriptMessage& message, Input& input) {
  if (message.kind == ScriptMessage::Kind::Mouse)
    input.mouse_message({static_cast<std::int16_t>(message.x), static_cast<std::int16_t>(message.y),
                         static_cast<std::int16_t>(message.buttons)});
  else
    input.key(static_cast<char>(message.code));
}

}  // namespace

void play_poll(const Script& script, std::size_t& next, std::int64_t& waited, Input& input) {
  const auto& messages = script.messages;
  if (messages[next].kind == ScriptMessage::Kind::Wait) {
    if (++waited >= messages[next].count) {
      waited = 0;
      ++next;
    }
    return;
  }
  do hand_over(messages[next++], input);
  while (next < messages.size() && messages[next].with_previous);
}

std::optional<ScriptError> parse_script(std::string_view text, Script& script) {
  if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
    text.remove_prefix(ByteOrderMark.size());
  int line_number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    ++line_number;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view whole_line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (whole_line.empty() || whole_line.front() == '#') continue;
    auto error = [&](std::string message) { return ScriptError{line_number, std::move(message)}; };
    // Mouse and key messages may share a line, separated by ';'.
    const bool joinable = whole_line.starts_with("mouse") || whole_line.starts_with("key");
    bool first_of_line = true;
    for (std::string_view rest = whole_line; !rest.empty() || first_of_line;) {
      std::string_view line = rest;
      if (joinable) {
        const size_t semicolon = rest.find(';');
        line = trim(rest.substr(0, semicolon));
        rest =
            semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        if (line.empty()) return error("an empty message between ';'");
      } else {
        rest = {};
      }
      auto w = words(line);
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
        auto count = number(w[1], 1, 1'000'000'000'000);
        if (!count) return error("wait needs a whole number of polls from 1 up");
        message.kind = ScriptMessage::Kind::Wait;
        message.count = *count;
      } else if (word == "snap") {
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
        continue;
      } else {
        return error("unknown word '" + printable_excerpt(word) +
                     "' (expected mouse, key, wait, random, held or snap)");
      }
      script.messages.push_back(std::move(message));
    }
  }
  return std::nullopt;
}
