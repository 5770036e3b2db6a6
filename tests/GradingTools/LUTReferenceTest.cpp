#include "GradingTools/Values/LUTReference.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace velisto {
namespace {

LUTValue lut(std::filesystem::path path, LUTType type = LUTType::cube) {
    LUTValue value;
    value.path = std::move(path);
    value.resourceType = type;
    return value;
}

void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "LUT_3D_SIZE 2\n";
}

TEST(LUTReference, NamesAndSortOptions) {
    EXPECT_EQ(lut("/a/Warm.Film.CUBE").fileName(), "Warm.Film.cube");
    EXPECT_EQ(lut("/a/Look.tiff", LUTType::haldclut).fileName(), "Look.png");
    EXPECT_EQ(lut("/a/Warm.Film.cube").displayName(), "Warm.Film");
    LUTValue named = lut("/a/Warm.Film.cube");
    named.lutName = "";
    EXPECT_EQ(named.displayName(), "");
    EXPECT_EQ(lut("/a/My Look.cube").id(), "/a/My Look.cube");

    EXPECT_FALSE(isDateBased(LUTSortOption::alphabeticalDesc));
    EXPECT_TRUE(isDateBased(LUTSortOption::dateOldest));
    EXPECT_EQ(systemImage(LUTSortOption::dateNewest), "arrow.up.arrow.down");
    EXPECT_FALSE(fromRawValue<LUTSortOption>("a-z"));
}

TEST(LUTReference, EncodesFourKeysAtLeastAndRoundTrips) {
    const LUTValue plain = lut("/luts/My Look.cube");
    const nlohmann::json json = toJson(plain);
    EXPECT_EQ(json.size(), 4u);
    EXPECT_EQ(json["path"], "file:///luts/My%20Look.cube");
    EXPECT_EQ(json["resourceType"], "cube");

    LUTValue full = lut("/luts/Ä b.png", LUTType::horizontalStrip);
    full.lutName = "Strip";
    full.isUserUpload = true;
    full.intensity = 0.4;
    full.createdAt =
        std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + std::chrono::milliseconds(45296789);
    const auto decoded = fromJson<LUTValue>(toJson(full));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->path, full.path);
    EXPECT_EQ(decoded->lutName, full.lutName);
    EXPECT_EQ(decoded->resourceType, full.resourceType);
    EXPECT_TRUE(decoded->isUserUpload);
    EXPECT_EQ(decoded->intensity, 0.4);
    // Dates are seconds since 2001 in a double: exact to well under a microsecond.
    ASSERT_TRUE(decoded->createdAt);
    EXPECT_LT(std::chrono::abs(*decoded->createdAt - *full.createdAt), std::chrono::microseconds(1));
    EXPECT_DOUBLE_EQ(toJson(full)["createdAt"].get<double>(), 763648496.789);
}

// Documents write dates as seconds since 2001-01-01; the ISO 8601 text of
// older files still reads, and a date out of any clock's range is no date.
TEST(LUTReference, CreatedAtReadsBothDateForms) {
    using namespace std::chrono;
    const auto decodedDate = [](const char* createdAt) {
        const auto decoded = fromJson<LUTValue>(nlohmann::json::parse(
            std::string(R"({"path": "file:///l/A.cube", "resourceType": "cube", "createdAt": )") + createdAt +
            "}"));
        EXPECT_TRUE(decoded) << createdAt;
        return decoded ? decoded->createdAt : std::nullopt;
    };
    const auto expected = sys_days{year{2025} / 3 / 14} + milliseconds(45296789);
    EXPECT_LT(abs(*decodedDate("763648496.789") - expected), microseconds(1));
    EXPECT_EQ(decodedDate(R"("2025-03-14T12:34:56.789Z")"), expected);
    EXPECT_EQ(decodedDate("0"), sys_days{year{2001} / 1 / 1});
    EXPECT_FALSE(decodedDate("1e300"));
    EXPECT_FALSE(decodedDate(R"("2025-03-14 12:34:56")"));
}

TEST(LUTReference, DecodingIsLenientOnlyWhereAllowed) {
    const auto minimal =
        fromJson<LUTValue>(nlohmann::json::parse(R"({"path": "file:///l/A.cube", "resourceType": "cube",
                                  "isUserUpload": "yes", "intensity": "strong", "createdAt": "yesterday"})"));
    ASSERT_TRUE(minimal);
    EXPECT_FALSE(minimal->lutName);
    EXPECT_FALSE(minimal->isUserUpload);
    EXPECT_EQ(minimal->intensity, 1.0);
    EXPECT_FALSE(minimal->createdAt);

    for (const char* text :
         {R"({"path": "file:///l/A.cube", "resourceType": "3dl"})",
          R"({"path": "file:///l/A.cube", "resourceType": "Cube"})", R"({"path": "file:///l/A.cube"})",
          R"({"resourceType": "cube"})", R"({"path": "https://example.com/A.cube", "resourceType": "cube"})",
          R"({"path": "file:///l/A%2.cube", "resourceType": "cube"})",
          R"({"path": "file:///l/A.cube", "resourceType": "cube", "lutName": 3})"}) {
        EXPECT_FALSE(fromJson<LUTValue>(nlohmann::json::parse(text))) << text;
    }
}

TEST(LUTReference, MovedLutsAreFoundByNameInsideTheLutFoldersOnly) {
    const auto storage = lutStorageFolder();
    ASSERT_TRUE(storage);
    touch(*storage / "Films" / "Warm.cube");
    const auto outside = test::makeTempDir("elsewhere");
    touch(outside / "Warm.cube");
    touch(outside / "Secret.cube");

    // Stored inside the folder and still there.
    EXPECT_EQ(resolveSavedLUT(lut(*storage / "Films" / "Warm.cube")), *storage / "Films" / "Warm.cube");
    // Stored at a path that moved (another device's container): found by name.
    EXPECT_EQ(resolveSavedLUT(lut("/var/mobile/Containers/Old/Documents/LutsStorage/Warm.CUBE")),
              *storage / "Films" / "Warm.cube");
    // A stored path outside the LUT folders is never opened, even when it exists.
    EXPECT_FALSE(resolveSavedLUT(lut(outside / "Secret.cube")));
    EXPECT_FALSE(resolveSavedLUT(lut(*storage / ".." / ".." / "elsewhere" / "Secret.cube")));
    EXPECT_FALSE(resolveSavedLUT(lut("/nowhere/Missing.cube")));

    // A symbolic link out of the folder does not count as inside.
    std::filesystem::create_symlink(outside / "Secret.cube", *storage / "Linked.cube");
    EXPECT_FALSE(resolveSavedLUT(lut(*storage / "Linked.cube")));
}

} // namespace
} // namespace velisto
