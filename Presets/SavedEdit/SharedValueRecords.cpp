/*
 * Supplies the display name of a LUT entry, the comparison and flattening of LUT folder trees, and
 * the value hashes of folders and picked media. The folder functions recurse through subfolders,
 * so their cost grows with the whole tree. Both hashes feed one field after another into combine,
 * which makes the order of the calls part of the result.
 */
#include "Presets/SavedEdit/SharedValueRecords.h"

#include <algorithm>

namespace velisto::VSModels {
namespace {

// The old seed enters both the sum and the XOR, so order counts and two equal values do not simply
// cancel out. A zero still changes the seed: from seed 0 and value 0 the result is the constant
// itself. Overflow wraps, as the type is unsigned.
void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

std::string LUTListValue::displayName() const {
    if (!lut) {
        return "LUT";
    }
    if (lut->lutName) {
        return *lut->lutName;
    }
    // Only the last extension goes: "looks/Film.v2.cube" gives "Film.v2".
    return lut->path.stem().string();
}

bool LUTFolder::operator==(const LUTFolder& other) const {
    // LUTs and subfolders are compared position by position, so the same entries in another order
    // make the folders unequal. Comparing folders calls this operator again for each subfolder.
    return id == other.id && path == other.path && name == other.name &&
           std::ranges::equal(luts, other.luts,
                              [](const LUTValue& a, const LUTValue& b) { return a.hasSameFileName(b); }) &&
           folders == other.folders && sourceID == other.sourceID && isLinkedSource == other.isLinkedSource;
}

std::vector<LUTFolder> LUTFolder::allFolders() const {
    // Each entry is a full copy that still holds its own subfolders. A folder A with child B,
    // which has child C, gives A, B, C, and the copy of A contains B and C as well.
    std::vector<LUTFolder> result{*this};
    for (const LUTFolder& folder : folders) {
        auto nested = folder.allFolders();
        result.insert(result.end(), std::make_move_iterator(nested.begin()),
                      std::make_move_iterator(nested.end()));
    }
    return result;
}

std::vector<LUTValue> LUTFolder::allLuts() const {
    std::vector<LUTValue> result;
    for (const LUTFolder& folder : allFolders()) {
        // Takes only the LUTs directly in each folder, since allFolders() already lists the
        // descendants as entries of their own; descending again here would repeat them.
        result.insert(result.end(), folder.luts.begin(), folder.luts.end());
    }
    return result;
}

} // namespace velisto::VSModels

std::size_t std::hash<velisto::VSModels::LUTFolder>::operator()(
    const velisto::VSModels::LUTFolder& folder) const noexcept {
    using velisto::VSModels::combine;
    std::size_t seed = 0;
    const std::hash<std::string> text;
    combine(seed, text(folder.id));
    combine(seed, text(folder.path.string()));
    combine(seed, text(folder.name));
    // The count goes in ahead of the names to mark where the list ends and the subfolders begin.
    combine(seed, folder.luts.size());
    for (const auto& lut : folder.luts) {
        combine(seed, text(lut.fileName()));
    }
    combine(seed, folder.folders.size());
    for (const auto& sub : folder.folders) {
        combine(seed, (*this)(sub));
    }
    // The presence flag keeps a missing sourceID apart from one that is present but empty.
    combine(seed, folder.sourceID ? 1 : 0);
    if (folder.sourceID) {
        combine(seed, text(*folder.sourceID));
    }
    combine(seed, folder.isLinkedSource ? 1 : 0);
    return seed;
}

std::size_t std::hash<velisto::VSModels::PhotoPickerModel>::operator()(
    const velisto::VSModels::PhotoPickerModel& model) const noexcept {
    using velisto::VSModels::combine;
    std::size_t seed = 0;
    const std::hash<std::string> text;
    combine(seed, text(model.id));
    // Hashes the address, not the pixels, to match the comparison by identity: the same picture
    // loaded twice gives two different values, and a null photo is valid input.
    combine(seed, std::hash<const void*>{}(model.photo.get()));
    combine(seed, text(model.url.string()));
    combine(seed, static_cast<std::size_t>(model.mediaType));
    combine(seed, text(model.ext));
    combine(seed, model.originalCreationDate ? 1 : 0);
    if (model.originalCreationDate) {
        combine(seed, static_cast<std::size_t>(model.originalCreationDate->time_since_epoch().count()));
    }
    combine(seed, model.originalAssetIdentifier ? 1 : 0);
    if (model.originalAssetIdentifier) {
        combine(seed, text(*model.originalAssetIdentifier));
    }
    combine(seed, model.isExternalReference ? 1 : 0);
    return seed;
}
