#pragma once

namespace velisto {

class FilterPanelRegistry;

// Registers the tool panels of the simpler grading tools (the table panels,
// three-strip with its header presets, saturation by channel, the colour
// separation display mask menu) and those of FilterControls' Tetra, HSL and
// texture panels. The hosts that show the filter list call it at start-up.
void registerToolPanels(FilterPanelRegistry& registry);

} // namespace velisto
