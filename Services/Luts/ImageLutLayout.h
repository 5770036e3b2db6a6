#pragma once

// LUT images: where each cube entry lies in the picture.
//
// Four layouts, N lattice points per side (2 <= N <= 256):
//   HaldClut         square, W = H, W x H = N^3; pixels in raster order (rows
//                    from the top) are the entries, red fastest, then green,
//                    then blue: a Hald CLUT image.
//   SquareTiles      square grid of T x T tiles of N x N pixels, T^2 = N
//                    (512 x 512 with 8 x 8 tiles for N = 64); tile number
//                    ty T + tx is blue, x inside the tile red, y green.
//   HorizontalStrip  N tiles of N x N side by side (W = N^2, H = N):
//                    x = b N + r, y = g.
//   VerticalStrip    N tiles stacked (W = N, H = N^2): x = r, y = b N + g.
//
// The user's choice of kind ("Square" or "Horizontal") picks the layout of
// a square picture (tiles or Hald CLUT); strips are recognised by their
// shape under either kind. A file name of the form
// "LUT_<CODE>_<anything> <N>" (CODE one of HALD, SQUARE, STRIP, VSTRIP)
// names the layout and N itself; N must then agree with the picture.
//
// Square pictures under "Square" (the kind every PNG of a linked folder or
// a remote list gets): a square of tiles is always also a Hald CLUT of the
// same N (level L: L^3 x L^3 pixels, N = L^2), so when the file name does
// not say, the pixels decide. Each reading is scored by the total variation
// of the table it gives (the sum of absolute differences between
// neighbouring lattice entries along red, green and blue, over the three
// colour channels). A real table is smooth from lattice point to lattice
// point while the wrong reading jumps at every row or tile seam, so the
// Hald CLUT reading is taken when its score is clearly lower (below
// kHaldClutScoreRatio times the tiles' score); when both are equally smooth
// (a flat picture, say) the tiles are kept.
//
// Decoding reads RGBA pixels of 8 or 16 bits per component through an
// explicit row stride, at the picture's own depth (byte / 255 or
// sample / 65535), so the caller converts any other file (grey, RGB, float)
// to RGBA8 or RGBA16 first.

#include "TuCommon/Error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velisto {

enum class ImageLutLayout { HaldClut, SquareTiles, HorizontalStrip, VerticalStrip };

// What the user said a square picture is.
enum class ImageLutKind { Square, Horizontal };

struct ImageLutGeometry {
    ImageLutLayout layout = ImageLutLayout::HaldClut;
    int size = 0;
    bool operator==(const ImageLutGeometry&) const = default;
};

struct ImageLutNameHint {
    ImageLutLayout layout = ImageLutLayout::HaldClut;
    int size = 0;
    bool operator==(const ImageLutNameHint&) const = default;
};

struct Rgba8View {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
};

// Samples in the machine's byte order.
struct Rgba16View {
    const std::uint16_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
};

inline constexpr int kMinImageLutSize = 2;
inline constexpr int kMaxImageLutSize = 256;
inline constexpr double kHaldClutScoreRatio = 0.9;

// N = the integer part of the cube root of width x height (exact, no
// floating-point rounding); 0 for an empty picture.
int imageLutDimension(int width, int height);

// N when a W x H picture has `layout`; none otherwise (or N out of range).
std::optional<int> imageLutSize(ImageLutLayout layout, int width, int height);

// The layout and N named by a file name (without its folder; an extension is
// ignored), or none when the name does not follow the pattern or names an
// unknown layout.
std::optional<ImageLutNameHint> imageLutNameHint(std::string_view fileName);

// The geometry of a W x H picture chosen as `kind`, with the file name's
// hint when there is one. Fails with VelistoError's invalidLUT.
Expected<ImageLutGeometry> imageLutGeometry(ImageLutKind kind, int width, int height,
                                            std::optional<ImageLutNameHint> hint = std::nullopt);

// The same for the picture itself: under the Square kind, without a hint,
// a square picture is read as tiles or as a Hald CLUT by the smoothness
// rule above.
Expected<ImageLutGeometry> imageLutGeometry(ImageLutKind kind, const Rgba8View& image,
                                            std::optional<ImageLutNameHint> hint = std::nullopt);
Expected<ImageLutGeometry> imageLutGeometry(ImageLutKind kind, const Rgba16View& image,
                                            std::optional<ImageLutNameHint> hint = std::nullopt);

// The N^3 entries as RGBA floats (byte / 255, sample / 65535), entry
// r + g N + b N^2: the data of the colour cube filter. Fails when the view
// does not hold the geometry's picture.
Expected<std::vector<float>> decodeImageLut(const Rgba8View& image, ImageLutGeometry geometry);
Expected<std::vector<float>> decodeImageLut(const Rgba16View& image, ImageLutGeometry geometry);

} // namespace velisto
