// The eleven demonstrations as the launcher offers them: program name,
// window title, group, a short line on how to use it for its row, and a few
// lines on what it shows and how to use it for the one that is marked; and
// how each one runs, which is what a script or a measurement that drives it
// needs to know.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// How a program takes its input and when it draws.
enum class Loop {
  Drag,       // redraws every frame, polling the mouse and then the keyboard
  Animation,  // redraws every frame, polling the keyboard
  KeySteps,   // a new picture for each key but Esc
  Still,      // one picture, then a key
  Clicks,     // points entered by clicks, then keys
  Menu,       // the launcher's own page
};

// The key that ends a program.
enum class Ending { AnyKey, Escape };

// Input polls each frame of a loop takes, which is also how many polls pass
// before its first picture is on show; 0 for a program that draws once and
// then waits for input.
constexpr int polls_per_frame(Loop loop) {
  return loop == Loop::Drag ? 2 : loop == Loop::Animation ? 1 : 0;
}

// A buttons value as the mouse reports it: 1 left, 2 right, 4 middle.
using Buttons = std::uint8_t;

struct Demonstration {
  std::string_view name;   // the program beside the launcher
  std::string_view title;  // its window caption
  std::string_view group;
  std::string_view usage;
  std::array<std::string_view, 3> about;
  Loop loop;
  Ending ending;
  // The buttons values that drag a point, one for each point that can be
  // dragged, 0 after the last.
  std::array<Buttons, 4> drag_buttons{};
};

// In the launcher's order, group after group.
std::span<const Demonstration> catalogue();

// The launcher itself, in the same terms (no group, usage or lines of its own).
const Demonstration& launcher_entry();

// Words for the catalogue's machine-readable form: "drag", "animation",
// "key-steps", "still", "clicks", "menu"; "any-key", "esc"; "left", "right",
// "middle", "left+right", ...
std::string_view loop_name(Loop loop);
std::string_view ending_name(Ending ending);
std::string buttons_name(Buttons buttons);

// One line of the machine-readable form, without its line end: name, title,
// group, loop, ending and the dragging buttons (comma-separated), separated
// by tabs, "-" for an empty field (a shell's read would run two tabs into one).
std::string catalogue_line(const Demonstration& d);
