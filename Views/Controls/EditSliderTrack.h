#pragma once

// The geometry of the edit slider's tracks, as pure functions (no Qt).

#include <optional>
#include <span>

namespace velisto {

// The kinds of track of the edit slider: a caller's own track (`hsl`), a
// fill bar up to the thumb, and three colour gradients.
enum class EditSliderType { hsl, progress, temperature, tint, hue };

// The white fill of the progress track: `offset` from the leading edge,
// `width` long. Across zero (lower < 0 < upper) it runs between the zero
// point and the thumb; otherwise from the leading edge to the thumb. None
// for a range of zero or negative width or a track of no width (nothing to
// draw). Values outside the bounds are clamped onto them.
struct ProgressFill {
    double offset = 0;
    double width = 0;
    bool operator==(const ProgressFill&) const = default;
};
std::optional<ProgressFill> progressFill(double trackWidth, double value, double lower, double upper);

// One stop of a track gradient: a colour (red, green, blue, alpha in 0...1) at
// a location in 0...1.
struct GradientStop {
    double location;
    double red, green, blue, alpha;
};
std::span<const GradientStop> temperatureGradient();
std::span<const GradientStop> tintGradient();
std::span<const GradientStop> hueGradient();

// The thumb position (0...trackWidth) of a value, clamped into the bounds.
double thumbOffset(double trackWidth, double value, double lower, double upper);
// The value at a thumb position, clamped into the bounds and snapped to `steps`
// from the lower bound (no snapping for steps <= 0).
double valueAt(double offset, double trackWidth, double lower, double upper, double steps);

} // namespace velisto
