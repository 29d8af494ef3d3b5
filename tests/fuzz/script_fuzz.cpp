// The headless driver's script reader on any text: an error names a line of
// the text, the first bad one; what it reads lies within the ranges of its
// words, in line order, and reads back the same when written out again.
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "script.h"

namespace {

// The lines parse_script counts: one for every line start inside the text.
int LineCount(std::string_view text) {
  int lines = 0;
  for (std::size_t pos = 0; pos < text.size(); ++lines) {
    const std::size_t end = text.find('\n', pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
  }
  return lines;
}

// Where line n (1-based) begins.
std::size_t LineStart(std::string_view text, int n) {
  std::size_t pos = 0;
  for (int line = 1; line < n; ++line) pos = text.find('\n', pos) + 1;
  return pos;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Random or held values: within 0..highest, in line order.
void CheckValues(const std::vector<ScriptValue>& values, std::int64_t highest, int lines) {
  int previous = 0;
  for (const ScriptValue& v : values) {
    FUZZ_CHECK(v.value >= 0 && v.value <= highest);
    FUZZ_CHECK(v.line >= previous && v.line <= lines);
    previous = v.line;
  }
}

void CheckRanges(const Script& script, int lines) {
  int previous = 0;
  bool previous_joins = false;  // the message before can share its line
  for (const ScriptMessage& m : script.messages) {
    // Mouse and key messages joined by ';' share a line; every other
    // message starts a line of its own.
    const bool joins = m.kind == ScriptMessage::Kind::Mouse || m.kind == ScriptMessage::Kind::Key;
    FUZZ_CHECK(!m.with_previous || (joins && previous_joins));
    FUZZ_CHECK((m.with_previous ? m.line == previous : m.line > previous) && m.line <= lines);
    previous = m.line;
    previous_joins = joins;
    switch (m.kind) {
      case ScriptMessage::Kind::Mouse:
        FUZZ_CHECK(m.x >= 0 && m.x <= 32767 && m.y >= 0 && m.y <= 32767);
        FUZZ_CHECK(m.buttons >= 0 && m.buttons <= 31);
        break;
      case ScriptMessage::Kind::Key:
        FUZZ_CHECK(m.code >= 0 && m.code <= 255);
        break;
      case ScriptMessage::Kind::Wait:
        FUZZ_CHECK(m.count >= 1 && m.count <= LongestWait);
        break;
      case ScriptMessage::Kind::Snap:
        FUZZ_CHECK(!m.file.empty() && !Blank(m.file.front()) && !Blank(m.file.back()));
        FUZZ_CHECK(m.file.find('\n') == std::string::npos);
        break;
    }
  }
  CheckValues(script.randoms, 2147483646, lines);
  CheckValues(script.helds, 1, lines);
}

// A message as a script writes it.
std::string MessageText(const ScriptMessage& m) {
  switch (m.kind) {
    case ScriptMessage::Kind::Mouse:
      return "mouse " + std::to_string(m.x) + " " + std::to_string(m.y) + " " +
             std::to_string(m.buttons);
    case ScriptMessage::Kind::Key:
      return "key " + std::to_string(m.code);
    case ScriptMessage::Kind::Wait:
      return "wait " + std::to_string(m.count);
    case ScriptMessage::Kind::Snap:
      return "snap " + m.file;
  }
  return {};
}

// The script written out again, each message and each line of random or
// held values on the line it came from, messages that share a line joined by
// ';'.
std::string WrittenOut(const Script& script, int lines) {
  std::vector<std::string> text(lines + 1);
  for (const ScriptMessage& m : script.messages) {
    std::string& line = text[m.line];
    line += (line.empty() ? "" : ";") + MessageText(m);
  }
  const auto write_values = [&](const std::vector<ScriptValue>& values, const std::string& word) {
    for (const ScriptValue& v : values) {
      std::string& line = text[v.line];
      line += (line.empty() ? word + " " : " ") + std::to_string(v.value);
    }
  };
  write_values(script.randoms, "random");
  write_values(script.helds, "held");
  std::string out;
  for (int n = 1; n <= lines; ++n) out += text[n] + "\n";
  return out;
}

bool SameValues(const std::vector<ScriptValue>& a, const std::vector<ScriptValue>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].value != b[i].value || a[i].line != b[i].line) return false;
  return true;
}

bool SameScript(const Script& a, const Script& b) {
  if (a.messages.size() != b.messages.size()) return false;
  for (std::size_t i = 0; i < a.messages.size(); ++i) {
    const ScriptMessage &m = a.messages[i], &n = b.messages[i];
    if (m.kind != n.kind || m.line != n.line || m.with_previous != n.with_previous || m.x != n.x ||
        m.y != n.y || m.buttons != n.buttons || m.code != n.code || m.count != n.count ||
        m.file != n.file)
      return false;
  }
  return SameValues(a.randoms, b.randoms) && SameValues(a.helds, b.helds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const int lines = LineCount(text);
  Script script;
  const auto error = parse_script(text, script);
  if (error) {
    FUZZ_CHECK(error->line >= 1 && error->line <= lines);
    FUZZ_CHECK(!error->message.empty());
    // The first bad line: everything before it reads without an error.
    Script before;
    FUZZ_CHECK(!parse_script(text.substr(0, LineStart(text, error->line)), before));
    return 0;
  }
  CheckRanges(script, lines);
  Script again;
  const std::string written = WrittenOut(script, lines);
  FUZZ_CHECK(!parse_script(written, again));
  FUZZ_CHECK(SameScript(script, again));
  return 0;
}
