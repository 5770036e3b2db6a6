/*
 * Checks the text forms of locations and dates, the engine colour space chosen for a set of video
 * colour tags, and the clockwise rotation of a two-plane pixel buffer. The parsers give an empty
 * result for malformed text rather than a partly filled value, so the cases compare a whole result
 * or expect none. The tests share no state and need no media file.
 */
#include "Platform/Media/MediaTypes.h"
#include "Platform/Media/FrameRotation.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(MediaTypes, Iso6709RoundTripsAndRejectsMalformedText) {
    // Latitude is padded to two whole digits and longitude to three, so 2.29448 is written as
    // +002.29448; the altitude 35 becomes +35.00.
    EXPECT_EQ(formatIso6709({48.85837, 2.29448, 35}), "+48.85837+002.29448+35.00/");
    EXPECT_EQ(formatIso6709({-33.5, -70.25, -4}), "-33.50000-070.25000-4.00/");
    EXPECT_EQ(parseIso6709("+48.85837+002.29448+35.00/"), (GeoLocation{48.85837, 2.29448, 35}));
    EXPECT_EQ(parseIso6709("+37.3318-122.0312/"), (GeoLocation{37.3318, -122.0312, 0}));
    // Among these, 95 lies beyond the latitude range, "+48.8" has no longitude, and "+-1+2/" has a
    // sign with no digits before the next one.
    for (const char* bad : {"", "48.8+2.2/", "+95.0+002.0/", "+48.8", "+48.8+2.2x", "+-1+2/"})
        EXPECT_FALSE(parseIso6709(bad)) << bad;
}

// The fields are cut at the signs; white space around the text is ignored
// and an altitude that is no number reads as 0.
TEST(MediaTypes, Iso6709CutsItsFieldsAtTheSigns) {
    // The altitude field is read as a whole: "+010.000CRSWGS_84" is not a number, so it gives 0
    // and not 10.
    const struct {
        const char* text;
        GeoLocation location;
    } cases[] = {
        {"  +37.3318-122.0312/\n", {37.3318, -122.0312, 0}},
        {"+37.3318-122.0312", {37.3318, -122.0312, 0}},
        {"+37.3318-122.0312+abc/", {37.3318, -122.0312, 0}},
        {"+37.3318-122.0312+010.000CRSWGS_84/", {37.3318, -122.0312, 0}},
        {"-33.5-070.25-4/", {-33.5, -70.25, -4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIso6709(c.text), c.location) << c.text;
}

TEST(MediaTypes, Iso8601ReadsOffsetsAndFractions) {
    const auto utc = parseIso8601("2024-05-01T10:20:30Z");
    ASSERT_TRUE(utc);
    // Offsets are subtracted to reach UTC: 12:20:30 less two hours, and 05:20:30 plus five, are
    // both 10:20:30. The colon in the offset is optional.
    EXPECT_EQ(parseIso8601("2024-05-01T12:20:30+02:00"), utc);
    EXPECT_EQ(parseIso8601("2024-05-01T05:20:30-0500"), utc);
    EXPECT_EQ(formatIso8601(*utc), "2024-05-01T10:20:30Z");
    EXPECT_EQ(*parseIso8601("2024-05-01T10:20:30.500000Z") - *utc, std::chrono::milliseconds(500));
    for (const char* bad : {"", "2024-13-01T00:00:00Z", "yesterday", "2024-05-01T10:20:30 junk"})
        EXPECT_FALSE(parseIso8601(bad)) << bad;
}

TEST(MediaTypes, HdrTagsMapToTheEngineColourSpaces) {
    EXPECT_TRUE(rec2020HlgColorTags().isHDR());
    EXPECT_FALSE(rec709ColorTags().isHDR());
    EXPECT_EQ(colorSpaceForTags(rec2020HlgColorTags()), ColorSpaceId::Rec2020HLG);
    EXPECT_EQ(colorSpaceForTags({VideoPrimaries::BT2020, VideoTransfer::PQ, VideoMatrix::BT2020}),
              ColorSpaceId::Rec2020PQ);
    // Tags that say nothing fall back to Rec. 709.
    EXPECT_EQ(colorSpaceForTags({}), ColorSpaceId::Rec709);
}

TEST(FrameRotation, TurnsPackedAndBiPlanarBuffersClockwise) {
    // The luma rows are 0 1 2 3 and 10 11 12 13; turned clockwise they become 10 0, 11 1, 12 2 and
    // 13 3.
    auto buffer = PixelBuffer::make(PixelFormat::NV12, 4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            buffer->row<std::uint8_t>(y)[x] = static_cast<std::uint8_t>(10 * y + x);
    buffer->row<std::uint8_t>(0, 1)[0] = 1; // chroma pair of the left block
    buffer->row<std::uint8_t>(0, 1)[1] = 2;
    auto turned = rotateClockwise(*buffer, 90);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->width(), 2);
    EXPECT_EQ(turned->height(), 4);
    EXPECT_EQ(turned->row<std::uint8_t>(0)[0], 10); // bottom-left goes to the top left
    EXPECT_EQ(turned->row<std::uint8_t>(0)[1], 0);
    EXPECT_EQ(turned->row<std::uint8_t>(3)[1], 3);
    EXPECT_EQ(turned->row<std::uint8_t>(0, 1)[0], 1); // the pair moves as one
    EXPECT_EQ(turned->row<std::uint8_t>(0, 1)[1], 2);
    EXPECT_FALSE(rotateClockwise(*buffer, 45));
}

} // namespace
} // namespace velisto
