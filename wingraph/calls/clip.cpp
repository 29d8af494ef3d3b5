#include "clip.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "device.h"
#include "gif_clip.h"
#include "pictures.h"
#include "printable_excerpt.h"
#include "scale.h"

namespace {

// GIF counts time in hundredths of a second, and players show a frame of
// less than two of them for a tenth: 50 frames a second at most.
constexpr double HighestRate = 50;
// A clip without an end set stops here: an endless script would otherwise
// fill the disk.
constexpr double LongestSeconds = 600;
// The headless display's refresh, the pace of its flips.
constexpr double RefreshMs = 1000.0 / 60;
// giflib hands its bytes over a few at a time; they are written in pieces
// of this size.
constexpr std::size_t WrittenPiece = 1 << 16;

struct ClipSettings {
  double rate = 25;  // frames a second
  double start_ms = 0;
  double end_ms = std::numeric_limits<double>::infinity();
  bool half = false;  // at half the size, 400x300
};

std::optional<double> number(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// The settings of WINGRAPH_CLIP_*; a value out of its range ends the run.
ClipSettings clip_settings() {
  ClipSettings settings;
  if (const char* rate = setting("WINGRAPH_CLIP_RATE")) {
    const auto value = number(rate);
    if (!value || *value < 1 || *value > HighestRate)
      fail(2, "WINGRAPH_CLIP_RATE must be a number of frames a second from 1 to " +
                  std::to_string(static_cast<int>(HighestRate)) + ", not '" +
                  printable_excerpt(rate) + "'");
    settings.rate = *value;
  }
  for (auto [name, ms] : {std::pair{"WINGRAPH_CLIP_START", &settings.start_ms},
                          std::pair{"WINGRAPH_CLIP_END", &settings.end_ms}}) {
    if (const char* text = setting(name)) {
      const auto value = number(text);
      if (!value || *value < 0)
        fail(2, std::string(name) + " must be a number of seconds from 0 up, not '" +
                    printable_excerpt(text) + "'");
      *ms = *value * 1000;
    }
  }
  if (settings.end_ms <= settings.start_ms)
    fail(2, "WINGRAPH_CLIP_END must come after WINGRAPH_CLIP_START");
  if (const char* scale = setting("WINGRAPH_CLIP_SCALE")) {
    const std::string_view text = scale;
    if (text == "1/2" || text == "0.5")
      settings.half = true;
    else if (text != "1")
      fail(2, "WINGRAPH_CLIP_SCALE must be 1 or 1/2, not '" + printable_excerpt(text) + "'");
  }
  return settings;
}

// The colours the program drew in, with the background and the first
// drawing colour.
std::vector<Colour>& drawing_colours() {
  static std::vector<Colour> colours{Black, White};
  return colours;
}

// The clips being written (the one asked for and the window's), removed
// when a signal ends the program.
AtomicFile* volatile open_clips[2] = {};
void (*earlier_handler[NSIG])(int) = {};

extern "C" void remove_partial_clips(int signal) {
  for (AtomicFile* clip : open_clips)
    if (clip != nullptr) clip->abandon();
  auto earlier = earlier_handler[signal];
  if (earlier != SIG_DFL && earlier != SIG_IGN && earlier != SIG_ERR && earlier != nullptr) {
    earlier(signal);
    return;
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void remove_partial_clips_on_signals() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int signal : {SIGINT, SIGTERM
#ifdef SIGHUP
                     ,
                     SIGHUP
#endif
       }) {
    earlier_handler[signal] = std::signal(signal, remove_partial_clips);
    if (earlier_handler[signal] == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

void set_open_clip(AtomicFile* from, AtomicFile* to) {
  for (AtomicFile* volatile& slot : open_clips) {
    if (slot == from) {
      slot = to;
      return;
    }
  }
}

// One clip being written: the pictures shown come in with their times, and
// the one on screen at each frame's moment goes to the GIF. Written as an
// AtomicFile, so that the target is a whole clip or nothing.
class ClipRecorder {
 public:
  ClipRecorder(std::string target, const ClipSettings& settings, bool real_time,
               const Page& visible)
      : target_(std::move(target)),
        settings_(settings),
        real_time_(real_time),
        began_(std::chrono::steady_clock::now()),
        shown_pixels_(std::size_t{Page::Width} * Page::Height),
        shown_(PixelFormat::Xrgb32, shown_pixels_.data(), Page::Width * sizeof(Colour)) {
    shown_.show_all(visible);
    if (settings_.half) {
      scaler_.resize(Page::Width / 2, Page::Height / 2);
      scaled_.resize(static_cast<std::size_t>(Page::Width / 2) * (Page::Height / 2));
    }
  }

  // A clip not finished is removed.
  ~ClipRecorder() {
    gif_.reset();
    set_open_clip(&file_, nullptr);
  }

  const std::string& target() const { return target_; }

  // False when the file cannot be made (errno says why).
  bool open() {
    if (!file_.open(target_)) return false;
    remove_partial_clips_on_signals();
    set_open_clip(nullptr, &file_);
    const int width = settings_.half ? Page::Width / 2 : Page::Width;
    const int height = settings_.half ? Page::Height / 2 : Page::Height;
    gif_ = std::make_unique<GifClip>(width, height, drawing_colours(),
                                     [this](const unsigned char* bytes, std::size_t size) {
                                       if (held_.size() + size > WrittenPiece && !write_held())
                                         return false;
                                       held_.insert(held_.end(), bytes, bytes + size);
                                       return true;
                                     });
    return true;
  }

  enum class State { Recording, Ended, Broken };

  // The visible page from now. Ended when the clip reached its end.
  State shown(const Page& visible) {
    if (!real_time_) {
      now_ms_ = std::max(now_ms_, last_shown_ms_ + RefreshMs);
      last_shown_ms_ = now_ms_;
    }
    if (State state = catch_up(now(), false); state != State::Recording) return state;
    Page::Changes changes;
    shown_.show(visible, changes);
    for (const Rect& band : changes) changes_ = bounding(changes_, band);
    return State::Recording;
  }

  void delay(std::uint32_t milliseconds) {
    if (!real_time_) now_ms_ += milliseconds;
  }

  // Whether the clip has gone on longer than a clip may.
  bool too_long() const { return too_long_; }

  // Writes the frames up to now and the last picture, and puts the file in
  // its place. False when it could not be written.
  bool finish() {
    catch_up(now(), true);
    if (gif_ == nullptr) return false;
    // The last picture when it came after the last frame's moment.
    if (!emitted_any_ || !changes_.empty()) {
      if (sample_ms(next_) < settings_.end_ms) emit();
    }
    std::int64_t end_cs = sample_cs(next_);
    if (std::isfinite(settings_.end_ms))
      end_cs = std::min<std::int64_t>(end_cs,
                                      std::llround((settings_.end_ms - settings_.start_ms) / 10));
    const bool written = gif_->finish(end_cs) && write_held();
    gif_.reset();
    set_open_clip(&file_, nullptr);
    if (written) return file_.commit();
    file_.abandon();
    return false;
  }

 private:
  bool write_held() {
    std::size_t written = 0;
    const bool whole = write_all(file_.descriptor(), reinterpret_cast<const char*>(held_.data()),
                                 held_.size(), written);
    held_.clear();
    return whole;
  }

  double now() const {
    if (!real_time_) return now_ms_;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_)
        .count();
  }
  double sample_ms(std::int64_t k) const {
    return settings_.start_ms + static_cast<double>(k) * 1000 / settings_.rate;
  }
  std::int64_t sample_cs(std::int64_t k) const {
    return std::llround(static_cast<double>(k) * 100 / settings_.rate);
  }

  // The frames whose moments come before time (or at it, with through):
  // the picture shown_ holds was on screen then.
  State catch_up(double time, bool through) {
    if (gif_ == nullptr) return State::Broken;
    auto due = [&](std::int64_t k) { return through ? sample_ms(k) <= time : sample_ms(k) < time; };
    while (due(next_)) {
      if (sample_ms(next_) >= settings_.end_ms) return State::Ended;
      if (sample_ms(next_) - settings_.start_ms > LongestSeconds * 1000 &&
          std::isinf(settings_.end_ms)) {
        too_long_ = true;
        return State::Ended;
      }
      if (emitted_any_ && changes_.empty()) {
        // Nothing new: on to the first moment still to come.
        const auto k = static_cast<std::int64_t>(
            std::ceil((time - settings_.start_ms) * settings_.rate / 1000));
        next_ = std::max(next_ + 1, k);
        if (through && sample_ms(next_) <= time) ++next_;
        continue;
      }
      if (!emit()) return State::Broken;
    }
    return State::Recording;
  }

  // The picture shown_ holds, as the frame of moment next_.
  bool emit() {
    Rect area = emitted_any_ ? changes_ : Rect{0, 0, Page::Width, Page::Height};
    const Colour* pixels = shown_pixels_.data();
    if (settings_.half) {
      area = scaler_.output_area(area);
      scaler_.draw(
          shown_pixels_.data(), area, PixelFormat::Xrgb32,
          scaled_.data() + static_cast<std::ptrdiff_t>(area.y) * (Page::Width / 2) + area.x,
          (Page::Width / 2) * sizeof(Colour));
      pixels = scaled_.data();
    }
    changes_ = {};
    emitted_any_ = true;
    const bool ok = gif_->add(pixels, area, sample_cs(next_));
    ++next_;
    return ok;
  }

  std::string target_;
  ClipSettings settings_;
  bool real_time_;
  std::chrono::steady_clock::time_point began_;
  double now_ms_ = 0;
  double last_shown_ms_ = -std::numeric_limits<double>::infinity();
  std::vector<Colour> shown_pixels_;  // the picture on screen, handed to the GIF as it is
  PagePicture shown_;                 // keeps shown_pixels_ up to date with the page shown
  Rect changes_;                      // where it changed since the last frame
  Scaler scaler_;
  std::vector<Colour> scaled_;  // at half size
  std::int64_t next_ = 0;       // the next frame
  bool emitted_any_ = false;
  bool too_long_ = false;
  AtomicFile file_;
  std::vector<unsigned char> held_;  // bytes for file_, not written yet
  std::unique_ptr<GifClip> gif_;     // writes to held_
};

// The clip WINGRAPH_CLIP asks for, and the one Shift+PrintScreen started.
std::unique_ptr<ClipRecorder> asked_clip;
std::unique_ptr<ClipRecorder> window_clip;

void say(std::string_view message) {
  const std::string_view name = program_name();
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(message.size()), message.data());
}

// Ends the asked-for clip: the file in its place, or the run ended.
void finish_asked_clip() {
  if (asked_clip == nullptr) return;
  std::unique_ptr<ClipRecorder> clip = std::move(asked_clip);
  if (!clip->finish()) fail(2, "cannot write the clip " + printable_excerpt(clip->target()));
}

std::string finish_window_clip() {
  std::unique_ptr<ClipRecorder> clip = std::move(window_clip);
  if (!clip->finish()) {
    say("the clip could not be saved as " + printable_excerpt(clip->target()));
    return {};
  }
  say("clip saved as " + printable_excerpt(clip->target()));
  return clip->target();
}

void follow(std::unique_ptr<ClipRecorder>& clip, ClipRecorder::State state, bool asked) {
  if (state == ClipRecorder::State::Recording) return;
  if (clip->too_long()) {
    const std::string longest = std::to_string(static_cast<int>(LongestSeconds / 60)) + " minutes";
    if (asked)
      fail(2, "the clip " + printable_excerpt(clip->target()) + " would last longer than " +
                  longest + " (WINGRAPH_CLIP_END sets its end)");
    say("a clip lasts " + longest + " at most");
  }
  if (state == ClipRecorder::State::Broken) {
    if (asked) fail(2, "cannot write the clip " + printable_excerpt(clip->target()));
    say("the clip could not be saved as " + printable_excerpt(clip->target()));
    clip.reset();
    return;
  }
  if (asked)
    finish_asked_clip();
  else
    finish_window_clip();
}

}  // namespace

void start_clip(bool real_time) {
  static bool started = false;
  if (started) return;
  started = true;
  const char* target = setting("WINGRAPH_CLIP");
  if (target == nullptr) return;
  const ClipSettings settings = clip_settings();
  asked_clip = std::make_unique<ClipRecorder>(target, settings, real_time, device().visible_page());
  if (!asked_clip->open()) {
    const int error = errno;
    fail(2, "cannot write the clip " + printable_excerpt(target) + ": " + std::strerror(error));
  }
  std::atexit(finish_asked_clip);
}

void clip_shown(const Page& visible) {
  if (asked_clip != nullptr) follow(asked_clip, asked_clip->shown(visible), true);
  if (window_clip != nullptr) follow(window_clip, window_clip->shown(visible), false);
}

void clip_delay(std::uint32_t milliseconds) {
  if (asked_clip != nullptr) asked_clip->delay(milliseconds);
}

void clip_drawing_colour(Colour colour) {
  std::vector<Colour>& colours = drawing_colours();
  if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
}

std::string toggle_window_clip(const Page& visible) {
  if (window_clip != nullptr) return finish_window_clip();
  const std::string path = free_picture_path(".gif");
  window_clip = std::make_unique<ClipRecorder>(path, ClipSettings{}, true, visible);
  if (!window_clip->open()) {
    const int error = errno;
    say("the clip could not be saved in " + printable_excerpt(pictures_folder()) + ": " +
        std::strerror(error));
    window_clip.reset();
    return {};
  }
  say("recording a clip");
  return {};
}

void end_window_clip() {
  if (window_clip != nullptr) finish_window_clip();
}

void abandon_clip() {
  asked_clip.reset();
  window_clip.reset();
}
