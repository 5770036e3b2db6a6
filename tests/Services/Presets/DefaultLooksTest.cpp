/*
 * Checks how the default looks are read from a bundle folder, then puts the looks of the real
 * build through the applier and the render engine. The first test writes small group files step by
 * step, and its later loads depend on which files are already there. The second needs the built
 * resources and compares rendered pixels with the ungraded source.
 */
#include "Services/Presets/DefaultLooks.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "CoreFolder/RenderController/SavedEditWriter.h"
#include "GradingTools/Store/EditorFilters.h"
#include "Presets/SavedEdit/SavedEditApply.h"
#include "Services/LibraryTestSupport.h"
#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::LibraryTest;

// The smallest preset the loader accepts here, with the id doubling as the name. Category "Mine"
// and isUser true are deliberately not what a default look ends up with, so the tests can see the
// loader replace them. The id goes in unescaped and must not contain quotes.
std::string look(const std::string& id) {
    return R"({"id":")" + id + R"(","name":")" + id + R"(","filters":{},"category":"Mine","isUser":true})";
}

class DefaultLooksTest : public LibraryTest {
protected:
    std::filesystem::path bundle() { return documents() / "DefaultLuts.bundle"; }
    std::vector<std::string> ids(const std::vector<SavedPresetsValue>& looks) {
        std::vector<std::string> result;
        for (const auto& l : looks)
            result.push_back(l.id);
        return result;
    }
};

TEST_F(DefaultLooksTest, EditionsMissingFilesAndMalformedGroups) {
    EXPECT_TRUE(loadDefaultLooks(RenderPipelineType::version2, documents() / "nowhere").empty());

    // Version 1 reads the names without a suffix and version 2 those ending in V2. With only the
    // first pair present, version 2 must stay empty.
    writeText(bundle() / "Cinema.json", "[" + look("c1") + "]");
    writeText(bundle() / "DeepLooks.json", "[" + look("d1") + "]");
    EXPECT_TRUE(loadDefaultLooks(RenderPipelineType::version2, bundle()).empty()) << "no fallback edition";
    EXPECT_EQ(ids(loadDefaultLooks(RenderPipelineType::version1, bundle())),
              (std::vector<std::string>{"c1", "d1"}));

    // The entry "broken" lacks fields that look() writes. The valid c2 beside it is dropped as
    // well, while the other file still loads.
    writeText(bundle() / "CinemaV2.json", "[" + look("c2") + R"(,{"id":"broken","filters":{}}])");
    writeText(bundle() / "DeepLooksV2.json", "[" + look("d2") + "," + look("d3") + "]");
    const auto looks = loadDefaultLooks(RenderPipelineType::version2, bundle());
    EXPECT_EQ(ids(looks), (std::vector<std::string>{"d2", "d3"}))
        << "a malformed Cinema file empties its group only";
    for (const auto& l : looks) {
        EXPECT_EQ(l.category, kDeepLooksCategory);
        EXPECT_EQ(l.isUser, false);
    }

    // The same path now yields c2, so the files are read again on each call. The Cinema group
    // comes before the Deep Looks group.
    writeText(bundle() / "CinemaV2.json", "[" + look("c2") + "]");
    const auto both = loadDefaultLooks(RenderPipelineType::version2, bundle());
    ASSERT_EQ(ids(both), (std::vector<std::string>{"c2", "d2", "d3"}));
    EXPECT_EQ(both[0].category, kCinemaLooksCategory);
    EXPECT_EQ(both[0].isUser, false);
}

// The generated looks of the build's bundle: each decodes, applies to a
// store and renders an image that differs from the source.
TEST_F(DefaultLooksTest, EveryGeneratedLookDecodesAndRenders) {
    const std::filesystem::path built = std::filesystem::path(VELISTO_BUILD_RESOURCES) / "DefaultLuts.bundle";
    const auto looks = loadDefaultLooks(RenderPipelineType::version2, built);
    // Without a minimum the loop below would pass on an empty list, for instance when the bundle
    // was not built.
    ASSERT_GE(looks.size(), 10u);
    ManualDispatcher main;
    auto library = std::make_shared<EmptySavedLutLibrary>();
    SavedEditApplier applier(library, main);
    // Each LUT request fails here, so a look has to change the picture without loading one.
    auto engine = makePipelineEngineFactory(std::make_shared<LoadedLutsStore>(
        [](const LUTValue&, std::optional<ColorSpaceId>) -> Expected<std::shared_ptr<const Filter>> {
            return makeError("Test", 1, "no LUTs");
        }))();
    const ImagePtr source = Image::fromBuffer(std::make_shared<const PixelBuffer>(test::rampBuffer(64, 32)),
                                              BufferImageOptions{});
    const PixelBuffer plain = test::renderRGBA8(source);
    for (const auto& l : looks) {
        // Counts bytes, not characters, so a name with accents reaches the limit sooner.
        EXPECT_LE(l.name.size(), 10u) << l.name;
        // A new store for each look, so the grading of the previous one can't account for a
        // difference.
        auto store = std::make_shared<EditorFilters>();
        bool applied = false;
        applier.apply(l.filters, store, source, [&] { applied = true; });
        main.runReady();
        ASSERT_TRUE(applied) << l.name;
        const ImagePtr graded =
            engine->renderBase(*store->snapshot(), source, SplitMaskConfiguration{}, std::nullopt, false);
        ASSERT_TRUE(graded) << l.name;
        const PixelBuffer pixels = test::renderRGBA8(graded);
        // The loops below use the graded width to index both images, so the widths must agree
        // first.
        ASSERT_EQ(pixels.width(), plain.width()) << l.name;
        int changed = 0;
        // Compares byte by byte, four to a pixel: a row of 64 pixels gives 256 comparisons. One
        // differing byte is enough, alpha included.
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < 4 * pixels.width(); ++x)
                changed += pixels.row<std::uint8_t>(y)[x] != plain.row<std::uint8_t>(y)[x];
        EXPECT_GT(changed, 0) << l.name << " changes nothing";
    }
}

} // namespace
} // namespace velisto
