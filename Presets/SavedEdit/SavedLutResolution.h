#pragma once

#include "Presets/SavedEdit/SharedValueRecords.h"

#include "GradingTools/Values/FilterRecords.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace velisto {

// What the LUT library offers for resolving the LUTs of a saved edit. Saved
// edits name LUTs by the path they had when saved; that path is never opened.
// A saved LUT becomes one of the library's own LUTs, so nothing outside the
// app's LUT folders and the folders the user linked is ever read.
class SavedLutLibrary {
public:
    virtual ~SavedLutLibrary() = default;

    // The LUTs the library knows, in lookup order: the loaded LUTs, then each
    // default folder followed by its subfolders depth first. Main thread.
    virtual std::vector<LUTValue> candidates() const = 0;

    // Loads the LUT's filter (in Rec. 709) into the shared cache of loaded
    // LUTs, keyed by its path, with `image` as the entry's image. Called on
    // the main thread; `done` may be called on any thread, exactly once,
    // whether or not the load succeeded.
    virtual void load(const LUTValue& lut, std::shared_ptr<const Image> image,
                      std::function<void()> done) = 0;
};

// The library's lookup order from the loaded LUTs and the default folders.
std::vector<LUTValue> lutCandidates(std::span<const LUTValue> loadedLUTs,
                                    std::span<const VSModels::LUTFolder> defaultLUTs);

// The saved LUTs as library LUTs, in saved order; saved LUTs without a match
// are dropped. A saved LUT matches a candidate of the same file name (base
// name and the extension its type implies, letter case significant) in the
// folder it was saved from; only when that folder no longer holds one does
// the first candidate of that name elsewhere match. The saved intensity is
// kept, clamped to 0...1 (a larger one would divide by zero in the slider
// mapping); a non-number reads as 1.
std::vector<LUTValue> resolveSavedLuts(std::span<const LUTValue> saved, std::span<const LUTValue> candidates);

// The store's LUT record for resolved LUTs: one entry per LUT, its id the
// LUT's plain path (the loaded-LUT cache key), its intensity slider at the
// LUT's intensity; sorted A-Z.
payload::Luts lutRecord(std::span<const LUTValue> resolved);

} // namespace velisto
