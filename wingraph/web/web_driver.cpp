// The visible page on a canvas in a web page: drawn with putImageData, mouse,
// touch and keys taken from the DOM events that web_driver.js queues. The
// programs' loops block, so at every flip, in idle polls, in ReadKey and in
// Delay the driver sleeps: Asyncify unwinds the program's stack, the browser
// has its turn, and the stack is wound up again when the sleep ends.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "driver.h"
#include "idle_wait.h"
#include "keys.h"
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
      (const std::uint8_t* rgba, const int* rects, int count, double started),
      { Module.wingraph.show(rgba, rects >> 2, count, started); });
EM_JS(int, wingraph_web_next_event, (double* values, char* name, int size), {
  return Module.wingraph.nextEvent(
      values >> 3, function(text) { stringToUTF8(text, name, size); });
});
// Must reach handleSleep on every call, the rewinding one included.
EM_JS(void, wingraph_web_sleep, (int until, int milliseconds), {
  Asyncify.handleSleep(function(wakeUp) { Module.wingraph.sleep(until, milliseconds, wakeUp); });
});

namespace {

// A frame loop polls twice between two flips (the mouse, then the keys):
// a further poll without a flip, with nothing new, is an idle one.
constexpr int PollsPerFrame = 2;
// A program that keeps the browser waiting longer than this (drawing on the
// visible page in a loop of its own, say) gets a frame's sleep anyway.
constexpr double LongestTurnMs = 50;

class WebDriver final : public Driver {
 public:
  std::string open(std::string_view title) override {
    std::string caption(title);
    if (wingraph_web_open(caption.c_str(), browser_key_names().c_str()) == 0)
      return "the page has no canvas to draw on (an element with id \"wingraph\")";
    shown_valid_ = false;
    last_sleep_ = emscripten_get_now();
    return {};
  }

  void close() override { wingraph_web_close(); }

  void finish(const Page& visible) override { present(visible); }

  void flip(const Page& visible) override {
    present(visible);
    sleep(Until::Frame, 0);
  }

  void poll(Input& input, const Page& visible, bool drawn) override {
    if (drawn) present(visible);
    const bool any = take_events(input);
    if (any) idle_.busy();
    const int wait = !any && ++polls_since_sleep_ > PollsPerFrame ? idle_.quiet(input) : 0;
    if (wait > 0) {
      sleep(Until::Input, wait);
      if (take_events(input)) idle_.busy();
    } else if (emscripten_get_now() - last_sleep_ > LongestTurnMs) {
      sleep(Until::Turn, 0);
      take_events(input);
    }
    idle_.polled(input);
  }

  void wait_for_key(Input& input, const Page& visible, bool drawn) override {
    if (drawn) present(visible);
    take_events(input);
    while (!input.key_waiting()) {
      sleep(Until::Input, -1);
      take_events(input);
    }
  }

  void delay(std::uint32_t milliseconds) override {
    sleep(Until::Time, static_cast<int>(std::min<std::uint32_t>(milliseconds, 1u << 30)));
  }

 private:
  void sleep(Until until, int milliseconds) {
    wingraph_web_sleep(static_cast<int>(until), milliseconds);
    polls_since_sleep_ = 0;
    last_sleep_ = emscripten_get_now();
  }

  // The canvas is drawn only where the page differs from what it shows: a
  // drag loop in which nothing moves redraws the same picture. rgba_ is the
  // canvas's picture, for the page to put on the canvas as it is: the page's
  // blocks are compared with it in place and written into it where they
  // changed, and the canvas takes the rectangles of each band that changed.
  void present(const Page& visible) {
    const double started = emscripten_get_now();
    int count = 0;
    if (!shown_valid_) {
      shown_valid_ = true;
      picture_.show_all(visible);
      sent_[count++] = {0, 0, Page::Width, Page::Height};
    } else {
      picture_.show(visible, changes_);
      for (const Rect& rect : changes_)
        if (!rect.empty()) sent_[count++] = rect;
    }
    wingraph_web_show(rgba_.data(), &sent_[0].x, count, started);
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

  // The canvas's picture, which the page puts on the canvas as it is.
  std::vector<std::uint8_t> rgba_ = std::vector<std::uint8_t>(Page::Width * Page::Height * 4);
  PagePicture picture_{PixelFormat::Rgba32, rgba_.data(), Page::Width * 4};
  bool shown_valid_ = false;  // rgba_ shows the page picture_ says
  Page::Changes changes_;
  std::array<Rect, std::tuple_size_v<Page::Changes>> sent_;  // the rectangles the canvas takes
  int polls_since_sleep_ = 0;
  IdleWait idle_;
  double last_sleep_ = 0;
};

}  // namespace

extern const DriverEntry web_driver{
    "web", true, []() -> std::unique_ptr<Driver> { return std::make_unique<WebDriver>(); }};
