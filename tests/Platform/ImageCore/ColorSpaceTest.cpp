#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageCore/detail/SrgbSimd.h"

#include "TestImages.h"
#include "support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velisto {
namespace {

const ColorSpaceId kAllSpaces[] = {ColorSpaceId::SRGB,          ColorSpaceId::LinearSRGB,
                                   ColorSpaceId::DisplayP3,     ColorSpaceId::LinearDisplayP3,
                                   ColorSpaceId::Rec709,        ColorSpaceId::Rec2020,
                                   ColorSpaceId::LinearRec2020, ColorSpaceId::Rec2020HLG,
                                   ColorSpaceId::Rec2020PQ};

TEST(ColorSpaceTest, TransfersRoundTripOverTheExtendedRange) {
    for (auto t :
         {TransferFunction::SRGB, TransferFunction::Rec709, TransferFunction::HLG, TransferFunction::PQ}) {
        for (float v : {-1.5f, -0.2f, 0.0f, 0.001f, 0.05f, 0.18f, 0.5f, 1.0f, 2.0f, 3.5f}) {
            const float e = encodeTransfer(t, v);
            EXPECT_NEAR(decodeTransfer(t, e), v, 1e-4f * std::max(1.0f, std::abs(v))) << int(t) << " " << v;
        }
    }
    // Scale points of the HDR transfers.
    EXPECT_NEAR(encodeTransfer(TransferFunction::HLG, 1.0f), 0.75f, 1e-5f);
    EXPECT_NEAR(decodeTransfer(TransferFunction::PQ, 1.0f), 100.0f, 0.01f);
    EXPECT_NEAR(decodeTransfer(TransferFunction::SRGB, 0.5f), 0.21404114f, 1e-6f);
}

TEST(ColorSpaceTest, FastSrgbMatchesTheFormula) {
    std::vector<float> values;
    for (int i = -100; i <= 5000; ++i)
        values.push_back(i / 1000.0f);
    // With the SIMD transfer where the machine has it, and the portable one.
    for (const bool simd : {true, false}) {
        detail::setSrgbSimdEnabled(simd);
        std::vector<float> enc = values, dec = values;
        srgbEncodeValues(enc.data(), int(enc.size()), 1);
        srgbDecodeValues(dec.data(), int(dec.size()), 1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(enc[i], encodeTransfer(TransferFunction::SRGB, values[i]),
                        2e-5f * std::max(1.0f, values[i]))
                << simd;
            EXPECT_NEAR(dec[i], decodeTransfer(TransferFunction::SRGB, values[i]),
                        2e-5f * std::max(1.0f, dec[i]))
                << simd;
        }
    }
    detail::setSrgbSimdEnabled(true);
}

// The row transfers against the scalar functions, value by value, with the
// SIMD kernels where the machine has them and without. The bounds are of
// the value (and 1e-12 absolute, for the smallest): BT.709 6e-7, below
// 1 / 20 of one 16-bit step (1.5e-5) anywhere in 0..1; HLG 4e-6, reached
// only where exp() takes large arguments (signals far above 1); PQ 1e-5,
// reached only by signals near 1e-5 (PQ's ratio is raised to the 79th
// power), so that no PQ signal is off by more than 1e-5, under one 16-bit
// step and 1 / 100 of a 10-bit video code.
// Rows with a NaN, or magnitudes a kernel does not take, run the scalar
// functions whole and match exactly.
TEST(ColorSpaceTest, RowTransfersMatchTheScalarFunctions) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> values = {0.0f,        -0.0f,      1e-30f,     1e-8f,      1e-4f,    0.0031308f,
                                 0.00313081f, 0.018f,     0.0179999f, 0.0180001f, 0.04045f, 0.081f,
                                 0.0809999f,  0.0810001f, 0.18f,      0.5f,       1.0f,     1.0000001f,
                                 2.0f,        15.99f,     -1.0f,      -0.018f,    -0.5f,    -15.99f};
    for (int i = -2000; i <= 2000; ++i)
        values.push_back(i / 1000.0f);
    for (int e = -40; e < 4; ++e)
        values.push_back(std::ldexp(1.3f, e));
    struct Row {
        std::vector<float> values;
        bool exact; // takes the scalar functions
    };
    std::vector<float> wide = values, withNaN = values;
    wide.push_back(16.0f);
    wide.push_back(-1e6f);
    withNaN.push_back(kNaN);
    // HDR highlights: PQ's linear goes to 100 (10000 cd/m2), HLG's peak is 3.77.
    const std::vector<float> highlights = {0.5f, 1.0f, 3.77f, 10.0f, 50.0f, 99.9f, -99.9f};
    const Row rows[] = {{values, false},
                        {{values.begin(), values.begin() + 13}, false},
                        {highlights, false},
                        {wide, true},
                        {withNaN, true}};
    const std::pair<TransferFunction, float> bounds[] = {{TransferFunction::Linear, 0.0f},
                                                         {TransferFunction::Rec709, 6e-7f},
                                                         {TransferFunction::HLG, 4e-6f},
                                                         {TransferFunction::PQ, 1e-5f}};
    for (const bool simd : {true, false}) {
        detail::setSrgbSimdEnabled(simd);
        // sRGB keeps its own table-based bound (FastSrgbMatchesTheFormula).
        for (const auto& [transfer, bound] : bounds) {
            for (const Row& row : rows) {
                std::vector<float> encoded = row.values, decoded = row.values;
                encodeTransferValues(transfer, encoded.data(), static_cast<int>(encoded.size()));
                decodeTransferValues(transfer, decoded.data(), static_cast<int>(decoded.size()));
                for (std::size_t i = 0; i < row.values.size(); ++i) {
                    const float v = row.values[i];
                    // Where the scalar function gives no number (NaN in, PQ past
                    // its peak, HLG overflowing), the row gives the same.
                    const auto expectNear = [&](float got, float expected, const char* what) {
                        if (!std::isfinite(expected)) {
                            EXPECT_TRUE(std::isnan(expected) ? std::isnan(got) : got == expected)
                                << what << " " << int(transfer) << " " << v << " gives " << got;
                            return;
                        }
                        const float tolerance = row.exact ? 0.0f : bound;
                        EXPECT_NEAR(got, expected, tolerance * std::abs(expected) + 1e-12f)
                            << what << " " << int(transfer) << " " << v << " simd " << simd;
                    };
                    expectNear(encoded[i], encodeTransfer(transfer, v), "encode");
                    expectNear(decoded[i], decodeTransfer(transfer, v), "decode");
                    if (!std::isnan(v)) {
                        EXPECT_EQ(std::signbit(encoded[i]), std::signbit(v)) << int(transfer) << " " << v;
                    }
                }
            }
        }
    }
    detail::setSrgbSimdEnabled(true);
}

TEST(ColorSpaceTest, PrimariesConversions) {
    // White stays white, conversions invert each other, P3 red lies outside sRGB.
    for (auto from : {Primaries::SRGB, Primaries::DisplayP3, Primaries::Rec2020})
        for (auto to : {Primaries::SRGB, Primaries::DisplayP3, Primaries::Rec2020}) {
            const Matrix3 m = primariesConversion(from, to);
            for (int r = 0; r < 3; ++r)
                EXPECT_NEAR(m[r * 3] + m[r * 3 + 1] + m[r * 3 + 2], 1, 1e-5f);
            const Matrix3 back = multiply(primariesConversion(to, from), m);
            for (int i = 0; i < 9; ++i)
                EXPECT_NEAR(back[i], i % 4 == 0 ? 1 : 0, 1e-5f);
        }
    const Matrix3 p3ToSrgb = primariesConversion(Primaries::DisplayP3, Primaries::SRGB);
    EXPECT_NEAR(p3ToSrgb[0], 1.2249f, 1e-3f);
    EXPECT_LT(p3ToSrgb[3], 0); // P3 red has negative sRGB green
}

TEST(ColorSpaceTest, RendersRoundTripThroughEverySpace) {
    // Extended working values survive a render into any float space and back.
    const auto pattern = test::patternBuffer(33, 17, true);
    const ImagePtr source = Image::fromBuffer(pattern);
    RenderContext context;
    for (ColorSpaceId space : kAllSpaces) {
        auto encoded = context.render(source, source->extent(), PixelFormat::RGBAFloat, space);
        ASSERT_TRUE(encoded);
        auto back = context.renderWorking(
            Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*encoded))), source->extent());
        ASSERT_TRUE(back);
        EXPECT_LE(test::compareImages(*pattern, *back).maxDifference, 2e-4) << colorSpaceName(space);
    }
}

TEST(ColorSpaceTest, ConversionsMergeSoRoundTripsDisappear) {
    const ImagePtr source = Image::fromBuffer(test::patternBuffer(4, 4, false, ColorSpaceId::DisplayP3));
    EXPECT_EQ(source->convertingWorkingSpaceTo(ColorSpaceId::DisplayP3)->inputs().size(),
              0u); // the raw buffer
    const ImagePtr there = source->convertingWorkingSpaceTo(ColorSpaceId::Rec2020PQ);
    // Back again: one conversion straight from the buffer.
    const ImagePtr back = there->convertingToWorkingSpaceFrom(ColorSpaceId::Rec2020PQ);
    ASSERT_EQ(back->inputs().size(), 1u);
    EXPECT_EQ(back->inputs()[0], source->inputs()[0]);
}

struct FormatCase {
    PixelFormat format;
    double tolerance;
};

TEST(PixelConversionTest, EveryFormatRoundTripsWithinItsPrecision) {
    const FormatCase cases[] = {{PixelFormat::RGBA8, 0.5 / 255 + 1e-6},
                                {PixelFormat::BGRA8, 0.5 / 255 + 1e-6},
                                {PixelFormat::RGBA16, 0.5 / 65535 + 1e-6},
                                {PixelFormat::RGBAHalf, 1e-3},
                                {PixelFormat::RGBAFloat, 0},
                                {PixelFormat::NV12, 0.03},
                                {PixelFormat::P010, 0.03}};
    // A smooth pattern (chroma subsampling needs smooth colour).
    const auto pattern = test::patternBuffer(260, 140);
    for (const FormatCase& c : cases) {
        auto converted = convertPixelFormat(*pattern, c.format);
        ASSERT_TRUE(converted);
        auto back = convertPixelFormat(*converted, PixelFormat::RGBAFloat);
        ASSERT_TRUE(back);
        EXPECT_LE(test::compareImages(*pattern, *back).maxDifference, c.tolerance) << int(c.format);
    }
}

TEST(PixelConversionTest, KnownCodes) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, 2, 2, ColorSpaceId::Rec709);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            float* p = buffer->row<float>(y) + 4 * x;
            p[0] = 1, p[1] = 1, p[2] = 1, p[3] = 0.5f;
        }
    auto nv12 = convertPixelFormat(*buffer, PixelFormat::NV12);
    EXPECT_EQ(nv12->row<std::uint8_t>(0, 0)[0], 235); // video-range white
    EXPECT_EQ(nv12->row<std::uint8_t>(0, 1)[0], 128);
    auto p010 = convertPixelFormat(*buffer, PixelFormat::P010);
    EXPECT_EQ(p010->row<std::uint16_t>(0, 0)[0], 940 << 6);
    auto bgra = convertPixelFormat(*buffer, PixelFormat::BGRA8);
    EXPECT_EQ(bgra->row<std::uint8_t>(0)[3], 128);
    EXPECT_EQ(halfToFloat(floatToHalf(65504.0f)), 65504.0f);
    EXPECT_EQ(halfToFloat(floatToHalf(-0.333251953125f)), -0.333251953125f);
    EXPECT_TRUE(std::isinf(halfToFloat(floatToHalf(1e6f))));
    EXPECT_TRUE(std::isnan(halfToFloat(floatToHalf(std::nanf("")))));
    EXPECT_EQ(halfToFloat(floatToHalf(5.960464477539063e-08f)), 5.960464477539063e-08f);
}

// Values past both ends, NaN and infinities clamp; the rest round to nearest.
// Enough pixels for the vector loop and its remainder.
TEST(PixelConversionTest, SixteenBitWritesClampAndRound) {
    const struct {
        float value;
        std::uint16_t code;
    } cases[] = {{0.0f, 0},
                 {-0.5f, 0},
                 {std::nanf(""), 0},
                 {-INFINITY, 0},
                 {1.0f, 65535},
                 {1.5f, 65535},
                 {1e30f, 65535},
                 {INFINITY, 65535},
                 {0.5f, 32768},
                 {1.0f / 65535, 1},
                 {0.4f / 65535, 0},
                 {65534.6f / 65535, 65535},
                 {100.0f / 65535, 100},
                 {0.99999f, 65534}};
    constexpr int kWidth = 13;
    std::vector<float> rgba(4 * kWidth);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = cases[i % std::size(cases)].value;
    auto buffer = PixelBuffer::make(PixelFormat::RGBA16, kWidth, 1);
    writeBlock(*buffer, 0, 0, kWidth, 1, rgba.data(), 4 * kWidth);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        EXPECT_EQ(buffer->row<std::uint16_t>(0)[i], cases[i % std::size(cases)].code) << rgba[i];
}

TEST(PixelConversionTest, AbsurdSizesAreRefused) {
    EXPECT_FALSE(PixelBuffer::make(PixelFormat::RGBA8, 0, 10));
    EXPECT_FALSE(PixelBuffer::make(PixelFormat::RGBA8, -5, 10));
    EXPECT_FALSE(PixelBuffer::make(PixelFormat::RGBA8, 100000, 100000));
}

} // namespace
} // namespace velisto
