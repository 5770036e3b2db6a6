/*
 * Decides whether an asset passes the picker's filters: an empty list admits everything, otherwise
 * one matching filter is enough.
 */
#include "Platform/Photos/PhotoPickerTypes.h"

#include <algorithm>

namespace velisto {

bool pickerFilterMatches(const std::vector<PhotoPickerFilter>& filters, const PhotoAsset& asset) {
    if (filters.empty())
        return true; // images and videos: every asset of the library
    return std::ranges::any_of(filters, [&](PhotoPickerFilter filter) {
        switch (filter) {
        case PhotoPickerFilter::images:
            return asset.mediaType == PhotoMediaType::image;
        case PhotoPickerFilter::videos:
            return asset.mediaType == PhotoMediaType::video;
        // A Live Photo also has media type image, so it passes the images filter as well.
        case PhotoPickerFilter::livePhotos:
            return asset.isLivePhoto();
        }
        return false;
    });
}

} // namespace velisto
