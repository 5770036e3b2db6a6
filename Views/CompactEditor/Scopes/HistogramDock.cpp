#include "Views/CompactEditor/Scopes/HistogramDock.h"

#include "TuCommon/AppSettings.h"

#include <algorithm>

namespace velisto {

std::string_view rawValue(HistogramDock dock) {
    switch (dock) {
    case HistogramDock::topLeading:
        return "topLeading";
    case HistogramDock::topTrailing:
        return "topTrailing";
    case HistogramDock::bottomLeading:
        return "bottomLeading";
    case HistogramDock::bottomTrailing:
        return "bottomTrailing";
    }
    return "bottomTrailing";
}

std::optional<HistogramDock> histogramDockFromRawValue(std::string_view raw) {
    for (HistogramDock dock : kHistogramDocks)
        if (rawValue(dock) == raw)
            return dock;
    return std::nullopt;
}

HistogramDock storedHistogramDock(std::string_view raw) {
    return histogramDockFromRawValue(raw).value_or(HistogramDock::bottomTrailing);
}

double HistogramDockLayout::bottomEdge() const {
    const double anchor = anchorTop - geoTop;
    return anchor > 0 ? std::min(anchor, bounds.height) : bounds.height;
}

ViewPoint HistogramDockLayout::position(HistogramDock dock) const {
    const double w = chipSize.width, h = chipSize.height;
    const double top = edgeMargin + h / 2;
    // With the controls below reaching near the area's top, a bottom corner
    // stays level with the top ones rather than rising out of the area (over
    // the navigation bar's buttons).
    const double bottom = std::max(bottomEdge() - bottomGap - h / 2, top);
    switch (dock) {
    case HistogramDock::topLeading:
        return {edgeMargin + w / 2, top};
    case HistogramDock::topTrailing:
        return {bounds.width - edgeMargin - w / 2, top};
    case HistogramDock::bottomLeading:
        return {edgeMargin + w / 2, bottom};
    case HistogramDock::bottomTrailing:
        return {bounds.width - edgeMargin - bottomTrailingClearance - w / 2, bottom};
    }
    return {};
}

ViewPoint HistogramDockLayout::clamped(ViewPoint point) const {
    const double w = chipSize.width, h = chipSize.height;
    const double bottom = bottomEdge();
    if (!(bounds.width > w && bottom > h))
        return point;
    // Raised to the lower bound first, then lowered to the upper one.
    point.x = std::min(std::max(point.x, w / 2 + clampMargin), bounds.width - clampMargin - w / 2);
    point.y = std::min(std::max(point.y, h / 2 + clampMargin), bottom - clampMargin - h / 2);
    return point;
}

HistogramDock HistogramDockLayout::nearestDock(HistogramDock dock, ViewPoint translation) const {
    const ViewPoint start = position(dock);
    const ViewPoint p = clamped({start.x + translation.x, start.y + translation.y});
    HistogramDock best = kHistogramDocks.front();
    double bestDistance = -1;
    for (HistogramDock candidate : kHistogramDocks) {
        const ViewPoint c = position(candidate);
        const double distance = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
        if (bestDistance < 0 || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

HistogramDock finishHistogramChipDrag(const HistogramDockLayout& layout, HistogramDock dock,
                                      ViewPoint translation) {
    const HistogramDock next = layout.nearestDock(dock, translation);
    AppSettings::compactEditorHistogramDock().setValue(std::string(rawValue(next)));
    return next;
}

} // namespace velisto
