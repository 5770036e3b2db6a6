/*
 * Checks how the last video export settings are written to a defaults store as JSON and read back.
 * Two helpers put raw text under the settings key and take it out again, so a test can feed the
 * loader damaged records and inspect the exact bytes the writer leaves. The load table covers
 * repair and fallback, and the other tests cover the stored text of the defaults and a full round
 * trip.
 */
#include "Features/VideoDetails/Export/VideoExportSettings.h"

#include "TuCommon/DefaultsStore.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using namespace ExportConfig;

void store(DefaultsStore& defaults, const std::string& text) {
    defaults.setData(kLastVideoExportSettingsKey, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A missing key reads as an empty string here, so the load table can compare it with value_or("")
// for the case that stored nothing.
std::string stored(const DefaultsStore& defaults) {
    const auto bytes = defaults.data(kLastVideoExportSettingsKey);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST(VideoExportSettingsTest, LoadTable) {
    const VideoExportSettings fallback;
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        VideoExportSettings expected;
    };
    // Two kinds of bad record are told apart. One that parses but holds an impossible value is
    // repaired: ProRes with mp4 becomes mov, custom 250 comes down to 100 and custom -5 goes up to
    // 0. One with a missing field, an unknown value or two bit-rate keys is dropped whole, even
    // though its other fields are readable.
    const Case cases[] = {
        {"nothing stored", std::nullopt, fallback},
        {"not json", "{", fallback},
        {"valid",
         R"({"fileType":"mov","resolution":2,"codec":"h264","bitRate":{"high":{}},"useAdvancedExport":false})",
         {FileTypes::mov, VideoResolution::hd720p, Codec::h264, BitRate::high(), false}},
        {"prores 4444 with mp4",
         R"({"fileType":"mp4","resolution":0,"codec":"proRes4444","bitRate":{"low":{}},"useAdvancedExport":true})",
         {FileTypes::mov, VideoResolution::original, Codec::proRes4444, BitRate::low(), true}},
        {"custom 250",
         R"({"fileType":"mp4","resolution":1,"codec":"hevc","bitRate":{"custom":{"_0":250}},"useAdvancedExport":true})",
         {FileTypes::mp4, VideoResolution::sd480p, Codec::hevc, BitRate::custom(100), true}},
        {"custom -5",
         R"({"fileType":"mp4","resolution":1,"codec":"hevc","bitRate":{"custom":{"_0":-5}},"useAdvancedExport":true})",
         {FileTypes::mp4, VideoResolution::sd480p, Codec::hevc, BitRate::custom(0), true}},
        {"no useAdvancedExport", R"({"fileType":"mov","resolution":2,"codec":"h264","bitRate":{"high":{}}})",
         fallback},
        {"resolution 5",
         R"({"fileType":"mov","resolution":5,"codec":"h264","bitRate":{"high":{}},"useAdvancedExport":false})",
         fallback},
        {"unknown codec",
         R"({"fileType":"mov","resolution":2,"codec":"av1","bitRate":{"high":{}},"useAdvancedExport":false})",
         fallback},
        {"two bit-rate keys",
         R"({"fileType":"mov","resolution":2,"codec":"h264","bitRate":{"high":{},"low":{}},"useAdvancedExport":false})",
         fallback},
    };
    for (const Case& c : cases) {
        DefaultsStore defaults{std::filesystem::path{}};
        if (c.stored)
            store(defaults, *c.stored);
        EXPECT_EQ(loadLastVideoExportSettings(defaults), c.expected) << c.name;
        // Loading never writes.
        EXPECT_EQ(stored(defaults), c.stored.value_or("")) << c.name;
    }
}

TEST(VideoExportSettingsTest, DefaultsAreStoredExactly) {
    DefaultsStore defaults{std::filesystem::path{}};
    storeVideoExportSettings(defaults, VideoExportSettings{});
    // Pins field order and spelling, because records already saved by users must stay readable.
    EXPECT_EQ(
        stored(defaults),
        R"({"fileType":"mp4","resolution":0,"codec":"hevc","bitRate":{"medium":{}},"useAdvancedExport":true})");
    EXPECT_EQ(loadLastVideoExportSettings(defaults), VideoExportSettings{});
}

TEST(VideoExportSettingsTest, StoredRecordsRoundTrip) {
    const VideoExportSettings records[] = {
        {FileTypes::mov, VideoResolution::uhd4K, Codec::proRes422, BitRate::maximum(), false},
        {FileTypes::mp4, VideoResolution::fullHd, Codec::h264, BitRate::custom(35), true},
    };
    // The custom rate of 35 lies within 0 to 100, so clamping leaves it alone.
    for (const VideoExportSettings& record : records) {
        DefaultsStore defaults{std::filesystem::path{}};
        storeVideoExportSettings(defaults, record);
        EXPECT_EQ(loadLastVideoExportSettings(defaults), record) << stored(defaults);
    }
}

} // namespace
} // namespace velisto
