#include "trace.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device.h"

namespace {

// Lines are gathered in a buffer of whole lines and written with one call
// each time it fills: a run ended by Ctrl+C or a termination request has
// every line up to its last call. A kill that cannot be caught may still cut
// the last write short, as the system stops a write between pages for it.
struct TraceFile {
  static constexpr std::size_t BufferSize = 1 << 16;

  std::FILE* file = nullptr;
  int descriptor = -1;
  std::string path;
  char buffer[BufferSize];
  volatile std::size_t held = 0;  // whole lines in buffer, not written yet

  TraceFile() {
    const char* name = std::getenv("WINGRAPH_TRACE");
    if (name == nullptr || *name == '\0') return;
    path = name;
    file = std::fopen(name, "wb");
    if (file == nullptr) {
      const std::string_view program = program_name();
      std::fprintf(stderr, "%.*s: cannot write the trace file %s\n",
                   static_cast<int>(program.size()), program.data(), name);
      std::exit(2);
    }
    descriptor = fileno(file);
  }
  ~TraceFile() {
    if (file == nullptr) return;
    write_held();
    std::fclose(file);
  }

  // False when the file did not take all of it.
  static bool write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
      const auto written = ::write(descriptor, data, size);
      if (written <= 0) return false;
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return true;
  }

  bool write_held() {
    const std::size_t size = held;
    held = 0;
    return write_all(descriptor, buffer, size);
  }

  bool append(const std::string& line) {
    if (held + line.size() > BufferSize && !write_held()) return false;
    if (line.size() > BufferSize) return write_all(descriptor, line.data(), line.size());
    std::memcpy(buffer + held, line.data(), line.size());
    held = held + line.size();
    return true;
  }
};

TraceFile& trace_file() {
  static TraceFile trace;
  return trace;
}

// Writes the held lines, then lets the signal end the program as it would.
extern "C" void write_trace_and_end(int signal) {
  TraceFile& trace = trace_file();
  TraceFile::write_all(trace.descriptor, trace.buffer, trace.held);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void end_with_the_trace_written() {
  for (int signal : {SIGINT, SIGTERM
#ifdef SIGHUP
                     ,
                     SIGHUP
#endif
       }) {
    if (std::signal(signal, write_trace_and_end) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

// A full disk, for one: nothing more goes there, and the run ends.
[[noreturn]] void trace_broken(TraceFile& trace) {
  std::fclose(trace.file);
  trace.file = nullptr;
  fail(2, "cannot write the trace file " + trace.path);
}

}  // namespace

bool tracing() {
  static const bool on = [] {
    if (trace_file().file == nullptr) return false;
    end_with_the_trace_written();
    return true;
  }();
  return on && trace_file().file != nullptr;
}

void flush_trace() {
  TraceFile& trace = trace_file();
  if (trace.file == nullptr) return;
  if (!trace.write_held()) trace_broken(trace);
}

TraceLine::TraceLine(std::string_view call) {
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
  TraceFile& trace = trace_file();
  if (trace.file != nullptr && !trace.append(line_)) trace_broken(trace);
}
