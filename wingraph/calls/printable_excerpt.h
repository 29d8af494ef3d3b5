// How every message shows input it quotes (a script's bytes, a setting's
// value, a path): one line of plain characters whatever the bytes, and short
// whatever their length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Input longer than this many bytes is cut in the middle.
constexpr std::size_t LongestExcerpt = 80;

// Control bytes, bytes above 126 and the backslash as \xNN; input longer
// than LongestExcerpt as its first 48 bytes, "...", and its last 29.
std::string printable_excerpt(std::string_view bytes);
