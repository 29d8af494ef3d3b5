// The tests' trace reader on the kinds of line the trace holds.
#include "support/trace_reader.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceReader, ReadsEveryKindOfLine) {
  struct Case {
    const char* line;
    // Brace-initialised in field order: name, numbers, text, result, then well_formed. well_formed
    // stays true unless a fifth value is given.
    TraceCall expected;
  } cases[] = {
      {"Line 1 -2 3 4", {"Line", {1, -2, 3, 4}, {}, {}}},
      {"OutTextXY 5 6 \"d = \\\"1\\\" \\\\ \\x1B\"",
       {"OutTextXY", {5, 6}, "d = \"1\" \\ \x1B", {}}},
      {"SetColor #FF8080", {"SetColor", {0xFF8080}, {}, {}}},
      {"GetMouseX -> 120", {"GetMouseX", {}, {}, 120}},
      {"Random 799 -> 5", {"Random", {799}, {}, 5}},
      {"InitGraph 3 6 \"A B\"", {"InitGraph", {3, 6}, "A B", {}}},
      {"CloseGraph", {"CloseGraph", {}, {}, {}}},
      {"Line 1 x", {"Line", {1}, {}, {}, false}},
      {"OutTextXY 1 2 \"open", {"OutTextXY", {1, 2}, {}, {}, false}},
  };
  for (const Case& c : cases) {
    const TraceCall got = read_call(c.line);
    EXPECT_EQ(got.name, c.expected.name) << c.line;
    EXPECT_EQ(got.numbers, c.expected.numbers) << c.line;
    EXPECT_EQ(got.text, c.expected.text) << c.line;
    EXPECT_EQ(got.result, c.expected.result) << c.line;
    EXPECT_EQ(got.well_formed, c.expected.well_formed) << c.line;
  }
}

}  // namespace
