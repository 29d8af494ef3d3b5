/*
 * Builds one trace line per graphics call: a TraceLine starts its text only when tracing is on,
 * its appenders add to it, and its destructor adds it, ended by a newline, to the one LineFile
 * that all lines share. Whether tracing is on is settled at the first call of tracing and kept.
 */
#include "trace.h"

#include <cstdio>
#include <string>

#include "line_file.h"
#include "session_files.h"

namespace {

LineFile& trace_file() {
  static LineFile trace;
  return trace;
}

}  // namespace

bool tracing() {
  static const bool on = [] {
    // The trace would destroy a script or recording of the same name.
    check_session_files();
    return trace_file().open("WINGRAPH_TRACE", "the trace file", false);
  }();
  return on && trace_file().is_open();
}

void flush_trace() { trace_file().flush(); }

TraceLine::TraceLine(std::string_view call) {
  // An empty line_ marks a call that is not traced, so each appender returns at once and the
  // destructor writes nothing.
  if (tracing()) line_ = call;
}

TraceLine& TraceLine::arg(std::int64_t value) {
  // Appended piece by piece: g++ 12 at -O3 warns wrongly about " " + text.
  if (line_.empty()) return *this;
  line_ += ' ';
  line_ += std::to_string(value);
  return *this;
}

TraceLine& TraceLine::text(std::string_view value) {
  if (line_.empty()) return *this;
  line_ += " \"";
  for (unsigned char c : value) {
    if (c == '"' || c == '\\') {
      line_ += '\\';
      line_ += static_cast<char>(c);
    } else if (c < 32 || c >= 127) {
      // Five bytes hold the four characters of \xNN and the terminator; byte 10 is written \x0A.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      line_ += escaped;
    } else {
      line_ += static_cast<char>(c);
    }
  }
  line_ += '"';
  return *this;
}

TraceLine& TraceLine::colour(std::uint32_t rgb) {
  if (line_.empty()) return *this;
  char hex[9];
  std::snprintf(hex, sizeof hex, " #%06X", rgb & 0xFFFFFFu);
  line_ += hex;
  return *this;
}

TraceLine& TraceLine::result(std::int64_t value) {
  if (!line_.empty()) line_ += " -> " + std::to_string(value);
  return *this;
}

TraceLine::~TraceLine() {
  if (line_.empty()) return;
  line_ += '\n';
  trace_file().add(line_);
}
