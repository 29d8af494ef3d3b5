// The desktop window on Windows: the visible page shown at the display's
// pace, mouse and keys handed over by the input rule.
#include <windows.h>

#include <chrono>

#include "paced_driver.h"
#include "window_thread.h"

namespace {

class Win32Driver final : public PacedDriver {
 public:
  std::string open(std::string_view title) override {
    if (std::string why = window_.open(title); !why.empty()) return why;
    // Sleeps and waits of a millisecond or two last that long, not a tick.
    timeBeginPeriod(1);
    start(window_.refresh_period());
    return {};
  }

  void close() override {
    window_.close();
    timeEndPeriod(1);
  }

 private:
  void show(const Page& visible) override { window_.show(visible); }

  bool take(Input& input, const Page&) override { return window_.take(input); }

  void wait_for_input(int milliseconds, bool) override { window_.wait(milliseconds); }

  void wait_for_frame(Clock::time_point due) override {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now());
    if (left.count() > 0) Sleep(static_cast<DWORD>(left.count()));
  }

  void sleep(std::uint32_t milliseconds) override { Sleep(milliseconds); }

  WindowThread window_;
};

}  // namespace

extern const DriverEntry win32_driver{
    "win32", true, []() -> std::unique_ptr<Driver> { return std::make_unique<Win32Driver>(); }};
