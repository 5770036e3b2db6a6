#include "Views/GradingPanels/PrimariesWheels.h"
#include "Platform/ImageCore/ColorSpace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velisto {
namespace {

using P = payload::PrimariesWheels;
using K = PrimariesWheelKind;

// The knob divisors are the drag scale times 0.9278 (x) and 0.7874 (y).
constexpr std::array<PrimariesWheelConstants, 4> kConstants{{
    {0.18556, 0.15748, 0.2, 0.0012, 0.0006, 0.0006, 2},
    {0.18556, 0.15748, 0.2, 0.0012, 0.0006, 0.0006, 2},
    {0.60307, 0.51181, 0.65, 0.004, 0.002, 0.002, 2},
    {18.556, 15.748, 20, 0.12, 0.06, 0.06, 1},
}};

constexpr double kR = kRec709Luma[0];
constexpr double kG = kRec709Luma[1];
constexpr double kB = kRec709Luma[2];

double clampedTo(const SliderConfig& record, double value) {
    return std::min(std::max(value, record.bounds.lower), record.bounds.upper);
}

std::array<double, 3> channelValues(const P& value, K kind) {
    const auto channels = primariesChannels(kind);
    return {(value.*channels[0]).currentValue, (value.*channels[1]).currentValue,
            (value.*channels[2]).currentValue};
}

// Writes R, G, B (clamped) into `value`.
void setChannels(P& value, K kind, const std::array<double, 3>& rgb) {
    const auto channels = primariesChannels(kind);
    for (std::size_t i = 0; i < 3; ++i)
        (value.*channels[i]).currentValue = clampedTo(value.*channels[i], rgb[i]);
}

P withWheelReset(P value, K kind) {
    for (const PrimariesRecord channel : primariesChannels(kind))
        (value.*channel).currentValue = (value.*channel).defaultValue;
    return value;
}

} // namespace

std::string_view rawValue(PrimariesWheelKind kind) {
    constexpr std::array<std::string_view, 4> names{"lift", "gamma", "gain", "offset"};
    return names[static_cast<std::size_t>(kind)];
}

std::optional<PrimariesWheelKind> primariesWheelKind(std::string_view raw) {
    for (const K kind : kPrimariesWheelKinds)
        if (rawValue(kind) == raw)
            return kind;
    return std::nullopt;
}

std::string primariesWheelTitle(PrimariesWheelKind kind) {
    constexpr std::array<AdjustmentType, 4> types{
        AdjustmentType::primariesLift, AdjustmentType::primariesGamma, AdjustmentType::primariesGain,
        AdjustmentType::primariesOffset};
    return title(types[static_cast<std::size_t>(kind)]);
}

const PrimariesWheelConstants& primariesWheelConstants(PrimariesWheelKind kind) {
    return kConstants[static_cast<std::size_t>(kind)];
}

std::array<PrimariesRecord, 3> primariesChannels(PrimariesWheelKind kind) {
    switch (kind) {
    case K::lift:
        return {&P::liftR, &P::liftG, &P::liftB};
    case K::gamma:
        return {&P::gammaR, &P::gammaG, &P::gammaB};
    case K::gain:
        return {&P::gainR, &P::gainG, &P::gainB};
    case K::offset:
        break;
    }
    return {&P::offsetR, &P::offsetG, &P::offsetB};
}

PrimariesRecord primariesMaster(PrimariesWheelKind kind) {
    switch (kind) {
    case K::lift:
        return &P::masterLift;
    case K::gamma:
        return &P::masterGamma;
    case K::gain:
        return &P::masterGain;
    case K::offset:
        break;
    }
    return nullptr;
}

std::vector<PrimariesRecord> channelKeyPaths(PrimariesWheelKind kind) {
    const auto channels = primariesChannels(kind);
    std::vector<PrimariesRecord> paths(channels.begin(), channels.end());
    if (const PrimariesRecord master = primariesMaster(kind))
        paths.push_back(master);
    return paths;
}

bool isModified(const payload::PrimariesWheels& value, PrimariesWheelKind kind) {
    return std::ranges::any_of(channelKeyPaths(kind),
                               [&](PrimariesRecord path) { return !(value.*path).isDefault(); });
}

KnobPosition knobPosition(const payload::PrimariesWheels& value, PrimariesWheelKind kind) {
    const auto channels = primariesChannels(kind);
    auto delta = [&](std::size_t i) {
        return (value.*channels[i]).currentValue - (value.*channels[i]).defaultValue;
    };
    const double dR = delta(0), dG = delta(1), dB = delta(2);
    const double luma = kR * dR + kG * dG + kB * dB;
    const PrimariesWheelConstants& k = primariesWheelConstants(kind);
    KnobPosition knob{(dB - luma) / k.knobDivisorX, -(dR - luma) / k.knobDivisorY};
    const double length = std::hypot(knob.x, knob.y);
    if (length > 1)
        knob = {knob.x / length, knob.y / length};
    return knob;
}

std::array<double, 3> wheelDragChannels(const std::array<double, 3>& start, double dx, double dy,
                                        PrimariesWheelKind kind) {
    const double k = primariesWheelConstants(kind).wheelDragScale;
    const double dRed = -0.7874 * k * dy;
    const double dBlue = 0.9278 * k * dx;
    return {start[0] + dRed, start[1] - (kR * dRed + kB * dBlue) / kG, start[2] + dBlue};
}

double masterDisplayValue(const payload::PrimariesWheels& value, PrimariesWheelKind kind) {
    if (const PrimariesRecord master = primariesMaster(kind))
        return (value.*master).currentValue;
    const auto rgb = channelValues(value, kind);
    return (rgb[0] + rgb[1] + rgb[2]) / 3;
}

double ringProgress(const payload::PrimariesWheels& value, PrimariesWheelKind kind) {
    const PrimariesRecord master = primariesMaster(kind);
    const ClosedRange bounds = (value.*(master ? master : &P::offsetR)).bounds;
    const double span = bounds.upper - bounds.lower;
    return span > 0 ? (masterDisplayValue(value, kind) - bounds.lower) / span : 0;
}

double dialPatternOffset(const payload::PrimariesWheels& value, PrimariesWheelKind kind) {
    const PrimariesRecord master = primariesMaster(kind);
    const double rest = (value.*(master ? master : &P::offsetR)).defaultValue;
    return (masterDisplayValue(value, kind) - rest) / primariesWheelConstants(kind).ringAndDialScale;
}

std::array<std::string, 4> fieldTexts(const payload::PrimariesWheels& value, PrimariesWheelKind kind) {
    const int decimals = primariesWheelConstants(kind).readoutDecimals;
    auto text = [decimals](double number) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
        return std::string(buffer);
    };
    const auto rgb = channelValues(value, kind);
    return {text(masterDisplayValue(value, kind)), text(rgb[0]), text(rgb[1]), text(rgb[2])};
}

PassthroughSubject<PrimariesWheelKind>& primariesWheelSubject() {
    static PassthroughSubject<PrimariesWheelKind> subject;
    return subject;
}

// ---- Editing ---------------------------------------------------------------

PrimariesWheelsEditor::PrimariesWheelsEditor(Binding<payload::PrimariesWheels> value,
                                             std::function<void(bool)> onEdit)
    : m_value(std::move(value)), m_onEdit(std::move(onEdit)) {}

void PrimariesWheelsEditor::setBindings(Binding<payload::PrimariesWheels> value,
                                        std::function<void(bool)> onEdit) {
    m_value = std::move(value);
    m_onEdit = std::move(onEdit);
}

bool PrimariesWheelsEditor::selectWheel(PrimariesWheelKind kind) {
    if (kind == m_selected)
        return false;
    m_selected = kind;
    if (!m_drags.empty()) {
        for (const auto& [control, drag] : m_drags)
            m_abandoned.insert(control);
        m_drags.clear();
        if (const auto onEdit = m_onEdit)
            onEdit(false);
    }
    return true;
}

void PrimariesWheelsEditor::write(const payload::PrimariesWheels& value, std::optional<bool> report) {
    // The write may make the owner renew the bindings: use copies.
    const auto binding = m_value;
    const auto onEdit = m_onEdit;
    binding.set(value);
    if (report && onEdit)
        onEdit(*report);
}

const std::vector<double>* PrimariesWheelsEditor::begin(Control control, ResolveWheelDragPhase phase,
                                                        const std::function<std::vector<double>()>& take) {
    if (m_abandoned.contains(control)) {
        if (phase == ResolveWheelDragPhase::ended)
            m_abandoned.erase(control);
        return nullptr;
    }
    if (phase == ResolveWheelDragPhase::ended) {
        m_drags.erase(control);
        if (const auto onEdit = m_onEdit)
            onEdit(false);
        return nullptr;
    }
    auto found = m_drags.find(control);
    if (found == m_drags.end())
        found = m_drags.emplace(control, Drag{m_selected, take()}).first;
    return &found->second.start;
}

void PrimariesWheelsEditor::wheelDrag(double dx, double dy, ResolveWheelDragPhase phase) {
    const K kind = m_selected;
    const std::vector<double>* start = begin(Control::wheel, phase, [&] {
        const auto rgb = channelValues(m_value.get(), kind);
        return std::vector<double>(rgb.begin(), rgb.end());
    });
    if (!start)
        return;
    P value = m_value.get();
    setChannels(value, kind, wheelDragChannels({(*start)[0], (*start)[1], (*start)[2]}, dx, dy, kind));
    write(value, true);
}

void PrimariesWheelsEditor::masterDrag(Control control, double distance, ResolveWheelDragPhase phase,
                                       double scale) {
    const K kind = m_selected;
    const PrimariesRecord master = primariesMaster(kind);
    const std::vector<double>* start = begin(control, phase, [&] {
        const P value = m_value.get();
        const auto rgb = channelValues(value, kind);
        std::vector<double> values(rgb.begin(), rgb.end());
        if (master)
            values.push_back((value.*master).currentValue);
        return values;
    });
    if (!start)
        return;
    const double delta = distance * (scale > 0 ? scale : primariesWheelConstants(kind).ringAndDialScale);
    P value = m_value.get();
    setChannels(value, kind, {(*start)[0] + delta, (*start)[1] + delta, (*start)[2] + delta});
    if (master && start->size() > 3)
        (value.*master).currentValue = clampedTo(value.*master, (*start)[3] + delta);
    write(value, true);
}

void PrimariesWheelsEditor::masterFieldDrag(double dx, ResolveWheelDragPhase phase) {
    const K kind = m_selected;
    const PrimariesRecord master = primariesMaster(kind);
    const double scale = primariesWheelConstants(kind).masterFieldScale;
    if (!master)
        return masterDrag(Control::masterField, dx, phase, scale);
    const std::vector<double>* start = begin(Control::masterField, phase, [&] {
        return std::vector<double>{(m_value.get().*master).currentValue};
    });
    if (!start)
        return;
    P value = m_value.get();
    (value.*master).currentValue = clampedTo(value.*master, (*start)[0] + dx * scale);
    write(value, true);
}

void PrimariesWheelsEditor::channelFieldDrag(int channel, double dx, ResolveWheelDragPhase phase) {
    if (channel < 0 || channel > 2)
        return;
    constexpr std::array<Control, 3> controls{Control::redField, Control::greenField, Control::blueField};
    const K kind = m_selected;
    const PrimariesRecord record = primariesChannels(kind)[static_cast<std::size_t>(channel)];
    const std::vector<double>* start = begin(controls[static_cast<std::size_t>(channel)], phase, [&] {
        return std::vector<double>{(m_value.get().*record).currentValue};
    });
    if (!start)
        return;
    P value = m_value.get();
    (value.*record).currentValue =
        clampedTo(value.*record, (*start)[0] + dx * primariesWheelConstants(kind).channelFieldScale);
    write(value, true);
}

void PrimariesWheelsEditor::wheelReset() {
    write(withWheelReset(m_value.get(), m_selected), false);
}

void PrimariesWheelsEditor::fullReset() {
    P value = withWheelReset(m_value.get(), m_selected);
    if (const PrimariesRecord master = primariesMaster(m_selected))
        (value.*master).currentValue = (value.*master).defaultValue;
    write(value, false);
}

} // namespace velisto
