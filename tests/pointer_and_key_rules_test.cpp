// The input rules every driver hands its platform's input to: a pointer
// message off the picture counts only where it releases a button, and the
// DOM's key names (the page's keys) reach the same keys as the window's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input.h"
#include "keys.h"

namespace {

// Drains every queued sample in order.
std::vector<MouseSample> samples(Input& input) {
  std::vector<MouseSample> seen;
  while (input.mouse_states_waiting() > 0) seen.push_back(input.sample_mouse());
  return seen;
}

// The false marks a message off the picture; its coordinates don't count.
constexpr AreaPixel Off{0, 0, false};

TEST(PointerRule, OffThePictureOnlyAReleaseCountsWhereThePointerLastWas) {
  struct Case {
    const char* what;
    std::vector<std::pair<AreaPixel, std::int16_t>> messages;
    std::vector<MouseSample> seen;
  } cases[] = {
      {"a drag released off the picture ends where it left",
       {{{100, 200, true}, 0}, {{100, 200, true}, 1}, {{799, 300, true}, 1}, {Off, 1}, {Off, 0}},
       {{100, 200, 0}, {799, 300, 1}, {799, 300, 0}}},
      {"one of two buttons released off it, Shift kept",
       {{{10, 20, true}, 3 | 8}, {Off, 2 | 8}},
       {{10, 20, 3 | 8}, {10, 20, 2 | 8}}},
      {"a press off the picture is nobody's", {{{5, 5, true}, 0}, {Off, 1}, {Off, 0}}, {{5, 5, 0}}},
      {"motion off it counts nothing", {{Off, 0}, {Off, 0}}, {}},
      {"a press off it, its release on the picture",
       {{Off, 1}, {{40, 50, true}, 0}},
       {{40, 50, 0}}},
  };
  // Motion and presses off the picture add nothing. Releasing off the picture a button pressed on
  // it adds a sample at the last position on the picture, such as (799, 300). A button pressed off
  // the picture and released off it adds nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input input;
    for (const auto& [pixel, buttons] : c.messages) input.pointer_message(pixel, buttons);
    EXPECT_EQ(samples(input), c.seen);
  }
}

std::string codes_of(std::string_view dom_name, bool shift, bool extended) {
  // A fresh Input each call, so extended mode never carries over between calls.
  Input input;
  if (extended) input.extend_keys();
  input.key(with_shift(key_by_dom_name(dom_name), shift));
  std::string codes;
  while (input.key_waiting()) codes += input.take_key();
  return codes;
}

TEST(DomKeys, ReachTheKeysOfTheWindow) {
  using namespace std::string_literals;
  // The s suffix keeps an embedded NUL in the string; a plain "\0" would become empty. Keys with
  // no character give one NUL, extended mode adds a second code, and modifier keys alone give
  // nothing.
  struct Case {
    const char* name;
    bool shift;
    std::string plain, extended;
  } cases[] = {
      {"Shift", true, "", ""},
      {"Control", false, "", ""},
      {"Alt", false, "", ""},
      {"CapsLock", false, "", ""},
      {"Meta", false, "", ""},
      {"ArrowUp", false, "\0"s, "\0\x48"s},
      {"ArrowDown", false, "\0"s, "\0\x50"s},
      {"Home", false, "\0"s, "\0\x47"s},
      {"End", false, "\0"s, "\0\x4F"s},
      {"Tab", false, "\t", "\t"},
      {"Tab", true, "\t", "\0\x0F"s},
      {"Enter", false, "\r", "\r"},
      {"Escape", false, "\x1B", "\x1B"},
      {"Esc", false, "\x1B", "\x1B"},
      {"F11", false, "\0"s, "\0\x85"s},
      {"Insert", false, "\0"s, "\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.shift ? " with Shift" : ""));
    EXPECT_EQ(codes_of(c.name, c.shift, false), c.plain);
    EXPECT_EQ(codes_of(c.name, c.shift, true), c.extended);
  }
}

// F11 is the only key name left to the browser.
TEST(DomKeys, FullScreenStaysTheBrowsers) { EXPECT_EQ(browser_key_names(), "F11"); }

TEST(DomKeys, ANameOfOneCharacterIsThatCharacter) {
  // Exactly one UTF-8 character, in its two- and four-byte forms included, gives its code point.
  // Longer names and the empty name give nullopt.
  EXPECT_EQ(single_character("a"), U'a');
  EXPECT_EQ(single_character("\xC3\xA9"), U'\u00E9');
  EXPECT_EQ(single_character("\xF0\x9F\x98\x80"), U'\U0001F600');
  EXPECT_EQ(single_character("Shift"), std::nullopt);
  EXPECT_EQ(single_character(""), std::nullopt);
}

}  // namespace
