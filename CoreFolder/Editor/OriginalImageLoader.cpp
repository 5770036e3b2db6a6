#include "CoreFolder/Editor/OriginalImageLoader.h"

#include "Platform/ImageIO/ImageSource.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/Logger.h"

#include <memory>

namespace velisto {

Expected<OriginalImage> loadOriginalImage(const std::filesystem::path& url) {
    std::error_code error;
    if (url.empty())
        return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
    const auto cannotLoad = [] { return VelistoError(VelistoError::Kind::CannotLoadImage).unexpected(); };
    if (!std::filesystem::is_regular_file(url, error)) {
        VELISTO_LOG(LogLevel::Error, "loadOriginalImage: file not found at ", url.string());
        return cannotLoad();
    }
    auto source = ImageSource::open(url);
    if (!source) {
        VELISTO_LOG(LogLevel::Error, "loadOriginalImage: image could not be created from ",
                    url.filename().string());
        return cannotLoad();
    }
    auto pixels = source->decode();
    if (!pixels) {
        VELISTO_LOG(LogLevel::Error, "loadOriginalImage: image could not be decoded from ",
                    url.filename().string());
        return cannotLoad();
    }
    BufferImageOptions options;
    options.alphaPremultiplied = false;
    options.opaque = !source->info().hasAlpha;
    auto image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)), options);
    return OriginalImage{std::move(image), source->info().metadata, source->info().colorConverted};
}

} // namespace velisto
