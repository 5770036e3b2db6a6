#include "Platform/ImageIO/ImageWriter.h"

#include "Platform/ImageIO/Internal/Encoders.h"
#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/FittingSpace.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "Platform/ImageIO/Internal/PixelOps.h"
#include "Platform/ImageIO/Internal/TemporaryFile.h"
#include "TuCommon/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace velisto {

namespace {

std::unexpected<Error> unsupported(const std::string& detail, std::string suggestion = {}) {
    return imageio::fail(ImageIOErrorCode::UnsupportedOptions,
                         "The image cannot be saved with these settings.", detail, std::move(suggestion));
}

// The depth the file stores for a requested one (see ImageWriteOptions).
int fileDepth(ImageFileFormat format, int requested) {
    switch (format) {
    case ImageFileFormat::JPEG:
        return 8;
    case ImageFileFormat::HEIC:
        return requested > 8 ? 10 : 8;
    default:
        return requested > 8 ? 16 : 8;
    }
}

Expected<void> checkRequest(const PixelBuffer& buffer, const ImageWriteOptions& options) {
    if (buffer.empty() || !imageio::acceptableSize(buffer.width(), buffer.height()))
        return imageio::fail(ImageIOErrorCode::UnsupportedSize, "The image size is not supported.",
                             std::to_string(buffer.width()) + " x " + std::to_string(buffer.height()));
    // libjpeg ends the process rather than failing on larger images.
    if (options.format == ImageFileFormat::JPEG && std::max(buffer.width(), buffer.height()) > 65500)
        return imageio::fail(ImageIOErrorCode::UnsupportedSize, "The image is too large for JPEG.",
                             std::to_string(buffer.width()) + " x " + std::to_string(buffer.height()),
                             "Save it as HEIC, PNG or TIFF.");
    if (!imageio::isPackedRgba(buffer.format()))
        return unsupported("pixel format is not RGBA");
    if (options.format == ImageFileFormat::CameraRaw)
        return unsupported("camera RAW files are not written", "Choose HEIC, JPEG, PNG or TIFF.");
    if (options.bitsPerComponent != 8 && options.bitsPerComponent != 10 && options.bitsPerComponent != 16)
        return unsupported("bits per component " + std::to_string(options.bitsPerComponent));
    if (!std::isfinite(options.quality) || options.quality < 0.0 || options.quality > 1.0)
        return unsupported("quality " + std::to_string(options.quality));
    if (options.pngFilter && (*options.pngFilter < 0 || *options.pngFilter > 4))
        return unsupported("PNG filter " + std::to_string(*options.pngFilter));
    if (options.metadata && (options.metadata->orientation < 1 || options.metadata->orientation > 8))
        return unsupported("orientation " + std::to_string(options.metadata->orientation));
    // HDR transfers have no ICC curve here; HEIC describes them in its nclx box.
    if (options.embedColorProfile && options.format != ImageFileFormat::HEIC &&
        !imageio::iccProfile(buffer.colorSpace()))
        return unsupported(std::string(colorSpaceName(buffer.colorSpace())) + " in a non-HEIC file",
                           "Save HDR images as HEIC.");
    return {};
}

} // namespace

Expected<void> writeImage(const PixelBuffer& buffer, const std::filesystem::path& path,
                          const ImageWriteOptions& options) {
    if (auto checked = checkRequest(buffer, options); !checked)
        return checked;
    try {
        const int depth = fileDepth(options.format, options.bitsPerComponent);
        // BGRA is the one packed layout the encoders do not take.
        PixelBuffer replaced;
        if (buffer.format() == PixelFormat::BGRA8) {
            auto rgba = imageio::convertPixels(buffer.clone(), PixelFormat::RGBA8);
            if (!rgba)
                return std::unexpected(rgba.error());
            replaced = std::move(*rgba);
        }
        if (options.smallestColorSpace && depth < 16) {
            const PixelBuffer& current = replaced.empty() ? buffer : replaced;
            if (const ColorSpaceId fitting = imageio::smallestSpaceHolding(current);
                fitting != current.colorSpace()) {
                auto converted = imageio::convertedInto(current, fitting);
                if (!converted)
                    return std::unexpected(converted.error());
                replaced = std::move(*converted);
            }
        }
        const PixelBuffer& pixels = replaced.empty() ? buffer : replaced;
        const imageio::EncodeRequest request{
            .pixels = pixels,
            .bitsPerComponent = depth,
            .alpha = options.format != ImageFileFormat::JPEG && imageio::hasTranslucentPixels(pixels),
            .options = options,
        };

        if (options.format == ImageFileFormat::TIFF) {
            auto temporary = imageio::TemporaryFile::nextTo(path);
            if (!temporary)
                return std::unexpected(temporary.error());
            if (auto encoded = imageio::encodeTiff(request, temporary->path()); !encoded)
                return encoded;
            return temporary->commit();
        }
        auto encoded = options.format == ImageFileFormat::HEIC ? imageio::encodeHeic(request, path)
                                                               : imageio::encodeInMemory(request, path);
        if (!encoded)
            return std::unexpected(encoded.error());
        if (auto written = writeFileAtomically(
                path, std::string_view(reinterpret_cast<const char*>(encoded->data()), encoded->size()));
            !written)
            return imageio::writeFailed(path, written.error().detail);
        return {};
    } catch (const std::bad_alloc&) {
        return imageio::fail(ImageIOErrorCode::EncodeFailed, "Not enough memory to save the image.",
                             path.string());
    } catch (const std::exception& e) {
        return imageio::fail(ImageIOErrorCode::EncodeFailed, "The image could not be saved.",
                             path.string() + ": " + e.what());
    }
}

} // namespace velisto
