#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageIO/ImageIOError.h"

#include <filesystem>
#include <string>

namespace velisto::imageio {

inline std::unexpected<Error> fail(ImageIOErrorCode code, std::string description, std::string detail,
                                   std::string suggestion = {}) {
    return makeError(std::string(kImageIOErrorDomain), static_cast<int>(code), std::move(description),
                     std::move(detail), std::move(suggestion));
}

// The user-facing failures shared by the readers.
inline std::unexpected<Error> corruptFile(const std::filesystem::path& path, const std::string& why) {
    return fail(ImageIOErrorCode::CorruptFile, "The image file is damaged or incomplete.",
                path.string() + ": " + why, "Try another copy of the file.");
}

inline std::unexpected<Error> writeFailed(const std::filesystem::path& path, const std::string& why) {
    return fail(ImageIOErrorCode::WriteFailed, "The image could not be saved.", path.string() + ": " + why,
                "Check that the folder exists, is writable and has free space.");
}

inline std::unexpected<Error> unsupportedSize(const std::filesystem::path& path, long long width,
                                              long long height) {
    return fail(ImageIOErrorCode::UnsupportedSize, "The image size is not supported.",
                path.string() + ": " + std::to_string(width) + " x " + std::to_string(height),
                "Use an image of at most 200 megapixels.");
}

// Sizes a decoder may allocate for: positive and at most kMaxBufferPixels.
bool acceptableSize(long long width, long long height);

// A full decode to `format` at this size, checked against kMaxDecodeBytes
// before anything is allocated: the buffer and what the decoder itself holds
// beside it (`decoderBytesPerPixel`).
Expected<void> checkDecodeBudget(const std::filesystem::path& path, long long width, long long height,
                                 PixelFormat format, long long decoderBytesPerPixel = 0);

} // namespace velisto::imageio
