// Keys without a character: one code for every program, two (0 and the scan
// code) once a program has asked for extended keys.
#include <gtest/gtest.h>

#include <string>

#include "input.h"

namespace {

// Each call builds a fresh Input, so no code from an earlier case is still queued; it asks for
// extended keys before the key arrives, then drains every waiting code into one string, so Up with
// extended keys reads back as the two codes 0 and 0x48.
std::string codes_of(NamedKey key, bool extended) {
  Input input;
  if (extended) input.extend_keys();
  input.key(key);
  std::string codes;
  while (input.key_waiting()) codes += input.take_key();
  return codes;
}

TEST(ExtendedKeys, ComeAsTwoCodesOnlyWhenAskedFor) {
  using namespace std::string_literals;
  struct Case {
    NamedKey key;
    // The codes expected in order; an empty string, as for Modifier, means the key queues nothing.
    std::string plain, extended;
  } cases[] = {
      {NamedKey::Up, "\0"s, "\0\x48"s},     {NamedKey::Down, "\0"s, "\0\x50"s},
      {NamedKey::Left, "\0"s, "\0\x4B"s},   {NamedKey::Right, "\0"s, "\0\x4D"s},
      {NamedKey::Home, "\0"s, "\0\x47"s},   {NamedKey::End, "\0"s, "\0\x4F"s},
      {NamedKey::PageUp, "\0"s, "\0\x49"s}, {NamedKey::PageDown, "\0"s, "\0\x51"s},
      {NamedKey::F11, "\0"s, "\0\x85"s},    {NamedKey::ShiftTab, "\t", "\0\x0F"s},
      {NamedKey::Other, "\0"s, "\0\0"s},    {NamedKey::Escape, "\x1B", "\x1B"},
      {NamedKey::Enter, "\r", "\r"},        {NamedKey::Tab, "\t", "\t"},
      {NamedKey::Backspace, "\b", "\b"},    {NamedKey::Modifier, "", ""},
  };
  for (const Case& c : cases) {
    // The key's enum value as a number names the failing case.
    SCOPED_TRACE(static_cast<int>(c.key));
    EXPECT_EQ(codes_of(c.key, false), c.plain);
    EXPECT_EQ(codes_of(c.key, true), c.extended);
  }
}

}  // namespace
