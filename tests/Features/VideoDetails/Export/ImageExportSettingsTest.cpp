/*
 * Feeds stored JSON to the restore function and checks what configuration results, then sends one
 * through remember and restore and pins its JSON form. A value that cannot be understood discards
 * the whole stored configuration, while a quality out of range is merely pulled back into 0.1 to
 * 1.0. Titles and generated file names are checked last.
 */
#include "Features/VideoDetails/Export/ImageExportSettings.h"

#include <gtest/gtest.h>

#include <regex>

namespace velisto {
namespace {

// Puts the raw bytes under the key without going through rememberImageExportConfiguration, so that
// text the app would not write itself, such as broken JSON, can be restored.
void store(DefaultsStore& defaults, const std::string& json) {
    defaults.setData(kLastImageExportConfigurationKey, std::vector<std::uint8_t>(json.begin(), json.end()));
}

TEST(ImageExportSettingsTest, RestoreTable) {
    const ImageExportConfiguration fallback;
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        ImageExportConfiguration expected;
    };
    // One bad field costs the good ones too: with bit depth 10 the valid png and 0.5 are lost and
    // the default returns. Quality is the exception, as 0.05 becomes 0.1 and the jpeg beside it is
    // kept. Expected values without a depth rely on the default being eight.
    const Case cases[] = {
        {"nothing stored", std::nullopt, fallback},
        {"valid",
         R"({"format":"png","quality":0.5,"bitDepth":16})",
         {ImageExportFormat::png, 0.5, ImageBitDepth::sixteen}},
        {"quality 0.05", R"({"format":"jpeg","quality":0.05,"bitDepth":8})", {ImageExportFormat::jpeg, 0.1}},
        {"quality 0.1", R"({"format":"jpeg","quality":0.1,"bitDepth":8})", {ImageExportFormat::jpeg, 0.1}},
        {"quality 1.7", R"({"format":"tiff","quality":1.7,"bitDepth":8})", {ImageExportFormat::tiff, 1.0}},
        {"quality 1.0", R"({"format":"tiff","quality":1.0,"bitDepth":8})", {ImageExportFormat::tiff, 1.0}},
        {"jpg", R"({"format":"jpg","quality":0.5,"bitDepth":8})", fallback},
        {"JPEG", R"({"format":"JPEG","quality":0.5,"bitDepth":8})", fallback},
        {"bit depth 10", R"({"format":"png","quality":0.5,"bitDepth":10})", fallback},
        {"no quality", R"({"format":"png","bitDepth":16})", fallback},
        {"quality as text", R"({"format":"png","quality":"0.5","bitDepth":16})", fallback},
        {"not JSON", "{format", fallback},
        {"extra key ignored",
         R"({"format":"heic","quality":0.7,"bitDepth":16,"x":1})",
         {ImageExportFormat::heic, 0.7, ImageBitDepth::sixteen}},
    };
    for (const Case& c : cases) {
        // A fresh store for each case keeps the JSON of one from answering for the next, above all
        // for "nothing stored".
        DefaultsStore defaults{std::filesystem::path{}};
        if (c.stored)
            store(defaults, *c.stored);
        EXPECT_EQ(restoreImageExportConfiguration(defaults), c.expected) << c.name;
        // Restoring writes nothing back.
        EXPECT_EQ(defaults.contains(kLastImageExportConfigurationKey), c.stored.has_value()) << c.name;
    }
}

TEST(ImageExportSettingsTest, RememberedConfigurationRestores) {
    DefaultsStore defaults{std::filesystem::path{}};
    const ImageExportConfiguration chosen{ImageExportFormat::tiff, 0.42, ImageBitDepth::sixteen};
    rememberImageExportConfiguration(defaults, chosen);
    EXPECT_EQ(restoreImageExportConfiguration(defaults), chosen);
    // The round trip alone would still pass if both directions changed their key names together,
    // which would orphan configurations already saved. Comparing parsed JSON pins names and types
    // without depending on key order.
    EXPECT_EQ(encode(chosen), nlohmann::json::parse(R"({"format":"tiff","quality":0.42,"bitDepth":16})"));
}

TEST(ImageExportSettingsTest, TitlesAndFileNames) {
    EXPECT_EQ(title(ImageExportFormat::heic), "HEIC");
    EXPECT_EQ(title(ImageBitDepth::sixteen), "16 Bits/Channel");
    EXPECT_EQ(title(ImageBitDepth::eight), "8 Bits/Channel");
    const std::regex pattern("Velisto_export[0-9A-F]{8}\\.(heic|jpeg|png|tiff)");
    for (auto format : kAllImageExportFormats) {
        const auto name = exportFileName(format);
        EXPECT_TRUE(std::regex_match(name, pattern)) << name;
        EXPECT_TRUE(name.ends_with("." + std::string(rawValue(format)))) << name;
    }
    // The eight hex digits must differ between calls, or a second export to the same folder would
    // take the name of the first.
    EXPECT_NE(exportFileName(ImageExportFormat::png), exportFileName(ImageExportFormat::png));
}

} // namespace
} // namespace velisto
