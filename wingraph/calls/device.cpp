/*
 * Picks the graphics driver, opens it, and ends the program with one stderr line on failure.
 * chosen_driver resolves WINGRAPH_DRIVER against compiled_drivers. An empty name or "window"
 * prefers the first interactive entry, an empty name then falls back to the first compiled entry,
 * and any other name must match exactly. open_device runs the setting checks and then opens the
 * driver and starts recording. close_device finishes and closes the driver before flushing the
 * trace and recording.
 */
#include "device.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "atomic_file.h"
#include "printable_excerpt.h"
#include "record.h"
#include "runtime.h"
#include "session_files.h"
#include "trace.h"

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
#include <cerrno>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace {

const DriverEntry* interactive_driver() {
  for (const DriverEntry* entry : compiled_drivers())
    if (entry->interactive) return entry;
  return nullptr;
}

const DriverEntry* chosen_driver(const std::string& name) {
  if (name.empty() || name == "window") {
    if (const DriverEntry* entry = interactive_driver()) return entry;
    // "window" with no interactive driver goes on to the name match, which fails unless some
    // driver has that name. An empty name needs at least one compiled driver.
    if (name.empty()) return compiled_drivers().front();
  }
  for (const DriverEntry* entry : compiled_drivers())
    if (entry->name == name) return entry;
  return nullptr;
}

std::string driver_names() {
  std::string names;
  for (const DriverEntry* entry : compiled_drivers()) {
    if (!names.empty()) names += ", ";
    names.append("'").append(entry->name).append("'");
  }
  // With drivers a and b, one of them interactive, this gives 'a', 'b' or 'window'.
  if (interactive_driver() != nullptr) names += " or 'window'";
  return names;
}

}  // namespace

Device& device() {
  static Device the_device;
  return the_device;
}

std::string_view program_name() {
#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
  return program_invocation_short_name;
#elif defined(_WIN32)
  // The file name of the .exe without its folder and extension, as a
  // program is named on other systems.
  static const std::string name = [] {
    char path[MAX_PATH];
    std::string_view file(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    // With no separator, find_last_of gives npos, and npos+1 wraps to 0, so the whole name is
    // kept. For example, C:\apps\demo.exe becomes demo.
    file.remove_prefix(file.find_last_of("\\/") + 1);
    if (file.size() > 4 && file.substr(file.size() - 4) == ".exe") file.remove_suffix(4);
    return std::string(file);
  }();
  return name;
#else
  return "wingraph";
#endif
}

void fail(int status, std::string_view message) {
  flush_trace();
  finish_recording();
  std::string_view name = program_name();
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  // _Exit runs no atexit handlers, such as the clip's finish, and flushes no stdio, hence the
  // explicit fflush above.
  std::_Exit(status);
}

void open_device(std::string_view title) {
  Device& d = device();
  // Opening again first finishes and closes the earlier driver.
  if (d.driver) close_device();
  check_seed_setting();
  check_session_files();
  // Write faults are turned into errors before any driver or file writes.
  report_write_faults_as_errors();

  const char* asked = std::getenv("WINGRAPH_DRIVER");
  const std::string name = asked != nullptr ? asked : "";
  const DriverEntry* entry = chosen_driver(name);
  if (entry == nullptr)
    fail(2,
         "WINGRAPH_DRIVER must be " + driver_names() + ", not '" + printable_excerpt(name) + "'");
  d.driver = entry->make();
  std::string why = d.driver->open(title);
  // A non-empty reply is the reason the driver could not open.
  if (!why.empty()) {
    d.driver.reset();
    fail(1, "cannot open the window: " + why +
                "; to run without a display use the headless driver (WINGRAPH_DRIVER=headless, "
                "see README.md)");
  }
  start_recording(d.input);
}

void close_device() {
  Device& d = device();
  if (!d.driver) return;
  // The driver gets the last visible page before it closes.
  d.driver->finish(d.visible_page());
  d.driver->close();
  d.driver.reset();
  flush_trace();
  flush_recording();
}
