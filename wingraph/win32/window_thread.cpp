#include "window_thread.h"

#include <windowsx.h>

#include <cstdlib>
#include <optional>

#include "keys.h"
#include "viewport.h"
#include "win32_text.h"

namespace {

constexpr wchar_t ClassName[] = L"WinGraphWindow";
constexpr UINT CloseMessage = WM_APP;  // from the program's thread: the window goes

// Reads and writes under an SRW lock, for the length of a scope.
class Exclusive {
 public:
  explicit Exclusive(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~Exclusive() { ReleaseSRWLockExclusive(&lock_); }
  Exclusive(const Exclusive&) = delete;
  Exclusive& operator=(const Exclusive&) = delete;

 private:
  SRWLOCK& lock_;
};

std::int16_t button_bits(WPARAM state) {
  std::int16_t bits = 0;
  if (state & MK_LBUTTON) bits |= 1;
  if (state & MK_RBUTTON) bits |= 2;
  if (state & MK_MBUTTON) bits |= 4;
  if (state & MK_SHIFT) bits |= 8;
  if (state & MK_CONTROL) bits |= 16;
  return bits;
}

// The MK_ bit of the button that a button message is about.
WPARAM button_of(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return MK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return MK_RBUTTON;
    default:
      return MK_MBUTTON;
  }
}

// What kind of key a key without a character of its own is.
NamedKey named_key(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_ESCAPE:
      return NamedKey::Escape;
    case VK_RETURN:
      return NamedKey::Enter;
    case VK_BACK:
      return NamedKey::Backspace;
    case VK_TAB:
      return NamedKey::Tab;
    case VK_UP:
      return NamedKey::Up;
    case VK_DOWN:
      return NamedKey::Down;
    case VK_LEFT:
      return NamedKey::Left;
    case VK_RIGHT:
      return NamedKey::Right;
    case VK_HOME:
      return NamedKey::Home;
    case VK_END:
      return NamedKey::End;
    case VK_PRIOR:
      return NamedKey::PageUp;
    case VK_NEXT:
      return NamedKey::PageDown;
    case VK_F11:
      return NamedKey::F11;
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return NamedKey::Modifier;
    default:
      return NamedKey::Other;
  }
}

}  // namespace

WindowThread::WindowThread()
    : ready_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      arrival_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  presenter_.attach(PixelFormat::Xrgb32, bits_.data(), Page::Width * 4, Page::Width, Page::Height);
}

WindowThread::~WindowThread() {
  close();
  CloseHandle(ready_);
  CloseHandle(arrival_);
}

std::string WindowThread::open(std::string_view title) {
  if (GetSystemMetrics(SM_CXSCREEN) < Page::Width || GetSystemMetrics(SM_CYSCREEN) < Page::Height)
    return "the screen (" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
           std::to_string(GetSystemMetrics(SM_CYSCREEN)) + ") is smaller than the 800x600 window";
  title_ = wide(title);
  error_.clear();
  thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
  if (thread_ == nullptr) return "no thread for the window" + system_reason(GetLastError());
  WaitForSingleObject(ready_, INFINITE);
  if (window_ == nullptr) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    return error_;
  }
  return {};
}

void WindowThread::close() {
  if (thread_ == nullptr) return;
  PostMessageW(window_, CloseMessage, 0, 0);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
  window_ = nullptr;
  messages_.clear();
}

void WindowThread::show(const Page& page) {
  {
    Exclusive guard(lock_);
    if (presenter_.show(page).empty()) return;
  }
  InvalidateRect(window_, nullptr, FALSE);
}

bool WindowThread::take(Input& input) {
  std::vector<Message> arrived;
  {
    Exclusive guard(lock_);
    arrived.swap(messages_);
  }
  for (const Message& message : arrived) {
    if (const auto* pointer = std::get_if<Pointer>(&message))
      input.pointer_message(pointer->pixel, pointer->buttons);
    else if (const auto* key = std::get_if<NamedKey>(&message))
      input.key(*key);
    else
      input.key(std::get<char>(message));
  }
  return !arrived.empty();
}

void WindowThread::wait(int milliseconds) { WaitForSingleObject(arrival_, milliseconds); }

std::chrono::microseconds WindowThread::refresh_period() const {
  HDC screen = GetDC(nullptr);
  int rate = GetDeviceCaps(screen, VREFRESH);
  ReleaseDC(nullptr, screen);
  return std::chrono::microseconds(rate >= 30 ? 1'000'000 / rate : 16'667);
}

DWORD WINAPI WindowThread::run(void* self) {
  auto* thread = static_cast<WindowThread*>(self);
  const bool created = thread->create();
  SetEvent(thread->ready_);
  if (!created) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

// A window of the class, its client area 800x600, centred on the screen.
bool WindowThread::create() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = ClassName;
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    error_ = "the window class could not be registered" + system_reason(GetLastError());
    return false;
  }
  // The state the window opens in, as the launcher passes it on:
  // WINGRAPH_WINDOW is maximized, fullscreen (the whole screen, no frame) or
  // normal.
  const char* state = std::getenv("WINGRAPH_WINDOW");
  const std::string_view asked = state != nullptr ? state : "";
  full_screen_ = asked == "fullscreen";
  const DWORD style = full_screen_ ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  RECT frame{0, 0, Page::Width, Page::Height};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  if (full_screen_) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
  }
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  held_ = 0;
  window_ = CreateWindowExW(0, ClassName, title_.c_str(), style, x, y, width, height, nullptr,
                            nullptr, instance, this);
  if (window_ == nullptr) {
    error_ = "the window could not be created" + system_reason(GetLastError());
    return false;
  }
  ShowWindow(window_, asked == "maximized" ? SW_SHOWMAXIMIZED : SW_SHOW);
  SetForegroundWindow(window_);
  UpdateWindow(window_);
  return true;
}

LRESULT CALLBACK WindowThread::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* thread = reinterpret_cast<WindowThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (thread == nullptr || thread->window_ != window) return DefWindowProcW(window, message, w, l);
  return thread->handle(message, w, l);
}

LRESULT WindowThread::handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:  // the picture and its bars cover the whole client area
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A drag that leaves the window still ends with its release.
      SetCapture(window_);
      held_ |= button_of(message);
      mouse(l, w);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      held_ &= ~button_of(message);
      if (held_ == 0) ReleaseCapture();
      mouse(l, w);
      return 0;
    case WM_MOUSEMOVE:
      mouse(l, w);
      return 0;
    case WM_KEYDOWN:
      key_down(w);
      return 0;
    case WM_CHAR:
      character(w);
      return 0;
    case WM_CLOSE:  // the close box does not end a program
      return 0;
    case CloseMessage:
      // The state goes on to the next window (the launcher's, back after a
      // program, or the program's it starts).
      _putenv_s("WINGRAPH_WINDOW", full_screen_        ? "fullscreen"
                                   : IsZoomed(window_) ? "maximized"
                                                       : "normal");
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, w, l);
  }
}

// The picture scaled to fit with its aspect kept, by area filtering as in
// the desktop window (lines stay continuous and even at any size), and
// black bars around it.
void WindowThread::paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  const Viewport area = fit_drawing_area(client.right, client.bottom);
  const RECT bars[] = {
      {0, 0, client.right, area.y},
      {0, area.y + area.height, client.right, client.bottom},
      {0, area.y, area.x, area.y + area.height},
      {area.x + area.width, area.y, client.right, area.y + area.height},
  };
  auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (const RECT& bar : bars)
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
  const bool whole = area.width == Page::Width && area.height == Page::Height;
  if (!whole && area.width > 0 && area.height > 0) {
    scaler_.resize(area.width, area.height);
    scaled_.resize(static_cast<std::size_t>(area.width) * area.height);
    Exclusive guard(lock_);
    scaler_.draw(bits_.data(), {0, 0, area.width, area.height}, PixelFormat::Xrgb32, scaled_.data(),
                 area.width * 4);
  }
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = whole ? Page::Width : area.width;
  format.bmiHeader.biHeight = -(whole ? Page::Height : area.height);  // rows from the top
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;  // 0xRRGGBB words are GDI's blue, green, red, unused bytes
  format.bmiHeader.biCompression = BI_RGB;
  {
    Exclusive guard(lock_);
    SetDIBitsToDevice(dc, area.x, area.y, area.width, area.height, 0, 0, 0, area.height,
                      whole ? bits_.data() : scaled_.data(), &format, DIB_RGB_COLORS);
  }
  EndPaint(window_, &paint);
}

// Where the pointer is, on the picture or off it (the input rule decides
// what counts: a release off it does, with the capture a drag holds). A button counts as
// held only once the window has seen it pressed: one that was down when the
// window appeared (the click in the launcher that started the program) was
// pressed for another window, and its release may never come here.
void WindowThread::mouse(LPARAM position, WPARAM state) {
  RECT client;
  GetClientRect(window_, &client);
  const AreaPixel pixel =
      to_drawing_area(fit_drawing_area(client.right, client.bottom), GET_X_LPARAM(position) + 0.5,
                      GET_Y_LPARAM(position) + 0.5);
  arrived(Pointer{pixel, button_bits(state & (held_ | MK_SHIFT | MK_CONTROL))});
}

// Keys with a character (Esc, Enter, Backspace, Tab and Ctrl with a letter
// among them) come as WM_CHAR, which TranslateMessage has queued right
// behind their WM_KEYDOWN; the others give their code here.
void WindowThread::key_down(WPARAM virtual_key) {
  MSG next;
  // Shift+Tab is a key of its own (its character, a tab, is dropped).
  const NamedKey named = with_shift(named_key(virtual_key), GetKeyState(VK_SHIFT) < 0);
  if (named == NamedKey::ShiftTab) {
    PeekMessageW(&next, window_, WM_CHAR, WM_CHAR, PM_REMOVE);
    return arrived(named);
  }
  if (PeekMessageW(&next, window_, WM_CHAR, WM_DEADCHAR, PM_NOREMOVE)) return;
  arrived(named);
}

// A UTF-16 unit: a character outside the first plane arrives as two, and
// counts once.
void WindowThread::character(WPARAM unit) {
  if (unit >= 0xD800 && unit < 0xDC00) return;
  arrived(key_code(static_cast<char32_t>(unit >= 0xDC00 && unit < 0xE000 ? 0x10000 : unit)));
}

void WindowThread::arrived(const Message& message) {
  {
    Exclusive guard(lock_);
    messages_.push_back(message);
  }
  SetEvent(arrival_);
}
