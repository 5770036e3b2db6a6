#pragma once

// The cube LUT text format: reading.
//
// Accepted (line by line; LF, CRLF or CR line ends; a UTF-8 byte-order mark
// at the start is skipped):
//   blank lines and comments ("#" to the end of the line, also after values)
//   TITLE "text"                      at most once
//   LUT_3D_SIZE N                     required, 2 <= N <= 256
//   DOMAIN_MIN r g b, DOMAIN_MAX r g b   optional, each at most once
//   LUT_3D_INPUT_RANGE min max        optional, the same domain on all channels
//   N^3 rows of three numbers, red index fastest, then green, then blue
// Keywords come before the first row. Values are kept as floats as written,
// so tables that leave 0..1 survive. Anything else is refused with an error
// whose description names the line: LUT_1D_SIZE tables (this reader holds
// 3-D tables only), unknown keywords, rows that are not three finite
// numbers, too few or too many rows, an empty or inverted domain.
//
// Memory: the table is allocated only after N has been checked and the text
// is long enough to hold N^3 rows, so a short file never allocates for a
// large N.

#include "TuCommon/Error.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

struct CubeLut {
    std::string title;
    int size = 0;
    std::array<float, 3> domainMin{0.0f, 0.0f, 0.0f};
    std::array<float, 3> domainMax{1.0f, 1.0f, 1.0f};
    // size^3 RGB triples, entry r + g size + b size^2.
    std::vector<float> rgb;

    bool hasUnitDomain() const;
    bool operator==(const CubeLut&) const = default;
};

inline constexpr int kMinCubeSize = 2;
inline constexpr int kMaxCubeSize = 256;
inline constexpr const char* kCubeFileErrorDomain = "Velisto.CubeFile";

enum class CubeFileErrorCode {
    Syntax = 1,      // a line that is no keyword, comment or row
    BadSize = 2,     // LUT_3D_SIZE missing, repeated or out of range
    Unsupported = 3, // a 1-D table
    RowCount = 4,    // too few or too many rows
    BadDomain = 5,   // an empty or inverted domain
};

Expected<CubeLut> parseCubeFile(std::string_view text);

} // namespace velisto
