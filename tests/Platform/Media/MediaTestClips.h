#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/VideoWriter.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace velisto::test {

// Waits (polling, up to `timeout`) until `done` holds; returns whether it did.
template <class Predicate>
bool eventually(Predicate done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Tiny generated clips: frame i is a flat grey of level frameLevel(i) with a
// white 16 x 16 marker in its top-left corner, so tests can tell frames apart
// after lossy coding and see which way a frame is turned.
inline constexpr int kClipFrames = 10;
inline constexpr int kClipFps = 10;

int frameLevel(int index);
PixelBuffer makeClipFrame(int index, int width, int height);

VideoWriterSettings clipSettings(VideoCodec codec, ContainerFormat container, int width = 64,
                                 int height = 64);

// Writes a clip of `frames` frames; fails the test on error.
std::filesystem::path writeClip(const std::filesystem::path& path, const VideoWriterSettings& settings,
                                int frames = kClipFrames);

// Mean grey of the frame's bottom-right quarter (away from the marker), 0..255.
double meanLevel(const PixelBuffer& frame);
// Grey at one pixel of an RGBA8 frame.
int levelAt(const PixelBuffer& frame, int x, int y);

// The frame number whose level is nearest to `level`.
int frameIndexForLevel(double level);

// A 16-bit PCM mono WAV file with the given samples (full scale -1..1).
std::filesystem::path writeWav(const std::filesystem::path& path, const std::vector<float>& samples,
                               int sampleRate = 8000, int channels = 1);

// Runs the ffmpeg command line with these arguments (no shell); true when it
// exits with 0.
bool runFfmpeg(const std::vector<std::string>& arguments);

// Ten seconds of testsrc2 (640 x 360, 30 fps, H.264) and a sine tone (AAC) in
// an MP4, big enough (about 6.5 MB) to damage in the middle; `faststart`
// puts the index at the front, so a copy cut short still opens.
std::filesystem::path writeTestPattern(const std::filesystem::path& path, bool faststart = false);

// A copy of `from` with `count` bytes of random data written over it from
// `offset`, or cut to its first `length` bytes.
std::filesystem::path overwriteWithGarbage(const std::filesystem::path& from, const std::filesystem::path& to,
                                           std::size_t offset, std::size_t count);
std::filesystem::path truncatedCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                                    std::size_t length);

} // namespace velisto::test
