// The headless driver: no window; input comes from the script named by
// WINGRAPH_SCRIPT, one line per poll, and snap lines write the visible page
// as PNG.
#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "device.h"
#include "pictures.h"
#include "printable_excerpt.h"
#include "runtime.h"
#include "script.h"
#include "script_text.h"

namespace {

// Once the script has run out, a program may still poll while keys wait for
// it, but only so often without reading one.
constexpr int PollsAfterTheEnd = 100;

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
    scripted_ = path != nullptr && *path != '\0';
    waited_ = 0;
    keys_at_end_ = 0;
    polls_after_end_ = 0;
    if (!scripted_) return {};
    text_.load(name_);
    messages_.start(text_, ScriptReader::Wants::Messages);
    randoms_.start(text_, ScriptReader::Wants::Randoms);
    helds_.start(text_, ScriptReader::Wants::Helds);
    take_random_values_from([] { return randoms_.take_value(); }, name_);
    return {};
  }

  void close() override {}

  void flip(const Page&) override {}

  void poll(Input& input, const Page& visible, bool) override {
    take_snaps(visible);
    const ScriptMessage* next = next_message();
    if (next == nullptr) {
      ran_out(input);
      return;
    }
    if (next->kind == ScriptMessage::Kind::Wait) {
      if (++waited_ >= next->count) {
        waited_ = 0;
        messages_.take_message();
      }
      return;
    }
    do {
      hand_over(*next, input);
      messages_.take_message();
    } while ((next = next_message()) != nullptr && next->with_previous);
  }

  void wait_for_key(Input& input, const Page& visible, bool drawn) override {
    do poll(input, visible, drawn);
    while (!input.key_waiting());
  }

  // A recorded session's answers first, as the display gave them; then a
  // button held in the script's last mouse message.
  bool held(const Input& input) override {
    if (scripted_)
      if (const auto answer = helds_.take_value()) return answer->value != 0;
    return Driver::held(input);
  }

  // Time is the script's: a delay takes no time.
  void delay(std::uint32_t) override {}

  void finish(const Page& visible) override { take_snaps(visible); }

 private:
  static const ScriptMessage* next_message() { return scripted_ ? messages_.message() : nullptr; }

  static void hand_over(const ScriptMessage& message, Input& input) {
    if (message.kind == ScriptMessage::Kind::Mouse)
      input.mouse_message({static_cast<std::int16_t>(message.x),
                           static_cast<std::int16_t>(message.y),
                           static_cast<std::int16_t>(message.buttons)});
    else
      input.key(static_cast<char>(message.code));
  }

  // Keys still waiting let the program go on for a while; a program that
  // keeps polling without reading them (a loop that waits for a button) is
  // ended too.
  void ran_out(const Input& input) {
    if (input.keys_waiting() != keys_at_end_) {
      keys_at_end_ = input.keys_waiting();
      polls_after_end_ = 0;
    }
    if (!input.key_waiting() || ++polls_after_end_ > PollsAfterTheEnd)
      fail(3, "the script " + printable_excerpt(name_) +
                  " has run out and the program still waits for input");
  }

  void take_snaps(const Page& visible) {
    for (const ScriptMessage* snap;
         (snap = next_message()) != nullptr && snap->kind == ScriptMessage::Kind::Snap;
         messages_.take_message()) {
      if (!write_page_png(visible, snap->file))
        fail(2, text_.shown_name() + ":" + std::to_string(snap->line) +
                    ": cannot write the snapshot " + printable_excerpt(snap->file) + ": " +
                    std::strerror(errno));
    }
  }

  // One script for the whole process, however often the window is opened.
  static inline bool loaded_ = false;
  static inline bool scripted_ = false;
  static inline std::string name_;
  static inline ScriptText text_;
  static inline ScriptReader messages_, randoms_, helds_;
  static inline std::int64_t waited_ = 0;
  static inline std::size_t keys_at_end_ = 0;
  static inline int polls_after_end_ = 0;
};

}  // namespace

extern const DriverEntry headless_driver{"headless", false, []() -> std::unique_ptr<Driver> {
                                           return std::make_unique<HeadlessDriver>();
                                         }};
