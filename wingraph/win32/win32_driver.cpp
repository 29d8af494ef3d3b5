// The desktop window on Windows: the visible page shown at the display's
// pace, mouse and keys handed over by the input rule.
#include <windows.h>

#include <algorithm>
#include <chrono>

#include "driver.h"
#include "window_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long an input poll that finds nothing new may wait for a message, so
// a program that only polls does not keep a core busy: 1 ms at first, twice
// as long with every further quiet poll, at most 8 ms (half a refresh), so
// that a click or a key still reaches a waiting program at once.
constexpr int FirstIdleWaitMs = 1;
constexpr int LongestIdleWaitMs = 8;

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
    flipped_ = true;
  }

  void poll(Input& input, const Page& visible, bool drawn) override {
    bool any = window_.take(input);
    if (drawn) stale_ = true;
    if (stale_ && Clock::now() - last_present_ >= period_) present(visible);
    if (any || drawn || flipped_) {
      idle_wait_ms_ = FirstIdleWaitMs;
    } else {
      window_.wait(idle_wait_ms_);
      window_.take(input);
      idle_wait_ms_ = std::min(2 * idle_wait_ms_, LongestIdleWaitMs);
    }
    flipped_ = false;
  }

  void wait_for_key(Input& input, const Page& visible, bool drawn) override {
    if (drawn) stale_ = true;
    window_.take(input);
    while (!input.key_waiting()) {
      if (stale_) present(visible);
      window_.wait(100);
      window_.take(input);
    }
  }

  void delay(std::uint32_t milliseconds) override { Sleep(milliseconds); }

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
  bool stale_ = false;    // the visible page changed since it was last shown
  bool flipped_ = false;  // a flip happened since the last poll
  int idle_wait_ms_ = FirstIdleWaitMs;
};

}  // namespace

extern const DriverEntry win32_driver{
    "win32", true, []() -> std::unique_ptr<Driver> { return std::make_unique<Win32Driver>(); }};
