#include "keys.h"

#include <array>
#include <utility>

namespace {

// What each key without a character gives, in NamedKey's order: its one
// code (none for a modifier alone, which is no key) and the scan code that
// follows the 0 when it comes extended (none: it keeps its one code).
struct KeyRule {
  NamedKey key;
  std::optional<char> code;
  std::optional<char> scan;
};
constexpr KeyRule Rules[] = {
    {NamedKey::Escape, 27, std::nullopt},
    {NamedKey::Enter, 13, std::nullopt},
    {NamedKey::Backspace, 8, std::nullopt},
    {NamedKey::Tab, 9, std::nullopt},
    {NamedKey::ShiftTab, 9, 15},
    {NamedKey::Up, 0, 72},
    {NamedKey::Down, 0, 80},
    {NamedKey::Left, 0, 75},
    {NamedKey::Right, 0, 77},
    {NamedKey::Home, 0, 71},
    {NamedKey::End, 0, 79},
    {NamedKey::PageUp, 0, 73},
    {NamedKey::PageDown, 0, 81},
    {NamedKey::F11, 0, static_cast<char>(133)},
    {NamedKey::Modifier, std::nullopt, std::nullopt},
    {NamedKey::Other, 0, 0},
};

constexpr const KeyRule& rule(NamedKey key) { return Rules[static_cast<int>(key)]; }

constexpr bool in_order() {
  for (int k = 0; k < static_cast<int>(std::size(Rules)); ++k)
    if (static_cast<int>(Rules[k].key) != k) return false;
  return true;
}
static_assert(in_order(), "Rules must list every NamedKey in its order");

// The DOM's names (KeyboardEvent.key) of the keys without a character; the
// older names some browsers still give ("Esc", "Up") beside the standard ones.
constexpr std::pair<std::string_view, NamedKey> DomNames[] = {
    {"Escape", NamedKey::Escape},
    {"Esc", NamedKey::Escape},
    {"Enter", NamedKey::Enter},
    {"Backspace", NamedKey::Backspace},
    {"Tab", NamedKey::Tab},
    {"ArrowUp", NamedKey::Up},
    {"Up", NamedKey::Up},
    {"ArrowDown", NamedKey::Down},
    {"Down", NamedKey::Down},
    {"ArrowLeft", NamedKey::Left},
    {"Left", NamedKey::Left},
    {"ArrowRight", NamedKey::Right},
    {"Right", NamedKey::Right},
    {"Home", NamedKey::Home},
    {"End", NamedKey::End},
    {"PageUp", NamedKey::PageUp},
    {"PageDown", NamedKey::PageDown},
    {"F11", NamedKey::F11},
    {"Shift", NamedKey::Modifier},
    {"Control", NamedKey::Modifier},
    {"Alt", NamedKey::Modifier},
    {"AltGraph", NamedKey::Modifier},
    {"Meta", NamedKey::Modifier},
    {"OS", NamedKey::Modifier},
    {"Super", NamedKey::Modifier},
    {"Hyper", NamedKey::Modifier},
    {"CapsLock", NamedKey::Modifier},
    {"NumLock", NamedKey::Modifier},
    {"ScrollLock", NamedKey::Modifier},
    {"Fn", NamedKey::Modifier},
    {"FnLock", NamedKey::Modifier},
    {"Symbol", NamedKey::Modifier},
    {"SymbolLock", NamedKey::Modifier},
};

// Full screen is the browser's in a page: the program never sees its key.
constexpr NamedKey BrowserKeys[] = {NamedKey::F11};

}  // namespace

std::optional<char> key_code(NamedKey key) { return rule(key).code; }

std::optional<char> extended_scan_code(NamedKey key) { return rule(key).scan; }

NamedKey with_shift(NamedKey key, bool shift) {
  return shift && key == NamedKey::Tab ? NamedKey::ShiftTab : key;
}

NamedKey key_by_dom_name(std::string_view dom_name) {
  for (const auto& [name, key] : DomNames)
    if (name == dom_name) return key;
  return NamedKey::Other;
}

std::string browser_key_names() {
  std::string names;
  for (const auto& [name, key] : DomNames)
    for (NamedKey browsers : BrowserKeys) {
      if (key != browsers) continue;
      if (!names.empty()) names += ' ';
      names += name;
    }
  return names;
}

char key_code(char32_t character) { return static_cast<char>(character < 256 ? character : U'?'); }

std::optional<char> ctrl_letter_code(char32_t letter) {
  if (letter >= U'a' && letter <= U'z') return static_cast<char>(letter - U'a' + 1);
  if (letter >= U'A' && letter <= U'Z') return static_cast<char>(letter - U'A' + 1);
  return std::nullopt;
}

std::optional<char32_t> single_character(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  std::size_t end = 0;
  const char32_t code = next_code_point(utf8, end);
  if (end != utf8.size()) return std::nullopt;
  return code;
}
