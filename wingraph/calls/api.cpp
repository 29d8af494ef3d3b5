// The graphics calls the demos make: each one traced, then carried out on the
// device.
#include <algorithm>
#include <vector>

#include "clip.h"
#include "device.h"
#include "record.h"
#include "trace.h"
#include "wingraph.h"

namespace {

// Hands the driver the visible page and whether it was drawn on since the last hand-over. The flag
// is cleared before the poll, so a frame drawn once is passed to clip_shown and the driver as
// drawn only once. Without a driver nothing is polled and input stays as it was.
void poll_input() {
  Device& d = device();
  if (!d.driver) return;
  bool drawn = d.visible_drawn;
  d.visible_drawn = false;
  if (drawn) clip_shown(d.visible_page());
  d.driver->poll(d.input, d.visible_page(), drawn);
  record_input_check();
}

// Pages 0 to PageCount - 1; SetActivePage and SetVisualPage ignore any other number without a
// message.
bool valid_page(std::int16_t page) { return page >= 0 && page < Device::PageCount; }

}  // namespace

void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view title) {
  TraceLine("InitGraph").arg(driver).arg(mode).text(title);
  Device& d = device();
  // A new window has no keys waiting and has seen no mouse yet.
  d.input = Input{};
  open_device(title);
  d.active = d.visual = 0;
  for (DrawnPage& page : *d.pages) page.reset();
  d.colour = White;
  d.fill_colour = White;
  d.x = d.y = 0;
  d.text = TextStyle{};
  // Marks the fresh page as drawn, so the first poll or ReadKey hands it to the driver as drawn.
  d.visible_drawn = true;
  clip_shown(d.visible_page());
}

void CloseGraph() {
  TraceLine("CloseGraph");
  close_device();
}

std::int16_t GetMaxX() {
  // The last pixel column, not the width; every call is traced, even though the value never
  // changes.
  std::int16_t x = Page::Width - 1;
  TraceLine("GetMaxX").result(x);
  return x;
}

std::int16_t GetMaxY() {
  std::int16_t y = Page::Height - 1;
  TraceLine("GetMaxY").result(y);
  return y;
}

void SetActivePage(std::int16_t page) {
  TraceLine("SetActivePage").arg(page);
  if (valid_page(page)) device().active = page;
}

void SetVisualPage(std::int16_t page) {
  TraceLine("SetVisualPage").arg(page);
  Device& d = device();
  if (!valid_page(page)) return;
  d.visual = page;
  // The flip below shows this page itself, so the next poll need not report it as drawn.
  d.visible_drawn = false;
  clip_shown(d.visible_page());
  if (d.driver) d.driver->flip(d.visible_page());
}

void ClearDevice() {
  TraceLine("ClearDevice");
  Device& d = device();
  d.active_page().clear();
  d.x = d.y = 0;
  d.drawn();
}

void SetColor(Colour colour) {
  TraceLine("SetColor").colour(colour);
  // Only the low 24 bits are kept, so a value with a high byte set draws as the same colour
  // without it.
  device().colour = colour & 0xFFFFFFu;
  clip_drawing_colour(device().colour);
}

void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  TraceLine("Line").arg(x1).arg(y1).arg(x2).arg(y2);
  Device& d = device();
  d.active_page().line(x1, y1, x2, y2, d.colour);
  d.drawn();
}

void MoveTo(std::int32_t x, std::int32_t y) {
  TraceLine("MoveTo").arg(x).arg(y);
  device().x = x;
  device().y = y;
}

void LineTo(std::int32_t x, std::int32_t y) {
  TraceLine("LineTo").arg(x).arg(y);
  Device& d = device();
  d.active_page().line(d.x, d.y, x, y, d.colour);
  d.x = x;
  d.y = y;
  d.drawn();
}

void Circle(std::int32_t x, std::int32_t y, std::int32_t radius) {
  TraceLine("Circle").arg(x).arg(y).arg(radius);
  Device& d = device();
  d.active_page().circle(x, y, radius, d.colour);
  d.drawn();
}

void OutTextXY(std::int32_t x, std::int32_t y, std::string_view text) {
  TraceLine("OutTextXY").arg(x).arg(y).text(text);
  Device& d = device();
  d.active_page().text(x, y, text, d.text, d.colour);
  // Only with horizontal justification 0 does the current position move on, to just past the text;
  // other justifications leave it where it was.
  if (d.text.horizontal == 0) d.x = x + text_width(d.text, text);
  d.drawn();
}

void SetTextStyle(std::int16_t font, std::int16_t direction, std::int16_t size) {
  TraceLine("SetTextStyle").arg(font).arg(direction).arg(size);
  TextStyle& style = device().text;
  style.font = font;
  style.direction = direction;
  style.size = size;
}

void SetTextJustify(std::int16_t horizontal, std::int16_t vertical) {
  TraceLine("SetTextJustify").arg(horizontal).arg(vertical);
  TextStyle& style = device().text;
  // Out-of-range values are pulled to the nearest end: 5 becomes 2 and -1 becomes 0.
  style.horizontal = std::clamp<std::int16_t>(horizontal, 0, 2);
  style.vertical = std::clamp<std::int16_t>(vertical, 0, 2);
}

void SetFillStyle(std::int16_t pattern, Colour colour) {
  TraceLine("SetFillStyle").arg(pattern).colour(colour);
  // Pattern 0 fills with the background; every other pattern fills solid.
  device().fill_colour = pattern == 0 ? Black : (colour & 0xFFFFFFu);
  clip_drawing_colour(device().fill_colour);
}

void FillPoly(std::int16_t count, const PointType* points) {
  // The count and every point are traced before the check, so a count below 1 still shows in the
  // trace but draws nothing.
  TraceLine trace("FillPoly");
  trace.arg(count);
  for (int i = 0; i < count; ++i) trace.arg(points[i].x).arg(points[i].y);
  if (count < 1) return;
  Device& d = device();
  d.active_page().polygon(points, count, d.fill_colour, d.colour);
  d.drawn();
}

bool KeyPressed() {
  poll_input();
  bool waiting = device().input.key_waiting();
  TraceLine("KeyPressed").result(waiting);
  return waiting;
}

char ReadKey() {
  Device& d = device();
  char key = 0;
  if (d.driver) {
    bool drawn = d.visible_drawn;
    d.visible_drawn = false;
    if (drawn) clip_shown(d.visible_page());
    // Blocks until a key comes. Without a driver there is no wait, and take_key works on whatever
    // input already holds.
    d.driver->wait_for_key(d.input, d.visible_page(), drawn);
    record_input_check();
  }
  key = d.input.take_key();
  TraceLine("ReadKey").result(static_cast<unsigned char>(key));
  return key;
}

std::int16_t GetMouseX() {
  // Only this mouse call polls and takes a fresh sample. GetMouseY and GetMouseButtons read
  // input.mouse() without polling, so they reflect the last poll.
  poll_input();
  std::int16_t x = device().input.sample_mouse().x;
  TraceLine("GetMouseX").result(x);
  return x;
}

std::int16_t GetMouseY() {
  std::int16_t y = device().input.mouse().y;
  TraceLine("GetMouseY").result(y);
  return y;
}

std::int16_t GetMouseButtons() {
  std::int16_t buttons = device().input.mouse().buttons;
  TraceLine("GetMouseButtons").result(buttons);
  return buttons;
}

void ExtendedKeys() {
  TraceLine("ExtendedKeys");
  device().input.extend_keys();
}

bool InputHeld() {
  Device& d = device();
  // False when there is no driver; the answer is recorded either way.
  bool held = d.driver && d.driver->held(d.input);
  record_held(held);
  TraceLine("InputHeld").result(held);
  return held;
}

void Delay(std::uint32_t milliseconds) {
  TraceLine("Delay").arg(milliseconds);
  // Recorded even without a driver, but the real wait happens only when a driver exists.
  clip_delay(milliseconds);
  if (device().driver) device().driver->delay(milliseconds);
}
