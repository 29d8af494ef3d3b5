// The drawing core's portable 128-bit integer (used where the compiler has
// none, on 32-bit targets) against the compiler's own, on the kinds of value
// the line and polygon geometry gives it.
#include "wide_int.h"

#include <gtest/gtest.h>

#include <random>

namespace {

#if defined(__SIZEOF_INT128__)
std::int64_t high_half(__int128 v) { return static_cast<std::int64_t>(v >> 64); }

TEST(PortableWide, AgreesWithTheBuiltInType) {
  std::mt19937_64 random(5);
  std::uniform_int_distribution<std::int64_t> any,
      small(-(std::int64_t{1} << 34), std::int64_t{1} << 34);
  for (int k = 0; k < 20000; ++k) {
    const std::int64_t a = k % 2 ? any(random) : small(random),
                       b = k % 3 ? small(random) : any(random), c = small(random) | 1;
    const PortableWide pa = a, pb = b, pc = c;
    const __int128 wa = a, wb = b, wc = c;
    const PortableWide product = pa * pb;
    const __int128 wide_product = wa * wb;
    SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    ASSERT_EQ(static_cast<std::int64_t>(product), static_cast<std::int64_t>(wide_product));
    ASSERT_EQ(static_cast<std::int64_t>((product - pa * pa) / (pb * pb + 1)),
              static_cast<std::int64_t>((wide_product - wa * wa) / (wb * wb + 1)));
    ASSERT_EQ(static_cast<std::int64_t>(product / pc),
              static_cast<std::int64_t>(wide_product / wc));
    ASSERT_EQ(static_cast<std::int64_t>(product % pc),
              static_cast<std::int64_t>(wide_product % wc));
    // The high half shows through comparisons and a division by 2^64.
    const PortableWide two_to_64 = PortableWide(std::int64_t{1} << 32) * (std::int64_t{1} << 32);
    ASSERT_EQ(static_cast<std::int64_t>(product / two_to_64),
              high_half(wide_product) +
                  (wide_product < 0 && static_cast<std::uint64_t>(wide_product) != 0));
    ASSERT_EQ(product < pc * pc, wide_product < wc * wc);
    ASSERT_EQ(product <= -product, wide_product <= -wide_product);
    ASSERT_EQ(product == pa * pb, true);
  }
}
#endif

}  // namespace
