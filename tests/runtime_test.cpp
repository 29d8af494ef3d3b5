// The run time's random numbers.
#include "runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/demo_run.h"
#include "wingraph.h"

namespace {

std::vector<std::int32_t> draw(int count, std::int32_t n) {
  std::vector<std::int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(Random(n));
  return values;
}

TEST(Random, StaysBelowNAndCoversTheRange) {
  Randomize();
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 10000; ++i) {
    std::int32_t v = Random(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    ++seen[v];
  }
  for (int count : seen) EXPECT_GT(count, 800);  // uniform: about 1000 each
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(Random(1), 0);
}

TEST(Randomize, TwoCallsInOneMillisecondStillDiffer) {
  unsetenv("WINGRAPH_SEED");
  Randomize();
  auto first = draw(8, 1000000);
  Randomize();
  auto second = draw(8, 1000000);
  EXPECT_NE(first, second);
}

// With WINGRAPH_SEED every run draws the same numbers: two processes with
// the same seed agree, call for call, and another seed gives others.
TEST(Randomize, AFixedSeedRepeatsTheSequence) {
  auto randoms = [](const char* seed) {
    return run_demo("circumcircle", "key 27\n", {{"WINGRAPH_SEED", seed}}).calls("Random");
  };
  const auto first = randoms("42"), again = randoms("42"), other = randoms("43");
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

// A script's random values, given one at a time.
ScriptValues values_of(std::vector<ScriptValue> values) {
  return [values, next = std::size_t{0}]() mutable {
    return next < values.size() ? std::optional(values[next++]) : std::nullopt;
  };
}

TEST(Random, ScriptedValuesComeFirst) {
  take_random_values_from(values_of({{5, 1}, {798, 1}, {0, 2}}), "script.txt");
  EXPECT_EQ(Random(799), 5);
  EXPECT_EQ(Random(799), 798);
  EXPECT_EQ(Random(599), 0);
}

TEST(RandomDeathTest, AScriptedValueNotBelowNEndsTheRun) {
  EXPECT_EXIT(
      {
        take_random_values_from(values_of({{599, 4}}), "cases.txt");
        Random(599);
      },
      testing::ExitedWithCode(2), "cases.txt:4: random value 599 is not below 599");
}

}  // namespace
