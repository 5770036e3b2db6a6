#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace velisto::imageio {

// IEEE 754 binary16, the sample of RGBAHalf buffers, with conversions that
// round to nearest even.
struct Half {
    std::uint16_t bits = 0;

    static Half fromFloat(float value) {
        const std::uint32_t x = std::bit_cast<std::uint32_t>(value);
        const std::uint16_t sign = static_cast<std::uint16_t>((x >> 16) & 0x8000u);
        const std::uint32_t magnitude = x & 0x7FFFFFFFu;
        if (magnitude >= 0x7F800000u) // infinity, NaN
            return {static_cast<std::uint16_t>(sign | 0x7C00u | (magnitude > 0x7F800000u ? 0x200u : 0u))};
        if (magnitude >= 0x477FF000u) // rounds past the largest half, 65504
            return {static_cast<std::uint16_t>(sign | 0x7C00u)};
        if (magnitude < 0x38800000u) // below 2^-14: subnormal, in units of 2^-24
            return {static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(std::lrint(
                                                          std::bit_cast<float>(magnitude) * 16777216.0f)))};
        std::uint32_t h = ((((magnitude >> 23) - 112u) << 10) | ((magnitude & 0x7FFFFFu) >> 13));
        const std::uint32_t rest = magnitude & 0x1FFFu;
        if (rest > 0x1000u || (rest == 0x1000u && (h & 1u)))
            ++h;
        return {static_cast<std::uint16_t>(sign | h)};
    }

    float toFloat() const {
        const std::uint32_t sign = static_cast<std::uint32_t>(bits & 0x8000u) << 16;
        const std::uint32_t exponent = (bits >> 10) & 0x1Fu;
        const std::uint32_t mantissa = bits & 0x3FFu;
        if (exponent == 0) {
            const float v = static_cast<float>(mantissa) * (1.0f / 16777216.0f);
            return sign ? -v : v;
        }
        if (exponent == 31)
            return std::bit_cast<float>(sign | 0x7F800000u | (mantissa << 13));
        return std::bit_cast<float>(sign | ((exponent + 112u) << 23) | (mantissa << 13));
    }
};

} // namespace velisto::imageio
