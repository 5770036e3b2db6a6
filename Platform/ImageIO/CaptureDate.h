#pragma once

#include "Platform/ImageIO/ImageMetadata.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// When a photo was taken: the instant, and the UTC offset the file recorded
// with it (none when the date was read in the device's time zone or came
// from the file system).
struct CaptureDate {
    std::chrono::sys_seconds time{};
    std::optional<int> utcOffsetMinutes;

    bool operator==(const CaptureDate&) const = default;
};

// An EXIF offset in the extended form: "Z" is "+00:00", "+0530" is "+05:30",
// "-05" is "-05:00"; other texts come back trimmed and unchanged, blank ones
// as none.
std::optional<std::string> normalizeExifOffset(std::optional<std::string_view> offset);

// Reads "yyyy:MM:dd HH:mm:ss" (blanks around it ignored) with the offset when
// it normalises to a valid one, else in the device's time zone.
std::optional<CaptureDate> parseExifDate(std::optional<std::string_view> date,
                                         std::optional<std::string_view> offset);

// The first date of DateTimeOriginal (with "OffsetTimeOriginal", else
// "OffsetTime"), DateTimeDigitized (with "OffsetTimeDigitized", else
// "OffsetTime") and the TIFF DateTime (with "OffsetTime") that reads.
std::optional<CaptureDate> captureDate(const ImageMetadata& metadata);

// The capture date of a media file: from its image metadata, else the file's
// creation time (its modification time where the file system records no
// creation time), else none. Never fails.
std::optional<CaptureDate> mediaCaptureDate(const std::filesystem::path& path);
// The same for a file whose metadata has been read already.
std::optional<CaptureDate> mediaCaptureDate(const std::filesystem::path& path, const ImageMetadata& metadata);

} // namespace velisto
