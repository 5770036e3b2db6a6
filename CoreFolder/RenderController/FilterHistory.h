#pragma once

// One undo step of the open edit: a complete snapshot of the filter values,
// the mask layers with each layer's values, the selection, the drawn-mask
// images and the switched-off filters.
//
// Memory: filter values are kept as store snapshots, which share every
// record that did not change between two entries; drawn-mask images are
// immutable and shared between entries while the drawing is unchanged. The
// controller keeps at most kMaxFilterHistoryEntries entries (see
// RenderController.h).

#include "CoreFolder/Masks/ImageLayers.h"
#include "CoreFolder/Masks/MaskBitmap.h"
#include "GradingTools/Store/FilterSnapshot.h"
#include "Presets/SavedEdit/ClassicFilters.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// The saved values of one mask layer's store.
struct MaskFilterHistory {
    std::shared_ptr<const FilterSnapshot> value;
    DisabledFilters disabled;
};

struct FilterHistory {
    // The global store as it was, and the classic values: both forms are
    // kept, so an entry restores whichever form is live when it is restored.
    std::shared_ptr<const FilterSnapshot> value;
    std::shared_ptr<const Filters> classicValue;
    std::optional<std::string> lastSelectedPresetID;
    // The layers as values; each layer's `filter` is the live store object
    // of the time, its values are in maskFilters.
    std::vector<ImageLayers::Container> maskLayers;
    std::map<std::string, MaskFilterHistory> maskFilters;
    std::optional<std::string> selectedMaskID;
    DrawMaskBitmaps drawMaskImages;
    // The filters switched off in the global store.
    DisabledFilters disabled;
};

// Whether two entries describe the same edit: equal records (a shared
// record object counts as equal without a look inside), disabled sets,
// classic values, layers apart from their store objects, each layer's
// values and disabled set, selection, drawings (the same image objects) and
// preset id. Recording skips an entry that would repeat the newest one.
bool sameEdit(const FilterHistory& a, const FilterHistory& b);

} // namespace velisto
