#pragma once

// The data tables of the grading filters: their content (made here, written
// into the module's resource bundle by tools/velisto_resources at build
// time) and their loading at run time (once per process).
//
// "ColorSlice/saturation.f16", 386,316 bytes: 378 rows (hue h = 360 r / 378
//   degrees) of 511 IEEE half floats (saturation s = c / 510), row-major,
//   little-endian. Value: the share of a saturation increase that a colour of
//   that hue and saturation takes, 1 for neutrals falling smoothly to 0 at
//   full saturation, sooner for the hues that look saturated early (yellow,
//   cyan) than for red and blue. Keeps boosted colours inside the gamut.
// "ColorSlice/depth.f16", 1,037,850 bytes: 3 planes of 425 rows (luminance
//   l = r / 424) of 407 halves (saturation s = c / 406):
//   plane 0  density response: how much a density change darkens the colour;
//            0 for neutrals, black and white, largest for saturated mid-tones
//   plane 1  saturation-depth response: how much richer (darker as it gets
//            more saturated) a colour gets; grows with saturation and light
//   plane 2  balance: -1 .. 1, negative in the shadows, positive in the
//            highlights, scaled by saturation; saturation balance moves
//            saturation from one end to the other
// "ResolveHL/ResolveHLMasks.dat", 16,384 bytes: two masks of 2048 32-bit
//   little-endian floats over the display tone t = i / 2047: the shadow mask
//   (1 at black, smooth fall to 0 by t = 0.6) then the highlight mask (0
//   below t = 0.35, 1 at white). Their overlap keeps the mid-tones moving
//   smoothly when both controls move.

#include "Platform/ImageCore/Kernel.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace velisto {

struct ResourceBundle;

namespace tables {

inline constexpr int kSaturationHueSamples = 378;
inline constexpr int kSaturationSatSamples = 511;
inline constexpr int kDepthPlanes = 3;
inline constexpr int kDepthLumSamples = 425;
inline constexpr int kDepthSatSamples = 407;
inline constexpr int kMaskSamples = 2048;

inline constexpr std::size_t kSaturationTableBytes = 386'316;
inline constexpr std::size_t kDepthTableBytes = 1'037'850;
inline constexpr std::size_t kMaskTableBytes = 16'384;

// The file contents, byte for byte.
std::vector<std::byte> saturationTableBytes();
std::vector<std::byte> depthTableBytes();
std::vector<std::byte> maskTableBytes();

// The functions the tables sample (for the tests and the documentation).
float saturationHeadroom(float hueDegrees, float saturation);
float densityResponse(float luminance, float saturation);
float saturationDepthResponse(float luminance, float saturation);
float balanceResponse(float luminance, float saturation);
float shadowMask(float tone);
float highlightMask(float tone);

// One table of the bundle: its whole bytes when the file exists and has
// exactly `size` bytes; an error naming the file otherwise.
Expected<ByteBlock> loadTable(const ResourceBundle& bundle, std::string_view name, std::string_view extension,
                              std::string_view subdirectory, std::size_t size);

struct ColorSliceTables {
    ByteBlock saturation;
    ByteBlock depth;
};

// Loaded once per process (thread-safe), on first use; kept for the life of
// the process. A missing bundle or table, or a table of the wrong size,
// leaves them absent and is logged once, as an installation fault: the
// filter then passes pictures through.
const std::optional<ColorSliceTables>& colorSliceTables();
const ByteBlock& highlightShadowMaskTable();

// Loads every table now (for start-up, so a fault is logged there).
void loadGradingTables();

// Half floats of a byte block (little-endian), as floats.
std::vector<float> halfsToFloats(const std::vector<std::byte>& bytes);

} // namespace tables
} // namespace velisto
