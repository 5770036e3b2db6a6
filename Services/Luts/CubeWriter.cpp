/*
 * Turns colour tables into cube file text. Three ways lead to the same row writer: a bare table of
 * RGB triples, a parsed CubeLut with an optional 1D table, and a transform baked over the identity
 * lattice. Sizes and value counts are checked before any text is built, because the row writer
 * cuts its spans by the row counts it is given. Writing a baked file runs in a fixed order: file
 * name, bake, format, then the atomic write, so a failure before the write leaves the folder
 * untouched. The functions share no state between calls.
 */
#include "Services/Luts/CubeWriter.h"

#include "TuCommon/FileUtils.h"
#include "TuCommon/PathComponent.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

namespace velisto {

namespace {

constexpr float kLargestWritten = 65504.0f;

// Gives a value that prints as a plain number, since to_chars would print "nan" or "inf". Finite
// values pass unchanged, even those beyond the limit that stands in for infinity.
float writable(float value) {
    if (std::isnan(value))
        return 0.0f;
    if (std::isinf(value))
        return value > 0 ? kLargestWritten : -kLargestWritten;
    return value;
}

// "%.6f" of the float's exact value.
void appendNumber(std::string& text, float value) {
    // The longest finite float takes 39 digits before the point; with a sign, the point and six
    // decimals that is 47 characters, so the conversion cannot run out of room and its error code
    // is not tested.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, writable(value), std::chars_format::fixed, 6);
    text.append(buffer, result.ptr);
}

// The shortest text that reads back as the same float.
std::string exactNumber(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, writable(value));
    std::string text(buffer, result.ptr);
    // A whole number comes out of to_chars without a point, so 1 becomes "1.0". Text with an
    // exponent, such as "1e+10", is left alone, as a suffix there would spoil the number.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string domainLines(const std::array<float, 3>& min, const std::array<float, 3>& max) {
    const bool unit = min == std::array<float, 3>{0, 0, 0} && max == std::array<float, 3>{1, 1, 1};
    if (unit)
        return "DOMAIN_MIN 0.0 0.0 0.0\nDOMAIN_MAX 1.0 1.0 1.0\n";
    std::string text;
    // Minimum first, then maximum. The loop tells them apart by address, not by value, so the
    // right keyword is written even when both hold the same numbers.
    for (const auto* values : {&min, &max}) {
        text += values == &min ? "DOMAIN_MIN" : "DOMAIN_MAX";
        for (const float v : *values)
            text += " " + exactNumber(v);
        text += "\n";
    }
    return text;
}

// One table to write: `rows` RGB triples.
struct TableRows {
    // A view only: the caller's table must outlive the call to appendRows(), and it must hold at
    // least 3 * rows values.
    std::span<const float> rgb;
    std::size_t rows = 0;
};

// The rows of every table, formatted slice by slice in parallel, then joined in order.
void appendRows(std::string& text, std::span<const TableRows> tables) {
    constexpr std::size_t kSliceRows = 4096;
    std::vector<std::pair<std::span<const float>, std::size_t>> slices;
    // A slice never crosses from one table into the next, and a table of 0 rows adds none. 33
    // points give 35937 rows: eight slices of 4096 and a last one of 3169.
    for (const auto& table : tables)
        for (std::size_t first = 0; first < table.rows; first += kSliceRows) {
            const std::size_t count = std::min(kSliceRows, table.rows - first);
            slices.emplace_back(table.rgb.subspan(3 * first, 3 * count), count);
        }
    // One string per slice, sized before the threads start. Each task writes only to the entries
    // of its own range, so no lock is needed, and joining by index restores the row order
    // whichever task ends first.
    std::vector<std::string> parts(slices.size());
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, slices.size()), [&](const auto& range) {
        for (std::size_t s = range.begin(); s != range.end(); ++s) {
            const auto [rgb, count] = slices[s];
            std::string& part = parts[s];
            // A value in 0..1 prints as 8 characters, such as "0.500000", plus a space or line
            // end: 9 * 3 = 27 per row. Negative or larger values take more, and the string then
            // grows by itself.
            part.reserve(count * 27);
            for (std::size_t row = 0; row < count; ++row) {
                appendNumber(part, rgb[3 * row]);
                part += ' ';
                appendNumber(part, rgb[3 * row + 1]);
                part += ' ';
                appendNumber(part, rgb[3 * row + 2]);
                part += '\n';
            }
        }
    });
    std::size_t total = text.size();
    for (const auto& part : parts)
        total += part.size();
    text.reserve(total);
    for (const auto& part : parts)
        text += part;
}

// A title is written between double quotes on one line.
std::string titleForFile(std::string_view title) {
    std::string clean;
    // A quote inside the title would end it early and a line break would spill the rest onto a
    // line of its own, so each becomes an underscore.
    for (const char c : title)
        clean += (c == '"' || c == '\n' || c == '\r') ? '_' : c;
    return clean;
}

} // namespace

Error makeLUTExportError(LUTExportError kind, std::string detail) {
    const char* description = kind == LUTExportError::invalidLookupTable ? "Invalid lookup table information"
                                                                         : "Unsupported LUT type";
    // The enum's number is the error code, so changing an enumerator's value changes the code that
    // callers see.
    Error error{kLUTExportErrorDomain, static_cast<int>(kind), description};
    error.detail = std::move(detail);
    return error;
}

std::vector<float> identityLattice(int points) {
    std::vector<float> rgb;
    // Out of range gives an empty table, not an error. The check also keeps the divisor below from
    // being zero, which one point per side would make it.
    if (points < kMinCubeSize || points > kMaxCubeSize)
        return rgb;
    rgb.reserve(static_cast<std::size_t>(points) * points * points * 3);
    const float last = static_cast<float>(points - 1);
    // Blue is the outer loop, so each blue plane is one contiguous block; bakeCubeText() relies on
    // this to cut its slices. With 33 points, index 16 gives 16/32 = 0.5.
    for (int b = 0; b < points; ++b)
        for (int g = 0; g < points; ++g)
            for (int r = 0; r < points; ++r) {
                rgb.push_back(static_cast<float>(r) / last);
                rgb.push_back(static_cast<float>(g) / last);
                rgb.push_back(static_cast<float>(b) / last);
            }
    return rgb;
}

std::string lutExportTitle(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // Fills the caller's own struct, where localtime() would hand out a buffer shared between
    // threads.
    localtime_r(&seconds, &local);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Velisto_%04d_%02d%02d_%d:%d:%02d%s:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, hour12, hour12, local.tm_min,
                  local.tm_hour < 12 ? "AM" : "PM", local.tm_sec);
    return buffer;
}

Expected<std::string> formatCubeText(std::span<const float> rgb, int points, std::string_view title) {
    if (points < kMinCubeSize || points > kMaxCubeSize)
        return std::unexpected(makeLUTExportError(LUTExportError::unsupportedLUTType,
                                                  "lattice of " + std::to_string(points) + " points"));
    const std::size_t rows = static_cast<std::size_t>(points) * points * points;
    // Must hold before appendRows(), which takes subspans of the table without checking them: 33
    // points need 35937 * 3 = 107811 values.
    if (rgb.size() != rows * 3)
        return std::unexpected(
            makeLUTExportError(LUTExportError::invalidLookupTable,
                               std::to_string(rgb.size()) + " values for " + std::to_string(rows) + " rows"));
    std::string text = "#Created by: Velisto\n";
    text += "TITLE \"" + titleForFile(title) + "\"\n";
    text += "\n#LUT size\n";
    text += "LUT_3D_SIZE " + std::to_string(points) + "\n";
    text += "\n#data domain\n" + domainLines({0, 0, 0}, {1, 1, 1});
    text += "\n#LUT data points\n";
    const TableRows table{rgb, rows};
    appendRows(text, {&table, 1});
    return text;
}

Expected<std::string> formatCubeText(const CubeLut& lut) {
    // A size of 0 means that the table is absent. At least one must be present, and each present
    // one must lie in its own range.
    const bool has3d = lut.size > 0;
    const bool has1d = lut.size1d > 0;
    const std::size_t rows3d = static_cast<std::size_t>(lut.size) * lut.size * lut.size;
    const std::size_t rows1d = static_cast<std::size_t>(lut.size1d);
    if ((!has3d && !has1d) || (has3d && (lut.size < kMinCubeSize || lut.size > kMaxCubeSize)) ||
        (has1d && (lut.size1d < kMinCube1dSize || lut.size1d > kMaxCube1dSize)))
        return std::unexpected(makeLUTExportError(LUTExportError::unsupportedLUTType,
                                                  "tables of " + std::to_string(lut.size1d) + " and " +
                                                      std::to_string(lut.size) + " points"));
    // An absent table has 0 rows, so its vector must be empty as well; leftover values are
    // refused.
    if (lut.rgb.size() != rows3d * 3 || lut.rgb1d.size() != rows1d * 3)
        return std::unexpected(makeLUTExportError(LUTExportError::invalidLookupTable,
                                                  "the tables do not hold their sizes' rows"));
    // The input range line holds a single pair for all channels. A 1D maximum of (1, 1, 2) is
    // therefore refused beside a 3D table, yet written when the 1D table stands alone, as the
    // DOMAIN lines hold three values.
    const auto uniform = [](const std::array<float, 3>& v) { return v[0] == v[1] && v[1] == v[2]; };
    if (has1d && has3d && !(uniform(lut.domain1dMin) && uniform(lut.domain1dMax)))
        return std::unexpected(makeLUTExportError(LUTExportError::unsupportedLUTType,
                                                  "a 1D domain that differs by channel beside a 3D table"));
    std::string text = "#Created by: Velisto\n";
    text += "TITLE \"" + titleForFile(lut.title) + "\"\n";
    text += "\n#LUT size\n";
    if (has1d)
        text += "LUT_1D_SIZE " + std::to_string(lut.size1d) + "\n";
    if (has3d)
        text += "LUT_3D_SIZE " + std::to_string(lut.size) + "\n";
    text += "\n#data domain\n";
    if (has1d && has3d)
        text += "LUT_1D_INPUT_RANGE " + exactNumber(lut.domain1dMin[0]) + " " +
                exactNumber(lut.domain1dMax[0]) + "\n";
    text += has3d ? domainLines(lut.domainMin, lut.domainMax) : domainLines(lut.domain1dMin, lut.domain1dMax);
    text += "\n#LUT data points\n";
    // The 1D rows go first, in the order of the size lines above. An absent table has no rows and
    // adds nothing.
    const TableRows tables[] = {{lut.rgb1d, rows1d}, {lut.rgb, rows3d}};
    appendRows(text, tables);
    return text;
}

Expected<std::string> bakeCubeText(const ColorTransform& transform, int points, std::string_view title) {
    if (points != kBakeSmallPoints && points != kBakeLargePoints)
        return std::unexpected(makeLUTExportError(
            LUTExportError::unsupportedLUTType, "bakes have 33 or 64 points, not " + std::to_string(points)));
    const std::vector<float> lattice = identityLattice(points);
    // Without a transform the lattice itself is the result, so no second table is allocated.
    if (!transform)
        return formatCubeText(lattice, points, title);
    std::vector<float> graded(lattice.size());
    // Floats in one blue plane: 33 * 33 * 3 = 3267. A range of planes 4 and 5 starts at float
    // 13068 and covers 6534, so tasks always get whole triples and never overlap.
    const std::size_t slice = static_cast<std::size_t>(points) * points * 3;
    std::mutex failureMutex;
    std::optional<Error> failure;
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, static_cast<std::size_t>(points)),
                      [&](const auto& range) {
                          const std::size_t begin = range.begin() * slice;
                          const std::size_t count = (range.end() - range.begin()) * slice;
                          auto ok = transform(std::span<const float>(lattice).subspan(begin, count),
                                              std::span<float>(graded).subspan(begin, count));
                          if (!ok) {
                              // Several tasks may fail at once; the first to take the lock sets
                              // the error and later ones are dropped. A failure does not stop the
                              // other ranges, and the partly filled table is then discarded.
                              std::lock_guard lock(failureMutex);
                              if (!failure)
                                  failure = ok.error();
                          }
                      });
    // Read without the lock, since parallel_for returns only after all its tasks have ended.
    if (failure)
        return std::unexpected(*failure);
    return formatCubeText(graded, points, title);
}

Expected<std::filesystem::path> writeBakedCube(const ColorTransform& transform, int points,
                                               std::string_view title, const std::filesystem::path& folder) {
    // Checked before the bake, so an unusable name costs no work. Only the file name is sanitised
    // here; the TITLE line gets the title as passed, with just quotes and line breaks replaced.
    const auto name = sanitizedPathComponent(std::string(title) + ".cube");
    if (!name)
        return std::unexpected(makeLUTExportError(LUTExportError::invalidLookupTable, "no usable file name"));
    auto text = bakeCubeText(transform, points, title);
    if (!text)
        return std::unexpected(text.error());
    const auto path = folder / *name;
    if (auto ok = writeFileAtomically(path, *text); !ok)
        return std::unexpected(ok.error());
    return path;
}

} // namespace velisto
