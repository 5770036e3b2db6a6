// libFuzzer target for the LUT readers: the cube text parser, the LUT image
// layouts over RGBA8 pixels of any size and stride, and the file-name hint.
//
// Input: byte 0 picks the reader. Cube: the rest is the file text. Image:
// bytes 1-4 pick a layout, a lattice size, a size distortion and a row
// padding; the rest fills the pixels (zeros past the end).

#include "Services/Luts/CubeFile.h"
#include "Services/Luts/ImageLutLayout.h"
#include "tests/Services/fuzz/Keep.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

using velisto::ImageLutLayout;

void fuzzCube(std::string_view text) {
    auto lut = velisto::parseCubeFile(text);
    if (lut) {
        const std::size_t n = static_cast<std::size_t>(lut->size);
        if (lut->rgb.size() != n * n * n * 3 ||
            lut->rgb1d.size() != static_cast<std::size_t>(lut->size1d) * 3 || (n == 0 && lut->size1d == 0))
            __builtin_trap();
    }
}

void fuzzImage(const std::uint8_t* data, std::size_t size) {
    if (size < 5)
        return;
    const auto layout = static_cast<ImageLutLayout>(data[1] % 4);
    const int n = 2 + data[2] % 15;
    int width = 0, height = 0;
    switch (layout) {
    case ImageLutLayout::HaldClut:
    case ImageLutLayout::SquareTiles: {
        // n^(3/2) when n is a square, else something close.
        int side = 1;
        while (side * side < n * n * n)
            ++side;
        width = height = side;
        break;
    }
    case ImageLutLayout::HorizontalStrip:
        width = n * n, height = n;
        break;
    case ImageLutLayout::VerticalStrip:
        width = n, height = n * n;
        break;
    }
    const int distortion = data[3] % 5;
    if (distortion == 1)
        width += 1;
    else if (distortion == 2)
        height -= 1;
    else if (distortion == 3)
        width = data[3] % 64, height = data[4] % 64;
    const std::size_t padding = static_cast<std::size_t>(data[4] % 3) * 4;
    const std::size_t rowBytes = static_cast<std::size_t>(width > 0 ? width : 0) * 4 + padding;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height > 0 ? height : 0));
    if (!pixels.empty())
        std::memcpy(pixels.data(), data + 5, std::min(pixels.size(), size - 5));
    // The same bytes as 8-bit samples and (half as many pixels per row) as 16-bit ones.
    const velisto::Rgba8View view{pixels.empty() ? nullptr : pixels.data(), width, height, rowBytes};
    const velisto::Rgba16View view16{pixels.empty() ? nullptr
                                                    : reinterpret_cast<const std::uint16_t*>(pixels.data()),
                                     width / 2, height, rowBytes};
    for (const auto kind : {velisto::ImageLutKind::Square, velisto::ImageLutKind::Horizontal}) {
        auto geometry = velisto::imageLutGeometry(kind, view);
        if (geometry) {
            auto entries = velisto::decodeImageLut(view, *geometry);
            const std::size_t points = static_cast<std::size_t>(geometry->size);
            if (!entries || entries->size() != points * points * points * 4)
                __builtin_trap();
        }
        if (auto geometry16 = velisto::imageLutGeometry(kind, view16)) {
            auto entries = velisto::decodeImageLut(view16, *geometry16);
            const std::size_t points = static_cast<std::size_t>(geometry16->size);
            if (!entries || entries->size() != points * points * points * 4)
                __builtin_trap();
        }
    }
    // A geometry from elsewhere must be refused, not read past the pixels.
    velisto::fuzz::keep(velisto::decodeImageLut(view, {layout, n}));
    velisto::fuzz::keep(velisto::decodeImageLut(view16, {layout, n}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        fuzzCube(rest);
        break;
    case 1:
        fuzzImage(data, size);
        break;
    default:
        if (auto hint = velisto::imageLutNameHint(rest))
            velisto::fuzz::keep(
                velisto::imageLutGeometry(velisto::ImageLutKind::Square, hint->size, hint->size, hint));
        break;
    }
    return 0;
}
