#include "replay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "device.h"
#include "printable_excerpt.h"
#include "runtime.h"
#include "script.h"

namespace {

// A shared session is short; a file beyond this is no session.
constexpr std::size_t LargestReplay = 1 << 20;
// The polls a replay may take, which it takes at once, without waiting: some
// hours of a session's quiet polls, a few seconds' work. A script of a
// count beyond any session's ("wait 999999999") would hold the program up.
constexpr std::int64_t MostReplayedPolls = 500000;

// One replay for the whole process, however often the window is opened
// (the launcher and the program it started go on through the same script).
struct Replay final : ScriptMessages {
  std::string name;
  Script script;
  std::size_t next = 0;
  std::size_t next_random = 0;
  std::size_t next_held = 0;
  std::int64_t waited = 0;
  bool shown = false;  // the live driver has shown the page since the replay ended

  bool playing() const { return next < script.messages.size(); }
  const ScriptMessage* message() override { return playing() ? &script.messages[next] : nullptr; }
  void take_message() override { ++next; }

  void load(const std::string& path) {
    *this = Replay{};
    name = path;
    const std::string shown_path = printable_excerpt(path);
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
      char buffer[4096];
      for (std::size_t n;
           text.size() <= LargestReplay && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
      std::fclose(file);
    } else {
      fail(2, "cannot read the session to replay " + shown_path);
    }
    if (text.size() > LargestReplay)
      fail(2, "the session to replay " + shown_path + " is too long");
    if (auto error = parse_script(text, script))
      fail(2, shown_path + ":" + std::to_string(error->line) + ": " + error->message);
    std::int64_t polls = 0;
    for (const ScriptMessage& m : script.messages) {
      if (m.kind == ScriptMessage::Kind::Snap)
        fail(2,
             shown_path + ":" + std::to_string(m.line) + ": a session to replay writes no files");
      polls += m.kind == ScriptMessage::Kind::Wait ? m.count : m.with_previous ? 0 : 1;
      if (polls > MostReplayedPolls)
        fail(2, shown_path + ":" + std::to_string(m.line) + ": a session to replay takes at most " +
                    std::to_string(MostReplayedPolls) + " polls");
    }
    take_replayed_random_values_from(
        [this]() -> std::optional<ScriptValue> {
          if (next_random == script.randoms.size()) return std::nullopt;
          return script.randoms[next_random++];
        },
        path);
  }

  void poll(Input& input) { play_poll(*this, waited, input); }
};

Replay& replay() {
  static Replay the_replay;
  return the_replay;
}

class ReplayingDriver final : public Driver {
 public:
  explicit ReplayingDriver(std::unique_ptr<Driver> live) : live_(std::move(live)) {}

  std::string open(std::string_view title) override {
    replay().shown = false;
    return live_->open(title);
  }
  void close() override { live_->close(); }

  void flip(const Page& visible) override {
    if (replay().playing()) return;
    replay().shown = true;
    live_->flip(visible);
  }

  void poll(Input& input, const Page& visible, bool drawn) override {
    Replay& r = replay();
    if (r.playing()) return r.poll(input);
    live_->poll(input, visible, drawn || !r.shown);
    r.shown = true;
  }

  void wait_for_key(Input& input, const Page& visible, bool drawn) override {
    Replay& r = replay();
    while (r.playing()) {
      r.poll(input);
      if (input.key_waiting()) return;
    }
    live_->wait_for_key(input, visible, drawn || !r.shown);
    r.shown = true;
  }

  void delay(std::uint32_t milliseconds) override {
    if (!replay().playing()) live_->delay(milliseconds);
  }

  bool held(const Input& input) override {
    Replay& r = replay();
    if (r.next_held < r.script.helds.size()) return r.script.helds[r.next_held++].value != 0;
    return live_->held(input);
  }

  void finish(const Page& visible) override { live_->finish(visible); }

 private:
  std::unique_ptr<Driver> live_;
};

}  // namespace

std::unique_ptr<Driver> replaying_first(std::unique_ptr<Driver> live) {
  const char* path = std::getenv("WINGRAPH_REPLAY");
  if (path == nullptr || *path == '\0') return live;
  if (replay().name != path) replay().load(path);
  return std::make_unique<ReplayingDriver>(std::move(live));
}
