#include "GradingTools/Values/Interpolation.h"

#include <cmath>
#include <variant>

namespace velisto {
namespace {

using payload::Luts;
using payload::ResolveCurves;
using payload::ToneCurves;
using CurveKind = ResolveCurves::CurveKind;

bool reachedTarget(double fraction) {
    return fraction >= 1;
}

template <class T>
const T& stepped(const T& start, const T& target, double fraction) {
    return reachedTarget(fraction) ? target : start;
}

RGB blendColour(const RGB& start, const RGB& target, double fraction) {
    return {interpolated(start.r, target.r, fraction), interpolated(start.g, target.g, fraction),
            interpolated(start.b, target.b, fraction)};
}

ResolveCurves::Handle blendHandle(const ResolveCurves::Handle& start, const ResolveCurves::Handle& target,
                                  double fraction) {
    return {interpolated(start.x, target.x, fraction), interpolated(start.y, target.y, fraction)};
}

ToneCurves::Data blendChannel(const ToneCurves::Data& start, const ToneCurves::Data& target,
                              double fraction) {
    if (start.points.size() != target.points.size()) {
        return stepped(start, target, fraction);
    }
    ToneCurves::Data result = start;
    for (std::size_t i = 0; i < result.points.size(); ++i) {
        result.points[i] = interpolated(start.points[i], target.points[i], fraction);
    }
    return result;
}

bool compatibleCurves(const ResolveCurves& start, const ResolveCurves& target) {
    for (const CurveKind kind : allCases<CurveKind>()) {
        const auto from = start.points(kind);
        const auto to = target.points(kind);
        if (from.size() != to.size()) {
            return false;
        }
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (from[i].locksHorizontalPosition != to[i].locksHorizontalPosition) {
                return false;
            }
        }
    }
    return true;
}

bool sameEntries(const Luts& start, const Luts& target) {
    if (start.luts.size() != target.luts.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.luts.size(); ++i) {
        if (start.luts[i].id != target.luts[i].id) {
            return false;
        }
    }
    return true;
}

// A band component; a band stored short reads the neutral band's component.
double bandComponent(const CIVectorCodableWrapper& band, std::size_t index) {
    static constexpr double neutral[] = {0, 1, 1};
    return index < band.vector.size() ? band.vector[index] : neutral[index];
}

} // namespace

double interpolated(double start, double target, double fraction) {
    if (std::isnan(fraction)) {
        return start;
    }
    if (reachedTarget(fraction)) {
        return target;
    }
    return start + fraction * (target - start);
}

SliderConfig interpolated(const SliderConfig& start, const SliderConfig& target, double fraction) {
    SliderConfig result = start;
    result.currentValue = interpolated(start.currentValue, target.currentValue, fraction);
    result.colorGradeBlend = interpolated(start.colorGradeBlend, target.colorGradeBlend, fraction);
    if (start.colorValue && target.colorValue) {
        result.colorValue = blendColour(*start.colorValue, *target.colorValue, fraction);
    } else {
        result.colorValue = stepped(start.colorValue, target.colorValue, fraction);
    }
    return result;
}

ToneCurves interpolated(const ToneCurves& start, const ToneCurves& target, double fraction) {
    ToneCurves result = start;
    for (const ToneCurves::CurveType channel : allCases<ToneCurves::CurveType>()) {
        result[channel] = blendChannel(start[channel], target[channel], fraction);
    }
    return result;
}

ResolveCurves interpolated(const ResolveCurves& start, const ResolveCurves& target, double fraction) {
    if (!compatibleCurves(start, target)) {
        return stepped(start, target, fraction);
    }
    ResolveCurves::Curves curves;
    for (const CurveKind kind : allCases<CurveKind>()) {
        std::vector<ResolveCurves::Point> points = start.points(kind);
        const std::vector<ResolveCurves::Point> targetPoints = target.points(kind);
        for (std::size_t i = 0; i < points.size(); ++i) {
            ResolveCurves::Point& point = points[i];
            const ResolveCurves::Point& to = targetPoints[i];
            point.x = interpolated(point.x, to.x, fraction);
            point.y = interpolated(point.y, to.y, fraction);
            point.leadingHandle = blendHandle(point.leadingHandle, to.leadingHandle, fraction);
            point.trailingHandle = blendHandle(point.trailingHandle, to.trailingHandle, fraction);
        }
        curves[kind] = ResolveCurves::CurveState{std::move(points)};
    }
    const ResolveCurves& settings = stepped(start, target, fraction);
    return ResolveCurves(settings.activeCurve, settings.bezierEnabled, std::move(curves));
}

Luts interpolated(const Luts& start, const Luts& target, double fraction) {
    if (!sameEntries(start, target)) {
        return stepped(start, target, fraction);
    }
    Luts result = target;
    for (std::size_t i = 0; i < result.luts.size(); ++i) {
        result.luts[i].intensity = interpolated(start.luts[i].intensity, target.luts[i].intensity, fraction);
    }
    return result;
}

HSLFilterCore interpolated(const HSLFilterCore& start, const HSLFilterCore& target, double fraction) {
    if (start.inputShift.size() != target.inputShift.size()) {
        return stepped(start, target, fraction);
    }
    HSLFilterCore result;
    result.inputShift.clear();
    result.inputShift.reserve(start.inputShift.size());
    for (std::size_t i = 0; i < start.inputShift.size(); ++i) {
        std::vector<double> band(3);
        for (std::size_t c = 0; c < band.size(); ++c) {
            band[c] = interpolated(bandComponent(start.inputShift[i], c),
                                   bandComponent(target.inputShift[i], c), fraction);
        }
        result.inputShift.push_back(CIVectorCodableWrapper{std::move(band)});
    }
    return result;
}

EditorFilterValue interpolated(const EditorFilterValue& start, const EditorFilterValue& target,
                               double fraction) {
    if (start.kind() != target.kind()) {
        return stepped(start, target, fraction);
    }
    return std::visit(
        [&](const auto& from) -> EditorFilterValue {
            using T = std::decay_t<decltype(from)>;
            const T& to = *target.get<T>();
            if constexpr (std::is_same_v<T, payload::ColorSpaceTransform> ||
                          std::is_same_v<T, payload::Crop>) {
                return stepped(from, to, fraction);
            } else {
                return interpolated(from, to, fraction);
            }
        },
        start.payload());
}

FilterSliderConfig interpolated(const FilterSliderConfig& start, const FilterSliderConfig& target,
                                double fraction) {
    return FilterSliderConfig{start.id, start.type, interpolated(start.value, target.value, fraction)};
}

} // namespace velisto
