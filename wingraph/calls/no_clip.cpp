// A build without giflib (the web module and the Windows programs for now)
// writes no clips: asking for one says so instead of recording nothing.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "clip.h"
#include "device.h"

void start_clip(bool) {
  const char* target = std::getenv("WINGRAPH_CLIP");
  if (target != nullptr && *target != '\0')
    fail(2, "cannot write the clip " + std::string(target) + ": this build has no GIF writer");
}

void clip_shown(const Page&) {}
void clip_delay(std::uint32_t) {}
void clip_drawing_colour(Colour) {}

std::string toggle_window_clip(const Page&) {
  const std::string_view name = program_name();
  std::fprintf(stderr, "%.*s: this build makes no clips (it has no GIF writer)\n",
               static_cast<int>(name.size()), name.data());
  return {};
}

void end_window_clip() {}
void abandon_clip() {}
