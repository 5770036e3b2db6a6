#pragma once

// The decisions of the export actions footer, shared by the image and the
// video export sheets: which exports can be written back into their
// original photos, the texts of the Edit Original confirmation and of the
// error alert, and the per-share copies handed to the share stand-in.

#include "Services/Media/PhotoAssetsService.h"
#include "TuCommon/Error.h"
#include "TuCommon/Subject.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

enum class ExportMediaType { photo, video };

// The files of one export and what is known of their sources, by index.
// The three lists may be shorter than `urls` or hold absent entries.
struct ExportedFiles {
    std::vector<std::filesystem::path> urls;
    ExportMediaType mediaType = ExportMediaType::photo;
    std::vector<OptionalDate> originalCreationDates;
    std::vector<std::optional<GeoLocation>> originalLocations;
    std::vector<std::optional<std::string>> sourceAssetIdentifiers;
    bool operator==(const ExportedFiles&) const = default;
};

// The source identifiers in file order when every photo export has one (not
// empty) and the lists match in length; none otherwise (and for videos).
std::optional<std::vector<std::string>> editableAssetIdentifiers(const ExportedFiles& files);

// "Edit Originals" for more than one identifier, else "Edit Original".
std::string editOriginalButtonTitle(std::size_t identifierCount);
struct ConfirmationText {
    std::string title;
    std::string message;
};
ConfirmationText editOriginalConfirmation(std::size_t identifierCount);

// "Photos Access Needed" for the service's two access-denied errors, else
// the operation's fallback title.
std::string exportAlertTitle(const Error& error, const std::string& fallbackTitle);

// Copies of the files in a new folder of their own under the app's
// temporary folder ("Share-<UUID>"), which outlives the sheet that deleted
// its exports; the share stand-in gets these, never the exports.
Expected<std::vector<std::filesystem::path>> makeShareCopies(const std::vector<std::filesystem::path>& urls);

// Hands one exported file to the app-wide share (the app store's
// `onShareVideo`, answered by the editor host): a copy of it, made by
// makeShareCopies(), is sent. Failures are logged and send nothing.
void shareExport(const PassthroughSubject<std::filesystem::path>& onShareVideo,
                 const std::filesystem::path& file);

} // namespace velisto
