#pragma once

#include "Services/Projects/ProjectRecords.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// The grid's format badge: the display name's extension in upper case, else
// "VIDEO" or "PHOTO" by the media type.
std::string projectFormatText(const ProjectIndexEntry& project);
// Delete "<name>"? This cannot be undone.
std::string deleteConfirmationMessage(std::string_view projectName);

// The add sheet's contexts and rows.
enum class AddMenuContext { media, luts };
enum class AddMenuAction {
    editVideo,
    editPhoto,
    addMediaFromFiles,
    addLutFolderFromFiles,
    addCubeFromFiles,
    addLutImageFromFiles,
    addLutImageFromPhotos
};
struct AddMenuRow {
    std::string_view title;
    std::string_view subtitle;
    std::string_view symbol;
    AddMenuAction action;
    // The "mediaType" of "dashboard_edit_start"; empty: no event.
    std::string_view editStartMediaType;
};
std::vector<AddMenuRow> addMenuRows(AddMenuContext context);
std::string_view addMenuTitle(AddMenuContext context);

// Batch edit imports at most this many items; one item otherwise.
inline constexpr std::size_t kBatchMediaLimit = 10;
std::size_t mediaSelectionLimit(bool batchEditEnabled);
// "edit_media" for a single import, "edit_media_<i>" for item i of a batch.
std::string importedMediaName(bool batch, std::size_t index);

// The action tab's title, by the last real tab.
std::string_view actionTabTitle(std::string_view lastSelectedTabID);

} // namespace velisto
