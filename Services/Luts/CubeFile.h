#pragma once

// The cube LUT text format: reading.
//
// Accepted (line by line; LF, CRLF or CR line ends; a UTF-8 byte-order mark
// at the start is skipped):
//   blank lines and comments ("#" to the end of the line, also after values)
//   TITLE "text"                      at most once
//   LUT_3D_SIZE N                     2 <= N <= 256
//   LUT_1D_SIZE M                     2 <= M <= 65536; with LUT_3D_SIZE it is
//                                     a shaper applied before the 3D table,
//                                     alone it is the whole LUT
//   DOMAIN_MIN r g b, DOMAIN_MAX r g b   the domain of the 3D table (of the
//                                     1D table in a file without one), each
//                                     at most once
//   LUT_3D_INPUT_RANGE min max        the 3D table's domain, one for all
//                                     channels (ignored without a 3D table)
//   LUT_1D_INPUT_RANGE min max        the 1D table's domain (ignored without
//                                     a 1D table)
//   M rows of the 1D table, then N^3 rows of the 3D table, three numbers
//   each; the 3D rows red index fastest, then green, then blue
// At least one size is needed. Keywords are read without regard to letter
// case and come before the first row; a size may carry a zero fraction
// ("33.0"). An unknown keyword line before the first row is skipped and
// listed in skippedKeywords (the loader logs it). Numbers are decimal, with
// at most one sign; a number too small for a float reads as 0. Values are
// kept as floats as written, so tables that leave 0..1 survive.
//
// Refused with an error whose description names the line: rows that are not
// three finite numbers (a comma as decimal mark included), keywords after
// the first row, too few or too many rows, sizes that are missing, repeated,
// fractional or out of range, a repeated title or domain, an empty or
// inverted domain.
//
// A domain maps the colour domainMin to the first lattice point and
// domainMax to the last, per channel; the colour cube filter does the
// mapping in its own lookup, so nothing is resampled.
//
// Memory: a table is allocated only after its size has been checked and the
// text is long enough to hold its rows, so a short file never allocates for
// a large size.

#include "TuCommon/Error.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

struct CubeLut {
    // A keyword line the reader did not know and skipped.
    struct SkippedKeyword {
        std::string keyword;
        std::size_t line = 0;
        bool operator==(const SkippedKeyword&) const = default;
    };

    std::string title;
    // The 3D table: size points per side (0 when the file holds only a 1D
    // table), size^3 RGB triples, entry r + g size + b size^2.
    int size = 0;
    std::array<float, 3> domainMin{0.0f, 0.0f, 0.0f};
    std::array<float, 3> domainMax{1.0f, 1.0f, 1.0f};
    std::vector<float> rgb;
    // The per-channel 1D table: size1d RGB triples (0 when there is none);
    // entry i is the output for domain1dMin + i / (size1d - 1) of the domain.
    int size1d = 0;
    std::array<float, 3> domain1dMin{0.0f, 0.0f, 0.0f};
    std::array<float, 3> domain1dMax{1.0f, 1.0f, 1.0f};
    std::vector<float> rgb1d;
    std::vector<SkippedKeyword> skippedKeywords;

    bool hasUnitDomain() const;
    bool operator==(const CubeLut&) const = default;
};

inline constexpr int kMinCubeSize = 2;
inline constexpr int kMaxCubeSize = 256;
inline constexpr int kMinCube1dSize = 2;
inline constexpr int kMaxCube1dSize = 65536;
inline constexpr const char* kCubeFileErrorDomain = "Velisto.CubeFile";

enum class CubeFileErrorCode {
    Syntax = 1,      // a line that is no keyword, comment or row
    BadSize = 2,     // no size, or a size repeated or out of range
    Unsupported = 3, // kept for stored codes; no longer given
    RowCount = 4,    // too few or too many rows
    BadDomain = 5,   // an empty or inverted domain
};

Expected<CubeLut> parseCubeFile(std::string_view text);

} // namespace velisto
