#include "Platform/ImageIO/Internal/PngExif.h"

#include "Platform/ImageIO/Internal/Errors.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>

namespace velisto::imageio {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1A\n", 8};
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFF; // the PNG limit on chunk lengths

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t readBE32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void appendBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

std::optional<std::vector<std::uint8_t>> readPngExif(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    char signature[8];
    if (!file || ec || !file.read(signature, 8) || std::string_view(signature, 8) != kSignature)
        return std::nullopt;
    std::uint64_t at = 8;
    std::uint8_t header[8];
    while (at + 12 <= fileSize && file.read(reinterpret_cast<char*>(header), 8)) {
        const std::uint32_t length = readBE32(header);
        const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
        if (length > kMaxChunk || at + 12 + length > fileSize || type == "IEND")
            return std::nullopt;
        if (type == "eXIf") {
            std::vector<std::uint8_t> data(length);
            if (!file.read(reinterpret_cast<char*>(data.data()), length))
                return std::nullopt;
            return data;
        }
        at += 12 + std::uint64_t{length};
        file.seekg(static_cast<std::streamoff>(at));
    }
    return std::nullopt;
}

Expected<void> insertPngExif(std::vector<std::uint8_t>& png, std::span<const std::uint8_t> exif) {
    // The header chunk is always first: signature, then 4 + 4 + 13 + 4 bytes.
    constexpr std::size_t kAfterHeader = 8 + 25;
    if (png.size() < kAfterHeader ||
        std::string_view(reinterpret_cast<const char*>(png.data()), 8) != kSignature ||
        readBE32(png.data() + 8) != 13 ||
        std::string_view(reinterpret_cast<const char*>(png.data()) + 12, 4) != "IHDR" ||
        exif.size() > kMaxChunk)
        return fail(ImageIOErrorCode::EncodeFailed, "The image could not be saved.", "bad PNG output");

    std::vector<std::uint8_t> chunk;
    appendBE32(chunk, static_cast<std::uint32_t>(exif.size()));
    for (char c : std::string_view("eXIf"))
        chunk.push_back(static_cast<std::uint8_t>(c));
    chunk.insert(chunk.end(), exif.begin(), exif.end());
    appendBE32(chunk, crc32(std::span(chunk).subspan(4)));
    png.insert(png.begin() + kAfterHeader, chunk.begin(), chunk.end());
    return {};
}

} // namespace velisto::imageio
