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
      return 9;
    case NamedKey::Modifier:
      return std::nullopt;
    case NamedKey::Other:
      break;
  }
  return 0;
}

char key_code(char32_t character) { return static_cast<char>(character < 256 ? character : U'?'); }

std::optional<char> ctrl_letter_code(char32_t letter) {
  if (letter >= U'a' && letter <= U'z') return static_cast<char>(letter - U'a' + 1);
  if (letter >= U'A' && letter <= U'Z') return static_cast<char>(letter - U'A' + 1);
  return std::nullopt;
}
