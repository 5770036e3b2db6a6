#include "Platform/ImageIO/Internal/OiioMetadata.h"

#include "Platform/ImageIO/CaptureDate.h"
#include "Platform/ImageIO/Internal/IccProfile.h"

#include <cmath>
#include <string>

// These two live in OpenImageIO's tiffutils.h, which needs libtiff's headers;
// the declarations are the library's own.
OIIO_NAMESPACE_BEGIN
OIIO_API bool decode_exif(cspan<uint8_t> exif, ImageSpec& spec);
OIIO_API void encode_exif(const ImageSpec& spec, std::vector<char>& blob);
OIIO_NAMESPACE_END

namespace velisto::imageio {

namespace {

struct TextField {
    const char* attribute;
    std::optional<std::string> ImageMetadata::*field;
};

constexpr TextField kTextFields[] = {
    {"Exif:DateTimeOriginal", &ImageMetadata::dateTimeOriginal},
    {"Exif:DateTimeDigitized", &ImageMetadata::dateTimeDigitized},
    {"DateTime", &ImageMetadata::dateTime},
    {"Exif:OffsetTimeOriginal", &ImageMetadata::offsetTimeOriginal},
    {"Exif:OffsetTimeDigitized", &ImageMetadata::offsetTimeDigitized},
    {"Exif:OffsetTime", &ImageMetadata::offsetTime},
    {"Make", &ImageMetadata::make},
    {"Model", &ImageMetadata::model},
};

std::optional<std::string> stringAttribute(const OIIO::ImageSpec& spec, const char* name) {
    const OIIO::ParamValue* p = spec.find_attribute(name, OIIO::TypeString);
    if (!p)
        return std::nullopt;
    return std::string(p->get_string(1 << 20));
}

// Degrees, minutes and seconds (as EXIF rationals) to decimal degrees.
std::optional<double> degrees(const OIIO::ImageSpec& spec, const char* name) {
    const OIIO::ParamValue* p = spec.find_attribute(name);
    if (!p || p->type().basetype != OIIO::TypeDesc::FLOAT)
        return std::nullopt;
    const int n = static_cast<int>(p->type().numelements() * p->type().aggregate);
    double value = 0.0, unit = 1.0;
    for (int i = 0; i < n && i < 3; ++i, unit *= 60.0)
        value += p->get_float_indexed(i) / unit;
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

bool refIs(const OIIO::ImageSpec& spec, const char* name, char negative) {
    const auto ref = stringAttribute(spec, name);
    return ref && !ref->empty() && std::toupper(static_cast<unsigned char>(ref->front())) == negative;
}

std::optional<GpsLocation> gpsFromSpec(const OIIO::ImageSpec& spec) {
    const auto lat = degrees(spec, "GPS:Latitude");
    const auto lon = degrees(spec, "GPS:Longitude");
    if (!lat || !lon)
        return std::nullopt;
    GpsLocation gps;
    gps.latitude = refIs(spec, "GPS:LatitudeRef", 'S') ? -*lat : *lat;
    gps.longitude = refIs(spec, "GPS:LongitudeRef", 'W') ? -*lon : *lon;
    if (const OIIO::ParamValue* alt = spec.find_attribute("GPS:Altitude")) {
        const double metres = alt->get_float();
        gps.altitude = spec.get_int_attribute("GPS:AltitudeRef", 0) == 1 ? -metres : metres;
    }
    return gps;
}

void setDegrees(OIIO::ImageSpec& spec, const char* name, double value) {
    value = std::abs(value);
    const double d = std::floor(value);
    const double m = std::floor((value - d) * 60.0);
    const double s = ((value - d) * 60.0 - m) * 60.0;
    const float dms[3] = {static_cast<float>(d), static_cast<float>(m), static_cast<float>(s)};
    spec.attribute(name, OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 3), dms);
}

} // namespace

ImageMetadata metadataFromSpec(const OIIO::ImageSpec& spec) {
    ImageMetadata md;
    const int orientation = spec.get_int_attribute("Orientation", 1);
    md.orientation = (orientation >= 1 && orientation <= 8) ? orientation : 1;
    for (const auto& f : kTextFields)
        md.*f.field = stringAttribute(spec, f.attribute);
    md.gps = gpsFromSpec(spec);
    return md;
}

void addMetadataToSpec(const ImageMetadata& metadata, OIIO::ImageSpec& spec) {
    spec.attribute("Orientation", metadata.orientation);
    for (const auto& f : kTextFields)
        if (const auto& value = metadata.*f.field)
            spec.attribute(f.attribute, *value);
    // EXIF offsets are exactly "+HH:MM"; TIFF writers drop other lengths.
    for (const char* name : {"Exif:OffsetTimeOriginal", "Exif:OffsetTimeDigitized", "Exif:OffsetTime"})
        if (const auto value = stringAttribute(spec, name))
            if (const auto normalized = normalizeExifOffset(*value))
                spec.attribute(name, *normalized);
    if (const auto& gps = metadata.gps) {
        const unsigned char version[4] = {2, 2, 0, 0};
        spec.attribute("GPS:VersionID", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, 4), version);
        spec.attribute("GPS:LatitudeRef", gps->latitude < 0 ? "S" : "N");
        setDegrees(spec, "GPS:Latitude", gps->latitude);
        spec.attribute("GPS:LongitudeRef", gps->longitude < 0 ? "W" : "E");
        setDegrees(spec, "GPS:Longitude", gps->longitude);
        if (gps->altitude) {
            // OpenImageIO drops a one-byte AltitudeRef on writing; as an int it reaches the file.
            spec.attribute("GPS:AltitudeRef", *gps->altitude < 0 ? 1 : 0);
            spec.attribute("GPS:Altitude", static_cast<float>(std::abs(*gps->altitude)));
        }
    }
}

void addExifBlockToSpec(std::span<const std::uint8_t> tiff, OIIO::ImageSpec& spec) {
    if (tiff.size() >= 8)
        OIIO::decode_exif(
            OIIO::cspan<uint8_t>(tiff.data(), static_cast<OIIO::cspan<uint8_t>::size_type>(tiff.size())),
            spec);
}

std::vector<std::uint8_t> exifBlock(const ImageMetadata& metadata) {
    OIIO::ImageSpec spec;
    addMetadataToSpec(metadata, spec);
    std::vector<char> blob;
    OIIO::encode_exif(spec, blob);
    return {blob.begin(), blob.end()};
}

ColorSpaceId colorSpaceFromSpec(const OIIO::ImageSpec& spec) {
    const OIIO::ParamValue* icc = spec.find_attribute("ICCProfile");
    if (!icc || icc->type().basetype != OIIO::TypeDesc::UINT8)
        return ColorSpaceId::SRGB;
    return colorSpaceFromIcc({static_cast<const std::uint8_t*>(icc->data()), icc->type().size()});
}

void addIccProfileToSpec(ColorSpaceId id, OIIO::ImageSpec& spec) {
    if (const auto profile = iccProfile(id))
        spec.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, static_cast<int>(profile->size())),
                       profile->data());
}

} // namespace velisto::imageio
