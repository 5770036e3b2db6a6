#include "Platform/ImageIO/Internal/PngPixels.h"

#include "Platform/ImageIO/Internal/PixelOps.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace velisto::imageio {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kMaximumChunkLength = 0x7fffffff;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::optional<std::vector<std::uint8_t>> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int channels = 0; // 3 (RGB) or 4 (RGBA)
};

// The header and the concatenated data of the IDAT chunks; nothing for a
// kind of file this reader leaves to libpng, or a damaged one.
struct Parsed {
    Header header;
    std::vector<std::uint8_t> compressed;
};

std::optional<Parsed> parse(const std::vector<std::uint8_t>& file) {
    if (file.size() < kSignature.size() ||
        std::memcmp(file.data(), kSignature.data(), kSignature.size()) != 0)
        return std::nullopt;
    Parsed parsed;
    bool sawHeader = false;
    bool inData = false;
    bool dataEnded = false;
    std::size_t at = kSignature.size();
    for (;;) {
        if (file.size() - at < 12)
            return std::nullopt; // no IEND
        const std::uint32_t length = bigEndian32(&file[at]);
        if (length > kMaximumChunkLength || file.size() - at - 12 < length)
            return std::nullopt;
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = type + 4;
        [[maybe_unused]] const std::uint32_t crc = bigEndian32(data + length);
#if !defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION) // a fuzzer's inputs get past the checksums
        if (libdeflate_crc32(0, type, length + 4) != crc)
            return std::nullopt;
#endif
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        if (!std::all_of(name.begin(), name.end(), letter)) // as libpng, which refuses the file
            return std::nullopt;
        at += 12 + std::size_t{length};
        if (!sawHeader) {
            if (name != "IHDR" || length != 13)
                return std::nullopt;
            Header& h = parsed.header;
            h.width = bigEndian32(data);
            h.height = bigEndian32(data + 4);
            const std::uint8_t depth = data[8], colour = data[9];
            const std::uint8_t compression = data[10], filter = data[11], interlace = data[12];
            if (depth != 8 || (colour != 2 && colour != 6) || compression != 0 || filter != 0 ||
                interlace != 0)
                return std::nullopt;
            h.channels = colour == 2 ? 3 : 4;
            sawHeader = true;
            continue;
        }
        if (name == "IDAT") {
            if (dataEnded) // IDAT chunks must follow one another
                return std::nullopt;
            inData = true;
            parsed.compressed.insert(parsed.compressed.end(), data, data + length);
            continue;
        }
        if (inData)
            dataEnded = true;
        if (name == "IEND")
            return inData ? std::optional(std::move(parsed)) : std::nullopt;
        // Transparency turns RGB into RGBA in libpng's hands; any other
        // critical chunk (upper-case first letter) is not for this reader.
        // PLTE in an RGB file is only a suggested palette.
        const bool critical = (type[0] & 0x20) == 0;
        if (name == "tRNS" || (critical && name != "PLTE"))
            return std::nullopt;
    }
}

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the row's filter in place; `previous` is the row above, already
// unfiltered (zeros above the first row). False for an unknown filter.
bool unfilter(std::uint8_t kind, std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes,
              int bpp) {
    switch (kind) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = bpp; i < bytes; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + previous[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bytes; ++i) {
            const int left = i >= std::size_t(bpp) ? row[i - bpp] : 0;
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + previous[i]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < bytes; ++i) {
            const bool first = i < std::size_t(bpp);
            row[i] = static_cast<std::uint8_t>(
                row[i] + paeth(first ? 0 : row[i - bpp], previous[i], first ? 0 : previous[i - bpp]));
        }
        return true;
    default:
        return false;
    }
}

// One row of RGB or RGBA samples as RGBA of `Sample`s.
template <int Channels, class Sample>
void widen(const std::uint8_t* in, Sample* out, int width) {
    constexpr int kScale = sizeof(Sample) == 1 ? 1 : 257;
    constexpr Sample kOpaque = sizeof(Sample) == 1 ? 0xff : 0xffff;
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c)
            out[4 * x + c] = static_cast<Sample>(in[Channels * x + c] * kScale);
        out[4 * x + 3] = Channels == 4 ? static_cast<Sample>(in[Channels * x + 3] * kScale) : kOpaque;
    }
}

template <class Sample>
void widen(const std::uint8_t* in, Sample* out, int width, int channels) {
    if (channels == 3)
        widen<3>(in, out, width);
    else
        widen<4>(in, out, width);
}

struct DecompressorRelease {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

} // namespace

std::optional<PixelBuffer> decodeCommonPng(const std::filesystem::path& path, int width, int height,
                                           PixelFormat format, ColorSpaceId colorSpace) {
    if (format != PixelFormat::RGBA8 && format != PixelFormat::RGBA16)
        return std::nullopt;
    const auto file = readWhole(path);
    if (!file)
        return std::nullopt;
    const auto parsed = parse(*file);
    if (!parsed || width <= 0 || height <= 0 || parsed->header.width != std::uint32_t(width) ||
        parsed->header.height != std::uint32_t(height))
        return std::nullopt;
    const int channels = parsed->header.channels;
    const std::size_t rowBytes = std::size_t(width) * channels;
    const std::size_t stride = rowBytes + 1; // each row starts with its filter
    // Every byte is written by the inflate.
    const std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[stride * height]);
    if (!raw)
        return std::nullopt;
    const std::unique_ptr<libdeflate_decompressor, DecompressorRelease> decompressor(
        libdeflate_alloc_decompressor());
    // The stream must fill the rows exactly: no more, no less.
    if (!decompressor ||
        libdeflate_zlib_decompress(decompressor.get(), parsed->compressed.data(), parsed->compressed.size(),
                                   raw.get(), stride * height, nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    auto buffer = PixelBuffer::makeForOverwrite(format, width, height, colorSpace);
    if (!buffer)
        return std::nullopt;
    // Each row's filter reads the row above, so they are undone in order;
    // the widening runs on the worker threads.
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* previous = zeros.data();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw.get() + stride * y;
        if (!unfilter(row[0], row + 1, previous, rowBytes, channels))
            return std::nullopt;
        previous = row + 1;
    }
    parallelRows(height, [&](int y) {
        const std::uint8_t* row = raw.get() + stride * y + 1;
        if (format == PixelFormat::RGBA8)
            widen(row, buffer->row<std::uint8_t>(y), width, channels);
        else
            widen(row, buffer->row<std::uint16_t>(y), width, channels);
    });
    return std::move(*buffer);
}

} // namespace velisto::imageio
