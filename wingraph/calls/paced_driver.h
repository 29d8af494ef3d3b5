// The pacer: when a window driver shows the visible page and when it
// waits, the same for every platform. A flip shows the page at once and
// then waits for the display's next frame: shown while the page just drawn
// is still in the cache, and a frame sooner after the input it answers.
// The polls of a frame loop between two flips (its mouse sample and key
// check), or after a Delay, are paced by those and do not wait as well;
// any other poll that finds nothing new waits for input (IdleWait), cut
// short when a picture drawn on the visible page is due on screen. A
// picture drawn on the visible page is shown at most once a frame, and
// before any wait.
#pragma once

#include <chrono>
#include <cstdint>

#include "driver.h"
#include "idle_wait.h"

class PacedDriver : public Driver {
 public:
  using Clock = std::chrono::steady_clock;
  // A frame loop polls twice between two flips (the mouse, then the keys).
  static constexpr int PacedPolls = 2;

  void flip(const Page& visible) final;
  void poll(Input& input, const Page& visible, bool drawn) final;
  void wait_for_key(Input& input, const Page& visible, bool drawn) final;
  void delay(std::uint32_t milliseconds) final;

 protected:
  // From the platform, at open: the display's refresh period, and frames
  // counted from now.
  void start(std::chrono::microseconds period);

  // What the platform does for the pacer. Shows the page (what changed).
  virtual void show(const Page& visible) = 0;
  // Hands the input that has arrived to input; true when there was any.
  virtual bool take(Input& input, const Page& visible) = 0;
  // Returns when input arrives or the time has passed; for_key when the
  // program waits for a key and nothing else (the wait is ended by input
  // alone, never by the time).
  virtual void wait_for_input(int milliseconds, bool for_key) = 0;
  // Returns at due, or at the display's next frame where the platform
  // tells it.
  virtual void wait_for_frame(Clock::time_point due) = 0;
  // A Delay.
  virtual void sleep(std::uint32_t milliseconds) = 0;
  // After a poll that did not wait: a platform that must be given a turn
  // now and then (a browser) takes it here.
  virtual void after_unwaited_poll(Input& /*input*/, const Page& /*visible*/) {}
  virtual Clock::time_point now() const { return Clock::now(); }

 private:
  void present(const Page& visible);

  std::chrono::microseconds period_{16'667};
  Clock::time_point next_frame_;
  Clock::time_point last_shown_;
  bool stale_ = false;   // the visible page changed since it was last shown
  int paced_polls_ = 0;  // of those after the last flip or Delay, still to come
  IdleWait idle_;
};
