#pragma once

namespace velisto {

class FilterPanelRegistry;
class TipsStore;
class VelistoStore;

// What the LUT picker and its sort menu need of the app: the app store
// (folders, menus, reloads, the loaded-LUT store), the tips store of the
// sort tip (may be null) and whether the device is a tablet.
struct LutPickerServices {
    VelistoStore* store = nullptr;
    TipsStore* tips = nullptr;
    bool isPad = false;
};

// Registers the LUT filter's panel ("LUTSelectionFilterSlider") and the LUT
// group header's sort menu ("LUTSortMenuView"). The hosts that show the
// filter list call it at start-up; the services outlive the registry's use.
void registerLutPickerPanels(FilterPanelRegistry& registry, LutPickerServices services);

} // namespace velisto
