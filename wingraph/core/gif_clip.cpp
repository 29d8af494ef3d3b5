/*
 * Turns pictures into an animated GIF through giflib, one frame behind. add finds the rectangle
 * that differs from previous_, counts its changed colours, chooses a palette and turns pixels into
 * indices while updating previous_. It then keeps that frame and writes the one pending before it,
 * whose delay the new picture's time settles. start opens the stream at the first add or finish,
 * and finish writes the last frame and closes it. Once ok_ is false, each later add or finish
 * returns false.
 */
#include "gif_clip.h"

#include <gif_lib.h>

#include <algorithm>

#include "clip_palette.h"

// A frame ready to be written but for its duration: its rectangle, its
// palette and the palette index of every pixel in it.
struct GifClip::Frame {
  Rect area;
  std::vector<Colour> palette;
  // Stays NO_TRANSPARENT_COLOR, which write counts as no extra slot, unless some pixel of the area
  // kept its colour.
  int transparent = NO_TRANSPARENT_COLOR;
  std::vector<GifPixelType> indices;
  // The frame's start; its end is the time of the next picture added, or finish's time.
  std::int64_t time_cs = 0;
};

namespace {

int output(GifFileType* gif, const GifByteType* bytes, int size) {
  auto& sink = *static_cast<GifClip::Sink*>(gif->UserData);
  return sink(bytes, static_cast<std::size_t>(size)) ? size : 0;
}

GifFileType* file(void* gif) { return static_cast<GifFileType*>(gif); }

// The smallest rectangle inside area holding every pixel that differs
// between the pictures, or an empty one.
Rect differing(const Colour* a, const Colour* b, int width, const Rect& area) {
  // Left starts past the right edge and right at the left edge, so the first differing row sets
  // both.
  int left = area.x + area.width, right = area.x, top = -1, bottom = -1;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const Colour* ra = a + static_cast<std::ptrdiff_t>(y) * width;
    const Colour* rb = b + static_cast<std::ptrdiff_t>(y) * width;
    int x = area.x;
    while (x < area.x + area.width && ra[x] == rb[x]) ++x;
    if (x == area.x + area.width) continue;
    int last = area.x + area.width - 1;
    while (ra[last] == rb[last]) --last;
    left = std::min(left, x);
    right = std::max(right, last + 1);
    if (top < 0) top = y;
    bottom = y + 1;
  }
  if (top < 0) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

GifClip::GifClip(int width, int height, const std::vector<Colour>& exact, Sink sink)
    : width_(width),
      height_(height),
      exact_(exact),
      sink_(std::move(sink)),
      previous_(static_cast<std::size_t>(width) * height) {}

GifClip::~GifClip() {
  if (gif_ != nullptr) EGifCloseFile(file(gif_), nullptr);
}

bool GifClip::start() {
  started_ = true;
  int error = 0;
  GifFileType* gif = EGifOpen(&sink_, output, &error);
  if (gif == nullptr) return ok_ = false;
  gif_ = gif;
  EGifSetGifVersion(gif, true);
  // No colour table for the whole clip: each frame brings its own.
  if (EGifPutScreenDesc(gif, width_, height_, 8, 0, nullptr) == GIF_ERROR) return ok_ = false;
  // Played in a loop, as a slide shows it.
  static const GifByteType application[] = "NETSCAPE2.0";
  // The 1 names the loop sub-block, and the two zero bytes are a little-endian loop count of 0,
  // which means forever.
  static const GifByteType loop_forever[] = {1, 0, 0};
  ok_ = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
        EGifPutExtensionBlock(gif, 11, application) != GIF_ERROR &&
        EGifPutExtensionBlock(gif, 3, loop_forever) != GIF_ERROR &&
        EGifPutExtensionTrailer(gif) != GIF_ERROR;
  return ok_;
}

bool GifClip::add(const Colour* pixels, const Rect& changed, std::int64_t time_cs) {
  if (!ok_) return false;
  if (!started_ && !start()) return false;
  const Rect area = pending_ == nullptr ? Rect{0, 0, width_, height_}
                                        : differing(pixels, previous_.data(), width_, changed);
  // A picture equal to the one before writes nothing, so the pending frame's delay grows until a
  // later picture or finish.
  if (area.empty()) return true;
  // The pending frame's delay needs this picture's time, so that frame can be written only now.
  if (pending_ != nullptr && !write(*pending_, time_cs)) return ok_ = false;

  // The colours of the pixels that changed, counted.
  auto frame = std::make_unique<Frame>();
  frame->area = area;
  frame->time_cs = time_cs;
  std::unordered_map<Colour, std::uint32_t> counts;
  bool unchanged = false;
  const bool first = pending_ == nullptr;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * width_;
    Colour last = 0;
    std::uint32_t* count = nullptr;
    for (int x = area.x; x < area.x + area.width; ++x) {
      const Colour colour = pixels[row + x];
      if (!first && colour == previous_[static_cast<std::size_t>(row + x)]) {
        unchanged = true;
        continue;
      }
      // Values of an unordered_map keep their address when it rehashes, so the counter cached for
      // a run of one colour stays valid while other colours are added.
      if (count == nullptr || colour != last) count = &counts[last = colour];
      ++*count;
    }
  }
  std::vector<ColourCount> counted;
  counted.reserve(counts.size());
  for (const auto& [colour, count] : counts) counted.push_back({colour, count});
  // The same palette for the same colours, whatever order the map keeps.
  std::sort(counted.begin(), counted.end(),
            [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });
  // One entry is kept back for the transparent index, placed right after the palette's entries: 40
  // entries make index 40 transparent.
  ClipPalette palette = choose_palette(counted, exact_, unchanged ? 255 : 256);
  if (unchanged) frame->transparent = static_cast<int>(palette.entries.size());
  frame->palette = std::move(palette.entries);

  frame->indices.resize(static_cast<std::size_t>(area.width) * area.height);
  GifPixelType* out = frame->indices.data();
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * width_;
    Colour last = 0;
    GifPixelType index = 0;
    bool known = false;
    for (int x = area.x; x < area.x + area.width; ++x, ++out) {
      Colour& shown = previous_[static_cast<std::size_t>(row + x)];
      const Colour colour = pixels[row + x];
      if (!first && colour == shown) {
        *out = static_cast<GifPixelType>(frame->transparent);
        continue;
      }
      if (!known || colour != last) {
        index = palette.index.at(colour);
        last = colour;
        known = true;
      }
      *out = index;
      // previous_ keeps the true colour, not the entry's mean, so a pixel shown by a shared mean
      // is not sent again while its colour stays.
      shown = colour;
    }
  }
  pending_ = std::move(frame);
  return true;
}

bool GifClip::write(const Frame& frame, std::int64_t end_cs) {
  GifFileType* gif = file(gif_);
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame is drawn over this one
  // The GIF delay is 16 bits of hundredths, so the span is held to 1..65535: a picture at 300
  // followed by one at 450 lasts 150.
  control.DelayTime = static_cast<int>(std::clamp<std::int64_t>(end_cs - frame.time_cs, 1, 65535));
  control.TransparentColor = frame.transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  // The palette's size is a power of two, at least 2.
  int bits = 1;
  // used counts the transparent slot too: 3 entries and a transparent one need 4 slots, 2 bits; 5
  // need 8, 3 bits.
  const std::size_t used = frame.palette.size() + (frame.transparent >= 0 ? 1 : 0);
  while ((std::size_t{1} << bits) < used) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (map == nullptr) return false;
  for (std::size_t i = 0; i < frame.palette.size(); ++i)
    map->Colors[i] = {static_cast<GifByteType>(frame.palette[i] >> 16),
                      static_cast<GifByteType>(frame.palette[i] >> 8),
                      static_cast<GifByteType>(frame.palette[i])};
  bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
            EGifPutImageDesc(gif, frame.area.x, frame.area.y, frame.area.width, frame.area.height,
                             false, map) != GIF_ERROR;
  GifFreeMapObject(map);
  for (int y = 0; ok && y < frame.area.height; ++y)
    ok = EGifPutLine(gif,
                     const_cast<GifPixelType*>(frame.indices.data()) +
                         static_cast<std::ptrdiff_t>(y) * frame.area.width,
                     frame.area.width) != GIF_ERROR;
  return ok;
}

bool GifClip::finish(std::int64_t end_cs) {
  if (!ok_) return false;
  if (!started_ && !start()) return false;
  // An end before the frame's start is moved one hundredth past it: finish(100) with a frame from
  // 120 ends that frame at 121.
  if (pending_ != nullptr && !write(*pending_, std::max(end_cs, pending_->time_cs + 1)))
    return ok_ = false;
  pending_.reset();
  int error = 0;
  const int closed = EGifCloseFile(file(gif_), &error);
  // Cleared so the destructor does not close the file a second time.
  gif_ = nullptr;
  return ok_ = closed != GIF_ERROR;
}
