#pragma once

namespace velisto {

class FilterPanelRegistry;

// Registers the grading panels of this module (the primaries wheels, the
// RGB mixer, the tone-curve panel and its header presets menu) for the
// filter list; the hosts that show the list call it at start-up.
void registerGradingPanels(FilterPanelRegistry& registry);

} // namespace velisto
