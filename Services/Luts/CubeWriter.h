#pragma once

// The cube LUT text format: writing, and baking a colour transform into a
// cube file.
//
// A baked file begins with eleven header lines ("#Created by: Velisto", the
// TITLE, "LUT_3D_SIZE N", the 0..1 domain, comments), then one row
// "%.6f %.6f %.6f\n" per lattice point, red fastest, then green, then blue.
// Values are written as the transform gives them, beyond 0..1 as well, so a
// grade that leaves the unit range survives; only non-finite values are
// replaced (NaN by 0, infinities by +-65504) so the file stays readable.
// A neutral transform bakes the identity: every row is i/(N-1) exactly as
// printed with six decimals.
//
// A parsed file is written back with everything it held: a 3D domain other
// than 0..1 in the DOMAIN_MIN / DOMAIN_MAX lines (numbers written so they
// read back exactly), and a 1D table as "LUT_1D_SIZE M" with its rows before
// the 3D rows; its domain is "LUT_1D_INPUT_RANGE min max" beside a 3D table
// (so one value for all channels) and the DOMAIN lines when it stands alone.
// Parse -> write -> parse keeps tables (to six decimals) and domains.

#include "Services/Luts/CubeFile.h"
#include "TuCommon/Error.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// Maps RGB triples to graded RGB triples (rgbOut.size() == rgbIn.size(), a
// multiple of 3). The baker calls it on disjoint slices of the lattice from
// several threads at once, so it must be thread-safe. An empty function is
// the neutral transform.
using ColorTransform = std::function<Expected<void>(std::span<const float> rgbIn, std::span<float> rgbOut)>;

// The lattice sizes a bake offers.
inline constexpr int kBakeSmallPoints = 33;
inline constexpr int kBakeLargePoints = 64;

inline constexpr const char* kLUTExportErrorDomain = "Velisto.LUTExporter";

// The bake's own failures (the transform's errors pass through unchanged).
enum class LUTExportError { invalidLookupTable = 1, unsupportedLUTType = 5 };
Error makeLUTExportError(LUTExportError kind, std::string detail = {});

// The N^3 lattice colours i/(N-1), red fastest, as RGB triples.
std::vector<float> identityLattice(int points);

// The title of a bake made at `time` (local time): "Velisto_" and the date as
// "yyyy_MMdd_h:h:mma:ss", e.g. Velisto_2026_1227_1:1:05AM:09.
std::string lutExportTitle(std::chrono::system_clock::time_point time);

// The complete file text for a table of points^3 RGB triples (2..256 points).
Expected<std::string> formatCubeText(std::span<const float> rgb, int points, std::string_view title);
// The complete file text for a parsed (or built) cube LUT; fails for tables
// of the wrong size and for a 1D domain beside a 3D table that differs by
// channel, which no cube keyword can carry.
Expected<std::string> formatCubeText(const CubeLut& lut);

// Evaluates `transform` over the identity lattice of 33 or 64 points, in
// parallel, and returns the file text.
Expected<std::string> bakeCubeText(const ColorTransform& transform, int points, std::string_view title);

// bakeCubeText() written atomically as "<title>.cube" into `folder`
// (replacing a file of that name); returns the file's path. The title goes
// through the path-component sanitiser for the file name.
Expected<std::filesystem::path> writeBakedCube(const ColorTransform& transform, int points,
                                               std::string_view title, const std::filesystem::path& folder);

} // namespace velisto
