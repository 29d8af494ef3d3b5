// The window on Windows: created by a thread of its own, which runs its
// message loop, paints the picture handed to it (scaled to the client area,
// black bars around it) and keeps the mouse and key messages that arrive
// until the program's thread takes them.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "input.h"
#include "keys.h"
#include "page.h"
#include "presenter.h"
#include "scale.h"

class WindowThread {
 public:
  WindowThread();
  ~WindowThread();
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  // Empty on success, otherwise why the window could not be opened.
  std::string open(std::string_view title);
  void close();

  // Shows the page unless it is the picture shown already.
  void show(const Page& page);
  // Hands the messages that arrived, in order; true when there were any.
  bool take(Input& input);
  // Waits up to the time for a message to arrive.
  void wait(int milliseconds);
  // One refresh of the display.
  std::chrono::microseconds refresh_period() const;

 private:
  // The pointer over a pixel of the window, with its button bits.
  struct Pointer {
    AreaPixel pixel;
    std::int16_t buttons;
  };
  using Message = std::variant<Pointer, char, NamedKey>;

  static DWORD WINAPI run(void* self);
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  bool create();
  LRESULT handle(UINT message, WPARAM w, LPARAM l);
  void paint();
  void mouse(LPARAM position, WPARAM state);
  void key_down(WPARAM virtual_key);
  void character(WPARAM unit);
  void arrived(const Message& message);

  std::wstring title_;
  std::string error_;
  HWND window_ = nullptr;
  WPARAM held_ = 0;  // MK_ bits of the buttons pressed in the window and not released
  HANDLE thread_ = nullptr;
  HANDLE ready_ = nullptr;    // set when the window is there (or failed)
  HANDLE arrival_ = nullptr;  // set when a message arrives
  SRWLOCK lock_ = SRWLOCK_INIT;
  // Guarded by lock_: between the program's thread and the window's.
  std::vector<Message> messages_;
  // The picture as the DIB that WM_PAINT shows: 0x00RRGGBB words, rows from
  // the top, and what brings it up to date.
  std::vector<std::uint32_t> bits_ = std::vector<std::uint32_t>(Page::Width * Page::Height);
  Presenter presenter_;
  // The window thread's own: the picture at the window's size.
  Scaler scaler_;
  bool full_screen_ = false;
  std::vector<std::uint32_t> scaled_;
};
