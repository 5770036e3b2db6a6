// The SIMD sRGB transfer against the formula in double precision: floats
// over the extended range, every 8- and 16-bit code read, and codes
// written from opaque rows (clamping, NaN, short row ends, streaming).

#include "Platform/ImageCore/detail/SrgbSimd.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace velisto::detail {
namespace {

// The knees as the engine's float constants (the two pieces differ by 3e-8 there).
double decodeExact(double v) {
    const double a = std::abs(v);
    return std::copysign(a <= double(0.04045f) ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4), v);
}

double encodeExact(double v) {
    const double a = std::abs(v);
    return std::copysign(a <= double(0.0031308f) ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055, v);
}

constexpr double kRelative = 5e-7;

struct Planes {
    std::vector<float> r, g, b, a;
    explicit Planes(int n) : r(n), g(n), b(n), a(n) {}
    PlanarRow row() { return {r.data(), g.data(), b.data(), a.data(), static_cast<int>(r.size()), 0, 0}; }
};

bool haveSimd() {
    float probe = 0.5f;
    return srgbEncodeSimd(&probe, 1);
}

TEST(SrgbSimdTest, FloatTransfersMatchTheFormula) {
    if (!haveSimd())
        GTEST_SKIP() << "no AVX2 and FMA on this machine";
    std::vector<float> values = {0.0f,       -0.0f, 1e-30f, 0.0031308f, 0.00313081f, 0.04045f,
                                 0.0404501f, 1.0f,  15.99f, -15.99f,    -0.5f};
    for (int i = -15999; i <= 15999; ++i)
        values.push_back(i / 1000.0f);
    for (int e = -40; e < 4; ++e)
        values.push_back(std::ldexp(1.3f, e));
    values.resize(values.size() - values.size() % 8 + 5); // a short end
    std::vector<float> encoded = values, decoded = values;
    ASSERT_TRUE(srgbEncodeSimd(encoded.data(), static_cast<int>(encoded.size())));
    ASSERT_TRUE(srgbDecodeSimd(decoded.data(), static_cast<int>(decoded.size())));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double e = encodeExact(values[i]), d = decodeExact(values[i]);
        EXPECT_NEAR(encoded[i], e, kRelative * std::abs(e) + 1e-30) << values[i];
        EXPECT_NEAR(decoded[i], d, kRelative * std::abs(d) + 1e-30) << values[i];
        EXPECT_EQ(std::signbit(encoded[i]), std::signbit(values[i])) << values[i];
    }
}

TEST(SrgbSimdTest, EveryCodeReadsAsItsLinearValue) {
    if (!haveSimd())
        GTEST_SKIP() << "no AVX2 and FMA on this machine";
    // 16-bit: every code in every channel, alpha included, over 65536 + 3 pixels.
    const int n16 = 65539;
    std::vector<std::uint16_t> codes16(4 * static_cast<std::size_t>(n16));
    for (int i = 0; i < n16; ++i)
        for (int c = 0; c < 4; ++c)
            codes16[4 * i + c] = static_cast<std::uint16_t>((i + 9973 * c) % 65536);
    Planes p16(n16);
    ASSERT_TRUE(readSrgbCodesSimd(codes16.data(), p16.row()));
    const float* planes16[3] = {p16.r.data(), p16.g.data(), p16.b.data()};
    for (int i = 0; i < n16; ++i) {
        for (int c = 0; c < 3; ++c) {
            const double expected = decodeExact(codes16[4 * i + c] / 65535.0);
            ASSERT_NEAR(planes16[c][i], expected, kRelative * expected) << "code " << codes16[4 * i + c];
        }
        ASSERT_EQ(p16.a[i], codes16[4 * i + 3] / 65535.0f);
    }
    // 8-bit, both byte orders.
    const int n8 = 259;
    std::vector<std::uint8_t> codes8(4 * n8);
    for (int i = 0; i < n8; ++i)
        for (int c = 0; c < 4; ++c)
            codes8[4 * i + c] = static_cast<std::uint8_t>((i + 67 * c) % 256);
    for (bool redFirst : {true, false}) {
        Planes p8(n8);
        ASSERT_TRUE(readSrgbCodesSimd(codes8.data(), p8.row(), redFirst));
        for (int i = 0; i < n8; ++i) {
            const int red = codes8[4 * i + (redFirst ? 0 : 2)], blue = codes8[4 * i + (redFirst ? 2 : 0)];
            EXPECT_NEAR(p8.r[i], decodeExact(red / 255.0), kRelative);
            EXPECT_NEAR(p8.g[i], decodeExact(codes8[4 * i + 1] / 255.0), kRelative);
            EXPECT_NEAR(p8.b[i], decodeExact(blue / 255.0), kRelative);
            EXPECT_EQ(p8.a[i], codes8[4 * i + 3] / 255.0f);
        }
    }
}

// The code of the formula: clamp to [0, 1] (NaN to 0), encode, round.
int exactCode(float linear, int maxCode) {
    const double v = linear > 0 ? (linear < 1 ? linear : 1.0) : 0.0;
    return static_cast<int>(std::floor(encodeExact(v) * maxCode + 0.5));
}

TEST(SrgbSimdTest, OpaqueRowsWriteTheNearestCodes) {
    if (!haveSimd())
        GTEST_SKIP() << "no AVX2 and FMA on this machine";
    std::vector<float> linear = {std::numeric_limits<float>::quiet_NaN(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::infinity(),
                                 -0.5f,
                                 -0.0f,
                                 0.0031308f,
                                 1.0f,
                                 1.5f,
                                 1e30f};
    for (int i = 0; i <= 20000; ++i)
        linear.push_back(i / 20000.0f);
    const int n = static_cast<int>(linear.size()); // no multiple of 8
    Planes row(n);
    for (int i = 0; i < n; ++i) {
        row.r[i] = linear[i];
        row.g[i] = linear[(i + 7) % n];
        row.b[i] = linear[(i + 101) % n];
        row.a[i] = 1;
    }
    // Codes may differ from the formula by one where it rounds within the
    // transfer's error of a half code.
    int off16 = 0, off8 = 0;
    for (bool streaming : {false, true}) {
        // Buffer rows are aligned as streaming stores need.
        auto buffer16 = PixelBuffer::make(PixelFormat::RGBA16, n, 1);
        auto buffer8 = PixelBuffer::make(PixelFormat::BGRA8, n, 1);
        ASSERT_TRUE(buffer16 && buffer8);
        const std::uint16_t* codes16 = buffer16->row<std::uint16_t>(0);
        const std::uint32_t* codes8 = buffer8->row<std::uint32_t>(0);
        ASSERT_TRUE(writeSrgbCodesSimd(buffer16->row<std::uint16_t>(0), row.row(), streaming));
        ASSERT_TRUE(writeSrgbCodesSimd(buffer8->row<std::uint8_t>(0), row.row(), false, streaming));
        for (int i = 0; i < n; ++i) {
            const float channels[3] = {row.r[i], row.g[i], row.b[i]};
            for (int c = 0; c < 3; ++c) {
                const int d16 = std::abs(codes16[4 * i + c] - exactCode(channels[c], 65535));
                ASSERT_LE(d16, 1) << channels[c];
                off16 += d16;
                // BGRA: blue first.
                const int byte = (codes8[i] >> (8 * (2 - c))) & 0xff;
                const int d8 = std::abs(byte - exactCode(channels[c], 255));
                ASSERT_LE(d8, 1) << channels[c];
                off8 += d8;
            }
            ASSERT_EQ(codes16[4 * i + 3], 65535);
            ASSERT_EQ(codes8[i] >> 24, 255u);
        }
        for (int i = 0; i < 9; ++i) // NaN, infinities, below 0 and above 1 clamp
            EXPECT_EQ(codes16[4 * i], exactCode(linear[i], 65535)) << linear[i];
    }
    const int compared = 2 * 3 * n;
    EXPECT_LT(off16, compared / 100);
    EXPECT_LT(off8, compared / 10000 + 1);
}

// Every vector unit the kernels run on gives the same bits: the floats of
// the transfers and reads, and the codes written, on rows of odd lengths.
TEST(SrgbSimdTest, EveryVectorUnitGivesTheSameBits) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> values(-0.25f, 1.25f);
    std::vector<float> linear(4 * 1031);
    for (float& v : linear)
        v = values(random);
    linear[3] = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::uint8_t> codes8(4 * 1031);
    std::vector<std::uint16_t> codes16(4 * 1031);
    for (auto& c : codes8)
        c = static_cast<std::uint8_t>(random());
    for (auto& c : codes16)
        c = static_cast<std::uint16_t>(random());

    // All the outputs of one unit, as bytes.
    const auto outputs = [&](int count) {
        std::vector<std::uint8_t> bytes;
        const auto keep = [&](const void* data, std::size_t size) {
            const auto* p = static_cast<const std::uint8_t*>(data);
            bytes.insert(bytes.end(), p, p + size);
        };
        std::vector<float> transfer(linear.begin(), linear.begin() + count);
        EXPECT_TRUE(srgbEncodeSimd(transfer.data(), count));
        keep(transfer.data(), 4 * transfer.size());
        EXPECT_TRUE(srgbDecodeSimd(transfer.data(), count));
        keep(transfer.data(), 4 * transfer.size());
        EXPECT_TRUE(rec709EncodeSimd(transfer.data(), count));
        keep(transfer.data(), 4 * transfer.size());
        EXPECT_TRUE(rec709DecodeSimd(transfer.data(), count));
        keep(transfer.data(), 4 * transfer.size());
        // The HDR kernels take no NaN.
        std::vector<float> hdr(linear.begin(), linear.begin() + count);
        std::replace_if(
            hdr.begin(), hdr.end(), [](float v) { return std::isnan(v); }, 0.5f);
        for (const auto& kernel : {pqEncodeSimd, pqDecodeSimd}) {
            std::vector<float> out = hdr;
            EXPECT_TRUE(kernel(out.data(), count));
            keep(out.data(), 4 * out.size());
        }
        for (const auto& kernel : {hlgEncodeSimd, hlgDecodeSimd}) {
            std::vector<float> out = hdr;
            EXPECT_TRUE(kernel(out.data(), count, 0.2642f));
            keep(out.data(), 4 * out.size());
        }
        Planes planes(count);
        EXPECT_TRUE(readSrgbCodesSimd(codes8.data(), planes.row(), false, 64));
        EXPECT_TRUE(readSrgbCodesSimd(codes16.data(), planes.row()));
        for (const auto* plane : {&planes.r, &planes.g, &planes.b, &planes.a})
            keep(plane->data(), 4 * plane->size());
        for (int i = 0; i < count; ++i) {
            planes.r[i] = linear[4 * i];
            planes.g[i] = linear[4 * i + 1];
            planes.b[i] = linear[4 * i + 2];
            planes.a[i] = 1;
        }
        for (bool streaming : {false, true}) {
            auto buffer16 = PixelBuffer::make(PixelFormat::RGBA16, count, 1);
            auto buffer8 = PixelBuffer::make(PixelFormat::RGBA8, count, 1);
            EXPECT_TRUE(writeSrgbCodesSimd(buffer16->row<std::uint16_t>(0), planes.row(), streaming));
            EXPECT_TRUE(writeSrgbCodesSimd(buffer8->row<std::uint8_t>(0), planes.row(), true, streaming));
            keep(buffer16->row<std::uint16_t>(0), 8 * static_cast<std::size_t>(count));
            keep(buffer8->row<std::uint8_t>(0), 4 * static_cast<std::size_t>(count));
        }
        // The block kernel of opaque rows, through every kind of step.
        std::vector<std::uint16_t> opaque(codes16.begin(), codes16.begin() + 4 * count);
        for (int i = 0; i < count; ++i)
            opaque[4 * i + 3] = 0xffff;
        const OpaqueColorStep steps[] = {
            {OpaqueColorStep::Kind::Affine,
             {1.2f, 0.1f, 0, 0.01f, 0, 0.9f, 0.1f, 0, 0.05f, 0, 1.1f, -0.02f},
             0},
            {OpaqueColorStep::Kind::Vibrance, {}, 0.4f},
            {OpaqueColorStep::Kind::Affine, {0.95f, 0.05f, 0, 0, 0, 1, 0, 0.01f, 0, 0, 1, 0}, 0},
        };
        for (bool streaming : {false, true}) {
            auto chained = PixelBuffer::make(PixelFormat::RGBA16, count, 1);
            EXPECT_TRUE(srgbChain16Simd(opaque.data(), chained->row<std::uint16_t>(0), count, steps, false,
                                        streaming));
            keep(chained->row<std::uint16_t>(0), 8 * static_cast<std::size_t>(count));
        }
        return bytes;
    };

    std::vector<std::int64_t> units;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        if (haveSimd())
            units.push_back(target);
    }
    hwy::SetSupportedTargetsForTest(0);
    if (units.empty())
        GTEST_SKIP() << "no AVX2 and FMA on this machine";
    for (int count : {1, 7, 9, 15, 17, 1031}) {
        hwy::SetSupportedTargetsForTest(units.front());
        const auto widest = outputs(count);
        for (const std::int64_t unit : units) {
            hwy::SetSupportedTargetsForTest(unit);
            EXPECT_TRUE(outputs(count) == widest) << hwy::TargetName(unit) << ", " << count << " pixels";
        }
    }
    hwy::SetSupportedTargetsForTest(0);
}

} // namespace
} // namespace velisto::detail
