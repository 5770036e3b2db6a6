#pragma once

#include "Platform/ImageCore/ColorSpace.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velisto::imageio {

// A compact ICC v4 display profile (matrix and parametric curves) of a
// colour space, made by LittleCMS and described by its colorSpaceName().
// HLG and PQ have no parametric curve and get none.
std::optional<std::vector<std::uint8_t>> iccProfile(ColorSpaceId id);

// The colour space an embedded ICC profile describes: Display P3, Rec. 2020
// or Rec. 709 (and their linear forms) by description or primaries; sRGB for
// anything else, including damaged profiles.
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
