#pragma once

#include "Presets/SavedEdit/SavableFiltersModel.h"

#include "GradingTools/Store/EditorFilters.h"

namespace velisto {

// The saved edit of a live store: `base` (callers pass the neutral model)
// with every field the store's records give replaced. Slider numbers are
// filter values; colour-grade opacities, the mixer's channel gains, colours,
// flags, curves, bands, LUT references and the crop are copied unmapped. The
// switched-off filters and colour-grade wheels are saved too (when there are
// any), so they stay off after reopening. Reads the store, never changes it;
// main thread, like the store.
SavableFiltersModel savableModel(const EditorFilters& store, SavableFiltersModel base);

} // namespace velisto
