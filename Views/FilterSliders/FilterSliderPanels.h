#pragma once

namespace velisto {

class FilterPanelRegistry;
class TipsStore;

// Registers the colour-grade panels (the full rows and the compact wheels)
// and the colour space transform panel. `tips` is the app's tips store: the
// first edit in the full panel retires its tip there (none: nothing is
// recorded). The hosts that show the filter list call it at start-up, with
// registerToolPanels().
void registerFilterSliderPanels(FilterPanelRegistry& registry, TipsStore* tips);

} // namespace velisto
