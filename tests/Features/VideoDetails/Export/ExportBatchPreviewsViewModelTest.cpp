#include "Features/VideoDetails/Export/ExportBatchPreviewsViewModel.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Medium = ExportBatchPreviewsViewModel::Medium;

ImagePtr pictureOf(PixelBuffer buffer) {
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                             BufferImageOptions{.alphaPremultiplied = false});
}

class ExportBatchPreviewsViewModelTest : public ::testing::Test {
protected:
    Medium photo(const std::string& id, int level = 100) {
        Medium m;
        m.id = id;
        m.url = test::writePhoto(dir / (id + ".png"), test::solidBuffer(24, 16, level, level, level));
        m.photo = pictureOf(test::solidBuffer(24, 16, level, level, level));
        m.mediaType = Medium::MediaType::photo;
        m.ext = "png";
        return m;
    }
    std::shared_ptr<VideoControllerViewModel> makeEditor(std::vector<Medium> media) {
        VideoControllerDependencies deps;
        deps.dispatcher = &dispatcher;
        return VideoControllerViewModel::create(std::move(media), 0, std::move(deps));
    }
    bool settle(ExportBatchPreviewsViewModel& model) {
        return test::pumpUntil(dispatcher, [&] { return !model.isRendering(); });
    }
    static std::vector<std::string> ids(const std::vector<Medium>& media) {
        std::vector<std::string> out;
        for (const auto& m : media)
            out.push_back(m.id);
        return out;
    }

    ManualDispatcher dispatcher;
    std::filesystem::path dir = test::makeTempDir("batch");
};

TEST_F(ExportBatchPreviewsViewModelTest, OneMediumGivesNoItems) {
    auto editor = makeEditor({photo("a")});
    ExportBatchPreviewsViewModel model(&dispatcher);
    model.load(editor);
    EXPECT_TRUE(model.items().empty());
    EXPECT_FALSE(model.isRendering());
    EXPECT_EQ(model.selectionCounts(), (std::pair{0, 0}));
    EXPECT_EQ(model.passCount(), 0);
}

TEST_F(ExportBatchPreviewsViewModelTest, ThreeMediaRenderInOrderOffTheMainThread) {
    auto editor = makeEditor({photo("a", 40), photo("b", 120), photo("c", 200)});
    ExportBatchPreviewsViewModel model(&dispatcher);
    std::vector<std::string> arrivals;
    auto subscription = model.changed.connect([&] {
        for (const auto& item : model.items())
            if (item.previewImage && std::find(arrivals.begin(), arrivals.end(), item.id) == arrivals.end())
                arrivals.push_back(item.id);
    });
    model.load(editor);
    ASSERT_EQ(model.items().size(), 3u);
    EXPECT_EQ(model.selectionCounts(), (std::pair{3, 3}));
    // Nothing is rendered on the calling (main) thread: previews only come
    // back through the dispatcher.
    EXPECT_TRUE(model.isRendering());
    for (const auto& item : model.items())
        EXPECT_FALSE(item.previewImage);
    ASSERT_TRUE(settle(model));
    EXPECT_EQ(arrivals, (std::vector<std::string>{"a", "b", "c"}));
    for (const auto& item : model.items()) {
        ASSERT_TRUE(item.previewImage);
        EXPECT_EQ(item.previewImage->width(), 24);
    }
}

// The preview keeps a picture's transparency by what the file holds, not by
// how its extension is spelt: a "PNG" with alpha stays see-through, a "png"
// without alpha is opaque.
TEST_F(ExportBatchPreviewsViewModelTest, TransparencyFollowsTheFileNotItsExtension) {
    auto fromFile = [&](const std::string& name, int alpha) {
        Medium m;
        m.id = name;
        m.url = test::writePhoto(dir / name, test::solidBuffer(24, 16, 200, 40, 40, alpha));
        m.mediaType = Medium::MediaType::photo;
        m.ext = std::filesystem::path(name).extension().string().substr(1);
        return m;
    };
    auto editor = makeEditor({fromFile("clear.PNG", 64), fromFile("solid.png", 255)});
    ExportBatchPreviewsViewModel model(&dispatcher);
    model.load(editor);
    ASSERT_TRUE(settle(model));
    ASSERT_EQ(model.items().size(), 2u);
    const int expected[] = {64, 255};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& preview = model.items()[i].previewImage;
        ASSERT_TRUE(preview) << model.items()[i].id;
        const auto* centre = preview->row<std::uint8_t>(preview->height() / 2) + 4 * (preview->width() / 2);
        EXPECT_NEAR(centre[3], expected[i], 1) << model.items()[i].id;
    }
}

TEST_F(ExportBatchPreviewsViewModelTest, SelectionRules) {
    const auto a = photo("a"), b = photo("b"), c = photo("c");
    auto editor = makeEditor({a, b, c});
    ExportBatchPreviewsViewModel model(&dispatcher);
    model.load(editor);
    ASSERT_TRUE(settle(model));

    model.toggleSelection("b");
    EXPECT_EQ(model.selectionCounts(), (std::pair{2, 3}));
    // A second load of the same editor re-renders and keeps the selection.
    const int passes = model.passCount();
    model.load(editor);
    EXPECT_EQ(model.passCount(), passes + 1);
    EXPECT_EQ(model.selectionCounts(), (std::pair{2, 3}));
    EXPECT_EQ(ids(model.selectedMedia({c, b, a})), (std::vector<std::string>{"c", "a"})) << "list order";

    // A republished list keeps the deselection of b, selects the new d and
    // drops the gone c; previews carry over by id.
    ASSERT_TRUE(settle(model));
    const auto previewOfA = model.items()[0].previewImage;
    const auto d = photo("d");
    model.updateItems({a, b, d});
    ASSERT_EQ(model.items().size(), 3u);
    EXPECT_EQ(model.items()[0].previewImage, previewOfA);
    EXPECT_FALSE(model.items()[2].previewImage);
    EXPECT_FALSE(model.items()[1].isSelected);
    EXPECT_TRUE(model.items()[2].isSelected);
    EXPECT_EQ(model.selectionCounts(), (std::pair{2, 3}));

    // Deselecting everything exports everything.
    model.toggleSelection("a");
    model.toggleSelection("d");
    EXPECT_EQ(model.selectionCounts(), (std::pair{0, 3}));
    EXPECT_EQ(ids(model.selectedMedia({a, b, d})), (std::vector<std::string>{"a", "b", "d"}));

    // A repeated id keeps its first medium and fails nothing.
    model.updateItems({a, b, a});
    EXPECT_EQ(model.items().size(), 2u);
    ASSERT_TRUE(settle(model));
}

TEST_F(ExportBatchPreviewsViewModelTest, OnlyANewFiltersIDOrTheSplitStartsAPass) {
    auto editor = makeEditor({photo("a"), photo("b")});
    ExportBatchPreviewsViewModel model(&dispatcher);
    model.load(editor);
    ASSERT_TRUE(settle(model));
    const int passes = model.passCount();

    auto& controller = editor->renderController();
    controller.setFilters(controller.filters());
    EXPECT_EQ(model.passCount(), passes + 1) << "a new filtersID";
    ASSERT_TRUE(settle(model));

    // Other changes of the controller deliver no new filtersID: no pass.
    controller.setHueHistogram(HistogramState{});
    controller.setInBeforeAfterVideoMode(!controller.inBeforeAfterVideoMode());
    EXPECT_EQ(model.passCount(), passes + 1);
    const int afterSplit = model.passCount();
    SplitMaskConfiguration split = controller.splitMaskConfig();
    split.enabled = !split.enabled;
    controller.setSplitMaskConfig(split);
    EXPECT_EQ(model.passCount(), afterSplit + 1) << "the split re-renders";
    ASSERT_TRUE(settle(model));
}

TEST_F(ExportBatchPreviewsViewModelTest, ANewPassCancelsThePendingOne) {
    auto editor = makeEditor({photo("a"), photo("b"), photo("c")});
    ExportBatchPreviewsViewModel model(&dispatcher);
    model.load(editor);
    for (int i = 0; i < 5; ++i)
        model.refreshPreviews();
    ASSERT_TRUE(settle(model));
    for (const auto& item : model.items())
        EXPECT_TRUE(item.previewImage);
    // Destroying the model mid-pass joins its worker and drops late results.
    model.refreshPreviews();
}

} // namespace
} // namespace velisto
