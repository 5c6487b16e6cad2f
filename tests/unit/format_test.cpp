// The fast display formats must give exactly what their printf formats give.
#include "core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace zm {
namespace {

// FormatFixed, FormatInt and FormatHex are each compared with Sprintf for the same value and
// width, so any difference in rounding, sign or padding fails.
TEST(Format, FastFormatsMatchPrintf) {
    std::mt19937_64 rng(7);
    // These are chosen by hand: signed zero, halfway cases that a double cannot hold exactly
    // (0.005, 2.675, -1.005), extreme magnitudes and the largest double.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.005,
                                  0.015,
                                  2.675,
                                  -1.005,
                                  1e300,
                                  -1e-300,
                                  12.345,
                                  0.125,
                                  77.0,
                                  28.647889,
                                  std::numeric_limits<double>::max()};
    for (int i = 0; i < 2000; ++i) {
        // Random integers in [-1e6, 1e6) are scaled by 2^-20 to 2^19. Each value is also rounded
        // through float, which adds values with fewer significant bits.
        double v = std::ldexp(static_cast<double>(rng() % 2000000) - 1e6,
                              static_cast<int>(rng() % 40) - 20);
        values.push_back(v);
        values.push_back(static_cast<double>(static_cast<float>(v)));
    }
    for (double v : values)
        for (int d : {1, 2, 5, 6}) ASSERT_EQ(FormatFixed(v, d), Sprintf("%0.*f", d, v)) << v;
    for (long long v : {0LL, -14LL, 518400LL, 4294967295LL})
        EXPECT_EQ(FormatInt(v), Sprintf("%lld", v));
    for (unsigned long v : {0UL, 0xAUL, 0x800UL, 0x1ABCDUL, 0xFFFFFFFFUL})
        for (int w : {2, 4, 5}) EXPECT_EQ(FormatHex(v, w), Sprintf("%0*lX", w, v));
}

}  // namespace
}  // namespace zm
