#include "Platform/ImageIO/Internal/PngPixels.h"

#include "Platform/ImageIO/Internal/Errors.h"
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

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int channels = 0; // 3 (RGB) or 4 (RGBA)
};

// The file read one chunk at a time, so that only the image data is ever
// held: other chunks (text of any size) are read through in small steps.
class ChunkReader {
public:
    explicit ChunkReader(const std::filesystem::path& path) : m_in(path, std::ios::binary) {}

    bool readSignature() {
        std::array<std::uint8_t, kSignature.size()> bytes{};
        return read(bytes.data(), bytes.size()) && bytes == kSignature;
    }

    // The next chunk's length and type; false at a damaged or cut-off one.
    bool next(std::uint32_t& length, std::array<char, 4>& type) {
        std::array<std::uint8_t, 8> head{};
        if (!read(head.data(), head.size()))
            return false;
        length = bigEndian32(head.data());
        std::memcpy(type.data(), head.data() + 4, 4);
        m_crc = libdeflate_crc32(0, type.data(), 4);
        const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        // libpng refuses the file at either.
        return length <= kMaximumChunkLength && std::all_of(type.begin(), type.end(), letter);
    }

    // The chunk's data into `out`, then its checksum checked.
    bool data(std::uint8_t* out, std::uint32_t length) {
        if (!read(out, length))
            return false;
        m_crc = libdeflate_crc32(m_crc, out, length);
        return checksum();
    }

    // The chunk's data read through and dropped, then its checksum checked.
    bool skip(std::uint32_t length) {
        m_step.resize(64 * 1024);
        for (std::uint32_t left = length; left > 0;) {
            const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(left, m_step.size()));
            if (!read(m_step.data(), n))
                return false;
            m_crc = libdeflate_crc32(m_crc, m_step.data(), n);
            left -= n;
        }
        return checksum();
    }

private:
    bool read(std::uint8_t* out, std::size_t n) {
        return static_cast<bool>(m_in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
    }

    bool checksum() {
        std::array<std::uint8_t, 4> stored{};
        if (!read(stored.data(), stored.size()))
            return false;
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION) // a fuzzer's inputs get past the checksums
        return true;
#else
        return bigEndian32(stored.data()) == m_crc;
#endif
    }

    std::ifstream m_in;
    std::uint32_t m_crc = 0;
    std::vector<std::uint8_t> m_step;
};

std::optional<Header> readHeader(ChunkReader& reader) {
    std::uint32_t length = 0;
    std::array<char, 4> type{};
    std::array<std::uint8_t, 13> data{};
    if (!reader.readSignature() || !reader.next(length, type) || std::string_view(type.data(), 4) != "IHDR" ||
        length != data.size() || !reader.data(data.data(), length))
        return std::nullopt;
    Header h;
    h.width = bigEndian32(data.data());
    h.height = bigEndian32(data.data() + 4);
    const std::uint8_t depth = data[8], colour = data[9];
    const std::uint8_t compression = data[10], filter = data[11], interlace = data[12];
    if (depth != 8 || (colour != 2 && colour != 6) || compression != 0 || filter != 0 || interlace != 0)
        return std::nullopt;
    h.channels = colour == 2 ? 3 : 4;
    return h;
}

// The concatenated data of the IDAT chunks, at most `limit` bytes of it;
// nothing for a kind of file this reader leaves to libpng, or a damaged one.
std::optional<std::vector<std::uint8_t>> readImageData(ChunkReader& reader, std::size_t limit) {
    std::vector<std::uint8_t> compressed;
    compressed.reserve(limit); // counted in full, so never moved and doubled as it grows
    bool inData = false;
    bool dataEnded = false;
    for (;;) {
        std::uint32_t length = 0;
        std::array<char, 4> type{};
        if (!reader.next(length, type))
            return std::nullopt;
        const std::string_view name(type.data(), 4);
        if (name == "IDAT") {
            if (dataEnded || length > limit - compressed.size()) // IDAT chunks must follow one another
                return std::nullopt;
            inData = true;
            const std::size_t at = compressed.size();
            compressed.resize(at + length);
            if (!reader.data(compressed.data() + at, length))
                return std::nullopt;
            continue;
        }
        if (inData)
            dataEnded = true;
        // Transparency turns RGB into RGBA in libpng's hands; any other
        // critical chunk (upper-case first letter) is not for this reader.
        // PLTE in an RGB file is only a suggested palette.
        const bool critical = (type[0] & 0x20) == 0;
        if (name == "tRNS" || (critical && name != "PLTE" && name != "IEND") || !reader.skip(length))
            return std::nullopt;
        if (name == "IEND")
            return inData ? std::optional(std::move(compressed)) : std::nullopt;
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
    ChunkReader reader(path);
    const auto header = readHeader(reader);
    if (!header || !acceptableSize(width, height) || header->width != std::uint32_t(width) ||
        header->height != std::uint32_t(height))
        return std::nullopt;
    const int channels = header->channels;
    const std::size_t rowBytes = std::size_t(width) * channels;
    const std::size_t stride = rowBytes + 1; // each row starts with its filter
    const std::size_t rawBytes = stride * height;
    // The rows' zlib stream takes at most deflate's bound for them (stored
    // blocks and their framing); a longer one is left to libpng, which reads
    // it in steps. The stream, the rows and the output together are held to
    // the decode budget before any is allocated: when they do not fit,
    // libpng, which holds a row at a time, decodes the file.
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    const std::size_t dataLimit = std::min<std::uintmax_t>(rawBytes + rawBytes / 256 + 1024, fileSize);
    const long long pixels = static_cast<long long>(width) * height;
    const long long held = static_cast<long long>(dataLimit + rawBytes);
    if (!checkDecodeBudget(path, width, height, format, (held + pixels - 1) / pixels))
        return std::nullopt;
    auto compressed = readImageData(reader, dataLimit);
    if (!compressed)
        return std::nullopt;
    // Every byte is written by the inflate.
    const std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[rawBytes]);
    if (!raw)
        return std::nullopt;
    const std::unique_ptr<libdeflate_decompressor, DecompressorRelease> decompressor(
        libdeflate_alloc_decompressor());
    // The stream must fill the rows exactly: no more, no less.
    if (!decompressor ||
        libdeflate_zlib_decompress(decompressor.get(), compressed->data(), compressed->size(), raw.get(),
                                   rawBytes, nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    compressed.reset(); // inflated: the output needs its room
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
