/*
 * Works out how a picture stores a 3D colour table and reads it into RGBA floats. The layout comes
 * from a hint in the file name, or else from the picture's size; a square picture can fit two
 * layouts, and then the pixels decide. The resulting geometry goes to the decoder, which checks it
 * against the picture again before it reads. One set of templates serves both 8-bit and 16-bit
 * samples, and the public functions are thin overloads over them.
 */
#include "Services/Luts/ImageLutLayout.h"

#include "Services/Luts/LutErrors.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace velisto {

namespace {

struct LayoutCode {
    std::string_view code;
    ImageLutLayout layout;
};

// Codes are compared whole and in upper case, so VSTRIP is never taken for STRIP. A code that is
// not listed gives no hint.
constexpr std::array kLayoutCodes{
    LayoutCode{"HALD", ImageLutLayout::HaldClut},
    LayoutCode{"SQUARE", ImageLutLayout::SquareTiles},
    LayoutCode{"STRIP", ImageLutLayout::HorizontalStrip},
    LayoutCode{"VSTRIP", ImageLutLayout::VerticalStrip},
};

std::string layoutName(ImageLutLayout layout) {
    switch (layout) {
    case ImageLutLayout::HaldClut:
        return "Hald CLUT";
    case ImageLutLayout::SquareTiles:
        return "square of tiles";
    case ImageLutLayout::HorizontalStrip:
        return "horizontal strip";
    case ImageLutLayout::VerticalStrip:
        return "vertical strip";
    }
    return "unknown";
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

bool inRange(std::int64_t n) {
    return n >= kMinImageLutSize && n <= kMaxImageLutSize;
}

// Rounds down, so 8 gives 2; a caller that needs an exact root must square the result and compare.
// Counting up is cheap here because the argument is a table size, not a pixel count.
std::int64_t integerSquareRoot(std::int64_t value) {
    std::int64_t root = 0;
    while ((root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

// (x, y) of entry (r, g, b), y counted from the top.
struct PixelOf {
    // The width matters only to the Hald layout and the tile count only to the square of tiles;
    // both must match the picture, as nothing is checked per pixel.
    ImageLutLayout layout;
    int n;
    int width;
    int tiles;
    void operator()(int r, int g, int b, int& x, int& y) const {
        switch (layout) {
        case ImageLutLayout::HaldClut: {
            // Entries run on across the rows as one sequence. With 16 points in a 64 x 64 picture,
            // entry (1, 2, 3) is 1 + 32 + 768 = 801, which lands at x = 33, y = 12.
            const std::int64_t i =
                r + static_cast<std::int64_t>(g) * n + static_cast<std::int64_t>(b) * n * n;
            x = static_cast<int>(i % width);
            y = static_cast<int>(i / width);
            return;
        }
        case ImageLutLayout::SquareTiles:
            // Each blue value has its own n x n tile, and tiles fill row by row. With 16 points
            // and 4 tiles per row, entry (1, 2, 6) lies in tile column 2, row 1: x = 33, y = 18.
            x = (b % tiles) * n + r;
            y = (b / tiles) * n + g;
            return;
        case ImageLutLayout::HorizontalStrip:
            // Tiles stand side by side in blue order: with 16 points, entry (1, 2, 3) is at x =
            // 49, y = 2.
            x = b * n + r;
            y = g;
            return;
        case ImageLutLayout::VerticalStrip:
            x = r;
            // The same tiles stacked downwards: entry (1, 2, 3) is at x = 1, y = 50.
            y = b * n + g;
            return;
        }
    }
};

template <class Sample>
constexpr float kSampleMax = static_cast<float>(std::numeric_limits<Sample>::max());

// The pixel of entry (r, g, b) in a view of RGBA samples.
template <class View>
struct EntryReader {
    // Held by reference, so the view must outlive the reader.
    const View& image;
    PixelOf pixelOf;
    const auto* operator()(int r, int g, int b) const {
        int x = 0, y = 0;
        pixelOf(r, g, b, x, y);
        using Sample = std::remove_cv_t<std::remove_pointer_t<decltype(image.data)>>;
        // Rows are stepped in bytes because rowBytes may include padding; only then does x count
        // in samples, four per pixel. There is no bounds check, so holds() must have passed for
        // this geometry.
        return reinterpret_cast<const Sample*>(reinterpret_cast<const std::uint8_t*>(image.data) +
                                               static_cast<std::size_t>(y) * image.rowBytes) +
               4 * static_cast<std::size_t>(x);
    }
};

template <class View>
PixelOf pixelOfGeometry(const View& image, ImageLutGeometry geometry) {
    // The rounded-down root is exact for a square of tiles, where imageLutSize() demands a perfect
    // square; the other layouts ignore it.
    return {geometry.layout, geometry.size, image.width, static_cast<int>(integerSquareRoot(geometry.size))};
}

template <class View>
bool holds(const View& image, ImageLutGeometry geometry) {
    using Sample = std::remove_cv_t<std::remove_pointer_t<decltype(image.data)>>;
    // The size is worked out afresh from the picture, so a geometry made for another picture is
    // refused. A row must hold its full width too: 64 pixels of 16-bit RGBA need 512 bytes.
    const auto n = imageLutSize(geometry.layout, image.width, image.height);
    return image.data && n && *n == geometry.size &&
           image.rowBytes >= static_cast<std::size_t>(image.width) * 4 * sizeof(Sample);
}

// The total variation of the table a reading gives (see the header).
template <class View>
double tableVariation(const View& image, ImageLutGeometry geometry) {
    const EntryReader<View> entry{image, pixelOfGeometry(image, geometry)};
    const int n = geometry.size;
    double total = 0;
    // Sums the colour differences and leaves alpha out. The total stays in raw sample units, so it
    // can only be compared with another reading of the same picture.
    auto add = [&total](const auto* p, const auto* q) {
        for (int c = 0; c < 3; ++c)
            total += std::abs(static_cast<double>(p[c]) - static_cast<double>(q[c]));
    };
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                const auto* p = entry(r, g, b);
                // Only the next neighbour along each axis is compared, so each pair counts once
                // and the last entry of an axis has none.
                if (r + 1 < n)
                    add(p, entry(r + 1, g, b));
                if (g + 1 < n)
                    add(p, entry(r, g + 1, b));
                if (b + 1 < n)
                    add(p, entry(r, g, b + 1));
            }
    return total;
}

template <class View>
Expected<ImageLutGeometry> geometryOfPicture(ImageLutKind kind, const View& image,
                                             std::optional<ImageLutNameHint> hint) {
    auto geometry = imageLutGeometry(kind, image.width, image.height, hint);
    // Only a square of tiles found without a hint is open to doubt. A hint, a strip, a Hald result
    // and an error are all returned as they are.
    if (!geometry || hint || geometry->layout != ImageLutLayout::SquareTiles)
        return geometry;
    const ImageLutGeometry hald{ImageLutLayout::HaldClut, geometry->size};
    if (!holds(image, *geometry) || !holds(image, hald))
        return geometry;
    // The right reading puts similar colours next to each other in the table, so its variation is
    // low. Hald must beat the tiles by the set ratio; a picture of one colour scores 0 both ways
    // and stays a square of tiles.
    if (tableVariation(image, hald) < kHaldClutScoreRatio * tableVariation(image, *geometry))
        return hald;
    return geometry;
}

template <class View>
Expected<std::vector<float>> decode(const View& image, ImageLutGeometry geometry) {
    using Sample = std::remove_cv_t<std::remove_pointer_t<decltype(image.data)>>;
    // This check keeps the unchecked reader below inside the pixels.
    if (!holds(image, geometry))
        return std::unexpected(luts::invalidLUTError(
            "the " + sizeText(image.width, image.height) + " picture does not hold a " +
            layoutName(geometry.layout) + " of " + std::to_string(geometry.size) + " points"));
    const int size = geometry.size;
    const EntryReader<View> entry{image, pixelOfGeometry(image, geometry)};
    // Four floats per entry, alpha included, red fastest, then green, then blue. Samples are
    // divided by their type's largest value, so 255 in 8 bits and 65535 in 16 bits both give 1.0.
    std::vector<float> entries(static_cast<std::size_t>(size) * size * size * 4);
    float* out = entries.data();
    for (int b = 0; b < size; ++b)
        for (int g = 0; g < size; ++g)
            for (int r = 0; r < size; ++r) {
                const auto* p = entry(r, g, b);
                for (int c = 0; c < 4; ++c)
                    *out++ = static_cast<float>(p[c]) / kSampleMax<Sample>;
            }
    return entries;
}

} // namespace

int imageLutDimension(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    // The largest n with n^3 no greater than the pixel count. The floating-point root may land
    // just beside a whole number, so the two loops correct it: 4096 pixels give 16, 4095 give 15.
    auto n = static_cast<std::int64_t>(std::cbrt(static_cast<double>(pixels)));
    while (n > 0 && n * n * n > pixels)
        --n;
    while ((n + 1) * (n + 1) * (n + 1) <= pixels)
        ++n;
    return static_cast<int>(n);
}

std::optional<int> imageLutSize(ImageLutLayout layout, int width, int height) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // Widened to 64 bits so that the products below cannot overflow for large pictures.
    const std::int64_t w = width, h = height;
    std::int64_t n = 0;
    switch (layout) {
    case ImageLutLayout::HaldClut:
        n = imageLutDimension(width, height);
        // The root is rounded down, so the cube must be checked: 100 x 100 gives n = 21, but 21^3
        // is 9261, not 10000, and the picture is refused.
        if (w != h || n * n * n != w * h)
            return std::nullopt;
        break;
    case ImageLutLayout::SquareTiles: {
        n = imageLutDimension(width, height);
        const std::int64_t tiles = integerSquareRoot(n);
        // The tiles must fill the square exactly: 512 x 512 gives n = 64 in 8 x 8 tiles, and 8 *
        // 64 = 512.
        if (w != h || tiles * tiles != n || tiles * n != w)
            return std::nullopt;
        break;
    }
    case ImageLutLayout::HorizontalStrip:
        n = h;
        // The height is the size and the width holds that many square tiles, as in 1024 x 32 for
        // 32 points.
        if (w != h * h)
            return std::nullopt;
        break;
    case ImageLutLayout::VerticalStrip:
        n = w;
        if (h != w * w)
            return std::nullopt;
        break;
    }
    if (!inRange(n))
        return std::nullopt;
    return static_cast<int>(n);
}

std::optional<ImageLutNameHint> imageLutNameHint(std::string_view fileName) {
    // "LUT_([0-9A-Z]+)_.* ([0-9]+)", matched against the name without its extension.
    if (const auto dot = fileName.rfind('.'); dot != std::string_view::npos && dot > 0)
        fileName = fileName.substr(0, dot);
    if (!fileName.starts_with("LUT_"))
        return std::nullopt;
    std::string_view rest = fileName.substr(4);
    std::size_t codeLength = 0;
    while (codeLength < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[codeLength])) ||
                                        (rest[codeLength] >= 'A' && rest[codeLength] <= 'Z')))
        ++codeLength;
    if (codeLength == 0 || codeLength >= rest.size() || rest[codeLength] != '_')
        return std::nullopt;
    const std::string_view code = rest.substr(0, codeLength);
    rest.remove_prefix(codeLength + 1);
    // The last space counts, so the middle part may hold spaces itself: "LUT_HALD_Warm Film
    // 64.png" gives the Hald layout with 64 points.
    const auto space = rest.rfind(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = rest.substr(space + 1);
    int size = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // The whole rest must be one number that fits an int; "64b" gives no hint.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    for (const auto& entry : kLayoutCodes) {
        if (entry.code == code)
            return ImageLutNameHint{entry.layout, size};
    }
    return std::nullopt;
}

Expected<ImageLutGeometry> imageLutGeometry(ImageLutKind kind, int width, int height,
                                            std::optional<ImageLutNameHint> hint) {
    // A hint is binding: it overrides the kind, and a picture that does not match it in layout and
    // size is refused with no other layout tried.
    if (hint) {
        const auto n = imageLutSize(hint->layout, width, height);
        if (!n)
            return std::unexpected(luts::invalidLUTError("a " + sizeText(width, height) + " picture is no " +
                                                         layoutName(hint->layout) +
                                                         " as its file name says"));
        if (*n != hint->size)
            return std::unexpected(luts::invalidLUTError("the file name says " + std::to_string(hint->size) +
                                                         " points per side, the picture holds " +
                                                         std::to_string(*n)));
        return ImageLutGeometry{hint->layout, *n};
    }
    const ImageLutLayout square =
        kind == ImageLutKind::Square ? ImageLutLayout::SquareTiles : ImageLutLayout::HaldClut;
    // The square layout of the asked kind is tried first, then the strips, which are accepted for
    // either kind.
    for (const ImageLutLayout layout :
         {square, ImageLutLayout::HorizontalStrip, ImageLutLayout::VerticalStrip}) {
        if (const auto n = imageLutSize(layout, width, height))
            return ImageLutGeometry{layout, *n};
    }
    return std::unexpected(luts::invalidLUTError(
        "a " + sizeText(width, height) + " picture is neither a " + layoutName(square) + " nor a strip of " +
        std::to_string(kMinImageLutSize) + " to " + std::to_string(kMaxImageLutSize) + " points per side"));
}

// Unlike the overload that takes only width and height, this one can look at the pixels and may
// return a Hald layout for the Square kind.
Expected<ImageLutGeometry> imageLutGeometry(ImageLutKind kind, const Rgba8View& image,
                                            std::optional<ImageLutNameHint> hint) {
    return geometryOfPicture(kind, image, hint);
}

Expected<ImageLutGeometry> imageLutGeometry(ImageLutKind kind, const Rgba16View& image,
                                            std::optional<ImageLutNameHint> hint) {
    return geometryOfPicture(kind, image, hint);
}

Expected<std::vector<float>> decodeImageLut(const Rgba8View& image, ImageLutGeometry geometry) {
    return decode(image, geometry);
}

Expected<std::vector<float>> decodeImageLut(const Rgba16View& image, ImageLutGeometry geometry) {
    return decode(image, geometry);
}

} // namespace velisto
