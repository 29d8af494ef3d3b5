// How messages show the input they quote: escaped to plain characters on one
// line, and cut in the middle when long.
#include "printable_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableExcerpt, ShowsAnyBytesAsOneShortPlainLine) {
  const std::string megabyte(1 << 20, 'x');
  struct Case {
    const char* name;
    std::string input;
    std::string shown;
  } cases[] = {
      {"plain text as it is", "script.txt", "script.txt"},
      {"nothing", "", ""},
      {"a terminal title escape", "\x1b]0;pwned\x07x.png", "\\x1B]0;pwned\\x07x.png"},
      {"a NUL byte inside", std::string("a\0b", 3), "a\\x00b"},
      {"line ends", "window\n\r", "window\\x0A\\x0D"},
      {"the backslash, so that an escape cannot be faked", "a\\x41", "a\\x5Cx41"},
      {"bytes above 126 (UTF-8, DEL)", "\xC3\xA9\x7F", "\\xC3\\xA9\\x7F"},
      {"the longest kept whole", std::string(LongestExcerpt, 'y'),
       std::string(LongestExcerpt, 'y')},
      {"one byte more: the start and the end",
       std::string(48, 'a') + "b" + std::string(LongestExcerpt - 48 - 29, 'c') + "d" +
           std::string(28, 'e'),
       std::string(48, 'a') + "..." + "d" + std::string(28, 'e')},
      {"a megabyte", megabyte, std::string(48, 'x') + "..." + std::string(29, 'x')},
      {"a megabyte of escapes", std::string(1 << 20, '\n'),
       [] {
         std::string s;
         for (int i = 0; i < 48; ++i) s += "\\x0A";
         s += "...";
         for (int i = 0; i < 29; ++i) s += "\\x0A";
         return s;
       }()},
  };
  for (const Case& c : cases) {
    const std::string shown = printable_excerpt(c.input);
    EXPECT_EQ(shown, c.shown) << c.name;
    for (const char byte : shown)
      EXPECT_TRUE(byte >= 32 && byte < 127) << c.name << ": byte " << int(byte) << " shown raw";
    EXPECT_LE(shown.size(), 4 * LongestExcerpt) << c.name;
  }
}

}  // namespace
