#pragma once

// The classic filter set: the value of an edit under the first render
// pipeline. One scalar record per simple adjustment and a few structured
// values. A plain value; the classic renderer builds its chain from it.

#include "GradingTools/Values/LUTValue.h"
#include "GradingTools/Values/OptionEnums.h"
#include "Platform/ImageCore/Geometry.h"
#include "Presets/SavedEdit/VSFilterType.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// The slider title of a classic kind ("Exposure", "Intensity", ...).
std::string_view title(VSFilterType type);

// A scalar classic adjustment. `onUpdate` maps the value when it is pushed
// into a filter (the identity unless set); it takes no part in equality.
struct VSFilter {
    VSFilterType type = VSFilterType::exposure;
    double value = 0;
    std::function<double(double)> onUpdate;

    double filterValue() const { return onUpdate ? onUpdate(value) : value; }
    bool operator==(const VSFilter& other) const { return type == other.type && value == other.value; }
};

// The eight HSL band shifts, red, orange, yellow, green, aqua, blue, purple,
// magenta; each (hue shift, saturation factor, lightness factor).
struct HSLFilter {
    std::vector<Vec3> inputShift = std::vector<Vec3>(8, Vec3{0, 1, 1});
    bool operator==(const HSLFilter&) const = default;
};

struct ClassicHalation {
    VSFilter threshold{VSFilterType::halationThreshold, 0.9};
    VSFilter glow{VSFilterType::halationGlow, 10.0};
    VSFilter intensity{VSFilterType::intensity, 1.0};
    bool isEnabled = false;
    bool maskEnabled = false;
    std::optional<std::array<double, 4>> colorHex; // RGBA
    bool operator==(const ClassicHalation&) const = default;
};

struct ClassicColorGrade {
    ColorGradeStyle type = ColorGradeStyle::global;
    std::array<double, 3> color{1, 1, 1};
    double opacity = 0.5;
    std::optional<bool> isShowing = false;
    bool operator==(const ClassicColorGrade&) const = default;
};

struct ClassicColorGradeFilters {
    ClassicColorGrade highlights{ColorGradeStyle::highlights};
    ClassicColorGrade midtones{ColorGradeStyle::midtones};
    ClassicColorGrade shadows{ColorGradeStyle::shadow};
    ClassicColorGrade global{ColorGradeStyle::global};
    bool operator==(const ClassicColorGradeFilters&) const = default;
};

struct ClassicGrainOverlay {
    std::string id;
    std::optional<GrainOverlayFiltersOptions> selected;
    double intensity = 0.5;
    bool operator==(const ClassicGrainOverlay&) const = default;
};

struct Filters {
    VSFilter exposure{VSFilterType::exposure, 0};
    VSFilter contrast{VSFilterType::contrast, 1.0};
    VSFilter highlight{VSFilterType::highlight, 0};
    VSFilter saturation{VSFilterType::saturation, 1.0};
    VSFilter brightness{VSFilterType::brightness, 0};
    VSFilter shadow{VSFilterType::shadow, 0};
    VSFilter temp{VSFilterType::temperature, 0};
    VSFilter tint{VSFilterType::tint, 0};
    VSFilter dehaze{VSFilterType::dehaze, 0};
    VSFilter vibrance{VSFilterType::vibrance, 0};
    VSFilter clarity{VSFilterType::clarity, 0};
    VSFilter denoise{VSFilterType::denoise, 0};
    VSFilter gamma{VSFilterType::gamma, 0};
    VSFilter blackPoint{VSFilterType::blackPoint, 0};
    VSFilter bloomIntensity{VSFilterType::bloomIntensity, 0};
    VSFilter bloomRadius{VSFilterType::bloomRadius, 10.0};
    std::vector<LUTValue> luts;
    ClassicHalation halation;
    ClassicColorGradeFilters colorGrade;
    HSLFilter hsl;
    ClassicGrainOverlay filmGrainFilter = makeGrainOverlay();

    // Equality leaves out the grain overlay's id, which is fresh in every new value.
    bool operator==(const Filters& other) const;

private:
    static ClassicGrainOverlay makeGrainOverlay();
};

} // namespace velisto
