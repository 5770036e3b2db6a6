#pragma once

#include "GradingTools/Values/SliderGroup.h"

#include <functional>
#include <string>

namespace velisto {

// What an automatic run drives of the compact editor's bottom bar. The bar's
// view model (a Views type) implements it; the editor's view model holds it
// weakly, as the bar lives with its screen.
class CompactBottomBar {
public:
    virtual ~CompactBottomBar() = default;

    virtual void closePanel() = 0;
    virtual void openSliderGroup(SliderGroup group) = 0;
    // Selects a panel of the bar by its id; the bar runs its staged
    // transition and calls `done` when the panel shows.
    virtual void selectPanel(const std::string& panelID, std::function<void()> done) = 0;
    // The mask layers' tab, through the bar's staged transition (a running
    // one is replaced), and back to the Filters tab. A bar without tabs
    // ignores both.
    virtual void showMasksTab() {}
    virtual void showFiltersTab() {}
};

} // namespace velisto
