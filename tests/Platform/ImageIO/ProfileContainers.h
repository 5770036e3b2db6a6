#pragma once

// Small files that carry given ICC profiles, for tests and fuzz targets of
// the embedded-profile checks: a TIFF of one grey pixel written by hand
// (any number of profile entries), and a JPEG with profile segments added.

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

} // namespace velisto::test
