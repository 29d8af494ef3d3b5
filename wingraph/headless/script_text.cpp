/*
 * Checks a script once at load time and then serves it to readers that each walk it at their own
 * pace. ScriptText::load stats the path, reads a script that is not a regular file whole into
 * memory, and parses every line so a bad one ends the run with status 2 before anything runs. Each
 * ScriptReader opens its own ScriptLines through ScriptText::start and so needs a loaded
 * ScriptText. It keeps only the current parsed line and hands out its messages or values by the
 * index next_.
 */
#include "script_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if !defined(_WIN32)
#include <poll.h>
#endif

#include "device.h"
#include "printable_excerpt.h"

namespace {

[[noreturn]] void unreadable(const std::string& shown, int error) {
  fail(2, "cannot read the script " + shown + ": " + std::strerror(error));
}

// The whole text of a script that is no regular file, at most
// LongestScriptText bytes. A writer that sends nothing for
// QuietestScriptSeconds (or never comes) ends the run.
std::string read_whole(const std::string& path, const std::string& shown) {
#if defined(_WIN32)
  // O_BINARY keeps the bytes as they are, with no CR/LF translation.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_BINARY);
#else
  // Not waiting here for a writer of a FIFO: the wait below has a limit.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
#endif
  if (descriptor < 0) unreadable(shown, errno);
  std::string text;
  char buffer[1 << 16];
  for (;;) {
#if !defined(_WIN32)
    pollfd ready{descriptor, POLLIN, 0};
    // Waits at most QuietestScriptSeconds for data; an interrupted wait is retried, and a wait
    // that times out ends the run.
    const int events = ::poll(&ready, 1, QuietestScriptSeconds * 1000);
    if (events < 0 && errno == EINTR) continue;
    if (events < 0) unreadable(shown, errno);
    if (events == 0)
      fail(2, "the script " + shown + " sent nothing for " + std::to_string(QuietestScriptSeconds) +
                  " s: its writer must send every line and close it");
#endif
    const auto n = ::read(descriptor, buffer, sizeof buffer);
    // The descriptor is non-blocking, so a read with no data yet gives EAGAIN and goes back to
    // poll.
    if (n < 0 && errno == EAGAIN) continue;
    if (n < 0) unreadable(shown, errno);
    // A read of zero bytes means the writer has closed its end.
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // The limit is checked after each append, so the text may grow by up to one 64 KiB buffer past
    // it before the run ends.
    if (text.size() > LongestScriptText)
      fail(2, "the script " + shown + " is no regular file and larger than " +
                  std::to_string(LongestScriptText >> 20) + " MiB");
  }
  ::close(descriptor);
  return text;
}

}  // namespace

void ScriptText::load(const std::string& path) {
  path_ = path;
  shown_ = printable_excerpt(path);
  whole_.reset();
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) unreadable(shown_, errno);
  // Only a script that is not a regular file is kept whole; a regular file is reopened by each
  // reader.
  if (!S_ISREG(status.st_mode)) whole_ = read_whole(path, shown_);
  ScriptLines lines;
  if (!start(lines)) unreadable(shown_, errno);
  Script line;
  for (std::string text;;) {
    const ScriptLines::Read read = lines.next(text);
    if (read == ScriptLines::Read::End) break;
    if (read == ScriptLines::Read::Failed) unreadable(shown_, errno);
    std::optional<ScriptError> error = read == ScriptLines::Read::TooLong
                                           ? too_long(lines.number())
                                           : parse_line(text, lines.number(), line);
    if (error) fail(2, shown_ + ":" + std::to_string(error->line) + ": " + error->message);
    // Reset so that the next line's parse does not add to this line's lists.
    line = Script{};
  }
}

bool ScriptText::start(ScriptLines& lines) const {
  if (whole_) {
    lines.open_text(*whole_);
    return true;
  }
  return lines.open(path_);
}

void ScriptReader::start(const ScriptText& text, Wants wants) {
  text_ = &text;
  wants_ = wants;
  line_ = Script{};
  next_ = 0;
  if (!text.start(lines_)) fail(2, "cannot read the script " + text.shown_name());
}

std::size_t ScriptReader::waiting() const {
  switch (wants_) {
    case Wants::Messages:
      return line_.messages.size();
    case Wants::Randoms:
      return line_.randoms.size();
    case Wants::Helds:
      return line_.helds.size();
  }
  return 0;
}

bool ScriptReader::read_line() {
  std::string text;
  // Lines that give nothing this reader wants are skipped, so a Messages reader passes over a line
  // that holds only random values.
  while (next_ >= waiting()) {
    line_ = Script{};
    next_ = 0;
    const ScriptLines::Read read = lines_.next(text);
    if (read == ScriptLines::Read::End) return false;
    if (read != ScriptLines::Read::Line)
      fail(2, "cannot read the script " + text_->shown_name() + " at line " +
                  std::to_string(lines_.number()));
    if (auto error = parse_line(text, lines_.number(), line_))
      fail(2, text_->shown_name() + ":" + std::to_string(error->line) + ": " + error->message);
  }
  return true;
}

const ScriptMessage* ScriptReader::message() {
  // Before start, text_ is null and the reader behaves as if the script had ended.
  if (text_ == nullptr || !read_line()) return nullptr;
  return &line_.messages[next_];
}

std::optional<ScriptValue> ScriptReader::take_value() {
  if (text_ == nullptr || !read_line()) return std::nullopt;
  return (wants_ == Wants::Randoms ? line_.randoms : line_.helds)[next_++];
}
