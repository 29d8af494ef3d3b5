// The headless driver: no window; input comes from the script named by
// WINGRAPH_SCRIPT, one line per poll, and snap lines write the visible page
// as PNG.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "device.h"
#include "page_png.h"
#include "runtime.h"
#include "script.h"

namespace {

// A script longer than this is refused: far beyond any written or recorded
// session, and an endless source (/dev/zero, a pipe) is not read without end.
constexpr std::size_t LargestScript = 8 << 20;

// Once the script has run out, a program may still poll while keys wait for
// it, but only so often without reading one.
constexpr int PollsAfterTheEnd = 100;

// The script's text; the run ends with status 2 when it cannot be read whole.
std::string read_script(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) fail(2, "cannot read the script " + path);
  std::string text;
  char buffer[1 << 16];
  for (std::size_t n;
       text.size() <= LargestScript && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, n);
  const bool read = !std::ferror(file);
  std::fclose(file);
  if (!read) fail(2, "cannot read the script " + path);
  if (text.size() > LargestScript)
    fail(2,
         "the script " + path + " is larger than " + std::to_string(LargestScript >> 20) + " MiB");
  return text;
}

class HeadlessDriver final : public Driver {
 public:
  std::string open(std::string_view) override {
    // Opened again with the same script (a program started from another in
    // the same run), the script goes on where it stood; another script starts
    // from its beginning.
    const char* path = std::getenv("WINGRAPH_SCRIPT");
    const std::string name = path == nullptr || *path == '\0' ? "(no script)" : path;
    if (loaded_ && name == name_) return {};
    loaded_ = true;
    name_ = name;
    script_ = Script{};
    next_ = 0;
    next_held_ = 0;
    waited_ = 0;
    keys_at_end_ = 0;
    polls_after_end_ = 0;
    if (path == nullptr || *path == '\0') return {};
    if (auto error = parse_script(read_script(name_), script_))
      fail(2, name_ + ":" + std::to_string(error->line) + ": " + error->message);
    queue_random_values(script_.randoms, name_);
    return {};
  }

  void close() override {}

  void flip(const Page&) override {}

  void poll(Input& input, const Page& visible, bool) override {
    take_snaps(visible);
    if (next_ >= script_.messages.size()) {
      ran_out(input);
      return;
    }
    play_poll(script_, next_, waited_, input);
  }

  void wait_for_key(Input& input, const Page& visible, bool drawn) override {
    do poll(input, visible, drawn);
    while (!input.key_waiting());
  }

  // A recorded session's answers first, as the display gave them; then a
  // button held in the script's last mouse message.
  bool held(const Input& input) override {
    if (next_held_ < script_.helds.size()) return script_.helds[next_held_++].value != 0;
    return Driver::held(input);
  }

  // Time is the script's: a delay takes no time.
  void delay(std::uint32_t) override {}

  void finish(const Page& visible) override { take_snaps(visible); }

 private:
  // Keys still waiting let the program go on for a while; a program that
  // keeps polling without reading them (a loop that waits for a button) is
  // ended too.
  void ran_out(const Input& input) {
    if (input.keys_waiting() != keys_at_end_) {
      keys_at_end_ = input.keys_waiting();
      polls_after_end_ = 0;
    }
    if (!input.key_waiting() || ++polls_after_end_ > PollsAfterTheEnd)
      fail(3, "the script " + name_ + " has run out and the program still waits for input");
  }

  void take_snaps(const Page& visible) {
    while (next_ < script_.messages.size() &&
           script_.messages[next_].kind == ScriptMessage::Kind::Snap) {
      const ScriptMessage& snap = script_.messages[next_];
      if (!write_page_png(visible, snap.file))
        fail(2,
             name_ + ":" + std::to_string(snap.line) + ": cannot write the snapshot " + snap.file);
      ++next_;
    }
  }

  // One script for the whole process, however often the window is opened.
  static inline bool loaded_ = false;
  static inline std::string name_;
  static inline Script script_;
  static inline size_t next_ = 0;
  static inline size_t next_held_ = 0;
  static inline std::int64_t waited_ = 0;
  static inline std::size_t keys_at_end_ = 0;
  static inline int polls_after_end_ = 0;
};

}  // namespace

extern const DriverEntry headless_driver{"headless", false, []() -> std::unique_ptr<Driver> {
                                           return std::make_unique<HeadlessDriver>();
                                         }};
