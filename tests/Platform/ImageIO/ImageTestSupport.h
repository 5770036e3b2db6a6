#pragma once

#include "Platform/ImageCore/PixelBuffer.h"

#include <filesystem>
#include <string>

namespace velisto::test {

// A gradient: red grows left to right, green top to bottom, blue is 0.5;
// with `translucent`, alpha grows left to right from 0.25 to 1.
PixelBuffer gradient(PixelFormat format, int width, int height, bool translucent = false,
                     ColorSpaceId colorSpace = ColorSpaceId::SRGB);

// Channel c (0..3) of pixel (x, y) as 0..1, for every packed RGBA format.
float sample(const PixelBuffer& buffer, int x, int y, int c);

// The largest per-channel difference, as 0..1; infinity when sizes differ.
float maxDifference(const PixelBuffer& a, const PixelBuffer& b);

// A file of the given bytes.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

} // namespace velisto::test
