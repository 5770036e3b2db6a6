#pragma once

#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/ImageIO/Internal/Exiv2Metadata.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace velisto::imageio {

// A checked write: packed RGBA pixels (not BGRA), the file's depth (8 or 16;
// 8 or 10 for HEIC) and whether alpha is stored.
struct EncodeRequest {
    const PixelBuffer& pixels;
    int bitsPerComponent = 8;
    bool alpha = false;
    const ImageWriteOptions& options;
};

// The metadata the request's file carries (none without options.metadata);
// with `iptcInXmp` the source's IPTC is folded into the XMP.
Expected<WrittenMetadata> writtenMetadataOf(const EncodeRequest& request, bool iptcInXmp);

// JPEG and PNG through OpenImageIO, as the file's bytes. `path` names the
// destination in messages only.
Expected<std::vector<std::uint8_t>> encodeInMemory(const EncodeRequest& request,
                                                   const std::filesystem::path& path);
// HEIC (HEVC) through libheif, as the file's bytes.
Expected<std::vector<std::uint8_t>> encodeHeic(const EncodeRequest& request,
                                               const std::filesystem::path& path);
// TIFF through OpenImageIO, written to the file at `path` (libtiff reads back
// what it wrote, which an in-memory sink does not serve, and reports its own
// failed writes).
Expected<void> encodeTiff(const EncodeRequest& request, const std::filesystem::path& path);

} // namespace velisto::imageio
