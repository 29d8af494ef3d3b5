// How long the window drivers let a polling program sleep: longer with every
// quiet poll, never while the program is reading input that still waits.
#include "idle_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "input.h"

namespace {

// The waits of successive quiet polls, each poll ending with polled().
std::vector<int> quiet_polls(IdleWait& idle, const Input& input, int count) {
  std::vector<int> waits;
  for (int i = 0; i < count; ++i) {
    waits.push_back(idle.quiet(input));
    idle.polled(input);
  }
  return waits;
}

TEST(IdleWait, QuietPollsWaitTwiceAsLongEachTimeUpToTheLongestAndInputStartsAgain) {
  IdleWait idle;
  Input input;
  EXPECT_EQ(quiet_polls(idle, input, 9), (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 100, 100}));
  idle.busy();
  EXPECT_EQ(quiet_polls(idle, input, 3), (std::vector<int>{1, 2, 4}));
}

TEST(IdleWait, NoWaitWhileTheProgramReadsInputStillWaiting) {
  IdleWait idle;
  Input input;
  quiet_polls(idle, input, 5);
  // A wait ends with a press and its release, arrived together.
  input.mouse_message({400, 200, 1});
  input.mouse_message({400, 200, 0});
  idle.busy();
  idle.polled(input);
  // The program samples the press: the release waits, so the next poll
  // does not sleep (motion during a sleep would move the release).
  input.sample_mouse();
  EXPECT_EQ(idle.quiet(input), 0);
  idle.polled(input);
  EXPECT_EQ(input.sample_mouse(), (MouseSample{400, 200, 0}));
  // Nothing waits any more: quiet polls sleep again, from the start.
  EXPECT_EQ(quiet_polls(idle, input, 2), (std::vector<int>{1, 2}));
}

TEST(IdleWait, AProgramThatReadsNoneOfWhatWaitsStillSleeps) {
  IdleWait idle;
  Input input;
  input.mouse_message({10, 10, 1});
  input.mouse_message({10, 10, 0});
  idle.polled(input);
  // Only keys are polled; the click stays unread.
  EXPECT_EQ(quiet_polls(idle, input, 4), (std::vector<int>{1, 2, 4, 8}));
  // A key read while the click still waits: the poll after it does not
  // sleep, the next one, with nothing read in between, does.
  input.key('a');
  idle.polled(input);
  input.take_key();
  EXPECT_EQ(idle.quiet(input), 0);
  idle.polled(input);
  EXPECT_EQ(quiet_polls(idle, input, 2), (std::vector<int>{16, 32}));
}

TEST(IdleWait, AWaitIsCutShortWhenAPictureIsDue) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const Clock::time_point now = Clock::now();
  EXPECT_EQ(IdleWait::until(now - milliseconds(5), now, 100), 1);
  EXPECT_EQ(IdleWait::until(now + milliseconds(500), now, 100), 100);
  EXPECT_EQ(IdleWait::until(now + std::chrono::microseconds(49'200), now, 100), 50);
}

}  // namespace
