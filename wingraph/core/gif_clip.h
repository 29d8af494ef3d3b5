// An animated GIF written picture by picture, as the pictures come: each
// frame holds only the rectangle that changed since the picture before,
// with the pixels in it that did not change left transparent, in a palette
// of its own (see clip_palette.h). The LZW coding is giflib's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "page.h"

class GifClip {
 public:
  // Where the bytes go: false when they could not be written.
  using Sink = std::function<bool(const unsigned char* bytes, std::size_t size)>;

  // Pictures of width x height pixels; the colours listed in exact keep
  // their values in every frame (the list may grow while the clip runs).
  GifClip(int width, int height, const std::vector<Colour>& exact, Sink sink);
  ~GifClip();
  GifClip(const GifClip&) = delete;
  GifClip& operator=(const GifClip&) = delete;

  // The picture (width x height pixels, row after row) shown from time_cs,
  // in hundredths of a second from the start of the clip, on (later than
  // the picture before). Outside changed it equals the picture before; the
  // first picture is taken whole. A picture equal to the one before only
  // makes that one last longer. False when the bytes could not be written.
  bool add(const Colour* pixels, const Rect& changed, std::int64_t time_cs);
  // Ends the clip at end_cs: the last picture is shown until then.
  bool finish(std::int64_t end_cs);

 private:
  struct Frame;
  bool start();
  bool write(const Frame& frame, std::int64_t end_cs);

  int width_;
  int height_;
  const std::vector<Colour>& exact_;
  Sink sink_;
  void* gif_ = nullptr;  // the library's GifFileType
  bool ok_ = true;
  bool started_ = false;
  std::vector<Colour> previous_;    // the picture as shown so far, in its true colours
  std::unique_ptr<Frame> pending_;  // the last picture added, written when its end is known
};
