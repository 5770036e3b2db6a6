/*
 * Checks the .cube text writer by comparing exact lines and by reading its output back through the
 * parser. The bake tests hand over a colour transform, a size and a title, then look at header,
 * row order, odd values and errors; in them data begins at line index 11, after the fixed header.
 * Later tests start from a parsed or hand-built CubeLut instead, format it, and expect either the
 * same tables after a second parse or a refusal.
 */
#include "Services/Luts/CubeWriter.h"
#include "Services/Luts/CubeFile.h"
#include "TuCommon/FileUtils.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace velisto {
namespace {

// std::getline drops the line ends and yields nothing after a final newline, so blank header lines
// count but the end of the text adds none. A carriage return would stay in the line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        out.push_back(line);
    return out;
}

std::string printed(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(value));
    return buffer;
}

TEST(CubeWriter, WritesTheHeaderAndRowsRedFastest) {
    auto text = bakeCubeText({}, 33, "Velisto_2026_1227_1:1:05AM:09");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\r'), std::string::npos);
    const auto all = lines(*text);
    ASSERT_EQ(all.size(), 11u + 33 * 33 * 33);
    const std::vector<std::string> header(all.begin(), all.begin() + 11);
    EXPECT_EQ(header, (std::vector<std::string>{
                          "#Created by: Velisto", "TITLE \"Velisto_2026_1227_1:1:05AM:09\"", "", "#LUT size",
                          "LUT_3D_SIZE 33", "", "#data domain", "DOMAIN_MIN 0.0 0.0 0.0",
                          "DOMAIN_MAX 1.0 1.0 1.0", "", "#LUT data points"}));
    EXPECT_EQ(all[11], "0.000000 0.000000 0.000000");
    EXPECT_EQ(all[12], "0.031250 0.000000 0.000000") << "r = 1 is the second row";
    EXPECT_EQ(all[11 + 33], "0.000000 0.031250 0.000000") << "g = 1 is row N + 1";
    EXPECT_EQ(all.back(), "1.000000 1.000000 1.000000");
    // Needs its own check, since lines() gives the same result with or without the last newline.
    EXPECT_EQ(text->back(), '\n');
}

TEST(CubeWriter, NeutralBakeIsTheExactIdentity) {
    // At 33 points the steps are 1/32 and print exactly; at 64 they are 1/63 and have to be
    // rounded, so the two sizes test different things.
    for (const int n : {33, 64}) {
        SCOPED_TRACE(n);
        // Neutral as an empty transform and as a transform that copies.
        const ColorTransform copy = [](std::span<const float> in, std::span<float> out) -> Expected<void> {
            std::copy(in.begin(), in.end(), out.begin());
            return {};
        };
        auto empty = bakeCubeText({}, n, "t");
        auto copied = bakeCubeText(copy, n, "t");
        ASSERT_TRUE(empty && copied);
        EXPECT_EQ(*empty, *copied);
        const auto all = lines(*empty);
        ASSERT_EQ(all.size(), 11u + static_cast<std::size_t>(n) * n * n);
        std::size_t row = 11;
        for (int b = 0; b < n; ++b)
            for (int g = 0; g < n; ++g)
                for (int r = 0; r < n; ++r, ++row) {
                    const float last = static_cast<float>(n - 1);
                    ASSERT_EQ(all[row],
                              printed(r / last) + " " + printed(g / last) + " " + printed(b / last));
                }
        auto parsed = parseCubeFile(*empty);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->size, n);
    }
}

TEST(CubeWriter, KeepsGradesBeyondTheUnitRange) {
    const ColorTransform lift = [](std::span<const float> in, std::span<float> out) -> Expected<void> {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = in[i] * 3.0f - 1.0f;
        return {};
    };
    // Black goes to -1 and white to 2; a clamp anywhere between transform and parser would bring
    // back 0 and 1.
    auto text = bakeCubeText(lift, 33, "HDR");
    ASSERT_TRUE(text);
    auto parsed = parseCubeFile(*text);
    ASSERT_TRUE(parsed);
    EXPECT_FLOAT_EQ(parsed->rgb.front(), -1.0f);
    EXPECT_FLOAT_EQ(parsed->rgb.back(), 2.0f);
}

TEST(CubeWriter, ReplacesNonFiniteValuesAndPassesTransformErrorsOn) {
    const ColorTransform broken = [](std::span<const float> in, std::span<float> out) -> Expected<void> {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = i % 3 == 0 ? NAN : (i % 3 == 1 ? INFINITY : -INFINITY);
        return {};
    };
    auto text = bakeCubeText(broken, 33, "t");
    ASSERT_TRUE(text);
    // NaN becomes 0 and the infinities become plus and minus 65504, the largest finite half float,
    // so the text still parses.
    EXPECT_EQ(lines(*text)[11], "0.000000 65504.000000 -65504.000000");
    EXPECT_TRUE(parseCubeFile(*text));

    // Atomic, so that the transform may be called from several threads. The test asks for at least
    // one call and leaves open how many pieces the bake is split into.
    std::atomic<int> calls = 0;
    const ColorTransform failing = [&](std::span<const float>, std::span<float>) -> Expected<void> {
        ++calls;
        return makeError("Test", 7, "render failed");
    };
    auto failed = bakeCubeText(failing, 64, "t");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().description, "render failed");
    EXPECT_GT(calls.load(), 0);
}

TEST(CubeWriter, OffersOnly33And64Points) {
    for (const int n : {2, 32, 65, 0}) {
        auto text = bakeCubeText({}, n, "t");
        ASSERT_FALSE(text);
        EXPECT_EQ(text.error().domain, kLUTExportErrorDomain);
        EXPECT_EQ(text.error().description, "Unsupported LUT type");
    }
    // The lower-level formatter takes every size the reader takes.
    EXPECT_TRUE(formatCubeText(identityLattice(2), 2, "t"));
    // A table of 2 points has 24 values, while 3 points need 81; the mismatch is refused.
    EXPECT_FALSE(formatCubeText(identityLattice(2), 3, "t"));
}

TEST(CubeWriter, TitleFollowsTheExportPattern) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December. With tm_isdst at -1 mktime
    // works out daylight saving itself. It reads the fields as local time, so the title has to be
    // formatted in local time too. The hour appears twice, on a 12-hour clock, which makes
    // midnight 12:12.
    local.tm_year = 2026 - 1900, local.tm_mon = 11, local.tm_mday = 27;
    local.tm_hour = 1, local.tm_min = 5, local.tm_sec = 9, local.tm_isdst = -1;
    const auto morning = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_EQ(lutExportTitle(morning), "Velisto_2026_1227_1:1:05AM:09");
    local.tm_hour = 13;
    EXPECT_EQ(lutExportTitle(std::chrono::system_clock::from_time_t(std::mktime(&local))),
              "Velisto_2026_1227_1:1:05PM:09");
    local.tm_hour = 0;
    EXPECT_EQ(lutExportTitle(std::chrono::system_clock::from_time_t(std::mktime(&local))),
              "Velisto_2026_1227_12:12:05AM:09");
}

TEST(CubeWriter, WritesTheFileAtomicallyUnderItsTitle) {
    const auto folder = test::makeTempDir();
    auto first = writeBakedCube({}, 33, "Velisto_2026_1227_1:1:05AM:09", folder);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "Velisto_2026_1227_1:1:05AM:09.cube");
    // A second bake within the same second replaces the first.
    const ColorTransform half = [](std::span<const float> in, std::span<float> out) -> Expected<void> {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = in[i] * 0.5f;
        return {};
    };
    auto second = writeBakedCube(half, 33, "Velisto_2026_1227_1:1:05AM:09", folder);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(lines(*readWholeFile(*second)).back(), "0.500000 0.500000 0.500000");
    // One entry proves that the second write replaced the first and that no temporary file stays
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    // A title with separators cannot leave the folder.
    auto odd = writeBakedCube({}, 33, "../x/y", folder);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->parent_path(), folder);
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

void expectSameTables(const CubeLut& a, const CubeLut& b) {
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.size1d, b.size1d);
    // The domains must come back exactly, whereas table values may move by half of the sixth
    // decimal, the most that rounding to six places can cost: 0.3333333 returns as 0.333333, 3e-7
    // away.
    EXPECT_EQ(a.domainMin, b.domainMin);
    EXPECT_EQ(a.domainMax, b.domainMax);
    EXPECT_EQ(a.domain1dMin, b.domain1dMin);
    EXPECT_EQ(a.domain1dMax, b.domain1dMax);
    // ASSERT leaves the helper when the sizes differ, so the loops cannot index past the shorter
    // table.
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    ASSERT_EQ(a.rgb1d.size(), b.rgb1d.size());
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        ASSERT_NEAR(a.rgb[i], b.rgb[i], 5e-7) << i;
    for (std::size_t i = 0; i < a.rgb1d.size(); ++i)
        ASSERT_NEAR(a.rgb1d[i], b.rgb1d[i], 5e-7) << i;
}

TEST(CubeWriter, ParseWriteParseKeepsDomainsAndTables) {
    std::string rows3;
    // Red starts at -0.1, and blue has seven decimals, so the writer must keep a negative value
    // and round another.
    for (int i = 0; i < 27; ++i)
        rows3 += std::to_string(0.0371 * i - 0.1) + " " + std::to_string(0.5 + 0.01 * i) + " 0.3333333\n";
    const std::string rows1d = "0.1 0.2 0.3\n0.4 0.55 0.6\n0.9 1.1 1.2\n";
    const std::string files[] = {
        "TITLE \"Off the unit cube\"\nLUT_3D_SIZE 3\nDOMAIN_MIN -0.25 0 0.1\nDOMAIN_MAX 1.25 2 0.9\n" + rows3,
        "LUT_3D_SIZE 3\nLUT_3D_INPUT_RANGE -0.1 1.1\n" + rows3,
        "LUT_1D_SIZE 3\nLUT_1D_INPUT_RANGE -0.0625 1.5\nLUT_3D_SIZE 3\nLUT_3D_INPUT_RANGE 0 1.2\n" + rows1d +
            rows3,
        "LUT_1D_SIZE 3\nDOMAIN_MIN 0 0.1 -0.2\nDOMAIN_MAX 1 0.8 1.7\n" + rows1d,
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.substr(0, 60));
        auto parsed = parseCubeFile(file);
        ASSERT_TRUE(parsed) << parsed.error().description;
        auto text = formatCubeText(*parsed);
        ASSERT_TRUE(text) << text.error().description;
        auto again = parseCubeFile(*text);
        ASSERT_TRUE(again) << again.error().description;
        expectSameTables(*parsed, *again);
    }
    // The unit domain keeps the baked header as it is.
    auto unit = parseCubeFile(*formatCubeText(identityLattice(2), 2, "u"));
    ASSERT_TRUE(unit);
    // Formatting a parsed table and formatting a bare lattice with size and title must meet in the
    // same text.
    EXPECT_EQ(*formatCubeText(*unit), *formatCubeText(identityLattice(2), 2, "u"));
}

TEST(CubeWriter, RefusesTablesNoCubeFileCanHold) {
    CubeLut lut;
    EXPECT_FALSE(formatCubeText(lut)) << "no table";
    lut.size = 2;
    lut.rgb = identityLattice(2);
    lut.size1d = 2;
    lut.rgb1d = {0, 0, 0, 1, 1, 1};
    // Beside a 3D table the 1D range is the single pair of LUT_1D_INPUT_RANGE, so limits that
    // differ between channels have no place in the file.
    lut.domain1dMax = {1, 2, 1};
    EXPECT_FALSE(formatCubeText(lut)) << "a per-channel 1D domain beside a 3D table";
    lut.domain1dMax = {2, 2, 2};
    EXPECT_TRUE(formatCubeText(lut));
    // Two points need six values; five are left.
    lut.rgb1d.pop_back();
    EXPECT_FALSE(formatCubeText(lut)) << "a short 1D table";
}

} // namespace
} // namespace velisto
