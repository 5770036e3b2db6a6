#include "ImageTestSupport.h"

#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace velisto {

namespace {

using namespace std::chrono;

sys_seconds utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year(y) / mo / d} + hours(h) + minutes(mi) + seconds(s);
}

// Runs the test in a known device time zone and restores the previous one.
class CaptureDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ"))
            m_previous = tz;
        setenv("TZ", "America/New_York", 1);
        tzset();
    }
    void TearDown() override {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_previous;
};

TEST(ExifOffset, IsNormalisedToTheExtendedForm) {
    const std::pair<std::optional<std::string_view>, std::optional<std::string>> cases[] = {
        {"Z", "+00:00"},       {"+0530", "+05:30"},          {"-05", "-05:00"},
        {"+05:30", "+05:30"},  {" +0100\n", "+01:00"},       {"UTC", "UTC"},
        {"   ", std::nullopt}, {std::nullopt, std::nullopt}, {"+123", "+123"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(normalizeExifOffset(input), expected) << input.value_or("<none>");
}

TEST_F(CaptureDateTest, ReadsDatesWithAndWithoutOffsets) {
    struct Case {
        const char* date;
        std::optional<std::string_view> offset;
        std::optional<CaptureDate> expected;
    };
    const Case cases[] = {
        {"2023:05:01 10:00:00", "Z", CaptureDate{utc(2023, 5, 1, 10, 0, 0), 0}},
        {"2023:05:01 10:00:00", "+0530", CaptureDate{utc(2023, 5, 1, 4, 30, 0), 330}},
        {"2023:05:01 10:00:00", "-05", CaptureDate{utc(2023, 5, 1, 15, 0, 0), -300}},
        {"  2023:05:01 10:00:00 \n", "+05:30", CaptureDate{utc(2023, 5, 1, 4, 30, 0), 330}},
        // No usable offset: read in the device's zone (New York, daylight time).
        {"2023:05:01 10:00:00", "UTC", CaptureDate{utc(2023, 5, 1, 14, 0, 0), std::nullopt}},
        {"2023:05:01 10:00:00", std::nullopt, CaptureDate{utc(2023, 5, 1, 14, 0, 0), std::nullopt}},
        {"2023:01:15 10:00:00", std::nullopt, CaptureDate{utc(2023, 1, 15, 15, 0, 0), std::nullopt}},
        {"   ", "Z", std::nullopt},
        {"0000:00:00 00:00:00", "Z", std::nullopt},
        {"2023-05-01 10:00:00", "Z", std::nullopt},
        {"2023:02:30 10:00:00", "Z", std::nullopt},
        {"2023:05:01 24:00:00", "Z", std::nullopt},
        {"2023:05:01 10:00:60", "Z", std::nullopt},
        {"2023:5:01 10:00:00", "Z", std::nullopt},
        {"2023:05:01 10:00:00x", "Z", std::nullopt},
        // An offset out of range is no offset.
        {"2023:05:01 10:00:00", "+24:00", CaptureDate{utc(2023, 5, 1, 14, 0, 0), std::nullopt}},
        {"2023:05:01 10:00:00", "+05:75", CaptureDate{utc(2023, 5, 1, 14, 0, 0), std::nullopt}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseExifDate(c.date, c.offset), c.expected)
            << c.date << " " << c.offset.value_or("<none>");
}

TEST_F(CaptureDateTest, TriesOriginalThenDigitizedThenTiffDate) {
    ImageMetadata md;
    md.dateTime = "2020:01:01 00:00:00";
    md.offsetTime = "+01:00";
    EXPECT_EQ(captureDate(md), (CaptureDate{utc(2019, 12, 31, 23, 0, 0), 60}));

    md.dateTimeDigitized = "2021:01:01 00:00:00";
    md.offsetTimeDigitized = "+02:00";
    EXPECT_EQ(captureDate(md), (CaptureDate{utc(2020, 12, 31, 22, 0, 0), 120}));

    // DateTimeOriginal with only "OffsetTime" takes that offset...
    md.dateTimeOriginal = "2022:01:01 00:00:00";
    EXPECT_EQ(captureDate(md), (CaptureDate{utc(2021, 12, 31, 23, 0, 0), 60}));
    // ...and "OffsetTimeOriginal", when present, wins over it.
    md.offsetTimeOriginal = "-03:00";
    EXPECT_EQ(captureDate(md), (CaptureDate{utc(2022, 1, 1, 3, 0, 0), -180}));

    // An unreadable original falls through to the next candidate.
    md.dateTimeOriginal = "garbage";
    EXPECT_EQ(captureDate(md), (CaptureDate{utc(2020, 12, 31, 22, 0, 0), 120}));
    EXPECT_EQ(captureDate(ImageMetadata{}), std::nullopt);
}

TEST_F(CaptureDateTest, OfAPhotoComesFromItsExif) {
    for (auto format :
         {ImageFileFormat::JPEG, ImageFileFormat::HEIC, ImageFileFormat::PNG, ImageFileFormat::TIFF}) {
        const auto path =
            test::makeTempDir("exifdate") / (std::string("p.") + std::string(fileExtension(format)));
        ImageMetadata md;
        md.dateTimeOriginal = "2024:02:29 23:59:58";
        md.offsetTimeOriginal = "+0900";
        ASSERT_TRUE(
            writeImage(test::gradient(PixelFormat::RGBA8, 8, 8), path, {.format = format, .metadata = md}));
        EXPECT_EQ(mediaCaptureDate(path), (CaptureDate{utc(2024, 2, 29, 14, 59, 58), 540}))
            << fileExtension(format);
    }
}

TEST_F(CaptureDateTest, OfOtherFilesIsTheirFileDateOrNone) {
    const auto path = test::makeTempDir("filedate") / "clip.mov";
    test::writeBytes(path, "not an image");
    const auto date = mediaCaptureDate(path);
    ASSERT_TRUE(date);
    EXPECT_FALSE(date->utcOffsetMinutes);
    EXPECT_LE(std::chrono::abs(date->time - time_point_cast<seconds>(system_clock::now())), minutes(5));
    EXPECT_EQ(mediaCaptureDate(path.parent_path() / "missing.jpg"), std::nullopt);
}

} // namespace

} // namespace velisto
