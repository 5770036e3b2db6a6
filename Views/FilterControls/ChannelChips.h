#pragma once

// What the channel pickers of the saturation-by-channel and Tetra panels
// draw: the platform's standard named colours (the same as Theme.qml's),
// the swatch saturation preview and the ring of a channel chip. Pure
// functions, no state.

#include <QColor>

namespace velisto {

enum class NamedColor { red, orange, yellow, green, cyan, blue, purple, pink, white };
QColor namedColor(NamedColor color);

// The swatch saturation amount of a channel value: value + 1 limited to 0..2
// (-1 grey, 0 the swatch itself, +1 twice as saturated).
double swatchSaturation(double currentValue);
// `color` mixed towards its Rec. 709 luma by `amount` (0 grey, 1 itself,
// 2 twice as far from grey), channels limited to 0..1.
QColor saturated(const QColor& color, double amount);

struct ChipRing {
    QColor color;
    double width = 1;
    bool operator==(const ChipRing&) const = default;
};
// Saturation by channel: white at 0.9 when selected; else the swatch colour
// when modified; else white at 0.2. 1.5 wide when selected or modified.
ChipRing desatchRing(bool selected, bool modified, const QColor& swatch);
// Tetra: white at 0.9 when selected; else the channel's colour at 0.3 when
// edited; else white at 0.2. 1.5 wide when selected or edited.
ChipRing tetraRing(bool selected, bool edited, const QColor& own);

// Opacity of a panel's own pickers: 0.01 while slider focus mode is both
// allowed and active (they keep their place), else 1.
double pickerOpacity(bool focusModeEnabled, bool focusModeActive);

} // namespace velisto
