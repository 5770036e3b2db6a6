#pragma once

#include "Platform/ImageIO/ImageWriter.h"

#include <filesystem>

namespace velisto::imageio {

// A checked write: packed RGBA pixels (not BGRA), the file's depth (8 or 16;
// 8 or 10 for HEIC) and whether alpha is stored.
struct EncodeRequest {
    const PixelBuffer& pixels;
    int bitsPerComponent = 8;
    bool alpha = false;
    const ImageWriteOptions& options;
};

// JPEG, PNG and TIFF through OpenImageIO.
Expected<void> encodeWithOiio(const EncodeRequest& request, const std::filesystem::path& path);
// HEIC (HEVC) through libheif.
Expected<void> encodeHeic(const EncodeRequest& request, const std::filesystem::path& path);

} // namespace velisto::imageio
