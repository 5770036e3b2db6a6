/*
 * Checks the texts, domains and codes that the app's two error types carry once turned into a
 * plain Error, and how the alert model shows such an Error. Each typed error goes through toError,
 * which fills in a description and a recovery suggestion. The alert then uses the description as
 * its title and the suggestion as its message. The alert tests send errors through the model's
 * subject and read the result back, so a changed text can fail both in the table and there.
 */
#include "TuCommon/AppErrors.h"
#include "TuCommon/ErrorAlert.h"

#include <gtest/gtest.h>

namespace velisto {

namespace {

// One row of the table: the finished Error and the two texts it must carry. The name is printed
// when a check fails, as the loop gives no other hint of the row.
struct TextCase {
    const char* name;
    Error error;
    std::string description;
    std::string suggestion; // empty: none
};

const Error kA{"Test", 1, "A"};
const Error kB{"Test", 2, "B"};

} // namespace

TEST(AppErrors, TextsTable) {
    using K = VelistoError::Kind;
    // Sizes print with one decimal, so 512 reads 512.0, and an absent size counts as zero. Storage
    // amounts are whole megabytes of 1'048'576 bytes, rounded down: 2'097'151 is one byte short of
    // two and gives 1 MB, and 1'048'575 gives 0 MB. A requirement of 500'000 bytes is not named at
    // all, and unknown amounts read as 0 MB available. The %@ in the clip's name must come out
    // untouched, not be taken for a placeholder.
    const std::vector<TextCase> cases = {
        {"custom", VelistoError::custom(Error{"X", 1, "Wrapped text"}).toError(), "Wrapped text", ""},
        {"size absent", VelistoError::invalidLUTImageSize(std::nullopt).toError(),
         "Invalid LUT image size: 0.0 x 0.0", ""},
        {"size", VelistoError::invalidLUTImageSize(VelistoError::Size{512, 256.5}).toError(),
         "Invalid LUT image size: 512.0 x 256.5", ""},
        {"multi", VelistoError::multiError({kA, kB}).toError(), "Multiple errors occurred: A, B", ""},
        {"multi empty", VelistoError::multiError({}).toError(), "Multiple errors occurred: ", ""},
        {"source", VelistoError::sourceUnavailable("The file was moved.").toError(),
         "Source no longer available", "The file was moved."},
        {"icloud", VelistoError::iCloudFileNotDownloaded("clip %@.mov").toError(),
         "File not downloaded from iCloud",
         "Open clip %@.mov in Files and wait for it to finish downloading, then import again."},
        {"duplicate", VelistoError(K::DuplicateLUT).toError(), "Duplicate Lookup Table (LUT)", ""},
        {"add", VelistoError(K::CannotAddFile).toError(), "Unable to add file.", ""},
        {"video", VelistoError(K::CannotLoadVideo).toError(), "Failed to load video", ""},
        {"image", VelistoError(K::CannotLoadImage).toError(), "Failed to load image", ""},
        {"thumb", VelistoError(K::NoThumbnail).toError(), "No thumbnail available", ""},
        {"copy image", VelistoError(K::CopyFailedImage).toError(), "Failed to copy image", ""},
        {"copy video", VelistoError(K::CopyFailedVideo).toError(), "Failed to copy video", ""},
        {"filter", VelistoError(K::FailedToCreateFilter).toError(), "Failed to create filter", ""},
        {"lut", VelistoError(K::InvalidLUT).toError(), "Invalid Lookup Table (LUT)", ""},
        {"asset", VelistoError(K::InvalidAsset).toError(), "Invalid asset", ""},
        {"render", VelistoError(K::RenderImageFailed).toError(), "Unable to export Image", ""},
        {"storage short", VideoExportError::insufficientStorage(500'000, 3'145'728).toError(),
         "Not enough storage", "Free up space on your device and try again. Currently available: 3 MB."},
        {"storage long", VideoExportError::insufficientStorage(10'485'760, 3'145'728).toError(),
         "Not enough storage",
         "Free up space on your device and try again. Required: 10 MB, Available: 3 MB."},
        {"storage unknown", VideoExportError::insufficientStorage(std::nullopt, std::nullopt).toError(),
         "Not enough storage", "Free up space on your device and try again. Currently available: 0 MB."},
        {"storage rounds down", VideoExportError::insufficientStorage(2'097'151, 1'048'575).toError(),
         "Not enough storage",
         "Free up space on your device and try again. Required: 1 MB, Available: 0 MB."},
        {"unknown", VideoExportError::unknown(Error{"X", 1, "disk on fire"}).toError(), "Export failed",
         "Please try again. If the problem persists, try a different export format."},
        {"configuration", VideoExportError(VideoExportError::Kind::InvalidConfiguration).toError(),
         "Export configuration error", "Try changing the codec or resolution settings."},
        {"resolution", VideoExportError(VideoExportError::Kind::InvalidResolution).toError(),
         "Unsupported resolution", "Try selecting a lower resolution for export."},
        {"session", VideoExportError(VideoExportError::Kind::ExportSessionFailed).toError(), "Export failed",
         "Please try again. If the problem persists, try a different export format."},
    };
    for (const auto& c : cases) {
        // Expectations rather than assertions, so one wrong text does not hide the rows after it.
        EXPECT_EQ(c.error.description, c.description) << c.name;
        EXPECT_EQ(c.error.recoverySuggestion, c.suggestion) << c.name;
    }
}

TEST(AppErrors, IdentityAndWrappedErrors) {
    const auto error = VelistoError(VelistoError::Kind::InvalidAsset).toError();
    EXPECT_EQ(error.domain, "Velisto.VelistoError");
    // The number is written out here so that a change to this kind's code is noticed.
    EXPECT_EQ(error.code, 14);
    // The typed error has no suggestion at all, while the Error made from it holds an empty
    // string, as the table above checks.
    EXPECT_FALSE(VelistoError(VelistoError::Kind::InvalidAsset).recoverySuggestion().has_value());

    const Error cause{"X", 5, "disk on fire"};
    const auto exportError = VideoExportError::unknown(cause).toError();
    EXPECT_EQ(exportError.domain, "Velisto.VideoExportError");
    ASSERT_TRUE(exportError.underlying);
    // The user's text for an unknown failure leaves out "disk on fire", so the underlying error is
    // where the cause can still be read.
    EXPECT_EQ(*exportError.underlying, cause) << "kept for the log";
    EXPECT_EQ(VideoExportError(VideoExportError::Kind::InvalidResolution).id(), "invalidResolution");
    // The id names only the kind: the amounts 1 and 2 leave no trace in it.
    EXPECT_EQ(VideoExportError::insufficientStorage(1, 2).id(), "insufficientStorage");
}

TEST(ErrorAlert, ShowsTitleAndMessageAndDismissClears) {
    ErrorAlertModel alert;
    EXPECT_FALSE(alert.isPresented());
    std::vector<bool> presented;
    // Subscribing reports the current state at once. With one send and one dismiss the list
    // therefore has three entries, the first being the false from before the send.
    auto subscription =
        alert.error.subscribe([&](const std::optional<Error>& e) { presented.push_back(e.has_value()); });

    alert.error.send(VelistoError::sourceUnavailable("Reconnect the drive.").toError());
    EXPECT_TRUE(alert.isPresented());
    EXPECT_EQ(alert.title(), "Source no longer available");
    EXPECT_EQ(alert.message(), "Reconnect the drive.");
    EXPECT_EQ(alert.buttonTitle(), "OK");
    // Dismissing sends an empty error through the same subject, which is the last false in the
    // list.
    alert.dismiss();
    EXPECT_FALSE(alert.isPresented());
    EXPECT_EQ(presented, (std::vector<bool>{false, true, false}));

    alert.error.send(VelistoError(VelistoError::Kind::InvalidLUT).toError());
    EXPECT_EQ(alert.message(), "") << "no suggestion: an empty message";
}

TEST(ErrorAlert, ErrorWithoutTextStillShowsAndClears) {
    ErrorAlertModel alert;
    // Built from a domain and a code alone. The title falls back to a general sentence, so the
    // user does not get an alert without a heading.
    alert.error.send(Error{"Library", 7});
    EXPECT_TRUE(alert.isPresented());
    EXPECT_EQ(alert.title(), "An unexpected error occurred.");
    alert.dismiss();
    EXPECT_FALSE(alert.error.value().has_value());
    // Without an error there is nothing to show, so no alert content is made and the general
    // sentence is not used.
    EXPECT_FALSE(LocalizedAlertError::make(std::nullopt).has_value());
}

} // namespace velisto
