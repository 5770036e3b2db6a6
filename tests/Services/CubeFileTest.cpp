#include "Services/Luts/CubeFile.h"
#include "Services/Luts/CubeWriter.h"
#include "TuCommon/FileUtils.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

Expected<CubeLut> parseFixture(const std::string& name) {
    auto text = readWholeFile(test::fixture("luts/" + name));
    if (!text)
        return std::unexpected(text.error());
    return parseCubeFile(*text);
}

TEST(CubeFile, ReadsTitleCommentsAndRows) {
    auto lut = parseFixture("identity_2.cube");
    ASSERT_TRUE(lut) << lut.error().description;
    EXPECT_EQ(lut->title, "Identity #2");
    EXPECT_EQ(lut->size, 2);
    EXPECT_TRUE(lut->hasUnitDomain());
    ASSERT_EQ(lut->rgb.size(), 24u);
    // Entry 1 is r = 1, g = 0, b = 0: red runs fastest.
    EXPECT_EQ((std::vector<float>(lut->rgb.begin() + 3, lut->rgb.begin() + 6)),
              (std::vector<float>{1, 0, 0}));
    EXPECT_EQ((std::vector<float>(lut->rgb.begin() + 12, lut->rgb.begin() + 15)),
              (std::vector<float>{0, 0, 1}));
}

TEST(CubeFile, ReadsCrlfFilesWithTrailingComments) {
    auto lut = parseFixture("warm_3_crlf.cube");
    ASSERT_TRUE(lut) << lut.error().description;
    EXPECT_EQ(lut->title, "Warm three");
    EXPECT_EQ(lut->size, 3);
    EXPECT_EQ(lut->rgb.size(), 81u);
    EXPECT_FLOAT_EQ(lut->rgb[0], 0.0f);
}

TEST(CubeFile, KeepsValuesBeyondOneAndReadsBomAndCrLineEnds) {
    auto lut = parseFixture("hdr_values_bom_cr.cube");
    ASSERT_TRUE(lut) << lut.error().description;
    EXPECT_EQ(lut->title, "Beyond one");
    EXPECT_FLOAT_EQ(lut->rgb[0], -0.25f);
    EXPECT_FLOAT_EQ(lut->rgb[3], 1.5f);
    EXPECT_FLOAT_EQ(lut->rgb[23], 2.0f);
}

TEST(CubeFile, ReadsDomainsAndInputRange) {
    auto domain = parseFixture("domain_2.cube");
    ASSERT_TRUE(domain) << domain.error().description;
    EXPECT_FALSE(domain->hasUnitDomain());
    EXPECT_EQ(domain->domainMax, (std::array<float, 3>{2, 2, 2}));
    auto range = parseFixture("input_range_2.cube");
    ASSERT_TRUE(range) << range.error().description;
    EXPECT_EQ(range->domainMin, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(range->domainMax, (std::array<float, 3>{2, 2, 2}));
}

struct BrokenCase {
    const char* file;
    CubeFileErrorCode code;
    const char* descriptionPart;
};

TEST(CubeFile, RefusesBrokenFilesNamingTheLine) {
    const BrokenCase cases[] = {
        {"too_few_rows.cube", CubeFileErrorCode::RowCount, "line 8 ends the table after 7 of the 8 rows"},
        {"too_many_rows.cube", CubeFileErrorCode::RowCount, "line 10 is one row more than the 8 rows"},
        {"junk_row.cube", CubeFileErrorCode::Syntax, "line 6 is not a row of three numbers"},
        {"four_numbers.cube", CubeFileErrorCode::Syntax, "line 2 is not a row of three numbers"},
        {"nan_value.cube", CubeFileErrorCode::Syntax, "line 3 is not a row"},
        {"size_1.cube", CubeFileErrorCode::BadSize, "line 1 gives a LUT size of 1"},
        {"size_257.cube", CubeFileErrorCode::BadSize, "line 1 gives a LUT size of 257; sizes from 2 to 256"},
        {"huge_size_short.cube", CubeFileErrorCode::RowCount, "after 2 of the 16777216 rows"},
        {"no_size.cube", CubeFileErrorCode::BadSize, "line 2 holds table rows before LUT_3D_SIZE"},
        {"inverted_domain.cube", CubeFileErrorCode::BadDomain, "line 3 has an empty or inverted domain"},
        {"binary.cube", CubeFileErrorCode::Syntax, "line 3 holds binary data"},
        {"keyword_after_rows.cube", CubeFileErrorCode::Syntax, "line 3 holds a keyword after the table rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto lut = parseFixture(std::string("broken/") + c.file);
        ASSERT_FALSE(lut);
        EXPECT_EQ(lut.error().domain, kCubeFileErrorDomain);
        EXPECT_EQ(lut.error().code, static_cast<int>(c.code));
        EXPECT_NE(lut.error().description.find(c.descriptionPart), std::string::npos)
            << lut.error().description;
        EXPECT_FALSE(lut.error().recoverySuggestion.empty());
    }
}

TEST(CubeFile, ReadsLineEditsOfAValidFile) {
    const std::string rows = "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"LUT_3D_SIZE 2\n" + rows, true},
        {"  LUT_3D_SIZE\t2   # size\n\n\n" + rows + "\n\n# end\n", true},
        {"TITLE unquoted words\nLUT_3D_SIZE 2\n" + rows, true},
        {"TITLE \"open quote\nLUT_3D_SIZE 2\n" + rows, false},
        {"TITLE \"a\"\nTITLE \"b\"\nLUT_3D_SIZE 2\n" + rows, false},
        {"LUT_3D_SIZE 2\nLUT_3D_SIZE 2\n" + rows, false},
        {"LUT_3D_SIZE 2.5\n" + rows, false},
        {"LUT_3D_SIZE 2\nDOMAIN_MIN 0 0\n" + rows, false},
        {"LUT_3D_SIZE 2\nDOMAIN_MIN 0 0 0\nDOMAIN_MIN 0 0 0\n" + rows, false},
        {"LUT_3D_SIZE 2\nLUT_3D_INPUT_RANGE 0 1\nDOMAIN_MAX 1 1 1\n" + rows, false},
        {"LUT_3D_SIZE 2\n" + rows.substr(0, rows.size() - 1) + " 1e40\n", false},
        {"LUT_3D_SIZE 2\n1e-1 -2E0 +.5\n" + rows.substr(6), true},
        {"LUT_3D_SIZE 2\n++1 0 0\n" + rows.substr(6), false},
        {"LUT_3D_SIZE 2\n0x1 0 0\n" + rows.substr(6), false},
        {"LUT_3D_SIZE 2\ninf 0 0\n" + rows.substr(6), false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto lut = parseCubeFile(c.text);
        EXPECT_EQ(lut.has_value(), c.valid) << (lut ? std::string() : lut.error().description);
    }
}

TEST(CubeFile, ReadsALargeTableWrittenByTheWriter) {
    // 65 points: one more than the largest bake, with values that leave 0..1.
    const int n = 65;
    std::vector<float> rgb = identityLattice(n);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = rgb[i] * 1.5f - 0.25f;
    auto text = formatCubeText(rgb, n, "Sixty-five");
    ASSERT_TRUE(text);
    const auto file = test::makeTempDir() / "sixty_five.cube";
    ASSERT_TRUE(writeFileAtomically(file, *text));
    auto lut = parseCubeFile(*readWholeFile(file));
    ASSERT_TRUE(lut) << lut.error().description;
    EXPECT_EQ(lut->size, n);
    ASSERT_EQ(lut->rgb.size(), rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i)
        ASSERT_NEAR(lut->rgb[i], rgb[i], 6e-7) << "value " << i;
}

} // namespace
} // namespace velisto
