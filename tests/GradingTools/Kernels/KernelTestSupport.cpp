/*
 * Computes a test picture from pixel coordinates, renders images to linear floats or sRGB bytes,
 * and arranges tiles on a sheet saved to disk. The picture is built once and shared, and the two
 * rendering helpers each keep their own static RenderContext between calls. Render failures are
 * reported with EXPECT, which does not stop the helper, so the code after it returns empty pixels
 * or leaves a tile's place blank.
 */
#include "KernelTestSupport.h"

#include "Platform/ImageCore/RenderContext.h"
#include "support/TestHome.h"

#ifdef VELISTO_HAVE_IMAGEIO
#include "Platform/ImageIO/ImageWriter.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace velisto::test {

namespace {

using kernels::hsvToRgb;
using kernels::Rgb;

// Gives the display-encoded colour of one pixel. The areas are tested from the top down and the
// first match returns, so each later test relies on the earlier ones having failed.
Rgb pictureColour(int x, int y) {
    // Samples at the pixel centre, so u runs from about 0.002 at x = 0 to 0.998 at x = 239 and
    // does not reach 0 or 1.
    const float u = (static_cast<float>(x) + 0.5f) / kPictureWidth;
    if (y < 20)
        return kernels::splat(u);
    if (y < 40)
        return hsvToRgb({u, 0.85f, 0.9f});
    if (x < 120) {
        static const Rgb patches[8] = {{0.8f, 0.15f, 0.12f}, {0.25f, 0.6f, 0.2f},  {0.15f, 0.25f, 0.75f},
                                       {0.2f, 0.7f, 0.75f},  {0.75f, 0.2f, 0.65f}, {0.9f, 0.8f, 0.15f},
                                       {0.35f, 0.5f, 0.18f}, {0.45f, 0.65f, 0.9f}};
        if (y < 100)
            return patches[std::min(x / 30, 3)];
        // Integer division makes columns 30 pixels wide: x = 45 gives index 1. The grey steps
        // below the patches are 0.05, 0.35, 0.65 and 0.95.
        if (y < 160 && y >= 100)
            return y < 130 ? patches[4 + std::min(x / 30, 3)]
                           : kernels::splat(0.05f + 0.9f * (x / 30) / 3.0f);
    }
    // Face: an ellipse of skin with shading, eyes and lips, on blue-grey.
    const float fx = (static_cast<float>(x) - 185.0f) / 38.0f;
    // The ellipse is centred on (185, 100) with half axes of 38 and 52 pixels. kSkinSpot (185,
    // 115) gives fx = 0 and fy = 0.29, which lies between eyes and lips and so reads plain skin.
    const float fy = (static_cast<float>(y) - 100.0f) / 52.0f;
    const float r2 = fx * fx + fy * fy;
    if (r2 > 1.0f) {
        const float v = 0.3f + 0.25f * static_cast<float>(y - 40) / 120.0f;
        return {v * 0.85f, v * 0.95f, v * 1.15f};
    }
    Rgb skin{0.87f, 0.64f, 0.52f};
    // Darkens towards both sides, by up to 35 percent, but vertically only below the centre,
    // because fy is cut at 0.
    skin = skin * (1.0f - 0.35f * fx * fx - 0.15f * std::max(fy, 0.0f));
    // The factor 4 halves the eye's height in fy units, giving about 5 pixels to each side and
    // under 4 up and down.
    const auto eye = [&](float ex) {
        return (fx - ex) * (fx - ex) + (fy + 0.25f) * (fy + 0.25f) * 4.0f < 0.02f;
    };
    if (eye(-0.35f) || eye(0.35f))
        return {0.12f, 0.09f, 0.08f};
    if (std::fabs(fx) < 0.3f && std::fabs(fy - 0.45f) < 0.06f)
        return {0.68f, 0.3f, 0.3f};
    return skin;
}

} // namespace

ImagePtr testPicture() {
    // The lambda runs on the first call only; later calls hand out the same image.
    static const ImagePtr picture = [] {
        auto buffer =
            PixelBuffer::make(PixelFormat::RGBA8, kPictureWidth, kPictureHeight, ColorSpaceId::SRGB);
        EXPECT_TRUE(buffer.has_value());
        for (int y = 0; y < kPictureHeight; ++y) {
            auto* row = buffer->row<std::uint8_t>(y);
            for (int x = 0; x < kPictureWidth; ++x) {
                const Rgb c = pictureColour(x, y);
                // Clamping comes before the cast, since a value outside 0 to 255 would not fit the
                // byte. 0.85 becomes 216.75 and rounds to 217.
                row[4 * x] = static_cast<std::uint8_t>(std::lround(kernels::saturate(c.r) * 255));
                row[4 * x + 1] = static_cast<std::uint8_t>(std::lround(kernels::saturate(c.g) * 255));
                row[4 * x + 2] = static_cast<std::uint8_t>(std::lround(kernels::saturate(c.b) * 255));
                row[4 * x + 3] = 255;
            }
        }
        return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
    }();
    return picture;
}

kernels::Rgba WorkingPixels::at(int x, int y) const {
    // Widening to size_t before multiplying keeps large images from overflowing int. At width 120,
    // pixel (3, 2) starts at (240 + 3) * 4 = 972. The caller must keep x and y inside the image.
    const float* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
              4];
    return {p[0], p[1], p[2], p[3]};
}
kernels::Rgba WorkingPixels::at(Spot s) const {
    return at(static_cast<int>(s.x), static_cast<int>(s.y));
}
// Also true for an empty pixel set, so it does not show by itself that a render succeeded.
bool WorkingPixels::allFinite() const {
    return std::all_of(rgba.begin(), rgba.end(), [](float v) { return std::isfinite(v); });
}
float WorkingPixels::maxDifference(const WorkingPixels& other) const {
    // Pixel sets of different length count as infinitely far apart, which fails any finite limit.
    if (other.rgba.size() != rgba.size())
        return INFINITY;
    float worst = 0;
    for (std::size_t i = 0; i < rgba.size(); ++i)
        worst = std::max(worst, std::fabs(rgba[i] - other.rgba[i]));
    return worst;
}

WorkingPixels renderWorking(const ImagePtr& image) {
    static RenderContext context;
    WorkingPixels pixels;
    if (!image)
        return pixels;
    RenderRequest request;
    request.straightAlpha = true;
    auto buffer =
        context.render(image, image->extent(), PixelFormat::RGBAFloat, ColorSpaceId::LinearSRGB, request);
    EXPECT_TRUE(buffer.has_value()) << (buffer ? "" : buffer.error().detail);
    if (!buffer)
        return pixels;
    pixels.width = buffer->width();
    pixels.height = buffer->height();
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4);
    // Copying row by row packs the floats tightly, whatever spacing the buffer keeps between its
    // rows.
    for (int y = 0; y < pixels.height; ++y) {
        const float* row = buffer->row<float>(y);
        std::copy(row, row + pixels.width * 4,
                  pixels.rgba.begin() + static_cast<std::ptrdiff_t>(y) * pixels.width * 4);
    }
    return pixels;
}

ImagePtr applyDisplayEncoded(const GradingFilter& filter, const ImagePtr& input) {
    const ImagePtr encoded = input->convertingWorkingSpaceTo(ColorSpaceId::SRGB);
    const ImagePtr filtered = filter.apply(encoded);
    // A filter that hands back the very image it was given has done nothing, so the original is
    // returned and the rounding of two conversions is avoided.
    if (filtered == encoded)
        return input;
    return filtered->convertingToWorkingSpaceFrom(ColorSpaceId::SRGB);
}

std::filesystem::path writeContactSheet(const std::string& name, const std::vector<SheetTile>& tiles) {
    static RenderContext context;
    constexpr int kColumns = 4;
    constexpr int kGap = 4;
    // Five tiles give 4 columns and 2 rows, a sheet of 980 by 332 pixels. An empty list gives 0 of
    // each and a sheet of 4 by 4.
    const int columns = std::min<int>(kColumns, static_cast<int>(tiles.size()));
    const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
    const int width = columns * (kPictureWidth + kGap) + kGap;
    const int height = rows * (kPictureHeight + kGap) + kGap;
    auto sheet = PixelBuffer::make(PixelFormat::RGBA8, width, height, ColorSpaceId::SRGB);
    EXPECT_TRUE(sheet.has_value());
    for (int y = 0; y < height; ++y)
        std::fill_n(sheet->row<std::uint8_t>(y), width * 4, std::uint8_t{40});
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto& tile = tiles[i];
        if (!tile.image)
            continue;
        auto pixels =
            context.render(tile.image, Rect{0, 0, kPictureWidth, kPictureHeight}, PixelFormat::RGBA8,
                           ColorSpaceId::SRGB, RenderRequest{nullptr, nullptr, true});
        EXPECT_TRUE(pixels.has_value()) << tile.label;
        if (!pixels)
            continue;
        // Tile 5 lands in column 1, row 1, with its corner at (248, 168). A skipped tile keeps its
        // place because the position comes from i.
        const int ox = kGap + static_cast<int>(i % kColumns) * (kPictureWidth + kGap);
        const int oy = kGap + static_cast<int>(i / kColumns) * (kPictureHeight + kGap);
        for (int y = 0; y < kPictureHeight; ++y) {
            const auto* src = pixels->row<std::uint8_t>(y);
            auto* dst = sheet->row<std::uint8_t>(oy + y) + ox * 4;
            for (int x = 0; x < kPictureWidth * 4; x += 4) {
                dst[x] = src[x];
                dst[x + 1] = src[x + 1];
                dst[x + 2] = src[x + 2];
                dst[x + 3] = 255;
            }
        }
    }
    const auto folder = outputDir("contact-sheet");
    std::filesystem::create_directories(folder);
#ifdef VELISTO_HAVE_IMAGEIO
    const auto path = folder / (name + ".png");
    ImageWriteOptions options;
    options.format = ImageFileFormat::PNG;
    auto written = writeImage(*sheet, path, options);
    EXPECT_TRUE(written.has_value()) << name;
#else
    // Without the image writer: a binary PPM of the same pixels.
    const auto path = folder / (name + ".ppm");
    std::ofstream out(path, std::ios::binary);
    // The header holds the size and the largest sample value; three bytes a pixel follow, without
    // alpha. Binary mode keeps bytes that equal a newline from being translated.
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
        const auto* row = sheet->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x)
            out.write(reinterpret_cast<const char*>(row + 4 * x), 3);
    }
#endif
    return path;
}

} // namespace velisto::test
