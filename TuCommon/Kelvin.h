#pragma once

// Colour temperature and RGB, both ways. Nothing in the app calls these yet;
// they stay, with their tests, as the colour picker's temperature bridge.

namespace velisto {

// An RGB colour with components in 0...1.
struct KelvinColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;
    bool operator==(const KelvinColor&) const = default;
};

// The colour of a black body at `kelvin`, by Tanner Helland's fitted curves
// (each channel on 0...255, clamped, then scaled to 0...1); alpha 1.
KelvinColor kelvinToRGB(double kelvin);

// The whole-number temperature in 1000...40000 K whose colour has the same
// blue-to-red ratio as `color`, by bisection on that ratio (which rises with
// temperature). A colour without blue gives 1000, one without red 40000.
double kelvinForColor(const KelvinColor& color);

} // namespace velisto
