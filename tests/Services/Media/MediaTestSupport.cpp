/*
 * Writes the small stills and clips that the media tests use as input, all made from buffers of a
 * single colour. The helpers that write files return the path they were given, so a call can be
 * nested in a test. They report failures with EXPECT, because ASSERT cannot be used in a function
 * that returns a value, so a test goes on after a failed write.
 */
#include "MediaTestSupport.h"

#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/VideoWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace velisto::test {

// Colour values are meant to be 0 to 255; the cast keeps only the low eight bits, so 256 would
// become 0.
PixelBuffer solidPixels(int width, int height, int r, int g, int b) {
    PixelBuffer buffer = *PixelBuffer::make(PixelFormat::RGBA8, width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x + 0] = static_cast<std::uint8_t>(r);
            row[4 * x + 1] = static_cast<std::uint8_t>(g);
            row[4 * x + 2] = static_cast<std::uint8_t>(b);
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

std::filesystem::path writeStill(const std::filesystem::path& path, int width, int height,
                                 const ImageMetadata& metadata) {
    std::string ext = path.extension().string();
    // Makes ".JPG" and ".jpg" equal for the choice below. The cast to unsigned char is needed
    // because tolower is undefined for negative values.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ImageWriteOptions options;
    // Any extension not listed, or none, gives a JPEG.
    options.format = ext == ".png"    ? ImageFileFormat::PNG
                     : ext == ".heic" ? ImageFileFormat::HEIC
                     : ext == ".tif"  ? ImageFileFormat::TIFF
                                      : ImageFileFormat::JPEG;
    options.metadata = metadata;
    auto written = writeImage(solidPixels(width, height, 200, 120, 40), path, options);
    EXPECT_TRUE(written.has_value()) << (written ? "" : written.error().detail);
    return path;
}

std::filesystem::path writeClip(const std::filesystem::path& path, const ClipOptions& options) {
    VideoWriterSettings settings;
    settings.codec = options.codec;
    settings.container = options.container;
    settings.width = options.width;
    settings.height = options.height;
    settings.encoderPreset = "ultrafast";
    settings.threadCount = 1;
    settings.location = options.location;
    settings.creationDate = options.creationDate;
    settings.colorTags = options.colorTags;
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer.has_value()) << (writer ? "" : writer.error().detail);
    // Without a writer there is nothing to append to, so it stops after the recorded failure.
    if (!writer)
        return path;
    // Red rises by 20 a frame so that neighbouring frames differ: the default six run from 40 to
    // 140. In longer clips it wraps in solidPixels, and frame 11 has 260, stored as 4.
    for (int i = 0; i < options.frames; ++i)
        EXPECT_TRUE(writer->appendFrame(solidPixels(options.width, options.height, 40 + 20 * i, 90, 160)));
    auto finished = writer->finish();
    EXPECT_TRUE(finished.has_value()) << (finished ? "" : finished.error().detail);
    return path;
}

std::chrono::system_clock::time_point utc(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // Counts from the calendar day in UTC, so the machine's time zone has no effect. An hour of 24
    // would simply run into the next day.
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

} // namespace velisto::test
