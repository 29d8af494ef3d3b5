// How long an input poll that finds nothing new lets a program sleep, for
// the drivers whose waits end at once when input comes: a program that only
// polls (a menu, a loop waiting for clicks) should not keep a core busy, and
// should not be kept asleep while input it has begun to read is waiting.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "input.h"

class IdleWait {
 public:
  // 1 ms at first, twice as long with every further quiet poll, at most as
  // long as a wait for a key lasts at a time.
  static constexpr int FirstMs = 1;
  static constexpr int LongestMs = 100;

  // A poll that took new input, drew, or that a flip or a Delay paces: the
  // next quiet poll starts again from FirstMs.
  void busy() { wait_ms_ = FirstMs; }

  // A poll that found nothing new: how long it may wait for input. 0 while
  // the program is reading input that is still waiting (it has read some
  // since the last poll): a click whose press and release came together is
  // sampled at once, not after a sleep in which later motion would move the
  // release. A program that reads none of what waits (only keys, with a
  // click waiting) still sleeps.
  int quiet(const Input& input) {
    const std::size_t waiting = unread(input);
    if (waiting > 0 && waiting < unread_after_poll_) return 0;
    const int ms = wait_ms_;
    wait_ms_ = std::min(2 * wait_ms_, LongestMs);
    return ms;
  }

  // At the end of every poll.
  void polled(const Input& input) { unread_after_poll_ = unread(input); }

  // A wait of ms from now cut short at due (a picture drawn and not shown
  // yet), to the whole millisecond, at least 1.
  static int until(std::chrono::steady_clock::time_point due,
                   std::chrono::steady_clock::time_point now, int ms) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now);
    return std::clamp(static_cast<int>(left.count()), 1, ms);
  }

 private:
  static std::size_t unread(const Input& input) {
    return input.mouse_states_waiting() + input.keys_waiting();
  }

  int wait_ms_ = FirstMs;
  std::size_t unread_after_poll_ = 0;
};
