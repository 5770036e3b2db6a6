/*
 * Compares the one-pass PNG reader with libpng on PNGs built byte by byte. Each picture goes from
 * a spec through filtering, deflating and chunk writing into a temporary file, which is then read
 * by the fast reader, by OpenImageIO and by the app's image source. For common pictures all of
 * them must agree on each sample. For other kinds and for damaged files the fast reader must
 * decline, and the table says whether the general path can still decode them.
 */
#include "Platform/ImageIO/Internal/PngPixels.h"
#include "Platform/ImageIO/ImageSource.h"
#include "support/TestHome.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace velisto::imageio {
namespace {

namespace fs = std::filesystem;

// A PNG of our own making, so that every row filter appears and the header
// and chunks can be anything a test needs.
struct PngSpec {
    int width = 67; // odd: rows end part way through a group of samples
    int height = 23;
    // Has to agree with colourType, as nothing checks it: 1 goes with 0, 3 with 2 and 4 with 6.
    int channels = 3;
    // 8 or 16; makePng works in whole bytes per sample.
    std::uint8_t depth = 8;
    std::uint8_t colourType = 2;
    // Only written into the header. The rows stay in plain order, so with 1 the file claims an
    // interlacing that its data does not have.
    std::uint8_t interlace = 0;
    // The chunk written holds three 16-bit samples, which suits colour type 2 only.
    bool transparency = false; // a tRNS chunk
};

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    const auto put32 = [&](std::uint32_t v) {
        // PNG numbers are big-endian, so the highest byte goes first: 300 is written as 0, 0, 1,
        // 44.
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // The length counts the data alone, while the checksum below covers the four type letters as
    // well; start marks where they begin.
    put32(static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Noisy samples with smooth parts, each row filtered with filter y % 5.
std::vector<std::uint8_t> makePng(const PngSpec& s) {
    // Bytes per pixel, and so the distance to the left neighbour that the filters use: 3 for 8-bit
    // RGB, 6 for 16-bit RGB.
    const int bpp = s.channels * s.depth / 8;
    const std::size_t rowBytes = std::size_t(s.width) * bpp;
    std::vector<std::uint8_t> pixels(rowBytes * s.height);
    // A fixed seed gives the same picture on every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The ramp reaches at most 199 and the four noise bits at most 15; their sum of 214 fits a
        // byte without wrapping.
        pixels[i] = static_cast<std::uint8_t>((i / bpp) % 200 + (seed >> 28));
    }
    std::vector<std::uint8_t> filtered;
    // Stands in for the row above the first one, which PNG defines as zeros.
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    for (int y = 0; y < s.height; ++y) {
        const std::uint8_t* row = pixels.data() + rowBytes * y;
        const std::uint8_t* up = y == 0 ? zeros.data() : row - rowBytes;
        // The filter number leads each row. With 23 rows each of the five filters appears at least
        // four times.
        const int kind = y % 5;
        filtered.push_back(static_cast<std::uint8_t>(kind));
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Left, above and above-left neighbours, with zero outside the picture. They come from
            // the unfiltered pixels, as a decoder has already restored these when it needs them.
            const int a = i >= std::size_t(bpp) ? row[i - bpp] : 0;
            const int b = up[i];
            const int c = i >= std::size_t(bpp) ? up[i - bpp] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // The entries are none, left, above, average and Paeth. Paeth takes the neighbour
            // closest to a + b - c, with ties going to left, then above: for a = 10, b = 20, c =
            // 12 the sum is 18, the distances are 8, 2 and 6, and b is chosen.
            const int predictor[5] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : (pb <= pc ? b : c)};
            // The difference is kept modulo 256: a sample of 5 predicted as 7 is stored as 254,
            // and adding 7 gives 5 again.
            filtered.push_back(static_cast<std::uint8_t>(row[i] - predictor[kind]));
        }
    }
    // compressBound gives the worst case, so the call cannot run out of room. compress then sets
    // size to what it really used, and the rest is cut off.
    std::vector<std::uint8_t> compressed(compressBound(static_cast<uLong>(filtered.size())));
    uLongf size = static_cast<uLongf>(compressed.size());
    EXPECT_EQ(compress(compressed.data(), &size, filtered.data(), static_cast<uLong>(filtered.size())), Z_OK);
    compressed.resize(size);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    for (std::uint32_t v : {std::uint32_t(s.width), std::uint32_t(s.height)})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<std::uint8_t>(v >> shift));
    // Completes the 13 header bytes. The two zeros are the compression and filter methods, for
    // which PNG defines no other value.
    header.insert(header.end(), {s.depth, s.colourType, 0, 0, s.interlace});
    putChunk(png, "IHDR", header);
    // Puts a chunk between header and data in every file, so the fast reader must step over it
    // even for the common kind.
    putChunk(png, "tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});
    if (s.transparency)
        putChunk(png, "tRNS", {0, 10, 0, 20, 0, 30});
    // The data split over several chunks, as encoders write it.
    for (std::size_t at = 0; at < compressed.size(); at += 1000)
        putChunk(png, "IDAT",
                 {compressed.begin() + at, compressed.begin() + std::min(compressed.size(), at + 1000)});
    putChunk(png, "IEND", {});
    return png;
}

fs::path save(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file;
}

// libpng's pixels through OpenImageIO (alpha left straight, as the app
// reads it), widened to RGBA with opaque alpha.
std::vector<std::uint8_t> generalReadersPixels(const fs::path& file) {
    OIIO::ImageSpec config;
    // Otherwise OpenImageIO multiplies the colours by alpha, and the RGBA comparison would fail on
    // translucent pixels.
    config.attribute("oiio:UnassociatedAlpha", 1);
    auto in = OIIO::ImageInput::open(file.string(), &config);
    EXPECT_TRUE(in);
    if (!in)
        return {};
    const OIIO::ImageSpec& spec = in->spec();
    std::vector<std::uint8_t> read(std::size_t(spec.width) * spec.height * spec.nchannels);
    EXPECT_TRUE(in->read_image(0, 0, 0, spec.nchannels, OIIO::TypeDesc::UINT8, read.data()));
    std::vector<std::uint8_t> rgba;
    // Three-channel files get 0xff as the fourth sample, to match the opaque alpha of the RGBA
    // buffers they are compared with.
    for (std::size_t p = 0; p < read.size() / spec.nchannels; ++p)
        for (int c = 0; c < 4; ++c)
            rgba.push_back(c < spec.nchannels ? read[p * spec.nchannels + c] : 0xff);
    return rgba;
}

// Every row filter, with and without alpha, read as 8 and as 16 bits:
// the same samples as libpng's.
TEST(PngPixels, GiveLibpngsPixelsForEveryRowFilter) {
    const fs::path dir = test::makeTempDir("png-pixels");
    for (const int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        PngSpec spec;
        spec.channels = channels;
        spec.colourType = channels == 3 ? 2 : 6;
        const fs::path file = save(dir / "common.png", makePng(spec));
        const std::vector<std::uint8_t> expected = generalReadersPixels(file);

        const auto eight =
            decodeCommonPng(file, spec.width, spec.height, PixelFormat::RGBA8, ColorSpaceId::SRGB);
        ASSERT_TRUE(eight);
        const auto sixteen =
            decodeCommonPng(file, spec.width, spec.height, PixelFormat::RGBA16, ColorSpaceId::SRGB);
        ASSERT_TRUE(sixteen);
        // Mismatches are counted, so that a broken filter gives one failure instead of thousands.
        int wrong = 0;
        for (int y = 0; y < spec.height; ++y)
            for (int i = 0; i < 4 * spec.width; ++i) {
                const int want = expected[std::size_t(y) * 4 * spec.width + i];
                wrong += eight->row<std::uint8_t>(y)[i] != want;
                // Times 257 repeats the byte in both halves: 128 (0x80) becomes 32896 (0x8080) and
                // 255 becomes 65535, so full white stays full.
                wrong += sixteen->row<std::uint16_t>(y)[i] != want * 257;
            }
        EXPECT_EQ(wrong, 0);
        // The app's reader takes this path and gives the same.
        auto source = ImageSource::open(file);
        ASSERT_TRUE(source);
        auto decoded = source->decode();
        ASSERT_TRUE(decoded);
        for (int y = 0; y < spec.height; ++y)
            EXPECT_EQ(std::memcmp(decoded->row<std::uint8_t>(y), eight->row<std::uint8_t>(y), 4 * spec.width),
                      0)
                << y;
    }
}

// Other kinds of PNG, and damaged files, are left to libpng, which reads or
// reports them.
TEST(PngPixels, LeavesOtherKindsAndDamagedFilesToLibpng) {
    const fs::path dir = test::makeTempDir("png-others");
    const PngSpec common;
    const std::vector<std::uint8_t> good = makePng(common);
    std::vector<std::uint8_t> badChecksum = good;
    // Flips a single bit well past the header. Size and format still look common, so the refusal
    // has to come from reading what follows.
    badChecksum[good.size() / 2] ^= 0x40;
    const std::vector<std::uint8_t> cutShort(good.begin(), good.begin() + good.size() / 2);
    const struct {
        // Beside each name stands the file and whether the general path decodes it. The interlaced
        // file fails there too, because its rows are not in interlaced order.
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool libpngReadsIt;
    } cases[] = {
        {"sixteen bits", makePng({.channels = 3, .depth = 16}), true},
        {"grey", makePng({.channels = 1, .colourType = 0}), true},
        {"transparency", makePng({.transparency = true}), true},
        {"interlaced", makePng({.interlace = 1}), false},
        {"bad checksum", badChecksum, false},
        {"cut short", cutShort, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = save(dir / "other.png", c.bytes);
        // Width and height match the header in each case, so a size mismatch cannot be the reason
        // for declining.
        EXPECT_FALSE(
            decodeCommonPng(file, common.width, common.height, PixelFormat::RGBA8, ColorSpaceId::SRGB));
        auto source = ImageSource::open(file);
        // A file that cannot even be opened counts as not read; decode() is then not called.
        EXPECT_EQ(source && source->decode(), c.libpngReadsIt);
    }
    // A size other than the header's.
    const fs::path file = save(dir / "common.png", good);
    EXPECT_FALSE(
        decodeCommonPng(file, common.width + 1, common.height, PixelFormat::RGBA8, ColorSpaceId::SRGB));
    // The same file with its true size is accepted, which shows that the extra column alone caused
    // the refusal above.
    EXPECT_TRUE(decodeCommonPng(file, common.width, common.height, PixelFormat::RGBA8, ColorSpaceId::SRGB));
}

} // namespace
} // namespace velisto::imageio
