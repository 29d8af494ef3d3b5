#include "input.h"

void Input::mouse_message(const MouseSample& mouse) {
  if (observer_ != nullptr) observer_->mouse_message(mouse);
  const MouseSample& newest = pending_.empty() ? current_ : pending_.back();
  if (!pending_.empty() && newest.buttons == mouse.buttons) {
    pending_.back() = mouse;  // motion: only its last position counts
  } else if (pending_.size() < MouseCapacity) {
    pending_.push_back(mouse);
  } else {
    pending_.back() = mouse;
  }
}

void Input::key(char code) {
  if (observer_ != nullptr) observer_->key(code);
  if (keys_.size() < KeyCapacity) keys_.push_back(code);
}

void Input::key(NamedKey named) {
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
