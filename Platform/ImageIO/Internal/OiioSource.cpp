#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/Internal/CmykJpeg.h"
#include "Platform/ImageIO/Internal/EmbeddedIcc.h"
#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/Exiv2Metadata.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "Platform/ImageIO/Internal/JpegFrame.h"
#include "Platform/ImageIO/Internal/OiioMetadata.h"
#include "Platform/ImageIO/Internal/PixelOps.h"
#include "Platform/ImageIO/Internal/PngColour.h"
#include "Platform/ImageIO/Internal/PngPixels.h"
#include "Platform/ImageIO/Internal/SourceBackend.h"

#include <OpenImageIO/imageio.h>

#include <algorithm>
#include <chrono>
#include <mutex>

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
        takeSourceColor(spec);
        EmbeddedMetadata embedded = readEmbeddedMetadata(m_path);
        // OpenImageIO reads neither PNG's eXIf chunk (its text chunks are not
        // EXIF) nor the GPS directory of a TIFF: those come from the EXIF
        // Exiv2 read.
        OIIO::ImageSpec exif;
        if (m_type.format == ImageFileFormat::PNG || m_type.format == ImageFileFormat::TIFF)
            addExifBlockToSpec(embedded.exif, exif);
        m_info.metadata = metadataFromSpec(m_type.format == ImageFileFormat::PNG ? exif : spec);
        if (m_type.format == ImageFileFormat::CameraRaw)
            m_info.metadata.dateTime = rawDateTime(std::move(m_info.metadata.dateTime));
        if (m_type.format == ImageFileFormat::TIFF && !m_info.metadata.gps)
            m_info.metadata.gps = metadataFromSpec(exif).gps;
        m_info.metadata.embedded = std::move(embedded);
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
        // CMYK is read whole, then reduced.
        const int factor = maxPixelSize > 0 && !halfRaw && !m_cmykJpeg && !m_cmykTiff &&
                                   m_type.format != ImageFileFormat::CameraRaw
                               ? std::max(spec.width, spec.height) / maxPixelSize
                               : 1;
        if (factor >= 2)
            return decodeReduced(**in, format, factor);
        if (auto budget = checkDecodeBudget(m_path, spec.width, spec.height, format); !budget)
            return std::unexpected(budget.error());
        if (m_cmykJpeg) {
            auto inks = decodeCmykJpeg(m_path, format, m_info.colorSpace);
            if (!inks)
                return std::unexpected(inks.error());
            return Decoded{std::move(*inks), m_info.metadata.orientation};
        }
        if (m_type.format == ImageFileFormat::PNG)
            if (auto pixels = decodeCommonPng(m_path, spec.width, spec.height, format, m_info.colorSpace))
                return Decoded{std::move(*pixels), m_info.metadata.orientation};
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
    // A profile converts only pixels of its kind: CMYK ones from a CMYK JPEG
    // read through libjpeg or a CMYK TIFF read as stored, grey ones from a
    // grey file. Of any other kind (a grey profile on colour pixels, a CMYK
    // one on RGB) the profile is set aside.
    void takeSourceColor(const OIIO::ImageSpec& spec) {
        const auto chunkProfile =
            m_type.format == ImageFileFormat::PNG ? pngChunkProfile(m_path) : std::nullopt;
        const SourceColor color =
            chunkProfile ? sourceColorFromIcc(*chunkProfile) : sourceColorFromSpec(spec);
        bool fits = true;
        if (color.conversion && color.conversion->data() == IccConversion::Data::Cmyk) {
            const std::string stored = spec.get_string_attribute("jpeg:ColorSpace");
            m_cmykJpeg = m_type.format == ImageFileFormat::JPEG && (stored == "CMYK" || stored == "YCbCrK");
            // OpenImageIO inverts a TIFF's inks into RGB unless asked for
            // them as stored; they come as four channels, the last no alpha.
            m_cmykTiff = m_type.format == ImageFileFormat::TIFF &&
                         spec.get_string_attribute("tiff:ColorSpace") == "CMYK" && spec.nchannels == 3;
            if (m_cmykTiff)
                m_channels = 4;
            fits = m_cmykJpeg || m_cmykTiff;
        } else if (color.conversion && color.conversion->data() == IccConversion::Data::Grey) {
            fits = spec.nchannels <= 2;
        }
        m_info.colorSpace = fits ? color.space : ColorSpaceId::SRGB;
        m_conversion = fits ? color.conversion : nullptr;
        m_info.colorConverted = m_conversion != nullptr;
    }

    // Reads the stored image one row at a time and averages each
    // `factor` x `factor` block into one pixel (colour weighted by alpha), so
    // a thumbnail never holds the full image: only one row and its output.
    Expected<Decoded> decodeReduced(OIIO::ImageInput& in, PixelFormat format, int factor) const {
        const OIIO::ImageSpec& spec = in.spec();
        const int width = spec.width, height = spec.height, channels = m_channels;
        const int outWidth = (width + factor - 1) / factor, outHeight = (height + factor - 1) / factor;
        auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, outWidth, outHeight, m_info.colorSpace);
        if (!buffer)
            return std::unexpected(buffer.error());
        // Alpha is the last channel of grey-and-alpha and RGBA files.
        const int alpha = channels == 2 || channels == 4 ? channels - 1 : -1;
        std::vector<float> row(static_cast<std::size_t>(width) * channels);
        // Per output pixel of the current band: channel sums, alpha-weighted
        // colour sums and the count of input pixels.
        std::vector<double> sums(static_cast<std::size_t>(outWidth) * (2 * 4 + 1));
        for (int y = 0; y < height; ++y) {
            if (!in.read_scanlines(0, 0, y, y + 1, 0, 0, channels, OIIO::TypeDesc::FLOAT, row.data()))
                return corruptFile(m_path, lastError(&in));
            for (int x = 0; x < width; ++x) {
                double* sum = sums.data() + static_cast<std::size_t>(x / factor) * 9;
                const float* pixel = row.data() + static_cast<std::size_t>(x) * channels;
                const double weight = alpha >= 0 ? pixel[alpha] : 1.0;
                for (int c = 0; c < channels; ++c) {
                    sum[c] += pixel[c];
                    sum[4 + c] += pixel[c] * weight;
                }
                sum[8] += 1.0;
            }
            if ((y + 1) % factor != 0 && y + 1 != height)
                continue;
            float* out = buffer->row<float>(y / factor);
            for (int ox = 0; ox < outWidth; ++ox) {
                double* sum = sums.data() + static_cast<std::size_t>(ox) * 9;
                const double alphaSum = alpha >= 0 ? sum[alpha] : sum[8];
                for (int c = 0; c < channels; ++c) {
                    const bool weighted = c != alpha && alpha >= 0 && alphaSum > 0.0;
                    out[4 * ox + c] = static_cast<float>(weighted ? sum[4 + c] / alphaSum : sum[c] / sum[8]);
                }
                std::fill(sum, sum + 9, 0.0);
            }
        }
        if (in.has_error())
            return corruptFile(m_path, lastError(&in));
        expandChannels(*buffer, channels);
        auto converted = convertPixels(std::move(*buffer), format);
        if (!converted)
            return std::unexpected(converted.error());
        return Decoded{std::move(*converted), m_info.metadata.orientation};
    }

    // Every read of the file (its header, each decode and thumbnail) opens
    // it here, so none reaches the decoder without the profile check.
    Expected<std::unique_ptr<OIIO::ImageInput>> openInput(bool halfRaw) const {
        if (auto profile = checkEmbeddedProfile(m_path, m_type.format); !profile)
            return std::unexpected(profile.error());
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
        if (m_cmykTiff)
            config.attribute("oiio:RawColor", 1);
        // LibRaw develops a camera's raw data into the space it is asked
        // for, and the picture is tagged with that one.
        if (m_type.format == ImageFileFormat::CameraRaw)
            config.attribute("raw:ColorSpace", "sRGB");
        OIIO::ImageSpec spec;
        if (!openTakingTurns(*in, spec, config))
            return corruptFile(m_path, lastError(in.get()));
        if (!acceptableSize(spec.width, spec.height))
            return unsupportedSize(m_path, spec.width, spec.height);
        if (m_type.format == ImageFileFormat::JPEG)
            if (auto whole = checkJpegHoldsItsFrame(m_path); !whole)
                return std::unexpected(whole.error());
        return in;
    }

    // OpenImageIO 2.4 decodes an embedded ICC profile while it opens a file,
    // and opens running at once on several threads crashed there (about one
    // test run in ten, decoding small JPEGs in parallel). Opens only read the
    // header, so they take turns; the pixels are read outside the lock.
    bool openTakingTurns(OIIO::ImageInput& in, OIIO::ImageSpec& spec, const OIIO::ImageSpec& config) const {
        static std::mutex opening;
        std::lock_guard lock(opening);
        return in.open(m_path.string(), spec, config);
    }

    std::filesystem::path m_path;
    ImageFileType m_type;
    int m_storedWidth = 0;
    int m_storedHeight = 0;
    int m_channels = 4;
    bool m_cmykJpeg = false;
    bool m_cmykTiff = false;
};

} // namespace

Expected<std::unique_ptr<ImageSource::Backend>> openOiioBackend(const std::filesystem::path& path,
                                                                const ImageFileType& type) {
    auto backend = std::make_unique<OiioBackend>(path, type);
    if (auto probed = backend->probe(); !probed)
        return std::unexpected(probed.error());
    return backend;
}

} // namespace velisto::imageio
