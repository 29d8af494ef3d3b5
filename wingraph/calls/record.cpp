#include "record.h"

#include <string>

#include "line_file.h"
#include "printable_excerpt.h"
#include "script.h"
#include "session_files.h"

namespace {

// The messages of one input check go on one line, joined by "; ", so that
// the headless driver hands them over together too; checks that brought
// nothing become "wait N" (lines of at most LongestWait). The file appears
// under its name when the session ends, by a signal too, with whole lines up
// to the last input check.
class Recorder final : public InputObserver {
 public:
  bool open() {
    if (!file_.open("WINGRAPH_RECORD", "the recording", true)) return false;
    file_.add("# recorded session: replay with WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT=" +
              printable_excerpt(file_.path()) + "\n");
    return true;
  }

  void mouse_message(const MouseSample& m) override {
    add("mouse " + std::to_string(m.x) + " " + std::to_string(m.y) + " " +
        std::to_string(m.buttons));
  }
  void key(char code) override { add("key " + std::to_string(static_cast<unsigned char>(code))); }

  void input_check() {
    if (group_.empty()) {
      if (++waits_ == LongestWait)
        write_waits();
      else
        file_.set_pending(wait_line());
      return;
    }
    write_waits();
    file_.add(group_ + "\n");
    group_.clear();
  }

  void random(std::int32_t value) { file_.add("random " + std::to_string(value) + "\n"); }
  void held(bool held) { file_.add(held ? "held 1\n" : "held 0\n"); }

  void flush() { file_.flush(); }

  void finish() {
    write_waits();
    file_.close();
  }

 private:
  void add(const std::string& message) {
    if (!group_.empty()) group_ += "; ";
    group_ += message;
  }
  std::string wait_line() const { return "wait " + std::to_string(waits_) + "\n"; }
  void write_waits() {
    if (waits_ > 0) file_.add(wait_line());
    waits_ = 0;
  }

  LineFile file_;
  std::string group_;
  std::int64_t waits_ = 0;
};

Recorder* recorder = nullptr;

}  // namespace

void start_recording(Input& input) {
  // The recording would destroy a script or trace of the same name.
  check_session_files();
  static bool asked = false;
  static Recorder the_recorder;
  if (!asked) {
    asked = true;
    if (the_recorder.open()) {
      recorder = &the_recorder;
      std::atexit(finish_recording);
    }
  }
  if (recorder != nullptr) input.observe(recorder);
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
