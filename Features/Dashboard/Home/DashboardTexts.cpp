/*
 * Turns plain values into the dashboard's wording: the badge and delete question of a project, the
 * title and rows of the add sheet, the action tab's title, and the names and limits of imported
 * media. The functions keep no state and call no service. The wording is plain English, and a
 * caller that shows it translated has to localize it itself.
 */
#include "Features/Dashboard/Home/DashboardTexts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace velisto {

std::string projectFormatText(const ProjectIndexEntry& project) {
    if (project.mediaDisplayName && !project.mediaDisplayName->empty()) {
        std::string extension = std::filesystem::path(*project.mediaDisplayName).extension().string();
        // extension() keeps its dot, so a size of 1 is a bare dot. "clip.mov" gives ".mov" and
        // then "MOV", while "clip." and "clip" fall through to the media type.
        if (extension.size() > 1) {
            extension.erase(0, 1);
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            return extension;
        }
    }
    return project.mediaType == ProjectMediaType::video ? "VIDEO" : "PHOTO";
}

std::string deleteConfirmationMessage(std::string_view projectName) {
    return "Delete \"" + std::string(projectName) + "\"? This cannot be undone.";
}

// Callers pick a row by its index in this list, so the order is part of the contract. The views
// point at string literals and stay valid after the vector is gone.
std::vector<AddMenuRow> addMenuRows(AddMenuContext context) {
    if (context == AddMenuContext::media)
        return {
            {"Video", "", "video.badge.plus", AddMenuAction::editVideo, "video"},
            {"Image", "", "photo.artframe", AddMenuAction::editPhoto, "image"},
            {"Files", "", "externaldrive.badge.plus", AddMenuAction::addMediaFromFiles, "files"},
        };
    return {
        {"LUT Folder", "Sync a folder of LUTs from Files", "folder", AddMenuAction::addLutFolderFromFiles,
         ""},
        {"Cube LUT", "Import .cube LUT files", "cube.transparent.fill", AddMenuAction::addCubeFromFiles, ""},
        {"Image LUT - Files", "Import a LUT image from Files", "square", AddMenuAction::addLutImageFromFiles,
         ""},
        {"Image LUT - Photos", "Import a LUT image from Photos", "squareshape.split.3x3",
         AddMenuAction::addLutImageFromPhotos, ""},
    };
}

std::string_view addMenuTitle(AddMenuContext context) {
    return context == AddMenuContext::luts ? "Add LUT" : "Add Media";
}

std::size_t mediaSelectionLimit(bool batchEditEnabled) {
    return batchEditEnabled ? kBatchMediaLimit : 1;
}

std::string importedMediaName(bool batch, std::size_t index) {
    return batch ? "edit_media_" + std::to_string(index) : "edit_media";
}

std::string_view actionTabTitle(std::string_view lastSelectedTabID) {
    return lastSelectedTabID == "dashboard.luts" ? "Add LUT" : "New Project";
}

} // namespace velisto
