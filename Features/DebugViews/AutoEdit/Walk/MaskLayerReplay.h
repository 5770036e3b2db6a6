#pragma once

// The walkthrough's replay of a preset's mask layers
// (LiveAutoEditRunner::replayMaskLayers). For each layer of
// presetMaskLayers(): appends a copy of it with a fresh neutral store and
// its masks shown in full, selects its last mask, shows the masks layout (or
// the bar's masks tab) for 1.1 s, turns the masks to lines, goes back, and
// walks the copy's store to the layer's grade with the layer's name before
// every caption (setUnwalkedRecords() included). Ends with no mask
// selected. A copy takes new layer and mask ids when the stack already uses
// the saved ones (a second replay of one preset), so selections stay
// unambiguous; a layer without masks joins with its grade as it is. Returns
// at once without saved layers or a current medium. Main thread.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <vector>

namespace velisto {

// The preset's saved mask layers as live layers, each with its own store
// holding the layer's grade, made the way an opened edit makes them (its
// LUTs through the editor's saved-edit writer). None without saved layers.
MainTask<std::vector<ImageLayers::Container>> presetMaskLayers(AutoEditHost& host,
                                                               SavedMaskLayersModel saved);

} // namespace velisto
