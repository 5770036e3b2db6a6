#pragma once

// The brush settings of drawn masks (one instance per editor, owned by the
// render controller) and what the brush panel shows of them.
//
// Writing a setting stores it and tells observers only when it changed (a
// NaN always counts as a change); onPropertiesChanged runs after EVERY
// write, also of an unchanged value, once per written setting. The type does
// not clamp: the ranges are the panel's. Main thread only.

#include "TuCommon/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace velisto {

enum class BrushProperty { brushSize, brushOpacity, brushSoftness, isEraseMode };

class BrushProperties {
public:
    double brushSize() const { return m_brushSize; }
    float brushOpacity() const { return m_brushOpacity; }
    float brushSoftness() const { return m_brushSoftness; }
    bool isEraseMode() const { return m_isEraseMode; }
    void setBrushSize(double size);
    void setBrushOpacity(float opacity);
    void setBrushSoftness(float softness);
    void setEraseMode(bool erase);

    // Whoever drives a renderer from these settings; replaced, not chained.
    std::function<void()> onPropertiesChanged;

    [[nodiscard]] Subscription onChange(std::function<void(BrushProperty)> callback) const;

private:
    template <class T>
    void write(T& field, T value, BrushProperty property);

    double m_brushSize = 290.0;
    float m_brushOpacity = 0.75f;
    float m_brushSoftness = 0.4f;
    bool m_isEraseMode = false;
    mutable Signal<BrushProperty> m_changed;
};

// The panel's sliders.
struct BrushSliderRange {
    double minimum = 0;
    double maximum = 1;
    double step = 0.01;
};
inline constexpr BrushSliderRange kBrushSizeRange{10, 500, 5};
inline constexpr BrushSliderRange kBrushOpacityRange{0.01, 1.0, 0.01};
inline constexpr BrushSliderRange kBrushSoftnessRange{0, 1.0, 0.05};

// "290": the size cut to a whole number.
std::string brushSizeText(double size);
// "75%": the fraction x 100 cut to a whole number. A single-precision value
// such as 0.29 is 0.28999999 and must not show 28%, so a tiny epsilon is added
// before cutting; 0.755 still shows 75%.
std::string brushPercentText(float fraction);

// The brush preview circle: diameter in points, colour, and the radial
// gradient stops (location 0 at the centre, 1 at the rim, with opacities).
struct BrushPreview {
    struct Stop {
        double location = 0;
        double opacity = 0;
        bool operator==(const Stop&) const = default;
    };
    double diameter = 6;
    bool isRed = false;
    std::vector<Stop> stops;
    bool operator==(const BrushPreview&) const = default;

    static BrushPreview of(const BrushProperties& brush);
};

} // namespace velisto
