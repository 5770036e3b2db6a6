/*
 * Checks the video frame reader and the still-image generator against small generated clips in
 * which the grey level of a picture tells its frame number. Two files are written once for the
 * whole suite: an HEVC clip of ten frames, and a two-frame clip stored 64 x 32 with a 90 degree
 * turn. The tests open one, seek and read, and mostly judge pixels or sizes as well as times. A
 * read gives two answers, the outer value for success and the inner one for a frame being there,
 * so both are tested before a buffer is used.
 */
#include "MediaTestClips.h"

#include "Platform/Media/ImageGenerator.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoFrameReader.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

class VideoFrameReaderTest : public testing::Test {
protected:
    // Runs once, before the suite's first test, so the tests share these files and must not change
    // them.
    static void SetUpTestSuite() {
        s_dir = new std::filesystem::path(test::makeTempDir("reader"));
        test::writeClip(*s_dir / "hevc.mp4", test::clipSettings(VideoCodec::HEVC, ContainerFormat::MP4));
        // Two frames at 10 per second, so the times are 0 and 0.1; turned upright, the 64 x 32
        // pictures become 32 x 64.
        auto rotated = test::clipSettings(VideoCodec::H264, ContainerFormat::MOV, 64, 32);
        rotated.rotationDegrees = 90;
        test::writeClip(*s_dir / "rotated.mov", rotated, 2);
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::filesystem::path* s_dir;
};
std::filesystem::path* VideoFrameReaderTest::s_dir = nullptr;

TEST_F(VideoFrameReaderTest, ExactSeekLandsOnTheFrameShownAtThatTime) {
    auto reader = VideoFrameReader::open(*s_dir / "hevc.mp4");
    ASSERT_TRUE(reader) << reader.error().detail;
    // The only key frame is frame 0: every exact seek decodes forward from it.
    struct Case {
        double time;
        int frame;
    };
    // Frames last 0.1 s, so 0.35 falls in frame 3 (0.3 to 0.4) and 0.75 in frame 7. Times outside
    // the clip are held to its ends: 5.0 gives frame 9 and -1.0 frame 0. One reader serves the
    // whole list, which goes back as well as forward, as from 0.9 to 0.35.
    for (const Case c : {Case{0.0, 0}, Case{0.3, 3}, Case{0.75, 7}, Case{0.9, 9}, Case{0.35, 3}, Case{0.1, 1},
                         Case{5.0, 9}, Case{-1.0, 0}}) {
        ASSERT_TRUE(reader->seek(c.time)) << c.time;
        auto frame = reader->readFrame();
        ASSERT_TRUE(frame && *frame) << c.time;
        EXPECT_EQ(test::frameIndexForLevel(test::meanLevel((*frame)->buffer)), c.frame) << c.time;
        // Reading on continues with the following frame.
        if (c.frame < 9) {
            auto next = reader->readFrame();
            ASSERT_TRUE(next && *next);
            EXPECT_EQ(test::frameIndexForLevel(test::meanLevel((*next)->buffer)), c.frame + 1) << c.time;
        }
    }
}

TEST_F(VideoFrameReaderTest, FastSeekTakesTheKeyFrameBefore) {
    auto reader = VideoFrameReader::open(*s_dir / "hevc.mp4");
    ASSERT_TRUE(reader);
    ASSERT_TRUE(reader->seek(0.6, SeekTolerance::fast()));
    auto frame = reader->readFrame();
    ASSERT_TRUE(frame && *frame);
    EXPECT_EQ((*frame)->time, 0.0);
    // A tolerance that reaches back to a decoded frame stops there.
    ASSERT_TRUE(reader->seek(0.6, {0.25, 0.25}));
    frame = reader->readFrame();
    ASSERT_TRUE(frame && *frame);
    // The window opens at 0.6 - 0.25 = 0.35, and the first frame inside it is frame 4 at 0.4.
    EXPECT_NEAR((*frame)->time, 0.4, 1e-6);
}

TEST_F(VideoFrameReaderTest, ProducesEachPixelFormatAndTurnsFramesUpright) {
    struct Case {
        PixelFormat format;
        int expectedLevel; // luma or grey of frame 0 in that format's scale
    };
    for (auto format : {PixelFormat::RGBA8, PixelFormat::BGRA8, PixelFormat::RGBA16, PixelFormat::NV12,
                        PixelFormat::P010}) {
        auto reader = VideoFrameReader::open(*s_dir / "hevc.mp4", {format});
        ASSERT_TRUE(reader);
        auto frame = reader->readFrame();
        ASSERT_TRUE(frame && *frame);
        const PixelBuffer& b = (*frame)->buffer;
        EXPECT_EQ(b.format(), format);
        EXPECT_EQ(b.width(), 64);
        EXPECT_EQ(b.colorSpace(), ColorSpaceId::Rec709);
        // A far corner pixel: grey 20 of frame 0 in each format's scale.
        double value = 0;
        switch (format) {
        case PixelFormat::RGBA16:
            // 65535 / 255 = 257, so this brings a 16-bit sample to the 8-bit scale.
            value = b.row<std::uint16_t>(60)[4 * 60] / 257.0;
            break;
        case PixelFormat::NV12:
            // Video-range luma runs from 16 to 235, 219 steps for 255 grey levels: grey 20 is
            // stored as 33, and (33 - 16) * 255 / 219 gives 19.8.
            value = (b.row<std::uint8_t>(60)[60] - 16) * 255.0 / 219.0;
            break;
        case PixelFormat::P010:
            // The ten bits sit at the top of the 16-bit word: the shift drops the six low bits,
            // and the division by 4 leads to the 8-bit luma scale.
            value = ((b.row<std::uint16_t>(60)[60] >> 6) / 4.0 - 16) * 255.0 / 219.0;
            break;
        default:
            // Byte 0 is red in one layout and blue in the other; in a grey picture they are equal.
            value = b.row<std::uint8_t>(60)[4 * 60];
            break;
        }
        EXPECT_NEAR(value, test::frameLevel(0), 4) << static_cast<int>(format);
    }
    EXPECT_FALSE(VideoFrameReader::open(*s_dir / "hevc.mp4", {PixelFormat::RGBAFloat}));

    auto upright =
        VideoFrameReader::open(*s_dir / "rotated.mov", {PixelFormat::RGBA8, FrameOrientation::Upright});
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->outputWidth(), 32);
    EXPECT_EQ(upright->outputHeight(), 64);
    auto frame = upright->readFrame();
    ASSERT_TRUE(frame && *frame);
    EXPECT_EQ((*frame)->buffer.width(), 32);
    EXPECT_EQ((*frame)->buffer.height(), 64);
    // Turned clockwise, the stored top-left marker is at the top right.
    EXPECT_GT(test::levelAt((*frame)->buffer, 28, 4), 200);
    EXPECT_LT(test::levelAt((*frame)->buffer, 4, 4), 100);
}

TEST_F(VideoFrameReaderTest, ANewDownscaleBoxSizesTheFramesReadAfterIt) {
    auto reader =
        VideoFrameReader::open(*s_dir / "rotated.mov", {PixelFormat::RGBA8, FrameOrientation::Upright});
    ASSERT_TRUE(reader);
    auto full = reader->readFrame();
    ASSERT_TRUE(full && *full);
    EXPECT_EQ((*full)->buffer.width(), 32);
    reader->setMaximumSize(0, 16); // the upright 32 x 64, its height bound
    // The box bounds the turned picture: 64 lines into 16 is a quarter, and 32 / 4 = 8. Bounding
    // the stored 64 x 32 instead would give 32 x 16 before the turn.
    EXPECT_EQ(reader->outputWidth(), 8);
    EXPECT_EQ(reader->outputHeight(), 16);
    auto small = reader->readFrame();
    ASSERT_TRUE(small && *small);
    EXPECT_EQ((*small)->buffer.width(), 8);
    EXPECT_EQ((*small)->buffer.height(), 16);
    // Still upright: the marker of the stored top left is at the top right.
    EXPECT_GT(test::levelAt((*small)->buffer, 6, 1), 200);
    EXPECT_LT(test::levelAt((*small)->buffer, 1, 1), 100);
    reader->setMaximumSize(0, 0);
    // Both frames of the clip have been read, so without the seek the next read would find none.
    ASSERT_TRUE(reader->seek(0));
    auto again = reader->readFrame();
    ASSERT_TRUE(again && *again);
    EXPECT_EQ((*again)->buffer.width(), 32);
}

TEST_F(VideoFrameReaderTest, StillFramesAndThumbnails) {
    auto still = copyStillFrame(*s_dir / "hevc.mp4", 0.5);
    ASSERT_TRUE(still) << still.error().detail;
    EXPECT_EQ(test::frameIndexForLevel(test::meanLevel(still->image)), 5);
    EXPECT_NEAR(still->actualTime, 0.5, 1e-6);

    ImageGeneratorOptions thumb;
    thumb.maximumWidth = 20;
    thumb.maximumHeight = 20;
    auto generator = ImageGenerator::open(*s_dir / "rotated.mov", thumb);
    ASSERT_TRUE(generator);
    auto image = generator->copyImage(0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->image.width(), 10); // 32 x 64 upright, fitted into 20 x 20
    EXPECT_EQ(image->image.height(), 20);
    auto past = generator->copyImage(99); // past the end: the last frame
    ASSERT_TRUE(past);
    EXPECT_NEAR(past->actualTime, 0.1, 1e-6);
    // A reader's seek takes -1 as the start of the clip, but the generator refuses a negative
    // time.
    auto invalid = generator->copyImage(-1);
    ASSERT_FALSE(invalid);
    EXPECT_TRUE(isMediaError(invalid.error(), MediaErrorCode::InvalidSettings));
}

} // namespace
} // namespace velisto
