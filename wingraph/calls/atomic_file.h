// Files that appear only complete: written under a temporary name beside
// their own (in the same folder, so on the same file system) and renamed to
// it once every byte is in. A path that names a device, a terminal or a pipe
// is written in place: it cannot be replaced, and it keeps no cut file.
#pragma once

#include <cstddef>
#include <string>

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { abandon(); }

  // False when the file cannot be made (errno says why). A pipe without a
  // reader is refused rather than waited for. Without replace, a regular
  // file is written in place too (emptied first), for a reader to follow it.
  bool open(const std::string& path, bool replace = true);
  bool is_open() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  // Whether the path is replaced by a rename at the end (a regular file).
  bool replaces() const { return !temporary_.empty(); }

  // Closes the file and gives it its name; false when the data did not all
  // reach it, and then nothing is left under either name.
  bool commit();
  // Closes the file and removes the temporary one.
  void abandon();
  // commit with calls a signal handler may make; nothing is checked.
  void commit_from_signal_handler();

 private:
  int descriptor_ = -1;
  std::string path_;
  std::string temporary_;  // empty when written in place
};

// Writes all of data; false when the file did not take it all, with written
// telling how much it took.
bool write_all(int descriptor, const char* data, std::size_t size, std::size_t& written);

// The whole file in one go; false when it could not be written.
bool write_file_atomically(const std::string& path, const void* data, std::size_t size);

// A write to a pipe whose reader is gone, or beyond the file size limit,
// fails with an error that its writer reports, instead of a signal that ends
// the program without a word.
void report_write_faults_as_errors();
