/*
 * Splices an EXIF block into an encoded PNG as a single chunk. The start of the PNG is checked
 * before anything changes, so a refused buffer is left as it was; the chunk is then built aside
 * and inserted in one go, which shifts the later chunks without altering them.
 */
#include "Platform/ImageIO/Internal/PngExif.h"

#include "Platform/ImageIO/Internal/Errors.h"

#include <zlib.h>

#include <string_view>

namespace velisto::imageio {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1A\n", 8};
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFF; // the PNG limit on chunk lengths

std::uint32_t readBE32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void appendBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

Expected<void> insertPngExif(std::vector<std::uint8_t>& png, std::span<const std::uint8_t> exif) {
    // The header chunk is always first: signature, then 4 + 4 + 13 + 4 bytes.
    constexpr std::size_t kAfterHeader = 8 + 25;
    // The size test comes first because the others read up to byte 16.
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
    // The checksum covers type and data but not the four length bytes. It is computed before
    // appendBE32 grows the vector, which may invalidate this span.
    const auto typeAndData = std::span(chunk).subspan(4);
    appendBE32(chunk, static_cast<std::uint32_t>(
                          ::crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()))));
    png.insert(png.begin() + kAfterHeader, chunk.begin(), chunk.end());
    return {};
}

} // namespace velisto::imageio
