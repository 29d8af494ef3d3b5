/*
 * Makes quoted input printable by escaping it byte by byte and, past LongestExcerpt bytes, keeping
 * only the head and the tail around "...".
 */
#include "printable_excerpt.h"

#include <cstdio>

namespace {

constexpr std::size_t Head = 48;
// With LongestExcerpt 80 this is 29, so 48 + 3 + 29 keeps a cut excerpt at 80 characters before
// escaping.
constexpr std::size_t Tail = LongestExcerpt - Head - 3;

void append_escaped(std::string& shown, std::string_view bytes) {
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 32 || c >= 127 || c == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    } else {
      shown += byte;
    }
  }
}

}  // namespace

std::string printable_excerpt(std::string_view bytes) {
  std::string shown;
  if (bytes.size() <= LongestExcerpt) {
    append_escaped(shown, bytes);
    return shown;
  }
  // The end is kept too: a path's file name, a word's last letters.
  append_escaped(shown, bytes.substr(0, Head));
  shown += "...";
  append_escaped(shown, bytes.substr(bytes.size() - Tail));
  return shown;
}
