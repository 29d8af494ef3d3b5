/*
 * Opens the 800 by 600 window, alternates two pages for drawing, and reads the mouse.
 */
#include "demo_frame.h"

namespace frame {

void open_demo_window(std::string_view title) {
  std::int16_t driver = D8bit;
  std::int16_t mode = m800x600;
  InitGraph(driver, mode, title);
}

// Shows the page drawn since the last call and clears the previously shown one for drawing.
void flip_pages(std::int16_t& page) {
  SetActivePage(page);
  page = static_cast<std::int16_t>(1 - page);
  SetVisualPage(page);
  ClearDevice();
}

MouseState sample_mouse() {
  MouseState mouse;
  mouse.x = static_cast<std::uint16_t>(GetMouseX());
  mouse.y = static_cast<std::uint16_t>(GetMouseY());
  mouse.buttons = static_cast<std::uint16_t>(GetMouseButtons());
  return mouse;
}

}  // namespace frame
