// The desktop window, through SDL2: the visible page shown scaled to the
// window, mouse and keys handed over by the input rule. The picture is put
// into the window's own surface by the CPU and only the part that changed
// is sent to the display: no GPU, no full-window copies.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <thread>

#include "clip.h"
#include "device.h"
#include "driver.h"
#include "keys.h"
#include "paced_driver.h"
#include "pictures.h"
#include "presenter.h"
#include "printable_excerpt.h"
#include "viewport.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(WINGRAPH_X11)
#define WINDOW_ON_X11 1
#include <X11/Xlib.h>
#include <poll.h>
#endif

namespace {

std::int16_t modifier_bits() {
  SDL_Keymod mod = SDL_GetModState();
  std::int16_t bits = 0;
  if (mod & KMOD_SHIFT) bits |= 8;
  if (mod & KMOD_CTRL) bits |= 16;
  return bits;
}

std::int16_t button_bits(Uint32 sdl_mask) {
  std::int16_t bits = 0;
  if (sdl_mask & SDL_BUTTON_LMASK) bits |= 1;
  if (sdl_mask & SDL_BUTTON_RMASK) bits |= 2;
  if (sdl_mask & SDL_BUTTON_MMASK) bits |= 4;
  return bits;
}

// What kind of key a key without a character of its own is.
NamedKey named_key(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
      return NamedKey::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return NamedKey::Enter;
    case SDLK_BACKSPACE:
      return NamedKey::Backspace;
    case SDLK_TAB:
      return NamedKey::Tab;
    case SDLK_UP:
      return NamedKey::Up;
    case SDLK_DOWN:
      return NamedKey::Down;
    case SDLK_LEFT:
      return NamedKey::Left;
    case SDLK_RIGHT:
      return NamedKey::Right;
    case SDLK_HOME:
      return NamedKey::Home;
    case SDLK_END:
      return NamedKey::End;
    case SDLK_PAGEUP:
      return NamedKey::PageUp;
    case SDLK_PAGEDOWN:
      return NamedKey::PageDown;
    case SDLK_F11:
      return NamedKey::F11;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_MODE:
      return NamedKey::Modifier;
    default:
      return NamedKey::Other;
  }
}

#if WINDOW_ON_X11
// Xlib's own handlers print a dump of the failed request and end the
// program; a teacher gets one line instead. Another program destroying the
// window (a task manager, xdotool windowclose) and the display going away
// both end the program: it never goes on without a window.
int on_x_error(Display*, XErrorEvent* error) {
  fail(1,
       error->error_code == BadWindow || error->error_code == BadDrawable
           ? "the window was closed by another program"
           : "the display refused a request (X error " + std::to_string(error->error_code) + ")");
}
int on_x_connection_lost(Display*) { fail(1, "the connection to the display was lost"); }
#endif

// SDL's video drivers that show nothing a person can see: the window would
// be there for the program and for nobody else.
bool shows_no_window(std::string_view video_driver) {
  return video_driver == "offscreen" || video_driver == "dummy" || video_driver == "evdev";
}

bool is_keypad_character(SDL_Keycode sym) {
  return (sym >= SDLK_KP_DIVIDE && sym <= SDLK_KP_PERIOD && sym != SDLK_KP_ENTER) ||
         sym == SDLK_KP_EQUALS;
}

// The window's state carries over: a window opened again in the same
// program (the launcher, after each program it ran) and the programs started
// from it open maximised or full screen as it was when it closed, through
// WINGRAPH_WINDOW (maximized, fullscreen, or normal).
Uint32 window_state_flags() {
  const char* state = std::getenv("WINGRAPH_WINDOW");
  std::string_view asked = state != nullptr ? state : "";
  if (asked == "fullscreen") return SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (asked == "maximized") return SDL_WINDOW_MAXIMIZED;
  return 0;
}

void keep_window_state(SDL_Window* window) {
  Uint32 flags = SDL_GetWindowFlags(window);
  const char* state = (flags & SDL_WINDOW_FULLSCREEN) != 0  ? "fullscreen"
                      : (flags & SDL_WINDOW_MAXIMIZED) != 0 ? "maximized"
                                                            : "normal";
  setenv("WINGRAPH_WINDOW", state, 1);
}

class WindowDriver final : public PacedDriver {
 public:
  std::string open(std::string_view title) override {
    // Ctrl+C in the terminal keeps ending the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    auto unset = [](const char* name) {
      const char* value = std::getenv(name);
      return value == nullptr || *value == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY")) return "no display (DISPLAY is not set)";
    // Only the window system that is named is tried: a Wayland library
    // looking for a compositor that is not there prints lines of its own.
    if (unset("SDL_VIDEODRIVER")) {
      if (unset("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
      if (unset("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    }
    if (unset("DISPLAY") && unset("XDG_RUNTIME_DIR"))
      return "no display (WAYLAND_DISPLAY is set, XDG_RUNTIME_DIR is not)";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::string reason = std::string("no display could be used (") + SDL_GetError() + ")";
      SDL_Quit();
      return reason;
    }
    if (const char* video = SDL_GetCurrentVideoDriver();
        video == nullptr || shows_no_window(video)) {
      std::string reason = std::string("no display could be used (only SDL's '") +
                           (video != nullptr ? video : "?") + "' driver, which shows no window)";
      SDL_Quit();
      return reason;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      if (mode.w < Page::Width || mode.h < Page::Height) {
        SDL_Quit();
        return "the screen (" + std::to_string(mode.w) + "x" + std::to_string(mode.h) +
               ") is smaller than the 800x600 window";
      }
      if (mode.refresh_rate >= 30)
        period_ = std::chrono::microseconds(1'000'000 / mode.refresh_rate);
    }
    std::string caption(title);
    window_ = SDL_CreateWindow(
        caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Page::Width, Page::Height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | window_state_flags());
    if (window_ == nullptr) return fail_open("the window could not be created");
    // The window system's own shared-memory surface: SDL would otherwise put
    // a GL renderer between, which the CPU draws where there is no GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window_) == nullptr) return fail_open("no surface for the window");
#if WINDOW_ON_X11
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window_, &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
      x11_display_ = system.info.x11.display;
      x11_connection_ = ConnectionNumber(x11_display_);
      XSetErrorHandler(on_x_error);
      XSetIOErrorHandler(on_x_connection_lost);
    }
#endif
    SDL_RaiseWindow(window_);
    static const Page blank;
    present(blank, true);
    start(period_);
    return {};
  }

  void close() override {
    end_window_clip();
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
    if (window_ != nullptr) keep_window_state(window_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    staging_ = nullptr;
    window_ = nullptr;
    x11_connection_ = -1;
#if WINDOW_ON_X11
    x11_display_ = nullptr;
#endif
    SDL_Quit();
  }

  // Asked of the display itself: a key held since before the window opened
  // counts too.
  bool held(const Input&) override {
#if WINDOW_ON_X11
    if (x11_display_ != nullptr) {
      char keys[32];
      XQueryKeymap(x11_display_, keys);
      if (std::any_of(std::begin(keys), std::end(keys), [](char k) { return k != 0; })) return true;
      Window root, child;
      int root_x, root_y, x, y;
      unsigned int mask = 0;
      XQueryPointer(x11_display_, DefaultRootWindow(x11_display_), &root, &child, &root_x, &root_y,
                    &x, &y, &mask);
      return (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
    }
#endif
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return std::any_of(keys, keys + count, [](Uint8 k) { return k != 0; }) ||
           SDL_GetGlobalMouseState(nullptr, nullptr) != 0;
  }

 private:
  std::string fail_open(const std::string& reason) {
    std::string full = reason + " (" + SDL_GetError() + ")";
    close();
    return full;
  }

  void show(const Page& visible) override { present(visible); }

  bool take(Input& input, const Page& visible) override { return take_events(input, visible); }

  void wait_for_frame(Clock::time_point due) override { std::this_thread::sleep_until(due); }

  void sleep(std::uint32_t milliseconds) override { SDL_Delay(milliseconds); }

  // Showing a page costs far more than comparing it: the presenter draws and
  // sends only what changed, scaled to the window. It draws into the
  // window's surface itself where the surface's pixels are 0x00RRGGBB
  // words, else into a surface of the picture's size, copied to the window
  // where it changed. The bars around the picture are painted when the
  // window's surface changes.
  void present(const Page& visible, bool force = false) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return;
    if (force || surface->w != output_width_ || surface->h != output_height_ ||
        surface->pixels != output_pixels_)
      resize_output(surface);
    SDL_Surface* target = staging_ != nullptr ? staging_ : surface;
    if (SDL_LockSurface(target) != 0) {
      output_pixels_ = nullptr;  // the picture is drawn whole next time
      return;
    }
    const std::span<const Rect> changed = presenter_.show(visible);
    SDL_UnlockSurface(target);
    if (changed.empty()) return;
    int count = 0;
    for (const Rect& area : changed)
      sent_[static_cast<std::size_t>(count++)] = {viewport_.x + area.x, viewport_.y + area.y,
                                                  area.width, area.height};
    if (staging_ != nullptr) {
      for (int i = 0; i < count; ++i) {
        SDL_Rect& to = sent_[static_cast<std::size_t>(i)];
        SDL_Rect from{to.x - viewport_.x, to.y - viewport_.y, to.w, to.h};
        SDL_BlitSurface(staging_, &from, surface, &to);
      }
    }
    if (bars_painted_) {
      sent_[0] = {0, 0, surface->w, surface->h};
      count = 1;
      bars_painted_ = false;
    }
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), count);
  }

  // A new window surface: the picture's place and scale, the bars painted,
  // and a surface to draw in where the window's own has another pixel
  // format.
  void resize_output(SDL_Surface* surface) {
    output_width_ = surface->w;
    output_height_ = surface->h;
    output_pixels_ = surface->pixels;
    viewport_ = fit_drawing_area(output_width_, output_height_);
    const SDL_PixelFormat& format = *surface->format;
    const bool words = format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 &&
                       format.Gmask == 0xFF00 && format.Bmask == 0xFF;
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
    staging_ = words ? nullptr
                     : SDL_CreateRGBSurfaceWithFormat(0, viewport_.width, viewport_.height, 32,
                                                      SDL_PIXELFORMAT_RGB888);
    if (staging_ != nullptr)
      presenter_.attach(PixelFormat::Xrgb32, staging_->pixels, staging_->pitch, viewport_.width,
                        viewport_.height);
    else
      presenter_.attach(PixelFormat::Xrgb32,
                        static_cast<unsigned char*>(surface->pixels) +
                            static_cast<std::ptrdiff_t>(viewport_.y) * surface->pitch +
                            viewport_.x * 4,
                        surface->pitch, viewport_.width, viewport_.height);
    if (viewport_.width < output_width_ || viewport_.height < output_height_) {
      const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
      const int right = viewport_.x + viewport_.width;
      const int bottom = viewport_.y + viewport_.height;
      const SDL_Rect bars[] = {{0, 0, output_width_, viewport_.y},
                               {0, bottom, output_width_, output_height_ - bottom},
                               {0, viewport_.y, viewport_.x, viewport_.height},
                               {right, viewport_.y, output_width_ - right, viewport_.height}};
      SDL_FillRects(surface, bars, 4, black);
    }
    bars_painted_ = true;
  }

  // Waits up to the time for an event. On X11 the wait is on the display
  // connection itself: SDL_WaitEventTimeout sends its own window a wake-up
  // message through a second connection, and when the window is closed
  // before the server has delivered it, the server reports a bad window
  // there, which ends the program with status 1.
  void wait_for_input(int milliseconds, bool) override {
#if WINDOW_ON_X11
    if (x11_connection_ >= 0) {
      SDL_PumpEvents();
      if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0) {
        pollfd connection{x11_connection_, POLLIN, 0};
        ::poll(&connection, 1, milliseconds);
      }
      return;
    }
#endif
    SDL_WaitEventTimeout(nullptr, milliseconds);
  }

  // Takes every waiting event: the input rule keeps each button change for
  // a mouse sample of its own. True when there was any event.
  // One pump of the display's events, then the queue drained without
  // pumping again for each event (as SDL_PollEvent would).
  bool take_events(Input& input, const Page& visible) {
    bool any = false;
    SDL_Event event;
    SDL_PumpEvents();
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      any = true;
      handle(event, input, visible);
    }
    return any;
  }

  void handle(const SDL_Event& event, Input& input, const Page& visible) {
    switch (event.type) {
      case SDL_MOUSEMOTION:
        mouse_message(input, event.motion.x, event.motion.y, button_bits(event.motion.state));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        Uint32 mask = SDL_BUTTON(event.button.button);
        held_ = event.type == SDL_MOUSEBUTTONDOWN ? (held_ | mask) : (held_ & ~mask);
        mouse_message(input, event.button.x, event.button.y, button_bits(held_));
        break;
      }
      case SDL_KEYDOWN:
        // PrintScreen saves the picture, Shift+PrintScreen starts a clip
        // and ends it; neither is a key for the program.
        if (event.key.keysym.sym != SDLK_PRINTSCREEN) {
          key_down(input, event.key.keysym);
        } else if (event.key.repeat == 0) {
          if ((event.key.keysym.mod & KMOD_SHIFT) != 0)
            toggle_window_clip(visible);
          else
            save_shown_picture(visible);
        }
        break;
      case SDL_TEXTINPUT:
        text_input(input, event.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN)
          present(visible, true);
        break;
      default:  // the close box (SDL_QUIT) does not end a program
        break;
    }
  }

  // Where the pointer is, on the picture or off it (the input rule decides).
  void mouse_message(Input& input, int window_x, int window_y, std::int16_t buttons) {
    int window_width = 0, window_height = 0, output_width = 0, output_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    SDL_GetWindowSizeInPixels(window_, &output_width, &output_height);
    double scale_x = window_width > 0 ? static_cast<double>(output_width) / window_width : 1;
    double scale_y = window_height > 0 ? static_cast<double>(output_height) / window_height : 1;
    Viewport viewport = fit_drawing_area(output_width, output_height);
    AreaPixel pixel =
        to_drawing_area(viewport, (window_x + 0.5) * scale_x, (window_y + 0.5) * scale_y);
    input.pointer_message(pixel, static_cast<std::int16_t>(buttons | modifier_bits()));
  }

  // One line on the terminal says where the picture went.
  static void save_shown_picture(const Page& visible) {
    const std::string path = save_picture(visible);
    const std::string_view name = program_name();
    if (path.empty()) {
      std::fprintf(stderr, "%.*s: the picture could not be saved in %s\n",
                   static_cast<int>(name.size()), name.data(),
                   printable_excerpt(pictures_folder()).c_str());
    } else {
      std::fprintf(stderr, "%.*s: picture saved as %s\n", static_cast<int>(name.size()),
                   name.data(), printable_excerpt(path).c_str());
    }
  }

  // Characters come with SDL_TEXTINPUT; keys without one, and Ctrl with a
  // letter, come here.
  void key_down(Input& input, const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    const NamedKey named = with_shift(named_key(sym), (key.mod & KMOD_SHIFT) != 0);
    if (named == NamedKey::Other) {
      if ((key.mod & KMOD_CTRL) != 0)
        if (auto code = ctrl_letter_code(static_cast<char32_t>(sym))) return input.key(*code);
      if (sym >= 32 && sym < 127 && (key.mod & KMOD_ALT) == 0) return;    // comes as text
      if (is_keypad_character(sym) && (key.mod & KMOD_NUM) != 0) return;  // comes as text
    }
    input.key(named);
  }

  void text_input(Input& input, const char* text) {
    for_each_key_code(text, [&](char code) { input.key(code); });
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* staging_ = nullptr;  // only where the window's pixels are not 0x00RRGGBB words
  Viewport viewport_;
  int output_width_ = 0;  // the window surface's size when last drawn
  int output_height_ = 0;
  void* output_pixels_ = nullptr;  // and its pixels
  bool bars_painted_ = false;      // the whole window is to be sent once
  Presenter presenter_;
  std::array<SDL_Rect, std::tuple_size_v<Page::Changes>> sent_;  // the output rectangles sent
  std::chrono::microseconds period_{16'667};
  Uint32 held_ = 0;
  int x11_connection_ = -1;  // the X display connection's socket, on X11
#if WINDOW_ON_X11
  Display* x11_display_ = nullptr;
#endif
};

}  // namespace

extern const DriverEntry sdl_driver{
    "sdl", true, []() -> std::unique_ptr<Driver> { return std::make_unique<WindowDriver>(); }};
