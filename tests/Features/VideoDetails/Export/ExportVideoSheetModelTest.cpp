/*
 * Calls the static decision functions of the export sheet model with literal inputs and compares
 * the rows, captions, titles and media lists they return. The expected values are spelled out in
 * the tests, so changing a rule or a text in the model means changing it here too. Most checks
 * need nothing but arguments; the media selection also needs a controller, because the current
 * page decides when there is no batch.
 */
#include "Features/VideoDetails/Export/ExportVideoSheetModel.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Medium = ExportVideoSheetModel::Medium;
using Item = ExportBatchPreviewsViewModel::Item;
using ExportConfig::BitRate;
using ExportConfig::Codec;

// The URL ends in .mp4 even for a photo, so a selection that went by the extension would let the
// photo "p" through; mediaType has to decide.
Medium medium(std::string id, Medium::MediaType type) {
    Medium m;
    m.id = std::move(id);
    m.url = m.id + ".mp4";
    m.mediaType = type;
    return m;
}

TEST(ExportVideoSheetDecisionsTest, PanelRowsFollowCodecAdvancedModeAndRate) {
    struct Case {
        const char* name;
        Codec codec;
        bool advanced;
        BitRate effective;
        ExportVideoSheetModel::PanelRows rows;
    };
    const QStringList both{"MP4", "MOV"};
    const QStringList movOnly{"MOV"};
    const Case cases[] = {
        {"hevc preset", Codec::hevc, true, BitRate::high(), {both, true, true, false}},
        {"h264 custom", Codec::h264, true, BitRate::custom(35), {both, true, true, true}},
        {"prores 422", Codec::proRes422, true, BitRate::custom(35), {movOnly, true, false, false}},
        {"prores 4444", Codec::proRes4444, true, BitRate::low(), {movOnly, true, false, false}},
        {"advanced off", Codec::hevc, false, BitRate::custom(5), {both, false, false, false}},
    };
    // The effective rate is passed beside the settings, whose own rate stays at its default.
    // ProRes outranks a custom rate: at custom 35 it still loses the last two rows and offers MOV
    // alone. Advanced mode off hides the three optional rows even at custom 5, but keeps both
    // containers.
    for (const Case& c : cases) {
        VideoExportSettings settings;
        settings.codec = c.codec;
        settings.useAdvancedExport = c.advanced;
        EXPECT_EQ(ExportVideoSheetModel::panelRows(settings, c.effective), c.rows) << c.name;
    }
}

TEST(ExportVideoSheetDecisionsTest, BitRateCaptions) {
    // A custom rate of zero or less means the encoder's own choice, and a large one is capped in
    // the caption: 150 reads as 100 Mbps.
    const std::pair<BitRate, const char*> cases[] = {
        {BitRate::low(), "8 Mbps target"},
        {BitRate::medium(), "16 Mbps target"},
        {BitRate::high(), "35 Mbps target"},
        {BitRate::maximum(), "100 Mbps target"},
        {BitRate::custom(0), "Using encoder default bit rate"},
        {BitRate::custom(-4), "Using encoder default bit rate"},
        {BitRate::custom(50), "50 Mbps target"},
        {BitRate::custom(150), "100 Mbps target"},
    };
    for (const auto& [rate, caption] : cases)
        EXPECT_EQ(ExportVideoSheetModel::bitRateCaption(rate), caption) << rate.id();
    // The Custom item: the effective value, else the field unclamped, else 35.
    EXPECT_EQ(ExportVideoSheetModel::customChoiceValue(BitRate::custom(12), "80"), 12);
    // High is not a custom rate, so the field text counts: 180 comes back whole, although the
    // caption above stops at 100.
    EXPECT_EQ(ExportVideoSheetModel::customChoiceValue(BitRate::high(), "180"), 180);
    EXPECT_EQ(ExportVideoSheetModel::customChoiceValue(BitRate::high(), ""), 35);
}

TEST(ExportVideoSheetDecisionsTest, TitlesAndCounts) {
    // Halves round to the even second: 67.5 becomes 68 and 66.5 becomes 66. Minutes don't carry
    // into hours, so 3725 seconds is 62 minutes and 5 seconds.
    EXPECT_EQ(ExportVideoSheetModel::stillTitle(67.5), "Still Image @ 01:08");
    EXPECT_EQ(ExportVideoSheetModel::stillTitle(66.5), "Still Image @ 01:06");
    EXPECT_EQ(ExportVideoSheetModel::stillTitle(0), "Still Image @ 00:00");
    EXPECT_EQ(ExportVideoSheetModel::stillTitle(3725.2), "Still Image @ 62:05");
    EXPECT_TRUE(ExportVideoSheetModel::countText(1).isEmpty());
    EXPECT_EQ(ExportVideoSheetModel::countText(3), "3 videos exported");
    EXPECT_TRUE(ExportVideoSheetModel::counterText(0, 0).isEmpty());
    EXPECT_EQ(ExportVideoSheetModel::counterText(2, 5), "2/5");
    EXPECT_TRUE(ExportVideoSheetModel::frameProgressText(0.5, 0).isEmpty());
    EXPECT_EQ(ExportVideoSheetModel::frameProgressText(0, 300), "Frame 0 of 300");
    // The frame number is cut down, not rounded: 0.4999 of 300 is 149.97, shown as 149. Progress
    // above 1 stops at the total, so 1.2 gives 300 and not 360.
    EXPECT_EQ(ExportVideoSheetModel::frameProgressText(0.4999, 300), "Frame 149 of 300");
    EXPECT_EQ(ExportVideoSheetModel::frameProgressText(1.2, 300), "Frame 300 of 300");
}

TEST(ExportVideoSheetDecisionsTest, MediaToExport) {
    const auto dir = test::makeTempDir("media-to-export");
    const auto photo = medium("p", Medium::MediaType::photo);
    const auto v1 = medium("v1", Medium::MediaType::video);
    const auto v2 = medium("v2", Medium::MediaType::video);
    const auto v3 = medium("v3", Medium::MediaType::video);
    VideoControllerDependencies deps;
    // deps keeps just the address of the dispatcher, which is therefore declared ahead of both
    // controllers so that it outlives them.
    ManualDispatcher dispatcher;
    deps.dispatcher = &dispatcher;
    auto onPhoto = VideoControllerViewModel::create({photo, v1}, 0, deps);
    auto onVideo = VideoControllerViewModel::create({photo, v1}, 1, deps);

    // With an empty batch the current page decides: index 0 is the photo and gives nothing, index
    // 1 gives v1.
    EXPECT_TRUE(ExportVideoSheetModel::mediaToExport({}, *onPhoto).empty());
    const auto alone = ExportVideoSheetModel::mediaToExport({}, *onVideo);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].id, "v1");

    const std::vector<Item> batch{{"v2", v2, nullptr, true},
                                  {"p", photo, nullptr, true},
                                  {"v1", v1, nullptr, false},
                                  {"v3", v3, nullptr, true}};
    // A batch replaces the current page, so two videos are returned although the controller shows
    // a photo. v1 drops out for its false flag and p for being a photo despite a true one; the
    // rest keep the batch order.
    const auto selected = ExportVideoSheetModel::mediaToExport(batch, *onPhoto);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].id, "v2");
    EXPECT_EQ(selected[1].id, "v3");
}

} // namespace
} // namespace velisto
