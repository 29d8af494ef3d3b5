/*
 * Writes files so that a reader sees either the old content or a whole new one. open chooses
 * between writing in place and writing a uniquely named temporary beside the target. In-place
 * writing is used for an existing non-regular path, or for any path when replace is false. commit
 * closes the file and renames the temporary over the target, and unlinks the temporary when either
 * step fails. abandon, which the destructor also calls, closes the file and deletes the temporary.
 * The expected order is open, writes to descriptor(), then one commit or abandon.
 */
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#if defined(_WIN32)
#include <windows.h>
#endif

#ifndef O_BINARY
// Where the platform lacks a flag it is defined as 0, so the flag sets below compile unchanged and
// add nothing.
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace {

bool rename_over(const std::string& from, const std::string& to) {
#if defined(_WIN32)
  // A plain rename on Windows fails when the target exists, so the replacing move is asked for
  // explicitly.
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  return ::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Opens a device, a terminal or a pipe where it is. Opening a pipe for
// writing waits for a reader, so it is tried without waiting: no reader is
// an error (ENXIO).
int open_in_place(const std::string& path) {
#if defined(O_NONBLOCK)
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // Once the pipe is open, O_NONBLOCK is cleared so that later writes block when the pipe is full
  // instead of failing with EAGAIN.
  if (descriptor >= 0) ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
#else
  return ::open(path.c_str(), O_WRONLY | O_BINARY);
#endif
}

}  // namespace

bool write_all(int descriptor, const char* data, std::size_t size, std::size_t& written) {
  written = 0;
  while (written < size) {
    // A write may take fewer bytes than asked. With size 10 and a first write of 6, the next call
    // starts at data+6 and asks for 4.
    const auto n = ::write(descriptor, data + written, static_cast<unsigned>(size - written));
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::open(const std::string& path, bool replace) {
  // Reopening first drops the earlier file and deletes its temporary.
  abandon();
  path_ = path;
  struct stat status {};
  // A missing path fails stat and is created below, as a regular file would be.
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    descriptor_ = open_in_place(path);
    return descriptor_ >= 0;
  }
  if (!replace) {
    descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_BINARY | O_CLOEXEC, 0666);
    return descriptor_ >= 0;
  }
  // The counter is shared by every AtomicFile, and with the pid it gives names such as
  // out.gif.1234-0.part.
  static std::atomic<int> made{0};
  for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
    temporary_ = path + "." + std::to_string(::getpid()) + "-" + std::to_string(made++) + ".part";
    descriptor_ = ::open(temporary_.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_BINARY | O_CLOEXEC, 0666);
    // O_EXCL reports a taken name as EEXIST, and only that error leads to a retry with the next
    // counter value.
    if (descriptor_ < 0 && errno != EEXIST) break;
  }
  // Clearing the name keeps abandon from unlinking a file this object never created.
  if (descriptor_ < 0) temporary_.clear();
  return descriptor_ >= 0;
}

bool AtomicFile::commit() {
  if (descriptor_ < 0) return false;
  const bool closed = ::close(descriptor_) == 0;
  descriptor_ = -1;
  if (temporary_.empty()) return closed;
  // A failed close can mean the data never reached the file, so the rename is skipped and the
  // target keeps its old content.
  const bool named = closed && rename_over(temporary_, path_);
  if (!named) ::unlink(temporary_.c_str());
  temporary_.clear();
  return named;
}

void AtomicFile::abandon() {
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void AtomicFile::commit_from_signal_handler() {
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  descriptor_ = -1;
  // This uses only close and rename, which POSIX allows in a signal handler.
  if (!temporary_.empty()) ::rename(temporary_.c_str(), path_.c_str());
}

bool write_file_atomically(const std::string& path, const void* data, std::size_t size) {
  AtomicFile file;
  std::size_t written = 0;
  // On failure the AtomicFile destructor runs abandon and removes the temporary.
  if (!file.open(path) ||
      !write_all(file.descriptor(), static_cast<const char*>(data), size, written))
    return false;
  return file.commit();
}

void report_write_faults_as_errors() {
#if defined(SIGPIPE)
  // With the signal ignored, write fails with EPIPE (or EFBIG for SIGXFSZ) instead.
  std::signal(SIGPIPE, SIG_IGN);
#endif
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
