#pragma once

// QualifierRangeSlider: the logic of the range slider of the HSL qualifier
// editor. It edits one window `low`...`high` over a track of width W (the
// width the view is offered), with soft edges drawn outside the window; with
// `wraps` (hue) the range is circular and only fractional parts place what is
// drawn. All positions and widths are fractions 0...1 of the track.
//
// The slider owns no value: it draws what its owner gives it and reports
// every new window through onWindowChange. A drag is computed from the
// window as it was when the drag began (the anchor) and the total
// translation, so the reported window follows the finger without drift and
// what the owner does with the values never feeds back into the drag.
// Drags while W is not positive are ignored (they would divide by zero and
// store NaN or infinity).
//
// Main thread only.

#include <functional>
#include <optional>
#include <vector>

namespace velisto {

class QualifierRangeSlider {
public:
    // Points.
    static constexpr double controlHeight = 30;
    static constexpr double baseHeight = 18;
    static constexpr double handleWidth = 4;
    static constexpr double hitSize = 40;
    static constexpr double handleInsideReach = 8;
    // From this width on a circular window is drawn with its handles at the ends.
    static constexpr double wholeTrackWidth = 0.999;

    struct Segment {
        double start = 0;
        double end = 0;
        bool operator==(const Segment&) const = default;
    };
    struct Handles {
        double lowX = 0;
        double highX = 0;
        bool operator==(const Handles&) const = default;
    };
    struct Window {
        double low = 0;
        double high = 1;
        bool operator==(const Window&) const = default;
    };
    enum class Handle { low, high };

    // The inputs, set by the owner before every drawing.
    double low = 0;
    double high = 1;
    double softLow = 0;
    double softHigh = 0;
    bool wraps = false;
    double minWidth = 0.01;

    std::function<void(double low, double high)> onWindowChange;
    std::function<void()> onReset;
    std::function<void(bool)> onEditingChanged;

    // The window as drawn, in track fractions.
    std::vector<Segment> segments() const;
    // The handles' x in points over a track of `width`.
    Handles handles(double width) const;
    // A soft edge is drawn only when wider than half a point.
    static bool drawsRamp(double softWidth, double trackWidth) { return trackWidth * softWidth > 0.5; }

    // A handle drag step: `translation` is the total horizontal movement in
    // points since the drag began, over a track of `width`.
    void handleDragChanged(Handle handle, double translation, double width);
    // A drag of the whole window.
    void windowDragChanged(double translation, double width);
    // The end of either drag.
    void dragEnded();
    void doubleTapped();

    const std::optional<Window>& anchor() const { return m_anchor; }

private:
    Window startDrag();

    std::optional<Window> m_anchor;
};

} // namespace velisto
