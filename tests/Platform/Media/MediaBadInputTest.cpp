#include "MediaTestClips.h"

#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/AudioSampleReader.h"
#include "Platform/Media/ExportSession.h"
#include "Platform/Media/ImageGenerator.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoFrameReader.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace velisto {
namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class MediaBadInput : public testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempDir("bad");
        good = test::writeClip(dir / "good.mp4", test::clipSettings(VideoCodec::H264, ContainerFormat::MP4));
    }
    std::filesystem::path dir, good;
};

TEST_F(MediaBadInput, UnreadableFilesFailWithClearErrors) {
    writeAll(dir / "garbage.mp4", std::string(4096, '\x5a'));
    writeAll(dir / "empty.mov", "");
    auto movSettings = test::clipSettings(VideoCodec::H264, ContainerFormat::MOV);
    test::writeClip(dir / "index-last.mov", movSettings); // MOV keeps its index at the end
    const std::string mov = readAll(dir / "index-last.mov");
    writeAll(dir / "cut.mov", mov.substr(0, mov.size() / 3));

    struct Case {
        std::filesystem::path file;
        MediaErrorCode code;
    };
    for (const Case& c : {Case{dir / "missing.mp4", MediaErrorCode::FileNotFound},
                          Case{dir / "garbage.mp4", MediaErrorCode::OpenFailed},
                          Case{dir / "empty.mov", MediaErrorCode::OpenFailed},
                          Case{dir / "cut.mov", MediaErrorCode::OpenFailed}}) {
        auto info = probeAsset(c.file);
        ASSERT_FALSE(info) << c.file;
        EXPECT_TRUE(isMediaError(info.error(), c.code)) << c.file << ": " << info.error().detail;
        EXPECT_FALSE(info.error().description.empty());
        EXPECT_FALSE(VideoFrameReader::open(c.file)) << c.file;
        EXPECT_FALSE(AudioSampleReader::open(c.file)) << c.file;
        EXPECT_FALSE(copyStillFrame(c.file, 0)) << c.file;
    }
}

TEST_F(MediaBadInput, TruncatedDataIsNeverPassedOffAsAWholeExport) {
    // MP4 is written index first, so a cut file opens but its frames run out.
    const std::string bytes = readAll(good);
    writeAll(dir / "truncated.mp4", bytes.substr(0, bytes.size() * 6 / 10));
    auto info = probeAsset(dir / "truncated.mp4");
    ASSERT_TRUE(info);
    ExportSettings settings;
    settings.codec = VideoCodec::H264;
    settings.encoderPreset = "ultrafast";
    ExportSession session(dir / "truncated.mp4", dir / "out.mp4", settings);
    auto rc = session.run();
    ASSERT_FALSE(rc);
    EXPECT_TRUE(isMediaError(rc.error(), MediaErrorCode::DecodeFailed)) << rc.error().detail;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.mp4"));

    // Damaged packets in the middle: decoding goes on or fails, but never crashes.
    std::string damaged = bytes;
    for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 200 && i < damaged.size(); ++i)
        damaged[i] = static_cast<char>(i * 31);
    writeAll(dir / "damaged.mp4", damaged);
    if (auto reader = VideoFrameReader::open(dir / "damaged.mp4")) {
        for (int i = 0; i < 20; ++i) {
            auto frame = reader->readFrame();
            if (!frame || !*frame)
                break;
        }
    }
}

// A small ProRes clip whose container and frame headers are patched to
// claim 16000 x 16000 frames: decoding it as it stands would take over a
// gigabyte per frame. It is refused before the decoder allocates any.
TEST_F(MediaBadInput, FramesBeyondTheBudgetFailBeforeDecoding) {
    const auto clip = test::writeClip(dir / "small.mov",
                                      test::clipSettings(VideoCodec::ProRes422, ContainerFormat::MOV), 2);
    std::string bytes = readAll(clip);
    const auto put16 = [&](std::size_t at, int value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value & 0xFF);
    };
    const int claimed = 16000;
    // The track header's width and height (16.16 fixed point) end the box.
    const auto tkhd = bytes.find("tkhd");
    ASSERT_NE(tkhd, std::string::npos);
    put16(tkhd + 80, claimed);
    put16(tkhd + 84, claimed);
    // The sample description's width and height.
    for (const char* entry : {"apcn", "apch", "apcs", "apco", "ap4h"}) {
        if (const auto at = bytes.find(entry, bytes.find("stsd")); at != std::string::npos) {
            put16(at + 28, claimed);
            put16(at + 30, claimed);
        }
    }
    // Each frame header: "icpf", header size, version, creator, width, height.
    for (auto at = bytes.find("icpf"); at != std::string::npos; at = bytes.find("icpf", at + 4)) {
        put16(at + 12, claimed);
        put16(at + 14, claimed);
    }
    writeAll(dir / "huge.mov", bytes);

    auto reader = VideoFrameReader::open(dir / "huge.mov");
    Expected<std::optional<VideoFrame>> frame =
        reader ? reader->readFrame() : Expected<std::optional<VideoFrame>>(std::unexpected(reader.error()));
    ASSERT_FALSE(frame);
    EXPECT_TRUE(isMediaError(frame.error(), MediaErrorCode::FrameTooLarge)) << frame.error().detail;
    EXPECT_FALSE(copyStillFrame(dir / "huge.mov", 0));
}

TEST_F(MediaBadInput, AudioOnlyAndUnknownCodecs) {
    test::writeWav(dir / "sound.wav", std::vector<float>(800, 0.2f));
    auto info = probeAsset(dir / "sound.wav");
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->hasVideo());
    ASSERT_EQ(info->audioTracks.size(), 1u);
    EXPECT_NEAR(info->duration, 0.1, 1e-3);
    auto reader = VideoFrameReader::open(dir / "sound.wav");
    ASSERT_FALSE(reader);
    EXPECT_TRUE(isMediaError(reader.error(), MediaErrorCode::NoVideoTrack));
    auto still = copyStillFrame(dir / "sound.wav", 0);
    ASSERT_FALSE(still);
    EXPECT_TRUE(isMediaError(still.error(), MediaErrorCode::NoVideoTrack));

    // A track whose sample entry names a codec nobody knows.
    std::string bytes = readAll(good);
    const auto at = bytes.find("avc1", bytes.find("stsd")); // the sample entry, not the brand list
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 4, "zq9x");
    writeAll(dir / "unknown.mp4", bytes);
    auto unknown = VideoFrameReader::open(dir / "unknown.mp4");
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(isMediaError(unknown.error(), MediaErrorCode::UnsupportedCodec)) << unknown.error().detail;
}

} // namespace
} // namespace velisto
