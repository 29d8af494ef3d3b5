// The headless driver's input script: one message a line.
//   mouse X Y BUTTONS   the pointer at (X, Y) with the button/modifier bits
//   key CODE            a key with this character code (0..255)
//   wait N              N polls in which nothing happens
//   random V1 V2 ...    values that Random returns first, in order
//   held V1 V2 ...      answers (1 or 0) that InputHeld gives first, in order:
//                       a recorded session's, whose keys the display held
//   snap FILE.png       writes the visible page when the polls reach it
// Mouse and key messages joined on one line by ';' arrive together, in one
// poll. Blank lines and lines starting with # are ignored, and so is a
// UTF-8 byte order mark at the start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input.h"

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

// One poll's worth of a script from message next on: a turn of a wait line
// (waited counts them), or the mouse and key messages of one line, handed to
// input. next must be before the end.
void play_poll(const Script& script, std::size_t& next, std::int64_t& waited, Input& input);

// Reads the whole script; the first malformed line is reported.
std::optional<ScriptError> parse_script(std::string_view text, Script& script);

// Script bytes fit to be shown in a message: control and non-ASCII bytes as
// \xNN, and cut with "..." beyond a few dozen characters.
std::string printable_excerpt(std::string_view bytes);
