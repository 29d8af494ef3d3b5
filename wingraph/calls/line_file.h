// An output of whole lines, the trace's or the recording's. Lines are
// gathered in a buffer and written with one call each time it fills, so that
// a run ended by Ctrl+C, a termination request or a hang-up has every line
// up to its last; a write that the file does not take whole (a full disk) is
// cut back to the last whole line, and the run ends with a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "atomic_file.h"

// The handler of Ctrl+C, a termination request and a hang-up while line
// files are open: it writes their held lines, then lets the signal end the
// program as it would.
extern "C" void write_line_files_and_end(int signal);

class LineFile {
 public:
  static constexpr std::size_t BufferSize = 1 << 16;
  static constexpr std::size_t LongestPending = 40;

  LineFile() = default;
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;
  // At the program's end: what is held is written, and the file closed.
  ~LineFile() { close(); }

  // Opens the file that the setting names, if it is set and not empty; what
  // names it in messages ("the trace file"). With replace_at_close the file
  // is written under a temporary name and appears when it is closed. A path
  // that cannot be written, or is no regular file, terminal or pipe that the
  // program was handed, ends the run with status 2 before anything is written.
  bool open(const char* setting, std::string_view what, bool replace_at_close);
  bool is_open() const { return descriptor_ >= 0; }
  const std::string& path() const { return path_; }

  // A whole line, with its '\n'.
  void add(std::string_view line);
  // A line that stands for what happened since the last one added (a count
  // of quiet polls), written only when a signal ends the run before the next.
  void set_pending(std::string_view line);
  // Writes the lines held.
  void flush();
  // Writes the lines held and closes the file.
  void close();

 private:
  friend void ::write_line_files_and_end(int);
  bool write_held();
  void write_from_signal_handler();
  [[noreturn]] void broken();

  AtomicFile file_;           // when it replaces the path, or writes a pipe or terminal
  int descriptor_ = -1;       // the file written
  bool truncatable_ = false;  // a regular file written in place
  std::string path_, what_;
  long long whole_ = 0;  // bytes of whole lines the file has taken
  char buffer_[BufferSize];
  volatile std::size_t held_ = 0;  // whole lines in buffer_, not written yet
  char pending_[LongestPending];
  volatile std::size_t pending_size_ = 0;
};
