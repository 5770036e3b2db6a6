/*
 * Checks that colour codes which FFmpeg does not name are read as unspecified and do not reach the
 * rest of the program as enum values. One test feeds raw numbers straight into codec parameters;
 * the other patches them into the frame headers of a real ProRes clip and follows them through
 * probing, metadata lines and decoding.
 */
#include "MediaTestClips.h"

#include "Platform/Media/AssetAdditions.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/FfmpegSupport.h"
#include "Platform/Media/VideoFrameReader.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace velisto::ffmpeg {
namespace {

// avcodec_parameters_free takes the address of a pointer and clears it; here that is the local
// copy p, so the unique_ptr itself is not touched.
struct ParametersDeleter {
    void operator()(AVCodecParameters* p) const { avcodec_parameters_free(&p); }
};

// What a decoder leaves in a stream's parameters: the bytes of a header,
// stored into the enum fields as they come.
template <class Enum>
void storeRaw(Enum& field, int value) {
    // Copies the bytes so that no out-of-range number is converted to the enum type. The enum must
    // be as large as int, or the copy would run past the field.
    std::memcpy(&field, &value, sizeof value);
}

TEST(ClipColourValues, OnlyNamedValuesBecomeEnumsTheRestReadAsUnspecified) {
    struct Case {
        const char* name;
        int primaries, transfer, matrix, range;
        StreamColors expected;
    };
    // In the rows that expect {}, none of the four numbers is a usable value, so a single one
    // getting through fails the row. Zero is no general mark for a missing value: it is reserved
    // for primaries and transfer but means RGB for the matrix.
    const Case cases[] = {
        {"a damaged ProRes header", 255, 91, 200, 7, {}},
        {"negative", -1, -1, -1, -1, {}},
        {"one past the last", AVCOL_PRI_NB, AVCOL_TRC_NB, AVCOL_SPC_NB, AVCOL_RANGE_NB, {}},
        {"gaps in the numbering", 13, 3, 3, 0, {}},
        {"reserved codes", AVCOL_PRI_RESERVED0, AVCOL_TRC_RESERVED0, AVCOL_SPC_RESERVED, 0, {}},
        {"BT.709", 1, 1, 1, 1, {AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG}},
        {"the last named ones",
         AVCOL_PRI_EBU3213,
         AVCOL_TRC_ARIB_STD_B67,
         AVCOL_SPC_ICTCP,
         AVCOL_RANGE_JPEG,
         {AVCOL_PRI_EBU3213, AVCOL_TRC_ARIB_STD_B67, AVCOL_SPC_ICTCP, AVCOL_RANGE_JPEG}},
        {"RGB, whose code is 0",
         AVCOL_PRI_BT2020,
         AVCOL_TRC_SMPTE2084,
         AVCOL_SPC_RGB,
         AVCOL_RANGE_JPEG,
         {AVCOL_PRI_BT2020, AVCOL_TRC_SMPTE2084, AVCOL_SPC_RGB, AVCOL_RANGE_JPEG}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AVCodecParameters, ParametersDeleter> par(avcodec_parameters_alloc());
        storeRaw(par->color_primaries, c.primaries);
        storeRaw(par->color_trc, c.transfer);
        storeRaw(par->color_space, c.matrix);
        storeRaw(par->color_range, c.range);
        EXPECT_EQ(streamColorsOf(par.get()), c.expected);
        if (c.expected == StreamColors{})
            EXPECT_EQ(colorTagsOf(par.get()), ColorTags{});
    }
}

// A ProRes clip whose frame headers carry primaries 255, transfer 91 and
// matrix 200 (each frame's header patched in place): it probes as
// unspecified, describes no colour and still decodes.
TEST(ClipColourValues, AProResClipWithOutOfRangeColoursReadsAsUnspecified) {
    const auto path = test::makeTempDir("prores-colours") / "clip.mov";
    test::writeClip(path, test::clipSettings(VideoCodec::ProRes422, ContainerFormat::MOV));
    std::string bytes;
    {
        // The inner block closes this stream before the same path is rewritten below.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Each frame: its size, "icpf", then its header, whose bytes 14-16 are
    // the primaries, transfer and matrix.
    int patched = 0;
    for (auto at = bytes.find("icpf"); at != std::string::npos; at = bytes.find("icpf", at + 4)) {
        // The highest byte written is at + 20. With a tag at 100, the header starts at 104 and
        // bytes 118 to 120 are patched.
        ASSERT_LT(at + 4 + 16, bytes.size());
        bytes[at + 4 + 14] = static_cast<char>(255);
        bytes[at + 4 + 15] = static_cast<char>(91);
        bytes[at + 4 + 16] = static_cast<char>(200);
        ++patched;
    }
    // A chance match in the picture data or a missed frame would make the count differ.
    ASSERT_EQ(patched, test::kClipFrames);
    // The patched bytes replace others one for one, so the offsets in the container still hold.
    // The temporary stream closes at the end of the statement, before the file is probed.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    const auto info = probeAsset(path);
    ASSERT_TRUE(info) << info.error().detail;
    ASSERT_EQ(info->videoTracks.size(), 1u);
    EXPECT_EQ(info->videoTracks.front().colorTags, ColorTags{});
    for (const std::string& line : videoMetadataLines(path)) {
        EXPECT_FALSE(line.starts_with("Color primaries")) << line;
        EXPECT_FALSE(line.starts_with("Transfer function")) << line;
        EXPECT_FALSE(line.starts_with("YCbCr matrix")) << line;
    }
    auto reader = VideoFrameReader::open(path);
    ASSERT_TRUE(reader) << reader.error().detail;
    int frames = 0;
    // An error ends the loop just as the end of the stream does, so the count below is what shows
    // that each frame was decoded.
    while (auto frame = reader->readFrame()) {
        if (!*frame)
            break;
        ++frames;
    }
    EXPECT_EQ(frames, test::kClipFrames);
}

} // namespace
} // namespace velisto::ffmpeg
