#pragma once

#include "TuCommon/ViewGeometry.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// The four corners the compact editor's histogram chip docks in; the raw
// values are stored in the setting "compactEditorHistogramDock".
enum class HistogramDock { topLeading, topTrailing, bottomLeading, bottomTrailing };

inline constexpr std::array<HistogramDock, 4> kHistogramDocks = {
    HistogramDock::topLeading, HistogramDock::topTrailing, HistogramDock::bottomLeading,
    HistogramDock::bottomTrailing};

std::string_view rawValue(HistogramDock dock);
// Exactly the four raw values; anything else is none.
std::optional<HistogramDock> histogramDockFromRawValue(std::string_view raw);
// The stored corner: an unknown value reads as bottomTrailing.
HistogramDock storedHistogramDock(std::string_view raw);

// Where the chip sits and how it snaps, in the coordinates of the area it
// moves in (points). Pure arithmetic.
struct HistogramDockLayout {
    ViewSize bounds;
    // The area's top edge in window coordinates.
    double geoTop = 0;
    ViewSize chipSize;
    // Window y of the top of what the bottom corners stay above.
    double anchorTop = 0;
    // Extra distance from the trailing edge, bottom-trailing corner only.
    double bottomTrailingClearance = 0;
    double edgeMargin = 12;
    double clampMargin = 8;
    double bottomGap = 8;

    // The centre of a chip docked at `dock`.
    ViewPoint position(HistogramDock dock) const;
    // `point` kept clampMargin inside the area above bottomEdge(), so a
    // dragged chip never covers the open panel or the bar below the anchor;
    // unchanged when that area is not larger than the chip both ways.
    ViewPoint clamped(ViewPoint point) const;
    // The lowest y (area coordinates) the chip may reach: the anchor when it
    // lies inside the area, else the area's bottom.
    double bottomEdge() const;
    // The corner a drag of `translation` from `dock` snaps to: the nearest
    // docked centre to the clamped point; ties keep the earlier corner.
    HistogramDock nearestDock(HistogramDock dock, ViewPoint translation) const;

    bool operator==(const HistogramDockLayout&) const = default;
};

// The end of a chip drag (also a cancelled one): the corner it snaps to,
// which is written to the setting "compactEditorHistogramDock" at once,
// also when it is the same corner.
HistogramDock finishHistogramChipDrag(const HistogramDockLayout& layout, HistogramDock dock,
                                      ViewPoint translation);

} // namespace velisto
