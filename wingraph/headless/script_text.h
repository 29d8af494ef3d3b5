// The headless driver's script, read as it is used: a regular file by
// readers that each stand at their own line (the messages, the random values,
// the held answers), so that a script of any length takes little memory; a
// pipe, a FIFO or a device, which can be read only once, whole at the start.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "script.h"

// How long a script that is no regular file may send nothing before the run
// ends: its writer has to send its lines and close it within this time.
constexpr int QuietestScriptSeconds = 10;

class ScriptText {
 public:
  // Reads the script through once; a script that cannot be read, or has a
  // bad line, ends the run with status 2, naming the line.
  void load(const std::string& path);
  // The script's name for messages.
  const std::string& shown_name() const { return shown_; }
  // Puts lines at the script's first line; false when it cannot be read.
  bool start(ScriptLines& lines) const;

 private:
  std::string path_, shown_;
  std::optional<std::string> whole_;  // the text of a script that is no regular file
};

// One reader of a script, which keeps of each line only what it wants.
class ScriptReader {
 public:
  enum class Wants { Messages, Randoms, Helds };
  void start(const ScriptText& text, Wants wants);
  // The next message, or nullptr at the script's end.
  const ScriptMessage* message();
  void take_message() { ++next_; }
  // The next value, or none at the script's end.
  std::optional<ScriptValue> take_value();

 private:
  std::size_t waiting() const;
  bool read_line();

  const ScriptText* text_ = nullptr;
  Wants wants_ = Wants::Messages;
  ScriptLines lines_;
  Script line_;  // what the last line read gave
  std::size_t next_ = 0;
};
