#include "Platform/ImageCore/PixelConversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velisto {
namespace {

// The compiler's binary16 (IEEE rounding to nearest even) is the reference.
std::uint16_t referenceHalf(float value) {
    return std::bit_cast<std::uint16_t>(static_cast<_Float16>(value));
}

bool isHalfNaN(std::uint16_t h) {
    return (h & 0x7C00u) == 0x7C00u && (h & 0x3FFu) != 0;
}

// Every half widens exactly: zeros, subnormals, normals and infinities to the
// same value, a NaN to the NaN with its sign and payload.
TEST(HalfFloat, EveryHalfWidensExactly) {
    for (std::uint32_t h = 0; h <= 0xFFFFu; ++h) {
        const auto half = static_cast<std::uint16_t>(h);
        const float value = halfToFloat(half);
        if (isHalfNaN(half)) {
            const std::uint32_t sign = (h & 0x8000u) << 16;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(value), sign | 0x7F800000u | ((h & 0x3FFu) << 13)) << h;
            continue;
        }
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value),
                  std::bit_cast<std::uint32_t>(static_cast<float>(std::bit_cast<_Float16>(half))))
            << h;
    }
}

// Narrowing: each half reads back as itself, and the floats between two
// neighbouring halves round to nearest, ties to even (including the ties
// between zero and the smallest subnormal, and past 65504 to infinity).
TEST(HalfFloat, FloatsRoundToNearestEven) {
    for (std::uint32_t h = 0; h <= 0xFFFFu; ++h) {
        const auto half = static_cast<std::uint16_t>(h);
        if (isHalfNaN(half)) {
            EXPECT_TRUE(isHalfNaN(floatToHalf(halfToFloat(half)))) << h;
            continue;
        }
        EXPECT_EQ(floatToHalf(halfToFloat(half)), half) << h;
        if ((h & 0x7FFFu) >= 0x7C00u)
            continue; // infinity has no upper neighbour
        const float low = halfToFloat(half);
        const double high = (h & 0x7FFFu) == 0x7BFFu ? std::copysign(65536.0, low)
                                                     : halfToFloat(static_cast<std::uint16_t>(h + 1));
        const auto tie = static_cast<float>((static_cast<double>(low) + high) / 2);
        for (const float value :
             {tie, std::nextafter(tie, low), std::nextafter(tie, static_cast<float>(high))})
            EXPECT_EQ(floatToHalf(value), referenceHalf(value)) << h << " " << value;
    }
    for (const float value :
         {65504.0f, 65519.996f, 65520.0f, 1e6f, -65520.0f, 0x1p-25f, 0x1.000002p-25f, 0x1p-26f})
        EXPECT_EQ(floatToHalf(value), referenceHalf(value)) << value;
}

// A sweep over the whole float range, one pattern in 997.
TEST(HalfFloat, AcrossTheFloatRange) {
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 997) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (std::isnan(value)) {
            EXPECT_TRUE(isHalfNaN(floatToHalf(value))) << bits;
            EXPECT_EQ(floatToHalf(value) & 0x8000u, (bits >> 16) & 0x8000u) << bits;
            continue;
        }
        ASSERT_EQ(floatToHalf(value), referenceHalf(value)) << bits;
    }
}

} // namespace
} // namespace velisto
