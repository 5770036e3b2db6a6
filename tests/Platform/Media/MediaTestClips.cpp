/*
 * Makes the media files the tests run on and measures the frames that come back. Clips carry their
 * frame index as a grey level: frameLevel sets it, makeClipFrame paints it, and meanLevel with
 * frameIndexForLevel recovers it after lossy coding. Other helpers write WAV files by hand, run
 * the ffmpeg program for richer clips, and make damaged or shortened copies. Helpers that return a
 * path do so even when writing failed, having recorded the failure with EXPECT_ where they check.
 */
#include "MediaTestClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare environ; runFfmpeg hands it on so that the child sees
// the same environment.
extern char** environ;

namespace velisto::test {

// The level must fit in 8 bits: index 11 gives 240, while index 12 gives 260, which
// makeClipFrame's cast would wrap to 4.
int frameLevel(int index) {
    return 20 + 20 * index;
}

PixelBuffer makeClipFrame(int index, int width, int height) {
    auto frame = PixelBuffer::make(PixelFormat::RGBA8, width, height, ColorSpaceId::Rec709);
    const auto level = static_cast<std::uint8_t>(frameLevel(index));
    for (int y = 0; y < height; ++y) {
        auto* row = frame->row<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            // A white 16 x 16 square in one corner shows which way up a picture is.
            const bool marker = x < 16 && y < 16;
            const std::uint8_t v = marker ? 255 : level;
            row[4 * x + 0] = v;
            row[4 * x + 1] = v;
            row[4 * x + 2] = v;
            row[4 * x + 3] = 255;
        }
    }
    // The buffer sits inside a local wrapper, so it is not moved out on return unless asked.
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
    // ASSERT_ cannot be used in a function that returns a value, so the failure is recorded above
    // and the function leaves by hand before using the writer.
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

// Reads 8-bit RGBA only. The division drops the remainder: 235, 236 and 236 give 235.
int levelAt(const PixelBuffer& frame, int x, int y) {
    const auto* p = frame.row<std::uint8_t>(y) + 4 * x;
    return (p[0] + p[1] + p[2]) / 3;
}

// Averages the bottom right quarter, x and y from 32 to 63 in a 64 x 64 frame. That keeps the
// marker out both as stored and after a quarter turn to the top right.
double meanLevel(const PixelBuffer& frame) {
    double sum = 0;
    int count = 0;
    for (int y = frame.height() / 2; y < frame.height(); ++y)
        for (int x = frame.width() / 2; x < frame.width(); ++x, ++count)
            sum += levelAt(frame, x, y);
    return count ? sum / count : 0;
}

// Inverse of frameLevel with nearly 10 levels of tolerance: 87 gives 3.35 and so 3. The result is
// not limited to real frames; black gives -1.
int frameIndexForLevel(double level) {
    return static_cast<int>(std::lround((level - 20) / 20));
}

// Writes a 44-byte header and then 16-bit PCM. Samples of several channels must come interleaved.
// The numbers go out in the machine's byte order, which suits WAV on little-endian hosts.
std::filesystem::path writeWav(const std::filesystem::path& path, const std::vector<float>& samples,
                               int sampleRate, int channels) {
    std::ofstream out(path, std::ios::binary);
    const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the file: 800 samples make 1600 data bytes, 1636
    // here and a file of 1644.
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
    // Clamping comes before scaling, so 1.5 becomes 32767 instead of wrapping to a negative
    // sample.
    for (float s : samples)
        put16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return path;
}

// Starts ffmpeg without a shell, so arguments need no quoting, and waits for it. Gives true only
// for a normal exit with status 0; a failed start or a death by signal gives false.
bool runFfmpeg(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"ffmpeg", "-nostdin", "-v", "error", "-y"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, which must not change until the spawn, and the list
    // has to end in a null pointer.
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::filesystem::path writeTestPattern(const std::filesystem::path& path, bool faststart) {
    std::vector<std::string> arguments{
        "-f",   "lavfi",   "-i",       "testsrc2=size=640x360:rate=30:duration=10",
        "-f",   "lavfi",   "-i",       "sine=frequency=440:duration=10",
        "-c:v", "libx264", "-preset",  "ultrafast",
        "-b:v", "6M",      "-pix_fmt", "yuv420p",
        "-c:a", "aac",     "-shortest"};
    if (faststart)
        arguments.insert(arguments.end(), {"-movflags", "+faststart"});
    // ffmpeg applies options to the output named after them, so the path must come last.
    arguments.push_back(path.string());
    EXPECT_TRUE(runFfmpeg(arguments)) << "ffmpeg could not write " << path;
    return path;
}

namespace {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::filesystem::path writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

std::filesystem::path overwriteWithGarbage(const std::filesystem::path& from, const std::filesystem::path& to,
                                           std::size_t offset, std::size_t count) {
    std::string bytes = readBytes(from);
    EXPECT_LE(offset + count, bytes.size());
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(54);
    // Offset 100 and count 50 replace bytes 100 to 149. A range past the end is reported above and
    // cut off here, so the length never changes.
    for (std::size_t i = offset; i < offset + count && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(random());
    return writeBytes(to, bytes);
}

std::filesystem::path truncatedCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                                    std::size_t length) {
    // A length beyond the end of the file gives a whole copy.
    return writeBytes(to, readBytes(from).substr(0, length));
}

} // namespace velisto::test
