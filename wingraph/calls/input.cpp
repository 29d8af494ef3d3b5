/*
 * Drivers hand messages in here and the graphics calls take them out. Mouse messages queue as
 * button changes, with motion folded into the newest one queued, while keys queue until
 * KeyCapacity. Pointer messages off the drawing area pass on only the buttons they release.
 * take_key and sample_mouse consume one waiting item per call.
 */
#include "input.h"

void Input::mouse_message(const MouseSample& mouse) {
  if (observer_ != nullptr) observer_->mouse_message(mouse);
  const MouseSample& newest = pending_.empty() ? current_ : pending_.back();
  // With nothing queued, even pure motion is queued, so current_ keeps the state the program last
  // sampled.
  if (!pending_.empty() && newest.buttons == mouse.buttons) {
    pending_.back() = mouse;  // motion: only its last position counts
  } else if (pending_.size() < MouseCapacity) {
    pending_.push_back(mouse);
  } else {
    // A full queue keeps the newest change by overwriting the last one waiting.
    pending_.back() = mouse;
  }
}

void Input::pointer_message(const AreaPixel& pixel, std::int16_t buttons) {
  if (pixel.inside)
    return mouse_message(
        {static_cast<std::int16_t>(pixel.x), static_cast<std::int16_t>(pixel.y), buttons});
  constexpr std::int16_t Buttons = 1 | 2 | 4;
  const MouseSample& newest = newest_mouse();
  // With the left button held (newest buttons 1) and the pointer off the picture with buttons 0,
  // kept is 0, so a release goes in at the last inside position, with the modifier bits of
  // buttons.
  const std::int16_t held = newest.buttons & Buttons;
  const std::int16_t kept = held & buttons;
  if (kept == held) return;  // motion, or a press off the picture
  mouse_message({newest.x, newest.y, static_cast<std::int16_t>(kept | (buttons & ~Buttons))});
}

void Input::key(char code) {
  if (observer_ != nullptr) observer_->key(code);
  if (keys_.size() < KeyCapacity) keys_.push_back(code);
}

void Input::key(NamedKey named) {
  // Extended Up, for one, queues 0 then 72.
  if (auto scan = extended_keys_ ? extended_scan_code(named) : std::nullopt) {
    key('\0');
    key(*scan);
  } else if (auto code = key_code(named)) {
    key(*code);
  }
}

char Input::take_key() {
  if (keys_.empty()) return 0;
  char code = keys_.front();
  keys_.pop_front();
  return code;
}

const MouseSample& Input::sample_mouse() {
  if (!pending_.empty()) {
    current_ = pending_.front();
    pending_.pop_front();
  }
  return current_;
}
