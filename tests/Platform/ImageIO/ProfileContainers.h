#pragma once

// Small files that carry given ICC profiles, for tests and fuzz targets of
// the embedded-profile checks: a TIFF of one grey pixel written by hand
// (any number of profile entries), a JPEG with profile segments added, and
// a PNG of one RGB pixel written by hand (any number of iCCP chunks).

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace velisto::test {

struct TiffProfileEntry {
    std::string bytes;
    // The count the entry declares; the size of `bytes` when 0.
    std::uint32_t declaredSize = 0;
};

// A little-endian TIFF of one 8-bit grey pixel whose first directory holds
// an InterColorProfile entry (34675) for each of `profiles`, in order.
inline std::string tiffWithProfiles(const std::vector<TiffProfileEntry>& profiles) {
    const auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>(v >> (8 * i));
        return out;
    };
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    constexpr std::uint16_t kShort = 3, kLong = 4, kUndefined = 7;
    const std::uint32_t entryCount = 9 + static_cast<std::uint32_t>(profiles.size());
    const std::uint32_t pixel = 8 + 2 + 12 * entryCount + 4;
    std::vector<Entry> entries = {{256, kShort, 1, 1}, {257, kShort, 1, 1}, {258, kShort, 1, 8},
                                  {259, kShort, 1, 1}, {262, kShort, 1, 1}, {273, kLong, 1, pixel},
                                  {277, kShort, 1, 1}, {278, kShort, 1, 1}, {279, kLong, 1, 1}};
    std::string data(1, '\x80');
    for (const auto& profile : profiles) {
        const std::uint32_t size =
            profile.declaredSize ? profile.declaredSize : static_cast<std::uint32_t>(profile.bytes.size());
        entries.push_back({34675, kUndefined, size, pixel + static_cast<std::uint32_t>(data.size())});
        data += profile.bytes;
    }
    std::string out = std::string("II*\0", 4) + le(8, 4) + le(entryCount, 2);
    for (const Entry& e : entries)
        out += le(e.tag, 2) + le(e.type, 2) + le(e.count, 4) + le(e.value, 4);
    return out + le(0, 4) + data;
}

// A JPEG of 8 x 8 grey pixels without a profile, written in memory; empty
// when the writer fails.
inline std::string plainJpeg() {
    std::vector<unsigned char> bytes;
    OIIO::Filesystem::IOVecOutput memory(bytes);
    OIIO::Filesystem::IOProxy* proxy = &memory;
    auto out = OIIO::ImageOutput::create("jpeg");
    OIIO::ImageSpec spec(8, 8, 1, OIIO::TypeDesc::UINT8);
    spec.attribute("oiio:ioproxy", OIIO::TypeDesc::PTR, &proxy);
    const std::string pixels(64, '\x80');
    if (!out || !out->open("plain.jpg", spec) || !out->write_image(OIIO::TypeDesc::UINT8, pixels.data()) ||
        !out->close())
        return {};
    return {bytes.begin(), bytes.end()};
}

// `jpeg` with `profile` in APP2 "ICC_PROFILE" segments right after its
// start-of-image marker, split as writers split it.
inline std::string jpegWithProfile(std::string jpeg, const std::string& profile) {
    constexpr std::size_t kPerSegment = 65519;
    const std::size_t segments = profile.empty() ? 1 : (profile.size() + kPerSegment - 1) / kPerSegment;
    std::string inserted;
    for (std::size_t i = 0; i < segments && i < 255; ++i) {
        const std::string part = profile.substr(i * kPerSegment, kPerSegment);
        const std::size_t length = 2 + 14 + part.size();
        inserted += std::string("\xFF\xE2", 2) + static_cast<char>(length >> 8) + static_cast<char>(length) +
                    std::string("ICC_PROFILE\0", 12) + static_cast<char>(i + 1) +
                    static_cast<char>(std::min<std::size_t>(segments, 255)) + part;
    }
    jpeg.insert(std::min<std::size_t>(2, jpeg.size()), inserted);
    return jpeg;
}

// `bytes` compressed by zlib as a zlib stream.
inline std::string zlibStream(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                 static_cast<uLong>(bytes.size())) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// The data of an iCCP chunk: a keyword, its NUL, the compression method
// (0, zlib) and `stream`.
inline std::string iccpData(const std::string& stream) {
    return std::string("ICC profile\0\0", 13) + stream;
}

// The chunk of `type` with `data` and its checksum.
inline std::string pngChunk(const std::string& type, const std::string& data) {
    const auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const std::string typed = type + data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return be32(static_cast<std::uint32_t>(data.size())) + typed + be32(crc);
}

// A PNG of one 8-bit RGB pixel with an iCCP chunk of each of `iccp` (the
// chunks' data) before its pixels.
inline std::string pngWithIccpChunks(const std::vector<std::string>& iccp) {
    std::string out = std::string("\x89PNG\r\n\x1a\n", 8) +
                      pngChunk("IHDR", std::string("\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 13));
    for (const std::string& data : iccp)
        out += pngChunk("iCCP", data);
    // The row's filter byte (none), then the pixel.
    return out + pngChunk("IDAT", zlibStream(std::string("\0\x80\x80\x80", 4))) + pngChunk("IEND", "");
}

// The same PNG with `profile` in its one iCCP chunk.
inline std::string pngWithProfile(const std::string& profile) {
    return pngWithIccpChunks({iccpData(zlibStream(profile))});
}

} // namespace velisto::test
