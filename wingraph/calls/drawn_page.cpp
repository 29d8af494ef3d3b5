/*
 * Keeps, for each page, the list of drawing calls that made its pixels, plus a running hash of
 * them. A program that clears and redraws the same picture therefore touches no pixels.
 * drawings_[i] holds the hash after the first i calls. clear does not erase pixels; it starts
 * repeating mode, in which add compares each call with the stored one at repeated_ and skips
 * matches. The first mismatch calls settle, which cuts the list to the matched prefix, redraws
 * that prefix on black and restores its hash; the new call is then appended. Past MostCalls or
 * MostBytes, calls are still hashed and drawn but not stored, and the next clear resets.
 */
#include "drawn_page.h"

#include <algorithm>
#include <cstring>

#include "raster.h"

namespace {

// The bytes of a call that has none (a line, a circle): not null, so that
// copying or comparing none of them is sound.
constexpr unsigned char NoBytes[1] = {};

// The drawing of a black page with no calls: any value but
// Page::UnknownDrawing.
constexpr std::uint64_t Blank = 0x9E3779B97F4A7C15u;

// One word more in a hash: splitmix64's mixing of the sum.
std::uint64_t hashed(std::uint64_t hash, std::uint64_t word) {
  std::uint64_t x = (hash ^ word) + 0x9E3779B97F4A7C15u;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

std::uint64_t pair(std::int64_t high, std::int64_t low) {
  // << binds tighter than ^, so high fills the upper half and low's 32-bit pattern the lower one.
  // For example, pair(3, -1) gives 0x00000003FFFFFFFF.
  return static_cast<std::uint64_t>(high) << 32 ^ static_cast<std::uint32_t>(low);
}

}  // namespace

std::uint64_t DrawnPage::extended(std::uint64_t drawing, const Call& call, const void* bytes) {
  const TextStyle& s = call.style;
  std::uint64_t h = hashed(drawing, pair(static_cast<int>(call.kind), call.size));
  h = hashed(h, pair(call.a, call.b));
  h = hashed(h, pair(call.c, call.d));
  h = hashed(h, pair(call.colour, call.fill));
  h = hashed(h, pair(s.font * 0x10000 + s.direction, s.size * 0x10000 + s.horizontal));
  h = hashed(h, static_cast<std::uint64_t>(s.vertical));
  const auto* data = static_cast<const unsigned char*>(bytes);
  // Bytes are folded eight at a time, with the last word zero-padded: a size of 10 gives a word of
  // bytes 0–7, then bytes 8–9 with six zeros. A line has size 0, so NoBytes is never read.
  for (std::uint32_t i = 0; i < call.size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i, std::min<std::uint32_t>(8, call.size - i));
    h = hashed(h, word);
  }
  // Never the unknown drawing, whatever the hash gives.
  return h == Page::UnknownDrawing ? Blank : h;
}

void DrawnPage::reset() {
  page_.clear(Black);
  // drawings_[0] is the hash with no calls, which settle restores when nothing repeats.
  drawing_ = drawings_[0] = Blank;
  page_.set_drawing(drawing_);
  count_ = bytes_ = repeated_ = 0;
  complete_ = true;
  repeating_ = false;
}

void DrawnPage::clear() {
  // While calls repeat, the pixels stay those of all the calls in the list,
  // however many were repeated; only calls that did not all fit leave a
  // picture the list cannot be compared with.
  if (!complete_) reset();
  repeating_ = true;
  repeated_ = 0;
}

DrawnPage::Call DrawnPage::call_of(Kind kind, std::int32_t a, std::int32_t b, std::int32_t c,
                                   std::int32_t d, Colour colour) {
  Call call;
  call.kind = kind;
  call.a = a;
  call.b = b;
  call.c = c;
  call.d = d;
  call.colour = colour;
  return call;
}

void DrawnPage::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     Colour colour) {
  add(call_of(Kind::Line, x1, y1, x2, y2, colour), NoBytes);
}

void DrawnPage::circle(std::int32_t x, std::int32_t y, std::int32_t radius, Colour colour) {
  add(call_of(Kind::Circle, x, y, radius, 0, colour), NoBytes);
}

void DrawnPage::text(std::int32_t x, std::int32_t y, std::string_view text, const TextStyle& style,
                     Colour colour) {
  Call call = call_of(Kind::Text, x, y, 0, 0, colour);
  call.style = style;
  call.size = static_cast<std::uint32_t>(text.size());
  add(call, text.data());
}

void DrawnPage::polygon(const PointType* points, int count, Colour fill, Colour colour) {
  Call call = call_of(Kind::Polygon, 0, 0, 0, 0, colour);
  call.fill = fill;
  call.size = static_cast<std::uint32_t>(static_cast<std::size_t>(count) * sizeof(PointType));
  add(call, points);
}

void DrawnPage::add(Call call, const void* bytes) {
  if (repeating_) {
    if (repeated_ < count_) {
      const Call& drawn = calls_[repeated_];
      // The stored offset is copied in so that == compares only what was drawn, not where its
      // bytes sit.
      call.first = drawn.first;
      const auto* given = static_cast<const unsigned char*>(bytes);
      if (call == drawn && std::equal(given, given + call.size, &data_[drawn.first])) {
        ++repeated_;
        return;
      }
    }
    // On a mismatch, or on more calls than were stored, settle happens first, so this call is
    // appended after the repeated prefix.
    settle();
  }
  constexpr std::size_t Align = alignof(PointType);
  // The offset is rounded up so that polygon points in data_ can be read as PointType. With an
  // alignment of 4, an end of 13 gives 16.
  call.first = static_cast<std::uint32_t>((bytes_ + Align - 1) / Align * Align);
  // Once false, this stays false until reset, so the list never skips a call and later holds ones
  // after it.
  complete_ = complete_ && count_ < MostCalls && call.size <= MostBytes - call.first;
  // The hash grows even for calls that are not stored, so the drawing value still tells the
  // pictures apart.
  drawing_ = extended(drawing_, call, bytes);
  if (complete_) {
    std::copy_n(static_cast<const unsigned char*>(bytes), call.size, &data_[call.first]);
    calls_[count_++] = call;
    // After the increment, this slot holds the hash after count_ calls, the value settle brings
    // back when the list is cut there.
    drawings_[count_] = drawing_;
    bytes_ = call.first + call.size;
  }
  draw(call, bytes);
  page_.set_drawing(drawing_);
}

void DrawnPage::settle() {
  if (!repeating_) return;
  repeating_ = false;
  // When every stored call was repeated, the pixels and hash are already right and nothing is
  // redrawn.
  if (repeated_ == count_) return;
  page_.clear(Black);
  count_ = repeated_;
  // The byte end is taken from the last kept call, so the next call is stored right after it.
  bytes_ = count_ > 0 ? calls_[count_ - 1].first + calls_[count_ - 1].size : 0;
  for (std::size_t i = 0; i < count_; ++i) draw(calls_[i], &data_[calls_[i].first]);
  drawing_ = drawings_[count_];
  page_.set_drawing(drawing_);
}

void DrawnPage::draw(const Call& call, const void* bytes) {
  switch (call.kind) {
    case Kind::Line:
      draw_line(page_, call.a, call.b, call.c, call.d, call.colour);
      break;
    case Kind::Circle:
      draw_circle(page_, call.a, call.b, call.c, call.colour);
      break;
    case Kind::Text:
      draw_text(page_, call.a, call.b, {static_cast<const char*>(bytes), call.size}, call.style,
                call.colour);
      break;
    case Kind::Polygon: {
      const auto* points = static_cast<const PointType*>(bytes);
      const int count = static_cast<int>(call.size / sizeof(PointType));
      fill_polygon(page_, points, count, call.fill);
      for (int i = 0; i < count; ++i) {
        const PointType& a = points[i];
        // The index wraps to close the outline: three points give the edges 0–1, 1–2 and 2–0.
        const PointType& b = points[(i + 1) % count];
        draw_line(page_, a.x, a.y, b.x, b.y, call.colour);
      }
      break;
    }
  }
}
