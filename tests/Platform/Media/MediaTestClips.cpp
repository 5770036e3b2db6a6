#include "MediaTestClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

namespace velisto::test {

int frameLevel(int index) {
    return 20 + 20 * index;
}

PixelBuffer makeClipFrame(int index, int width, int height) {
    auto frame = PixelBuffer::make(PixelFormat::RGBA8, width, height, ColorSpaceId::Rec709);
    const auto level = static_cast<std::uint8_t>(frameLevel(index));
    for (int y = 0; y < height; ++y) {
        auto* row = frame->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            const bool marker = x < 16 && y < 16;
            const std::uint8_t v = marker ? 255 : level;
            row[4 * x + 0] = v;
            row[4 * x + 1] = v;
            row[4 * x + 2] = v;
            row[4 * x + 3] = 255;
        }
    }
    return std::move(*frame);
}

VideoWriterSettings clipSettings(VideoCodec codec, ContainerFormat container, int width, int height) {
    VideoWriterSettings settings;
    settings.codec = codec;
    settings.container = container;
    settings.width = width;
    settings.height = height;
    settings.frameRateNumerator = kClipFps;
    settings.frameRateDenominator = 1;
    settings.encoderPreset = "ultrafast";
    settings.threadCount = 1;
    return settings;
}

std::filesystem::path writeClip(const std::filesystem::path& path, const VideoWriterSettings& settings,
                                int frames) {
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer.has_value()) << (writer ? ""
                                               : writer.error().description + " / " + writer.error().detail);
    if (!writer)
        return path;
    for (int i = 0; i < frames; ++i) {
        auto rc = writer->appendFrame(makeClipFrame(i, settings.width, settings.height));
        EXPECT_TRUE(rc.has_value()) << (rc ? "" : rc.error().detail);
    }
    auto rc = writer->finish();
    EXPECT_TRUE(rc.has_value()) << (rc ? "" : rc.error().description + " / " + rc.error().detail);
    return path;
}

int levelAt(const PixelBuffer& frame, int x, int y) {
    const auto* p = frame.row<std::uint8_t>(y) + 4 * x;
    return (p[0] + p[1] + p[2]) / 3;
}

double meanLevel(const PixelBuffer& frame) {
    double sum = 0;
    int count = 0;
    for (int y = frame.height() / 2; y < frame.height(); ++y)
        for (int x = frame.width() / 2; x < frame.width(); ++x, ++count)
            sum += levelAt(frame, x, y);
    return count ? sum / count : 0;
}

int frameIndexForLevel(double level) {
    return static_cast<int>(std::lround((level - 20) / 20));
}

std::filesystem::path writeWav(const std::filesystem::path& path, const std::vector<float>& samples,
                               int sampleRate, int channels) {
    std::ofstream out(path, std::ios::binary);
    const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(sampleRate));
    put32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (float s : samples)
        put16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return path;
}

} // namespace velisto::test
