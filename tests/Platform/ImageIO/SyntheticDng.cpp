#include "SyntheticDng.h"

#include <cmath>
#include <initializer_list>
#include <map>

namespace velisto::test {

namespace {

// --- A minimal TIFF writer --------------------------------------------------
//
// Little-endian, baseline types only. A file is the 8-byte header, the first
// directory with the values too long for its entries, an optional EXIF
// directory, then the pixel strip, so cutting a file short cuts the pixels
// before the header.

enum TiffType : std::uint16_t { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5, SRational = 10 };

std::string le16(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8)};
}

std::string le32(std::uint32_t v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

class TiffDirectory {
public:
    void bytes(std::uint16_t tag, std::initializer_list<std::uint8_t> values) {
        set(tag, Byte, values, [](std::uint8_t b) { return std::string(1, static_cast<char>(b)); });
    }
    void ascii(std::uint16_t tag, const std::string& text) {
        m_entries[tag] = {Ascii, static_cast<std::uint32_t>(text.size() + 1), text + '\0'};
    }
    void shorts(std::uint16_t tag, std::initializer_list<std::uint32_t> values) {
        set(tag, Short, values, le16);
    }
    void longs(std::uint16_t tag, std::initializer_list<std::uint32_t> values) {
        set(tag, Long, values, le32);
    }
    // Each value as a fraction over 10000.
    void rationals(std::uint16_t tag, TiffType type, std::initializer_list<double> values) {
        set(tag, type, values, [](double d) {
            return le32(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(d * 10000)))) +
                   le32(10000);
        });
    }

    // The directory followed by the values it points at, placed at file
    // offset `at`; no next directory.
    std::string encode(std::uint32_t at) const {
        const auto count = static_cast<std::uint32_t>(m_entries.size());
        const std::uint32_t valuesAt = at + 2 + 12 * count + 4;
        std::string directory = le16(count);
        std::string values;
        for (const auto& [tag, e] : m_entries) { // the map keeps tags ascending, as TIFF requires
            directory += le16(tag) + le16(e.type) + le32(e.count);
            if (e.value.size() <= 4) {
                directory += e.value + std::string(4 - e.value.size(), '\0');
            } else {
                directory += le32(valuesAt + static_cast<std::uint32_t>(values.size()));
                values += e.value;
                if (values.size() % 2)
                    values += '\0';
            }
        }
        return directory + le32(0) + values;
    }

private:
    struct Entry {
        TiffType type;
        std::uint32_t count;
        std::string value; // little-endian bytes
    };

    template <class T, class Encode>
    void set(std::uint16_t tag, TiffType type, std::initializer_list<T> values, Encode encode) {
        std::string bytes;
        for (const T& v : values)
            bytes += encode(v);
        m_entries[tag] = {type, static_cast<std::uint32_t>(values.size()), bytes};
    }

    std::map<std::uint16_t, Entry> m_entries;
};

std::string tiffFile(TiffDirectory main, const TiffDirectory* exif, const std::string& strip) {
    // Offsets are LONG values, so filling them in keeps every size.
    main.longs(273, {0}); // StripOffsets
    main.longs(279, {static_cast<std::uint32_t>(strip.size())});
    if (exif)
        main.longs(34665, {0}); // ExifIFD
    const auto exifAt = static_cast<std::uint32_t>(8 + main.encode(8).size());
    const std::string exifBytes = exif ? exif->encode(exifAt) : std::string();
    main.longs(273, {exifAt + static_cast<std::uint32_t>(exifBytes.size())});
    if (exif)
        main.longs(34665, {exifAt});
    return std::string("II*\0", 4) + le32(8) + main.encode(8) + exifBytes + strip;
}

// --- A synthetic camera and scene -------------------------------------------
//
// A 64 x 48 RGGB sensor whose native primaries are those of linear sRGB: its
// ColorMatrix1 is the XYZ-to-linear-sRGB matrix under D65 and the shot is
// neutral (AsShotNeutral 1, 1, 1), so a raw converter should give back the
// scene's colours. Red, green and blue patches fill the top half, grey and
// white the bottom half.

DngRgb sceneAt(int x, int y) {
    for (const auto& p : kDngPatches)
        if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1)
            return p.linear;
    return {0, 0, 0};
}

} // namespace

std::string syntheticDng(const DngOptions& o) {
    std::string strip;
    for (int y = 0; y < kDngHeight; ++y)
        for (int x = 0; x < kDngWidth; ++x) {
            const int colour = (y % 2) + (x % 2); // R G / G B: 0 red, 1 green, 2 blue
            const double v = sceneAt(x, y)[colour];
            strip += le16(o.blackLevel +
                          static_cast<std::uint32_t>(std::lround(v * (o.whiteLevel - o.blackLevel))));
        }

    TiffDirectory d;
    d.longs(254, {0}); // NewSubfileType: the main image
    d.longs(256, {kDngWidth});
    d.longs(257, {kDngHeight});
    d.shorts(258, {16});    // BitsPerSample
    d.shorts(259, {1});     // Compression: none
    d.shorts(262, {32803}); // PhotometricInterpretation: colour filter array
    d.ascii(271, "Velisto");
    d.ascii(272, "Synthetic Mosaic");
    d.shorts(274, {static_cast<std::uint32_t>(o.orientation)});
    d.shorts(277, {1});         // SamplesPerPixel
    d.longs(278, {kDngHeight}); // RowsPerStrip: one strip
    d.shorts(284, {1});         // PlanarConfiguration: chunky
    if (o.dateTime)
        d.ascii(306, *o.dateTime);
    d.shorts(33421, {2, 2});                    // CFARepeatPatternDim
    d.bytes(33422, {0, 1, 1, 2});               // CFAPattern: R G / G B
    d.bytes(50706, {1, 4, 0, 0});               // DNGVersion
    d.bytes(50707, {1, 1, 0, 0});               // DNGBackwardVersion
    d.ascii(50708, "Velisto Synthetic Mosaic"); // UniqueCameraModel
    d.bytes(50710, {0, 1, 2});                  // CFAPlaneColor
    d.shorts(50711, {1});                       // CFALayout: rectangular
    d.longs(50714, {o.blackLevel});             // BlackLevel
    d.longs(50717, {o.whiteLevel});             // WhiteLevel
    d.rationals(50721, SRational,               // ColorMatrix1
                {3.2406, -1.5372, -0.4986, -0.9689, 1.8758, 0.0415, 0.0557, -0.2040, 1.0570});
    d.rationals(50728, Rational, {1.0, 1.0, 1.0}); // AsShotNeutral
    d.shorts(50778, {21});                         // CalibrationIlluminant1: D65

    TiffDirectory exif;
    if (o.dateTimeOriginal)
        exif.ascii(36867, *o.dateTimeOriginal);
    return tiffFile(d, o.dateTimeOriginal ? &exif : nullptr, strip);
}

} // namespace velisto::test
