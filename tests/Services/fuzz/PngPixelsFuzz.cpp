// libFuzzer target for the one-pass reader of common PNG files, against
// libpng: whatever both decode (libpng through OpenImageIO, as the app reads
// pictures) must be the same pixels. Built for fuzzing, the reader skips the
// chunks' checksums, which libpng keeps: a file that only libpng refuses is
// fine.
//
// Input: the file's bytes, written to a file in TMPDIR (the readers take
// paths).

#include "Platform/ImageIO/Internal/PngPixels.h"
#include "tests/Services/fuzz/ScratchFile.h"

#include <OpenImageIO/imageio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velisto;
    if (size < 24)
        return 0;
    const auto file = fuzz::writeScratchFile("velisto-png-fuzz", ".png", data, size);
    // The size the header states, as the app's reader passes it on; kept
    // small, so that the fuzzer explores the stream rather than allocations.
    const std::uint32_t width = bigEndian32(data + 16), height = bigEndian32(data + 20);
    if (width == 0 || height == 0 || width > 512 || height > 512)
        return 0;
    const auto pixels = imageio::decodeCommonPng(file, static_cast<int>(width), static_cast<int>(height),
                                                 PixelFormat::RGBA8, ColorSpaceId::SRGB);
    if (!pixels)
        return 0;
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    auto in = OIIO::ImageInput::open(file.string(), &config);
    if (!in)
        return 0;
    const OIIO::ImageSpec& spec = in->spec();
    if (spec.width != int(width) || spec.height != int(height) || spec.nchannels < 3)
        __builtin_trap(); // the header, read two ways
    std::vector<std::uint8_t> expected(std::size_t(width) * height * spec.nchannels);
    if (!in->read_image(0, 0, 0, spec.nchannels, OIIO::TypeDesc::UINT8, expected.data()) || in->has_error())
        return 0;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                const std::uint8_t want =
                    c < spec.nchannels ? expected[(std::size_t(y) * width + x) * spec.nchannels + c] : 0xff;
                if (pixels->row<std::uint8_t>(static_cast<int>(y))[4 * x + c] != want)
                    __builtin_trap();
            }
    return 0;
}
