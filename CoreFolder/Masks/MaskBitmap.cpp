#include "CoreFolder/Masks/MaskBitmap.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Uuid.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace velisto {

ImagePtr maskImage(const MaskBitmap& bitmap) {
    if (!bitmap)
        return nullptr;
    return Image::fromBuffer(bitmap, {.alphaPremultiplied = true, .opaque = false});
}

float maskCoverage(const PixelBuffer& bitmap, int x, int y) {
    return bitmap.row<std::uint8_t>(y)[4 * x] / 255.0f;
}

Expected<void> writeDrawMaskPNG(const PixelBuffer& bitmap, const std::filesystem::path& path) {
    auto made = PixelBuffer::make(PixelFormat::RGBA8, bitmap.width(), bitmap.height(), ColorSpaceId::SRGB);
    if (!made)
        return std::unexpected(made.error());
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto* in = bitmap.row<std::uint8_t>(y);
        auto* out = made->row<std::uint8_t>(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            out[4 * x] = in[4 * x];
            out[4 * x + 1] = 0;
            out[4 * x + 2] = 0;
            out[4 * x + 3] = 255;
        }
    }
    // The bytes are coverage: no profile, so no reader reinterprets them.
    return writeImage(*made, path,
                      {.format = ImageFileFormat::PNG, .bitsPerComponent = 8, .embedColorProfile = false});
}

std::string renderDrawMaskPNG(const PixelBuffer& bitmap) {
    auto folder = ensureContainerDirectory("", AppDirectory::Temporary);
    if (!folder)
        return {};
    const std::filesystem::path file = *folder / ("mask-" + makeUUIDString() + ".png");
    std::string bytes;
    if (writeDrawMaskPNG(bitmap, file)) {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            bytes.clear();
    }
    std::error_code ec;
    // A leftover in the tmp folder is only clutter: the bytes are what counts.
    std::filesystem::remove(file, ec);
    return bytes;
}

Expected<MaskBitmap> loadDrawMaskPNG(const std::filesystem::path& path) {
    auto source = ImageSource::open(path);
    if (!source)
        return std::unexpected(source.error());
    const ImageInfo& info = source->info();
    const bool tooLarge = info.width > kMaxMaskSide || info.height > kMaxMaskSide;
    auto decoded =
        source->decode({.maxPixelSize = tooLarge ? kMaxMaskSide : 0, .format = PixelFormat::RGBA8});
    if (!decoded)
        return std::unexpected(decoded.error());
    auto made =
        PixelBuffer::make(PixelFormat::RGBA8, decoded->width(), decoded->height(), ColorSpaceId::LinearSRGB);
    if (!made)
        return std::unexpected(made.error());
    for (int y = 0; y < decoded->height(); ++y) {
        const auto* in = decoded->row<std::uint8_t>(y);
        auto* out = made->row<std::uint8_t>(y);
        for (int x = 0; x < decoded->width(); ++x) {
            const std::uint8_t v = in[4 * x];
            out[4 * x] = v;
            out[4 * x + 1] = 0;
            out[4 * x + 2] = 0;
            out[4 * x + 3] = v;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*made));
}

} // namespace velisto
