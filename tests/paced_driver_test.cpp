// The pacer's rules, run against a driver whose platform only writes down
// what it is asked to do, on a clock of its own: a flip shows and then
// waits; the two polls of a frame loop after a flip, or after a Delay, do
// not wait; other quiet polls wait longer each time; a picture drawn on the
// visible page is shown once a frame has passed, a wait cut short to then;
// ReadKey shows the picture before it waits.
#include "paced_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

class RecordingDriver final : public PacedDriver {
 public:
  std::string open(std::string_view) override {
    start(microseconds(16'667));
    return {};
  }
  void close() override {}

  std::string log;        // what the pacer asked of the platform, in order
  bool arriving = false;  // input arrives before the next take
  int waits_to_key = 0;   // a key arrives after this many waits for a key

 private:
  void show(const Page&) override { log += " show"; }
  bool take(Input& input, const Page&) override {
    if (key_due_) input.key('k');
    if (arriving) input.mouse_message({1, 2, 0});
    const bool any = key_due_ || arriving;
    key_due_ = arriving = false;
    return any;
  }
  void wait_for_input(int ms, bool for_key) override {
    log += for_key ? " key-wait" : " wait " + std::to_string(ms);
    if (for_key && --waits_to_key == 0) key_due_ = true;
    time_ += milliseconds(for_key ? IdleWait::LongestMs : ms);
  }
  void wait_for_frame(Clock::time_point due) override {
    log += " frame";
    time_ = std::max(time_, due);
  }
  void sleep(std::uint32_t ms) override {
    log += " sleep " + std::to_string(ms);
    time_ += milliseconds(ms);
  }
  Clock::time_point now() const override { return time_; }

  Clock::time_point time_{std::chrono::hours(1)};
  bool key_due_ = false;
};

struct Case {
  const char* name;
  // f flip, p poll, d poll after drawing on the visible page, i poll with
  // input arriving, D Delay(10), k ReadKey (a key after two waits), K
  // ReadKey after drawing on the visible page; each then gives its part of
  // the log, '-' when it asked nothing.
  const char* calls;
  const char* log;
};

const Case cases[] = {
    {"a flip shows first, then waits for the frame", "ff", "show frame|show frame"},
    {"the two polls of a frame loop do not wait", "fppfpp", "show frame|-|-|show frame|-|-"},
    {"a third poll without a flip waits", "fpppp", "show frame|-|-|wait 1|wait 2"},
    {"the two polls after a Delay do not wait (the launcher's settling turns)", "DppDppp",
     "sleep 10|-|-|sleep 10|-|-|wait 1"},
    {"quiet polls wait twice as long each time, at most 100 ms", "ppppppppp",
     "wait 1|wait 2|wait 4|wait 8|wait 16|wait 32|wait 64|wait 100|wait 100"},
    {"input starts the waits again", "pppipp", "wait 1|wait 2|wait 4|-|wait 1|wait 2"},
    {"a picture drawn on the visible page shows once a frame has passed, the waits cut to then",
     "ddppppppp", "show|-|wait 1|wait 2|wait 4|wait 8|wait 2|show wait 32|wait 64"},
    {"ReadKey waits for input alone", "k", "key-wait key-wait"},
    {"ReadKey shows a picture drawn on the visible page before it waits", "pK",
     "wait 1|show key-wait key-wait"},
};

TEST(PacedDriver, FollowsThePacingRules) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDriver driver;
    driver.open("");
    Input input;
    const Page page;
    std::string log;
    for (const char* call = c.calls; *call != '\0'; ++call) {
      driver.log.clear();
      switch (*call) {
        case 'f':
          driver.flip(page);
          break;
        case 'i':
          driver.arriving = true;
          [[fallthrough]];
        case 'p':
        case 'd':
          driver.poll(input, page, *call == 'd');
          while (input.mouse_states_waiting() > 0) input.sample_mouse();
          break;
        case 'D':
          driver.delay(10);
          break;
        case 'k':
        case 'K':
          driver.waits_to_key = 2;
          driver.wait_for_key(input, page, *call == 'K');
          input.take_key();
          break;
      }
      log += (log.empty() ? "" : "|") + (driver.log.empty() ? "-" : driver.log.substr(1));
    }
    EXPECT_EQ(log, c.log);
  }
}

}  // namespace
