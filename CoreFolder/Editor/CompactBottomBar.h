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
};

} // namespace velisto
