/*
 * Builds, sorts and compares the curves held in a map by kind. The constructor and setPoints()
 * both sort what they store, and normalizedCurves() also fills in absent kinds, so later reads
 * find the points in order. Reads and comparisons still cope with an absent kind by using its
 * defaults, since the public map can lack one.
 */
#include "GradingTools/Values/ResolveCurves.h"

#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {
namespace {

using payload::ResolveCurves;
using CurveKind = ResolveCurves::CurveKind;

constexpr EnumEntry<CurveKind, std::string_view> kindEntries[] = {
    {CurveKind::hueVsHue, "hueVsHue"},
    {CurveKind::hueVsSaturation, "hueVsSaturation"},
    {CurveKind::hueVsLuminance, "hueVsLuminance"},
    {CurveKind::luminanceVsSaturation, "luminanceVsSaturation"},
    {CurveKind::saturationVsSaturation, "saturationVsSaturation"},
    {CurveKind::saturationVsLuminance, "saturationVsLuminance"},
};
// rawValue() looks a kind up by position, so a misplaced entry would give one kind the name of
// another.
static_assert(inDeclarationOrder(kindEntries));

void sortIntoPointOrder(std::vector<ResolveCurves::Point>& points) {
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
        // Points sharing an x fall back to their id text, so their order does not depend on how
        // they arrived unless the ids are equal too.
        if (a.x != b.x) {
            return a.x < b.x;
        }
        return a.id < b.id;
    });
}

// Ids are left out because defaultPoints() draws new ones on each call; comparing them would make
// untouched open curves look changed.
bool samePointShape(const ResolveCurves::Point& a, const ResolveCurves::Point& b) {
    return a.x == b.x && a.y == b.y && a.leadingHandle == b.leadingHandle &&
           a.trailingHandle == b.trailingHandle && a.locksHorizontalPosition == b.locksHorizontalPosition;
}

} // namespace

std::span<const EnumEntry<CurveKind, std::string_view>> EnumTraits<CurveKind>::entries() {
    return kindEntries;
}

namespace payload {

ResolveCurves::ResolveCurves(CurveKind activeCurve, bool bezierEnabled, Curves curves)
    : activeCurve(activeCurve), bezierEnabled(bezierEnabled), curves(normalizedCurves(std::move(curves))) {}

std::vector<ResolveCurves::Point> ResolveCurves::defaultPoints(CurveKind kind) {
    if (!isOpenCurve(kind)) {
        return {};
    }
    return {Point{makeUUIDString(), 0, 0.5, {}, {}, true}, Point{makeUUIDString(), 1, 0.5, {}, {}, true}};
}

ResolveCurves::Curves ResolveCurves::defaultCurves() {
    Curves result;
    for (const CurveKind kind : allCases<CurveKind>()) {
        result[kind] = CurveState{defaultPoints(kind)};
    }
    return result;
}

ResolveCurves::Curves ResolveCurves::normalizedCurves(Curves curves) {
    Curves result;
    for (const CurveKind kind : allCases<CurveKind>()) {
        const auto found = curves.find(kind);
        // The map is this function's own parameter, so points can be moved out of it. A kind
        // present with an empty list stays empty; only an absent kind gets defaults.
        std::vector<Point> points =
            found != curves.end() ? std::move(found->second.points) : defaultPoints(kind);
        sortIntoPointOrder(points);
        result[kind] = CurveState{std::move(points)};
    }
    return result;
}

bool ResolveCurves::curvesDifferFromDefault(const Curves& curves) {
    const auto byX = [](const Point& a, const Point& b) { return a.x < b.x; };
    for (const CurveKind kind : allCases<CurveKind>()) {
        const auto found = curves.find(kind);
        std::vector<Point> stored = found != curves.end() ? found->second.points : defaultPoints(kind);
        std::vector<Point> reference = defaultPoints(kind);
        // Catches any point on a hue curve, whose default is empty. It must come before
        // std::equal, which reads as many reference points as there are stored ones.
        if (stored.size() != reference.size()) {
            return true;
        }
        std::stable_sort(stored.begin(), stored.end(), byX);
        std::stable_sort(reference.begin(), reference.end(), byX);
        if (!std::equal(stored.begin(), stored.end(), reference.begin(), samePointShape)) {
            return true;
        }
    }
    return false;
}

std::vector<ResolveCurves::Point> ResolveCurves::points(CurveKind kind) const {
    const auto found = curves.find(kind);
    // An absent kind yields freshly made defaults that are not stored, so for an open curve two
    // calls return different ids.
    return found != curves.end() ? found->second.points : defaultPoints(kind);
}

void ResolveCurves::setPoints(std::vector<Point> points, CurveKind kind) {
    sortIntoPointOrder(points);
    curves[kind] = CurveState{std::move(points)};
}

} // namespace payload
} // namespace velisto
