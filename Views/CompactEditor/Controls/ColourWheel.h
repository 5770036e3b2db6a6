#pragma once

#include "GradingTools/Values/ColorValues.h"
#include "TuCommon/Subject.h"
#include "TuCommon/ViewGeometry.h"
#include "Views/CompactEditor/Controls/SingleSlider.h"

#include <functional>
#include <optional>

namespace velisto {

// Hue (degrees, counter-clockwise from the right, 0...360) and saturation
// (0...1, full at radius * 0.5 from the centre and beyond) of a touch.
struct WheelPosition {
    double hue = 0;
    double saturation = 0;
    bool operator==(const WheelPosition&) const = default;
};
WheelPosition wheelPosition(ViewPoint centre, ViewPoint touch, double radius);

// A colour wheel drag moving or ending, for the colour-grade panel's focus
// and undo; carries the editor it edits.
struct ColourWheelDrag {
    EditScope scope = nullptr;
    bool dragging = false;
    bool operator==(const ColourWheelDrag&) const = default;
};
// One process-wide subject; every wheel sends on it.
PassthroughSubject<ColourWheelDrag>& colorWheelDraggingSubject();

// The rules of one colour wheel: the bound colour, the colour a double tap
// restores (fixed at the first appearance), and the drag. `radius` is the
// wheel's side (its diameter). Main thread only.
class ColourWheel {
public:
    struct Config {
        double radius = 200;
        double brightness = 1;
        bool isActive = true;
        EditScope scope = nullptr;
    };

    ColourWheel(Config config, RGB colour, std::function<void(const HSV&)> onChange = {});

    const RGB& colour() const { return m_colour; }
    void setColour(const RGB& colour) { m_colour = colour; }
    Config& config() { return m_config; }
    bool isDragging() const { return m_isDragging; }
    const std::optional<RGB>& initialColour() const { return m_initial; }
    // Where the knob sits: hue and saturation of the colour.
    WheelPosition knob() const;

    // Once: rewrites the colour with the wheel's brightness and keeps it as
    // the colour a double tap restores.
    void appear();
    void dragMoved(ViewPoint centre, ViewPoint touch);
    void dragEnded();
    void doubleTap();

private:
    Config m_config;
    RGB m_colour;
    std::optional<RGB> m_initial;
    bool m_isDragging = false;
    std::function<void(const HSV&)> m_onChange;
};

} // namespace velisto
