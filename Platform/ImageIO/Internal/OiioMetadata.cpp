#include "Platform/ImageIO/Internal/OiioMetadata.h"

#include "Platform/ImageIO/Internal/IccProfile.h"

#include <cmath>
#include <string>

// This one lives in OpenImageIO's tiffutils.h, which needs libtiff's
// headers; the declaration is the library's own.
OIIO_NAMESPACE_BEGIN
OIIO_API bool decode_exif(cspan<uint8_t> exif, ImageSpec& spec);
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

void addExifBlockToSpec(std::span<const std::uint8_t> tiff, OIIO::ImageSpec& spec) {
    if (tiff.size() >= 8)
        OIIO::decode_exif(
            OIIO::cspan<uint8_t>(tiff.data(), static_cast<OIIO::cspan<uint8_t>::size_type>(tiff.size())),
            spec);
}

SourceColor sourceColorFromSpec(const OIIO::ImageSpec& spec) {
    const OIIO::ParamValue* icc = spec.find_attribute("ICCProfile");
    if (!icc || icc->type().basetype != OIIO::TypeDesc::UINT8)
        return {};
    return sourceColorFromIcc({static_cast<const std::uint8_t*>(icc->data()), icc->type().size()});
}

void addIccProfileToSpec(ColorSpaceId id, OIIO::ImageSpec& spec) {
    if (const auto profile = iccProfile(id))
        spec.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, static_cast<int>(profile->size())),
                       profile->data());
}

} // namespace velisto::imageio
