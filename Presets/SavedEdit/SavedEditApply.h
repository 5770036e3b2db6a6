#pragma once

#include "Presets/SavedEdit/ClassicFilters.h"
#include "Presets/SavedEdit/SavableFiltersModel.h"
#include "Presets/SavedEdit/SavedLutResolution.h"

#include "GradingTools/Store/EditorFilters.h"
#include "TuCommon/MainDispatcher.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>

namespace velisto {

// The writing phase of applying a saved edit: replaces the value of all 53
// records of `store` (ids and types kept), in a fixed order, each through an
// observed modification (one signal per record, equal values included), with
// `resolvedLuts` as the LUT stack. Slider numbers are mapped back through
// their sliders' inverse mapping; absent fields give their defaults. Saved
// switched-off filters replace the store's set; an edit without them leaves
// the set as it is. Never fails. Main thread.
void writeSavedEdit(const SavableFiltersModel& saved, EditorFilters& store,
                    std::span<const LUTValue> resolvedLuts);

// Applies saved edits to stores, or to classic filter sets: resolves each
// edit's LUTs against the library, loads them one after another, then
// writes every record in one main-thread step (writeSavedEdit, or
// writeSavedEditClassic). Until then the store keeps its previous
// values. Applies finish in the order they were requested, whatever order
// their loads complete in: a later edit is never overwritten by an earlier
// one that was slow to load. Main thread; the library's completions may come
// from any thread and are brought back through `main`.
class SavedEditApplier {
public:
    SavedEditApplier(std::shared_ptr<SavedLutLibrary> library, MainDispatcher& main);
    ~SavedEditApplier();
    SavedEditApplier(const SavedEditApplier&) = delete;
    SavedEditApplier& operator=(const SavedEditApplier&) = delete;

    // Starts an apply; `done` runs on the main thread right after the writes.
    // Returns the apply's generation (increasing in request order).
    std::uint64_t apply(SavableFiltersModel saved, std::shared_ptr<EditorFilters> store,
                        std::shared_ptr<const Image> image, std::function<void()> done = {});
    // The same onto a copy of `filters`; `done` receives the written copy on
    // the main thread. Shares the request order with apply().
    std::uint64_t applyClassic(SavableFiltersModel saved, Filters filters, std::shared_ptr<const Image> image,
                               std::function<void(Filters)> done);

private:
    struct State;
    using Write = std::function<void(const SavableFiltersModel&, std::span<const LUTValue>)>;
    std::uint64_t start(SavableFiltersModel saved, std::shared_ptr<const Image> image, Write write);

    friend struct ApplierSteps;
    std::shared_ptr<State> m_state;
};

} // namespace velisto
