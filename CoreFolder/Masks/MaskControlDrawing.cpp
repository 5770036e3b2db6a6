#include "CoreFolder/Masks/MaskControlDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velisto::MaskDrawing {

namespace {

PointF plus(PointF a, PointF b) {
    return {a.x + b.x, a.y + b.y};
}

PointF times(PointF a, double k) {
    return {a.x * k, a.y * k};
}

bool positive(SizeF size) {
    return size.width > 0 && size.height > 0;
}

// A white handle disc with its 2-point ring.
Disc handle(PointF center, double diameter = 10) {
    return Disc{center, diameter, white, 2, white, Shadow{}};
}

void cornerBadge(DrawList& list, const ControlState& state, PointF dot) {
    if (state.isContextMaskVisible)
        list.push_back(Badge{plus(dot, {cornerBadgeOffset, cornerBadgeOffset}), cornerBadgeRadius,
                             state.combinationMode});
}

} // namespace

SizeF ControlState::mediaSize() const {
    return positive(mediaCoordinateSize) ? mediaCoordinateSize : bounds;
}

PointF drawMaskDotPosition(PointF lastPos, SizeF mediaSize) {
    const bool normalised = std::abs(lastPos.x) <= 1 && std::abs(lastPos.y) <= 1;
    if (!normalised)
        return lastPos;
    return {lastPos.x * mediaSize.width, lastPos.y * mediaSize.height};
}

double rayToEdgeDistance(PointF point, PointF direction, RectF rect) {
    constexpr double minComponent = 0.0001;
    double best = std::numeric_limits<double>::infinity();
    const auto axis = [&](double p, double v, double origin, double extent) {
        if (std::abs(v) <= minComponent)
            return;
        const double edge = v > 0 ? origin + extent : origin;
        const double t = (edge - p) / v;
        if (t >= 0)
            best = std::min(best, t);
    };
    axis(point.x, direction.x, rect.origin.x, rect.size.width);
    axis(point.y, direction.y, rect.origin.y, rect.size.height);
    return std::isfinite(best) ? best : 0;
}

DrawList badgeView(SizeF size, ImageLayers::MaskCombinationMode mode) {
    const double radius = std::min(size.width, size.height) * 0.5 - 2;
    if (!(radius > 0))
        return {};
    return {Badge{{size.width / 2, size.height / 2}, radius, mode}};
}

DrawList badgeGlyph(const Badge& badge) {
    const PointF c = badge.center;
    const double r = badge.radius;
    DrawList list{Disc{c, 2 * r, white, 0, white, Shadow{}},
                  Disc{c, 2 * (r - 1.5), accentBlue, 0, white, {}}};
    const double l = 0.9 * r;
    const double m = l / 2;
    const double t = std::max(0.3 * r, 1.5);
    const Bar across{RectF{{c.x - m, c.y - t / 2}, {l, t}}};
    switch (badge.mode) {
    case ImageLayers::MaskCombinationMode::intersect: {
        const double a = 0.72 * m;
        list.push_back(Line{{c.x - a, c.y - a}, {c.x + a, c.y + a}, t, white, {}, LineCap::round, {}});
        list.push_back(Line{{c.x - a, c.y + a}, {c.x + a, c.y - a}, t, white, {}, LineCap::round, {}});
        break;
    }
    case ImageLayers::MaskCombinationMode::subtract:
        list.push_back(across);
        break;
    case ImageLayers::MaskCombinationMode::add:
        list.push_back(across);
        list.push_back(Bar{RectF{{c.x - t / 2, c.y - m}, {t, l}}});
        break;
    }
    return list;
}

DrawList linearControl(const ControlState& state, PointF center, PointF end, MaskVisibility visibility,
                       bool isInverted, const std::vector<double>& dashedLinePattern) {
    DrawList list;
    const SizeF media = state.mediaSize();
    const bool fills = !state.isCompositeFillActive && state.isActiveMask && !state.isSubtractiveMask &&
                       visibility == MaskVisibility::full && !state.isOverlayHidden &&
                       positive(state.mediaCoordinateSize);
    if (fills) {
        LinearGradientFill fill{center, end, {}, true, true, RectF{{0, 0}, media}};
        for (int i = 0; i <= 8; ++i) {
            const double t = i / 8.0;
            const double s = t * t * (3 - 2 * t);
            const double alpha = isInverted ? s : 1 - s;
            fill.stops.push_back({t, Color{1, 0, 0, alpha * 0.5}});
        }
        list.push_back(std::move(fill));
    }

    const bool showsLines =
        state.isActiveMask && !state.isOverlayHidden && visibility != MaskVisibility::dotOnly;
    const PointF d{end.x - center.x, end.y - center.y};
    const double length = std::max(std::hypot(d.x, d.y), 0.001);
    const PointF u = times(d, 1 / length);
    const double angle = std::atan2(d.y, d.x);
    const PointF along{std::cos(angle), std::sin(angle)};
    const PointF rotationCentre = plus(end, times(u, 60));
    if (showsLines) {
        list.push_back(Line{plus(center, times(u, 5)), plus(end, times(u, -5)), 1, handleLine,
                            dashedLinePattern, LineCap::round, Shadow{}});
        const PointF normal{-u.y, u.x};
        // The guides through the handles run far past the medium: they stay
        // on it (the overlay may reach over the window around it).
        const std::optional<RectF> onMedia =
            positive(media) ? std::optional<RectF>(RectF{{0, 0}, media}) : std::nullopt;
        for (PointF through : {center, end})
            list.push_back(Line{plus(through, times(normal, -5000)),
                                plus(through, times(normal, 5000)),
                                1,
                                handleLine,
                                {},
                                LineCap::butt,
                                Shadow{},
                                onMedia});
        list.push_back(Line{plus(end, times(along, 5)),
                            plus(rotationCentre, times(along, -4.5)),
                            2.0 / 3,
                            handleLine,
                            {},
                            LineCap::butt,
                            Shadow{}});
    }
    list.push_back(handle(center));
    if (showsLines) {
        list.push_back(handle(end));
        list.push_back(Dot{end});
        list.push_back(handle(rotationCentre, 9));
    }
    cornerBadge(list, state, center);
    return list;
}

DrawList radialControl(const ControlState& state, PointF center, double radiusX, double radiusY,
                       MaskVisibility visibility) {
    DrawList list;
    const bool showsEdges = state.isActiveMask && !state.isOverlayHidden &&
                            visibility != MaskVisibility::dotOnly && radiusX > 0 && radiusY > 0;
    if (showsEdges)
        list.push_back(Ellipse{center, radiusX, radiusY, 1, Color{1, 1, 1, 0.8}, Shadow{{0, 0.5}, 1}});
    list.push_back(handle(center));
    if (showsEdges) {
        for (PointF edge : {PointF{center.x, center.y - radiusY}, PointF{center.x, center.y + radiusY},
                            PointF{center.x - radiusX, center.y}, PointF{center.x + radiusX, center.y}}) {
            list.push_back(handle(edge));
            list.push_back(Dot{edge});
        }
    }
    cornerBadge(list, state, center);
    return list;
}

DrawList drawControl(const ControlState& state, PointF lastPos, MaskVisibility visibility) {
    // The active mask's brush canvas is its own feedback.
    if (state.isOverlayHidden || (state.isActiveMask && visibility != MaskVisibility::dotOnly))
        return {};
    const PointF dot = drawMaskDotPosition(lastPos, state.mediaSize());
    DrawList list{Disc{dot, 10, white, 2, state.isActiveMask ? accentBlue : white, Shadow{}}};
    cornerBadge(list, state, dot);
    return list;
}

std::vector<GradientStop> radialPreviewStops(const NormalizedRadialGradientData& data) {
    const double f = data.feathering;
    const double j = 1 - f;
    std::vector<GradientStop> stops;
    if (!data.isInverted) {
        const double e = std::clamp(f, 0.0, 1.0);
        stops = {{0, halfRed}, {e, halfRed}};
        if (e < 1)
            stops.push_back({1, clear});
    } else {
        const double e = j < 0.1 ? 0.9 : j >= 0.99 ? 0.01 : std::clamp(f, 0.0, 1.0);
        stops = {{0, clear}, {e, clear}};
        if (e < 1)
            stops.push_back({1, halfRed});
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.location < b.location; });
    // Equal locations keep the later colour.
    std::vector<GradientStop> out;
    for (const GradientStop& stop : stops) {
        if (!out.empty() && out.back().location == stop.location)
            out.back() = stop;
        else
            out.push_back(stop);
    }
    return out;
}

DrawList radialPreview(const NormalizedRadialGradientData& data, SizeF mediaSize) {
    if (!positive(mediaSize))
        return {};
    const double k = mediaSize.width * data.radiusX;
    const double l = mediaSize.width * data.radiusY;
    if (!(k > 0) || !(l > 0))
        return {};
    return {RadialGradientFill{{mediaSize.width * data.center.x, mediaSize.height * data.center.y},
                               k,
                               l / k,
                               radialPreviewStops(data),
                               data.isInverted,
                               RectF{{0, 0}, mediaSize}}};
}

} // namespace velisto::MaskDrawing
