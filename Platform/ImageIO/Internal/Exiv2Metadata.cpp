#include "Platform/ImageIO/Internal/Exiv2Metadata.h"

#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/Internal/Errors.h"
#include "TuCommon/AppVersion.h"
#include "TuCommon/Logger.h"

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <mutex>
#include <set>
#include <string_view>

namespace velisto::imageio {

namespace {

// Exiv2 reports odd files (a maker note it cannot follow, a directory cut
// short) on stderr by default; they go to our log instead, as warnings:
// none of them stops a read or a write.
void logThroughOurs(int level, const char* message) {
    std::string text(message ? message : "");
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    VELISTO_LOG(level >= Exiv2::LogMsg::warn ? LogLevel::Warning : LogLevel::Debug, "Exiv2: ", text);
}

// The XMP toolkit Exiv2 carries is not thread-safe without a lock.
void lockXmp(void* data, bool lock) {
    auto* mutex = static_cast<std::mutex*>(data);
    if (lock)
        mutex->lock();
    else
        mutex->unlock();
}

void setUpExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::warn);
        Exiv2::LogMsg::setHandler(&logThroughOurs);
        static std::mutex xmpMutex;
        if (!Exiv2::XmpParser::initialize(&lockXmp, &xmpMutex))
            VELISTO_LOG(LogLevel::Error, "Exiv2: the XMP toolkit did not start; XMP is not carried over");
    });
}

std::vector<std::uint8_t> encodedExif(const Exiv2::ExifData& exif) {
    if (exif.empty())
        return {};
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    return {blob.begin(), blob.end()};
}

std::vector<std::uint8_t> encodedIptc(const Exiv2::IptcData& iptc) {
    if (iptc.empty())
        return {};
    const Exiv2::DataBuf buf = Exiv2::IptcParser::encode(iptc);
    return {buf.pData_, buf.pData_ + buf.size_};
}

// Tags of the first directory that still describe the picture once it is
// written again; the others lay out the old file's pixel data, describe
// its colours or belong to raw formats.
const std::set<std::uint16_t>& picturesOwnTags() {
    static const std::set<std::uint16_t> tags{
        0x010d, // DocumentName
        0x010e, // ImageDescription
        0x010f, // Make
        0x0110, // Model
        0x0112, // Orientation
        0x011a, // XResolution
        0x011b, // YResolution
        0x0128, // ResolutionUnit
        0x0131, // Software
        0x0132, // DateTime
        0x013b, // Artist
        0x013c, // HostComputer
        0x4746, // Rating
        0x4749, // RatingPercent
        0x8298, // Copyright
        0x8769, // ExifTag (the EXIF directory)
        0x8825, // GPSTag (the GPS directory)
        0x9c9b, // XPTitle
        0x9c9c, // XPComment
        0x9c9d, // XPAuthor
        0x9c9e, // XPKeywords
        0x9c9f, // XPSubject
    };
    return tags;
}

bool describesThePicture(const Exiv2::Exifdatum& datum) {
    const std::string group = datum.groupName();
    if (group == "Image")
        return picturesOwnTags().contains(datum.tag());
    // The EXIF, GPS and interoperability directories and the maker notes
    // (which Exiv2 lays out again when it writes them); not thumbnails,
    // other images or raw directories.
    return group == "Photo" || group == "GPSInfo" || group == "Iop" || group == "MakerNote" ||
           Exiv2::ExifTags::isMakerGroup(group);
}

void setText(Exiv2::ExifData& exif, const char* key, const std::optional<std::string>& value) {
    if (value)
        exif[key] = *value;
}

void setValue(Exiv2::ExifData& exif, const char* key, Exiv2::TypeId type, const std::string& text) {
    auto value = Exiv2::Value::create(type);
    value->read(text);
    exif[key] = *value;
}

// Whole degrees, whole minutes and seconds to a ten-thousandth, counted in
// ten-thousandths so that rounding carries (33.9 is 33 54 0, not 33 53 60).
std::string degreesMinutesSeconds(double degrees) {
    constexpr long long kPerSecond = 10000, kPerMinute = 60 * kPerSecond, kPerDegree = 60 * kPerMinute;
    const long long total = std::llround(std::abs(degrees) * static_cast<double>(kPerDegree));
    return std::to_string(total / kPerDegree) + "/1 " + std::to_string(total % kPerDegree / kPerMinute) +
           "/1 " + std::to_string(total % kPerMinute) + "/10000";
}

void setGps(Exiv2::ExifData& exif, Exiv2::XmpData& xmp, const GpsLocation& gps) {
    for (auto it = exif.begin(); it != exif.end();)
        it = it->groupName() == "GPSInfo" ? exif.erase(it) : std::next(it);
    for (auto it = xmp.begin(); it != xmp.end();)
        it = it->key().starts_with("Xmp.exif.GPS") ? xmp.erase(it) : std::next(it);
    setValue(exif, "Exif.GPSInfo.GPSVersionID", Exiv2::unsignedByte, "2 2 0 0");
    exif["Exif.GPSInfo.GPSLatitudeRef"] = std::string(gps.latitude < 0 ? "S" : "N");
    setValue(exif, "Exif.GPSInfo.GPSLatitude", Exiv2::unsignedRational, degreesMinutesSeconds(gps.latitude));
    exif["Exif.GPSInfo.GPSLongitudeRef"] = std::string(gps.longitude < 0 ? "W" : "E");
    setValue(exif, "Exif.GPSInfo.GPSLongitude", Exiv2::unsignedRational,
             degreesMinutesSeconds(gps.longitude));
    if (gps.altitude) {
        setValue(exif, "Exif.GPSInfo.GPSAltitudeRef", Exiv2::unsignedByte, *gps.altitude < 0 ? "1" : "0");
        setValue(exif, "Exif.GPSInfo.GPSAltitude", Exiv2::unsignedRational,
                 std::to_string(std::lround(std::abs(*gps.altitude) * 1000.0)) + "/1000");
    }
}

// Sets `key` of the XMP to `value` when the source's XMP has it.
template <typename T>
void replaceXmp(Exiv2::XmpData& xmp, const char* key, const T& value) {
    if (xmp.findKey(Exiv2::XmpKey(key)) != xmp.end())
        xmp[key] = value;
}

std::unexpected<Error> metadataFailed(const std::string& why) {
    return fail(ImageIOErrorCode::EncodeFailed, "The image could not be saved.",
                "writing its metadata: " + why);
}

// The three kinds of metadata parsed from their blocks, with what did not
// parse (left empty).
struct Parsed {
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    Exiv2::IptcData iptc;
    std::optional<std::string> problem;
};

Parsed parse(const std::vector<std::uint8_t>& exif, const std::string& xmp,
             const std::vector<std::uint8_t>& iptc) {
    Parsed parsed;
    if (!exif.empty())
        Exiv2::ExifParser::decode(parsed.exif, exif.data(), static_cast<std::uint32_t>(exif.size()));
    if (!xmp.empty() && Exiv2::XmpParser::decode(parsed.xmp, xmp) != 0) {
        parsed.xmp.clear();
        parsed.problem = "the XMP packet does not parse";
    }
    if (!iptc.empty() &&
        Exiv2::IptcParser::decode(parsed.iptc, iptc.data(), static_cast<std::uint32_t>(iptc.size())) != 0) {
        parsed.iptc.clear();
        parsed.problem = "the IPTC datasets do not parse";
    }
    return parsed;
}

Expected<void> writeInto(Exiv2::Image& image, const WrittenMetadata& metadata) {
    image.readMetadata();
    const Parsed parsed = parse(metadata.exif, metadata.xmp, metadata.iptc);
    if (parsed.problem)
        return metadataFailed(*parsed.problem);
    image.setExifData(parsed.exif);
    image.setXmpData(parsed.xmp);
    image.setIptcData(parsed.iptc);
    image.writeMetadata();
    return {};
}

} // namespace

EmbeddedMetadata readEmbeddedMetadata(const std::filesystem::path& path) {
    setUpExiv2();
    try {
        // Formats Exiv2 does not know (some camera RAWs) simply carry nothing.
        if (Exiv2::ImageFactory::getType(path.string()) == Exiv2::ImageType::none)
            return {};
        auto image = Exiv2::ImageFactory::open(path.string(), false);
        if (!image.get())
            return {};
        image->readMetadata();
        return {encodedExif(image->exifData()), image->xmpPacket(), encodedIptc(image->iptcData())};
    } catch (const std::exception& e) {
        VELISTO_LOG(LogLevel::Warning, "The metadata of ", path.filename().string(),
                    " could not be read: ", e.what());
        return {};
    }
}

EmbeddedMetadata embeddedFromBlocks(std::span<const std::uint8_t> exifBlock, std::string xmpPacket) {
    setUpExiv2();
    EmbeddedMetadata embedded;
    try {
        if (exifBlock.size() >= 8) {
            Exiv2::ExifData exif;
            Exiv2::ExifParser::decode(exif, exifBlock.data(), static_cast<std::uint32_t>(exifBlock.size()));
            embedded.exif = encodedExif(exif);
        }
    } catch (const std::exception& e) {
        VELISTO_LOG(LogLevel::Warning, "An EXIF block could not be read: ", e.what());
    }
    Exiv2::XmpData xmp;
    if (!xmpPacket.empty() && Exiv2::XmpParser::decode(xmp, xmpPacket) == 0)
        embedded.xmp = std::move(xmpPacket);
    return embedded;
}

Expected<WrittenMetadata> writtenMetadata(const ImageMetadata& metadata, int width, int height,
                                          ColorSpaceId space, bool iptcInXmp) {
    setUpExiv2();
    try {
        const EmbeddedMetadata& source = metadata.embedded;
        Parsed parsed = parse(source.exif, source.xmp, source.iptc);
        if (parsed.problem)
            VELISTO_LOG(LogLevel::Warning,
                        "The source's metadata is carried over in part: ", *parsed.problem);
        Exiv2::ExifData& exif = parsed.exif;
        Exiv2::XmpData& xmp = parsed.xmp;
        Exiv2::IptcData& iptc = parsed.iptc;

        Exiv2::ExifThumb(exif).erase();
        for (auto it = exif.begin(); it != exif.end();)
            it = describesThePicture(*it) ? std::next(it) : exif.erase(it);
        const bool fromSource = !exif.empty() || !xmp.empty() || !iptc.empty();
        if (fromSource) {
            const std::string software = "Velisto " + std::string(appShortVersion());
            exif["Exif.Image.Software"] = software;
            exif["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(width);
            exif["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(height);
            if (exif.findKey(Exiv2::ExifKey("Exif.Photo.ColorSpace")) != exif.end())
                exif["Exif.Photo.ColorSpace"] =
                    static_cast<std::uint16_t>(space == ColorSpaceId::SRGB ? 1 : 0xFFFF);
            for (const char* key :
                 {"Xmp.tiff.ImageWidth", "Xmp.tiff.ImageLength", "Xmp.photoshop.ICCProfile"})
                if (auto it = xmp.findKey(Exiv2::XmpKey(key)); it != xmp.end())
                    xmp.erase(it);
            replaceXmp(xmp, "Xmp.exif.PixelXDimension", std::to_string(width));
            replaceXmp(xmp, "Xmp.exif.PixelYDimension", std::to_string(height));
            replaceXmp(xmp, "Xmp.tiff.Orientation", std::to_string(metadata.orientation));
            if (!xmp.empty())
                xmp["Xmp.xmp.CreatorTool"] = software;
        }
        // An upright picture with nothing else says nothing of its orientation.
        if (fromSource || metadata.orientation != 1)
            exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(metadata.orientation);
        setText(exif, "Exif.Photo.DateTimeOriginal", metadata.dateTimeOriginal);
        setText(exif, "Exif.Photo.DateTimeDigitized", metadata.dateTimeDigitized);
        setText(exif, "Exif.Image.DateTime", metadata.dateTime);
        // EXIF offsets are exactly "+HH:MM".
        const auto offset = [](const std::optional<std::string>& text) {
            const auto normalized = normalizeExifOffset(text);
            return normalized ? normalized : text;
        };
        setText(exif, "Exif.Photo.OffsetTimeOriginal", offset(metadata.offsetTimeOriginal));
        setText(exif, "Exif.Photo.OffsetTimeDigitized", offset(metadata.offsetTimeDigitized));
        setText(exif, "Exif.Photo.OffsetTime", offset(metadata.offsetTime));
        setText(exif, "Exif.Image.Make", metadata.make);
        setText(exif, "Exif.Image.Model", metadata.model);
        if (metadata.gps)
            setGps(exif, xmp, *metadata.gps);

        WrittenMetadata written{encodedExif(exif), {}, {}};
        if (iptcInXmp)
            Exiv2::copyIptcToXmp(iptc, xmp);
        else
            written.iptc = encodedIptc(iptc);
        if (!xmp.empty() &&
            Exiv2::XmpParser::encode(written.xmp, xmp, Exiv2::XmpParser::useCompactFormat) != 0)
            return metadataFailed("the XMP packet could not be made");
        return written;
    } catch (const std::exception& e) {
        return metadataFailed(e.what());
    }
}

Expected<void> embedMetadata(std::vector<std::uint8_t>& file, const WrittenMetadata& metadata) {
    setUpExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(file.data(), static_cast<long>(file.size()));
        if (!image.get())
            return metadataFailed("no image in the encoder's output");
        if (auto written = writeInto(*image, metadata); !written)
            return written;
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0)
            return metadataFailed("the written image cannot be read back");
        const Exiv2::DataBuf bytes = io.read(static_cast<long>(io.size()));
        io.close();
        file.assign(bytes.pData_, bytes.pData_ + bytes.size_);
        return {};
    } catch (const std::exception& e) {
        return metadataFailed(e.what());
    }
}

Expected<void> embedMetadata(const std::filesystem::path& file, const WrittenMetadata& metadata) {
    setUpExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(file.string(), false);
        if (!image.get())
            return metadataFailed("no image in " + file.string());
        return writeInto(*image, metadata);
    } catch (const std::exception& e) {
        return metadataFailed(file.string() + ": " + e.what());
    }
}

} // namespace velisto::imageio
