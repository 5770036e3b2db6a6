/*
 * Builds synthetic pixel buffers, writes them out as photos or clips, renders images back to
 * buffers and drives a manual dispatcher until a condition holds. The ramp and the clip frames
 * both start from the solid buffer, and both render helpers share one context. The writers report
 * failures through non-fatal expectations and return the path regardless, so a caller gets a path
 * even when no usable file was written.
 */
#include "EditorTestSupport.h"

#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/VideoWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <thread>

namespace velisto::test {

PixelBuffer solidBuffer(int width, int height, int r, int g, int b, int a, ColorSpaceId colorSpace) {
    PixelBuffer buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height, colorSpace).value();
    for (int y = 0; y < height; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            // The casts wrap values outside 0..255, so 256 would be stored as 0.
            row[4 * x] = static_cast<std::uint8_t>(r);
            row[4 * x + 1] = static_cast<std::uint8_t>(g);
            row[4 * x + 2] = static_cast<std::uint8_t>(b);
            row[4 * x + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return buffer;
}

PixelBuffer rampBuffer(int width, int height) {
    PixelBuffer buffer = solidBuffer(width, height, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        auto* row = buffer.row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            // Integer steps from 0 to 255: at width 64, column 1 gets 255 / 63 = 4 and column 63
            // gets 255. The max avoids a division by zero at width 1, where the only column is 0.
            const auto v = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
            // Alpha is not touched and keeps the 255 that solidBuffer sets by default.
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = v;
        }
    }
    return buffer;
}

std::filesystem::path writePhoto(const std::filesystem::path& path, const PixelBuffer& buffer) {
    std::string ext = path.extension().string();
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    ImageWriteOptions options;
    // Any other extension, or none, is written as JPEG.
    options.format = ext == ".png"                     ? ImageFileFormat::PNG
                     : ext == ".tif" || ext == ".tiff" ? ImageFileFormat::TIFF
                                                       : ImageFileFormat::JPEG;
    auto written = writeImage(buffer, path, options);
    EXPECT_TRUE(written.has_value()) << (written ? "" : written.error().detail);
    return path;
}

std::filesystem::path writeClip(const std::filesystem::path& path, int width, int height, int frames) {
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.container = ContainerFormat::MP4;
    settings.width = width;
    settings.height = height;
    settings.encoderPreset = "ultrafast";
    settings.threadCount = 1;
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer.has_value()) << (writer ? "" : writer.error().detail);
    // The expectation above does not leave the function, so this return keeps a failed writer from
    // being used.
    if (!writer)
        return path;
    for (int i = 0; i < frames; ++i) {
        // Ten frames give 60, 70 and so on up to 150; the level stays below 160 for any count.
        const int level = 60 + i * 100 / std::max(frames, 1);
        auto appended = writer->appendFrame(solidBuffer(width, height, level, level, level));
        EXPECT_TRUE(appended.has_value());
    }
    auto finished = writer->finish();
    EXPECT_TRUE(finished.has_value()) << (finished ? "" : finished.error().detail);
    return path;
}

namespace {

RenderContext& testContext() {
    // Created at the first render and kept for the rest of the process.
    static RenderContext context;
    return context;
}

} // namespace

PixelBuffer renderRGBA8(const ImagePtr& image) {
    RenderRequest request;
    request.straightAlpha = true;
    return testContext()
        .render(image, image->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB, request)
        .value();
}

PixelBuffer renderFloat(const ImagePtr& image) {
    RenderRequest request;
    request.straightAlpha = true;
    return testContext()
        .render(image, image->extent(), PixelFormat::RGBAFloat, ColorSpaceId::LinearSRGB, request)
        .value();
}

bool pumpUntil(ManualDispatcher& dispatcher, const std::function<bool()>& done,
               std::chrono::milliseconds timeout) {
    // The deadline uses real time, because the awaited work may finish on another thread, which
    // the dispatcher's own clock cannot measure.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        dispatcher.runReady();
        // Checked again before the clock moves, so no further delayed task comes due once the
        // condition holds.
        if (done())
            return true;
        dispatcher.advance(std::chrono::milliseconds(1));
        // Gives other threads real time to make progress between turns.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace velisto::test
