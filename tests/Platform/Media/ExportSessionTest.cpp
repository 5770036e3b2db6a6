/*
 * Runs whole exports through ExportSession and judges them by opening the written file again with
 * probeAsset, VideoFrameReader or the ffmpeg program. The fixture writes a short source clip whose
 * frames differ in grey level, and the tests read that level back to tell which frame they hold
 * and whether grade, rotation and order survived. Settings come from one shared helper whose
 * result a test may change. Failed and cancelled exports are judged by their error and by what is
 * left in the fixture's directory.
 */
#include "MediaTestClips.h"

#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/ExportSession.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoFrameReader.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>

namespace velisto {
namespace {

// Works on RGBA16 only and leaves the fourth channel alone. Grey 20 of 255 is 5140 in 16 bits and
// becomes 60395, which is 235 of 255, so an inverted frame reads as 255 minus its level.
PixelBuffer invert(const PixelBuffer& frame) {
    PixelBuffer out = frame.clone();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = out.row<std::uint16_t>(y);
        for (int x = 0; x < out.width(); ++x)
            for (int c = 0; c < 3; ++c)
                row[4 * x + c] = static_cast<std::uint16_t>(65535 - row[4 * x + c]);
    }
    return out;
}

// SetUp builds source.mov anew for each test. A fatal failure there makes GoogleTest skip the test
// body, so the tests can take the clip as given.
class ExportSessionTest : public testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempDir("export");
        auto settings = test::clipSettings(VideoCodec::H264, ContainerFormat::MOV);
        // The frames are appended unturned with a 90 degree rotation beside them, so an export has
        // a turn to apply and the white corner marker shows whether it did.
        settings.rotationDegrees = 90;
        settings.location = GeoLocation{10.5, -20.25, 3};
        settings.creationDate = parseIso8601("2023-01-02T03:04:05Z");
        settings.audio.mode = AudioMode::Samples;
        settings.audio.sampleRate = 48000;
        settings.audio.channels = 1;
        auto writer = VideoWriter::create(dir / "source.mov", settings);
        ASSERT_TRUE(writer);
        // 48000 samples at 48000 Hz in one channel make one second of constant sound.
        ASSERT_TRUE(writer->appendAudio({std::vector<float>(48000, 0.25f)}));
        for (int i = 0; i < test::kClipFrames; ++i)
            ASSERT_TRUE(writer->appendFrame(test::makeClipFrame(i, 64, 64)));
        ASSERT_TRUE(writer->finish());
    }

    // Sets no size, time range, location, date or audio mode. A test that uses it unchanged
    // therefore also checks the defaults: place and date carried over from the source, and sound
    // coded as AAC.
    ExportSettings hevcSettings() const {
        ExportSettings settings;
        settings.codec = VideoCodec::HEVC;
        settings.container = ContainerFormat::MP4;
        settings.encoderPreset = "ultrafast";
        // The ordering test compares two exports made with these settings pixel for pixel, so
        // anything that lets coding vary from run to run would break it.
        settings.decodeThreads = 1;
        settings.encodeThreads = 1;
        return settings;
    }

    // Some tests list this directory to prove that nothing was left behind, so an extra input file
    // placed here must be named in their check.
    std::filesystem::path dir;
};

TEST_F(ExportSessionTest, GradesEveryFrameThroughTheHook) {
    ExportSession session(dir / "source.mov", dir / "graded.mp4", hevcSettings());
    std::vector<double> hookTimes;
    // hookTimes grows without a lock, so this hook must not be registered as concurrent.
    session.setFrameHook([&](const PixelBuffer& frame, double seconds) -> Expected<PixelBuffer> {
        hookTimes.push_back(seconds);
        // The ASSERT_ macros return void and cannot be used in a lambda that returns a value,
        // hence EXPECT_ here.
        EXPECT_EQ(frame.format(), PixelFormat::RGBA16);
        EXPECT_EQ(frame.width(), 64);
        return invert(frame);
    });
    std::vector<double> progress;
    session.setProgressHandler([&](double p) { progress.push_back(p); });
    auto rc = session.run();
    ASSERT_TRUE(rc) << rc.error().description << " / " << rc.error().detail;

    EXPECT_EQ(hookTimes.size(), static_cast<std::size_t>(test::kClipFrames));
    // back() below needs an element, so this check is fatal. is_sorted accepts equal neighbours:
    // progress may stand still but not fall.
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    auto info = probeAsset(dir / "graded.mp4");
    ASSERT_TRUE(info);
    const auto& track = info->videoTracks.front();
    EXPECT_EQ(track.codecName, "hevc");
    EXPECT_EQ(track.rotationDegrees, 0); // written upright
    EXPECT_EQ(track.colorTags, rec709ColorTags());
    EXPECT_EQ(track.frameCount, test::kClipFrames);
    ASSERT_EQ(info->audioTracks.size(), 1u);
    EXPECT_EQ(info->audioTracks[0].codecName, "aac");
    ASSERT_TRUE(info->location);
    EXPECT_NEAR(info->location->latitude, 10.5, 1e-5);
    EXPECT_EQ(info->creationDate, parseIso8601("2023-01-02T03:04:05Z"));

    auto reader = VideoFrameReader::open(dir / "graded.mp4");
    ASSERT_TRUE(reader);
    for (int i = 0; i < test::kClipFrames; ++i) {
        auto frame = reader->readFrame();
        // The outer value is false on an error and the inner one is empty at the end of the
        // stream; either means that a frame is missing.
        ASSERT_TRUE(frame && *frame);
        const PixelBuffer& b = (*frame)->buffer;
        // meanLevel reads the bottom right quarter, clear of the marker at the top right. Frame 0
        // has level 20, so about 235 is expected, with 6 levels of room for lossy coding.
        EXPECT_NEAR(test::meanLevel(b), 255 - test::frameLevel(i), 6) << i;
        // The marker, stored top-left, turned upright to the top right, inverted to black.
        EXPECT_LT(test::levelAt(b, 60, 4), 40) << i;
        // The corner where the marker was stored must now be plain background, 235 for frame 0.
        // Without the turn it would be near 0.
        EXPECT_NEAR(test::levelAt(b, 4, 4), 255 - test::frameLevel(i), 12) << i;
    }
}

TEST_F(ExportSessionTest, ExportsATimeRangeAtAChosenSizeAndReplacesTheLocation) {
    ExportSettings settings = hevcSettings();
    settings.codec = VideoCodec::ProRes4444;
    settings.container = ContainerFormat::MOV;
    // At 10 frames a second the range from 0.3 s to 0.8 s holds frames 3 to 7, which gives the
    // five frames and the first index checked below.
    settings.startTime = 0.3;
    settings.duration = 0.5;
    settings.width = 32;
    settings.height = 32;
    settings.location = GeoLocation{1, 2, 0};
    settings.audio = AudioMode::AAC;
    ExportSession session(dir / "source.mov", dir / "part.mov", settings);
    ASSERT_TRUE(session.run());
    auto info = probeAsset(dir / "part.mov");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->videoTracks[0].width, 32);
    EXPECT_EQ(info->videoTracks[0].frameCount, 5);
    EXPECT_NEAR(info->videoTracks[0].duration, 0.5, 0.02);
    // AAC codes sound in blocks of 1024 samples, about 21 ms at 48000 Hz, so the sound can't be
    // cut as finely as the range asks.
    EXPECT_NEAR(info->audioTracks.at(0).duration, 0.5, 0.05);
    EXPECT_EQ(info->location, (GeoLocation{1, 2, 0}));
    auto reader = VideoFrameReader::open(dir / "part.mov");
    auto first = reader->readFrame();
    ASSERT_TRUE(first && *first);
    // Frame 3 has level 80. Any mean from 70 to just under 90 gives index 3, so small losses from
    // scaling do not matter.
    EXPECT_EQ(test::frameIndexForLevel(test::meanLevel((*first)->buffer)), 3);
}

// Decoded frames of an export, as RGBA16 pixels.
std::vector<std::vector<std::uint16_t>> decodedFrames(const std::filesystem::path& file) {
    VideoReaderOptions options;
    options.format = PixelFormat::RGBA16;
    auto reader = VideoFrameReader::open(file, options);
    EXPECT_TRUE(reader);
    std::vector<std::vector<std::uint16_t>> frames;
    // Nothing in the loop changes reader, so it ends at the break, on the end of the stream or on
    // an error. An error thus shows only as a shorter list, and callers must check the count.
    while (reader) {
        auto frame = reader->readFrame();
        if (!frame || !*frame)
            break;
        const PixelBuffer& b = (*frame)->buffer;
        std::vector<std::uint16_t>& pixels = frames.emplace_back();
        // Each row adds exactly 4 * width values, so only pixels are compared, whatever may lie
        // between rows in memory.
        for (int y = 0; y < b.height(); ++y)
            pixels.insert(pixels.end(), b.row<std::uint16_t>(y), b.row<std::uint16_t>(y) + 4 * b.width());
    }
    return frames;
}

// The Y, Cb and Cr planes of every frame of a 4:2:0 8-bit file, one after
// another, as ffmpeg decodes them.
std::vector<std::uint8_t> rawPlanes(const std::filesystem::path& file) {
    // The raw file goes beside the input under the same stem, bars.mp4 to bars.yuv, so two inputs
    // that differ only in extension would share one.
    const auto raw = std::filesystem::path(file).replace_extension(".yuv");
    EXPECT_TRUE(
        test::runFfmpeg({"-i", file.string(), "-f", "rawvideo", "-pix_fmt", "yuv420p", raw.string()}));
    std::ifstream in(raw, std::ios::binary);
    // If the raw file cannot be opened the result is empty, and chromaPsnr then returns 0, which
    // fails the caller's limit as well.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Peak signal to noise ratio of the Cb and Cr samples of two 4:2:0 files
// of `width` x `height` frames.
double chromaPsnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
                  int height) {
    // For 128 x 72 the luma plane has 9216 bytes and the frame 13824. The 4608 bytes between are
    // Cb and Cr, 64 x 36 each. Width and height must be even for this to hold.
    const std::size_t luma = std::size_t(width) * height;
    const std::size_t frame = luma * 3 / 2;
    EXPECT_EQ(a.size(), b.size());
    double squares = 0;
    std::size_t samples = 0;
    // Counts only frames that are whole in both files and skips the luma at the start of each.
    for (std::size_t start = 0; start + frame <= std::min(a.size(), b.size()); start += frame)
        for (std::size_t i = start + luma; i < start + frame; ++i, ++samples)
            squares += (a[i] - b[i]) * (a[i] - b[i]);
    // The lower bound on squares keeps identical files from dividing by zero; they get a very high
    // finite ratio instead.
    return samples == 0 ? 0 : 10 * std::log10(255.0 * 255.0 * samples / std::max(squares, 1e-9));
}

// An export at the source's size gives the source's chroma back, at hard
// colour edges too, rather than a softened copy: a clip exported again and
// again keeps its colours.
TEST_F(ExportSessionTest, AnExportAtTheSourcesSizeKeepsItsChromaSamples) {
    constexpr int kWidth = 128;
    constexpr int kHeight = 72;
    const auto source = dir / "bars.mp4";
    // The filter converts to BT.709 in limited range and the tags name BT.709 too, so a reader
    // that follows the tags interprets the samples as they were made.
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=s=128x72:r=10:d=0.3", "-vf",
                                 "scale=out_color_matrix=bt709:out_range=tv", "-c:v", "libx264", "-qp", "0",
                                 "-pix_fmt", "yuv420p", "-colorspace", "bt709", "-color_primaries", "bt709",
                                 "-color_trc", "bt709", source.string()}));
    ExportSettings settings = hevcSettings();
    settings.codec = VideoCodec::H264;
    settings.bitRate = 50'000'000; // far more than the pictures need: the coding loses next to nothing
    settings.audio = AudioMode::None;
    ExportSession session(source, dir / "again.mp4", settings);
    ASSERT_TRUE(session.run());
    // 45 dB allows a mean squared error of about 2, an error of roughly 1.4 levels out of 255.
    // Chroma softened at the pattern's hard edges would be much further off.
    EXPECT_GT(chromaPsnr(rawPlanes(source), rawPlanes(dir / "again.mp4"), kWidth, kHeight), 45);
}

TEST_F(ExportSessionTest, FramesGradedSideBySideAreEncodedInTheirOrder) {
    // One frame at a time: the reference.
    ExportSession serial(dir / "source.mov", dir / "serial.mp4", hevcSettings());
    serial.setFrameHook(
        [](const PixelBuffer& frame, double) -> Expected<PixelBuffer> { return invert(frame); });
    ASSERT_TRUE(serial.run());

    // Side by side, the first frame finishing only after the second has:
    // the encoder must still take them in order.
    std::mutex mutex;
    std::condition_variable changed;
    bool secondDone = false;
    bool overlapped = false;
    ExportSession concurrent(dir / "source.mov", dir / "concurrent.mp4", hevcSettings());
    concurrent.setFrameHook(
        [&](const PixelBuffer& frame, double seconds) -> Expected<PixelBuffer> {
            // Rounding absorbs small errors in the time stamp: 0.0999 s at 10 frames a second
            // still gives index 1.
            const int index = static_cast<int>(std::lround(seconds * test::kClipFps));
            // Grading is done before the lock is taken, so the mutex guards only the two flags and
            // does not serialise the work.
            PixelBuffer graded = invert(frame);
            std::unique_lock lock(mutex);
            // wait_for lets go of the mutex while it waits, so frame 1 can get in and set the
            // flag. If frame 1 was there first, the predicate holds at once. If hooks never
            // overlap, the wait ends after 20 seconds with false and the test fails instead of
            // hanging.
            if (index == 0)
                overlapped = changed.wait_for(lock, std::chrono::seconds(20), [&] { return secondDone; });
            if (index == 1) {
                secondDone = true;
                changed.notify_all();
            }
            return graded;
        },
        FrameHookThreading::concurrent);
    ASSERT_TRUE(concurrent.run());
    EXPECT_TRUE(overlapped) << "the second frame was not graded while the first was";

    const auto expected = decodedFrames(dir / "serial.mp4");
    const auto frames = decodedFrames(dir / "concurrent.mp4");
    // Checked against the clip's own count first, since two exports cut short alike would
    // otherwise compare as equal.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(test::kClipFrames));
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(frames[i] == expected[i]) << "frame " << i;
}

TEST_F(ExportSessionTest, ACancelOrAFailingFrameStopsEveryStageAndLeavesNoFile) {
    struct Case {
        const char* name;
        FrameHookThreading threading;
        bool cancel; // else the hook fails
    };
    const Case cases[] = {
        {"cancel, one at a time", FrameHookThreading::oneAtATime, true},
        {"cancel, side by side", FrameHookThreading::concurrent, true},
        {"failure, one at a time", FrameHookThreading::oneAtATime, false},
        {"failure, side by side", FrameHookThreading::concurrent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportSession session(dir / "source.mov", dir / "stopped.mp4", hevcSettings());
        // Atomic because the concurrent cases may call the hook from several threads at once.
        std::atomic<int> frames{0};
        session.setFrameHook(
            [&](const PixelBuffer& frame, double) -> Expected<PixelBuffer> {
                // Each call gets its own number from the increment, so exactly one call acts as
                // the third, even side by side.
                if (++frames != 3)
                    return frame.clone();
                if (!c.cancel)
                    return makeError("Grading", 7, "The grade could not be rendered.");
                // The hook cancels and still returns a good frame, so the run can fail only
                // because of the cancel, not through a hook error.
                session.cancel();
                return frame.clone();
            },
            c.threading);
        auto rc = session.run();
        ASSERT_FALSE(rc);
        if (c.cancel)
            EXPECT_TRUE(isMediaError(rc.error(), MediaErrorCode::Cancelled));
        else
            EXPECT_EQ(rc.error().domain, "Grading");
        // One at a time, the third call is the last. Side by side, the number of calls already
        // begun depends on timing, so only an upper limit can be checked.
        if (c.threading == FrameHookThreading::oneAtATime)
            EXPECT_EQ(frames, 3); // stopped at the next frame
        else
            EXPECT_LT(frames, test::kClipFrames); // only the frames already in flight
        // The cases share one output name and directory, so this runs after each case to tie a
        // leftover, partial or temporary, to the case that made it.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_TRUE(entry.path().filename() == "source.mov") << entry.path();
    }
}

TEST_F(ExportSessionTest, FailuresAreClearAndLeaveNothingBehind) {
    // A hook that fails ends the export with its error.
    ExportSession failing(dir / "source.mov", dir / "failed.mp4", hevcSettings());
    failing.setFrameHook([](const PixelBuffer&, double) -> Expected<PixelBuffer> {
        return makeError("Grading", 7, "The grade could not be rendered.");
    });
    auto rc = failing.run();
    ASSERT_FALSE(rc);
    EXPECT_EQ(rc.error().domain, "Grading");

    // An audio-only file has no video to export.
    test::writeWav(dir / "sound.wav", std::vector<float>(800, 0.1f));
    ExportSession noVideo(dir / "sound.wav", dir / "novideo.mp4", hevcSettings());
    rc = noVideo.run();
    ASSERT_FALSE(rc);
    EXPECT_TRUE(isMediaError(rc.error(), MediaErrorCode::NoVideoTrack));

    // An empty time range has nothing to export.
    ExportSettings empty = hevcSettings();
    // The source holds one second of sound and a short run of frames, so a start at 5 s lies past
    // its end.
    empty.startTime = 5;
    ExportSession pastEnd(dir / "source.mov", dir / "empty.mp4", empty);
    rc = pastEnd.run();
    ASSERT_FALSE(rc);
    EXPECT_TRUE(isMediaError(rc.error(), MediaErrorCode::InvalidDuration));

    // ProRes cannot go into MP4.
    ExportSettings prores = hevcSettings();
    // hevcSettings chooses MP4, so changing the codec alone makes the forbidden pair.
    prores.codec = VideoCodec::ProRes422;
    ExportSession wrongContainer(dir / "source.mov", dir / "prores.mp4", prores);
    rc = wrongContainer.run();
    ASSERT_FALSE(rc);
    EXPECT_TRUE(isMediaError(rc.error(), MediaErrorCode::InvalidSettings));

    // One pass covers all four failed exports; sound.wav is allowed because this test wrote it as
    // an input.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(entry.path().filename() == "source.mov" || entry.path().filename() == "sound.wav")
            << entry.path();
}

} // namespace
} // namespace velisto
