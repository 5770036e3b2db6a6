#pragma once

// Fast float versions of the transcendental functions that per-pixel loops
// call for every pixel (transfer functions, powers of tonal masks,
// exponential gains, the grain's soft limit). Branch-free polynomial forms,
// so loops over rows can vectorise; all inline and pure.
//
// Accuracy (checked by the kernel tests against the standard library):
//   fastLog2   error below 1e-7 max(1, |log2 x|) for positive normal floats
//   fastExp2   relative error below 3e-7 for -126 ... 126
//   fastPow    relative error below 1e-5 for exponents of magnitude <= 4
//              and x up to 1e4 (the rounding of e log2 x to a float)
//   fastTanh   absolute error below 3e-7
// far below the 1 / 1024 step of a 10-bit picture.
//
// fastLog2 and fastExp2 follow the usual split of a float into its binary
// exponent and a reduced argument: ln m for m in [sqrt(1/2), sqrt(2)) through
// the minimax polynomial of the Cephes library's logf (no division), 2^f
// through the Taylor series for f in [-1/2, 1/2].

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace velisto {

// log2 x for a positive normal float x (zero, negative, subnormal and NaN
// inputs give meaningless finite values: callers guard them).
[[gnu::always_inline]] inline float fastLog2(float x) {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    // Splitting at the bits of sqrt(1/2) leaves the mantissa in [sqrt(1/2), sqrt(2)).
    const std::int32_t exponent = static_cast<std::int32_t>(bits - 0x3f3504f3u) >> 23;
    const float t = std::bit_cast<float>(bits - (static_cast<std::uint32_t>(exponent) << 23)) - 1.0f;
    const float z = t * t;
    // The polynomial by Estrin's scheme: short dependency chains, so rows of
    // it keep the floating-point units busy.
    const float z2 = z * z;
    const float p01 = 3.3333331174e-1f - 2.4999993993e-1f * t;
    const float p23 = 2.0000714765e-1f - 1.6668057665e-1f * t;
    const float p45 = 1.4249322787e-1f - 1.2420140846e-1f * t;
    const float p67 = 1.1676998740e-1f - 1.1514610310e-1f * t;
    const float p = (p01 + z * p23) + z2 * ((p45 + z * p67) + z2 * 7.0376836292e-2f);
    const float ln = t + (t * z * p - 0.5f * z);
    return static_cast<float>(exponent) + ln * 1.4426950408889634f;
}

// 2^y; y is limited to -126 ... 126 (NaN gives 2^-126).
[[gnu::always_inline]] inline float fastExp2(float y) {
    y = y > -126.0f ? y : -126.0f; // NaN fails the test too
    y = y < 126.0f ? y : 126.0f;
    // floor(y + 1/2) by truncation of a positive value.
    const std::int32_t n = static_cast<std::int32_t>(y + 127.5f) - 127;
    const float f = y - static_cast<float>(n);
    constexpr float c1 = 0.6931471805599453f, c2 = 0.2402265069591007f, c3 = 0.0555041086648216f,
                    c4 = 0.0096181291076285f, c5 = 0.0013333558146428f, c6 = 0.0001540353039338f;
    const float f2 = f * f;
    const float p = (1.0f + c1 * f) + f2 * ((c2 + c3 * f) + f2 * ((c4 + c5 * f) + f2 * c6));
    return p * std::bit_cast<float>(static_cast<std::uint32_t>(n + 127) << 23);
}

// x^e for x > 0; 0 for x <= 0 and NaN (as the kernels clamp before a power).
[[gnu::always_inline]] inline float fastPow(float x, float e) {
    const float r = fastExp2(e * fastLog2(std::max(x, 1.0e-30f)));
    return x > 0.0f ? r : 0.0f;
}

// tanh z, odd, exact 0 at 0 and limited to -1 ... 1.
[[gnu::always_inline]] inline float fastTanh(float z) {
    const float a = std::min(std::abs(z), 20.0f);
    const float e = fastExp2(a * -2.8853900817779268f); // e^(-2a)
    const float t = (1.0f - e) / (1.0f + e);
    return z < 0.0f ? -t : t;
}

} // namespace velisto
