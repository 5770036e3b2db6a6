/*
 * Reads the GPS position out of a classic TIFF, and adds one to an existing file without moving
 * what is already there. Both paths use a small file wrapper that learns the byte order from the
 * header and then gives integers, directories and value bytes at absolute offsets. Reading goes
 * from the header to IFD0, through its GPS pointer to the GPS directory. Writing builds one block
 * in memory (new IFD0, GPS directory, then the rationals), puts it after the old end of the file
 * and changes the header last.
 */
#include "Platform/ImageIO/Internal/TiffGps.h"

#include "Platform/ImageIO/Internal/Errors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace velisto::imageio {

namespace {

constexpr std::uint16_t kGpsInfoTag = 34853;
constexpr std::uint16_t kByte = 1, kAscii = 2, kLong = 4, kRational = 5;
constexpr std::uint16_t kMaxEntries = 4096; // far beyond any real IFD0

// One 12-byte directory entry. The value bytes stay undecoded, so an entry copied into the new
// IFD0 goes out just as it came in, whatever its type.
struct Entry {
    std::uint16_t tag = 0, type = 0;
    std::uint32_t count = 0;
    std::array<std::uint8_t, 4> value{}; // inline value or offset, in file byte order
};

// Reads and writes integers in the file's byte order.
class TiffFile {
public:
    // The file must exist already: opening for in and out neither creates nor truncates it.
    // m_bigEndian has to be set before u16At(2) reads the 42, since that read depends on it.
    explicit TiffFile(const std::filesystem::path& path, bool write)
        : m_file(path, std::ios::binary | std::ios::in | (write ? std::ios::out : std::ios::openmode{})) {
        std::error_code ec;
        m_size = std::filesystem::file_size(path, ec);
        char order[2];
        if (!ec && m_size >= 8 && m_file.read(order, 2)) {
            m_bigEndian = order[0] == 'M';
            m_ok = (order[0] == order[1]) && (order[0] == 'I' || order[0] == 'M') && u16At(2) == 42;
        }
    }
    // A failed read leaves the stream in a failed state, so this can turn false after the
    // constructor has accepted the header.
    bool ok() const { return m_ok && static_cast<bool>(m_file); }
    std::uint64_t size() const { return m_size; }

    std::uint16_t u16At(std::uint64_t at) { return static_cast<std::uint16_t>(read(at, 2)); }
    std::uint32_t u32At(std::uint64_t at) { return static_cast<std::uint32_t>(read(at, 4)); }
    // In a big-endian file the first byte gets the highest shift: 00 2A with n = 2 gives 0 << 8 |
    // 42 = 42. A little-endian file stores the same number as 2A 00.
    std::uint32_t fromBytes(const std::uint8_t* p, int n) const {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= std::uint32_t{p[i]} << (8 * (m_bigEndian ? n - 1 - i : i));
        return v;
    }
    void toBytes(std::vector<std::uint8_t>& out, std::uint32_t v, int n) const {
        for (int i = 0; i < n; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * (m_bigEndian ? n - 1 - i : i))));
    }

    std::optional<std::vector<Entry>> entriesAt(std::uint64_t at) {
        const std::uint16_t count = u16At(at);
        // ok() is tested after the count is read, because u16At returns 0 on failure and that
        // would pass for an empty directory. The final 4 bytes of the bound are the link to the
        // next directory, which appendTiffGps later reads relying on this check.
        if (!ok() || count > kMaxEntries || at + 2 + 12ull * count + 4 > m_size)
            return std::nullopt;
        std::vector<std::uint8_t> raw(12ull * count);
        m_file.seekg(static_cast<std::streamoff>(at + 2));
        if (!m_file.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size())))
            return std::nullopt;
        std::vector<Entry> entries(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = raw.data() + 12 * i;
            entries[i] = {static_cast<std::uint16_t>(fromBytes(p, 2)),
                          static_cast<std::uint16_t>(fromBytes(p + 2, 2)),
                          fromBytes(p + 4, 4),
                          {p[8], p[9], p[10], p[11]}};
        }
        return entries;
    }

    std::optional<std::vector<std::uint8_t>> bytesAt(std::uint64_t at, std::size_t n) {
        // Refusing here, before the stream is touched, keeps it usable: one bad offset costs that
        // value alone, and the other entries can still be read.
        if (at + n > m_size)
            return std::nullopt;
        std::vector<std::uint8_t> out(n);
        m_file.seekg(static_cast<std::streamoff>(at));
        if (!m_file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n)))
            return std::nullopt;
        return out;
    }

    bool writeAt(std::uint64_t at, const std::vector<std::uint8_t>& bytes) {
        m_file.seekp(static_cast<std::streamoff>(at));
        m_file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushed so that a failed write shows in the result and not only when the stream is
        // destroyed.
        m_file.flush();
        return static_cast<bool>(m_file);
    }

private:
    std::uint32_t read(std::uint64_t at, int n) {
        std::uint8_t b[4] = {};
        m_file.seekg(static_cast<std::streamoff>(at));
        if (!m_file.read(reinterpret_cast<char*>(b), n))
            return 0;
        return fromBytes(b, n);
    }

    std::fstream m_file;
    std::uint64_t m_size = 0;
    bool m_bigEndian = false;
    bool m_ok = false;
};

// The values of an entry: inline when they fit in four bytes.
std::optional<std::vector<std::uint8_t>> valuesOf(TiffFile& file, const Entry& e, std::size_t unit) {
    const std::size_t n = unit * e.count;
    // Keeps a damaged count from asking for a huge buffer: 64 rationals of 8 bytes are 512 bytes
    // at most.
    if (e.count > 64)
        return std::nullopt;
    if (n <= 4)
        return std::vector<std::uint8_t>(e.value.begin(), e.value.begin() + static_cast<std::ptrdiff_t>(n));
    return file.bytesAt(file.fromBytes(e.value.data(), 4), n);
}

// Adds up to three rationals as degrees, minutes / 60 and seconds / 3600: 48/1, 51/1, 30/1 gives
// 48 + 0.85 + 0.00833 = 48.85833. A single rational, as for an altitude, comes through undivided.
// A zero denominator among those read voids the whole sum.
std::optional<double> rationalSum(TiffFile& file, const Entry& e) {
    if (e.type != kRational || e.count < 1)
        return std::nullopt;
    const auto bytes = valuesOf(file, e, 8);
    if (!bytes)
        return std::nullopt;
    double value = 0.0, unit = 1.0;
    for (std::uint32_t i = 0; i < e.count && i < 3; ++i, unit *= 60.0) {
        const std::uint32_t num = file.fromBytes(bytes->data() + 8 * i, 4);
        const std::uint32_t den = file.fromBytes(bytes->data() + 8 * i + 4, 4);
        if (den == 0)
            return std::nullopt;
        value += static_cast<double>(num) / den / unit;
    }
    return value;
}

} // namespace

std::optional<GpsLocation> readTiffGps(const std::filesystem::path& path) {
    TiffFile file(path, false);
    if (!file.ok())
        return std::nullopt;
    const auto ifd0 = file.entriesAt(file.u32At(4));
    if (!ifd0)
        return std::nullopt;
    const auto gpsEntry = std::ranges::find(*ifd0, kGpsInfoTag, &Entry::tag);
    if (gpsEntry == ifd0->end())
        return std::nullopt;
    const auto gpsIfd = file.entriesAt(file.fromBytes(gpsEntry->value.data(), 4));
    if (!gpsIfd)
        return std::nullopt;
    std::optional<double> lat, lon, alt;
    // These stand when a reference entry is missing: north, east and above sea level.
    char latRef = 'N', lonRef = 'E';
    std::uint8_t altRef = 0;
    for (const Entry& e : *gpsIfd) {
        switch (e.tag) {
        case 1:
            latRef = static_cast<char>(std::toupper(e.value[0]));
            break;
        case 2:
            lat = rationalSum(file, e);
            break;
        case 3:
            lonRef = static_cast<char>(std::toupper(e.value[0]));
            break;
        case 4:
            lon = rationalSum(file, e);
            break;
        case 5:
            altRef = e.value[0];
            break;
        case 6:
            alt = rationalSum(file, e);
            break;
        default:
            break;
        }
    }
    // Altitude may be missing, but one coordinate without the other is no position.
    if (!lat || !lon)
        return std::nullopt;
    GpsLocation gps{latRef == 'S' ? -*lat : *lat, lonRef == 'W' ? -*lon : *lon, std::nullopt};
    if (alt)
        gps.altitude = altRef == 1 ? -*alt : *alt;
    return gps;
}

// Nothing is written until the whole block is laid out, so the error returns before the two writes
// leave the file as it was.
Expected<void> appendTiffGps(const std::filesystem::path& path, const GpsLocation& gps) {
    auto bad = [&](const char* why) {
        return fail(ImageIOErrorCode::EncodeFailed, "The image could not be saved.",
                    path.string() + ": " + why);
    };
    TiffFile file(path, true);
    if (!file.ok())
        return bad("not a TIFF file");
    const std::uint32_t oldIfd = file.u32At(4);
    // Where the old IFD0 keeps its link to the next directory, just past its entries. The link is
    // copied into the new IFD0 so that later directories stay reachable.
    const std::uint64_t oldNextLink = oldIfd + 2 + 12ull * file.u16At(oldIfd);
    auto ifd0 = file.entriesAt(oldIfd);
    if (!ifd0)
        return bad("unreadable first directory");
    // An earlier GPS pointer is dropped, so a second call replaces the position instead of leaving
    // two entries with the same tag.
    std::erase_if(*ifd0, [](const Entry& e) { return e.tag == kGpsInfoTag; });

    const std::uint64_t newIfd = (file.size() + 1) & ~std::uint64_t{1}; // directories start on even offsets
    // The + 1 is the GPS pointer still to be added. With a 1001-byte file and 10 entries kept,
    // newIfd is 1002, gpsIfd is 1002 + 2 + 12 * 11 + 4 = 1140 and, without altitude, data is 1140
    // + 2 + 12 * 5 + 4 = 1206.
    const std::uint64_t gpsIfd = newIfd + 2 + 12 * (ifd0->size() + 1) + 4;
    const std::uint16_t gpsCount = gps.altitude ? 7 : 5;
    const std::uint64_t data = gpsIfd + 2 + 12ull * gpsCount + 4;
    // Offsets are stored in 32 bits. The rationals take at most 56 bytes, so 80 leaves some room.
    if (data + 80 > 0xFFFFFFFFull)
        return bad("file too large for a classic TIFF directory");

    // The block is written at the old end of the file, so it begins with the padding byte when
    // newIfd lies one further on.
    std::vector<std::uint8_t> out(newIfd - file.size(), 0);
    auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                     std::array<std::uint8_t, 4> value) {
        file.toBytes(out, tag, 2);
        file.toBytes(out, type, 2);
        file.toBytes(out, count, 4);
        out.insert(out.end(), value.begin(), value.end());
    };
    auto offsetValue = [&](std::uint64_t offset) {
        std::vector<std::uint8_t> b;
        file.toBytes(b, static_cast<std::uint32_t>(offset), 4);
        return std::array<std::uint8_t, 4>{b[0], b[1], b[2], b[3]};
    };

    Entry pointer{kGpsInfoTag, kLong, 1, offsetValue(gpsIfd)};
    ifd0->push_back(pointer);
    // TIFF requires ascending tags within a directory. The copied entries' offsets remain valid
    // because the data they point to has not moved.
    std::ranges::sort(*ifd0, {}, &Entry::tag);
    file.toBytes(out, static_cast<std::uint32_t>(ifd0->size()), 2);
    for (const Entry& e : *ifd0)
        entry(e.tag, e.type, e.count, e.value);
    file.toBytes(out, file.u32At(oldNextLink), 4);

    file.toBytes(out, gpsCount, 2);
    entry(0, kByte, 4, {2, 2, 0, 0});
    entry(1, kAscii, 2, {static_cast<std::uint8_t>(gps.latitude < 0 ? 'S' : 'N'), 0, 0, 0});
    // Three rationals take 24 bytes, so latitude sits at data, longitude at data + 24 and altitude
    // at data + 48. The rational() calls below must append them in this same order.
    entry(2, kRational, 3, offsetValue(data));
    entry(3, kAscii, 2, {static_cast<std::uint8_t>(gps.longitude < 0 ? 'W' : 'E'), 0, 0, 0});
    entry(4, kRational, 3, offsetValue(data + 24));
    if (gps.altitude) {
        entry(5, kByte, 1, {static_cast<std::uint8_t>(*gps.altitude < 0 ? 1 : 0), 0, 0, 0});
        entry(6, kRational, 1, offsetValue(data + 48));
    }
    file.toBytes(out, 0, 4);

    auto rational = [&](double value, std::uint32_t denominator) {
        file.toBytes(out, static_cast<std::uint32_t>(std::lround(value * denominator)), 4);
        file.toBytes(out, denominator, 4);
    };
    // The sign is already in the N/S and E/W references. For 48.5125, d is 48, m is floor(30.75) =
    // 30 and the seconds are 0.75 * 60 = 45, stored as 450000/10000.
    for (double degrees : {std::abs(gps.latitude), std::abs(gps.longitude)}) {
        const double d = std::floor(degrees), m = std::floor((degrees - d) * 60.0);
        rational(d, 1);
        rational(m, 1);
        rational(((degrees - d) * 60.0 - m) * 60.0, 10000);
    }
    if (gps.altitude)
        rational(std::abs(*gps.altitude), 1000);

    std::vector<std::uint8_t> header;
    file.toBytes(header, static_cast<std::uint32_t>(newIfd), 4);
    // The header goes last: if appending the block fails, it still points at the old, intact IFD0.
    if (!file.writeAt(file.size(), out) || !file.writeAt(4, header))
        return fail(ImageIOErrorCode::WriteFailed, "The image could not be saved.",
                    path.string() + ": write failed");
    return {};
}

} // namespace velisto::imageio
