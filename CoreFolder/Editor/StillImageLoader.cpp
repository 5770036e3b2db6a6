#include "CoreFolder/Editor/StillImageLoader.h"

#include "Platform/ImageIO/ImageSource.h"
#include "TuCommon/Logger.h"

#include <memory>

namespace velisto {

ColorSpaceType detectColorSpace(ColorSpaceId fileColorSpace) {
    switch (fileColorSpace) {
    case ColorSpaceId::DisplayP3:
    case ColorSpaceId::LinearDisplayP3:
        return ColorSpaceType::p3;
    case ColorSpaceId::Rec2020:
    case ColorSpaceId::LinearRec2020:
    case ColorSpaceId::Rec2020HLG:
    case ColorSpaceId::Rec2020PQ:
        return ColorSpaceType::rec2020;
    case ColorSpaceId::Rec709:
        return ColorSpaceType::rec709;
    default:
        return ColorSpaceType::sRGB;
    }
}

ColorSpaceId engineColorSpace(ColorSpaceType type) {
    switch (type) {
    case ColorSpaceType::rec709:
        return ColorSpaceId::Rec709;
    case ColorSpaceType::p3:
        return ColorSpaceId::DisplayP3;
    case ColorSpaceType::rec2020:
        return ColorSpaceId::Rec2020;
    case ColorSpaceType::sRGB:
        break;
    }
    return ColorSpaceId::SRGB;
}

Expected<EditorStill> loadEditorStill(const std::filesystem::path& url) {
    auto source = ImageSource::open(url);
    if (!source) {
        VELISTO_LOG(LogLevel::Error, "Failed to create image source for ", url.string());
        return makeError(kEditorMediaErrorDomain, static_cast<int>(EditorMediaErrorCode::photoUnreadable),
                         "The photo could not be opened.", source.error().detail,
                         "Check that the file still exists and is a photo, then open it again.");
    }
    const ImageInfo& info = source->info();
    auto pixels = source->thumbnail(kEditorStillMaxPixelSize);
    if (!pixels) {
        VELISTO_LOG(LogLevel::Error, "Failed to downsample image at ", url.string());
        return makeError(kEditorMediaErrorDomain, static_cast<int>(EditorMediaErrorCode::photoUndecodable),
                         "The photo could not be read.", pixels.error().detail,
                         "The file may be damaged. Try another copy of the photo.");
    }

    EditorStill still;
    still.colorSpace = detectColorSpace(info.colorSpace);
    still.width = pixels->width();
    still.height = pixels->height();
    still.originalWidth = info.width;
    still.originalHeight = info.height;
    still.isRaw = info.type.format == ImageFileFormat::CameraRaw || isRawImageType(info.type.identifier);
    still.typeIdentifier = info.type.identifier;
    still.bitsPerComponent = info.bitsPerComponent;
    still.hasAlpha = info.hasAlpha;
    VELISTO_LOG(LogLevel::Info, "Image loaded: | RAW: ", still.isRaw ? "true" : "false",
                " | Type: ", still.typeIdentifier.empty() ? "unknown" : still.typeIdentifier,
                " | Size: ", still.width, " x ", still.height, " | Bit depth: ", still.bitsPerComponent,
                "-bit | Color space: ", rawValue(still.colorSpace));

    // The decoded buffer carries the file's own colour space; the engine
    // converts it into the working space on read.
    BufferImageOptions options;
    options.alphaPremultiplied = false;
    options.opaque = !info.hasAlpha;
    still.image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)), options);
    return still;
}

} // namespace velisto
