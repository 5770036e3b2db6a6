#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/Internal/EmbeddedIcc.h"
#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "Platform/ImageIO/Internal/OiioMetadata.h"
#include "Platform/ImageIO/Internal/PixelOps.h"
#include "Platform/ImageIO/Internal/PngExif.h"
#include "Platform/ImageIO/Internal/SourceBackend.h"
#include "Platform/ImageIO/Internal/TiffGps.h"

#include <OpenImageIO/imageio.h>

#include <algorithm>
#include <chrono>

namespace velisto::imageio {

namespace {

const char* pluginName(ImageFileFormat format) {
    switch (format) {
    case ImageFileFormat::JPEG:
        return "jpeg";
    case ImageFileFormat::PNG:
        return "png";
    case ImageFileFormat::TIFF:
        return "tiff";
    case ImageFileFormat::CameraRaw:
        return "raw";
    case ImageFileFormat::HEIC:
        return "heif";
    }
    return "jpeg";
}

OIIO::TypeDesc sampleType(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA16:
        return OIIO::TypeDesc::UINT16;
    case PixelFormat::RGBAHalf:
        return OIIO::TypeDesc::HALF;
    case PixelFormat::RGBAFloat:
        return OIIO::TypeDesc::FLOAT;
    default:
        return OIIO::TypeDesc::UINT8;
    }
}

std::string lastError(OIIO::ImageInput* in) {
    std::string message = in ? in->geterror() : OIIO::geterror();
    return message.empty() ? std::string("unknown decoder error") : message;
}

// The raw plugin gives LibRaw's capture time stamp as "DateTime", written
// "yyyy-MM-dd HH:mm:ss" in the device's time zone, and the Unix epoch when the
// file holds no date. Metadata keeps the EXIF form and leaves an absent date
// absent.
std::optional<std::string> rawDateTime(std::optional<std::string> text) {
    if (!text || text->size() != 19 || (*text)[4] != '-' || (*text)[7] != '-')
        return text;
    (*text)[4] = (*text)[7] = ':';
    const auto date = parseExifDate(*text, std::nullopt);
    if (date && date->time == std::chrono::sys_seconds{})
        return std::nullopt;
    return text;
}

class OiioBackend final : public ImageSource::Backend {
public:
    OiioBackend(std::filesystem::path path, ImageFileType type)
        : m_path(std::move(path)), m_type(std::move(type)) {}

    Expected<void> probe() {
        auto in = openInput(false);
        if (!in)
            return std::unexpected(in.error());
        const OIIO::ImageSpec& spec = (*in)->spec();
        if (spec.depth > 1 || spec.nchannels < 1)
            return corruptFile(m_path, "unsupported image layout");
        m_storedWidth = spec.width;
        m_storedHeight = spec.height;
        m_channels = std::min(spec.nchannels, 4);
        m_info.type = m_type;
        m_info.bitsPerComponent =
            spec.get_int_attribute("oiio:BitsPerSample", static_cast<int>(spec.format.size() * 8));
        m_info.hasAlpha = spec.alpha_channel >= 0 || spec.nchannels == 2 || spec.nchannels == 4;
        m_info.colorSpace = colorSpaceFromSpec(spec);
        if (m_type.format == ImageFileFormat::PNG) {
            // PNG metadata lives in the eXIf chunk; text chunks are not EXIF.
            OIIO::ImageSpec exif;
            if (const auto block = readPngExif(m_path))
                addExifBlockToSpec(*block, exif);
            m_info.metadata = metadataFromSpec(exif);
        } else {
            m_info.metadata = metadataFromSpec(spec);
        }
        if (m_type.format == ImageFileFormat::CameraRaw)
            m_info.metadata.dateTime = rawDateTime(std::move(m_info.metadata.dateTime));
        if (m_type.format == ImageFileFormat::TIFF && !m_info.metadata.gps)
            m_info.metadata.gps = readTiffGps(m_path);
        const bool swap = m_info.metadata.orientation >= 5;
        m_info.width = swap ? spec.height : spec.width;
        m_info.height = swap ? spec.width : spec.height;
        return {};
    }

    Expected<Decoded> decodeStored(PixelFormat format, int maxPixelSize) const override {
        // LibRaw can demosaic at half size, four times less work.
        const bool halfRaw = m_type.format == ImageFileFormat::CameraRaw && maxPixelSize > 0 &&
                             std::max(m_storedWidth, m_storedHeight) / 2 >= maxPixelSize;
        auto in = openInput(halfRaw);
        if (!in)
            return std::unexpected(in.error());
        const OIIO::ImageSpec& spec = (*in)->spec();
        auto buffer = PixelBuffer::make(format, spec.width, spec.height, m_info.colorSpace);
        if (!buffer)
            return std::unexpected(buffer.error());
        const OIIO::TypeDesc type = sampleType(format);
        const bool ok = (*in)->read_image(0, 0, 0, m_channels, type, buffer->data(),
                                          static_cast<OIIO::stride_t>(4 * type.size()),
                                          static_cast<OIIO::stride_t>(buffer->rowBytes()));
        // Decoders report damaged data (a JPEG cut short) as errors even when
        // they fill in the missing part.
        if (!ok || (*in)->has_error())
            return corruptFile(m_path, lastError(in->get()));
        expandChannels(*buffer, m_channels);
        return Decoded{std::move(*buffer), m_info.metadata.orientation};
    }

private:
    Expected<std::unique_ptr<OIIO::ImageInput>> openInput(bool halfRaw) const {
        // Created by format name, so a damaged file is never handed to some
        // other format's reader.
        auto in = OIIO::ImageInput::create(pluginName(m_type.format));
        if (!in)
            return fail(ImageIOErrorCode::UnknownFormat, "This kind of image file cannot be read here.",
                        m_path.string() + ": " + lastError(nullptr));
        in->threads(1);
        OIIO::ImageSpec config;
        config.attribute("oiio:UnassociatedAlpha", 1);
        if (halfRaw)
            config.attribute("raw:half_size", 1);
        OIIO::ImageSpec spec;
        if (!in->open(m_path.string(), spec, config))
            return corruptFile(m_path, lastError(in.get()));
        if (!acceptableSize(spec.width, spec.height))
            return unsupportedSize(m_path, spec.width, spec.height);
        return in;
    }

    std::filesystem::path m_path;
    ImageFileType m_type;
    int m_storedWidth = 0;
    int m_storedHeight = 0;
    int m_channels = 4;
};

} // namespace

Expected<std::unique_ptr<ImageSource::Backend>> openOiioBackend(const std::filesystem::path& path,
                                                                const ImageFileType& type) {
    // OpenImageIO 2.4 decodes an embedded profile while it opens the file,
    // trusting its record lengths (a damaged one crashes it), so the profile
    // is checked here first. A damaged profile fails the open: the decoder
    // cannot be told to skip it.
    if (const auto profile = readEmbeddedIcc(path, type.format); profile && !isSoundIccProfile(*profile))
        return fail(ImageIOErrorCode::CorruptFile, "The image has a damaged colour profile.",
                    path.string() + ": the embedded ICC profile is damaged",
                    "Save the picture again in another app, or try another copy of the file.");
    auto backend = std::make_unique<OiioBackend>(path, type);
    if (auto probed = backend->probe(); !probed)
        return std::unexpected(probed.error());
    return backend;
}

} // namespace velisto::imageio
