// The rule by which every driver hands input to the program: each button
// change reaches a mouse sample of its own, motion in between collapses,
// and keys never wait behind the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "input.h"

namespace {

struct Case {
  const char* name;
  std::vector<MouseSample> arrived;  // all before the first sample
  std::vector<MouseSample> samples;  // what successive samples give
};

TEST(InputRule, EachButtonChangeReachesASampleOfItsOwn) {
  const Case cases[] = {
      {"a click in one go", {{10, 20, 1}, {10, 20, 0}}, {{10, 20, 1}, {10, 20, 0}, {10, 20, 0}}},
      {"a double click in one go",
       {{5, 5, 1}, {5, 5, 0}, {5, 5, 1}, {5, 5, 0}},
       {{5, 5, 1}, {5, 5, 0}, {5, 5, 1}, {5, 5, 0}}},
      {"motion collapses to its last position",
       {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}},
       {{3, 3, 0}, {3, 3, 0}}},
      {"a drag keeps the press, the last position held and the release",
       {{1, 1, 0}, {1, 1, 1}, {2, 2, 1}, {9, 9, 1}, {9, 9, 0}, {12, 12, 0}},
       {{1, 1, 0}, {9, 9, 1}, {12, 12, 0}}},
      {"buttons changing one after another",
       {{4, 4, 1}, {4, 4, 3}, {4, 4, 2}},
       {{4, 4, 1}, {4, 4, 3}, {4, 4, 2}}},
      {"nothing arrived", {}, {{0, 0, 0}}},
  };
  for (const Case& c : cases) {
    Input input;
    for (const MouseSample& m : c.arrived) input.mouse_message(m);
    for (std::size_t k = 0; k < c.samples.size(); ++k) {
      const MouseSample got = input.sample_mouse();
      EXPECT_EQ(got, c.samples[k]) << c.name << ", sample " << k;
      EXPECT_EQ(input.mouse(), got) << c.name;
    }
  }
}

TEST(InputRule, AKeyIsThereAtOnceWhateverMouseInputCameFirst) {
  Input input;
  for (int k = 0; k < 50; ++k) input.mouse_message({1, 1, static_cast<std::int16_t>(k % 2)});
  input.key('x');
  EXPECT_TRUE(input.key_waiting());
  EXPECT_EQ(input.take_key(), 'x');
  // The button changes are all still there for the samples.
  EXPECT_EQ(input.mouse_states_waiting(), 50u);
}

}  // namespace
