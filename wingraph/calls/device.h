// The one graphics device a program draws on: its pages, drawing state,
// input and driver.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "drawn_page.h"
#include "driver.h"
#include "text.h"

struct Device {
  static constexpr int PageCount = 2;

  std::unique_ptr<Driver> driver;
  std::unique_ptr<std::array<DrawnPage, PageCount>> pages =
      std::make_unique<std::array<DrawnPage, PageCount>>();
  int active = 0;
  int visual = 0;
  Colour colour = White;
  Colour fill_colour = White;
  std::int32_t x = 0;  // current position
  std::int32_t y = 0;
  TextStyle text;
  Input input;
  bool visible_drawn = false;  // the visible page changed since the last poll

  DrawnPage& active_page() { return (*pages)[active]; }
  const Page& visible_page() { return (*pages)[visual].page(); }
  // Call after drawing on the active page.
  void drawn() { visible_drawn = visible_drawn || active == visual; }
};

Device& device();

// Opens the driver named by WINGRAPH_DRIVER (one of those compiled in;
// "window" is the build's interactive one, also the default); ends the
// program with a one-line reason when it cannot.
void open_device(std::string_view title);
void close_device();

// The program's own name, for messages.
std::string_view program_name();

// Ends the program: one line on stderr, the trace and recording flushed,
// the given status.
[[noreturn]] void fail(int status, std::string_view message);
