/*
 * Checks how the visible part of a zoomed medium is worked out, rendered at device pixels and kept
 * up to date. detailRegion() and renderDetail() are tested directly, the latter against pictures
 * whose pixels are known. The flow tests then drive ZoomedDetailRender: invalidate() starts a
 * settling wait on the hand-driven clock, the job callback is asked for work, a worker renders,
 * and the result is shown once the test runs the main queue. Holding the worker's posts back lets
 * a test place a change between the end of a render and its display.
 */
#include "CoreFolder/Editor/ZoomedDetailRender.h"

#include "EditorTestSupport.h"
#include "Platform/ImageCore/RenderContext.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace velisto {
namespace {

// A picture whose every pixel differs: red counts columns, green rows.
PixelBuffer patternBuffer(int width, int height) {
    // The values fit a byte up to 35 columns and 27 rows. At 24 x 16 red ends at 10 + 7 * 23 = 171
    // and green at 20 + 9 * 15 = 155, so nothing wraps round.
    PixelBuffer buffer = test::solidBuffer(width, height, 0, 0, 90);
    for (int y = 0; y < height; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = static_cast<std::uint8_t>(10 + 7 * x);
            row[4 * x + 1] = static_cast<std::uint8_t>(20 + 9 * y);
        }
    }
    return buffer;
}

// Takes the buffer over; a test that compares against its pattern later passes a clone().
ImagePtr imageOf(PixelBuffer buffer) {
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                             BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
}

// The largest difference of one component between `actual` and the part of
// `expected` whose top-left corner is (x0, y0).
int largestDifference(const PixelBuffer& actual, const PixelBuffer& expected, int x0, int y0) {
    // The loops run over the size of actual, so expected must reach at least x0 + width and y0 +
    // height. Alpha is compared too.
    int worst = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(actual.row<std::uint8_t>(y)[4 * x + c]) -
                                                 int(expected.row<std::uint8_t>(y0 + y)[4 * (x0 + x) + c])));
    return worst;
}

// The rectangle shown is where the whole medium lies in the view's coordinates and may reach
// beyond the view; ratio is device pixels per view unit.
struct RegionCase {
    const char* name;
    ViewSize view;
    ViewRect shown;
    ViewSize content;
    double ratio;
    std::optional<DetailRegion> expected;
};

TEST(ZoomedDetailRegion, IsThePartOfTheEnlargedMediumInView) {
    // In the 2x case the medium starts 195 left of the view, which is 195 / 2 = 97.5 in content
    // units and 97.5 / 390 = 0.25 of its width. In the device pixel case the left edge 10.3 is
    // 20.6 pixels at ratio 2; it moves in to 21, which is 10.5, leaving 89.5 units or 179 pixels.
    const RegionCase cases[] = {
        {"at the fit the preview has every pixel",
         {390, 600},
         {0, 150, 390, 300},
         {390, 300},
         1,
         std::nullopt},
        {"zoomed 2x about the middle",
         {390, 600},
         {-195, 0, 780, 600},
         {390, 300},
         1,
         DetailRegion{{0, 0, 390, 600}, {97.5, 0, 195, 300}, {0.25, 0, 0.5, 1}, 390, 600}},
        {"a zoomed medium still narrower than the view, centred",
         {400, 600},
         {50, -100, 300, 800},
         {150, 400},
         1,
         DetailRegion{{50, 0, 300, 600}, {0, 50, 150, 300}, {0, 0.125, 1, 0.75}, 300, 600}},
        {"edges between device pixels are moved inwards",
         {100, 100},
         {10.3, -50, 200, 200},
         {100, 100},
         2,
         DetailRegion{{10.5, 0, 89.5, 100}, {0.1, 25, 44.75, 50}, {0.001, 0.25, 0.4475, 0.5}, 179, 200}},
        {"nothing of the medium in view", {100, 100}, {120, 0, 200, 200}, {100, 100}, 1, std::nullopt},
        {"an empty view", {0, 100}, {0, 0, 200, 200}, {100, 100}, 1, std::nullopt},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto region = detailRegion(c.view, c.shown, c.content, c.ratio);
        ASSERT_EQ(region.has_value(), c.expected.has_value());
        if (!region)
            continue;
        EXPECT_EQ(region->pixelWidth, c.expected->pixelWidth);
        EXPECT_EQ(region->pixelHeight, c.expected->pixelHeight);
        // The rectangles come from divisions and differences such as 10.5 - 10.3, which are not
        // exact in binary, hence the small tolerance.
        const auto near = [](ViewRect a, ViewRect b) {
            EXPECT_NEAR(a.x, b.x, 1e-9);
            EXPECT_NEAR(a.y, b.y, 1e-9);
            EXPECT_NEAR(a.width, b.width, 1e-9);
            EXPECT_NEAR(a.height, b.height, 1e-9);
        };
        near(region->view, c.expected->view);
        near(region->content, c.expected->content);
        near(region->unit, c.expected->unit);
    }
}

TEST(ZoomedDetailRender, AtTheActualSizeThePartIsTheImagesOwnPixels) {
    const PixelBuffer pattern = patternBuffer(24, 16);
    RenderContext context;
    // Columns 6...17 and rows 4...11, counted from the top.
    const auto part = renderDetail(imageOf(pattern.clone()), {0.25, 0.25, 0.5, 0.5}, 12, 8, context);
    ASSERT_TRUE(part) << part.error().description;
    ASSERT_EQ(part->width(), 12);
    ASSERT_EQ(part->height(), 8);
    // One step of tolerance allows for rounding in the render. A part shifted by one column would
    // differ by 7 and by one row by 9.
    EXPECT_LE(largestDifference(*part, pattern, 6, 4), 1);
}

TEST(ZoomedDetailRender, AnEnlargedPartIsScaledUpTheRightWayRound) {
    // Black above, white below; the upper left quarter at four times its size.
    PixelBuffer halves = test::solidBuffer(20, 20, 0, 0, 0);
    // 80 bytes are one row of 20 pixels, alpha included.
    for (int y = 10; y < 20; ++y)
        std::fill_n(halves.row<std::uint8_t>(y), 80, std::uint8_t{255});
    RenderContext context;
    // The part is 10 x 15 source pixels drawn at 40 x 60, so the edge below source row 9 falls at
    // output row 40.
    const auto part = renderDetail(imageOf(std::move(halves)), {0, 0, 0.5, 0.75}, 40, 60, context);
    ASSERT_TRUE(part) << part.error().description;
    ASSERT_EQ(part->height(), 60);
    // The part's top two thirds are the black half, the rest white.
    EXPECT_LE(part->row<std::uint8_t>(10)[4 * 20], 2);
    // Rows 10 and 55 lie well away from the edge at 40, where scaling may blend the two halves.
    // Drawn upside down, row 10 would be white.
    EXPECT_GE(part->row<std::uint8_t>(55)[4 * 20], 253);
    EXPECT_EQ(part->row<std::uint8_t>(55)[4 * 20 + 3], 255);
}

TEST(ZoomedDetailRender, RefusesWhatCannotBeRendered) {
    RenderContext context;
    const ImagePtr image = imageOf(patternBuffer(4, 4));
    // Each call spoils one argument only: the image, the region's width, the pixel width, and last
    // the kind of image.
    EXPECT_FALSE(renderDetail(nullptr, {0, 0, 1, 1}, 4, 4, context));
    EXPECT_FALSE(renderDetail(image, {0, 0, 0, 1}, 4, 4, context));
    EXPECT_FALSE(renderDetail(image, {0, 0, 1, 1}, 0, 4, context));
    EXPECT_FALSE(renderDetail(Image::constantColor({}), {0, 0, 1, 1}, 4, 4, context));
}

// A hand-driven main thread that holds what other threads post until the
// test takes it: a result the worker hands over while advance() steps the
// clock would otherwise run inside that advance(), before the test looks.
class HeldWorkerDispatcher : public ManualDispatcher {
public:
    void post(std::function<void()> task) override {
        // Posts from the test's own thread, such as timers' follow-up work, keep the ordinary
        // path; only those of other threads are held.
        if (std::this_thread::get_id() == m_mainThread)
            return ManualDispatcher::post(std::move(task));
        std::lock_guard lock(m_heldMutex);
        m_held.push_back(std::move(task));
        m_handed.notify_all();
    }
    // Waits (real time) until a worker has posted, and queues what it posted
    // for runReady().
    bool takeWorkerPosts() {
        std::vector<std::function<void()>> held;
        {
            std::unique_lock lock(m_heldMutex);
            // The predicate also covers a post made before the wait began. After ten seconds the
            // result is false, so the test fails instead of hanging.
            if (!m_handed.wait_for(lock, std::chrono::seconds(10), [&] { return !m_held.empty(); }))
                return false;
            // Taking the tasks out under the lock lets them be queued after it is released.
            held.swap(m_held);
        }
        for (auto& task : held)
            ManualDispatcher::post(std::move(task));
        return true;
    }

private:
    // Taken at construction, so the dispatcher must be created on the thread that drives the test.
    const std::thread::id m_mainThread = std::this_thread::get_id();
    std::mutex m_heldMutex;
    std::condition_variable m_handed;
    std::vector<std::function<void()>> m_held;
};

// The render with a hand-driven main thread: jobs for a 24 x 16 picture.
class ZoomedDetailRenderFlow : public ::testing::Test {
protected:
    DetailJob job(DetailRegion region) {
        DetailJob j;
        j.fullSizeSource = picture;
        j.edit = std::make_shared<EditRenderSnapshot>();
        j.context = context;
        j.region = region;
        return j;
    }
    bool workerPosted() { return dispatcher.takeWorkerPosts(); }

    const PixelBuffer pattern = patternBuffer(24, 16);
    const ImagePtr picture = imageOf(pattern.clone());
    std::shared_ptr<RenderContext> context = std::make_shared<RenderContext>();
    HeldWorkerDispatcher dispatcher;
    DetailRegion left{{0, 0, 12, 16}, {0, 0, 12, 16}, {0, 0, 0.5, 1}, 12, 16};
    DetailRegion right{{0, 0, 12, 16}, {12, 0, 12, 16}, {0.5, 0, 0.5, 1}, 12, 16};
    // What the job callback hands out next; a test changes it to pan, or empties it to say that no
    // detail is needed.
    std::optional<DetailRegion> next = left;
    int asked = 0;
    int changes = 0;
    // Declared last: its callbacks use the members above, and it is destroyed before them.
    ZoomedDetailRender render{[this]() -> std::optional<DetailJob> {
                                  ++asked;
                                  return next ? std::optional(job(*next)) : std::nullopt;
                              },
                              [this] { ++changes; }, dispatcher};
};

TEST_F(ZoomedDetailRenderFlow, ABurstOfChangesRendersOnceItRests) {
    for (int i = 0; i < 5; ++i) {
        // Each call starts the wait anew. That nothing is asked for during the 100 ms steps relies
        // on kSettle being longer than 100 ms.
        render.invalidate();
        dispatcher.advance(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(asked, 0) << "still moving";
    dispatcher.advance(ZoomedDetailRender::kSettle);
    EXPECT_EQ(asked, 1);
    // Counted when the render starts; its result has not reached the main queue yet.
    EXPECT_EQ(render.renderCount(), 1u);
    ASSERT_TRUE(workerPosted());
    dispatcher.runReady();
    ASSERT_TRUE(render.pixels());
    EXPECT_EQ(render.shownRegion(), left);
    EXPECT_EQ(changes, 1);
    EXPECT_LE(largestDifference(*render.pixels(), pattern, 0, 0), 1);
    dispatcher.advance(std::chrono::seconds(1));
    EXPECT_EQ(asked, 1) << "nothing more once it shows";

    render.invalidate();
    EXPECT_FALSE(render.pixels()) << "a change takes the picture away at once";
    EXPECT_EQ(changes, 2);
}

TEST_F(ZoomedDetailRenderFlow, ARenderOvertakenByAChangeIsNeverShown) {
    render.invalidate();
    dispatcher.advance(ZoomedDetailRender::kSettle);
    // Queues the finished result without running it, so the invalidate() below comes between the
    // render's end and its display.
    ASSERT_TRUE(workerPosted());
    // The pan moves on while the left half's result is on its way.
    next = right;
    render.invalidate();
    dispatcher.runReady();
    EXPECT_FALSE(render.pixels());
    // Nothing had been shown, so dropping the stale result reports no change.
    EXPECT_EQ(changes, 0);

    dispatcher.advance(ZoomedDetailRender::kSettle);
    ASSERT_TRUE(workerPosted());
    dispatcher.runReady();
    ASSERT_TRUE(render.pixels());
    EXPECT_EQ(render.shownRegion(), right);
    // The left half would fail here: its red differs by 7 * 12 = 84.
    EXPECT_LE(largestDifference(*render.pixels(), pattern, 12, 0), 1);
}

TEST_F(ZoomedDetailRenderFlow, NothingIsRenderedWhileNothingNeedsIt) {
    next.reset();
    render.invalidate();
    dispatcher.advance(std::chrono::seconds(1));
    // An empty answer ends the matter until the next invalidate(); the callback is not asked again
    // during the second.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(render.renderCount(), 0u);
    EXPECT_FALSE(render.pixels());
}

TEST(ZoomedDetailRenderFile, AStillSmallerThanItsFileIsRenderedFromTheFile) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("velisto-detail-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const PixelBuffer pattern = patternBuffer(24, 16);
    const auto file = test::writePhoto(folder / "pattern.png", pattern);

    ManualDispatcher dispatcher;
    // The job names a file and no full-size picture. The region measures the still as 12 x 8 while
    // the file has 24 x 16 pixels, so the right half, 6 x 8 in content units, is asked for at 12 x
    // 16.
    ZoomedDetailRender render(
        [&]() -> std::optional<DetailJob> {
            DetailJob job;
            job.file = file;
            job.edit = std::make_shared<EditRenderSnapshot>();
            job.context = std::make_shared<RenderContext>();
            // The right half at the file's own pixels.
            job.region = {{0, 0, 12, 16}, {6, 0, 6, 8}, {0.5, 0, 0.5, 1}, 12, 16};
            return job;
        },
        {}, dispatcher);
    render.invalidate();
    dispatcher.advance(ZoomedDetailRender::kSettle);
    // The worker runs in real time, so the queue is pumped until its result arrives.
    ASSERT_TRUE(test::pumpUntil(dispatcher, [&] { return render.pixels() != nullptr; }));
    EXPECT_LE(largestDifference(*render.pixels(), pattern, 12, 0), 1);
}

} // namespace
} // namespace velisto
