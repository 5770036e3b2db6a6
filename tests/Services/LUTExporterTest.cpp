/*
 * Bakes colour grades into cube files and checks the result as exact text or as pixels, by
 * applying the file to a test picture and comparing it with a reference render. The tests fill an
 * EditorFilters store through the edit helpers, and the fixture exports a snapshot of it. The
 * export time is read once per test, so two bakes in one test carry the same title and can be
 * compared byte for byte. Compared pictures go through one sRGB float render, so a difference
 * comes from the grade and not from the readback.
 */
#include "Services/Luts/LUTExporter.h"

#include "Services/Luts/CubeLoader.h"
#include "Services/Luts/CubeWriter.h"
#include "Services/Luts/LutFileReader.h"

#include "GradingTools/Store/EditorFilters.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/AppFolders.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace velisto {
namespace {

using Type = EditorFilterTypes;
using Clock = std::chrono::system_clock;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Binary mode keeps the line endings as written. A file that cannot be opened gives an empty
// string, not an error.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class Payload, class Edit>
void edit(EditorFilters& store, Type type, Edit&& change) {
    store.modify(keyPathByFilterType(type), [&](FilterSliderConfig& record) {
        Payload* payload = record.value.get<Payload>();
        // Payload must be the type that the record of this filter holds. On a mismatch the
        // assertion leaves the lambda before the null pointer is used, but the calling test
        // carries on.
        ASSERT_NE(payload, nullptr);
        change(*payload);
    });
}

void setExposure(EditorFilters& store, double ev) {
    // currentValue takes a slider position, so the exposure in ev goes through the slider's own
    // conversion first.
    edit<SliderConfig>(store, Type::exposure,
                       [&](SliderConfig& slider) { slider.currentValue = slider.sliderValue(ev); });
}

void addLut(EditorFilters& store, const std::filesystem::path& path) {
    edit<payload::Luts>(store, Type::luts, [&](payload::Luts& luts) {
        payload::Luts::Data entry;
        // The path is not checked here: one test adds a file that does not exist and expects the
        // export to refuse it.
        entry.lut.path = path;
        entry.lut.resourceType = LUTType::cube;
        luts.luts.push_back(entry);
    });
}

// Random in-domain sRGB colours (the corners included), as a float picture.
ImagePtr testPicture() {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, kWidth, kHeight, ColorSpaceId::SRGB);
    EXPECT_TRUE(buffer);
    // The fixed seed gives the same picture on each call, so a failure can be repeated.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> sample(0.0f, 1.0f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float* p = buffer->row<float>(y) + 4 * x;
            // The first eight pixels of row 0 are the corners of the colour cube: bit c of the
            // index is channel c, so pixel 5 (binary 101) has red 1, green 0 and blue 1. From
            // pixel 8 on, the channels are random.
            const int corner = y * kWidth + x;
            for (int c = 0; c < 3; ++c)
                p[c] = corner < 8 ? static_cast<float>((corner >> c) & 1) : sample(random);
            // Opaque pixels have the same values in straight and premultiplied alpha.
            p[3] = 1.0f;
        }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
}

PixelBuffer renderSRGB(const ImagePtr& image) {
    RenderContext context;
    auto out = context.render(image, Rect{0, 0, kWidth, kHeight}, PixelFormat::RGBAFloat, ColorSpaceId::SRGB,
                              RenderRequest{.straightAlpha = true});
    EXPECT_TRUE(out) << (out ? "" : out.error().detail);
    return out ? std::move(*out) : *PixelBuffer::make(PixelFormat::RGBAFloat, 1, 1, ColorSpaceId::SRGB);
}

// The cube file applied to the picture by the engine's colour cube filter.
PixelBuffer applyCube(const std::filesystem::path& file, const ImagePtr& picture) {
    auto filter = colorCubeFilterFromLUT(file, LUTType::cube, ColorSpaceId::SRGB);
    EXPECT_TRUE(filter) << (filter ? "" : filter.error().detail);
    (*filter)->setImage(picture);
    auto image = (*filter)->output();
    EXPECT_TRUE(image);
    return renderSRGB(*image);
}

// The largest difference over red, green and blue, with alpha left out. A single wrong pixel
// raises it, where an average would hide it. Both buffers must hold float RGBA of at least kWidth
// by kHeight.
double maxDifference(const PixelBuffer& a, const PixelBuffer& b) {
    double largest = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, static_cast<double>(std::abs(a.row<float>(y)[4 * x + c] -
                                                                         b.row<float>(y)[4 * x + c])));
    return largest;
}

class LUTExporterTest : public ::testing::Test {
protected:
    // Declared before the exporter, which is built from it: members are initialised in the order
    // of their declaration. Sharing it lets a test count what a bake loaded.
    std::shared_ptr<LoadedLutsStore> m_luts = std::make_shared<LoadedLutsStore>(lutFileReader());
    LUTExporter m_exporter{m_luts};
    const Clock::time_point m_now = Clock::now();

    // A failed export is recorded as a test failure and gives an empty path, so the error value is
    // not dereferenced.
    std::filesystem::path bake(const EditorFilters& store, int points = kBakeSmallPoints) {
        auto path = m_exporter.exportLUT(*store.snapshot(), points, m_now);
        EXPECT_TRUE(path) << (path ? "" : path.error().detail);
        return path ? *path : std::filesystem::path{};
    }
};

TEST_F(LUTExporterTest, NeutralStoreBakesTheExactIdentity) {
    EditorFilters store;
    for (const int points : {kBakeSmallPoints, kBakeLargePoints}) {
        const auto path = bake(store, points);
        const std::string title = lutExportTitle(m_now);
        EXPECT_EQ(path.parent_path(), *appDirectory(AppDirectory::Temporary));
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(path.filename().string().rfind("Velisto_", 0), 0u);
        const std::string text = readText(path);
        // The text must equal the writer's output for the identity lattice, so even a deviation in
        // the last printed digit fails.
        EXPECT_EQ(text, *formatCubeText(identityLattice(points), points, title));
        EXPECT_EQ(text.rfind("#Created by: Velisto\nTITLE \"" + title + "\"\n", 0), 0u);
        EXPECT_NE(text.find("\nLUT_3D_SIZE " + std::to_string(points) + "\n"), std::string::npos);
    }
}

TEST_F(LUTExporterTest, ExposureBakeMatchesThePipelineRender) {
    EditorFilters store;
    setExposure(store, 1.0);
    const ImagePtr picture = testPicture();
    RenderPipeline reference("reference", {});
    const PixelBuffer expected = renderSRGB(reference.render(*store.snapshot(), ImageModel::make(picture)));
    const PixelBuffer original = renderSRGB(picture);
    // Guards the loop below: if exposure did nothing, an identity cube would pass it.
    ASSERT_GT(maxDifference(expected, original), 0.1) << "exposure +1 should brighten the picture";

    // The tolerance is one step of an 8-bit channel, about 0.0039, for the worst pixel.
    for (const int points : {kBakeSmallPoints, kBakeLargePoints})
        EXPECT_LE(maxDifference(applyCube(bake(store, points), picture), expected), 1.0 / 255) << points;
}

TEST_F(LUTExporterTest, EffectsACubeCannotCarryAreReset) {
    EditorFilters graded;
    setExposure(graded, 0.5);
    const std::string plain = readText(bake(graded));

    EditorFilters withEffects;
    setExposure(withEffects, 0.5);
    edit<payload::Grain>(withEffects, Type::grain, [](auto& grain) {
        grain.grainIntensity.currentValue = grain.grainIntensity.bounds.upper;
    });
    edit<payload::BloomV2>(withEffects, Type::bloom,
                           [](auto& bloom) { bloom.intensity.currentValue = bloom.intensity.bounds.upper; });
    edit<payload::Halation>(withEffects, Type::halation, [](auto& halation) {
        halation.intensity.currentValue = halation.intensity.bounds.upper;
    });
    for (const Type type : {Type::vignette, Type::sharpness, Type::clarity, Type::fade, Type::structure,
                            Type::centre, Type::noiseReducation})
        edit<SliderConfig>(withEffects, type,
                           [](SliderConfig& slider) { slider.currentValue = slider.bounds.upper; });
    // Contrast is still at its default, so switching it off keeps the look but gives the
    // comparison of disabled filters below something to find.
    withEffects.setEnabled(false, Type::contrast);

    const FilterSnapshot exportFilters = m_exporter.makeExportFilters(withEffects);
    const auto source = withEffects.snapshot();
    for (const Type type : lutExportResetTypes()) {
        EXPECT_EQ(exportFilters.config(type).id, source->config(type).id);
        EXPECT_FALSE(exportFilters.config(type).value.isModified()) << static_cast<int>(type);
    }
    // Without this count the loop above would also pass on an empty list.
    EXPECT_EQ(lutExportResetTypes().size(), 17u);
    EXPECT_EQ(exportFilters.config(Type::exposure), source->config(Type::exposure));
    EXPECT_EQ(exportFilters.disabled(), source->disabled());
    EXPECT_TRUE(source->config(Type::grain).value.isModified()) << "the given store is left as it was";

    // With the effects reset, only the exposure of 0.5 is left, so the whole file must equal the
    // plain bake.
    EXPECT_EQ(readText(bake(withEffects)), plain);
}

TEST_F(LUTExporterTest, LutsOfTheGradeAreBakedIn) {
    const auto warm = test::fixture("luts/warm_3_crlf.cube");
    EditorFilters store;
    addLut(store, warm);
    const auto path = bake(store);
    EXPECT_EQ(m_luts->count(), 1u);
    const ImagePtr picture = testPicture();
    // Both cubes go through the same filter, so the difference is what resampling the LUT into the
    // baked lattice adds.
    EXPECT_LE(maxDifference(applyCube(path, picture), applyCube(warm, picture)), 1.0 / 255);

    // Switched off, the LUT is not part of the look.
    store.setEnabled(false, Type::luts);
    EXPECT_EQ(readText(bake(store)),
              *formatCubeText(identityLattice(kBakeSmallPoints), kBakeSmallPoints, lutExportTitle(m_now)));
}

TEST_F(LUTExporterTest, UnloadableLutFailsWithoutWritingAFile) {
    EditorFilters store;
    addLut(store, test::testHome() / "missing.cube");
    // A time of its own, so that the file name checked below is not one that another bake has just
    // written.
    const auto later = m_now + std::chrono::hours(2);
    const auto baked = m_exporter.exportLUT(*store.snapshot(), kBakeSmallPoints, later);
    ASSERT_FALSE(baked);
    EXPECT_EQ(baked.error().description, "Invalid Lookup Table (LUT)");
    const auto temporary = *appDirectory(AppDirectory::Temporary);
    EXPECT_FALSE(std::filesystem::exists(temporary / (lutExportTitle(later) + ".cube")));

    // The store is neutral, which leaves the point count as the one thing to refuse.
    const auto wrongSize = m_exporter.exportLUT(*EditorFilters().snapshot(), 17, m_now);
    ASSERT_FALSE(wrongSize);
    EXPECT_EQ(wrongSize.error().code, static_cast<int>(LUTExportError::unsupportedLUTType));
}

} // namespace
} // namespace velisto
