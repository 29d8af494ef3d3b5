// The input a window has received and the program has not taken yet, and
// the one rule by which every driver hands it over:
// - a key is there for KeyPressed and ReadKey at the first input check after
//   it arrived, whatever mouse input came before it;
// - every button change reaches a mouse sample (GetMouseX) of its own, in
//   order, so a press and its release that arrive together are seen as
//   pressed by one sample and released by the next;
// - pointer motion between two button changes collapses to its last
//   position, and a program that never samples the mouse pays nothing for it;
// - outside the drawing area (on the bars, beyond the window while a drag
//   holds the pointer) a message counts only where it releases a button: the
//   release reaches the program where the pointer last was inside, so a drag
//   that ends off the picture still ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bounded_queue.h"
#include "keys.h"
#include "viewport.h"

struct MouseSample {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t buttons = 0;

  friend bool operator==(const MouseSample&, const MouseSample&) = default;
};

// Told of every message as it arrives, for recording a session.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void mouse_message(const MouseSample& mouse) = 0;
  virtual void key(char code) = 0;
};

class Input {
 public:
  // Keys typed and not read yet: beyond this the newest are dropped, as a
  // full type-ahead buffer does.
  static constexpr std::size_t KeyCapacity = 65536;
  // Button changes not sampled yet: beyond this a new change replaces the
  // newest one waiting, so memory stays bounded under any flood.
  static constexpr std::size_t MouseCapacity = 4096;

  // From the drivers.
  void mouse_message(const MouseSample& mouse);
  // The pointer over a pixel of the window, inside the drawing area or not,
  // with the button and modifier bits.
  void pointer_message(const AreaPixel& pixel, std::int16_t buttons);
  void key(char code);
  // A key without a character: its one code, or its two extended codes when
  // the program asked for them.
  void key(NamedKey key);

  // From the graphics calls: keys without a character come extended until
  // the window closes.
  void extend_keys() { extended_keys_ = true; }

  // From the graphics calls.
  bool key_waiting() const { return !keys_.empty(); }
  char take_key();
  // Moves on to the next mouse state waiting, if any, and gives it.
  const MouseSample& sample_mouse();
  // The state the last sample gave.
  const MouseSample& mouse() const { return current_; }
  // The state of the newest mouse message, sampled or not.
  const MouseSample& newest_mouse() const { return pending_.empty() ? current_ : pending_.back(); }

  std::size_t keys_waiting() const { return keys_.size(); }
  std::size_t mouse_states_waiting() const { return pending_.size(); }

  void observe(InputObserver* observer) { observer_ = observer; }

 private:
  BoundedQueue<char, KeyCapacity> keys_;
  BoundedQueue<MouseSample, MouseCapacity> pending_;  // newer than current_, oldest first
  MouseSample current_;
  InputObserver* observer_ = nullptr;
  bool extended_keys_ = false;
};
