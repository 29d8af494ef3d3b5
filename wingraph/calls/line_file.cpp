#include "line_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/sysmacros.h>
#endif

#include "device.h"
#include "printable_excerpt.h"

namespace {

// The line files open now, written out by a signal that ends the run.
constexpr int MostFiles = 4;
LineFile* volatile open_files[MostFiles] = {};

#if !defined(_WIN32)
// Whether one of the program's own descriptors is this file: a pipe that its
// caller made and handed over (as /dev/stdout or /dev/fd/N name it).
bool held_by_the_program(const struct stat& file) {
  for (int descriptor = 0; descriptor < 1024; ++descriptor) {
    struct stat held {};
    if (::fstat(descriptor, &held) == 0 && held.st_dev == file.st_dev && held.st_ino == file.st_ino)
      return true;
  }
  return false;
}

bool terminal(const struct stat& file) {
#if defined(__linux__)
  // The consoles and serial lines, /dev/tty and the console, the
  // pseudo-terminals of terminal windows.
  const unsigned int major_number = major(file.st_rdev);
  return major_number == 4 || major_number == 5 || (major_number >= 136 && major_number <= 143);
#else
  (void)file;
  return false;
#endif
}

// Empty when lines may go to the path: a regular file (or none yet), a
// terminal, or a pipe the program holds; else why not. A FIFO nobody reads
// would hold the program up for ever, and a device or folder takes no lines.
std::string unfit_for_lines(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0 || S_ISREG(file.st_mode)) return {};
  if (S_ISCHR(file.st_mode) && terminal(file)) return {};
  if ((S_ISFIFO(file.st_mode) || S_ISSOCK(file.st_mode)) && held_by_the_program(file)) return {};
  return "it is no regular file, terminal, or pipe the program was given";
}
#else
std::string unfit_for_lines(const std::string&) { return {}; }
#endif

void end_with_the_line_files_written() {
  for (int signal : {SIGINT, SIGTERM
#ifdef SIGHUP
                     ,
                     SIGHUP
#endif
       }) {
    if (std::signal(signal, write_line_files_and_end) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

}  // namespace

extern "C" void write_line_files_and_end(int signal) {
  for (LineFile* file : open_files)
    if (file != nullptr) file->write_from_signal_handler();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

bool LineFile::open(const char* setting, std::string_view what, bool replace_at_close) {
  const char* name = std::getenv(setting);
  if (name == nullptr || *name == '\0') return false;
  path_ = name;
  what_ = what;
  report_write_faults_as_errors();
  const std::string why = unfit_for_lines(path_);
  if (!why.empty()) fail(2, "cannot write " + what_ + " " + printable_excerpt(path_) + ": " + why);
  if (!file_.open(path_, replace_at_close))
    fail(2, "cannot write " + what_ + " " + printable_excerpt(path_) + ": " + std::strerror(errno));
  descriptor_ = file_.descriptor();
  static bool handlers = false;
  if (!handlers) end_with_the_line_files_written();
  handlers = true;
  for (LineFile* volatile& slot : open_files) {
    if (slot == nullptr) {
      slot = this;
      break;
    }
  }
  return true;
}

void LineFile::add(std::string_view line) {
  if (descriptor_ < 0) return;
  pending_size_ = 0;
  if (held_ + line.size() > BufferSize && !write_held()) broken();
  if (line.size() > BufferSize) {  // nothing is held now
    std::size_t written = 0;
    if (!write_all(descriptor_, line.data(), line.size(), written)) broken();
    whole_ += static_cast<long long>(line.size());
    return;
  }
  std::memcpy(buffer_ + held_, line.data(), line.size());
  held_ = held_ + line.size();
}

void LineFile::set_pending(std::string_view line) {
  pending_size_ = 0;
  if (line.size() > LongestPending) return;
  std::memcpy(pending_, line.data(), line.size());
  pending_size_ = line.size();
}

bool LineFile::write_held() {
  const std::size_t size = held_;
  held_ = 0;
  std::size_t written = 0;
  const bool whole = write_all(descriptor_, buffer_, size, written);
  if (whole) {
    whole_ += static_cast<long long>(size);
    return true;
  }
  // The lines that went in whole stay; the one cut short goes.
  std::size_t kept = written;
  while (kept > 0 && buffer_[kept - 1] != '\n') --kept;
  whole_ += static_cast<long long>(kept);
  return false;
}

void LineFile::flush() {
  if (descriptor_ >= 0 && !write_held()) broken();
}

void LineFile::close() {
  if (descriptor_ < 0) return;
  flush();
  for (LineFile* volatile& slot : open_files)
    if (slot == this) slot = nullptr;
  const bool closed = file_.commit();
  descriptor_ = -1;
  if (!closed) fail(2, "cannot write " + what_ + " " + printable_excerpt(path_));
}

void LineFile::write_from_signal_handler() {
  if (descriptor_ < 0) return;
  std::size_t written = 0;
  if (write_all(descriptor_, buffer_, held_, written) && pending_size_ > 0)
    write_all(descriptor_, pending_, pending_size_, written);
  file_.commit_from_signal_handler();
}

// A full disk, for one: the file keeps its whole lines (a file that was to
// replace its path is removed), nothing more goes there, and the run ends.
void LineFile::broken() {
  const int error = errno;
  for (LineFile* volatile& slot : open_files)
    if (slot == this) slot = nullptr;
  // Cuts a file written in place (a pipe or terminal refuses, which is
  // fine); when even this fails, the message still says what happened.
  if (!file_.replaces()) {
    [[maybe_unused]] const int cut = ::ftruncate(descriptor_, whole_);
  }
  file_.abandon();
  descriptor_ = -1;
  fail(2, "cannot write " + what_ + " " + printable_excerpt(path_) + ": " + std::strerror(error));
}
