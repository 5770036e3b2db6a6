/*
 * Checks that a LUT file becomes a filter which changes colours as the file says. Pictures of
 * known colours go through the loader's filter and a RenderContext, and the result is held against
 * FFmpeg's lut3d or a value worked out by hand. Two tests go the other way and bake an image grade
 * back into cube text, which must give the table it started from. The remaining ones look at the
 * inputs of a filter made from an image LUT and at the errors for missing or damaged files.
 */
#include "Services/Luts/CubeLoader.h"
#include "Services/Luts/CubeWriter.h"
#include "Services/Luts/ImageRecipeTransform.h"
#include "Services/Luts/LutErrors.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/FileUtils.h"

#include "Lut3dReference.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace velisto {
namespace {

// A picture of RGB48 colours spread over the whole cube, the corners included.
std::vector<std::uint16_t> testColours(int width, int height) {
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(0, 65535);
    // Widening before the multiplication keeps the product out of int.
    std::vector<std::uint16_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (auto& v : rgb)
        v = static_cast<std::uint16_t>(sample(random));
    // The first eight pixels become the cube's corners, one bit per channel: corner 5 is binary
    // 101, which gives full red, no green and full blue. The picture therefore needs at least
    // eight pixels.
    for (int corner = 0; corner < 8; ++corner)
        for (int c = 0; c < 3; ++c)
            rgb[3 * corner + c] = (corner >> c) & 1 ? 65535 : 0;
    return rgb;
}

// The cube file applied by the engine: filter from the loader over an
// RGBA16 sRGB picture, rendered back to RGBA16 sRGB.
Expected<std::vector<std::uint16_t>> applyWithEngine(const std::filesystem::path& file,
                                                     const std::vector<std::uint16_t>& rgb, int width,
                                                     int height) {
    auto filter = colorCubeFilterFromLUT(file, LUTType::cube, ColorSpaceId::SRGB);
    if (!filter)
        return std::unexpected(filter.error());
    auto buffer = PixelBuffer::make(PixelFormat::RGBA16, width, height, ColorSpaceId::SRGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The buffer holds four samples per pixel and is addressed by row; the source holds
            // three and is packed without gaps.
            auto* p = buffer->row<std::uint16_t>(y) + 4 * x;
            const auto* s = rgb.data() + 3 * (static_cast<std::size_t>(y) * width + x);
            // Full alpha, so the colours aren't scaled by coverage.
            p[0] = s[0], p[1] = s[1], p[2] = s[2], p[3] = 65535;
        }
    (*filter)->setImage(Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer))));
    // Asked for after setImage, because the output is built from the picture set as input.
    auto image = (*filter)->output();
    if (!image)
        return std::unexpected(image.error());
    RenderContext context;
    // The same format and colour space as the input, so the numbers that come out can be compared
    // directly with those that went in.
    auto out = context.render(*image, Rect{0, 0, static_cast<double>(width), static_cast<double>(height)},
                              PixelFormat::RGBA16, ColorSpaceId::SRGB);
    if (!out)
        return std::unexpected(out.error());
    std::vector<std::uint16_t> result(rgb.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                result[3 * (static_cast<std::size_t>(y) * width + x) + c] =
                    out->row<std::uint16_t>(y)[4 * x + c];
    return result;
}

// A smooth, clearly non-linear grade with cross-talk, kept inside 0..1.
std::vector<float> filmicTable(int n) {
    std::vector<float> rgb = identityLattice(n);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        // Copied first, because the lines below overwrite the entry while later channels still
        // need the old values: blue mixes in the original red and green.
        const float r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        rgb[i] = std::pow(r, 0.7f) * 0.9f + 0.1f * g;
        // Runs from 0.5 - 0.475 = 0.025 at black to 0.5 + 0.475 + 0.02 = 0.995 when green and blue
        // are both 1, so it stays inside the unit range.
        rgb[i + 1] = 0.5f - 0.5f * std::cos(3.14159f * g) * 0.95f + 0.02f * b;
        rgb[i + 2] = std::sqrt(b) * 0.8f + 0.1f * r * g;
    }
    return rgb;
}

TEST(CubeLoader, EngineMatchesFfmpegLut3d) {
    const auto folder = test::makeTempDir();
    std::vector<std::filesystem::path> files = {test::fixture("luts/identity_2.cube"),
                                                test::fixture("luts/warm_3_crlf.cube")};
    // Two lattice sizes, so that the interpolation between points is compared at a coarse and a
    // finer spacing.
    for (const int n : {17, 33}) {
        const auto file = folder / ("filmic_" + std::to_string(n) + ".cube");
        ASSERT_TRUE(writeFileAtomically(file, *formatCubeText(filmicTable(n), n, "Filmic")));
        files.push_back(file);
    }
    const int width = 64, height = 48;
    const auto colours = testColours(width, height);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        auto reference = test::applyFfmpegLut3d(file, colours, width, height);
        ASSERT_TRUE(reference) << reference.error().detail;
        auto engine = applyWithEngine(file, colours, width, height);
        ASSERT_TRUE(engine) << engine.error().description;
        int worst = 0;
        for (std::size_t i = 0; i < colours.size(); ++i)
            worst = std::max(worst, std::abs(int((*engine)[i]) - int((*reference)[i])));
        // The limit allows a difference of 63 of the 65535 steps; 64 / 65535 is already just above
        // 1 / 1024.
        EXPECT_LE(worst / 65535.0, 1.0 / 1024.0) << "largest difference " << worst << " / 65535";
    }
}

TEST(CubeLoader, DomainsAreLookedUpInTheirOwnLattice) {
    // Both files map a colour x of the 0..2 domain to x / 2.
    for (const char* name : {"luts/domain_2.cube", "luts/input_range_2.cube"}) {
        SCOPED_TRACE(name);
        const int width = 16, height = 4;
        const auto colours = testColours(width, height);
        auto engine = applyWithEngine(test::fixture(name), colours, width, height);
        ASSERT_TRUE(engine) << engine.error().description;
        // A full sample of 65535 must come back within two steps of 32767.5.
        for (std::size_t i = 0; i < colours.size(); ++i)
            ASSERT_NEAR((*engine)[i], colours[i] / 2.0, 2.0) << i;
    }
}

TEST(CubeLoader, BakingALoadedCubeThroughTheEngineGivesItBack) {
    // The engine's cube filter as the "grade": a 33-point table baked at 33
    // points comes back at its own lattice points.
    const auto folder = test::makeTempDir();
    const auto source = folder / "filmic_33.cube";
    const std::vector<float> table = filmicTable(33);
    ASSERT_TRUE(writeFileAtomically(source, *formatCubeText(table, 33, "Filmic")));
    auto filter = colorCubeFilterFromLUT(source, LUTType::cube, ColorSpaceId::SRGB);
    ASSERT_TRUE(filter);
    // The lambda below captures this pointer by value, which keeps the loaded filter alive for as
    // long as the grade exists.
    const FilterPtr cube = *filter;
    // Each call builds a filter of its own and gives it the loaded cube's inputs, so the shared
    // filter never has its image replaced.
    const ImageGrade grade = [cube](const ImagePtr& input) -> Expected<ImagePtr> {
        auto filter = FilterRegistry::shared().make("CIColorCubeWithColorSpace");
        if (!filter)
            return std::unexpected(filter.error());
        (*filter)->setInputs(cube->inputs());
        (*filter)->setImage(input);
        return (*filter)->output();
    };
    auto text = bakeCubeText(
        imageRecipeTransform(grade, ColorSpaceId::SRGB, std::make_shared<RenderContext>()), 33, "Round trip");
    ASSERT_TRUE(text) << text.error().description;
    auto baked = parseCubeFile(*text);
    ASSERT_TRUE(baked);
    ASSERT_EQ(baked->rgb.size(), table.size());
    // The table passes through decimal text twice and through one render, so a small rounding
    // error is allowed.
    for (std::size_t i = 0; i < table.size(); ++i)
        ASSERT_NEAR(baked->rgb[i], table[i], 2e-6) << i;
}

TEST(CubeLoader, NeutralGradeThroughTheEngineBakesTheExactIdentity) {
    // Hands back the very image it was given, so any deviation would come from the render and the
    // bake around it.
    const ImageGrade neutral = [](const ImagePtr& input) -> Expected<ImagePtr> { return input; };
    auto viaEngine = bakeCubeText(
        imageRecipeTransform(neutral, ColorSpaceId::SRGB, std::make_shared<RenderContext>()), 64, "Neutral");
    // An empty transform bakes the plain identity. Size and title match the call above because the
    // whole texts are compared, where one differing digit is enough to fail.
    auto identity = bakeCubeText({}, 64, "Neutral");
    ASSERT_TRUE(viaEngine && identity);
    EXPECT_EQ(*viaEngine, *identity);
}

TEST(CubeLoader, ImageLutsBecomeFilters) {
    auto filter = colorCubeFilterFromLUT(test::fixture("luts/strip_4_rgb16.png"), LUTType::horizontalStrip,
                                         ColorSpaceId::DisplayP3);
    ASSERT_TRUE(filter) << filter.error().description;
    EXPECT_EQ((*filter)->name(), "CIColorCubeWithColorSpace");
    EXPECT_EQ((*filter)->inputs().number("inputCubeDimension"), 4);
    EXPECT_EQ((*filter)->inputs().colorSpace("inputColorSpace"), ColorSpaceId::DisplayP3);
    // 4 * 4 * 4 entries of 16 bytes, that is four floats each, make 1024 bytes.
    EXPECT_EQ((*filter)->inputs().data("inputCubeData")->size(), 4u * 4 * 4 * 16);
}

TEST(CubeLoader, MissingAndBrokenFilesFailClearly) {
    const Error invalidLUT = VelistoError(VelistoError::Kind::InvalidLUT).toError();
    // One type is read as text and the other as an image; a missing file must give the same error
    // through both.
    for (const LUTType type : {LUTType::cube, LUTType::haldclut}) {
        auto missing = colorCubeFilterFromLUT(test::testHome() / "nothing.cube", type, ColorSpaceId::SRGB);
        ASSERT_FALSE(missing);
        EXPECT_EQ(missing.error().description, invalidLUT.description);
        EXPECT_EQ(missing.error().code, invalidLUT.code);
    }
    auto junk =
        colorCubeFilterFromLUT(test::fixture("luts/broken/junk_row.cube"), LUTType::cube, ColorSpaceId::SRGB);
    ASSERT_FALSE(junk);
    // The parser's own message has to survive the loader, since its line number tells the user
    // where the file is broken.
    EXPECT_NE(junk.error().description.find("line 6"), std::string::npos);
}

// The LUT code builds its errors through its own helpers, so this test holds them to the codes and
// texts of VelistoError. A change made on one side alone fails here.
TEST(LutErrors, MatchTheAppErrors) {
    const Error invalid = VelistoError(VelistoError::Kind::InvalidLUT).toError();
    const Error local = luts::invalidLUTError("");
    EXPECT_EQ(local.domain, invalid.domain);
    EXPECT_EQ(local.code, invalid.code);
    EXPECT_EQ(local.description, invalid.description);
    const Error size = VelistoError::invalidLUTImageSize(std::nullopt).toError();
    const Error localSize = luts::invalidLUTImageSizeError("");
    EXPECT_EQ(localSize.code, size.code);
    EXPECT_EQ(localSize.description, size.description);
}

} // namespace
} // namespace velisto
