/*
 * Maps the LUTs named in a saved edit to LUTs of the library, then builds the store's record from
 * them. The library's LUTs are first flattened into one candidate list, each saved LUT is looked
 * up in it, and the copies found become record entries. No state is kept between calls, so the
 * candidates' order alone settles ties between equal names.
 */
#include "Presets/SavedEdit/SavedLutResolution.h"

#include <algorithm>
#include <cmath>

namespace velisto {
namespace {

double clampedIntensity(double intensity) {
    return std::isnan(intensity) ? 1.0 : std::clamp(intensity, 0.0, 1.0);
}

// Works on the path's text without touching the disk, so "/a/x/../b/f" gives "/a/b".
std::filesystem::path folderOf(const LUTValue& lut) {
    return lut.path.lexically_normal().parent_path();
}

// The result points into `candidates` and is null when no name matches.
const LUTValue* match(const LUTValue& saved, std::span<const LUTValue> candidates) {
    const std::string name = saved.fileName();
    const std::filesystem::path folder = folderOf(saved);
    const LUTValue* byName = nullptr;
    for (const LUTValue& candidate : candidates) {
        if (candidate.fileName() != name) {
            continue;
        }
        if (folderOf(candidate) == folder) {
            return &candidate;
        }
        // Only the first match by name is kept, and the search goes on, since a later candidate
        // may still have the right folder.
        if (!byName) {
            byName = &candidate;
        }
    }
    return byName;
}

} // namespace

std::vector<LUTValue> lutCandidates(std::span<const LUTValue> loadedLUTs,
                                    std::span<const VSModels::LUTFolder> defaultLUTs) {
    std::vector<LUTValue> candidates(loadedLUTs.begin(), loadedLUTs.end());
    for (const VSModels::LUTFolder& folder : defaultLUTs) {
        const auto luts = folder.allLuts();
        candidates.insert(candidates.end(), luts.begin(), luts.end());
    }
    return candidates;
}

std::vector<LUTValue> resolveSavedLuts(std::span<const LUTValue> saved,
                                       std::span<const LUTValue> candidates) {
    std::vector<LUTValue> resolved;
    for (const LUTValue& lut : saved) {
        if (const LUTValue* found = match(lut, candidates)) {
            LUTValue copy = *found;
            // Everything but the intensity, the path included, comes from the library's LUT.
            copy.intensity = clampedIntensity(lut.intensity);
            resolved.push_back(std::move(copy));
        }
    }
    return resolved;
}

payload::Luts lutRecord(std::span<const LUTValue> resolved) {
    payload::Luts record;
    for (const LUTValue& lut : resolved) {
        payload::Luts::Data entry;
        entry.id = lut.path.string();
        entry.lut = lut;
        entry.intensity = SliderConfig(AdjustmentType::intensity1To0);
        entry.intensity.currentValue = entry.intensity.sliderValue(clampedIntensity(lut.intensity));
        record.luts.push_back(std::move(entry));
    }
    record.sortOption = LUTSortOption::alphabeticalAsc;
    return record;
}

} // namespace velisto
