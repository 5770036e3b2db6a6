#include "Features/VideoDetails/Export/ExportActions.h"

#include "Platform/UI/ShareService.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

namespace velisto {

std::optional<std::vector<std::string>> editableAssetIdentifiers(const ExportedFiles& files) {
    if (files.mediaType != ExportMediaType::photo || files.urls.empty() ||
        files.sourceAssetIdentifiers.size() != files.urls.size())
        return std::nullopt;
    std::vector<std::string> identifiers;
    for (const auto& identifier : files.sourceAssetIdentifiers) {
        if (!identifier || identifier->empty())
            return std::nullopt;
        identifiers.push_back(*identifier);
    }
    return identifiers;
}

std::string editOriginalButtonTitle(std::size_t identifierCount) {
    return identifierCount > 1 ? "Edit Originals" : "Edit Original";
}

ConfirmationText editOriginalConfirmation(std::size_t identifierCount) {
    if (identifierCount > 1)
        return {"Edit Original Photos?",
                "This will update the selected original photos in your Photos library. "
                "You can revert each one later in Photos."};
    return {
        "Edit Original Photo?",
        "This will update the original photo in your Photos library. You can revert to the original later in "
        "Photos."};
}

std::string exportAlertTitle(const Error& error, const std::string& fallbackTitle) {
    if (isPhotoAssetsServiceError(error, PhotoAssetsServiceError::photoLibraryAddAccessDenied) ||
        isPhotoAssetsServiceError(error, PhotoAssetsServiceError::photoLibraryReadWriteAccessDenied))
        return "Photos Access Needed";
    return fallbackTitle;
}

Expected<std::vector<std::filesystem::path>> makeShareCopies(const std::vector<std::filesystem::path>& urls) {
    auto temporary = appDirectory(AppDirectory::Temporary);
    if (!temporary)
        return std::unexpected(temporary.error());
    const auto folder = *temporary / ("Share-" + makeUUIDString());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return makeError("Velisto.Share", 5, "Unable to prepare the files for sharing",
                         folder.string() + ": " + ec.message());
    return ShareService::saveCopies(urls, folder);
}

void shareExport(const PassthroughSubject<std::filesystem::path>& onShareVideo,
                 const std::filesystem::path& file) {
    auto copies = makeShareCopies({file});
    if (!copies || copies->empty()) {
        VELISTO_LOG(LogLevel::Error, "Share failed: the export could not be copied.");
        return;
    }
    onShareVideo.send(copies->front());
}

} // namespace velisto
