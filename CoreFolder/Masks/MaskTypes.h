#pragma once

// The value types that describe one mask: its kind and geometry (MaskType),
// its on-canvas display settings (MaskSettings), the range qualifier
// (LuminanceRangeMaskData) and the editing payloads the on-canvas controls
// bind to (ImageMaskItem).
//
// Normalised geometry: points are fractions of the view's width (x) and
// height (y), origin top-left, y down; radial radii are fractions of the
// view's WIDTH, the vertical radius too.

#include "GradingTools/Values/Geometry.h"
#include "TuCommon/Uuid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velisto {

struct NormalizedRadialGradientData {
    std::string id;
    PointF center{0.5, 0.5};
    float radiusX = 0.25f;
    float radiusY = 0.25f;
    float innerRadius = 0;
    // The solid fraction of the radius.
    double feathering = 0;
    bool isInverted = false;

    // Geometry in points of a view of `viewSize` to normalised coordinates,
    // with a fresh id; a zero size gives the data unchanged (same id).
    NormalizedRadialGradientData normalized(SizeF viewSize) const;

    bool operator==(const NormalizedRadialGradientData&) const = default;
};

struct NormalizedGradientPoints {
    std::string id;
    PointF center{0.5, 0.3};
    PointF end{0.5, 0.5};
    bool isInverted = false;
    bool operator==(const NormalizedGradientPoints&) const = default;
};

// A drawn mask: `id` is the key of its brush renderer in the registry (not
// the id of the layer value that holds it); `lastPos` where the last stroke
// ended, where the marker dot is drawn. Strokes store it normalised (a
// fraction of the canvas); older edits hold canvas pixels. A point with both
// coordinates in -1...1 reads as normalised, any other as canvas pixels
// (drawMaskDotPosition in MaskControlDrawing.h).
struct DrawMaskData {
    std::string id;
    PointF lastPos{0.5, 0.3};
    bool operator==(const DrawMaskData&) const = default;
};

// The qualifier of a luminance, hue and saturation range mask. A
// default-made record has a fresh id.
struct LuminanceRangeMaskData {
    std::string id = makeUUIDString();
    bool lumEnabled = true;
    double low = 0;
    double high = 1;
    double feather = 0.05;
    double featherHigh = 0.05;
    bool hueEnabled = true;
    double hueCenter = 0.5;
    double hueWidth = 1.0;
    double hueSoft = 0.02;
    bool satEnabled = true;
    double satLow = 0;
    double satHigh = 1;
    double satSoftLow = 0.05;
    double satSoftHigh = 0.05;
    double preFilter = 0;
    double cleanBlack = 0;
    double cleanWhite = 0;
    double blackClip = 0;
    double whiteClip = 0;
    double blur = 0;
    // Shrinks (negative) or grows (positive) the matte.
    double inOutRatio = 0;
    bool isInverted = false;

    bool operator==(const LuminanceRangeMaskData&) const = default;
};

// A mask that stands for the whole image.
struct ImageMask {
    bool operator==(const ImageMask&) const = default;
};

// The kind of a mask with its geometry. The alternatives keep the
// declaration order image, radial, linear, draw, luminanceRange; hashing
// feeds that position first.
struct MaskType {
    using Value = std::variant<ImageMask, NormalizedRadialGradientData, NormalizedGradientPoints,
                               DrawMaskData, LuminanceRangeMaskData>;
    enum class Kind { image, radial, linear, draw, luminanceRange };

    Value value;

    MaskType() = default;
    MaskType(ImageMask v) : value(v) {}
    MaskType(NormalizedRadialGradientData v) : value(std::move(v)) {}
    MaskType(NormalizedGradientPoints v) : value(std::move(v)) {}
    MaskType(DrawMaskData v) : value(std::move(v)) {}
    MaskType(LuminanceRangeMaskData v) : value(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(value.index()); }
    const NormalizedRadialGradientData* radial() const {
        return std::get_if<NormalizedRadialGradientData>(&value);
    }
    const NormalizedGradientPoints* linear() const { return std::get_if<NormalizedGradientPoints>(&value); }
    const DrawMaskData* draw() const { return std::get_if<DrawMaskData>(&value); }
    const LuminanceRangeMaskData* luminanceRange() const {
        return std::get_if<LuminanceRangeMaskData>(&value);
    }
    NormalizedRadialGradientData* radial() { return std::get_if<NormalizedRadialGradientData>(&value); }
    NormalizedGradientPoints* linear() { return std::get_if<NormalizedGradientPoints>(&value); }
    DrawMaskData* draw() { return std::get_if<DrawMaskData>(&value); }
    LuminanceRangeMaskData* luminanceRange() { return std::get_if<LuminanceRangeMaskData>(&value); }

    bool operator==(const MaskType&) const = default;
};

// Hashes feed the fields in declaration order (0 and -0 alike), so equal
// values hash equally.
std::size_t hashValue(const NormalizedRadialGradientData& data);
std::size_t hashValue(const NormalizedGradientPoints& data);
std::size_t hashValue(const DrawMaskData& data);
std::size_t hashValue(const MaskType& type);

// How much of a mask's on-canvas control is drawn.
enum class MaskVisibility { full, linesOnly, dotOnly };
std::string_view visibilityName(MaskVisibility visibility);

struct MaskSettings {
    // The id of the mask it belongs to.
    std::string id;
    MaskVisibility visibility = MaskVisibility::full;
    bool operator==(const MaskSettings&) const = default;
};

// One mask as the mask menu lists it, with the editing payloads the
// on-canvas controls bind to.
struct ImageMaskItem {
    std::string id;
    std::optional<std::string> name;
    MaskType type;
    int index = 0;
    bool isOriginal = false;

    struct MaskData {
        DrawMaskData points;
        MaskSettings settings;
        bool operator==(const MaskData&) const = default;
    };
    struct RadialData {
        NormalizedRadialGradientData points;
        MaskSettings settings;
        bool operator==(const RadialData&) const = default;
    };
    struct LinearData {
        MaskSettings settings;
        NormalizedGradientPoints points;
        bool operator==(const LinearData&) const = default;
    };

    bool operator==(const ImageMaskItem&) const = default;
};

} // namespace velisto

template <>
struct std::hash<velisto::NormalizedRadialGradientData> {
    std::size_t operator()(const velisto::NormalizedRadialGradientData& d) const {
        return velisto::hashValue(d);
    }
};
template <>
struct std::hash<velisto::NormalizedGradientPoints> {
    std::size_t operator()(const velisto::NormalizedGradientPoints& d) const { return velisto::hashValue(d); }
};
template <>
struct std::hash<velisto::DrawMaskData> {
    std::size_t operator()(const velisto::DrawMaskData& d) const { return velisto::hashValue(d); }
};
template <>
struct std::hash<velisto::MaskType> {
    std::size_t operator()(const velisto::MaskType& type) const { return velisto::hashValue(type); }
};
