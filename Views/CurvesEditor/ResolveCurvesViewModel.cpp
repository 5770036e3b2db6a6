/*
 * Holds the curves of all kinds and carries out edits on the active one. An edit copies the active
 * state, changes the copy and hands it to `setState`, or to `commit` when automatic handles may be
 * needed; both end in `assignCurves`, which marks the model dirty only on a real difference.
 * Nested change scopes gather these steps, and the outermost one sends a single signal as it
 * closes. Point coordinates run from 0 to 1, with x going round in a circle for hue kinds. The
 * input and output readouts hold the selected point in display units and are refreshed after
 * edits.
 */
#include "Views/CurvesEditor/ResolveCurvesViewModel.h"

#include "TuCommon/Uuid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velisto {
namespace {

using curves::Point;

// Maps x into 0 up to but not including 1: 1.25 gives 0.25 and -0.1 gives 0.9. A tiny negative x
// can round to exactly 1 after the subtraction, which is turned into 0.
double wrapUnit(double x) {
    const double fraction = x - std::floor(x);
    return fraction >= 1 ? 0 : fraction;
}

// The shorter way round the circle: 0.95 and 0.05 are 0.1 apart, not 0.9. Both arguments must lie
// in 0 to 1.
double circularDistance(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 1 - d);
}

// Stable, so points at the same x keep their order.
void sortByX(std::vector<Point>& points) {
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
}

// The index of the point nearest to x within `tolerance`, earlier on ties.
std::optional<std::size_t> nearestIndex(const std::vector<Point>& points, double x, double tolerance,
                                        bool wrapped) {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = wrapped ? circularDistance(points[i].x, x) : std::abs(points[i].x - x);
        // The tolerance itself still counts as a hit, and the strict comparison lets the earlier
        // point win a tie.
        if (d <= tolerance && (!best || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Both handles start empty, which is how `applyAutomaticHandles` recognises a point it may fill
// in.
Point newPoint(double x, double y) {
    return Point{makeUUIDString(), x, y, {}, {}, false};
}

} // namespace

ResolveCurvesViewModel::ChangeScope::ChangeScope(ResolveCurvesViewModel& model) : m_model(model) {
    ++m_model.m_scopeDepth;
}

ResolveCurvesViewModel::ChangeScope::~ChangeScope() {
    // Inner scopes leave the flag for the outermost one. It is cleared before sending, so an
    // observer that edits the model during the signal starts a fresh round of its own.
    if (--m_model.m_scopeDepth == 0 && std::exchange(m_model.m_dirty, false))
        m_model.changed.send();
}

ResolveCurvesViewModel::ResolveCurvesViewModel(CurveKind activeCurve, bool bezierEnabled,
                                               std::optional<Curves> curves)
    : m_activeCurve(activeCurve), m_bezierEnabled(bezierEnabled),
      m_curves(curves ? std::move(*curves) : curves::defaultCurves()) {
    // Keeps the depth above zero while the calls below open their own scopes; without it they
    // would send early. The flag is cleared before this scope closes, so construction stays
    // silent.
    ChangeScope scope(*this);
    if (m_bezierEnabled)
        applyAutomaticHandles(m_activeCurve);
    syncFieldValues();
    m_dirty = false; // nobody observes yet
}

std::unique_ptr<ResolveCurvesViewModel> ResolveCurvesViewModel::make(const payload::ResolveCurves& config,
                                                                     const curves::Histograms& histograms) {
    return std::make_unique<ResolveCurvesViewModel>(config.activeCurve, config.bezierEnabled,
                                                    curves::curvesFromStored(config, histograms));
}

void ResolveCurvesViewModel::setInteractivelyEditingGraph(bool editing) {
    ChangeScope scope(*this);
    if (m_isInteractivelyEditingGraph != editing) {
        m_isInteractivelyEditingGraph = editing;
        m_dirty = true;
    }
}

// Handles are filled in only for the active curve, so a curve that becomes active has to catch up
// here. The readouts follow because their units and the selected point belong to the kind.
void ResolveCurvesViewModel::setActiveCurve(CurveKind kind) {
    ChangeScope scope(*this);
    if (m_activeCurve != kind) {
        m_activeCurve = kind;
        m_dirty = true;
    }
    if (m_bezierEnabled)
        applyAutomaticHandles(m_activeCurve);
    syncFieldValues();
}

// Switching on fills empty handles of the active curve; switching off leaves existing handles
// stored.
void ResolveCurvesViewModel::setBezierEnabled(bool enabled) {
    ChangeScope scope(*this);
    if (m_bezierEnabled != enabled) {
        m_bezierEnabled = enabled;
        m_dirty = true;
    }
    if (m_bezierEnabled)
        applyAutomaticHandles(m_activeCurve);
}

void ResolveCurvesViewModel::setCurves(Curves curves) {
    ChangeScope scope(*this);
    assignCurves(std::move(curves));
}

// Needs an open change scope in the caller: it only sets the flag, and the signal goes out when a
// scope closes.
void ResolveCurvesViewModel::assignCurves(Curves curves) {
    if (m_curves == curves)
        return;
    m_curves = std::move(curves);
    m_dirty = true;
}

void ResolveCurvesViewModel::assignReadouts(double input, double output) {
    if (m_selectedInputValue != input || m_selectedOutputValue != output)
        m_dirty = true;
    m_selectedInputValue = input;
    m_selectedOutputValue = output;
}

// The typed value is stored first. If a point is selected, moving it ends in `syncFieldValues`,
// which replaces the readout with the position really reached, so a value beyond a neighbour snaps
// back. With no selection the typed value stays.
void ResolveCurvesViewModel::setSelectedInputValue(double value) {
    ChangeScope scope(*this);
    assignReadouts(value, m_selectedOutputValue);
    if (m_isSyncingFieldValues)
        return;
    if (const auto point = selectedPoint())
        movePoint(point->id, curves::normalizedInput(m_activeCurve, value), point->y);
}

void ResolveCurvesViewModel::setSelectedOutputValue(double value) {
    ChangeScope scope(*this);
    assignReadouts(m_selectedInputValue, value);
    if (m_isSyncingFieldValues)
        return;
    if (const auto point = selectedPoint())
        movePoint(point->id, point->x, curves::normalizedOutput(m_activeCurve, value));
}

// Returns a copy, so changes take effect only through `setState` or `commit`. A kind without an
// entry gives its default state and is not inserted.
ResolveCurvesViewModel::CurveState ResolveCurvesViewModel::activeState() const {
    const auto found = m_curves.find(m_activeCurve);
    return found != m_curves.end() ? found->second : curves::defaultState(m_activeCurve);
}

// Also empty when the selected id matches none of the active curve's points.
std::optional<curves::Point> ResolveCurvesViewModel::selectedPoint() const {
    const auto found = m_curves.find(m_activeCurve);
    if (found == m_curves.end() || !found->second.selectedPointID)
        return std::nullopt;
    for (const Point& point : found->second.points)
        if (point.id == *found->second.selectedPointID)
            return point;
    return std::nullopt;
}

payload::ResolveCurves ResolveCurvesViewModel::config() const {
    return curves::storedValue(m_activeCurve, m_bezierEnabled, m_curves);
}

// While the flag is set, the readout setters only store their value and don't move the point. With
// no selection the readouts show 0 and the kind's neutral output.
void ResolveCurvesViewModel::syncFieldValues() {
    ChangeScope scope(*this);
    m_isSyncingFieldValues = true;
    if (const auto point = selectedPoint())
        assignReadouts(curves::inputDisplayValue(m_activeCurve, point->x),
                       curves::outputDisplayValue(m_activeCurve, point->y));
    else
        assignReadouts(0, curves::neutralOutputDisplayValue(m_activeCurve));
    m_isSyncingFieldValues = false;
}

// Points and selection stay as they are, so the readouts need no refresh.
void ResolveCurvesViewModel::setHistograms(const curves::Histograms& histograms) {
    ChangeScope scope(*this);
    Curves updated = m_curves;
    for (auto& [kind, state] : updated)
        state.histogram = curves::histogramFor(kind, histograms);
    assignCurves(std::move(updated));
}

// The readouts describe the active curve only, so storing another kind leaves them alone.
void ResolveCurvesViewModel::setState(CurveState state, CurveKind kind) {
    ChangeScope scope(*this);
    Curves updated = m_curves;
    updated[kind] = std::move(state);
    assignCurves(std::move(updated));
    if (kind == m_activeCurve)
        syncFieldValues();
}

void ResolveCurvesViewModel::select(std::optional<std::string> id) {
    CurveState state = activeState();
    state.selectedPointID = std::move(id);
    setState(std::move(state), m_activeCurve);
}

// Callers hold a change scope, so the two assignments of the Bezier path lead to one signal.
void ResolveCurvesViewModel::commit(CurveState state, std::optional<std::string> selection) {
    state.selectedPointID = selection;
    if (!m_bezierEnabled) {
        setState(std::move(state), m_activeCurve);
        return;
    }
    Curves updated = m_curves;
    // The state has to be stored first, because `applyAutomaticHandles` works on `m_curves`. The
    // result is then read back, as it may have new handles and a new point order.
    updated[m_activeCurve] = std::move(state);
    assignCurves(std::move(updated));
    applyAutomaticHandles(m_activeCurve);
    CurveState handled = activeState();
    handled.selectedPointID = std::move(selection);
    setState(std::move(handled), m_activeCurve);
}

// Takes over everything from `reset` except the histograms, which stay those of the current
// curves.
ResolveCurvesViewModel::Curves ResolveCurvesViewModel::resetKeepingHistograms(const Curves& reset) const {
    Curves result = reset;
    for (auto& [kind, state] : result)
        if (const auto current = m_curves.find(kind); current != m_curves.end())
            state.histogram = current->second.histogram;
    return result;
}

void ResolveCurvesViewModel::resetActiveCurve() {
    ChangeScope scope(*this);
    Curves updated = m_curves;
    // The default state brings its own histogram; `resetKeepingHistograms` puts the current one
    // back.
    updated[m_activeCurve] = curves::defaultState(m_activeCurve);
    assignCurves(resetKeepingHistograms(updated));
    if (m_bezierEnabled)
        applyAutomaticHandles(m_activeCurve);
    syncFieldValues();
}

// The active kind and the Bezier setting survive; only the curves return to their defaults.
void ResolveCurvesViewModel::resetAllCurves() {
    ChangeScope scope(*this);
    assignCurves(resetKeepingHistograms(curves::defaultCurves()));
    if (m_bezierEnabled)
        applyAutomaticHandles(m_activeCurve);
    syncFieldValues();
}

// A tap close to an existing point adds nothing and doesn't change the selection; selecting is the
// task of `selectNearestPoint`.
void ResolveCurvesViewModel::handleGraphTap(double x, double y) {
    ChangeScope scope(*this);
    const bool hue = curves::isHueKind(m_activeCurve);
    for (const Point& point : activeState().points) {
        double dx = std::abs(point.x - x);
        // On a hue curve a point at 0.98 and a tap at 0.01 are 0.03 apart, across the seam.
        if (hue)
            dx = std::min(dx, 1 - dx);
        if (std::hypot(dx, std::abs(point.y - y)) < curves::graphTapPointHitTolerance)
            return;
    }
    if (hue)
        addHuePoint(x, y);
    else
        addPoint(x, y);
}

void ResolveCurvesViewModel::selectNearestPoint(double x, double y) {
    ChangeScope scope(*this);
    CurveState state = activeState();
    const bool hue = curves::isHueKind(m_activeCurve);
    std::optional<std::size_t> best;
    // Starting from the tolerance makes it the limit too: a point has to be strictly nearer than
    // this to be chosen, and with none the selection stays.
    double bestDistance = curves::graphTapPointHitTolerance;
    for (std::size_t i = 0; i < state.points.size(); ++i) {
        double dx = std::abs(state.points[i].x - x);
        if (hue && 1 - dx < dx)
            dx = 1 - dx;
        const double distance = std::hypot(dx, std::abs(state.points[i].y - y));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (!best)
        return;
    state.selectedPointID = state.points[*best].id;
    setState(std::move(state), m_activeCurve);
}

void ResolveCurvesViewModel::addPoint(double x, double y) {
    addPoint(x, y, false);
}

void ResolveCurvesViewModel::addHuePoint(double x, double y) {
    addPoint(x, y, true);
}

void ResolveCurvesViewModel::addPoint(double x, double y, bool wrapped) {
    // Neither clamping nor wrapping would repair a NaN, so such input is dropped before it reaches
    // the curve.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    ChangeScope scope(*this);
    // An x of 1.2 becomes 0.2 on a hue curve, but 1 on the others.
    x = wrapped ? wrapUnit(x) : std::clamp(x, 0.0, 1.0);
    CurveState state = activeState();
    // Only x counts here. Within the minimum gap of a point no new one is added; the existing one
    // is selected and keeps its y.
    if (const auto near = nearestIndex(state.points, x, minimumGap(), wrapped)) {
        state.selectedPointID = state.points[*near].id;
        setState(std::move(state), m_activeCurve);
        return;
    }
    Point added = newPoint(x, std::clamp(y, 0.0, 1.0));
    // Copied before the point is moved into the list, since the moved-from string can't be relied
    // on.
    const std::string id = added.id;
    state.points.push_back(std::move(added));
    sortByX(state.points);
    commit(std::move(state), id);
}

// Sets a centre point between two neighbours at the middle height of 0.5, which bound the change
// to a range of hues. Side points that already exist nearby are reused unchanged.
void ResolveCurvesViewModel::addHueTriplet(double centerX, double y, bool updatesExistingCenter) {
    if (!std::isfinite(centerX) || !std::isfinite(y))
        return;
    ChangeScope scope(*this);
    const double c = wrapUnit(centerX);
    struct Entry {
        double x;
        double y;
        bool isCentre;
    };
    const Entry entries[] = {
        {wrapUnit(c - curves::hueTripletWidth), 0.5, false},
        {c, std::clamp(y, 0.0, 1.0), true},
        {wrapUnit(c + curves::hueTripletWidth), 0.5, false},
    };
    CurveState state = activeState();
    std::optional<std::string> selection;
    for (const Entry& entry : entries) {
        // Points added in earlier rounds are searched too. The search looks at the whole list, so
        // sorting can wait until after the loop.
        const auto near = nearestIndex(state.points, entry.x, minimumGap(), true);
        if (!near) {
            Point added = newPoint(entry.x, entry.y);
            if (entry.isCentre)
                selection = added.id;
            state.points.push_back(std::move(added));
        } else if (entry.isCentre) {
            if (updatesExistingCenter)
                state.points[*near].y = entry.y;
            selection = state.points[*near].id;
        }
    }
    sortByX(state.points);
    commit(std::move(state), selection);
}

// For luminance versus saturation the patches stand for x 0.25 and 0.75, where `addPoint` adds a
// point or selects one close by. For other kinds the leftmost or rightmost point is selected.
void ResolveCurvesViewModel::selectMonochromePatch(curves::MonochromePatch patch) {
    ChangeScope scope(*this);
    const bool black = patch == curves::MonochromePatch::black;
    if (m_activeCurve == CurveKind::luminanceVsSaturation) {
        addPoint(black ? 0.25 : 0.75, 0.5);
        return;
    }
    CurveState state = activeState();
    if (state.points.empty())
        return;
    std::vector<Point> sorted = state.points;
    sortByX(sorted);
    state.selectedPointID = black ? sorted.front().id : sorted.back().id;
    setState(std::move(state), m_activeCurve);
}

// Limits a drag to the space between the neighbours on the circle. With points at 0.1, 0.5 and
// 0.9, moving the last one sees neighbours at 0.5 and 1.1. A proposed 0.02 is read as 1.02, lies
// inside, and is wrapped back to 0.02.
double ResolveCurvesViewModel::constrainedHueX(const CurveState& state, std::size_t index,
                                               double proposed) const {
    const Point& point = state.points[index];
    // A lone point would be its own neighbour on both sides, so it moves freely.
    if (state.points.size() == 1)
        return wrapUnit(proposed);
    std::vector<std::size_t> order(state.points.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return state.points[a].x < state.points[b].x; });
    const std::size_t n = order.size();
    const std::size_t at =
        static_cast<std::size_t>(std::find(order.begin(), order.end(), index) - order.begin());
    // Adding `n` before subtracting keeps the unsigned index from going below zero for the first
    // point.
    double previous = state.points[order[(at + n - 1) % n]].x;
    double next = state.points[order[(at + 1) % n]].x;
    // Neighbours across the seam are shifted by one turn, so that previous, point and next lie on
    // one rising line. With two points the same neighbour serves on both sides, one copy shifted.
    if (previous > point.x)
        previous -= 1;
    if (next < point.x)
        next += 1;
    const double lower = previous + minimumGap();
    const double upper = next - minimumGap();
    // Neighbours closer than two gaps leave no room, so the point keeps its x.
    if (lower > upper)
        return point.x;
    double x = wrapUnit(proposed);
    // Picks the turn of the proposed x closest to the point, so a drag over the seam continues in
    // its direction instead of jumping to the far neighbour.
    while (x - point.x > 0.5)
        x -= 1;
    while (point.x - x > 0.5)
        x += 1;
    return wrapUnit(std::clamp(x, lower, upper));
}

// Selects the moved point as well. A locked point ignores x and moves only vertically, and an
// unknown id changes nothing.
void ResolveCurvesViewModel::movePoint(const std::string& id, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    ChangeScope scope(*this);
    CurveState state = activeState();
    const auto found =
        std::find_if(state.points.begin(), state.points.end(), [&](const Point& p) { return p.id == id; });
    if (found == state.points.end())
        return;
    const std::size_t index = static_cast<std::size_t>(found - state.points.begin());
    double newX = found->x;
    if (!found->locksHorizontalPosition) {
        if (curves::isHueKind(m_activeCurve)) {
            newX = constrainedHueX(state, index, x);
        } else {
            // Between the neighbours in x order, a minimum gap away from each.
            double lower = 0;
            double upper = 1;
            for (std::size_t i = 0; i < state.points.size(); ++i) {
                if (i == index)
                    continue;
                const double other = state.points[i].x;
                // Points at the same x are ordered by their index, so each still counts as a
                // neighbour on one definite side.
                const bool before = other < found->x || (other == found->x && i < index);
                if (before)
                    lower = std::max(lower, other + minimumGap());
                else
                    upper = std::min(upper, other - minimumGap());
            }
            // Without room between the neighbours x stays, but the new y below still applies.
            if (lower <= upper)
                newX = std::min(std::max(x, lower), upper);
        }
    }
    found->x = newX;
    found->y = std::clamp(y, 0.0, 1.0);
    commit(std::move(state), id);
}

// Handles are stored as offsets from their point. The limits keep the trailing dx positive and the
// leading dx negative, so neither handle can pass to the other side of its point.
void ResolveCurvesViewModel::moveHandle(curves::HandleSide side, const std::string& pointID, double x,
                                        double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    ChangeScope scope(*this);
    CurveState state = activeState();
    const auto found = std::find_if(state.points.begin(), state.points.end(),
                                    [&](const Point& p) { return p.id == pointID; });
    if (found == state.points.end())
        return;
    const double dy = std::clamp(y - found->y, -curves::handleMaximumDy, curves::handleMaximumDy);
    if (side == curves::HandleSide::trailing)
        found->trailingHandle = {std::clamp(x - found->x, curves::handleMinimumDx, curves::handleMaximumDx),
                                 dy};
    else
        found->leadingHandle = {std::clamp(x - found->x, -curves::handleMaximumDx, -curves::handleMinimumDx),
                                dy};
    state.selectedPointID = pointID;
    setState(std::move(state), m_activeCurve);
}

// Handles already set on the remaining points are kept, and the selection is cleared only if it
// was on the deleted point.
void ResolveCurvesViewModel::deletePoint(const std::string& id) {
    ChangeScope scope(*this);
    CurveState state = activeState();
    const auto found =
        std::find_if(state.points.begin(), state.points.end(), [&](const Point& p) { return p.id == id; });
    if (found == state.points.end() || found->locksHorizontalPosition)
        return;
    std::erase_if(state.points, [&](const Point& p) { return p.id == id; });
    if (state.selectedPointID == id)
        state.selectedPointID.reset();
    setState(std::move(state), m_activeCurve);
}

// Gives points without handles a smooth tangent parallel to the line between their neighbours. A
// curve with fewer than two points has no such line and is left alone.
void ResolveCurvesViewModel::applyAutomaticHandles(CurveKind kind) {
    ChangeScope scope(*this);
    const auto found = m_curves.find(kind);
    CurveState state = found != m_curves.end() ? found->second : curves::defaultState(kind);
    if (state.points.size() < 2)
        return;
    sortByX(state.points);
    const std::vector<Point> original = state.points;
    const std::size_t n = original.size();
    const bool hue = curves::isHueKind(kind);
    for (std::size_t i = 0; i < n; ++i) {
        Point& point = state.points[i];
        // One non-empty handle is enough to leave the point alone, so a dragged handle isn't
        // overwritten. Handles filled in earlier are kept too when the point moves later.
        if (!(point.leadingHandle == curves::Handle{}) || !(point.trailingHandle == curves::Handle{}))
            continue;
        std::optional<curves::Handle> previous;
        std::optional<curves::Handle> next;
        // On hue curves the first and last points are neighbours across the seam, one turn away.
        // On the other kinds the end points lack a neighbour and get no handles.
        if (i > 0)
            previous = curves::Handle{original[i - 1].x, original[i - 1].y};
        else if (hue)
            previous = curves::Handle{original[n - 1].x - 1, original[n - 1].y};
        if (i + 1 < n)
            next = curves::Handle{original[i + 1].x, original[i + 1].y};
        else if (hue)
            next = curves::Handle{original[0].x + 1, original[0].y};
        if (!previous || !next)
            continue;
        // With neighbours at (0.2, 0.4) and (0.8, 0.7) the slope is 0.3 / 0.6 = 0.5. A point at x
        // 0.5 then gets the offsets (-0.1, -0.05) and (0.1, 0.05), a third of the way to each
        // side, before the clamp on dy. The floor prevents a division by zero when the neighbours
        // share an x.
        const double slope =
            (next->y - previous->y) / std::max(next->x - previous->x, curves::automaticHandleSlopeFloor);
        const double before = point.x - previous->x;
        const double after = next->x - point.x;
        point.leadingHandle = {-before / 3, std::clamp(-slope * before / 3, -curves::automaticHandleClamp,
                                                       curves::automaticHandleClamp)};
        point.trailingHandle = {after / 3, std::clamp(slope * after / 3, -curves::automaticHandleClamp,
                                                      curves::automaticHandleClamp)};
    }
    Curves updated = m_curves;
    // The points are stored in sorted order, so an index taken before this call may no longer fit;
    // ids do.
    updated[kind] = std::move(state);
    assignCurves(std::move(updated));
}

std::vector<CurveRun> ResolveCurvesViewModel::curvePaths(const std::vector<Point>& points, CurveKind kind,
                                                         bool bezierEnabled, double width, double height) {
    // Written as a negation so that a NaN size is caught along with zero and negative ones.
    if (!(width > 0) || !(height > 0))
        return {};
    std::vector<CurveRun> paths = ResolveCurvesSampler::runs(points, kind, bezierEnabled);
    // Scales the unit samples to the graph and flips y, as it grows downwards on screen: at height
    // 200 a y of 1 goes to 0 and 0.25 to 150.
    for (CurveRun& path : paths)
        for (CurveSample& sample : path)
            sample = {width * sample.x, height * (1 - sample.y)};
    return paths;
}

} // namespace velisto
