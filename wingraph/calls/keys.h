// From a platform's key to the character code the programs read, the same
// in every driver: a character gives its code (a 97, Shift+A 65), Ctrl with a
// letter its control code, Esc 27, Enter 13, Backspace 8, Tab 9, any other
// key without a character 0, and a modifier alone nothing. A program that asks
// for extended keys (the launcher) gets the keys that move a choice as two
// codes instead, 0 and the key's PC scan code, as the Pascal run time gives
// them: Up 0 72, Down 0 80, Home 0 71, End 0 79, Shift+Tab 0 15, F11 0 133.
#pragma once

#include <optional>
#include <string_view>

enum class NamedKey {
  Escape,
  Enter,
  Backspace,
  Tab,
  ShiftTab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  F11,
  Modifier,
  Other
};

std::optional<char> key_code(NamedKey key);
// The scan code that follows the 0 of an extended key, or none for a key
// that keeps its one code (Esc, Enter, Backspace, Tab, a modifier).
std::optional<char> extended_scan_code(NamedKey key);

// A character as the one byte the programs read: Latin-1 where it fits,
// else '?'.
char key_code(char32_t character);

// Ctrl with a letter (either case): 1 for A up to 26 for Z.
std::optional<char> ctrl_letter_code(char32_t letter);

// Calls take(code) for each character of a UTF-8 text.
template <class Take>
void for_each_key_code(std::string_view utf8, Take take) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t code = static_cast<unsigned char>(utf8[i++]);
    if (code >= 0xC0) {
      int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
      code &= 0x3Fu >> extra;
      for (; extra > 0 && i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
           --extra)
        code = (code << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3Fu);
    }
    take(key_code(code));
  }
}
