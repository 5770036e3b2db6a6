#include "CoreFolder/LUTRender/LUTRender.h"

#include "CoreFolder/Core/RenderContextManager.h"

#include "LutTestSupport.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/ImageIO/ImageSource.h"
#include "TuCommon/AppFolders.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

namespace velisto {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const PixelBuffer> redImage(int width = 64, int height = 48) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height);
    EXPECT_TRUE(buffer);
    for (int y = 0; y < height; ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = 230;
            row[4 * x + 1] = 20;
            row[4 * x + 2] = 20;
            row[4 * x + 3] = 255;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

// Mean red of a decoded preview, 0..255.
double meanRed(const fs::path& file) {
    auto source = ImageSource::open(file);
    EXPECT_TRUE(source);
    auto pixels = source->decode();
    EXPECT_TRUE(pixels);
    auto rgba = convertPixelFormat(*pixels, PixelFormat::RGBA8);
    double sum = 0;
    for (int y = 0; y < rgba->height(); ++y)
        for (int x = 0; x < rgba->width(); ++x)
            sum += rgba->row<std::uint8_t>(y)[4 * x];
    return sum / (rgba->width() * rgba->height());
}

class LUTRenderTest : public ::testing::Test {
protected:
    LUTValue lutAt(const fs::path& path, const std::string& kind) {
        LUTValue lut;
        lut.path = test::writeLut(path, kind);
        return lut;
    }

    using Answer = std::optional<Expected<fs::path>>;
    LUTRender::Completion keep(Answer& slot) {
        return [&slot](Expected<fs::path> result) {
            EXPECT_FALSE(slot) << "a request was answered twice";
            slot = std::move(result);
        };
    }

    test::MainLoop loop;
    test::CountingReader counting;
    std::shared_ptr<LoadedLutsStore> store = std::make_shared<LoadedLutsStore>(counting.reader());
    std::shared_ptr<LutOnlyRenderEngine> engine = std::make_shared<LutOnlyRenderEngine>(store);
    LUTRender render{LUTRender::lutPreviews(), engine, store};
    fs::path folder = test::makeTempDir("luts");
};

TEST_F(LUTRenderTest, ConcurrentRequestsForOneFileRenderOnceAndAllGetTheAnswer) {
    const LUTValue lut = lutAt(folder / "Kodak 2383.cube", "invert");
    int responses = 0;
    auto observer = render.onLoadCompleted([&](const LUTRender::CompleteResponse&) { ++responses; });

    std::vector<Answer> answers(5);
    for (std::size_t i = 0; i < answers.size(); ++i)
        render.loadPreview(lut, "view-" + std::to_string(i), redImage(), keep(answers[i]));
    const auto target = *render.cacheURL(lut.path);
    EXPECT_TRUE(render.isRendering(target));

    ASSERT_TRUE(loop.runUntil(
        [&] { return std::ranges::all_of(answers, [](const Answer& a) { return a.has_value(); }); }));
    for (const Answer& answer : answers) {
        ASSERT_TRUE(*answer) << answer->error().detail;
        EXPECT_EQ(**answer, target);
    }
    EXPECT_EQ(responses, 1);
    EXPECT_FALSE(render.isRendering(target));
    EXPECT_LT(meanRed(target), 60) << "the inverted LUT was applied";

    // A later request reuses the file without rendering.
    Answer again;
    render.loadPreview(lut, "view-late", redImage(), keep(again));
    ASSERT_TRUE(loop.runUntil([&] { return again.has_value(); }));
    EXPECT_EQ(**again, target);
    EXPECT_EQ(responses, 1);
}

// The picture cache never serves a preview that was rendered again or
// cleared: the renderer evicts what it rewrites.
TEST_F(LUTRenderTest, ReRendersAndClearCacheEvictThePictureCache) {
    auto cache = std::make_shared<ImageCache>();
    render.setImageCache(cache);
    render.setSkipCaching(true);
    const LUTValue lut = lutAt(folder / "Look.cube", "identity");
    const auto redOf = [&](const fs::path& file) {
        auto picture = cache->loadNow(file, {32, 32}, false);
        EXPECT_TRUE(picture);
        auto rgba = convertPixelFormat(**picture, PixelFormat::RGBA8);
        return static_cast<int>(rgba->row<std::uint8_t>(0)[0]);
    };

    Answer first;
    render.loadPreview(lut, "a", redImage(), keep(first));
    ASSERT_TRUE(loop.runUntil([&] { return first.has_value(); }));
    ASSERT_TRUE(*first);
    EXPECT_GT(redOf(**first), 180);
    EXPECT_TRUE(cache->isInMemory(**first, {32, 32}));

    // The same LUT over a dark photo: the file is written again.
    auto dark = PixelBuffer::make(PixelFormat::RGBA8, 64, 48);
    ASSERT_TRUE(dark);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            dark->row<std::uint8_t>(y)[4 * x + 3] = 255;
    Answer second;
    render.loadPreview(lut, "b", std::make_shared<const PixelBuffer>(std::move(*dark)), keep(second));
    ASSERT_TRUE(loop.runUntil([&] { return second.has_value(); }));
    ASSERT_TRUE(*second);
    EXPECT_FALSE(cache->isInMemory(**second, {32, 32}));
    EXPECT_LT(redOf(**second), 60) << "the next load read the new file";

    ASSERT_TRUE(render.clearCache());
    EXPECT_FALSE(cache->isInMemory(**second, {32, 32}));
    EXPECT_FALSE(cache->diskFile(**second, {32, 32}));
}

TEST_F(LUTRenderTest, FailedRenderAnswersEveryWaiterAndCanBeRetried) {
    const LUTValue lut = lutAt(folder / "Broken.cube", "garbage");
    std::vector<Answer> answers(3);
    std::vector<LUTRender::CompleteResponse> responses;
    auto observer =
        render.onLoadCompleted([&](const LUTRender::CompleteResponse& r) { responses.push_back(r); });
    for (std::size_t i = 0; i < answers.size(); ++i)
        render.loadPreview(lut, "id-" + std::to_string(i), redImage(), keep(answers[i]));
    ASSERT_TRUE(loop.runUntil(
        [&] { return std::ranges::all_of(answers, [](const Answer& a) { return a.has_value(); }); }));
    for (const Answer& answer : answers) {
        ASSERT_FALSE(*answer);
        EXPECT_EQ(answer->error().code, 7);
    }
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].error);
    EXPECT_FALSE(responses[0].value);
    EXPECT_EQ(responses[0].id, "id-0");
    const auto target = *render.cacheURL(lut.path);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(render.isRendering(target));

    // The failure is not remembered as in flight: fixing the file renders it.
    test::writeLut(lut.path, "identity");
    Answer retried;
    render.loadPreview(lut, "retry", redImage(), keep(retried));
    ASSERT_TRUE(loop.runUntil([&] { return retried.has_value(); }));
    EXPECT_TRUE(*retried);
}

TEST_F(LUTRenderTest, SameNameInDifferentFoldersGetsDifferentFiles) {
    const LUTValue first = lutAt(folder / "a" / "Film.cube", "invert");
    const LUTValue second = lutAt(folder / "b" / "Film.cube", "identity");
    Answer a, b;
    render.loadPreview(first, "a", redImage(), keep(a));
    render.loadPreview(second, "b", redImage(), keep(b));
    ASSERT_TRUE(loop.runUntil([&] { return a && b; }));
    ASSERT_TRUE(*a && *b);
    EXPECT_NE(**a, **b);
    EXPECT_LT(meanRed(**a), 60);
    EXPECT_GT(meanRed(**b), 180);
}

TEST_F(LUTRenderTest, CacheNamesAreSlugsWithAPathDigest) {
    const auto name = render.cacheURL(folder / "Été Film.cube")->filename().string();
    EXPECT_TRUE(name.starts_with("smete-film-")) << name;
    EXPECT_TRUE(name.ends_with(".jpg"));
    EXPECT_EQ(name.size(), std::string("smete-film-").size() + 16 + 4);
    LUTRender details(LUTRender::detailPreviews(), engine, store);
    const auto detail = *details.cacheURL(folder / "Kodak 2383.cube");
    EXPECT_EQ(detail.parent_path().filename(), "EditRendered");
    EXPECT_TRUE(detail.filename().string().starts_with("det-kodak-2383-"));
    EXPECT_EQ(render.cacheURL(folder / "Kodak 2383.cube")->parent_path().filename(), "RenderCached");
}

TEST_F(LUTRenderTest, TheAppsTwoCachesShareOneEngine) {
    LutRenderCaches caches = makeLutRenderCaches(store);
    ASSERT_TRUE(caches.engine && caches.previews && caches.details);
    EXPECT_EQ(caches.previews->engine(), caches.engine);
    EXPECT_EQ(caches.details->engine(), caches.engine);
    const LUTValue lut = lutAt(folder / "Shared.cube", "invert");
    Answer preview, detail;
    caches.previews->loadPreview(lut, "p", redImage(), keep(preview));
    caches.details->loadPreview(lut, "d", redImage(), keep(detail));
    ASSERT_TRUE(loop.runUntil([&] { return preview.has_value() && detail.has_value(); }));
    ASSERT_TRUE(*preview && *detail);
    EXPECT_NE(**preview, **detail) << "each cache keeps its own file";
    EXPECT_LT(meanRed(**preview), 60);
    EXPECT_LT(meanRed(**detail), 60);
}

TEST_F(LUTRenderTest, SkipCachingRendersAnExistingFileAgain) {
    const LUTValue lut = lutAt(folder / "Look.cube", "invert");
    int responses = 0;
    auto observer = render.onLoadCompleted([&](const LUTRender::CompleteResponse&) { ++responses; });
    Answer first;
    render.loadPreview(lut, "1", redImage(), keep(first));
    ASSERT_TRUE(loop.runUntil([&] { return first.has_value(); }));
    test::writeLut(lut.path, "identity");
    store->removeAll();
    render.setSkipCaching(true);
    Answer second;
    render.loadPreview(lut, "2", redImage(), keep(second));
    ASSERT_TRUE(loop.runUntil([&] { return second.has_value(); }));
    EXPECT_EQ(responses, 2);
    EXPECT_GT(meanRed(**second), 180) << "the file was replaced";
}

TEST_F(LUTRenderTest, AWriteThatLeavesNoFileIsAFailure) {
    const LUTValue lut = lutAt(folder / "Blocked.cube", "invert");
    const auto target = *render.cacheURL(lut.path);
    // A non-empty folder where the file belongs: nothing can be written there.
    fs::create_directories(target / "occupied");
    render.setSkipCaching(true);
    Answer answer;
    render.loadPreview(lut, "x", redImage(), keep(answer));
    ASSERT_TRUE(loop.runUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}

// A missing preview photo is the picture's fault: the answer and the log
// must not blame the LUT, which is valid, and nothing is cached.
TEST_F(LUTRenderTest, AMissingPictureFailsAsThePicturesFaultNotTheLuts) {
    const LUTValue lut = lutAt(folder / "Valid.cube", "invert");
    for (const auto& input : {std::shared_ptr<const PixelBuffer>(), std::make_shared<const PixelBuffer>()}) {
        Answer answer;
        render.loadPreview(lut, "no-picture", input, keep(answer));
        ASSERT_TRUE(loop.runUntil([&] { return answer.has_value(); }));
        ASSERT_FALSE(*answer);
        EXPECT_EQ(answer->error().description, "The preview picture is missing or unreadable.");
        EXPECT_FALSE(fs::exists(*render.cacheURL(lut.path)));
    }
    Answer rendered;
    render.loadPreview(lut, "with-picture", redImage(), keep(rendered));
    ASSERT_TRUE(loop.runUntil([&] { return rendered.has_value(); }));
    EXPECT_TRUE(*rendered) << "the same LUT renders over a picture";
}

TEST_F(LUTRenderTest, LargeInputsAreScaledDown) {
    const LUTValue lut = lutAt(folder / "Big.cube", "identity");
    auto future = engine->render(LutRenderRequest{"sm", lut.path, "big"}, redImage(2000, 1000));
    auto image = future.get();
    ASSERT_TRUE(image) << image.error().detail;
    EXPECT_EQ(image->width(), 1600);
    EXPECT_EQ(image->height(), 800);
}

TEST_F(LUTRenderTest, ClearEditingSessionRemovesTheCachesAndTheNextRenderRecreates) {
    const LUTValue lut = lutAt(folder / "Look.cube", "invert");
    Answer first;
    render.loadPreview(lut, "1", redImage(), keep(first));
    ASSERT_TRUE(loop.runUntil([&] { return first.has_value(); }));
    const std::shared_ptr<RenderContext> usedContext = RenderContextManager::shared().currentContext();
    ASSERT_TRUE(usedContext) << "the render built the shared context";
    const auto documents = *appDirectory(AppDirectory::Documents);
    fs::create_directories(documents / "EditingVideo");
    fs::create_directories(documents / "EditRendered");
    MaskRendererRegistry drawings;
    auto bitmap = PixelBuffer::make(PixelFormat::RGBA8, 4, 4, ColorSpaceId::LinearSRGB);
    drawings.restoreRenderers({{"d", std::make_shared<const PixelBuffer>(std::move(*bitmap))}});
    ASSERT_FALSE(drawings.empty());
    render.clearEditingSession(&drawings);
    for (const char* name : {"RenderCached", "EditingVideo", "EditRendered"})
        EXPECT_FALSE(fs::exists(documents / name)) << name;
    EXPECT_EQ(store->count(), 0u);
    EXPECT_TRUE(drawings.empty());
    EXPECT_EQ(RenderContextManager::shared().currentContext(), nullptr) << "the shared context is released";

    Answer again;
    render.loadPreview(lut, "2", redImage(), keep(again));
    ASSERT_TRUE(loop.runUntil([&] { return again.has_value(); }));
    ASSERT_TRUE(*again);
    EXPECT_TRUE(fs::exists(**again));
    const std::shared_ptr<RenderContext> rebuilt = RenderContextManager::shared().currentContext();
    EXPECT_TRUE(rebuilt && rebuilt != usedContext) << "the next render builds and stores a fresh context";
}

TEST_F(LUTRenderTest, ClearCacheAndRemoveOne) {
    const LUTValue a = lutAt(folder / "A.cube", "invert");
    const LUTValue b = lutAt(folder / "B.cube", "invert");
    Answer first, second;
    render.loadPreview(a, "a", redImage(), keep(first));
    render.loadPreview(b, "b", redImage(), keep(second));
    ASSERT_TRUE(loop.runUntil([&] { return first && second; }));
    ASSERT_TRUE(render.removeCachedRender(a.path));
    EXPECT_FALSE(fs::exists(**first));
    EXPECT_TRUE(fs::exists(**second));
    ASSERT_TRUE(render.clearCache());
    EXPECT_FALSE(fs::exists(**second));
}

TEST_F(LUTRenderTest, AnEngineDestroyedWithRendersQueuedAnswersEachOnce) {
    auto own = std::make_shared<LutOnlyRenderEngine>(store);
    const LUTValue lut = lutAt(folder / "Queued.cube", "invert");
    constexpr int kRenders = 6;
    std::vector<int> answers(kRenders, 0);
    std::vector<bool> cancelledOrRendered(kRenders, false);
    for (int i = 0; i < kRenders; ++i) {
        LutRenderRequest request;
        request.lutPath = lut.path;
        request.id = std::to_string(i);
        own->render(request, redImage(640, 480), ColorSpaceId::Rec709, [&, i](Expected<PixelBuffer> image) {
            ++answers[i];
            cancelledOrRendered[i] = image ? !image->empty() : isCancelledRender(image.error());
        });
    }
    own.reset(); // joins: every completion has run when this returns
    for (int i = 0; i < kRenders; ++i) {
        EXPECT_EQ(answers[i], 1) << i;
        EXPECT_TRUE(cancelledOrRendered[i]) << i << ": a real image or the cancellation, nothing else";
    }
}

} // namespace
} // namespace velisto
