/*
 * Checks thumbnail generation with its single retry, the text lines that describe a video, and the
 * small file helpers for video names, sizes and the place of the preview photo. Thumbnails are
 * asked for through a callback, which a promise turns into a value the test can wait for. A fake
 * frame source records each time it is asked for, and a log capture, opened before the call it
 * watches, shows which failures were written and in what order.
 */
#include "Platform/Media/AssetAdditions.h"
#include "Services/Media/MediaFileChecks.h"

#include "MediaTestSupport.h"
#include "Presets/LogCapture.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>

namespace velisto {
namespace {

namespace fs = std::filesystem;

Error frameError(const char* description) {
    return Error{"Test", 1, description};
}

// Blocks until the callback has delivered. Capturing the promise by reference works because this
// function does not return before then; a callback that never came would leave it waiting.
std::optional<PixelBuffer> thumbnailOf(StillFrameSource source, double seconds) {
    std::promise<std::optional<PixelBuffer>> promise;
    auto future = promise.get_future();
    generateThumbnail(std::move(source), seconds,
                      [&promise](std::optional<PixelBuffer> image) { promise.set_value(std::move(image)); });
    return future.get();
}

// A fake frame source: frames at the listed times, failures elsewhere.
struct FakeFrames {
    std::vector<double> available;
    std::vector<double> asked;
    // The returned source refers back to this object, so the object must outlive the call that
    // uses it. Requests are recorded before the lookup, so failed ones are listed too.
    StillFrameSource source() {
        return [this](double seconds) -> Expected<PixelBuffer> {
            asked.push_back(seconds);
            for (double t : available)
                if (t == seconds)
                    return test::solidPixels(4, 4, 1, 2, 3);
            // The text tells the two attempts apart in the log: time 0 is the first, any other
            // time counts as the retry.
            return std::unexpected(frameError(seconds == 0 ? "first attempt" : "retry attempt"));
        };
    }
};

TEST(GenerateThumbnail, RetriesOnceAtAFifthOfASecond) {
    {
        // Only 0.2 has a frame: the request at 0 fails, the retry succeeds, and the first failure
        // is not logged.
        FakeFrames frames{{0.2}};
        test::LogCapture log;
        EXPECT_TRUE(thumbnailOf(frames.source(), 0));
        EXPECT_EQ(frames.asked, (std::vector<double>{0, 0.2}));
        EXPECT_EQ(log.count("Thumbnail generation failed"), 0);
    }
    {
        FakeFrames frames{{}};
        test::LogCapture log;
        EXPECT_FALSE(thumbnailOf(frames.source(), 0));
        EXPECT_EQ(frames.asked, (std::vector<double>{0, 0.2}));
        const std::string text = log.text();
        const auto retryLine = text.find("Thumbnail generation failed: retry attempt");
        const auto firstLine = text.find("Thumbnail generation failed: first attempt");
        ASSERT_NE(retryLine, std::string::npos);
        ASSERT_NE(firstLine, std::string::npos);
        // When both attempts fail, the error of the retry is logged before that of the first.
        EXPECT_LT(retryLine, firstLine);
    }
    {
        FakeFrames frames{{}};
        test::LogCapture log;
        EXPECT_FALSE(thumbnailOf(frames.source(), 1.5));
        // The retry belongs to a start at 0. From 1.5 there is one request and one logged failure.
        EXPECT_EQ(frames.asked, (std::vector<double>{1.5}));
        EXPECT_EQ(log.count("Thumbnail generation failed"), 1);
    }
}

TEST(GenerateThumbnail, OnAVideoFile) {
    const fs::path clip =
        test::writeClip(test::makeTempDir("thumb") / "clip.mov", {.width = 64, .height = 48});
    const auto image = thumbnailOf(
        [clip](double) -> Expected<PixelBuffer> {
            return std::unexpected(Error{"Test", 1, "unused"});
        },
        1);
    EXPECT_FALSE(image);
    std::promise<std::optional<PixelBuffer>> promise;
    // This overload takes the file itself and reads a real frame, with no fake source in between.
    generateThumbnail(clip, 0,
                      [&](std::optional<PixelBuffer> frame) { promise.set_value(std::move(frame)); });
    // The future may be taken after the callback has run, since the promise keeps the value.
    const auto frame = promise.get_future().get();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 64);
}

TEST(VideoMetadata, GoldenLines) {
    const fs::path dir = test::makeTempDir("metadata");
    // 15 frames at 30 per second give the 0.50s expected below.
    const fs::path clip = test::writeClip(dir / "clip.mov", {.width = 64, .height = 48, .frames = 15});
    EXPECT_EQ(videoMetadataLines(clip),
              (std::vector<std::string>{"Video loaded:", "Size: 64 x 48", "Duration: 0.50s",
                                        "Frame rate: 30.00 fps", "Codec: avc1", "Pixel format: yuv420p",
                                        "Bit depth: 8-bit", "Color primaries: bt709",
                                        "Transfer function: bt709", "YCbCr matrix: bt709", "HDR: false"}));
    // Untagged colour: the colour lines are left out.
    const fs::path untagged = test::writeClip(dir / "untagged.mov", {.colorTags = ColorTags{}});
    const auto lines = videoMetadataLines(untagged);
    EXPECT_EQ(
        std::ranges::count_if(lines, [](const std::string& l) { return l.starts_with("Color primaries"); }),
        0);
    EXPECT_EQ(lines.back(), "HDR: false");
    // Leaving out the colour lines does not move the earlier ones, so the codec is still at index
    // 4.
    EXPECT_EQ(lines[4], "Codec: avc1");

    std::ofstream(dir / "audio.wav") << "not a video";
    EXPECT_EQ(videoMetadataLines(dir / "audio.wav"),
              (std::vector<std::string>{"Video metadata: No video track found"}));
    EXPECT_EQ(describeLines({"Video loaded:", "HDR: true"}), R"(["Video loaded:", "HDR: true"])");

    test::LogCapture log;
    logVideoMetadata(clip);
    // The log holds the lines in the bracketed, quoted form of describeLines; matching its start
    // is enough to find the entry.
    EXPECT_EQ(log.count(R"(["Video loaded:", "Size: 64 x 48", )"), 1);
}

TEST(MediaFileChecks, VideoNamesSizesAndThePreviewPhotoPlace) {
    for (const char* video : {"a.MOV", "a.mp4", "a.m4v", "a.avi", "a.mkv", "a.WEBM", "a.mts", "a.mpg"})
        EXPECT_TRUE(isVideoFile(video)) << video;
    // A name without an extension, or ending in a bare dot, is not a video.
    for (const char* other : {"a.heic", "a.txt", "a", "a.jpg", "movie."})
        EXPECT_FALSE(isVideoFile(other)) << other;

    const fs::path dir = test::makeTempDir("sizes");
    std::ofstream(dir / "five.bin") << "12345";
    EXPECT_EQ(fileSize(dir / "five.bin"), 5);
    EXPECT_FALSE(fileSize(dir / "missing.bin"));

    const auto preview = uploadedPreviewImageURL();
    ASSERT_TRUE(preview);
    EXPECT_EQ(*preview, test::testHome() / "Documents" / "UserThumbnails" / "uploaded.jpg");
    // Asking for the address creates nothing; the folder is still absent afterwards.
    EXPECT_FALSE(fs::exists(preview->parent_path()));
    EXPECT_EQ(uploadedPreviewImageURL(), preview);
}

} // namespace
} // namespace velisto
