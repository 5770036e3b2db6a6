/*
 * Checks how LUTThumbnailRenderer shares, limits, caches and drops thumbnail work. A request
 * enters through thumbnail(), starts its file render once the test runs the main-thread queue, and
 * comes back through its completion as a decoded image or as null. One fixture swaps the file
 * render for a fake whose answers the test releases by hand, which fixes the order of events; the
 * other runs the real render over tiny cube files. Tests call drain() when queued tasks alone
 * decide the outcome and runUntil() when a result may need time.
 */
#include "Views/LUTGalleryView/LUTThumbnailRenderer.h"

#include "Platform/ImageIO/ImageWriter.h"
#include "Services/Luts/LutFileReader.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Image = LUTThumbnailRenderer::Image;

// Red grows from left to right and blue from top to bottom, so a pixel's colour tells where it
// came from. Integer division keeps both below 255: at width 16 the last column is 255 * 15 / 16 =
// 239.
std::shared_ptr<const PixelBuffer> photo(int width, int height) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height);
    EXPECT_TRUE(buffer);
    for (int y = 0; y < height; ++y) {
        auto* row = buffer->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = static_cast<std::uint8_t>(255 * x / width);
            row[4 * x + 1] = 120;
            row[4 * x + 2] = static_cast<std::uint8_t>(255 * y / height);
            row[4 * x + 3] = 255;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

// Metadata is attached only for an orientation other than 1, so the default call writes with no
// metadata option set. A failed write marks the test as failed but still returns the path.
fs::path writeJpeg(const fs::path& path, int width, int height, int orientation = 1) {
    ImageWriteOptions options;
    options.format = ImageFileFormat::JPEG;
    if (orientation != 1) {
        ImageMetadata metadata;
        metadata.orientation = orientation;
        options.metadata = metadata;
    }
    EXPECT_TRUE(writeImage(*photo(width, height), path, options));
    return path;
}

// Nothing is created on disk here. The fake render never opens the LUT, so the path matters only
// for the cache key, such as "0#/luts/Film.cube", and for telling requests apart.
LUTValue lutNamed(const std::string& name) {
    LUTValue lut;
    lut.path = fs::path("/luts") / (name + ".cube");
    return lut;
}

// Collects one request's answer.
struct Answer {
    // Two levels of empty: no value means the request has not been answered, while a value holding
    // a null image means it was answered with a failure. Tests therefore check `image` first and
    // `*image` second.
    std::optional<Image> image;
    // The callback holds a pointer to this Answer, so the object must stay at one address until
    // the request is answered or dropped.
    LUTThumbnailRenderer::Completion keep() {
        return [this](Image result) {
            EXPECT_FALSE(image) << "a request was answered twice";
            image = std::move(result);
        };
    }
};

class ManualLoop {
public:
    // The member initializer of m_dispatcher has already run when this body starts, so a live
    // dispatcher is installed. The destructor uninstalls it, so the next test does not inherit
    // this queue.
    ManualLoop() { setMainDispatcher(m_dispatcher); }
    ~ManualLoop() { setMainDispatcher(nullptr); }
    void drain() { m_dispatcher->runReady(); }
    // Runs main-thread tasks until `done` holds; false after 20 s.
    template <class Predicate>
    bool runUntil(Predicate done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            // The clock is read and the thread sleeps only when no task was ready. The pause gives
            // other threads time to post a result without spinning.
            if (m_dispatcher->runReady() == 0) {
                if (std::chrono::steady_clock::now() > end)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return true;
    }

private:
    std::shared_ptr<ManualDispatcher> m_dispatcher = std::make_shared<ManualDispatcher>();
};

// A file render the test answers by hand.
class FakeFileRender {
public:
    struct Pending {
        LutRenderRequest request;
        LUTRender::Completion completion;
    };

    LUTThumbnailRenderer::FileRender render() {
        // The lambda keeps a pointer to this fake, so the fake must outlive any renderer that may
        // still start a render. The image argument is ignored; the request and its completion are
        // parked until answer() or fail().
        return {"sm", [this](const LutRenderRequest& request, Image, LUTRender::Completion completion) {
                    pending.push_back({request, std::move(completion)});
                    ++started;
                }};
    }
    // Answers the oldest pending render.
    void answer(Expected<fs::path> result) {
        ASSERT_FALSE(pending.empty());
        // The entry is moved out and erased before its completion runs. That completion may lead
        // to another render being started, which appends to `pending` and could invalidate a
        // reference into it.
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next.completion(std::move(result));
    }
    void fail() { answer(makeError("Test.Render", 1, "The preview could not be saved.", "fake")); }

    std::vector<Pending> pending;
    // Counts starts and never goes down, unlike the size of `pending`, so it shows whether a
    // request caused a new render.
    int started = 0;
};

class LUTThumbnailRendererTest : public ::testing::Test {
protected:
    // Declared first, so the dispatcher is in place before the other members are built and is
    // removed only after they are gone.
    ManualLoop loop;
    fs::path folder = test::makeTempDir("thumbs");
    // Uses `folder`, so it must be declared after it. At 40 x 30 it lies well under the 768 limit
    // given to the renderers.
    fs::path rendered = writeJpeg(folder / "rendered.jpg", 40, 30);
    FakeFileRender fake;
    Image input = photo(16, 16);
};

TEST_F(LUTThumbnailRendererTest, KeyIsInputKeyHashAndPlainPath) {
    LUTValue lut;
    lut.path = "/a/b/Film.cube";
    EXPECT_EQ(LUTThumbnailRenderer::thumbnailKey("4", lut), "4#/a/b/Film.cube");
}

TEST_F(LUTThumbnailRendererTest, OneKeyRendersOnceAndEveryRequesterGetsTheImage) {
    LUTThumbnailRenderer renderer(fake.render(), 3, 768);
    Answer first, second;
    renderer.thumbnail(lutNamed("Film"), input, "0", first.keep());
    renderer.thumbnail(lutNamed("Film"), input, "0", second.keep());
    loop.drain();
    // Both requests were made before the queue ran, so the second had to join the first. The
    // assert also protects the indexing of `pending` below.
    ASSERT_EQ(fake.started, 1);
    EXPECT_EQ(fake.pending[0].request.prefix, "sm");
    EXPECT_EQ(fake.pending[0].request.lutPath, lutNamed("Film").path);
    EXPECT_EQ(fake.pending[0].request.compression, 0.3);
    EXPECT_FALSE(fake.pending[0].request.id.empty());
    fake.answer(rendered);
    ASSERT_TRUE(loop.runUntil([&] { return first.image && second.image; }));
    ASSERT_TRUE(*first.image);
    // This compares pointers: both requesters share one buffer rather than getting equal copies.
    EXPECT_EQ(*first.image, *second.image);
    // The image keeps its own width of 40; the limit of 768 does not enlarge it.
    EXPECT_EQ((*first.image)->width(), 40);
    EXPECT_EQ(renderer.inFlightCount(), 0u);
    EXPECT_EQ(renderer.availablePermits(), 3);

    // Cached now: answered without a render, but never inside the call.
    Answer third;
    renderer.thumbnail(lutNamed("Film"), input, "0", third.keep());
    EXPECT_FALSE(third.image);
    loop.drain();
    EXPECT_EQ(third.image, first.image);
    EXPECT_EQ(fake.started, 1);

    // A new preview photo (input key) renders again.
    Answer newPhoto;
    // The LUT and image are unchanged, but the key goes from "0#/luts/Film.cube" to
    // "1#/luts/Film.cube", so the cached entry does not match.
    renderer.thumbnail(lutNamed("Film"), input, "1", newPhoto.keep());
    loop.drain();
    EXPECT_EQ(fake.started, 2);
}

TEST_F(LUTThumbnailRendererTest, FailuresAnswerNullAndAreNotCached) {
    LUTThumbnailRenderer renderer(fake.render(), 3, 768);
    Answer first, second;
    renderer.thumbnail(lutNamed("Broken"), input, "0", first.keep());
    renderer.thumbnail(lutNamed("Broken"), input, "0", second.keep());
    loop.drain();
    fake.fail();
    // No file has to be decoded after a failed render, so draining the queue is enough here.
    loop.drain();
    ASSERT_TRUE(first.image && second.image);
    EXPECT_FALSE(*first.image);
    EXPECT_FALSE(*second.image);
    EXPECT_EQ(renderer.availablePermits(), 3);

    // A file that cannot be decoded is a failure too.
    std::ofstream(folder / "junk.jpg") << "not a picture";
    Answer retried;
    renderer.thumbnail(lutNamed("Broken"), input, "0", retried.keep());
    loop.drain();
    // A second start shows that the earlier failure was not remembered as the answer for this key.
    EXPECT_EQ(fake.started, 2);
    // Here the render itself succeeds and only the decoding fails, which must still end in null,
    // no cache entry and a returned permit.
    fake.answer(folder / "junk.jpg");
    ASSERT_TRUE(loop.runUntil([&] { return retried.image.has_value(); }));
    EXPECT_FALSE(*retried.image);
    EXPECT_FALSE(renderer.isCached("0#/luts/Broken.cube"));
    EXPECT_EQ(renderer.availablePermits(), 3);
}

TEST_F(LUTThumbnailRendererTest, ClearForcesARenderOfACachedKey) {
    LUTThumbnailRenderer renderer(fake.render(), 3, 768);
    Answer first;
    renderer.thumbnail(lutNamed("Film"), input, "0", first.keep());
    loop.drain();
    fake.answer(rendered);
    ASSERT_TRUE(loop.runUntil([&] { return first.image.has_value(); }));
    EXPECT_TRUE(renderer.isCached("0#/luts/Film.cube"));

    renderer.clear();
    EXPECT_FALSE(renderer.isCached("0#/luts/Film.cube"));
    Answer again;
    renderer.thumbnail(lutNamed("Film"), input, "0", again.keep());
    loop.drain();
    EXPECT_EQ(fake.started, 2);
}

TEST_F(LUTThumbnailRendererTest, FourthAndFifthRequestsStartInArrivalOrder) {
    LUTThumbnailRenderer renderer(fake.render(), 3, 768);
    // Sized up front, because each keep() callback points at its element and growing the vector
    // would move the elements.
    std::vector<Answer> answers(5);
    for (int i = 0; i < 5; ++i)
        renderer.thumbnail(lutNamed("L" + std::to_string(i)), input, "0", answers[i].keep());
    loop.drain();
    ASSERT_EQ(fake.pending.size(), 3u);
    EXPECT_EQ(renderer.availablePermits(), 0);

    fake.answer(rendered);
    // Answering L0 frees a permit for L3. `pending` then holds L1, L2, L3, so the newest start is
    // at the back; the next answer goes to L1 and lets L4 in.
    ASSERT_TRUE(loop.runUntil([&] { return fake.started == 4; }));
    EXPECT_EQ(fake.pending.back().request.lutPath, lutNamed("L3").path);
    fake.answer(rendered);
    ASSERT_TRUE(loop.runUntil([&] { return fake.started == 5; }));
    EXPECT_EQ(fake.pending.back().request.lutPath, lutNamed("L4").path);
    while (!fake.pending.empty())
        fake.answer(rendered);
    ASSERT_TRUE(loop.runUntil(
        [&] { return std::ranges::all_of(answers, [](const Answer& a) { return a.image.has_value(); }); }));
    EXPECT_EQ(renderer.availablePermits(), 3);
}

TEST_F(LUTThumbnailRendererTest, ACancelledWaiterGivesItsPermitBackAndAnswersNull) {
    LUTThumbnailRenderer renderer(fake.render(), 1, 768);
    Answer running, waiting;
    renderer.thumbnail(lutNamed("A"), input, "0", running.keep());
    renderer.thumbnail(lutNamed("B"), input, "0", waiting.keep());
    loop.drain();
    ASSERT_EQ(fake.started, 1);

    renderer.clear();
    // The count drops at once although neither request has been answered: A is still rendering and
    // B still waits for the only permit.
    EXPECT_EQ(renderer.inFlightCount(), 0u);
    // The render under way runs to its end and answers, but is not cached.
    fake.answer(rendered);
    ASSERT_TRUE(loop.runUntil([&] { return running.image && waiting.image; }));
    EXPECT_TRUE(*running.image);
    EXPECT_FALSE(renderer.isCached("0#/luts/A.cube"));
    // The waiter took the permit, saw the cancellation and gave it back.
    EXPECT_FALSE(*waiting.image);
    // B was answered without reaching the file render, so the count still shows only A.
    EXPECT_EQ(fake.started, 1);
    EXPECT_EQ(renderer.availablePermits(), 1);
}

TEST_F(LUTThumbnailRendererTest, AnOldTaskFinishingAfterClearKeepsTheNewTasksEntry) {
    LUTThumbnailRenderer renderer(fake.render(), 3, 768);
    Answer old, fresh, joined;
    renderer.thumbnail(lutNamed("Film"), input, "0", old.keep());
    loop.drain();
    renderer.clear();
    // The key is the same as before, but clear() removed the entry, so this starts a second render
    // instead of joining the first.
    renderer.thumbnail(lutNamed("Film"), input, "0", fresh.keep());
    loop.drain();
    ASSERT_EQ(fake.started, 2);

    fake.answer(rendered); // the old task
    ASSERT_TRUE(loop.runUntil([&] { return old.image.has_value(); }));
    // The remaining entry belongs to the new task. If the old task removed entries by key alone,
    // this would be 0 and the next request would render again.
    EXPECT_EQ(renderer.inFlightCount(), 1u);
    EXPECT_FALSE(renderer.isCached("0#/luts/Film.cube"));
    renderer.thumbnail(lutNamed("Film"), input, "0", joined.keep());
    loop.drain();
    EXPECT_EQ(fake.started, 2) << "the request joins the new task instead of rendering a third time";

    // The old render has left the queue, so this answers the new one, which serves both `fresh`
    // and `joined`.
    fake.answer(rendered);
    ASSERT_TRUE(loop.runUntil([&] { return fresh.image && joined.image; }));
    EXPECT_EQ(*fresh.image, *joined.image);
    EXPECT_TRUE(renderer.isCached("0#/luts/Film.cube"));
    EXPECT_EQ(renderer.inFlightCount(), 0u);
}

TEST_F(LUTThumbnailRendererTest, LongSideIsAtMostMaxPixelAndOrientationIsApplied) {
    // Stored 2000 x 1000, tagged "rotate 90°": upright it is 1000 x 2000.
    const fs::path sideways = writeJpeg(folder / "sideways.jpg", 2000, 1000, 6);
    LUTThumbnailRenderer renderer(fake.render(), 3, 768);
    Answer answer;
    renderer.thumbnail(lutNamed("Film"), input, "0", answer.keep());
    loop.drain();
    fake.answer(sideways);
    ASSERT_TRUE(loop.runUntil([&] { return answer.image.has_value(); }));
    ASSERT_TRUE(*answer.image);
    // Upright, the long side is 2000, so the scale is 768 / 2000 = 0.384 and the width becomes
    // 1000 * 0.384 = 384. Ignoring the tag would give 768 x 384 instead.
    EXPECT_EQ((*answer.image)->height(), 768);
    EXPECT_EQ((*answer.image)->width(), 384);
}

TEST_F(LUTThumbnailRendererTest, RequestsUnderWayWhenTheRendererGoesAreDropped) {
    Answer answer;
    {
        LUTThumbnailRenderer renderer(fake.render(), 3, 768);
        renderer.thumbnail(lutNamed("Film"), input, "0", answer.keep());
        loop.drain();
    }
    // The completion held by the fake runs after the renderer is gone. The requester must hear
    // nothing at all, which differs from being answered with null.
    fake.answer(rendered);
    loop.drain();
    EXPECT_FALSE(answer.image);
}

// The real LUT file render over a 2-point cube.
class LUTThumbnailRealRenderTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned.
    fs::path writeCube(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        std::ofstream(path) << text;
        return path;
    }
    // Red changes fastest, as the cube format expects. The eight rows start with "1 1 1" for black
    // and "0 1 1" for pure red, so each corner maps to its inverse.
    static std::string invertCube() {
        std::string text = "LUT_3D_SIZE 2\n";
        for (int b = 0; b < 2; ++b)
            for (int g = 0; g < 2; ++g)
                for (int r = 0; r < 2; ++r)
                    text += std::to_string(1 - r) + " " + std::to_string(1 - g) + " " +
                            std::to_string(1 - b) + "\n";
        return text;
    }

    ManualLoop loop;
    fs::path folder = test::makeTempDir("cubes");
    // Must come before `caches`, which is built from it.
    std::shared_ptr<LoadedLutsStore> store = std::make_shared<LoadedLutsStore>(lutFileReader());
    LutRenderCaches caches = makeLutRenderCaches(store);
};

TEST_F(LUTThumbnailRealRenderTest, RendersATinyCubeOnceForTwoRequestsWithinMaxPixel) {
    LUTThumbnailRenderer renderer(*caches.previews);
    LUTValue lut;
    lut.path = writeCube("Invert.cube", invertCube());
    Answer first, second;
    // The two calls pass separate buffers with equal content. They are joined because the input
    // key "0" and the LUT path match, not because the images are the same object.
    renderer.thumbnail(lut, photo(1600, 900), "0", first.keep());
    renderer.thumbnail(lut, photo(1600, 900), "0", second.keep());
    ASSERT_TRUE(loop.runUntil([&] { return first.image && second.image; }));
    ASSERT_TRUE(*first.image);
    EXPECT_EQ(*first.image, *second.image);
    // The scale is 768 / 1600 = 0.48, and 900 * 0.48 = 432. Row 216, read below, is therefore the
    // middle one.
    EXPECT_EQ((*first.image)->width(), 768);
    EXPECT_EQ((*first.image)->height(), 432);
    // Graded: the left edge of the ramp was dark red, inverted it is bright.
    EXPECT_GT((*first.image)->row<std::uint8_t>(216)[0], 200);
    EXPECT_EQ(renderer.availablePermits(), 3);
}

TEST_F(LUTThumbnailRealRenderTest, ASecondRequesterOfAFileInFlightAndAFailedRenderEndAndGivePermitsBack) {
    LUTThumbnailRenderer renderer(*caches.previews);
    LUTValue good;
    good.path = writeCube("Good.cube", invertCube());
    LUTValue broken;
    // Size 2 needs eight rows of three numbers, but this text has a single row of two, so the
    // render has to fail.
    broken.path = writeCube("Broken.cube", "LUT_3D_SIZE 2\n0 0\n");
    // Two input keys of one LUT: the second asks the file render for a file
    // that is being rendered.
    Answer first, second, failedFirst, failedSecond;
    // Four different keys give four tasks against three permits, so a task that kept its permit
    // would show up in the final count.
    renderer.thumbnail(good, photo(64, 48), "0", first.keep());
    renderer.thumbnail(good, photo(64, 48), "1", second.keep());
    renderer.thumbnail(broken, photo(64, 48), "0", failedFirst.keep());
    renderer.thumbnail(broken, photo(64, 48), "1", failedSecond.keep());
    ASSERT_TRUE(loop.runUntil(
        [&] { return first.image && second.image && failedFirst.image && failedSecond.image; }));
    EXPECT_TRUE(*first.image);
    EXPECT_TRUE(*second.image);
    EXPECT_FALSE(*failedFirst.image);
    EXPECT_FALSE(*failedSecond.image);
    EXPECT_EQ(renderer.availablePermits(), 3);
    EXPECT_EQ(renderer.inFlightCount(), 0u);
}

} // namespace
} // namespace velisto
