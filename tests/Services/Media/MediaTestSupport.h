#pragma once

// Media fixtures the media tests write for themselves.

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "Platform/Media/MediaTypes.h"
#include "Platform/Media/VideoWriter.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace velisto::test {

// An opaque RGBA8 buffer of one colour.
PixelBuffer solidPixels(int width, int height, int r, int g, int b);

// A small JPEG (or the format the extension names) with optional metadata.
std::filesystem::path writeStill(const std::filesystem::path& path, int width, int height,
                                 const ImageMetadata& metadata = {});

struct ClipOptions {
    int width = 64;
    int height = 48;
    int frames = 6;
    std::optional<GeoLocation> location;
    std::optional<std::chrono::system_clock::time_point> creationDate;
    VideoCodec codec = VideoCodec::H264;
    ContainerFormat container = ContainerFormat::MOV;
    ColorTags colorTags = rec709ColorTags();
};
std::filesystem::path writeClip(const std::filesystem::path& path, const ClipOptions& options = {});

// 2024-05-01 10:20:30 UTC and friends.
std::chrono::system_clock::time_point utc(int year, int month, int day, int hour = 0, int minute = 0,
                                          int second = 0);

} // namespace velisto::test
