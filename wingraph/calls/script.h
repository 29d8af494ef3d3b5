// The headless driver's input script: one message a line.
//   mouse X Y BUTTONS   the pointer at (X, Y) with the button/modifier bits
//   key CODE            a key with this character code (0..255)
//   wait N              N polls in which nothing happens (N up to LongestWait)
//   random V1 V2 ...    values that Random returns first, in order
//   held V1 V2 ...      answers (1 or 0) that InputHeld gives first, in order:
//                       a recorded session's, whose keys the display held
//   snap FILE.png       writes the visible page when the polls reach it
// Mouse and key messages joined on one line by ';' arrive together, in one
// poll. Blank lines and lines starting with # are ignored, and so is a
// UTF-8 byte order mark at the start.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The longest wait a line may ask for: an hour of frames at 60 a second.
// A longer quiet time is written as several lines.
constexpr std::int64_t LongestWait = 60 * 60 * 60;

// The longest line, and the most that is read of a script that is no
// regular file (a pipe, a device), which is read whole at the start.
constexpr std::size_t LongestScriptText = 8 << 20;

struct ScriptMessage {
  enum class Kind { Mouse, Key, Wait, Snap };
  Kind kind = Kind::Wait;
  int line = 0;                            // 1-based line number in the script
  bool with_previous = false;              // arrives in the same poll as the one before
  std::int32_t x = 0, y = 0, buttons = 0;  // Mouse
  std::int32_t code = 0;                   // Key
  std::int64_t count = 0;                  // Wait
  std::string file;                        // Snap
};

// A value of a random or held line.
struct ScriptValue {
  std::int64_t value;
  int line;
};

struct Script {
  std::vector<ScriptMessage> messages;  // mouse, key, wait and snap lines in order
  std::vector<ScriptValue> randoms;     // all random values in order
  std::vector<ScriptValue> helds;       // all held answers in order
};

struct ScriptError {
  int line;
  std::string message;
};

// Reads one line (without its end), the number-th: its messages and values
// are added to script.
std::optional<ScriptError> parse_line(std::string_view line, int number, Script& script);

// The error of a line longer than LongestScriptText.
ScriptError too_long(int number);

// Reads the whole script; the first malformed line is reported.
std::optional<ScriptError> parse_script(std::string_view text, Script& script);

// The lines of a script, one after another, read from a file where this
// reader stands (so that a long script is never held whole), or from text
// held in memory. A byte order mark before the first line is passed over.
class ScriptLines {
 public:
  ScriptLines() = default;
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;
  ~ScriptLines() { close(); }

  // False when the file cannot be opened.
  bool open(const std::string& path);
  void open_text(std::string_view text);
  void close();

  enum class Read { Line, End, TooLong, Failed };
  // The next line, without its end; number() is its number.
  Read next(std::string& line);
  int number() const { return number_; }

 private:
  std::FILE* file_ = nullptr;
  std::string_view text_;
  std::size_t position_ = 0;
  int number_ = 0;
};
