// What a driver does for the device: show the visible page and bring in
// mouse and key input. Each driver folder (headless, sdl, ...) holds one, and
// its DriverEntry makes it known to the device.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "input.h"
#include "page.h"

class Driver {
 public:
  virtual ~Driver() = default;

  // Empty on success, otherwise why the output could not be opened.
  virtual std::string open(std::string_view title) = 0;
  virtual void close() = 0;

  // The visible page was switched to (a flip): show it, at the display's pace.
  virtual void flip(const Page& visible) = 0;
  // Hands the input that has arrived to input. drawn tells whether the
  // visible page was drawn on since the last poll, so that the driver can
  // keep it on screen.
  virtual void poll(Input& input, const Page& visible, bool drawn) = 0;
  // Blocks until a key waits in input.
  virtual void wait_for_key(Input& input, const Page& visible, bool drawn) = 0;
  virtual void delay(std::uint32_t milliseconds) = 0;
  // Whether a key or a mouse button is down now. A driver that cannot tell
  // keys answers for the buttons of the newest mouse message.
  virtual bool held(const Input& input) { return (input.newest_mouse().buttons & 7) != 0; }
  // Snapshot requests that stand after the last input are carried out here.
  virtual void finish(const Page& /*visible*/) {}
};

struct DriverEntry {
  std::string_view name;  // as WINGRAPH_DRIVER names it
  bool interactive;       // shows a window a person can use
  std::unique_ptr<Driver> (*make)();
};

// The drivers compiled into this build (the list is made by the build).
std::span<const DriverEntry* const> compiled_drivers();
