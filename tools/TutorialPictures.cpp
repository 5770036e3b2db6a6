/*
 * Paints one test scene in memory, runs it through the image engine once per entry of a table of
 * looks, and saves the results as PNG files. scene fills the pixel buffer, graded chains three
 * filters over it with a look's values, and writeTutorialPictures renders and writes the outcome.
 * The looks share one source image and one render context. A failure in grading, rendering or
 * writing is reported by writeTutorialPictures, which then stops and leaves the pictures written
 * before it in the folder.
 */
#include "TutorialPictures.h"

#include "Platform/ImageCore/Filter.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

namespace velisto {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

// The scene: a sky fading to a warm horizon with a sun, green hills, a row
// of six colour patches and a grey ramp, so every look shows on skin-free,
// saturated and neutral tones alike.
PixelBuffer scene() {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, kWidth, kHeight, ColorSpaceId::SRGB).value();
    constexpr std::array<std::array<double, 3>, 6> kPatches = {{{0.80, 0.20, 0.18},
                                                                {0.95, 0.62, 0.20},
                                                                {0.90, 0.85, 0.25},
                                                                {0.25, 0.62, 0.30},
                                                                {0.20, 0.45, 0.80},
                                                                {0.55, 0.30, 0.70}}};
    for (int y = 0; y < kHeight; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < kWidth; ++x) {
            // Dividing by size - 1 makes u and v reach exactly 1 at the last column and row, so
            // the grey ramp ends in pure white.
            const double u = double(x) / (kWidth - 1), v = double(y) / (kHeight - 1);
            std::array<double, 3> c;
            // The skyline stays between 0.46 and 0.64, short of the 0.82 where the patches begin,
            // so the division in the hill branch cannot hit zero.
            const double hill = 0.55 + 0.06 * std::sin(u * 6.3 + 0.8) + 0.03 * std::sin(u * 17.0);
            if (v < hill) {
                const double t = v / hill;
                c = {mix(0.25, 0.98, t * t), mix(0.45, 0.72, t), mix(0.85, 0.52, t)};
                // Scaling by height over width measures both distances in picture widths, which
                // keeps the sun round. Its glow falls to 1/e at sqrt(0.0016) = 0.04, some 19
                // pixels.
                const double dx = u - 0.72, dy = (v - 0.32) * kHeight / kWidth;
                const double sun = std::exp(-(dx * dx + dy * dy) / 0.0016);
                for (double& channel : c)
                    channel = std::min(1.0, channel + sun * 0.6);
            } else if (v < 0.82) {
                const double t = (v - hill) / (0.82 - hill);
                c = {mix(0.30, 0.12, t), mix(0.50, 0.30, t), mix(0.20, 0.10, t)};
            } else if (v < 0.92) {
                // In the last column u is 1 and u * 6 is 6, one past the last patch; the min
                // brings it back to 5.
                c = kPatches[std::min<std::size_t>(5, static_cast<std::size_t>(u * 6))];
            } else {
                c = {u, u, u};
            }
            for (int i = 0; i < 3; ++i)
                row[4 * x + i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0, 1.0) * 255));
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

// One row of the look table. red, green and blue hold the weights that make each output channel
// from the input's red, green, blue and alpha; curve holds five points in rising x, from input
// level to output level.
struct Look {
    const char* name;
    std::array<Vec2, 5> curve;
    double saturation;
    Vec4 red, green, blue;
};

constexpr Vec2 p(float x, float y) {
    return {x, y};
}

// A name doubles as the file name. As a reading example, the third entry lifts black to 0.10,
// holds white at 0.78 and cuts saturation to 0.7. The fourth one's red weights add up to 1.08, so
// white leaves the matrix with red above 1.
const std::array<Look, 6> kLooks = {{
    {"demo",
     {p(0, 0), p(0.25f, 0.25f), p(0.5f, 0.5f), p(0.75f, 0.75f), p(1, 1)},
     1.0,
     {1, 0, 0, 0},
     {0, 1, 0, 0},
     {0, 0, 1, 0}},
    {"tut_sRGB",
     {p(0, 0), p(0.25f, 0.25f), p(0.5f, 0.5f), p(0.75f, 0.75f), p(1, 1)},
     1.0,
     {1, 0, 0, 0},
     {0, 1, 0, 0},
     {0, 0, 1, 0}},
    {"tut_rec709Cineon",
     {p(0, 0.10f), p(0.25f, 0.35f), p(0.5f, 0.52f), p(0.75f, 0.66f), p(1, 0.78f)},
     0.7,
     {1, 0, 0, 0},
     {0, 1, 0, 0},
     {0, 0, 1, 0}},
    {"tut_Kodak LUT",
     {p(0, 0.02f), p(0.25f, 0.17f), p(0.5f, 0.5f), p(0.75f, 0.83f), p(1, 0.96f)},
     1.1,
     {1.06f, 0.02f, 0, 0},
     {0, 1, 0, 0},
     {0, 0.02f, 0.9f, 0}},
    {"tut_creative_lut",
     {p(0, 0.04f), p(0.25f, 0.22f), p(0.5f, 0.5f), p(0.75f, 0.8f), p(1, 0.97f)},
     1.15,
     {1.08f, 0.04f, -0.04f, 0},
     {0, 1.0f, 0.04f, 0},
     {-0.06f, 0.12f, 1.05f, 0}},
    {"tut_log3_lut",
     {p(0, 0.09f), p(0.25f, 0.30f), p(0.5f, 0.45f), p(0.75f, 0.58f), p(1, 0.68f)},
     0.6,
     {1, 0, 0, 0},
     {0, 1, 0, 0},
     {0, 0, 1, 0}},
}};

// The order matters: the curve acts on channels already mixed by the matrix, and saturation is
// applied to the curved colours. A filter that fails ends the chain, and its error is handed to
// the caller.
Expected<ImagePtr> graded(const ImagePtr& source, const Look& look) {
    auto matrixed = source->applyingFilter(
        "CIColorMatrix",
        FilterInputs{{"inputRVector", look.red}, {"inputGVector", look.green}, {"inputBVector", look.blue}});
    if (!matrixed)
        return matrixed;
    auto curved = (*matrixed)->applyingFilter("CIToneCurve", FilterInputs{{"inputPoint0", look.curve[0]},
                                                                          {"inputPoint1", look.curve[1]},
                                                                          {"inputPoint2", look.curve[2]},
                                                                          {"inputPoint3", look.curve[3]},
                                                                          {"inputPoint4", look.curve[4]}});
    if (!curved)
        return curved;
    return (*curved)->applyingFilter("CIColorControls", FilterInputs{{"inputSaturation", look.saturation}});
}

} // namespace

bool writeTutorialPictures(const std::filesystem::path& folder) {
    const ImagePtr source = Image::fromBuffer(std::make_shared<const PixelBuffer>(scene()));
    RenderContext context;
    const Rect region{0, 0, kWidth, kHeight};
    ImageWriteOptions options;
    options.format = ImageFileFormat::PNG;
    for (const Look& look : kLooks) {
        auto image = graded(source, look);
        // When grading failed, its error is wrapped as a render result, so the single check below
        // covers both steps.
        auto rendered = image ? context.render(*image, region, PixelFormat::RGBA8, ColorSpaceId::SRGB)
                              : Expected<PixelBuffer>(std::unexpected(image.error()));
        if (!rendered) {
            std::cerr << "tutorial picture " << look.name << ": " << rendered.error().description << "\n";
            return false;
        }
        const auto written = writeImage(*rendered, folder / (std::string(look.name) + ".png"), options);
        if (!written) {
            std::cerr << "tutorial picture " << look.name << ": " << written.error().description << "\n";
            return false;
        }
    }
    return true;
}

} // namespace velisto
