// The desktop window on Windows: the visible page shown at the display's
// pace, mouse and keys handed over by the input rule.
#include <windows.h>

#include <algorithm>
#include <chrono>

#include "driver.h"
#include "idle_wait.h"
#include "window_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

void sleep_until(Clock::time_point when) {
  auto now = Clock::now();
  if (when > now)
    Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(when - now).count()));
}

class Win32Driver final : public Driver {
 public:
  std::string open(std::string_view title) override {
    if (std::string why = window_.open(title); !why.empty()) return why;
    // Sleeps and waits of a millisecond or two last that long, not a tick.
    timeBeginPeriod(1);
    period_ = window_.refresh_period();
    next_frame_ = Clock::now();
    return {};
  }

  void close() override {
    window_.close();
    timeEndPeriod(1);
  }

  // One flip per refresh, by a steady clock at the display's rate.
  void flip(const Page& visible) override {
    sleep_until(next_frame_);
    auto now = Clock::now();
    next_frame_ = next_frame_ + period_ < now ? now + period_ : next_frame_ + period_;
    present(visible);
    paused_ = true;
  }

  void poll(Input& input, const Page& visible, bool drawn) override {
    bool any = window_.take(input);
    if (drawn) stale_ = true;
    if (stale_ && Clock::now() - last_present_ >= period_) present(visible);
    // A loop that flips or delays is paced by that; only other quiet polls
    // wait for input.
    if (any || drawn || paused_) {
      idle_.busy();
    } else if (int ms = idle_.quiet(input); ms > 0) {
      if (stale_) ms = IdleWait::until(last_present_ + period_, ms);
      window_.wait(ms);
      if (window_.take(input)) idle_.busy();
    }
    idle_.polled(input);
    paused_ = false;
  }

  void wait_for_key(Input& input, const Page& visible, bool drawn) override {
    if (drawn) stale_ = true;
    window_.take(input);
    while (!input.key_waiting()) {
      if (stale_) present(visible);
      window_.wait(IdleWait::LongestMs);
      window_.take(input);
    }
  }

  void delay(std::uint32_t milliseconds) override {
    Sleep(milliseconds);
    paused_ = true;
  }

 private:
  void present(const Page& visible) {
    last_present_ = Clock::now();
    stale_ = false;
    window_.show(visible);
  }

  WindowThread window_;
  std::chrono::microseconds period_{16'667};
  Clock::time_point next_frame_;
  Clock::time_point last_present_;
  bool stale_ = false;   // the visible page changed since it was last shown
  bool paused_ = false;  // a flip or a delay happened since the last poll
  IdleWait idle_;
};

}  // namespace

extern const DriverEntry win32_driver{
    "win32", true, []() -> std::unique_ptr<Driver> { return std::make_unique<Win32Driver>(); }};
