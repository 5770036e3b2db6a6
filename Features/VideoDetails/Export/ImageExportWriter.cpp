/*
 * Turns a graded image into pixels and pixels into a file, in two steps that the caller joins.
 * makeExportBuffer picks the render depth; saveExportImage then settles the final depth and the
 * encoder options and hands both to writeImage. The two need the same configuration and space,
 * because the second step reads the depth it was given together with them. Errors of the renderer
 * and the writer are logged here and reach the caller only as RenderImageFailed.
 */
#include "Features/VideoDetails/Export/ImageExportWriter.h"

#include "Platform/ImageIO/ImageWriter.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/Logger.h"

#include <cstdint>
#include <cstring>

namespace velisto {

namespace {

ImageFileFormat fileFormat(ImageExportFormat format) {
    switch (format) {
    case ImageExportFormat::heic:
        return ImageFileFormat::HEIC;
    case ImageExportFormat::jpeg:
        return ImageFileFormat::JPEG;
    case ImageExportFormat::png:
        return ImageFileFormat::PNG;
    case ImageExportFormat::tiff:
        break;
    }
    return ImageFileFormat::TIFF;
}

// Half and float buffers count as deep too, so they go to the writer as they are and are not
// passed to widened.
bool isSixteenBit(const PixelBuffer& buffer) {
    return buffer.format() == PixelFormat::RGBA16 || buffer.format() == PixelFormat::RGBAHalf ||
           buffer.format() == PixelFormat::RGBAFloat;
}

// RGBA8 to RGBA16, each component v becoming v * 257 (0..255 onto 0..65535).
std::optional<PixelBuffer> widened(const PixelBuffer& buffer) {
    // Another format gives no buffer, which saveExportImage takes as a failed conversion, not as a
    // failed export.
    if (buffer.format() != PixelFormat::RGBA8)
        return std::nullopt;
    auto wide = PixelBuffer::make(PixelFormat::RGBA16, buffer.width(), buffer.height(), buffer.colorSpace());
    if (!wide)
        return std::nullopt;
    for (int y = 0; y < buffer.height(); ++y) {
        const auto* in = buffer.row<std::uint8_t>(y);
        auto* out = wide->row<std::uint16_t>(y);
        // Four components a pixel, alpha included. The product is computed as int and tops out at
        // 65535, so the cast loses nothing; 128 becomes 32896.
        for (int i = 0; i < buffer.width() * 4; ++i)
            out[i] = static_cast<std::uint16_t>(in[i] * 257);
    }
    return std::move(*wide);
}

std::unexpected<Error> renderFailed() {
    return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
}

} // namespace

const std::set<ImageExportFormat>& writableImageExportFormats() {
    // Built on the first call and kept until the program ends, so the returned reference can serve
    // as a default argument.
    static const std::set<ImageExportFormat> formats(kAllImageExportFormats.begin(),
                                                     kAllImageExportFormats.end());
    return formats;
}

Expected<std::filesystem::path> saveExportImage(const PixelBuffer& buffer, const std::filesystem::path& path,
                                                const ImageExportConfiguration& configuration,
                                                const std::optional<ImageMetadata>& metadata,
                                                const std::set<ImageExportFormat>& writable,
                                                ExportSpace space) {
    if (!writable.contains(configuration.format)) {
        VELISTO_LOG(LogLevel::Error, "Image export failed: format ", rawValue(configuration.format),
                    " is not supported for writing on this OS.");
        return renderFailed();
    }

    std::optional<PixelBuffer> converted;
    // A failed widening is not an error: the export goes on with the 8-bit pixels and, as the
    // depth below is taken from those pixels, with 8-bit settings.
    if (configuration.bitDepth == ImageBitDepth::sixteen && !isSixteenBit(buffer)) {
        converted = widened(buffer);
        if (converted)
            VELISTO_LOG(LogLevel::Info, "Successfully converted source image to 16-bit.");
        else
            VELISTO_LOG(LogLevel::Warning, "16-bit conversion failed. Saving original 8-bit image instead.");
    }
    // Refers to the widened copy or to the caller's buffer, so the latter is not copied.
    // `converted` has to stay alive until writeImage returns.
    const PixelBuffer& pixels = converted ? *converted : buffer;
    // A deep buffer is not reduced at `eight`: the format's 16-bit settings
    // apply to it as well. The smallest-space path renders deep only to
    // choose and convert into the file's space, so an 8-bit file stays 8-bit.
    const bool sixteen = isSixteenBit(pixels) && (configuration.bitDepth == ImageBitDepth::sixteen ||
                                                  space != ExportSpace::smallestHolding);

    ImageWriteOptions options;
    options.format = fileFormat(configuration.format);
    options.quality = std::clamp(configuration.quality, 0.0, 1.0);
    // Follows the pixels and not just the requested depth. An RGBA16 buffer at `eight` gives 16
    // for the medium's space and 8 for smallestHolding; an RGBA8 buffer that could not be widened
    // gives 8 even at `sixteen`.
    options.bitsPerComponent = sixteen ? 16 : 8;
    options.metadata = metadata;
    options.smallestColorSpace = space == ExportSpace::smallestHolding;
    if (configuration.format == ImageExportFormat::png && sixteen)
        options.pngFilter = 0;
    // A 16-bit TIFF is LZW-compressed; an 8-bit one is written plain.
    options.tiffCompression = sixteen ? TiffCompression::Lzw : TiffCompression::None;

    if (auto written = writeImage(pixels, path, options); !written) {
        VELISTO_LOG(LogLevel::Error, "Failed to export image: ", written.error().description, " (",
                    written.error().detail, ")");
        return renderFailed();
    }
    return path;
}

Expected<PixelBuffer> makeExportBuffer(const ImagePtr& image, RenderContext& context,
                                       const ImageExportConfiguration& configuration, ColorSpaceId colorSpace,
                                       ExportSpace space) {
    // The pointer is tested before it is used, and an infinite extent has no size a buffer could
    // take. This failure writes no log line.
    if (!image || image->isEmpty() || image->extent().isInfinite())
        return renderFailed();
    // A HEIC or JPEG at `sixteen` in the medium's space is still rendered as RGBA8, and
    // saveExportImage widens it afterwards. At smallestHolding even an 8-bit JPEG is rendered as
    // RGBA16.
    const bool deep =
        space == ExportSpace::smallestHolding ||
        (configuration.bitDepth == ImageBitDepth::sixteen &&
         (configuration.format == ImageExportFormat::png || configuration.format == ImageExportFormat::tiff));
    RenderRequest request;
    request.straightAlpha = true;
    auto rendered = context.render(image, image->extent(), deep ? PixelFormat::RGBA16 : PixelFormat::RGBA8,
                                   colorSpace, request);
    if (!rendered) {
        VELISTO_LOG(LogLevel::Error, "Export render failed: ", rendered.error().description);
        return renderFailed();
    }
    return std::move(*rendered);
}

} // namespace velisto
