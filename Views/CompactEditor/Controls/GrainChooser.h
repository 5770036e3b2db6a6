#pragma once

#include "GradingTools/Values/OverlayTextures.h"

#include <optional>

namespace velisto {

// A tap on a grain card: selects its texture, or clears the selection when
// it is the selected one; `id` and `intensity` are kept.
GrainOverlayFilter tappedGrainCard(const GrainOverlayFilter& filter, GrainOverlayFiltersOptions card);
// The intensity row's write: the new intensity, `id` and `selected` kept.
GrainOverlayFilter withGrainIntensity(const GrainOverlayFilter& filter, double intensity);

// When the strip scrolls to the selection: once without animation when it
// first shows, then animated whenever the selection changes. Nothing to
// scroll to while nothing is selected.
class GrainStripScroll {
public:
    struct Request {
        GrainOverlayFiltersOptions target;
        bool animated = false;
        bool operator==(const Request&) const = default;
    };
    std::optional<Request> appeared(std::optional<GrainOverlayFiltersOptions> selected);
    std::optional<Request> selectionChanged(std::optional<GrainOverlayFiltersOptions> selected);

private:
    bool m_appeared = false;
    std::optional<GrainOverlayFiltersOptions> m_last;
};

} // namespace velisto
