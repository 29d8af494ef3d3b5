/*
 * Shows the visible page at most about once per period. flip paces the loop to a frame schedule
 * that start sets up, and start must come first. stale_ marks a picture drawn but not shown. A
 * poll presents it once a period has passed since the last show. A quiet poll otherwise sleeps for
 * input, cut short when the stale picture falls due.
 */
#include "paced_driver.h"

void PacedDriver::start(std::chrono::microseconds period) {
  period_ = period;
  next_frame_ = now();
}

void PacedDriver::present(const Page& visible) {
  last_shown_ = now();
  stale_ = false;
  show(visible);
}

void PacedDriver::flip(const Page& visible) {
  present(visible);
  wait_for_frame(next_frame_);
  const Clock::time_point woken = now();
  // A loop that fell behind starts a new schedule instead of catching up.
  next_frame_ = next_frame_ + period_ < woken ? woken + period_ : next_frame_ + period_;
  // The polls just after a flip or delay count as busy, so they do not sleep.
  paced_polls_ = PacedPolls;
}

void PacedDriver::poll(Input& input, const Page& visible, bool drawn) {
  const bool any = take(input, visible);
  if (drawn) stale_ = true;
  if (stale_ && now() - last_shown_ >= period_) present(visible);
  int wait = 0;
  if (any || drawn || paced_polls_ > 0)
    idle_.busy();
  else
    wait = idle_.quiet(input);
  if (wait > 0) {
    if (stale_) wait = IdleWait::until(last_shown_ + period_, now(), wait);
    wait_for_input(wait, false);
    if (take(input, visible)) idle_.busy();
  } else {
    after_unwaited_poll(input, visible);
  }
  idle_.polled(input);
  if (paced_polls_ > 0) --paced_polls_;
}

void PacedDriver::wait_for_key(Input& input, const Page& visible, bool drawn) {
  if (drawn) stale_ = true;
  take(input, visible);
  while (!input.key_waiting()) {
    if (stale_) present(visible);
    // Shows any stale picture at least every LongestMs while no key comes.
    wait_for_input(IdleWait::LongestMs, true);
    take(input, visible);
  }
}

void PacedDriver::delay(std::uint32_t milliseconds) {
  sleep(milliseconds);
  paced_polls_ = PacedPolls;
}
