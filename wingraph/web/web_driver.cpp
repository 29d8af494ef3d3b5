// The visible page on a canvas in a web page: drawn with putImageData at the
// canvas's size in device pixels (scaled by the module, as in a window),
// mouse, touch and keys taken from the DOM events that web_driver.js queues.
// The programs' loops block, so at every flip, in idle polls, in ReadKey and
// in Delay the driver sleeps: Asyncify unwinds the program's stack, the
// browser has its turn, and the stack is wound up again when the sleep ends.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "clip.h"
#include "device.h"
#include "driver.h"
#include "keys.h"
#include "paced_driver.h"
#include "presenter.h"
#include "viewport.h"

namespace {

// What ends a sleep (the numbering is web_driver.js's).
enum class Until { Frame = 0, Input = 1, Time = 2, Turn = 3 };

// The kinds of queued events (web_driver.js's numbering).
enum EventKind { NoEvent = 0, MouseEvent = 1, KeyEvent = 2 };
// The longest DOM key name kept ("ScrollLock"; a longer one is no key of the table).
constexpr int KeyNameSize = 32;

}  // namespace

// The page side, in web_driver.js.
EM_JS(int, wingraph_web_open, (const char* title, const char* browser_keys),
      { return Module.wingraph.open(UTF8ToString(title), UTF8ToString(browser_keys).split(' ')); });
EM_JS(void, wingraph_web_close, (), { Module.wingraph.close(); });
EM_JS(void, wingraph_web_show,
      (const std::uint8_t* rgba, int width, int height, const int* rects, int count,
       const void* page, int page_in_words, double started),
      {
        Module.wingraph.show(rgba, width, height, rects >> 2, count, page, page_in_words, started);
      });
// Writes the canvas's size in device pixels at size[0] and size[1].
EM_JS(void, wingraph_web_size, (int* size), { Module.wingraph.size(size >> 2); });
EM_JS(int, wingraph_web_next_event, (double* values, char* name, int size), {
  return Module.wingraph.nextEvent(
      values >> 3, function(text) { stringToUTF8(text, name, size); });
});
// Must reach handleSleep on every call, the rewinding one included.
EM_JS(void, wingraph_web_sleep, (int until, int milliseconds), {
  Asyncify.handleSleep(function(wakeUp) { Module.wingraph.sleep(until, milliseconds, wakeUp); });
});

namespace {

// A program that keeps the browser waiting longer than this (drawing on the
// visible page in a loop of its own, say) gets a turn's sleep anyway.
constexpr double LongestTurnMs = 50;

class WebDriver final : public PacedDriver {
 public:
  std::string open(std::string_view title) override {
    std::string caption(title);
    if (wingraph_web_open(caption.c_str(), browser_key_names().c_str()) == 0)
      return "the page has no canvas to draw on (an element with id \"wingraph\")";
    output_width_ = output_height_ = 0;
    last_sleep_ = emscripten_get_now();
    start(std::chrono::microseconds(16'667));
    return {};
  }

  void close() override { wingraph_web_close(); }

  void finish(const Page& visible) override { present(visible); }

 private:
  void show(const Page& visible) override { present(visible); }

  // The canvas's size is looked at whenever input is taken: the page wakes
  // a program from its sleep when the canvas changes size, and the picture
  // is drawn anew at the new size at once.
  bool take(Input& input, const Page& visible) override {
    int size[2];
    wingraph_web_size(size);
    if (size[0] != output_width_ || size[1] != output_height_) present(visible);
    return take_events(input);
  }

  void wait_for_input(int milliseconds, bool for_key) override {
    give_turn(Until::Input, for_key ? -1 : milliseconds);
  }

  void wait_for_frame(Clock::time_point) override { give_turn(Until::Frame, 0); }

  void sleep(std::uint32_t milliseconds) override {
    give_turn(Until::Time, static_cast<int>(std::min<std::uint32_t>(milliseconds, 1u << 30)));
  }

  void after_unwaited_poll(Input& input, const Page& visible) override {
    if (emscripten_get_now() - last_sleep_ <= LongestTurnMs) return;
    give_turn(Until::Turn, 0);
    take(input, visible);
  }

  void give_turn(Until until, int milliseconds) {
    wingraph_web_sleep(static_cast<int>(until), milliseconds);
    last_sleep_ = emscripten_get_now();
  }

  // The canvas's pixels, in the module's memory for the page to put on the
  // canvas as they are, at the canvas's size: the picture placed in it as a
  // window places it (black bars where the canvas is not 4:3), the
  // presenter comparing the page with what they show and writing them where
  // it changed, and the canvas taking the rectangles that changed.
  void present(const Page& visible) {
    const double started = emscripten_get_now();
    int size[2];
    wingraph_web_size(size);
    if (size[0] != output_width_ || size[1] != output_height_) {
      output_width_ = size[0];
      output_height_ = size[1];
      // A canvas not shown (no size) gets no picture.
      viewport_ = output_width_ > 0 && output_height_ > 0
                      ? fit_drawing_area(output_width_, output_height_)
                      : Viewport{0, 0, 0, 0};
      constexpr std::uint32_t OpaqueBlack = 0xFF000000;  // bytes 0, 0, 0, 255 in memory
      rgba_.assign(static_cast<std::size_t>(output_width_) * output_height_, OpaqueBlack);
      presenter_.attach(PixelFormat::Rgba32, picture_origin(), output_width_ * 4, viewport_.width,
                        viewport_.height);
    }
    int count = 0;
    for (const Rect& area : presenter_.show(visible))
      sent_[static_cast<std::size_t>(count++)] = {viewport_.x + area.x, viewport_.y + area.y,
                                                  area.width, area.height};
    const Colour* unscaled = presenter_.unscaled();
    wingraph_web_show(reinterpret_cast<const std::uint8_t*>(rgba_.data()), output_width_,
                      output_height_, &sent_[0].x, count,
                      unscaled != nullptr ? static_cast<const void*>(unscaled) : picture_origin(),
                      unscaled != nullptr, started);
  }

  std::uint32_t* picture_origin() {
    return rgba_.data() + static_cast<std::ptrdiff_t>(viewport_.y) * output_width_ + viewport_.x;
  }

  bool take_events(Input& input) {
    bool any = false;
    double values[5];
    char name[KeyNameSize];
    for (int kind; (kind = wingraph_web_next_event(values, name, KeyNameSize)) != NoEvent;) {
      any = true;
      if (kind == MouseEvent)
        mouse_message(input, values);
      else if (kind == KeyEvent)
        key(input, name, values);
    }
    return any;
  }

  // values: x and y on the canvas and its width and height, in CSS pixels,
  // then the buttons value; on the picture or off it (the input rule decides).
  static void mouse_message(Input& input, const double* values) {
    const Viewport canvas{0, 0, static_cast<int>(values[2]), static_cast<int>(values[3])};
    input.pointer_message(to_drawing_area(canvas, values[0], values[1]),
                          static_cast<std::int16_t>(values[4]));
  }

  // name: the DOM's key name, a character's being the character itself;
  // values: whether Shift and Ctrl are down.
  static void key(Input& input, const char* name, const double* values) {
    if (const auto character = single_character(name)) {
      if (values[1] != 0)
        if (auto code = ctrl_letter_code(*character)) return input.key(*code);
      return input.key(key_code(*character));
    }
    input.key(with_shift(key_by_dom_name(name), values[0] != 0));
  }

  std::vector<std::uint32_t> rgba_;  // the canvas's pixels, bytes R, G, B, A
  int output_width_ = 0;             // and its size
  int output_height_ = 0;
  Viewport viewport_;  // where the picture lies in it
  Presenter presenter_;
  std::array<Rect, std::tuple_size_v<Page::Changes>> sent_;  // the rectangles the canvas takes
  double last_sleep_ = 0;
};

}  // namespace

extern const DriverEntry web_driver{
    "web", true, []() -> std::unique_ptr<Driver> { return std::make_unique<WebDriver>(); }};

// The page's "Record a clip" button: starts a clip of the canvas, or ends
// the one running and gives its path for the page to download (else "").
extern "C" EMSCRIPTEN_KEEPALIVE const char* wingraph_web_clip() {
  static std::string path;
  path = toggle_window_clip(device().visible_page());
  return path.c_str();
}
