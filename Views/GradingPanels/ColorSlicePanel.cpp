#include "Views/GradingPanels/ColorSlicePanel.h"

#include "GradingTools/Kernels/ColorSliceFilter.h"
#include "TuCommon/Localization.h"

#include <cmath>
#include <numbers>

namespace velisto {
namespace {

double wrapDegrees(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360 : r;
}

ColorSliceFilter::Slice filterSlice(ColorSliceSliceKind slice) {
    return static_cast<ColorSliceFilter::Slice>(static_cast<int>(slice));
}

SliceColour hueColour(double degrees, double saturation, double brightness, double opacity = 1) {
    return {wrapDegrees(degrees) / 360, saturation, brightness, opacity};
}

double cosSquared(double x) {
    const double c = std::cos(x);
    return c * c;
}

} // namespace

std::string colorSliceSectionTitle(ColorSliceSection section) {
    return localized(section == ColorSliceSection::slices ? "Slices" : "Global");
}

std::string colorSliceTitle(ColorSliceSliceKind slice) {
    return localized(ColorSliceFilter::title(filterSlice(slice)));
}

double colorSliceBaseHue(ColorSliceSliceKind slice) {
    return ColorSliceFilter::baseHue(filterSlice(slice));
}

SliceColour colorSliceBaseColour(ColorSliceSliceKind slice) {
    return hueColour(colorSliceBaseHue(slice), 0.85, 1);
}

std::array<float, 7> resolvedSliceCentres(const payload::ColorSlice& value) {
    std::vector<float> shifts;
    shifts.reserve(value.slices.size());
    for (const auto& controls : value.slices)
        shifts.push_back(static_cast<float>(controls.centre.filterValue()));
    return ColorSliceFilter::sliceCentres(shifts);
}

std::array<SliceColour, 7> sliceHueRamp(double centre) {
    std::array<SliceColour, 7> ramp;
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = hueColour(centre + 90 - 30 * static_cast<double>(i), 0.85, 1);
    return ramp;
}

std::array<SliceColour, 3> sliceDensityTrack(ColorSliceSliceKind slice) {
    const double hue = colorSliceBaseHue(slice);
    return {hueColour(hue, 0.85, 1), hueColour(hue, 0.85, 0.62), hueColour(hue, 0.85, 0.24)};
}

std::array<SliceColour, 3> sliceSaturationTrack(ColorSliceSliceKind slice) {
    SliceColour base = colorSliceBaseColour(slice);
    SliceColour faded = base;
    faded.opacity = 0.75;
    // The platform's grey: sRGB 0.5 at half opacity.
    return {SliceColour{0, 0, 0.5, 0.5}, faded, base};
}

bool isSliceEdited(const payload::ColorSlice::Controls& controls) {
    return !controls.hue.isDefault() || !controls.density.isDefault() || !controls.saturation.isDefault() ||
           !controls.centre.isDefault();
}

std::optional<ColorSliceSliceKind> editedSliceSelection(const payload::ColorSlice& value,
                                                        ColorSliceSliceKind selected) {
    const auto index = static_cast<std::size_t>(selected);
    if (index >= value.slices.size() || isSliceEdited(value.slices[index]))
        return std::nullopt;
    for (const ColorSliceSliceKind slice : kColorSlices) {
        const auto i = static_cast<std::size_t>(slice);
        if (i < value.slices.size() && isSliceEdited(value.slices[i]))
            return slice == selected ? std::nullopt : std::optional(slice);
    }
    return std::nullopt;
}

std::vector<double> sliceHighlightOpacities(std::span<const float> centres,
                                            std::optional<std::size_t> selected) {
    if (centres.size() != 7 || !selected || *selected >= 7)
        return {};
    const std::size_t i = *selected;
    const double c = centres[i];
    const double p = centres[(i + 6) % 7];
    const double n = centres[(i + 1) % 7];
    const double dp = wrapDegrees(c - p);
    const double dn = wrapDegrees(n - c);
    constexpr double halfPi = std::numbers::pi / 2;
    std::vector<double> opacities(kSliceWheelStops);
    for (int k = 0; k < kSliceWheelStops; ++k) {
        const double h = 240 - 360 * (k / 120.0);
        const double forward = wrapDegrees(h - c);
        const double backward = wrapDegrees(c - h);
        double a = dn > forward && dn > 0 ? cosSquared(forward * halfPi / dn) : 0;
        if (dp > 0 && dp > backward)
            a = cosSquared(backward * halfPi / dp);
        opacities[static_cast<std::size_t>(k)] = 0.9 * a;
    }
    return opacities;
}

double sliceSpokeAngle(double centre) {
    return wrapDegrees(240 - centre);
}

// ---- Show Mask press -------------------------------------------------------------

void ShowMaskPress::touchDown(ViewPoint point) {
    m_start = point;
    if (m_pressing)
        return;
    m_pressing = true;
    if (m_onPressing)
        m_onPressing(true);
}

void ShowMaskPress::touchMoved(ViewPoint point) {
    if (m_pressing && std::hypot(point.x - m_start.x, point.y - m_start.y) > kMaximumDistance)
        end();
}

void ShowMaskPress::end() {
    if (!m_pressing)
        return;
    m_pressing = false;
    if (m_onPressing)
        m_onPressing(false);
}

// ---- Editor ----------------------------------------------------------------------

ColorSliceEditor::ColorSliceEditor(Binding<payload::ColorSlice> value, std::function<void(bool)> onEdit)
    : m_value(std::move(value)), m_onEdit(std::move(onEdit)) {}

void ColorSliceEditor::setBindings(Binding<payload::ColorSlice> value, std::function<void(bool)> onEdit) {
    m_value = std::move(value);
    m_onEdit = std::move(onEdit);
}

bool ColorSliceEditor::selectSection(ColorSliceSection section) {
    if (m_section == section)
        return false;
    m_section = section;
    return true;
}

bool ColorSliceEditor::selectSlice(ColorSliceSliceKind slice) {
    if (m_slice == slice)
        return false;
    m_slice = slice;
    return true;
}

bool ColorSliceEditor::appear() {
    const auto next = editedSliceSelection(m_value.get(), m_slice);
    return next && selectSlice(*next);
}

void ColorSliceEditor::setMaskPressed(bool pressing) {
    const auto binding = m_value;
    const auto onEdit = m_onEdit;
    payload::ColorSlice value = binding.get();
    const std::optional<ColorSliceSliceKind> target = pressing ? std::optional(m_slice) : std::nullopt;
    if (value.previewedSlice == target)
        return;
    value.previewedSlice = target;
    binding.set(value);
    if (onEdit)
        onEdit(pressing);
}

} // namespace velisto
