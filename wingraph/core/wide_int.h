// A signed 128-bit integer for the exact line and polygon geometry of the
// drawing core: the compiler's own where it has one, else a small class of
// two 64-bit halves (32-bit targets) that does the few operations needed.
#pragma once

#include <cstdint>

// Two's complement in two halves; * wraps as the built-in type does, and /
// and % truncate towards zero.
class PortableWide {
 public:
  constexpr PortableWide(std::int64_t value = 0)
      : high_(value < 0 ? ~std::uint64_t{0} : 0), low_(static_cast<std::uint64_t>(value)) {}

  explicit constexpr operator std::int64_t() const { return static_cast<std::int64_t>(low_); }

  friend constexpr PortableWide operator+(PortableWide a, PortableWide b) {
    const std::uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
  }
  friend constexpr PortableWide operator-(PortableWide a) {
    return PortableWide(~a.high_, ~a.low_) + 1;
  }
  friend constexpr PortableWide operator-(PortableWide a, PortableWide b) { return a + -b; }
  friend constexpr PortableWide operator*(PortableWide a, PortableWide b) {
    const PortableWide low = multiply(a.low_, b.low_);
    return {low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_};
  }
  friend constexpr PortableWide operator/(PortableWide a, PortableWide b) {
    PortableWide quotient, remainder;
    divide(a, b, quotient, remainder);
    return quotient;
  }
  friend constexpr PortableWide operator%(PortableWide a, PortableWide b) {
    PortableWide quotient, remainder;
    divide(a, b, quotient, remainder);
    return remainder;
  }
  friend constexpr bool operator==(PortableWide a, PortableWide b) {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator<(PortableWide a, PortableWide b) {
    const auto ha = static_cast<std::int64_t>(a.high_), hb = static_cast<std::int64_t>(b.high_);
    return ha != hb ? ha < hb : a.low_ < b.low_;
  }
  friend constexpr bool operator>(PortableWide a, PortableWide b) { return b < a; }
  friend constexpr bool operator<=(PortableWide a, PortableWide b) { return !(b < a); }
  friend constexpr bool operator>=(PortableWide a, PortableWide b) { return !(a < b); }

 private:
  constexpr PortableWide(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  constexpr bool negative() const { return static_cast<std::int64_t>(high_) < 0; }

  // The whole 128-bit product of two 64-bit halves, from 32-bit pieces.
  static constexpr PortableWide multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
  }

  // Long division of the magnitudes, one bit at a time; the signs as C++'s.
  static constexpr void divide(PortableWide a, PortableWide b, PortableWide& quotient,
                               PortableWide& remainder) {
    const bool a_negative = a.negative(), b_negative = b.negative();
    const PortableWide n = a_negative ? -a : a, d = b_negative ? -b : b;
    PortableWide q{0, 0}, r{0, 0};
    for (int bit = 127; bit >= 0; --bit) {
      r = {(r.high_ << 1) | (r.low_ >> 63), r.low_ << 1};
      const std::uint64_t next = bit >= 64 ? (n.high_ >> (bit - 64)) & 1 : (n.low_ >> bit) & 1;
      r.low_ |= next;
      if (!(r.high_ < d.high_ || (r.high_ == d.high_ && r.low_ < d.low_))) {
        r = r - d;
        if (bit >= 64)
          q.high_ |= std::uint64_t{1} << (bit - 64);
        else
          q.low_ |= std::uint64_t{1} << bit;
      }
    }
    quotient = a_negative != b_negative ? -q : q;
    remainder = a_negative ? -r : r;
  }

  std::uint64_t high_;
  std::uint64_t low_;
};

#if defined(__SIZEOF_INT128__)
using WideInt = __int128;
#else
using WideInt = PortableWide;
#endif
