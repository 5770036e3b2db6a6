#include "Platform/ImageIO/ImageSource.h"

#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/PixelOps.h"
#include "Platform/ImageIO/Internal/SourceBackend.h"

#include <new>

namespace velisto {

namespace imageio {

bool acceptableSize(long long width, long long height) {
    return width > 0 && height > 0 && width * height <= kMaxBufferPixels;
}

Expected<void> checkDecodeBudget(const std::filesystem::path& path, long long width, long long height,
                                 PixelFormat format, long long decoderBytesPerPixel) {
    const long long bytes =
        width * height * (static_cast<long long>(bytesPerElement(format, 0)) + decoderBytesPerPixel);
    if (width <= 0 || height <= 0 || bytes > kMaxDecodeBytes)
        return fail(ImageIOErrorCode::UnsupportedSize, "The image is too large to open here.",
                    path.string() + ": " + std::to_string(width) + " x " + std::to_string(height) +
                        " needs " + std::to_string(bytes >> 20) + " MB, over the budget of " +
                        std::to_string(kMaxDecodeBytes >> 20) + " MB",
                    "Open a smaller copy of the picture, or one with fewer bits per colour.");
    return {};
}

} // namespace imageio

ImageSource::ImageSource(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) {}
ImageSource::ImageSource(ImageSource&&) noexcept = default;
ImageSource& ImageSource::operator=(ImageSource&&) noexcept = default;
ImageSource::~ImageSource() = default;

Expected<ImageSource> ImageSource::open(const std::filesystem::path& path) {
    auto type = detectImageFileType(path);
    if (!type)
        return std::unexpected(type.error());
    try {
        auto backend = type->format == ImageFileFormat::HEIC ? imageio::openHeifBackend(path, *type)
                                                             : imageio::openOiioBackend(path, *type);
        if (!backend)
            return std::unexpected(backend.error());
        return ImageSource(std::move(*backend));
    } catch (const std::exception& e) {
        return imageio::corruptFile(path, e.what());
    }
}

const ImageInfo& ImageSource::info() const {
    return m_backend->info();
}

Expected<PixelBuffer> ImageSource::decode(const DecodeOptions& options) const {
    // Pixels converted from another space keep 16 bits: at 8, a second
    // rounding after the file's own shows in smooth skies. An 8-bit file is
    // decoded at 8 bits and widened by the conversion.
    const imageio::IccConversion* conversion = m_backend->conversion();
    const bool deep = info().bitsPerComponent > 8;
    const PixelFormat format =
        options.format.value_or(deep || conversion ? PixelFormat::RGBA16 : PixelFormat::RGBA8);
    const PixelFormat stored =
        conversion && !deep && format == PixelFormat::RGBA16 ? PixelFormat::RGBA8 : format;
    if (!imageio::isPackedRgba(format) || format == PixelFormat::BGRA8)
        return imageio::fail(ImageIOErrorCode::UnsupportedOptions, "The image could not be read.",
                             "decode to a pixel format other than RGBA");
    try {
        auto decoded = m_backend->decodeStored(stored, options.maxPixelSize);
        if (!decoded)
            return std::unexpected(decoded.error());
        if (conversion) {
            auto converted = conversion->convert(std::move(decoded->pixels), format);
            if (!converted)
                return std::unexpected(converted.error());
            decoded->pixels = std::move(*converted);
        }
        // Scaling before turning upright is cheaper and gives the same size:
        // the bound is on the longer side either way. The size comes from
        // the stored image, so a decode already reduced by a whole factor
        // keeps the picture's aspect exactly.
        const bool turned = decoded->orientation >= 5;
        const auto [width, height] =
            imageio::fitWithin(turned ? info().height : info().width, turned ? info().width : info().height,
                               options.maxPixelSize);
        auto scaled = width <= decoded->pixels.width() && height <= decoded->pixels.height()
                          ? imageio::downscaleTo(std::move(decoded->pixels), width, height)
                          : imageio::downscaleToFit(std::move(decoded->pixels), options.maxPixelSize);
        if (!scaled)
            return std::unexpected(scaled.error());
        return imageio::applyOrientation(std::move(*scaled), decoded->orientation);
    } catch (const std::bad_alloc&) {
        return imageio::fail(ImageIOErrorCode::UnsupportedSize, "Not enough memory to read the image.",
                             "allocation failed while decoding");
    } catch (const std::exception& e) {
        return imageio::fail(ImageIOErrorCode::CorruptFile, "The image file is damaged or incomplete.",
                             e.what());
    }
}

Expected<PixelBuffer> ImageSource::thumbnail(int maxPixelSize) const {
    return decode(DecodeOptions{.maxPixelSize = std::max(1, maxPixelSize)});
}

} // namespace velisto
