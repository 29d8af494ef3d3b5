#include "keys.h"

std::optional<char> key_code(NamedKey key) {
  switch (key) {
    case NamedKey::Escape:
      return 27;
    case NamedKey::Enter:
      return 13;
    case NamedKey::Backspace:
      return 8;
    case NamedKey::Tab:
    case NamedKey::ShiftTab:
      return 9;
    case NamedKey::Modifier:
      return std::nullopt;
    default:
      break;
  }
  return 0;
}

std::optional<char> extended_scan_code(NamedKey key) {
  switch (key) {
    case NamedKey::ShiftTab:
      return 15;
    case NamedKey::Up:
      return 72;
    case NamedKey::Down:
      return 80;
    case NamedKey::Left:
      return 75;
    case NamedKey::Right:
      return 77;
    case NamedKey::Home:
      return 71;
    case NamedKey::End:
      return 79;
    case NamedKey::PageUp:
      return 73;
    case NamedKey::PageDown:
      return 81;
    case NamedKey::F11:
      return static_cast<char>(133);
    case NamedKey::Other:
      return 0;
    default:
      return std::nullopt;
  }
}

char key_code(char32_t character) { return static_cast<char>(character < 256 ? character : U'?'); }

std::optional<char> ctrl_letter_code(char32_t letter) {
  if (letter >= U'a' && letter <= U'z') return static_cast<char>(letter - U'a' + 1);
  if (letter >= U'A' && letter <= U'Z') return static_cast<char>(letter - U'A' + 1);
  return std::nullopt;
}
