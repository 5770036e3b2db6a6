#pragma once

// The drawing of the on-canvas mask controls as plain draw lists: pure
// functions from a control's fields to the shapes a painter draws, in view
// points, back to front. The QML painter item (MaskDrawListItem) only
// replays a list, so every drawing rule is testable without a window.
//
// The media rectangle is (0, 0, w, h) with (w, h) the control's media
// coordinate size, or its bounds' size while either side of that is not
// positive.

#include "CoreFolder/Masks/ImageLayers.h"
#include "CoreFolder/Masks/MaskTypes.h"
#include "GradingTools/Values/Geometry.h"

#include <optional>
#include <variant>
#include <vector>

namespace velisto::MaskDrawing {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};
inline constexpr Color maskRed{1, 0, 0, 1};
inline constexpr Color halfRed{1, 0, 0, 0.5};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color handleLine{1, 1, 1, 0.9};
inline constexpr Color shadowColor{0, 0, 0, 0.4};
inline constexpr Color accentBlue{61.0 / 255, 172.0 / 255, 247.0 / 255, 1};

// A shadow under the shapes that carry one (drawn as an offset translucent
// copy: the painter has no blur).
struct Shadow {
    PointF offset{0, 1};
    double blur = 2;
    bool operator==(const Shadow&) const = default;
};

struct GradientStop {
    double location = 0;
    Color color;
    bool operator==(const GradientStop&) const = default;
};

// A linear gradient from `start` to `end`, clipped to `clip`.
struct LinearGradientFill {
    PointF start, end;
    std::vector<GradientStop> stops;
    bool extendsBefore = true;
    bool extendsAfter = true;
    RectF clip;
    bool operator==(const LinearGradientFill&) const = default;
};

// A radial gradient of radius `radius` about `center`, its vertical axis
// scaled by `verticalScale`, clipped to `clip` and, unless it extends past
// its end, to its own circle.
struct RadialGradientFill {
    PointF center;
    double radius = 0;
    double verticalScale = 1;
    std::vector<GradientStop> stops;
    bool extendsAfter = false;
    RectF clip;
    bool operator==(const RadialGradientFill&) const = default;
};

enum class LineCap { butt, round };

struct Line {
    PointF from, to;
    double width = 1;
    Color color = handleLine;
    std::vector<double> dash; // empty: solid
    LineCap cap = LineCap::butt;
    std::optional<Shadow> shadow;
    // Kept inside this rectangle (the medium), unless none.
    std::optional<RectF> clip;
    bool operator==(const Line&) const = default;
};

struct Ellipse {
    PointF center;
    double radiusX = 0, radiusY = 0;
    double lineWidth = 1;
    Color color{1, 1, 1, 0.8};
    std::optional<Shadow> shadow;
    bool operator==(const Ellipse&) const = default;
};

// A filled disc with an optional ring around it (ringWidth 0: none).
struct Disc {
    PointF center;
    double diameter = 10;
    Color fill = white;
    double ringWidth = 2;
    Color ring = white;
    std::optional<Shadow> shadow;
    bool operator==(const Disc&) const = default;
};

// A small square dot (the mark on an end or edge handle).
struct Dot {
    PointF center;
    double side = 4;
    Color color{0, 0, 0, 0.9};
    bool operator==(const Dot&) const = default;
};

// A filled rectangle (the bars of the badge glyph).
struct Bar {
    RectF rect;
    Color color = white;
    bool operator==(const Bar&) const = default;
};

// The combination badge; painted as badgeGlyph() spells it out.
struct Badge {
    PointF center;
    double radius = 0;
    ImageLayers::MaskCombinationMode mode = ImageLayers::MaskCombinationMode::add;
    bool operator==(const Badge&) const = default;
};

using Command = std::variant<LinearGradientFill, RadialGradientFill, Line, Ellipse, Disc, Dot, Bar, Badge>;
using DrawList = std::vector<Command>;

// The state every control shares (set by the overlay model).
struct ControlState {
    bool isActiveMask = false;
    bool isSubtractiveMask = false;
    ImageLayers::MaskCombinationMode combinationMode = ImageLayers::MaskCombinationMode::add;
    bool isContextMaskVisible = false;
    bool isCompositeFillActive = false;
    bool isOverlayHidden = false;
    SizeF mediaCoordinateSize;
    SizeF bounds;

    // The media size, or the bounds while either media side is not positive.
    SizeF mediaSize() const;
    bool operator==(const ControlState&) const = default;
};

inline constexpr double cornerBadgeOffset = 6.84;
inline constexpr double cornerBadgeRadius = 4.5;
inline const std::vector<double> defaultDashPattern{2, 2};

// Points of the view: the dot of a drawn mask at its last stroke end. A
// point with both coordinates in -1...1 is a fraction of `mediaSize`,
// any other is already in view points.
PointF drawMaskDotPosition(PointF lastPos, SizeF mediaSize);

// The distance along `direction` from `point` to the far edge of `rect`
// (the nearest of the axes the ray crosses ahead); 0 when none lies ahead.
double rayToEdgeDistance(PointF point, PointF direction, RectF rect);

// A badge view of `size`: radius min(w, h) / 2 - 2 at the centre, nothing
// while that is not positive.
DrawList badgeView(SizeF size, ImageLayers::MaskCombinationMode mode);

// The badge's shapes, back to front: a white disc of its radius r with the
// handle shadow, the accent disc of r - 1.5 inside it, then in white the
// mode's sign with arms l = 0.9 r long and t = max(0.3 r, 1.5) thick: a plus
// of two bars (add), one bar (subtract), or an x of two round-capped
// diagonals reaching 0.36 l from the centre on each axis (intersect).
DrawList badgeGlyph(const Badge& badge);

// Geometry in view points.
DrawList linearControl(const ControlState& state, PointF gradientCenter, PointF gradientEnd,
                       MaskVisibility visibility, bool isInverted,
                       const std::vector<double>& dashedLinePattern = defaultDashPattern);
DrawList radialControl(const ControlState& state, PointF maskCenter, double radiusX, double radiusY,
                       MaskVisibility visibility);
DrawList drawControl(const ControlState& state, PointF lastPos, MaskVisibility visibility);

// The stops of the radial preview (sorted, equal locations keep the later).
std::vector<GradientStop> radialPreviewStops(const NormalizedRadialGradientData& data);
// The radial preview over a media rectangle of `mediaSize` (normalised data).
DrawList radialPreview(const NormalizedRadialGradientData& data, SizeF mediaSize);

} // namespace velisto::MaskDrawing
