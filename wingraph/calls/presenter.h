// The visible page put into a driver's output (a window's surface, a
// canvas's pixels) at the output's size: each show compares, draws and
// hands on only what changed since the last, as rectangles of output
// pixels. At the page's own size the output is itself the picture that is
// compared and written; at any other, a picture at the page's size tells
// what changed and the scaler draws those parts of it at the output's size.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "page.h"
#include "scale.h"

class Presenter {
 public:
  // The output: width x height pixels in a format, rows stride bytes apart.
  // What it holds is not known: the next show draws all of it.
  void attach(PixelFormat format, void* pixels, std::ptrdiff_t stride, int width, int height);
  // Draws the output anew at the next show (the output's pixels were lost).
  void forget() { whole_ = true; }

  // Brings the output up to page; gives the output rectangles that changed
  // (none when nothing did), good until the next show.
  std::span<const Rect> show(const Page& page);

  // The page as last shown, as words 0x00RRGGBB, Page::Width to a row,
  // where the output is scaled; nullptr where the output is that picture.
  const Colour* unscaled() const { return unscaled_.empty() ? nullptr : unscaled_.data(); }

 private:
  PixelFormat format_ = PixelFormat::Xrgb32;
  unsigned char* pixels_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  bool whole_ = true;
  PagePicture picture_;
  std::vector<Colour> unscaled_;
  Scaler scaler_;
  Page::Changes changes_;
  std::array<Rect, std::tuple_size_v<Page::Changes>> shown_;
};
