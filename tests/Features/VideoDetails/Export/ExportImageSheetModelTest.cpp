#include "Features/VideoDetails/Export/ExportImageSheetModel.h"
#include "Features/VideoDetails/Export/BatchVideoPreview.h"
#include "Features/VideoDetails/Export/ExportActions.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Medium = ExportImageSheetModel::Medium;
using Item = ExportBatchPreviewsViewModel::Item;

Medium medium(std::string id, Medium::MediaType type) {
    Medium m;
    m.id = std::move(id);
    m.mediaType = type;
    return m;
}

TEST(ExportImageSheetDecisionsTest, QualityIsCutNotRounded) {
    const std::pair<double, const char*> cases[] = {
        {0.57, "56%"}, {0.1, "10%"}, {1.0, "100%"}, {0.999, "99%"}, {0.5, "50%"}};
    for (const auto& [quality, text] : cases)
        EXPECT_EQ(ExportImageSheetModel::qualityPercentText(quality), text) << quality;
}

TEST(ExportImageSheetDecisionsTest, ProgressTextsAndShare) {
    using Step = ExportAnImageViewModel::Step;
    struct Case {
        ExportAnImageViewModel::Progress progress;
        ImageExportFormat format;
        const char* text;
        double fraction;
    };
    const Case cases[] = {
        {{0, 1, Step::loading}, ImageExportFormat::heic, "Reading the photo", 0},
        {{0, 1, Step::grading}, ImageExportFormat::png, "Applying the edit", 1.0 / 3},
        {{0, 1, Step::encoding}, ImageExportFormat::heic, "Encoding HEIC", 2.0 / 3},
        {{1, 3, Step::encoding}, ImageExportFormat::jpeg, "Image 2 of 3 · Encoding JPEG", 5.0 / 9},
        {{2, 3, Step::grading}, ImageExportFormat::tiff, "Image 3 of 3 · Applying the edit", 7.0 / 9},
        {{0, 0, Step::loading}, ImageExportFormat::heic, "Reading the photo", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportImageSheetModel::progressText(c.progress, c.format), QString::fromUtf8(c.text))
            << c.text;
        EXPECT_DOUBLE_EQ(ExportImageSheetModel::progressFraction(c.progress), c.fraction) << c.text;
    }
}

TEST(ExportImageSheetDecisionsTest, ElapsedTimeInMinutesAndSeconds) {
    using std::chrono::milliseconds;
    const std::pair<milliseconds, const char*> cases[] = {
        {milliseconds(0), "0:00"},
        {milliseconds(999), "0:00"},
        {milliseconds(7'400), "0:07"},
        {milliseconds(59'999), "0:59"},
        {milliseconds(60'000), "1:00"},
        {milliseconds(750'000), "12:30"},
        {milliseconds(3'723'000), "1:02:03"},
        {milliseconds(-5'000), "0:00"},
    };
    for (const auto& [elapsed, text] : cases)
        EXPECT_EQ(ExportImageSheetModel::elapsedText(elapsed), text) << elapsed.count();
}

TEST(ExportImageSheetDecisionsTest, CountTextFromTwoFiles) {
    EXPECT_TRUE(ExportImageSheetModel::exportedCountText(0).isEmpty());
    EXPECT_TRUE(ExportImageSheetModel::exportedCountText(1).isEmpty());
    EXPECT_EQ(ExportImageSheetModel::exportedCountText(3), "3 images exported");
}

TEST(ExportImageSheetDecisionsTest, CanExport) {
    const auto photo = medium("p", Medium::MediaType::photo);
    const auto video = medium("v", Medium::MediaType::video);
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::optional<Medium> current;
        bool expected;
    };
    const Case cases[] = {
        {"one photo", {}, photo, true},
        {"one video", {}, video, false},
        {"no current item", {}, std::nullopt, false},
        {"batch, only the video selected",
         {{"p", photo, nullptr, false}, {"v", video, nullptr, true}},
         photo,
         false},
        {"batch, a photo selected", {{"p", photo, nullptr, true}, {"v", video, nullptr, false}}, video, true},
        {"batch, nothing selected",
         {{"p", photo, nullptr, false}, {"v", video, nullptr, false}},
         photo,
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportImageSheetModel::canExport(c.items, c.current), c.expected) << c.name;
}

TEST(ExportImageSheetDecisionsTest, ReviewOncePerBuildAndNotWhileTheFlagIsOn) {
    EXPECT_TRUE(ExportImageSheetModel::shouldRequestReview(std::nullopt, "42", ""));
    EXPECT_TRUE(ExportImageSheetModel::shouldRequestReview(false, "42", "41"));
    EXPECT_FALSE(ExportImageSheetModel::shouldRequestReview(false, "42", "42"));
    EXPECT_FALSE(ExportImageSheetModel::shouldRequestReview(true, "42", ""));
    EXPECT_FALSE(ExportImageSheetModel::shouldRequestReview(false, std::nullopt, ""));
}

TEST(ExportImageSheetDecisionsTest, TheExportIsHDRWhenTheAssetIsAndTheEditorUsesIt) {
    EXPECT_TRUE(batchPreviewUsesHDR(true, true));
    EXPECT_FALSE(batchPreviewUsesHDR(true, false));
    EXPECT_FALSE(batchPreviewUsesHDR(false, true));
}

TEST(ExportImageSheetDecisionsTest, FullScreenPreviewHDRFollowsTheEditorThenTheMedium) {
    struct Case {
        bool editorIsHDR, editorUsesHDR, assetHasHDRTrack, expected;
    };
    const Case cases[] = {
        // The editor showing HDR makes every medium HDR, one without HDR tracks too.
        {true, true, false, true},
        {true, true, true, true},
        // Otherwise the medium decides, whatever the editor's choice.
        {true, false, true, true},
        {false, true, true, true},
        {false, false, true, true},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batchFullScreenPreviewUsesHDR(c.editorIsHDR, c.editorUsesHDR, c.assetHasHDRTrack),
                  c.expected)
            << c.editorIsHDR << c.editorUsesHDR << c.assetHasHDRTrack;
}

TEST(ExportActionsTest, EditableAssetIdentifiers) {
    const std::vector<std::filesystem::path> two{"a.jpeg", "b.jpeg"};
    struct Case {
        const char* name;
        ExportedFiles files;
        std::optional<std::vector<std::string>> expected;
    };
    const Case cases[] = {
        {"all present",
         {two, ExportMediaType::photo, {}, {}, {"A", "B"}},
         std::vector<std::string>{"A", "B"}},
        {"no files", {{}, ExportMediaType::photo, {}, {}, {}}, std::nullopt},
        {"a video", {two, ExportMediaType::video, {}, {}, {"A", "B"}}, std::nullopt},
        {"one identifier for two", {two, ExportMediaType::photo, {}, {}, {"A"}}, std::nullopt},
        {"an empty identifier", {two, ExportMediaType::photo, {}, {}, {"A", ""}}, std::nullopt},
        {"an absent identifier", {two, ExportMediaType::photo, {}, {}, {"A", std::nullopt}}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editableAssetIdentifiers(c.files), c.expected) << c.name;
    EXPECT_EQ(editOriginalButtonTitle(3), "Edit Originals");
    EXPECT_EQ(editOriginalButtonTitle(1), "Edit Original");
    EXPECT_EQ(editOriginalConfirmation(1).title, "Edit Original Photo?");
    EXPECT_EQ(exportAlertTitle(toError(PhotoAssetsServiceError::photoLibraryAddAccessDenied), "X"),
              "Photos Access Needed");
    EXPECT_EQ(exportAlertTitle(toError(PhotoAssetsServiceError::assetNotFound), "Couldn't Edit Original"),
              "Couldn't Edit Original");
}

} // namespace
} // namespace velisto
