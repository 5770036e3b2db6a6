#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// A capture location in signed decimal degrees (south and west negative) and
// metres above sea level (below negative).
struct GpsLocation {
    double latitude = 0.0;
    double longitude = 0.0;
    std::optional<double> altitude;

    bool operator==(const GpsLocation&) const = default;
};

// Every EXIF, XMP and IPTC field of a file, as Exiv2 reads them: what a file
// written from the picture carries over beside the fields the app reads.
struct EmbeddedMetadata {
    std::vector<std::uint8_t> exif; // an EXIF block from its TIFF header on
    std::string xmp;                // an XMP packet
    std::vector<std::uint8_t> iptc; // IPTC datasets

    bool empty() const { return exif.empty() && xmp.empty() && iptc.empty(); }
    bool operator==(const EmbeddedMetadata&) const = default;
};

// The photo metadata the app reads and carries over to files it writes. Date
// texts keep the EXIF form "yyyy:MM:dd HH:mm:ss"; offsets keep the text found
// in the file (for example "+05:30"). An absent field was not in the file.
struct ImageMetadata {
    // EXIF orientation 1..8 of the stored pixels (1 = upright).
    int orientation = 1;
    std::optional<std::string> dateTimeOriginal;   // EXIF DateTimeOriginal
    std::optional<std::string> dateTimeDigitized;  // EXIF DateTimeDigitized
    std::optional<std::string> dateTime;           // TIFF DateTime
    std::optional<std::string> offsetTimeOriginal; // EXIF "OffsetTimeOriginal"
    std::optional<std::string> offsetTimeDigitized;
    std::optional<std::string> offsetTime;
    std::optional<GpsLocation> gps;
    std::optional<std::string> make;
    std::optional<std::string> model;
    // The rest of the file's metadata. Written files take it over with the
    // fields above in place of its own where they are set (see writeImage).
    EmbeddedMetadata embedded;

    bool operator==(const ImageMetadata&) const = default;
};

} // namespace velisto
