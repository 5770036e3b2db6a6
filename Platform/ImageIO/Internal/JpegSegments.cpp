#include "Platform/ImageIO/Internal/JpegSegments.h"

#include <optional>
#include <string>

namespace velisto::imageio {

namespace {

// The type of the next marker from the read position; none at the end of
// the file.
std::optional<int> nextMarker(std::istream& file) {
    for (;;) {
        int c = file.get();
        while (c != 0xFF && c != std::char_traits<char>::eof())
            c = file.get();
        while (c == 0xFF)
            c = file.get();
        if (c == std::char_traits<char>::eof())
            return std::nullopt;
        if (c != 0)
            return c;
    }
}

} // namespace

void forEachJpegSegment(std::istream& file, const std::function<bool(const JpegSegment&)>& visit) {
    file.clear();
    file.seekg(2);
    while (const auto type = nextMarker(file)) {
        // Start of scan or end of image: no header segments follow.
        if (*type == 0xDA || *type == 0xD9)
            return;
        // Restart markers and TEM stand alone.
        if ((*type >= 0xD0 && *type <= 0xD7) || *type == 0x01)
            continue;
        const int high = file.get();
        const int low = file.get();
        if (low == std::char_traits<char>::eof())
            return;
        const std::uint32_t length =
            (static_cast<std::uint32_t>(high) << 8) | static_cast<std::uint32_t>(low);
        // libjpeg looks for the next marker right after a length too short
        // to count itself.
        if (length < 2)
            continue;
        const auto bodyAt = static_cast<std::uint64_t>(file.tellg());
        if (!visit({.type = *type, .bodyAt = bodyAt, .bodySize = length - 2}))
            return;
        file.clear();
        file.seekg(static_cast<std::streamoff>(bodyAt + length - 2));
    }
}

} // namespace velisto::imageio
