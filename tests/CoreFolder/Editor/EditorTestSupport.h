#pragma once

// Generated media and small helpers for the editor's tests.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/ManualDispatcher.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace velisto::test {

// An RGBA8 buffer filled with one straight colour (0..255 components).
PixelBuffer solidBuffer(int width, int height, int r, int g, int b, int a = 255,
                        ColorSpaceId colorSpace = ColorSpaceId::SRGB);
// A left-to-right grey ramp, opaque.
PixelBuffer rampBuffer(int width, int height);
// Writes `buffer` with the format the extension names (jpg, png, tif...).
std::filesystem::path writePhoto(const std::filesystem::path& path, const PixelBuffer& buffer);
// An H.264 MP4 of `frames` frames at 30 fps: a grey level that rises frame by frame.
std::filesystem::path writeClip(const std::filesystem::path& path, int width, int height, int frames);

// Renders an image's extent as straight RGBA8 sRGB.
PixelBuffer renderRGBA8(const ImagePtr& image);
// Renders an image's extent as straight RGBA float in the working space.
PixelBuffer renderFloat(const ImagePtr& image);

// Runs the dispatcher (moving its clock by 1 ms a turn) until `done` holds
// or `timeout` of real time passed; returns `done()`.
bool pumpUntil(ManualDispatcher& dispatcher, const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace velisto::test
