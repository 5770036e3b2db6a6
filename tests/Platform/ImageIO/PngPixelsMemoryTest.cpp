// The one-pass PNG reader's memory, measured by counting what operator new
// hands out: this binary replaces the global allocation functions, so it
// holds only these tests.

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/Internal/PngPixels.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> g_current{0};
std::atomic<long long> g_peak{0};
constexpr std::size_t kHeader = 16; // keeps the block's size, and the alignment of new

void* counted(std::size_t n) {
    auto* block = static_cast<char*>(std::malloc(n + kHeader));
    if (!block)
        return nullptr;
    *reinterpret_cast<std::size_t*>(block) = n;
    const long long now = g_current += static_cast<long long>(n);
    for (long long peak = g_peak; now > peak && !g_peak.compare_exchange_weak(peak, now);) {
    }
    return block + kHeader;
}

void uncounted(void* p) {
    if (!p)
        return;
    char* block = static_cast<char*>(p) - kHeader;
    g_current -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

} // namespace

void* operator new(std::size_t n) {
    if (void* p = counted(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

namespace velisto::imageio {
namespace {

namespace fs = std::filesystem;

// The most the allocations of `f` held at once beyond what was held before.
template <class F>
long long peakOf(F&& f) {
    g_peak = g_current.load();
    const long long before = g_current;
    f();
    return g_peak - before;
}

void putChunk(std::ofstream& out, const char* type, const std::string& data) {
    const auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.put(static_cast<char>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    out << typed;
    put32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// An 8-bit RGBA PNG of `width` x `height` grey pixels, each row unfiltered
// (deflated a row at a time, so that no buffer of the image is made), then
// `after` bytes of text after the data.
fs::path writePng(const fs::path& file, int width, int height, std::size_t after = 0) {
    std::ofstream out(file, std::ios::binary);
    out << std::string("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    for (std::uint32_t v : {std::uint32_t(width), std::uint32_t(height)})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += static_cast<char>(v >> shift);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    putChunk(out, "IHDR", header);
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 1), Z_OK);
    std::string row(std::size_t(width) * 4 + 1, '\x80');
    row[0] = 0;
    std::string chunk(1 << 20, '\0');
    for (int y = 0; y <= height; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(chunk.data());
            z.avail_out = static_cast<uInt>(chunk.size());
            deflate(&z, flush);
            const std::size_t produced = chunk.size() - z.avail_out;
            if (produced > 0)
                putChunk(out, "IDAT", chunk.substr(0, produced));
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    if (after > 0)
        putChunk(out, "tEXt", "Comment" + std::string(1, '\0') + std::string(after, 'x'));
    putChunk(out, "IEND", "");
    return file;
}

// A text chunk of any size beside a tiny picture: the reader reads it
// through, never holding it.
TEST(PngPixelsMemory, ReadsTextOfAnySizeThroughWithoutHoldingIt) {
    const fs::path file = writePng(test::makeTempDir("png-text") / "text.png", 1, 1, 48u << 20);
    std::optional<PixelBuffer> pixels;
    const long long peak =
        peakOf([&] { pixels = decodeCommonPng(file, 1, 1, PixelFormat::RGBA8, ColorSpaceId::SRGB); });
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->row<std::uint8_t>(0)[0], 0x80);
    EXPECT_LT(peak, 1 << 20);
}

// 10000 x 10000 read as 16 bits: the output (800 MB) and the reader's rows
// (400 MB) together pass the decode budget, though the output alone fits.
// The reader declines before allocating, and leaves the file to libpng.
TEST(PngPixelsMemory, DeclinesWhatWouldPassTheDecodeBudget) {
    const fs::path file = writePng(test::makeTempDir("png-budget") / "large.png", 10000, 10000);
    std::optional<PixelBuffer> pixels;
    const long long peak = peakOf(
        [&] { pixels = decodeCommonPng(file, 10000, 10000, PixelFormat::RGBA16, ColorSpaceId::SRGB); });
    EXPECT_FALSE(pixels);
    EXPECT_LT(peak, 1 << 20);
}

} // namespace
} // namespace velisto::imageio
