/*
 * Computes the next grain filter for a tap or an intensity change as a copy, leaving the passed
 * one as it is, and decides when the card strip scrolls.
 */
#include "Views/CompactEditor/Controls/GrainChooser.h"

namespace velisto {

GrainOverlayFilter tappedGrainCard(const GrainOverlayFilter& filter, GrainOverlayFiltersOptions card) {
    GrainOverlayFilter next = filter;
    next.selected = filter.selected == card ? std::nullopt : std::optional(card);
    return next;
}

GrainOverlayFilter withGrainIntensity(const GrainOverlayFilter& filter, double intensity) {
    GrainOverlayFilter next = filter;
    next.intensity = intensity;
    return next;
}

std::optional<GrainStripScroll::Request>
GrainStripScroll::appeared(std::optional<GrainOverlayFiltersOptions> selected) {
    if (m_appeared)
        return std::nullopt;
    m_appeared = true;
    // Remembered so that selectionChanged() with the same selection doesn't ask for a second
    // scroll.
    m_last = selected;
    if (!selected)
        return std::nullopt;
    return Request{*selected, false};
}

std::optional<GrainStripScroll::Request>
GrainStripScroll::selectionChanged(std::optional<GrainOverlayFiltersOptions> selected) {
    if (selected == m_last)
        return std::nullopt;
    m_last = selected;
    // A change before the first appearance is only recorded; appeared() then makes the first
    // request from the selection it is given.
    if (!selected || !m_appeared)
        return std::nullopt;
    return Request{*selected, true};
}

} // namespace velisto
