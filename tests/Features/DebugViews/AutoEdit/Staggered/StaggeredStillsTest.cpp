/*
 * Checks the stills that a staggered export writes: their format, brightness, names and what
 * remains on disk after a failure. The fixture prepares a grey photo, a controller whose only edit
 * is exposure, and a configuration that leaves out the panel holding it. Each test turns these
 * into a job with job(), changes the job or the fixture where needed, and hands it to
 * makeStaggeredExports or reads its fields directly. The brightness of the two stills then tells
 * whether the panel was applied.
 */
#include "Features/DebugViews/AutoEdit/Staggered/StaggeredStills.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "GradingTools/Store/FilterProperty.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/PathComponent.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// Averages the second byte of each RGBA pixel. Since the source is plain grey, one channel is
// enough to compare brightness.
double meanGreen(const fs::path& file) {
    auto source = ImageSource::open(file);
    EXPECT_TRUE(source);
    auto pixels = source->decode({.format = PixelFormat::RGBA8});
    EXPECT_TRUE(pixels);
    double sum = 0;
    for (int y = 0; y < pixels->height(); ++y)
        for (int x = 0; x < pixels->width(); ++x)
            sum += pixels->row<std::uint8_t>(y)[4 * x + 1];
    return sum / (pixels->width() * pixels->height());
}

class StaggeredExportTest : public testing::Test {
protected:
    StaggeredExportTest() {
        RenderController::Dependencies dependencies;
        // The LUT loader succeeds with a null filter, so no LUT file is needed to build the
        // engine.
        dependencies.engineFactory = makePipelineEngineFactory(std::make_shared<LoadedLutsStore>(
            [](const LUTValue&, std::optional<ColorSpaceId>) -> Expected<std::shared_ptr<const Filter>> {
                return std::shared_ptr<const Filter>{};
            }));
        controller = std::make_unique<RenderController>(std::move(dependencies));
        // Exposure sits in the primaries panel, titled "Light", which the configuration below
        // excludes. The partial still should therefore stay near the source grey of 100 and the
        // full one come out brighter.
        controller->filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
            record.value.get<SliderConfig>()->currentValue = 1.2;
        });
        ImageWriteOptions options;
        options.format = ImageFileFormat::JPEG;
        // Stored as 64 x 48 but marked as turned, so the upright still is 48 wide.
        options.metadata = ImageMetadata{.orientation = 6, .make = std::string("Velisto")};
        medium.url = test::makeTempDir() / "photo.jpg";
        medium.ext = "jpg";
        EXPECT_TRUE(writeImage(test::solidBuffer(64, 48, 100, 100, 100), medium.url, options));
        configuration.staggeredExportSelectionMode = StaggeredExportSelectionMode::excludeSelected;
        configuration.staggeredExportSelections = {SliderGroup::primaries};
    }

    // Reads the fixture's members at the time of the call, so a change to the medium or
    // configuration shows in the next job. Each job also gets new file names.
    StaggeredExportJob job() {
        return makeStaggeredExportJob(medium, ColorSpaceType::sRGB, *controller, configuration, context);
    }

    std::unique_ptr<RenderController> controller;
    VSModels::PhotoPickerModel medium;
    AutoEditConfiguration configuration;
    std::shared_ptr<RenderContext> context = std::make_shared<RenderContext>();
};

TEST_F(StaggeredExportTest, WritesThePartialAndTheFullStillAsEightBitHeic) {
    const fs::path folder = *containerDirectoryURL("EditingVideo");
    // Removing the folder first makes the export prove that it creates the folder itself.
    fs::remove_all(folder);
    auto files = makeStaggeredExports(job());
    ASSERT_TRUE(files) << files.error().detail;
    ASSERT_EQ(files->size(), 2u);
    EXPECT_TRUE(fs::is_directory(folder));
    const fs::path& partial = (*files)[0];
    const fs::path& full = (*files)[1];
    EXPECT_EQ(partial.parent_path(), folder);
    EXPECT_TRUE(partial.filename().string().starts_with("Velisto_staggered_without_Light_"));
    EXPECT_TRUE(full.filename().string().starts_with("Velisto_staggered_full_"));
    for (const fs::path& file : *files) {
        auto source = ImageSource::open(file);
        ASSERT_TRUE(source) << file;
        EXPECT_EQ(source->info().type.format, ImageFileFormat::HEIC);
        EXPECT_EQ(source->info().bitsPerComponent, 8);
        // Upright (the source is stored turned) and marked upright.
        EXPECT_EQ(source->info().width, 48);
        EXPECT_EQ(source->info().metadata.orientation, 1);
    }
    // The partial still lacks the exposure of "Light"; the full one has it.
    EXPECT_NEAR(meanGreen(partial), 100, 8);
    // JPEG and HEIC both lose a little, so the partial still has a tolerance of 8 and the full one
    // must be clearly brighter, by more than 30.
    EXPECT_GT(meanGreen(full), meanGreen(partial) + 30);

    // A second export writes two more files beside them.
    auto again = makeStaggeredExports(job());
    ASSERT_TRUE(again);
    EXPECT_NE((*again)[0], partial);
    EXPECT_NE((*again)[1], full);
    // Two exports of two stills make four entries, so nothing else, such as a temporary file, may
    // remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

TEST_F(StaggeredExportTest, AFailedFullStillLeavesNoFile) {
    StaggeredExportJob failing = job();
    // The full still points into a folder that does not exist, so writing it fails. The partial
    // still must not be left behind on its own.
    failing.fullName = "missing-folder/full.heic";
    // The folder has to exist before it is counted, because directory_iterator throws on a missing
    // path.
    const fs::path folder = *ensureContainerDirectory("EditingVideo");
    // Other tests may have left files here, so the count is compared with its earlier value and
    // not with zero.
    const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    EXPECT_FALSE(makeStaggeredExports(failing));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before);

    StaggeredExportJob noContext = job();
    // A job without a render context, or without a source below, has to fail as a returned error
    // and leave no file.
    noContext.context = nullptr;
    EXPECT_FALSE(makeStaggeredExports(noContext));
    StaggeredExportJob noSource = job();
    noSource.source.reset();
    EXPECT_FALSE(makeStaggeredExports(noSource));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before);
}

TEST_F(StaggeredExportTest, NamesStaySafeAndUnique) {
    const std::string empty = staggeredPartialFileName(true, "");
    EXPECT_TRUE(empty.starts_with("Velisto_staggered_only__")) << empty;
    // An empty tag leaves two underscores side by side, followed by 13 characters. Part of those
    // differs between calls, which keeps the names apart even when the tag is the same.
    EXPECT_EQ(empty.size(), std::string("Velisto_staggered_only__").size() + 8 + 5);
    EXPECT_NE(staggeredPartialFileName(true, ""), empty);
    EXPECT_NE(staggeredFullFileName(), staggeredFullFileName());

    // Every panel: a tag far past the limit, cut with its digest.
    std::set<SliderGroup> all;
    for (SliderGroup group : defaultOrder())
        all.insert(group);
    configuration.staggeredExportSelectionMode = StaggeredExportSelectionMode::includeOnlySelected;
    configuration.staggeredExportSelections = all;
    const StaggeredExportJob everything = job();
    EXPECT_LE(everything.partialName.size(), 255u);
    EXPECT_EQ(everything.partialName.find('/'), std::string::npos);
    // Creating the file shows that the file system accepts the shortened name, beyond the length
    // check.
    EXPECT_TRUE(std::ofstream(test::makeTempDir() / everything.partialName).good());
    const std::string longTag(300, 'a');
    // The two tags differ only in their 300th character, so cutting alone would make them equal;
    // the digest has to tell them apart.
    const std::string otherTag = std::string(299, 'a') + "b";
    EXPECT_EQ(staggeredFileTag(longTag).size(), kMaxPathComponentBytes);
    EXPECT_NE(staggeredFileTag(longTag), staggeredFileTag(otherTag));
    EXPECT_EQ(staggeredFileTag("Color_Grade"), "Color_Grade");
    // A slash would split the name into a folder and a file, so it is replaced.
    EXPECT_EQ(staggeredFileTag("a/b"), "a_b");

    // A PNG keeps its alpha, whatever the letter case of its extension.
    medium.ext = "PNG";
    EXPECT_TRUE(job().keepsAlpha);
    medium.ext = "heic";
    EXPECT_FALSE(job().keepsAlpha);
}

} // namespace
} // namespace velisto
