#pragma once

namespace velisto {

class FilterPanelRegistry;

// What the hosts of the filter list tell the curves editor about the device.
struct CurvesEditorOptions {
    // Changes happen at once instead of on the editor's springs.
    bool reduceMotion = false;
};

// Registers the curves editor as the panel of `resolveCurves` records; the
// hosts that show the filter list call it at start-up.
void registerCurvesEditorPanels(FilterPanelRegistry& registry, CurvesEditorOptions options = {});

} // namespace velisto
