#include "CoreFolder/RenderController/RenderController.h"

#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/AppSettings.h"
#include "support/CountedPixels.h"
#include "support/ImageCompare.h"
#include "support/RecipeNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velisto {
namespace {

// Records what the controller's renderer asked of its engine.
struct EngineLog {
    int baseRenders = 0;
    int layerRenders = 0;
    int cacheClears = 0;
    SplitMaskConfiguration lastSplit;
    std::optional<double> lastTime;
    bool failBase = false;
    // Grades through test::countedCopy() instead of handing the source back.
    bool countsPixels = false;
    // What lastGradeReadOnlyTheEdit() answers.
    bool readOnlyTheEdit = true;
};

class LoggingEngine final : public EditRenderEngine {
public:
    explicit LoggingEngine(std::shared_ptr<EngineLog> log) : m_log(std::move(log)) {}
    ImagePtr renderBase(const FilterSnapshot&, const ImagePtr& source, const SplitMaskConfiguration& split,
                        std::optional<double> time, bool) override {
        ++m_log->baseRenders;
        m_log->lastSplit = split;
        m_log->lastTime = time;
        if (m_log->failBase)
            return nullptr;
        return m_log->countsPixels ? test::countedCopy(source) : source;
    }
    ImagePtr renderLayers(const ImagePtr& base, const std::string&, const ImagePtr&,
                          const EditRenderSnapshot&, std::optional<double>) override {
        ++m_log->layerRenders;
        return base;
    }
    void clearLayerCache() override { ++m_log->cacheClears; }
    bool lastGradeReadOnlyTheEdit() const override { return m_log->readOnlyTheEdit; }

private:
    std::shared_ptr<EngineLog> m_log;
};

class RenderControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
    RenderController controller{RenderController::Dependencies{
        {}, [log = log] { return std::make_unique<LoggingEngine>(log); }, {}, {}}};
    ImagePtr source = Image::constantColor(Color{0.5f, 0.5f, 0.5f, 1})->cropped(Rect{0, 0, 1920, 1080});
};

TEST_F(RenderControllerTest, CacheKeyNamesSourceSizeAndSplit) {
    SplitMaskConfiguration split;
    const std::string identity = std::to_string(reinterpret_cast<std::uintptr_t>(source.get()));
    EXPECT_EQ(EditRenderer::cacheKey(source, split), identity + "|1920.0x1080.0|nosplit");
    split.enabled = true;
    split.position = 0.25;
    EXPECT_EQ(EditRenderer::cacheKey(source, split), identity + "|1920.0x1080.0|split@0.25");
    split.ignored = true;
    EXPECT_EQ(EditRenderer::cacheKey(source, split), identity + "|1920.0x1080.0|nosplit");
}

TEST_F(RenderControllerTest, IgnoringSplitRendersWithoutIt) {
    SplitMaskConfiguration split = controller.splitMaskConfig();
    split.enabled = true;
    controller.setSplitMaskConfig(split);
    EXPECT_FALSE(test::holdsNode(controller.render(source, 1.5, true), "splitScreenFragment"));
    EXPECT_FALSE(log->lastSplit.enabled);
    EXPECT_EQ(log->lastTime, 1.5);
    EXPECT_TRUE(controller.renderer().cacheContextKey()->ends_with("nosplit"));
    EXPECT_TRUE(test::holdsNode(controller.render(source), "splitScreenFragment"));
    EXPECT_FALSE(log->lastSplit.enabled) << "the grade renders without the split, drawn over it once";
    EXPECT_FALSE(log->lastTime);
}

// The pixels of a whole render of `image`; the count of graded pixels it took.
std::int64_t gradedPixelsOfRender(const ImagePtr& image) {
    RenderContext context;
    test::countedPixels = 0;
    EXPECT_TRUE(context.renderWorking(image, image->extent()));
    return test::countedPixels.load();
}

// Switching the split on or off splits the kept pictures again: neither the
// grade nor an unchanged layer renders again, and the render computes no
// graded pixel. A changed grade or another source renders anew.
TEST_F(RenderControllerTest, ASplitToggleGradesNothingUntilTheGradeChanges) {
    log->countsPixels = true;
    const ImagePtr picture = Image::constantColor(Color{0.5f, 0.3f, 0.2f, 1})->cropped(Rect{0, 0, 64, 48});
    ImageLayers::Container layer;
    layer.id = "layer-1";
    layer.masks.resize(1);
    layer.masks[0].id = "layer-1-mask";
    controller.maskLayersRender().setMaskLayers({layer});
    const auto toggle = [&] {
        SplitMaskConfiguration split = controller.splitMaskConfig();
        split.enabled = !split.enabled;
        controller.setSplitMaskConfig(split);
    };
    EXPECT_EQ(gradedPixelsOfRender(controller.render(picture)), 64 * 48);
    EXPECT_EQ(log->baseRenders, 1);
    EXPECT_EQ(log->layerRenders, 1);
    for (int i = 0; i < 4; ++i) {
        toggle();
        const ImagePtr frame = controller.render(picture);
        EXPECT_EQ(test::holdsNode(frame, "splitScreenFragment"), controller.splitMaskConfig().enabled);
        EXPECT_EQ(gradedPixelsOfRender(frame), 0) << "toggle " << i;
        EXPECT_EQ(log->baseRenders, 1) << "toggle " << i;
        EXPECT_EQ(log->layerRenders, 1) << "toggle " << i;
    }

    controller.filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = slider.bounds.upper * 0.5;
        record.value = slider;
    });
    EXPECT_EQ(gradedPixelsOfRender(controller.render(picture)), 64 * 48) << "a changed grade renders";
    EXPECT_EQ(log->baseRenders, 2);
    EXPECT_EQ(log->layerRenders, 2);
    const ImagePtr other = Image::constantColor(Color{0.1f, 0.3f, 0.2f, 1})->cropped(Rect{0, 0, 64, 48});
    EXPECT_EQ(gradedPixelsOfRender(controller.render(other)), 64 * 48) << "another source renders";
    EXPECT_EQ(log->baseRenders, 3);

    // A video frame keeps nothing; neither does a grade that read more than the edit.
    controller.render(other, 0.5);
    controller.render(other);
    EXPECT_EQ(log->baseRenders, 5);
    log->readOnlyTheEdit = false;
    controller.render(picture);
    toggle();
    controller.render(picture);
    EXPECT_EQ(log->baseRenders, 7);
}

TEST_F(RenderControllerTest, LayerCacheFollowsTheKeyAndTheSelection) {
    controller.render(source);
    const int afterFirst = log->cacheClears;
    controller.render(source);
    EXPECT_EQ(log->cacheClears, afterFirst) << "same key, no layers: the cache stays";
    EXPECT_EQ(log->layerRenders, 0);

    ImageLayers::Container layer;
    layer.id = "layer-1";
    layer.masks.resize(1);
    layer.masks[0].id = "layer-1-mask";
    controller.maskLayersRender().setMaskLayers({layer});
    controller.render(source);
    EXPECT_EQ(log->cacheClears, afterFirst + 1) << "layers without a selection: emptied on every render";
    EXPECT_EQ(log->layerRenders, 1);

    controller.maskLayersRender().setSelectedMaskID("layer-1-mask");
    controller.render(source);
    EXPECT_EQ(log->cacheClears, afterFirst + 1);
    const ImagePtr otherFrame =
        Image::constantColor(Color{0.2f, 0.2f, 0.2f, 1})->cropped(Rect{0, 0, 1920, 1080});
    controller.render(otherFrame);
    EXPECT_EQ(log->cacheClears, afterFirst + 2) << "a new source object empties the cache";
}

TEST_F(RenderControllerTest, FailedBaseRenderReturnsTheSourceWithoutLayers) {
    ImageLayers::Container layer;
    layer.id = "layer-1";
    controller.maskLayersRender().setMaskLayers({layer});
    log->failBase = true;
    EXPECT_EQ(controller.render(source), source);
    EXPECT_EQ(log->layerRenders, 0);
}

TEST_F(RenderControllerTest, SnapshotIsFrozenAgainstLaterEdits) {
    auto snapshot = controller.makeRenderSnapshot();
    controller.filters()->setDisabled({EditorFilterTypes::exposure});
    EXPECT_TRUE(snapshot->filters->disabled().empty());
    EXPECT_FALSE(controller.makeRenderSnapshot()->filters->disabled().empty());
}

TEST_F(RenderControllerTest, MaskActionsEmptyTheCacheOnlyForLayerChanges) {
    ImageLayers::Container a;
    a.id = "a";
    ImageLayers::Value mask;
    mask.id = "a-mask";
    a.masks = {mask, mask};
    a.masks[1].id = "a-mask-2";
    ImageLayers::Container b;
    b.id = "b";
    b.masks = {mask};
    b.masks[0].id = "b-mask";
    controller.maskLayersRender().setMaskLayers({a, b});
    const int before = log->cacheClears;
    controller.performMaskAction(MaskMenuActionType::move("a-mask", 1));
    EXPECT_EQ(log->cacheClears, before);
    // The menu lists layers last first: -1 moves a layer towards the end.
    controller.performMaskAction(MaskMenuActionType::move("a", -1));
    EXPECT_EQ(log->cacheClears, before + 1);
    EXPECT_EQ(controller.maskLayersRender().maskLayers()[0].id, "b");
    controller.performMaskAction(MaskMenuActionType::make(MaskMenuActionType::Kind::toggleLayerEdits, "a"));
    EXPECT_EQ(log->cacheClears, before + 2);
    EXPECT_FALSE(controller.maskLayersRender().maskLayers()[1].isEnabled);
}

TEST_F(RenderControllerTest, ColorToolResetRenewsOnlyOnChange) {
    ImageLayers::Container layer;
    layer.id = "layer-1";
    controller.maskLayersRender().setMaskLayers({layer});
    const auto idBefore = controller.filtersID();
    const int clearsBefore = log->cacheClears;
    controller.resetColorToolDisplayModes();
    EXPECT_EQ(controller.filtersID(), idBefore);
    EXPECT_EQ(log->cacheClears, clearsBefore);

    layer.filter->modify(FilterProperty::colorSlice, [](FilterSliderConfig& record) {
        auto slice = record.value.colorSliceValue();
        slice.previewedSlice = ColorSliceSlice::skin;
        record.value = slice;
    });
    int idChanges = 0;
    auto subscription = controller.onChange([&](RenderControllerProperty property) {
        idChanges += property == RenderControllerProperty::filtersID;
    });
    controller.resetColorToolDisplayModes();
    EXPECT_EQ(idChanges, 1);
    EXPECT_EQ(log->cacheClears, clearsBefore + 1);
    EXPECT_FALSE(layer.filter->get(FilterProperty::colorSlice).value.colorSliceValue().previewedSlice);
}

TEST(RenderControllerSettingsTest, InitialStateFollowsTheSettings) {
    AppSettings::splitMaskOrientationIsVertical().setValue(false);
    AppSettings::compactEditorHistogramMode().setValue(std::string("nonsense"));
    RenderController controller;
    EXPECT_EQ(controller.splitMaskConfig().orientation, SplitScreenFilter::Orientation::horizontal);
    EXPECT_EQ(controller.hueHistogram().mode, HistogramViewMode::rgb);
    AppSettings::compactEditorHistogramMode().setValue(std::string("parade"));
    EXPECT_EQ(RenderController().hueHistogram().mode, HistogramViewMode::parade);
    AppSettings::splitMaskOrientationIsVertical().setValue(true);
    EXPECT_EQ(controller.brushSettings().brushSize(), 290);
    EXPECT_FALSE(controller.brushSettings().isEraseMode());
    EXPECT_TRUE(controller.filtersHistory().empty());
}

float meanRed(const ImagePtr& image) {
    RenderContext context;
    auto pixels = context.renderWorking(image, Rect{0, 0, 32, 32});
    EXPECT_TRUE(pixels);
    double sum = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            sum += pixels->row<float>(y)[4 * x];
    return static_cast<float>(sum / (32 * 32));
}

TEST(RenderControllerPipelineTest, ALayersGradeShowsThroughItsMask) {
    auto luts = std::make_shared<LoadedLutsStore>(LutFilterReader{});
    MaskRendererRegistry registry;
    RenderController controller{
        RenderController::Dependencies{{}, makePipelineEngineFactory(luts), &registry, {}}};
    const ImagePtr source = Image::constantColor(Color{0.4f, 0.4f, 0.4f, 1})->cropped(Rect{0, 0, 32, 32});
    const float neutral = meanRed(controller.render(source));
    EXPECT_NEAR(neutral, meanRed(source), 1e-3) << "a neutral edit renders the source";

    controller.maskLayersRender().addImageEditLayer();
    ASSERT_EQ(controller.maskLayersRender().maskLayers().size(), 1u);
    auto& layerStore = *controller.maskLayersRender().maskLayers()[0].filter;
    layerStore.modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = slider.bounds.upper * 0.5;
        record.value = slider;
    });
    EXPECT_GT(meanRed(controller.render(source)), neutral + 0.05f);
}

// The editor's own preview folds its colour steps into one lookup; an
// engine from the same factory (what an export takes) grades step by step.
TEST(RenderControllerPipelineTest, TheEditorsFramesFoldTheColourStepsAndExportEnginesDoNot) {
    auto luts = std::make_shared<LoadedLutsStore>(LutFilterReader{});
    MaskRendererRegistry registry;
    const EditRenderEngineFactory factory = makePipelineEngineFactory(luts);
    RenderController controller{RenderController::Dependencies{{}, factory, &registry, {}}};
    auto pixels = PixelBuffer::make(PixelFormat::RGBA16, 16, 16, ColorSpaceId::SRGB);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * 4; ++x)
            pixels->row<std::uint16_t>(y)[x] = static_cast<std::uint16_t>(4000 * (x % 4 == 3 ? 16 : x % 16));
    const ImagePtr source = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
    controller.filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = slider.bounds.lower * 0.2;
        record.value = slider;
    });
    EXPECT_TRUE(test::holdsNode(controller.render(source), "pipelineColorLattice"));
    EditRenderer exportRenderer(factory());
    const ImagePtr exported =
        exportRenderer.render(*controller.makeRenderSnapshot(false), source, std::nullopt);
    EXPECT_FALSE(test::holdsNode(exported, "pipelineColorLattice"));
    EXPECT_NE(exported, source);
}

// A split of the kept pictures shows what a fresh render of the split
// shows, switched on and off again, with a masked layer over the grade.
TEST(RenderControllerPipelineTest, ASplitOfTheKeptPicturesEqualsAFreshRenderOfTheSplit) {
    auto luts = std::make_shared<LoadedLutsStore>(LutFilterReader{});
    MaskRendererRegistry registry;
    const EditRenderEngineFactory factory = makePipelineEngineFactory(luts);
    RenderController controller{RenderController::Dependencies{{}, factory, &registry, {}}};
    auto pixels = PixelBuffer::make(PixelFormat::RGBA16, 64, 48, ColorSpaceId::SRGB);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint16_t* p = pixels->row<std::uint16_t>(y) + 4 * x;
            p[0] = static_cast<std::uint16_t>(1000 * x);
            p[1] = static_cast<std::uint16_t>(1300 * y);
            p[2] = static_cast<std::uint16_t>(500 * (x + y));
            p[3] = 65535;
        }
    const ImagePtr source = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
    const auto raiseExposure = [](EditorFilters& store, double share) {
        store.modify(FilterProperty::exposure, [share](FilterSliderConfig& record) {
            SliderConfig slider = record.value.sliderValue();
            slider.currentValue = slider.bounds.upper * share;
            record.value = slider;
        });
    };
    raiseExposure(*controller.filters(), 0.2);
    controller.performMaskAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLinearMask));
    ASSERT_EQ(controller.maskLayersRender().maskLayers().size(), 1u);
    raiseExposure(*controller.maskLayersRender().maskLayers()[0].filter, 0.5);
    controller.maskLayersRender().setSelectedMaskID(std::nullopt);

    RenderContext context;
    const auto pixelsOf = [&](const ImagePtr& image) {
        auto rendered = context.renderWorking(image, source->extent());
        EXPECT_TRUE(rendered);
        return rendered ? std::move(*rendered) : PixelBuffer{};
    };
    const PixelBuffer unsplit = pixelsOf(controller.render(source));
    EditRenderer fresh(factory());
    fresh.engine().setFoldsColorSteps(true);
    for (const bool enabled : {true, false, true}) {
        SplitMaskConfiguration split = controller.splitMaskConfig();
        split.enabled = enabled;
        split.position = 0.4;
        controller.setSplitMaskConfig(split);
        const PixelBuffer kept = pixelsOf(controller.render(source));
        const PixelBuffer expected =
            pixelsOf(fresh.render(*controller.makeRenderSnapshot(), source, std::nullopt));
        const auto diff = test::compareImages(expected, kept);
        EXPECT_LE(diff.maxDifference, 1.0 / 255) << "split " << enabled << ": " << diff;
        EXPECT_EQ(test::compareImages(unsplit, kept).maxDifference > 0.01, enabled);
    }
}

// The split is drawn over the picture as shown: with a crop, its divider
// falls at its position across the cropped picture, where the preview draws
// the divider's handle.
// A brushed layer below the one being edited comes from the layer cache
// while its drawing is unchanged; a new drawing renders it again and shows.
TEST(RenderControllerPipelineTest, AnUnchangedDrawingReusesItsLayerAndANewOneRendersIt) {
    const auto luts = std::make_shared<LoadedLutsStore>(LutFilterReader{});
    EditRenderer renderer(makePipelineEngineFactory(luts)());
    const ImagePtr source = Image::constantWorkingColor({0.2f, 0.2f, 0.2f, 1})->cropped({0, 0, 32, 16});
    const auto drawing = [](std::uint8_t coverage) {
        auto bitmap = PixelBuffer::make(PixelFormat::RGBA8, 32, 16, ColorSpaceId::LinearSRGB);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                std::uint8_t* p = bitmap->row<std::uint8_t>(y) + 4 * x;
                p[0] = p[3] = coverage;
                p[1] = p[2] = 0;
            }
        return MaskBitmap(std::make_shared<const PixelBuffer>(std::move(*bitmap)));
    };
    EditorFilters layerFilters;
    layerFilters.modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = slider.bounds.upper * 0.5;
        record.value = slider;
    });
    ImageLayers::Value brush;
    brush.id = "brush";
    brush.value = DrawMaskData{"drawing", {}};
    EditRenderSnapshot edit;
    edit.filters = EditorFilters().snapshot();
    ImageLayers::Value whole;
    whole.id = "whole";
    whole.value = ImageMask{};
    edit.maskLayers = {{"brushed", {brush}, layerFilters.snapshot(), true},
                       {"edited", {whole}, EditorFilters().snapshot(), true}};
    edit.selectedLayerID = "edited";
    edit.drawMaskImages["drawing"] = drawing(255);

    RenderContext context;
    const auto grey = [&](const ImagePtr& image) {
        auto pixels = context.renderWorking(image, source->extent());
        EXPECT_TRUE(pixels);
        return pixels ? pixels->row<float>(8)[4 * 16] : 0.0f;
    };
    const float brushed = grey(renderer.render(edit, source, std::nullopt));
    const std::size_t renders = renderer.engine().layerRenderCount();
    EXPECT_NEAR(grey(renderer.render(edit, source, std::nullopt)), brushed, 1e-6);
    EXPECT_EQ(renderer.engine().layerRenderCount(), renders + 1) << "the same drawing rendered its layer again";

    edit.drawMaskImages["drawing"] = drawing(0);
    EXPECT_NEAR(grey(renderer.render(edit, source, std::nullopt)), 0.2f, 1e-3) << "a new drawing was not seen";
    EXPECT_EQ(renderer.engine().layerRenderCount(), renders + 3);
}

TEST(RenderControllerPipelineTest, WithACropTheSplitFallsAtItsPositionAcrossTheCroppedPicture) {
    auto luts = std::make_shared<LoadedLutsStore>(LutFilterReader{});
    MaskRendererRegistry registry;
    RenderController controller{
        RenderController::Dependencies{{}, makePipelineEngineFactory(luts), &registry, {}}};
    const ImagePtr source = Image::constantColor(Color{0.4f, 0.4f, 0.4f, 1})->cropped(Rect{0, 0, 64, 32});
    controller.filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = slider.bounds.upper * 0.5;
        record.value = slider;
    });
    // The right half of the picture.
    controller.filters()->modify(FilterProperty::crop, [](FilterSliderConfig& record) {
        payload::Crop crop = record.value.cropValue();
        crop.normalizedRect = RectF{{0.5, 0}, {0.5, 1}};
        record.value = crop;
    });
    SplitMaskConfiguration split = controller.splitMaskConfig();
    split.enabled = true;
    split.position = 0.5;
    split.orientation = SplitScreenFilter::Orientation::vertical;
    split.showDivider = false;
    controller.setSplitMaskConfig(split);
    const ImagePtr frame = controller.render(source);
    ASSERT_EQ(frame->extent().width, 32);
    RenderContext context;
    auto pixels = context.renderWorking(frame, frame->extent());
    ASSERT_TRUE(pixels);
    const float* row = pixels->row<float>(16);
    const float before = row[4 * 4];
    const float after = row[4 * 28];
    EXPECT_NEAR(before, meanRed(source), 1e-3) << "the left half of the cropped picture shows the source";
    EXPECT_GT(after, before + 0.05f) << "the right half shows the grade";
}

TEST(RenderPipelineTypeTest, RawValues) {
    EXPECT_EQ(renderPipelineTypeFromRawValue("version1"), RenderPipelineType::version1);
    EXPECT_EQ(renderPipelineTypeFromRawValue("version2"), RenderPipelineType::version2);
    EXPECT_FALSE(renderPipelineTypeFromRawValue("Version2"));
    EXPECT_EQ(rawValue(RenderPipelineType::version1), "version1");
}

} // namespace
} // namespace velisto
