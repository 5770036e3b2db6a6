/*
 * Checks parseCubeFile, which turns the text of a .cube file into a CubeLut or an error. Fixture
 * files cover titles, line ends, domains and damaged content; short texts built in place cover one
 * variation of a valid file at a time. Refusals are matched on a part of their description, often
 * with the line number, so the wording and the counting of lines are both under test. One test
 * sends a large table through formatCubeText and a file on disk, tying the parser to the writer.
 */
#include "Services/Luts/CubeFile.h"
#include "Services/Luts/CubeWriter.h"
#include "TuCommon/FileUtils.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

// A file that can't be read comes back as the same kind of failure as one that can't be parsed, so
// the caller's ASSERT prints the cause in both cases.
Expected<CubeLut> parseFixture(const std::string& name) {
    auto text = readWholeFile(test::fixture("luts/" + name));
    if (!text)
        return std::unexpected(text.error());
    return parseCubeFile(*text);
}

TEST(CubeFile, ReadsTitleCommentsAndRows) {
    auto lut = parseFixture("identity_2.cube");
    ASSERT_TRUE(lut) << lut.error().description;
    // The # inside the quotes belongs to the title and does not start a comment.
    EXPECT_EQ(lut->title, "Identity #2");
    EXPECT_EQ(lut->size, 2);
    EXPECT_TRUE(lut->hasUnitDomain());
    // Two points per axis make 2 * 2 * 2 = 8 rows of three numbers. ASSERT, because the iterators
    // below reach up to index 15.
    ASSERT_EQ(lut->rgb.size(), 24u);
    // Entry 1 is r = 1, g = 0, b = 0: red runs fastest.
    EXPECT_EQ((std::vector<float>(lut->rgb.begin() + 3, lut->rgb.begin() + 6)),
              (std::vector<float>{1, 0, 0}));
    // Entry 4 starts at 4 * 3 = 12. Blue runs slowest, so it first reaches 1 after the four red
    // and green combinations.
    EXPECT_EQ((std::vector<float>(lut->rgb.begin() + 12, lut->rgb.begin() + 15)),
              (std::vector<float>{0, 0, 1}));
}

TEST(CubeFile, ReadsCrlfFilesWithTrailingComments) {
    auto lut = parseFixture("warm_3_crlf.cube");
    ASSERT_TRUE(lut) << lut.error().description;
    EXPECT_EQ(lut->title, "Warm three");
    EXPECT_EQ(lut->size, 3);
    // 3 * 3 * 3 rows of three numbers.
    EXPECT_EQ(lut->rgb.size(), 81u);
    EXPECT_FLOAT_EQ(lut->rgb[0], 0.0f);
}

TEST(CubeFile, KeepsValuesBeyondOneAndReadsBomAndCrLineEnds) {
    auto lut = parseFixture("hdr_values_bom_cr.cube");
    ASSERT_TRUE(lut) << lut.error().description;
    EXPECT_EQ(lut->title, "Beyond one");
    // Values below 0 and above 1 must come through unclamped. Index 3 is the red of the second
    // row, index 23 the blue of the eighth.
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
    // An input range lands in the same domain fields as DOMAIN lines do, with its limits repeated
    // for the three channels.
    EXPECT_EQ(range->domainMin, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(range->domainMax, (std::array<float, 3>{2, 2, 2}));
    auto curve = parseFixture("curve_1d_2.cube");
    ASSERT_TRUE(curve) << curve.error().description;
    EXPECT_EQ(curve->title, "A 1D curve");
    EXPECT_EQ(curve->size1d, 2);
    // A 1D table has one row per point, so 2 points give 2 * 3 numbers.
    EXPECT_EQ(curve->rgb1d.size(), 6u);
}

// One damaged fixture with the error it must give. The description part is looked for anywhere in
// the message.
struct BrokenCase {
    const char* file;
    CubeFileErrorCode code;
    const char* descriptionPart;
};

TEST(CubeFile, RefusesBrokenFilesNamingTheLine) {
    // The row counts follow from the sizes: 8 is 2 cubed, and 16777216 is 256 cubed, the largest
    // size accepted, so that file is refused for its missing rows and not for its size.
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
        // ASSERT, since error() may not be read from a result that holds a value. It ends the
        // whole test, so the cases after a wrongly accepted file don't run.
        ASSERT_FALSE(lut);
        EXPECT_EQ(lut.error().domain, kCubeFileErrorDomain);
        EXPECT_EQ(lut.error().code, static_cast<int>(c.code));
        EXPECT_NE(lut.error().description.find(c.descriptionPart), std::string::npos)
            << lut.error().description;
        EXPECT_FALSE(lut.error().recoverySuggestion.empty());
    }
}

TEST(CubeFile, ReadsLineEditsOfAValidFile) {
    // Each row is six characters long with its line end, so substr(6) below drops the first row
    // and lets a case put its own in that place. Cutting the last character instead removes the
    // final line end, which turns the last row into "1 1 1 1e40".
    const std::string rows = "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    struct Case {
        std::string text;
        bool valid;
    };
    // Tabs, blank lines, trailing comments and an unquoted title are accepted. A repeated keyword
    // is refused even when it says the same thing twice, and so is a DOMAIN line after an input
    // range, as both set the domain.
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
        // The message asks for the error only when there is one, because an accepted text has none
        // to read.
        EXPECT_EQ(lut.has_value(), c.valid) << (lut ? std::string() : lut.error().description);
    }
}

TEST(CubeFile, ReadsALargeTableWrittenByTheWriter) {
    // 65 points: one more than the largest bake, with values that leave 0..1.
    const int n = 65;
    std::vector<float> rgb = identityLattice(n);
    // Maps 0 to -0.25 and 1 to 1.25, so both ends leave the unit range.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = rgb[i] * 1.5f - 0.25f;
    auto text = formatCubeText(rgb, n, "Sixty-five");
    ASSERT_TRUE(text);
    const auto file = test::makeTempDir() / "sixty_five.cube";
    ASSERT_TRUE(writeFileAtomically(file, *text));
    auto lut = parseCubeFile(*readWholeFile(file));
    ASSERT_TRUE(lut) << lut.error().description;
    EXPECT_EQ(lut->size, n);
    // The loop below indexes the parsed table by the length of the written one, so the lengths
    // must agree first.
    ASSERT_EQ(lut->rgb.size(), rgb.size());
    // The table went through decimal text, hence a tolerance and not equality. ASSERT stops at the
    // first bad value; there are 65 * 65 * 65 * 3 = 823875 of them.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        ASSERT_NEAR(lut->rgb[i], rgb[i], 6e-7) << "value " << i;
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

// The identity table for size 2, red fastest. Rows keep a fixed length of six characters, which
// the substr(6) calls below depend on when they swap the first row for another.
const std::string kRows2 = "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
const std::string kRows1d2 = "0 0 0\n1 1 1\n";

// One text with its expected outcome; the label names the case in a failure message.
struct FileCase {
    const char* what;
    std::string text;
    // Empty: accepted; otherwise a part of the refusal's description.
    std::string refusal;
};

TEST(CubeFile, AcceptsAndRefusesAsColouristsFilesNeed) {
    const FileCase cases[] = {
        {"underflow reads as 0", "LUT_3D_SIZE 2\n1e-50 -1e-400 0\n" + kRows2.substr(6), ""},
        {"one plus sign", "LUT_3D_SIZE 2\n+0.5 +1e-1 +.5\n" + kRows2.substr(6), ""},
        {"plus then minus", "LUT_3D_SIZE 2\n+-0.5 0 0\n" + kRows2.substr(6),
         "line 2 is not a row of three numbers"},
        {"minus then plus", "LUT_3D_SIZE 2\n-+0.5 0 0\n" + kRows2.substr(6),
         "line 2 is not a row of three numbers"},
        {"overflow", "LUT_3D_SIZE 2\n1e40 0 0\n" + kRows2.substr(6), "line 2 is not a row of three numbers"},
        {"decimal comma", "LUT_3D_SIZE 2\n0,5 0 0\n" + kRows2.substr(6),
         "line 2 is not a row of three numbers"},
        {"lower-case keywords", "title \"x\"\nlut_3d_size 2\ndomain_min 0 0 0\nDomain_Max 1 1 1\n" + kRows2,
         ""},
        {"size with a zero fraction", "LUT_3D_SIZE 2.0\n" + kRows2, ""},
        {"fractional size", "LUT_3D_SIZE 2.5\n" + kRows2, "line 1 needs one whole number after LUT_3D_SIZE"},
        {"size with a bare point", "LUT_3D_SIZE 2.\n" + kRows2,
         "line 1 needs one whole number after LUT_3D_SIZE"},
        {"maker's keyword", "LUT_FLAVOUR vanilla\nLUT_3D_SIZE 2\nLUT_IN_VIDEO_RANGE\n" + kRows2, ""},
        {"keyword after the rows",
         "LUT_3D_SIZE 2\n" + kRows2.substr(0, 6) + "LUT_FLAVOUR x\n" + kRows2.substr(6),
         "line 3 holds a keyword after the table rows"},
        {"inverted input range", "LUT_3D_SIZE 2\nLUT_3D_INPUT_RANGE 1 0\n" + kRows2,
         "line 2 has an empty or inverted domain"},
        {"inverted domain", "LUT_3D_SIZE 2\nDOMAIN_MIN 0 0 0\n\nDOMAIN_MAX 1 0 1\n" + kRows2,
         "line 4 has an empty or inverted domain"},
        {"1D only", "LUT_1D_SIZE 2\n" + kRows1d2, ""},
        {"1D and 3D with ranges",
         "LUT_1D_SIZE 2\nLUT_1D_INPUT_RANGE 0 2\nLUT_3D_SIZE 2\nLUT_3D_INPUT_RANGE 0 1\n" + kRows1d2 + kRows2,
         ""},
        {"stray 1D range", "LUT_3D_SIZE 2\nLUT_1D_INPUT_RANGE 0 1\n" + kRows2, ""},
        {"1D row short", "LUT_1D_SIZE 2\nLUT_3D_SIZE 2\n" + kRows1d2 + kRows2.substr(6),
         "ends the table after 9 of the 10 rows of LUT_1D_SIZE 2 and LUT_3D_SIZE 2"},
        {"1D size too small", "LUT_1D_SIZE 1\n0 0 0\n",
         "line 1 gives a 1D LUT size of 1; sizes from 2 to 65536"},
        {"1D size too large", "LUT_1D_SIZE 65537\n", "line 1 gives a 1D LUT size of 65537"},
        {"1D size twice", "LUT_1D_SIZE 2\nLUT_1D_SIZE 2\n" + kRows1d2, "line 2 repeats LUT_1D_SIZE"},
        {"inverted 1D range", "LUT_1D_SIZE 2\nLUT_1D_INPUT_RANGE 2 1\n" + kRows1d2,
         "line 2 has an empty or inverted domain"},
        {"two domains of a 1D table", "DOMAIN_MIN 0 0 0\nLUT_1D_SIZE 2\nLUT_1D_INPUT_RANGE 0 1\n" + kRows1d2,
         "line 3 repeats the domain"},
        {"no size", "# nothing\n", "has no LUT_3D_SIZE or LUT_1D_SIZE line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lut = parseCubeFile(c.text);
        // An accepted file has no error to look into, so the case ends here. The streamed
        // description is evaluated only when the expectation fails.
        if (c.refusal.empty()) {
            EXPECT_TRUE(lut) << lut.error().description;
            continue;
        }
        ASSERT_FALSE(lut);
        EXPECT_NE(lut.error().description.find(c.refusal), std::string::npos) << lut.error().description;
    }
}

TEST(CubeFile, KeepsTheNumbersTheHeaderAndTheTablesApart) {
    auto small = parseCubeFile("LUT_3D_SIZE 2\n1e-50 -1e-400 0.5\n" + kRows2.substr(6));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->rgb[0], 0.0f);
    EXPECT_EQ(small->rgb[1], 0.0f);
    // 0.0f and -0.0f compare equal, so the check above can't see the sign; signbit shows that the
    // minus of -1e-400 is kept.
    EXPECT_TRUE(std::signbit(small->rgb[1]));

    auto tolerant = parseCubeFile("LUT_FLAVOUR vanilla\nlut_3d_size 2.0\nLUT_IN_VIDEO_RANGE\n" + kRows2);
    ASSERT_TRUE(tolerant);
    EXPECT_EQ(tolerant->size, 2);
    // Unknown keywords are recorded with their line in the file, in file order; the size line
    // between them explains the step from 1 to 3.
    EXPECT_EQ(tolerant->skippedKeywords,
              (std::vector<CubeLut::SkippedKeyword>{{"LUT_FLAVOUR", 1}, {"LUT_IN_VIDEO_RANGE", 3}}));

    // Rows go to the 1D table first; each table keeps its own domain.
    auto both = parseCubeFile("LUT_1D_SIZE 2\nLUT_1D_INPUT_RANGE -0.5 2\nLUT_3D_SIZE 2\nDOMAIN_MIN 0 0 0\n"
                              "DOMAIN_MAX 1 2 3\n0.25 0.5 0.75\n1 1 1\n" +
                              kRows2);
    ASSERT_TRUE(both) << both.error().description;
    EXPECT_EQ(both->size1d, 2);
    // Of the ten rows, the first two fill the 1D table and the other eight the 3D one.
    EXPECT_EQ(both->rgb1d, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1}));
    // The single pair -0.5 and 2 holds for three channels, while the DOMAIN lines set the 3D
    // domain, which may differ by channel.
    EXPECT_EQ(both->domain1dMin, (std::array<float, 3>{-0.5f, -0.5f, -0.5f}));
    EXPECT_EQ(both->domain1dMax, (std::array<float, 3>{2, 2, 2}));
    EXPECT_EQ(both->domainMax, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(both->rgb.size(), 24u);

    // A stray 1D range leaves a 3D file as it is; DOMAIN lines of a 1D-only file are its table's.
    auto stray = parseCubeFile("LUT_3D_SIZE 2\nLUT_1D_INPUT_RANGE 0 4\n" + kRows2);
    ASSERT_TRUE(stray);
    // A size of 0 means that the file has no such table.
    EXPECT_EQ(stray->size1d, 0);
    EXPECT_TRUE(stray->hasUnitDomain());
    auto curve = parseCubeFile("LUT_1D_SIZE 2\nDOMAIN_MIN 0 0.1 0.2\nDOMAIN_MAX 1 2 3\n" + kRows1d2);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->size, 0);
    EXPECT_TRUE(curve->rgb.empty());
    // Without a 3D table the DOMAIN lines go to the 1D domain, channel by channel.
    EXPECT_EQ(curve->domain1dMin, (std::array<float, 3>{0, 0.1f, 0.2f}));
    EXPECT_EQ(curve->domain1dMax, (std::array<float, 3>{1, 2, 3}));
}

} // namespace
} // namespace velisto
