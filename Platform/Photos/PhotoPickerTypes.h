#pragma once

// The photo picker's configuration and what it hands back for each picked item.

#include "Platform/Photos/ItemProvider.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

enum class PhotoPickerFilter { images, videos, livePhotos };

struct PhotoPickerConfiguration {
    // Empty: images and videos.
    std::vector<PhotoPickerFilter> filters;
    // 0: no limit.
    int selectionLimit = 1;
};

// One picked item: its provider and the asset's local identifier, when the
// picker could relate the item to an asset of the library.
struct PhotoPickerSelection {
    std::shared_ptr<const ItemProvider> itemProvider;
    std::optional<std::string> assetIdentifier;
};

// Whether the picker offers an asset under the filters.
bool pickerFilterMatches(const std::vector<PhotoPickerFilter>& filters, const PhotoAsset& asset);

} // namespace velisto
