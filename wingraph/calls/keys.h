// From a platform's key to the character code the programs read, the same
// in every driver: a character gives its code (a 97, Shift+A 65), Ctrl with a
// letter its control code, Esc 27, Enter 13, Backspace 8, Tab 9, any other
// key without a character 0, and a modifier alone nothing. A program that asks
// for extended keys (the launcher) gets the keys that move a choice as two
// codes instead, 0 and the key's PC scan code, as the Pascal run time gives
// them: Up 0 72, Down 0 80, Home 0 71, End 0 79, Shift+Tab 0 15, F11 0 133.
//
// Each driver maps its platform's keys without a character to a NamedKey (the
// page sends the DOM's key names, which key_by_dom_name translates here); what each
// NamedKey gives lives in one table, in keys.cpp.
#pragma once

#include <optional>
#include <string>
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

// The key a press gives with Shift held or not: Shift+Tab is a key of its own.
NamedKey with_shift(NamedKey key, bool shift);

// A key without a character by its DOM name (KeyboardEvent.key): "ArrowUp",
// "Shift", "F11"; a name the table does not know is Other.
NamedKey key_by_dom_name(std::string_view dom_name);

// The DOM names of the keys that a web page leaves to the browser (its
// full-screen key), separated by spaces: the program never sees them, as
// PrintScreen belongs to the desktop.
std::string browser_key_names();

// A character as the one byte the programs read: Latin-1 where it fits,
// else '?'.
char key_code(char32_t character);

// Ctrl with a letter (either case): 1 for A up to 26 for Z.
std::optional<char> ctrl_letter_code(char32_t letter);

// The character that a DOM key name of one character (one code point) stands
// for, or none for the name of a key without a character.
std::optional<char32_t> single_character(std::string_view utf8);

// The code point that starts at utf8[i], i moved past it.
inline char32_t next_code_point(std::string_view utf8, std::size_t& i) {
  char32_t code = static_cast<unsigned char>(utf8[i++]);
  if (code >= 0xC0) {
    int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
    code &= 0x3Fu >> extra;
    for (; extra > 0 && i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
         --extra)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3Fu);
  }
  return code;
}

// Calls take(code) for each character of a UTF-8 text.
template <class Take>
void for_each_key_code(std::string_view utf8, Take take) {
  for (std::size_t i = 0; i < utf8.size();) take(key_code(next_code_point(utf8, i)));
}
