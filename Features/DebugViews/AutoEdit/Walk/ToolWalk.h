#pragma once

// The tool walk (LiveAutoEditRunner::walkTools): moves the live editor
// from its grade to a target grade panel by panel, as a person would: opens
// each panel the target changes, scrolls to each changed filter, captions
// the panel and either animates the sliders or sets them at once and sweeps
// the result in with the divider. Every write goes to the working store
// (the selected mask layer's, else the base grade). Walks every panel of
// toolWalkGroups() the target modifies, in order; a target that modifies
// none returns at once. Leaves the caption cleared, the split off and the
// last panel open (its callers close it). Main thread.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"

#include <optional>
#include <string>
#include <vector>

namespace velisto {

// The panels of one walk: autoEditToolGroups() of `order`, with
// `walkWheelControls` also the colour grade and primaries wheels panels at
// their places in `order`.
std::vector<SliderGroup> toolWalkGroups(bool walkWheelControls,
                                        std::span<const SliderGroup> order = defaultOrder());

// The caption of a panel: its title, after "<prefix> · " when a prefix is
// given; none with the overlays off.
std::optional<std::string> toolWalkBadge(SliderGroup group, const std::optional<std::string>& prefix,
                                         bool showTextOverlays);

// Sets every record of the working store to its target value (ids and
// types kept), so the filters outside the walked panels, and the sliders a
// wheel walk leaves, end as in the target too. Records the walk already
// brought to the target are equal and raise no change. Callers run it after
// the walk, before revealing the finished grade.
void setUnwalkedRecords(AutoEditHost& host, const EditorFilters& target);

} // namespace velisto
