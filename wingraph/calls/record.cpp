#include "record.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "device.h"

namespace {

// The messages of one input check go on one line, joined by "; ", so that
// the headless driver hands them over together too; checks that brought
// nothing become "wait N".
class Recorder final : public InputObserver {
 public:
  bool open() {
    const char* name = std::getenv("WINGRAPH_RECORD");
    if (name == nullptr || *name == '\0') return false;
    path_ = name;
    group_.clear();
    waits_ = 0;
    file_ = std::fopen(name, "wb");
    if (file_ == nullptr) fail(2, "cannot write the recording " + path_);
    write("# recorded session: replay with WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT=" + path_ +
          "\n");
    return true;
  }

  void mouse_message(const MouseSample& m) override {
    add("mouse " + std::to_string(m.x) + " " + std::to_string(m.y) + " " +
        std::to_string(m.buttons));
  }
  void key(char code) override { add("key " + std::to_string(static_cast<unsigned char>(code))); }

  void input_check() {
    if (group_.empty()) {
      ++waits_;
      return;
    }
    write_waits();
    write(group_ + "\n");
    group_.clear();
  }

  void random(std::int32_t value) { write("random " + std::to_string(value) + "\n"); }
  void held(bool held) { write(held ? "held 1\n" : "held 0\n"); }

  void flush() {
    if (file_ != nullptr && std::fflush(file_) != 0) broken();
  }

  void write_so_far() {
    write_waits();
    flush();
  }

  void finish() {
    if (file_ == nullptr) return;
    write_waits();
    if (std::fclose(file_) != 0) {
      file_ = nullptr;
      broken();
    }
    file_ = nullptr;
  }

 private:
  void add(const std::string& message) {
    if (!group_.empty()) group_ += "; ";
    group_ += message;
  }
  void write_waits() {
    if (waits_ > 0) write("wait " + std::to_string(waits_) + "\n");
    waits_ = 0;
  }
  void write(const std::string& text) {
    if (file_ != nullptr && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
      broken();
  }
  [[noreturn]] void broken() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    fail(2, "cannot write the recording " + path_);
  }

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string group_;
  long long waits_ = 0;
};

Recorder* recorder = nullptr;
bool asked = false;  // whether WINGRAPH_RECORD has been looked at

}  // namespace

void start_recording(Input& input) {
  static Recorder the_recorder;
  if (!asked) {
    asked = true;
    if (the_recorder.open()) {
      static const bool finished_at_exit = std::atexit(finish_recording) == 0;
      (void)finished_at_exit;
      recorder = &the_recorder;
    }
  }
  // Without a recording (restarted without WINGRAPH_RECORD), nothing follows.
  input.observe(recorder);
}

void restart_recording() {
  finish_recording();
  asked = false;
}

void record_so_far() {
  if (recorder != nullptr) recorder->write_so_far();
}

void record_input_check() {
  if (recorder != nullptr) recorder->input_check();
}

void record_random(std::int32_t value) {
  if (recorder != nullptr) recorder->random(value);
}

void record_held(bool held) {
  if (recorder != nullptr) recorder->held(held);
}

void flush_recording() {
  if (recorder != nullptr) recorder->flush();
}

void finish_recording() {
  if (recorder == nullptr) return;
  Recorder* r = recorder;
  recorder = nullptr;
  r->finish();
}
