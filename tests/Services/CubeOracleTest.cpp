// Cube files as grading systems write them (domains on and off the lattice,
// input ranges, 1D shapers, 1D-only curves) rendered through the loader and
// the engine's colour cube, against OpenColorIO's file transform with linear
// interpolation as the oracle.

#include "Services/Luts/CubeLoader.h"

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/FileUtils.h"

#include "support/TestHome.h"

#include <OpenColorIO/OpenColorIO.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace velisto {
namespace {

namespace OCIO = OCIO_NAMESPACE;

using Rgb = std::array<float, 3>;
using Look = std::function<Rgb(Rgb)>;

// A smooth look with cross-talk that is defined for colours below 0 and above 1 too.
Rgb crossTalkLook(Rgb c) {
    // Each output takes in two or three inputs, so a table read with its axes swapped gives other
    // colours. For inputs in 0..1 the results stay in 0..1 as well: green peaks at 0.1 + 0.8 + 0.1
    // = 1 for (1, 1, 0).
    return {0.5f + 0.45f * std::sin(1.4f * c[0] + 0.3f * c[1] - 0.6f),
            0.1f + 0.8f * c[1] + 0.1f * std::cos(2.0f * c[2]) * c[0],
            0.05f + 0.7f * c[2] * c[2] + 0.2f * c[0]};
}

// A log-like per-channel curve.
Rgb shaperCurve(Rgb c) {
    Rgb out{};
    // The 0.1 * k shift gives each channel its own curve: an input of 0 becomes 0.15 in red and
    // about 0.245 in green. The max holds the logarithm's argument at 1 or more, so inputs below
    // -0.1 * k lie flat at 0.15 instead of turning into NaN.
    for (int k = 0; k < 3; ++k)
        out[k] = 0.15f + 0.25f * std::log2(1.0f + 3.0f * std::max(c[k] + 0.1f * k, 0.0f));
    return out;
}

std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", v);
    return buffer;
}

std::string row(Rgb v) {
    return number(v[0]) + " " + number(v[1]) + " " + number(v[2]) + "\n";
}

// The rows of a table over min..max per channel.
std::string rows3d(int n, Rgb min, Rgb max, const Look& look) {
    std::string text;
    // Red runs fastest and blue slowest, the row order of a .cube file: entry (r, g, b) is row r +
    // g * n + b * n * n.
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                const int index[3] = {r, g, b};
                Rgb at{};
                // Index 0 lands on min and n - 1 on max, so n must be at least 2. With 5 points
                // over -0.25..1.25 the step is 0.375 and index 2 samples 0.5.
                for (int k = 0; k < 3; ++k)
                    at[k] =
                        min[k] + (max[k] - min[k]) * static_cast<float>(index[k]) / static_cast<float>(n - 1);
                text += row(look(at));
            }
    return text;
}

std::string rows1d(int m, Rgb min, Rgb max, const Look& curve) {
    std::string text;
    // One step i moves all three channels, each through its own range, so every column is a curve
    // of its own; i = 16 of 33 points over 0.1..0.8 samples 0.45.
    for (int i = 0; i < m; ++i) {
        Rgb at{};
        for (int k = 0; k < 3; ++k)
            at[k] = min[k] + (max[k] - min[k]) * static_cast<float>(i) / static_cast<float>(m - 1);
        text += row(curve(at));
    }
    return text;
}

// 16-bit test colours: a gradient through the cube and the identity lattice of 17 points.
std::vector<std::uint16_t> testColours() {
    std::vector<std::uint16_t> rgb;
    auto code = [](double v) {
        return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
    };
    for (int i = 0; i < 2048; ++i) {
        const double t = i / 2047.0;
        rgb.insert(rgb.end(), {code(t), code(1 - t), code(std::fmod(t * 7.3, 1.0))});
    }
    const int n = 17;
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
                rgb.insert(rgb.end(), {code(r / 16.0), code(g / 16.0), code(b / 16.0)});
    return rgb;
}

// The file through the loader's filter, RGBA16 sRGB in and out.
Expected<std::vector<float>> renderWithEngine(const std::filesystem::path& file,
                                              const std::vector<std::uint16_t>& rgb) {
    auto filter = colorCubeFilterFromLUT(file, LUTType::cube, ColorSpaceId::SRGB);
    if (!filter)
        return std::unexpected(filter.error());
    const int width = 64;
    // Rounded up so that the last, partly filled row counts: 6961 colours at 64 per row need 109
    // rows, with 15 pixels left over that the loop fills with black.
    const int height = static_cast<int>((rgb.size() / 3 + width - 1) / width);
    auto buffer = PixelBuffer::make(PixelFormat::RGBA16, width, height, ColorSpaceId::SRGB);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        auto* p = buffer->row<std::uint16_t>(static_cast<int>(i / width)) + 4 * (i % width);
        for (int c = 0; c < 3; ++c)
            p[c] = 3 * i + c < rgb.size() ? rgb[3 * i + c] : 0;
        p[3] = 65535;
    }
    (*filter)->setImage(Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer))));
    auto image = (*filter)->output();
    if (!image)
        return std::unexpected(image.error());
    RenderContext context;
    auto out = context.render(*image, Rect{0, 0, double(width), double(height)}, PixelFormat::RGBA16,
                              ColorSpaceId::SRGB);
    if (!out)
        return std::unexpected(out.error());
    std::vector<float> result(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // Drops alpha and the filler pixels, back to the packed order of the input: sample 200 is
        // pixel 66, so row 1, column 2, channel 2.
        const std::size_t pixel = i / 3;
        result[i] =
            out->row<std::uint16_t>(static_cast<int>(pixel / width))[4 * (pixel % width) + i % 3] / 65535.0f;
    }
    return result;
}

std::vector<float> renderWithOcio(const std::filesystem::path& file, const std::vector<std::uint16_t>& rgb) {
    auto transform = OCIO::FileTransform::Create();
    transform->setSrc(file.c_str());
    transform->setInterpolation(OCIO::INTERP_LINEAR);
    // The raw config adds no colour conversion of its own, and without optimisations the file's
    // steps run as they are, in 32-bit float.
    const auto cpu = OCIO::Config::CreateRaw()->getProcessor(transform)->getOptimizedCPUProcessor(
        OCIO::BIT_DEPTH_F32, OCIO::BIT_DEPTH_F32, OCIO::OPTIMIZATION_NONE);
    std::vector<float> values(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i)
        values[i] = rgb[i] / 65535.0f;
    // Results are not clamped here, while the engine's 16-bit output can hold just 0..1, so a case
    // has to keep its colours within that range.
    for (std::size_t i = 0; i < values.size(); i += 3)
        cpu->applyRGB(values.data() + i);
    return values;
}

struct OracleCase {
    const char* name;
    std::string text;
};

std::vector<OracleCase> oracleCases() {
    const Rgb unit0{0, 0, 0}, unit1{1, 1, 1};
    const Look identity = [](Rgb c) { return c; };
    // The numbers in a header are repeated as the range of its rows, and the two must agree for
    // the table to sample the look where the file says. Five points over 0..2 put 1 on the
    // lattice; over -0.25..1.25 both 0 and 1 fall between points. In the case with both tables the
    // 1D rows come first. The last table has corners at -0.5 and 1.5, between which linear
    // interpolation returns the input.
    return {
        {"domain_aligned",
         "LUT_3D_SIZE 5\nDOMAIN_MIN 0 0 0\nDOMAIN_MAX 2 2 2\n" + rows3d(5, unit0, {2, 2, 2}, crossTalkLook)},
        {"domain_unaligned", "LUT_3D_SIZE 5\nDOMAIN_MIN -0.25 -0.25 -0.25\nDOMAIN_MAX 1.25 1.25 1.25\n" +
                                 rows3d(5, {-0.25f, -0.25f, -0.25f}, {1.25f, 1.25f, 1.25f}, crossTalkLook)},
        {"domain_per_channel", "LUT_3D_SIZE 9\nDOMAIN_MIN -0.1 0 0.05\nDOMAIN_MAX 1.2 1 0.9\n" +
                                   rows3d(9, {-0.1f, 0, 0.05f}, {1.2f, 1, 0.9f}, crossTalkLook)},
        {"input_range_3d", "LUT_3D_SIZE 17\nLUT_3D_INPUT_RANGE -0.1 1.1\n" +
                               rows3d(17, {-0.1f, -0.1f, -0.1f}, {1.1f, 1.1f, 1.1f}, crossTalkLook)},
        {"shaper_and_cube",
         "LUT_1D_SIZE 64\nLUT_1D_INPUT_RANGE -0.05 1.1\nLUT_3D_SIZE 9\nLUT_3D_INPUT_RANGE 0 1.2\n" +
             rows1d(64, {-0.05f, -0.05f, -0.05f}, {1.1f, 1.1f, 1.1f}, shaperCurve) +
             rows3d(9, unit0, {1.2f, 1.2f, 1.2f}, crossTalkLook)},
        {"curve_only_range", "LUT_1D_SIZE 1024\nLUT_1D_INPUT_RANGE -0.2 1.3\n" +
                                 rows1d(1024, {-0.2f, -0.2f, -0.2f}, {1.3f, 1.3f, 1.3f}, shaperCurve)},
        {"curve_only_domain", "LUT_1D_SIZE 33\nDOMAIN_MIN 0 0.1 -0.1\nDOMAIN_MAX 1 0.8 1.4\n" +
                                  rows1d(33, {0, 0.1f, -0.1f}, {1, 0.8f, 1.4f}, shaperCurve)},
        {"stray_1d_range",
         "LUT_1D_INPUT_RANGE 0 4\nLUT_3D_SIZE 9\n" + rows3d(9, unit0, unit1, crossTalkLook)},
        {"identity_in_range", "LUT_3D_SIZE 2\nLUT_3D_INPUT_RANGE -0.5 1.5\n" +
                                  rows3d(2, {-0.5f, -0.5f, -0.5f}, {1.5f, 1.5f, 1.5f}, identity)},
    };
}

TEST(CubeOracle, RendersLikeOpenColorIO) {
    const auto folder = test::makeTempDir();
    const auto colours = testColours();
    for (const auto& c : oracleCases()) {
        SCOPED_TRACE(c.name);
        const auto file = folder / (std::string(c.name) + ".cube");
        ASSERT_TRUE(writeFileAtomically(file, c.text));
        const std::vector<float> oracle = renderWithOcio(file, colours);
        auto engine = renderWithEngine(file, colours);
        ASSERT_TRUE(engine) << engine.error().description;
        double worst = 0;
        std::size_t worstAt = 0;
        // worstAt counts samples, not colours: dividing it by 3 gives the colour, the remainder
        // gives the channel. Samples from 6144 on belong to the 17-point lattice.
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const double difference = std::abs(double((*engine)[i]) - double(oracle[i]));
            if (difference > worst)
                worst = difference, worstAt = i;
        }
        // The limit is about a quarter of one 8-bit step, which leaves ample room for 16-bit
        // rounding, at most half of 1/65535 each time.
        EXPECT_LE(worst, 1.0 / 1024.0) << "largest difference " << worst * 255 << "/255 at sample " << worstAt
                                       << ": " << (*engine)[worstAt] << " against " << oracle[worstAt];
    }
}

} // namespace
} // namespace velisto
