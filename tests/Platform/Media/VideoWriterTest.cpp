/*
 * Writes short clips with the video writer and reads them back, by probing the container and by
 * decoding, to show that the file holds what was set. The usual path is create, append frames and
 * perhaps audio, finish, and then open the file; a writer cancelled or dropped before finish
 * leaves no file to open. One table-driven test covers codecs, containers and colour tags, while
 * the others take a subject each: threads, rounding, metadata, audio, refused settings and
 * unfinished writes. Where frames must be told apart after lossy coding, their grey level does it.
 */
#include "MediaTestClips.h"

#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/AudioSampleReader.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoFrameReader.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace velisto {
namespace {

// One row of the round-trip table. The name serves twice, as the file's name and as the test's
// suffix, so it must be unique and hold only letters, digits and underscores, as GoogleTest asks
// of parameter names. The codec name is what the probe reports, so both ProRes rows expect plain
// prores.
struct CodecCase {
    const char* name;
    VideoCodec codec;
    ContainerFormat container;
    int bitDepth;
    ColorTags tags;
    const char* codecName;
};
// GoogleTest prints a parameter it knows no printer for byte by byte, the
// padding between the fields too, which nothing initialises.
void PrintTo(const CodecCase& c, std::ostream* out) {
    *out << c.name;
}

class WriterRoundTrip : public testing::TestWithParam<CodecCase> {};

TEST_P(WriterRoundTrip, ReadsBackSizeDurationFramesAndColourTags) {
    const CodecCase& c = GetParam();
    auto settings = test::clipSettings(c.codec, c.container);
    settings.bitDepth = c.bitDepth;
    settings.colorTags = c.tags;
    const auto path = test::makeTempDir("writer") /
                      (std::string(c.name) + (c.container == ContainerFormat::MP4 ? ".mp4" : ".mov"));
    test::writeClip(path, settings);

    auto info = probeAsset(path);
    ASSERT_TRUE(info) << info.error().detail;
    ASSERT_EQ(info->videoTracks.size(), 1u);
    const VideoTrackInfo& track = info->videoTracks.front();
    EXPECT_EQ(track.codecName, c.codecName);
    EXPECT_EQ(track.width, 64);
    EXPECT_EQ(track.height, 64);
    EXPECT_NEAR(info->duration, 1.0, 0.02);
    EXPECT_NEAR(track.frameRate, 10.0, 1e-6);
    EXPECT_EQ(track.frameCount, test::kClipFrames);
    EXPECT_EQ(track.colorTags, c.tags);
    // FFmpeg decodes ProRes 4444 at 12 bits.
    EXPECT_EQ(track.bitsPerComponent, c.codec == VideoCodec::ProRes4444 ? 12 : c.bitDepth);
    EXPECT_EQ(info->isHDR(), c.tags.isHDR());
    EXPECT_EQ(track.hasAlpha, c.codec == VideoCodec::ProRes4444);

    auto reader = VideoFrameReader::open(path);
    ASSERT_TRUE(reader) << reader.error().detail;
    int count = 0;
    // A failed read ends this loop just as the end of the clip does, so the count after it is what
    // shows that no frame went missing.
    while (auto frame = reader->readFrame()) {
        if (!*frame)
            break;
        EXPECT_EQ(test::frameIndexForLevel(test::meanLevel((*frame)->buffer)), count);
        EXPECT_NEAR((*frame)->time, count / 10.0, 1e-3);
        ++count;
    }
    EXPECT_EQ(count, test::kClipFrames);
}

// The rows keep to combinations the writer accepts: ProRes in MOV, HLG at 10 bits and not in
// H.264. Their refused counterparts are in the test of invalid settings below.
INSTANTIATE_TEST_SUITE_P(
    EachCodecAndContainer, WriterRoundTrip,
    testing::Values(
        CodecCase{"hevc8", VideoCodec::HEVC, ContainerFormat::MP4, 8, rec709ColorTags(), "hevc"},
        CodecCase{"hevc10hlg", VideoCodec::HEVC, ContainerFormat::MOV, 10, rec2020HlgColorTags(), "hevc"},
        CodecCase{"h264mp4", VideoCodec::H264, ContainerFormat::MP4, 8, rec709ColorTags(), "h264"},
        CodecCase{"h264mov", VideoCodec::H264, ContainerFormat::MOV, 8, rec709ColorTags(), "h264"},
        CodecCase{"prores422", VideoCodec::ProRes422, ContainerFormat::MOV, 10, rec709ColorTags(), "prores"},
        CodecCase{"prores4444", VideoCodec::ProRes4444, ContainerFormat::MOV, 10, rec2020HlgColorTags(),
                  "prores"}),
    [](const auto& info) { return std::string(info.param.name); });

// x264 writes its settings into the stream: a default export must not hold
// the encoder to a fixed handful of threads on a larger machine.
TEST(VideoWriter, LeavesEncoderThreadsToTheMachineByDefault) {
    // hardware_concurrency may return 0 when the count is not known, and that skips the test too.
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 6)
        GTEST_SKIP() << "too few cores to tell a cap from the encoder's own choice";
    // x264 limits its automatic thread count by picture height, so a 64-line picture would keep
    // the number low on any machine.
    auto settings = test::clipSettings(VideoCodec::H264, ContainerFormat::MP4, 256, 256);
    // Takes the value a plain settings object starts with, in place of whatever the clip helper
    // chose, since that default is what is tested.
    settings.threadCount = VideoWriterSettings{}.threadCount;
    const auto path = test::makeTempDir("threads") / "a.mp4";
    test::writeClip(path, settings, 3);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The leading space keeps the search off longer names with the same ending, such as
    // lookahead_threads=.
    const auto at = bytes.find(" threads=");
    ASSERT_NE(at, std::string::npos) << "x264's settings are in the stream";
    // The text searched for is 9 characters long, so the number starts 9 after the match. stoi
    // stops at the first character that is no digit: "12 l" reads as 12.
    EXPECT_GT(std::stoi(bytes.substr(at + 9, 4)), 4);
}

// Busy RGBA16 pictures: every row and column differs, so chroma filters
// reach across any split of the rows.
PixelBuffer busyFrame(int index, int width, int height) {
    auto frame = PixelBuffer::make(PixelFormat::RGBA16, width, height, ColorSpaceId::SRGB);
    EXPECT_TRUE(frame);
    for (int y = 0; y < height; ++y) {
        auto* row = frame->row<std::uint16_t>(y);
        for (int x = 0; x < width; ++x) {
            // The sum fits an int easily (under 20 million at 256 x 144). The product is unsigned,
            // so it wraps instead of overflowing and scatters neighbouring pixels over the whole
            // 32-bit range.
            const std::uint32_t h =
                (static_cast<std::uint32_t>(x * 7919 + y * 104729 + index * 31) * 2654435761u);
            row[4 * x + 0] = static_cast<std::uint16_t>(h >> 16);
            row[4 * x + 1] = static_cast<std::uint16_t>((x * 65535) / width);
            row[4 * x + 2] = static_cast<std::uint16_t>(h & 0xffff);
            row[4 * x + 3] = 65535;
        }
    }
    // The buffer lives inside the result object, so returning it without the move would copy it.
    return std::move(*frame);
}

TEST(VideoWriter, ConversionsSpreadOverThreadsGiveTheSameFrames) {
    // ProRes codes each frame alone, so only the conversions could differ.
    const auto dir = test::makeTempDir("conversion-threads");
    std::vector<std::vector<std::uint16_t>> decoded[2];
    // The same value goes to the writer and to the reader, so the conversion to the coded format
    // and the one back are both compared. Run 0 has one thread; run 1 passes 0 instead of a count.
    const int threads[2] = {1, 0};
    for (int run = 0; run < 2; ++run) {
        auto settings = test::clipSettings(VideoCodec::ProRes422, ContainerFormat::MOV, 256, 144);
        settings.threadCount = threads[run];
        const auto path = dir / (std::to_string(run) + ".mov");
        auto writer = VideoWriter::create(path, settings);
        ASSERT_TRUE(writer);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writer->appendFrame(busyFrame(i, 256, 144)));
        ASSERT_TRUE(writer->finish());
        VideoReaderOptions options;
        options.format = PixelFormat::RGBA16;
        options.conversionThreads = threads[run];
        auto reader = VideoFrameReader::open(path, options);
        ASSERT_TRUE(reader);
        for (;;) {
            auto frame = reader->readFrame();
            // A failed read stops the test here, so the break below is reached at the end of the
            // clip alone.
            ASSERT_TRUE(frame);
            if (!*frame)
                break;
            const PixelBuffer& b = (*frame)->buffer;
            // Samples are gathered row by row, 4 * width from each, so bytes past a row's end, if
            // a buffer has such, stay out of the comparison.
            auto& pixels = decoded[run].emplace_back();
            for (int y = 0; y < b.height(); ++y)
                pixels.insert(pixels.end(), b.row<std::uint16_t>(y), b.row<std::uint16_t>(y) + 4 * b.width());
        }
    }
    ASSERT_EQ(decoded[0].size(), 3u);
    ASSERT_EQ(decoded[1].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(decoded[0][i] == decoded[1][i]) << "frame " << i;
}

// A flat grey between two 8-bit codes, encoded nearly losslessly: pictures
// of an 8-bit source are rounded to one code, finer ones dithered between
// the two codes around it.
TEST(VideoWriter, RoundsEightBitPicturesAndDithersFinerOnes) {
    const auto dir = test::makeTempDir("rounding");
    const struct {
        int pictureBitDepth;
        bool dithered;
    } cases[] = {{8, false}, {10, true}, {16, true}};
    for (const auto& c : cases) {
        auto settings = test::clipSettings(VideoCodec::H264, ContainerFormat::MP4, 64, 64);
        settings.bitRate = 200'000'000;
        // The buffers are RGBA16 in all three cases; this setting alone tells the writer how fine
        // the source was.
        settings.pictureBitDepth = c.pictureBitDepth;
        const auto path = dir / (std::to_string(c.pictureBitDepth) + ".mp4");
        auto writer = VideoWriter::create(path, settings);
        ASSERT_TRUE(writer);
        auto grey = PixelBuffer::make(PixelFormat::RGBA16, 64, 64, ColorSpaceId::SRGB);
        ASSERT_TRUE(grey);
        // 0x8080 is the 8-bit code 128 widened (128 * 257), and 0x60 adds 96 of the 257 steps to
        // the next code, so the grey is about 128.37. As video-range luma that is about 126.25:
        // rounding puts the whole picture at 126, dithering mixes 126 and 127. Every fourth sample
        // is alpha and stays opaque.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64 * 4; ++x)
                grey->row<std::uint16_t>(y)[x] = x % 4 == 3 ? 65535 : 0x8080 + 0x60;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writer->appendFrame(*grey));
        ASSERT_TRUE(writer->finish());
        VideoReaderOptions options;
        options.format = PixelFormat::RGBA8;
        auto reader = VideoFrameReader::open(path, options);
        ASSERT_TRUE(reader);
        auto frame = reader->readFrame();
        ASSERT_TRUE(frame && *frame);
        const PixelBuffer& b = (*frame)->buffer;
        // Starting from the opposite ends, the first pixel sets both. A flat picture leaves them
        // equal, and a second code anywhere makes high exceed low.
        int low = 255, high = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                low = std::min<int>(low, b.row<std::uint8_t>(y)[4 * x + 1]);
                high = std::max<int>(high, b.row<std::uint8_t>(y)[4 * x + 1]);
            }
        EXPECT_EQ(high > low, c.dithered) << c.pictureBitDepth << " bits: green " << low << " to " << high;
    }
}

TEST(VideoWriter, StoresRotationLocationAndCreationDate) {
    for (auto container : {ContainerFormat::MP4, ContainerFormat::MOV}) {
        auto settings = test::clipSettings(VideoCodec::H264, container, 64, 32);
        settings.rotationDegrees = 90;
        settings.location = GeoLocation{48.85837, 2.29448, 35};
        settings.creationDate = parseIso8601("2024-05-01T10:20:30Z");
        const auto path = test::makeTempDir("meta") / (container == ContainerFormat::MP4 ? "a.mp4" : "a.mov");
        test::writeClip(path, settings, 3);
        auto info = probeAsset(path);
        ASSERT_TRUE(info) << info.error().detail;
        const auto& track = info->videoTracks.front();
        EXPECT_EQ(track.rotationDegrees, 90);
        // The stored size stays 64 x 32; the quarter turn swaps the sides for display.
        EXPECT_EQ(track.presentationWidth(), 32);
        EXPECT_EQ(track.presentationHeight(), 64);
        ASSERT_TRUE(info->location);
        EXPECT_NEAR(info->location->latitude, 48.85837, 1e-5);
        EXPECT_NEAR(info->location->longitude, 2.29448, 1e-5);
        EXPECT_NEAR(info->location->altitude, 35, 1e-2);
        // The text form pads degrees to two digits for latitude and three for longitude and writes
        // the signs out: 2.29448 becomes +002.29448.
        EXPECT_EQ(info->metadata[kQuickTimeLocationKey], "+48.85837+002.29448+35.00/");
        EXPECT_EQ(info->creationDate, parseIso8601("2024-05-01T10:20:30Z"));
    }
}

TEST(VideoWriter, WritesAacFromSamplesAndPassesAudioThrough) {
    auto settings = test::clipSettings(VideoCodec::H264, ContainerFormat::MP4);
    settings.audio.mode = AudioMode::Samples;
    settings.audio.sampleRate = 48000;
    settings.audio.channels = 2;
    const auto dir = test::makeTempDir("audio");
    auto writer = VideoWriter::create(dir / "tone.mp4", settings);
    ASSERT_TRUE(writer) << writer.error().detail;
    // One vector per channel, each of 48000 samples, which is one second at the set rate and as
    // long as the ten frames.
    std::vector<std::vector<float>> tone(2, std::vector<float>(48000));
    for (int i = 0; i < 48000; ++i)
        tone[0][i] = tone[1][i] = 0.5f * std::sin(2 * M_PI * 440 * i / 48000.0);
    ASSERT_TRUE(writer->appendAudio(tone));
    for (int i = 0; i < test::kClipFrames; ++i)
        ASSERT_TRUE(writer->appendFrame(test::makeClipFrame(i, 64, 64)));
    ASSERT_TRUE(writer->finish());

    auto info = probeAsset(dir / "tone.mp4");
    ASSERT_TRUE(info);
    ASSERT_EQ(info->audioTracks.size(), 1u);
    EXPECT_EQ(info->audioTracks[0].codecName, "aac");
    EXPECT_EQ(info->audioTracks[0].sampleRate, 48000);
    EXPECT_EQ(info->audioTracks[0].channels, 2);

    // Passing the AAC track through into a MOV keeps its packets.
    auto copy = test::clipSettings(VideoCodec::ProRes422, ContainerFormat::MOV);
    copy.audio.mode = AudioMode::PassThrough;
    copy.audio.source = dir / "tone.mp4";
    test::writeClip(dir / "copy.mov", copy);
    auto reader = AudioSampleReader::open(dir / "copy.mov");
    ASSERT_TRUE(reader) << reader.error().detail;
    EXPECT_EQ(reader->track().codecName, "aac");
    std::size_t samples = 0;
    double peak = 0;
    while (auto chunk = reader->read()) {
        if (!*chunk)
            break;
        samples += (*chunk)->frameCount();
        for (float s : (*chunk)->channels[0])
            peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    // AAC is coded in blocks of 1024 samples, so padding at the ends can change the count; 2048
    // allows for two blocks.
    EXPECT_NEAR(static_cast<double>(samples), 48000, 2048);
    EXPECT_NEAR(peak, 0.5, 0.05);
}

TEST(VideoWriter, RejectsSettingsThatCannotHoldAndLeavesNoFile) {
    struct Case {
        const char* what;
        void (*change)(VideoWriterSettings&);
        MediaErrorCode code = MediaErrorCode::InvalidSettings;
    };
    // Each row changes settings that are otherwise those of an HEVC clip in MP4, a kind the round
    // trip accepts, so the refusal comes from the change. Rows that name no code expect
    // InvalidSettings, the member's default.
    const Case cases[] = {
        {"odd size", [](VideoWriterSettings& s) { s.width = 63; }, MediaErrorCode::InvalidDimensions},
        {"zero size", [](VideoWriterSettings& s) { s.height = 0; }, MediaErrorCode::InvalidDimensions},
        {"PCM in MP4",
         [](VideoWriterSettings& s) {
             // A source is named so that the refusal cannot be the one for a missing source, which
             // the last row tests.
             s.audio.mode = AudioMode::PCM;
             s.audio.source = "source.mov";
         }},
        {"zero frame rate", [](VideoWriterSettings& s) { s.frameRateNumerator = 0; }},
        {"ProRes in MP4", [](VideoWriterSettings& s) { s.codec = VideoCodec::ProRes422; }},
        {"HDR in H.264",
         [](VideoWriterSettings& s) {
             s.codec = VideoCodec::H264;
             s.colorTags = rec2020HlgColorTags();
         }},
        {"HDR at 8 bits", [](VideoWriterSettings& s) { s.colorTags = rec2020HlgColorTags(); }},
        {"12-bit HEVC", [](VideoWriterSettings& s) { s.bitDepth = 12; }},
        {"audio without source", [](VideoWriterSettings& s) { s.audio.mode = AudioMode::PassThrough; }},
    };
    const auto dir = test::makeTempDir("invalid");
    for (const Case& c : cases) {
        auto settings = test::clipSettings(VideoCodec::HEVC, ContainerFormat::MP4);
        c.change(settings);
        auto writer = VideoWriter::create(dir / "out.mp4", settings);
        ASSERT_FALSE(writer) << c.what;
        EXPECT_TRUE(isMediaError(writer.error(), c.code)) << c.what;
        EXPECT_FALSE(writer.error().description.empty());
    }
    // Checked once after all rows: nine refusals under one file name must not have left even an
    // empty file.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(VideoWriter, CancelledOrEmptyWritesLeaveNothingBehind) {
    const auto dir = test::makeTempDir("cancel");
    const auto settings = test::clipSettings(VideoCodec::H264, ContainerFormat::MP4);
    {
        // The block ends the writer's life before the folder is checked, so clean-up done by its
        // destructor counts.
        auto writer = VideoWriter::create(dir / "a.mp4", settings);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->appendFrame(test::makeClipFrame(0, 64, 64)));
        writer->cancel();
    }
    {
        auto writer = VideoWriter::create(dir / "b.mp4", settings);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->appendFrame(test::makeClipFrame(0, 64, 64)));
    } // abandoned without finish()
    {
        auto writer = VideoWriter::create(dir / "c.mp4", settings);
        ASSERT_TRUE(writer);
        auto rc = writer->finish();
        ASSERT_FALSE(rc);
        EXPECT_TRUE(isMediaError(rc.error(), MediaErrorCode::InvalidDuration));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

} // namespace
} // namespace velisto
