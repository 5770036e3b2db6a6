#pragma once

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velisto::imageio {

// A compact ICC v4 display profile (matrix and parametric curves) of a
// colour space, made by LittleCMS and described by its colorSpaceName().
// HLG and PQ have no parametric curve and get none.
std::optional<std::vector<std::uint8_t>> iccProfile(ColorSpaceId id);

// How the pixels of a picture with an embedded profile reach one of the
// engine's colour spaces: LittleCMS converts them from the profile (RGB,
// grey or CMYK) to `target()`, relative colorimetric with black-point
// compensation. Made once per source; convert() may run on several threads
// at once, and spreads the rows of one picture over the worker threads.
class IccConversion {
public:
    enum class Data { Rgb, Grey, Cmyk };
    IccConversion(std::vector<std::uint8_t> profile, Data data, ColorSpaceId target);

    ColorSpaceId target() const { return m_target; }
    // What the decoder hands over: RGB, grey spread to RGB (R = G = B), or
    // the four inks of CMYK in place of RGBA (0 is no ink).
    Data data() const { return m_data; }
    // Converts packed RGBA pixels in place and tags them target(); the
    // alpha of RGB and grey is kept, CMYK comes out opaque.
    Expected<void> convert(PixelBuffer& pixels) const;
    // The same into `format`. 8-bit RGB or CMYK into 16 bits takes
    // LittleCMS's fused path: within a sixth of an 8-bit step of its float
    // conversion, and several times faster than converting the pixels
    // widened first.
    Expected<PixelBuffer> convert(PixelBuffer&& pixels, PixelFormat format) const;

private:
    Expected<void> convertDeep(PixelBuffer& pixels) const;

    std::vector<std::uint8_t> m_profile;
    Data m_data;
    ColorSpaceId m_target;
};

// What a picture's embedded profile makes of its pixels: the colour space
// they open in and, unless the profile is that space itself (its colorants
// and curves, measured through LittleCMS, give the same colours), the
// conversion into it. RGB profiles go to the smallest of sRGB, Display P3 and
// Rec. 2020 that holds their colours, grey and CMYK to sRGB unless their inks
// reach past it. A damaged profile, or one of no picture's kind (a device
// link, Lab data), is ignored: the pixels read as sRGB.
struct SourceColor {
    ColorSpaceId space = ColorSpaceId::SRGB;
    std::shared_ptr<const IccConversion> conversion;
};
SourceColor sourceColorFromIcc(std::span<const std::uint8_t> profile);

// The colour space a picture with this profile opens in.
ColorSpaceId colorSpaceFromIcc(std::span<const std::uint8_t> profile);

// Whether a profile's structure holds together: a header of the declared
// size within the bytes, every tag of its table inside the profile whatever
// its signature, the records of every text, description, localised text and
// curve tag inside their tag (checked before LittleCMS reads any), and
// every tag LittleCMS knows readable by it. Decoders beneath us read these
// fields without checking them, so a profile that fails here is never
// handed to them.
bool isSoundIccProfile(std::span<const std::uint8_t> profile);

} // namespace velisto::imageio
