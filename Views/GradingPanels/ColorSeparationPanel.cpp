#include "Views/GradingPanels/ColorSeparationPanel.h"

#include "TuCommon/Localization.h"

#include <cmath>

namespace velisto {
namespace {

// Into 0...360 (a remainder that keeps the dividend's sign, then + 360).
double wrapDegrees(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360 : r;
}

} // namespace

std::string_view rawValue(ColorSeparationFilterSection section) {
    switch (section) {
    case ColorSeparationFilterSection::target:
        return "target";
    case ColorSeparationFilterSection::masks:
        return "masks";
    case ColorSeparationFilterSection::output:
        return "output";
    }
    return "target";
}

std::optional<ColorSeparationFilterSection> colorSeparationSection(std::string_view raw) {
    for (const ColorSeparationFilterSection section : kColorSeparationSections)
        if (rawValue(section) == raw)
            return section;
    return std::nullopt;
}

std::string colorSeparationSectionTitle(ColorSeparationFilterSection section) {
    switch (section) {
    case ColorSeparationFilterSection::target:
        return localized("Target");
    case ColorSeparationFilterSection::masks:
        return localized("Masks");
    case ColorSeparationFilterSection::output:
        return localized("Output");
    }
    return {};
}

PassthroughSubject<ColorSeparationFilterSection>& colorSeparationSectionSubject() {
    static PassthroughSubject<ColorSeparationFilterSection> subject;
    return subject;
}

double complementaryAngle(double targetHue, double shift) {
    return wrapDegrees(targetHue + 180 - 30 * shift);
}

RGB complementarySwatchColor(const payload::ColorSeparation& value) {
    const SliderConfig& slider = value.complementaryHue;
    if (slider.colorValue && (!slider.colorValue->isNearlyWhite() || slider.isAtDefaultValue()))
        return *slider.colorValue;
    return HSV{complementaryAngle(value.targetHue.currentValue, slider.currentValue), 1, 1}.toRGB();
}

payload::ColorSeparation withPickedComplementary(payload::ColorSeparation value, const RGB& colour) {
    SliderConfig& slider = value.complementaryHue;
    slider.colorValue = colour;
    if (colour.isNearlyWhite()) {
        slider.currentValue = slider.defaultValue;
        return value;
    }
    const double opposite = wrapDegrees(value.targetHue.currentValue + 180);
    const HSV hsv = colour.toHSV();
    double d = opposite - wrapDegrees(hsv.h);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    slider.currentValue = hsv.s * d / 30;
    return value;
}

payload::ColorSeparation withComplementaryReset(payload::ColorSeparation value) {
    value.complementaryHue.currentValue = value.complementaryHue.defaultValue;
    value.complementaryHue.colorValue.reset();
    return value;
}

// ---- Editor ----------------------------------------------------------------------

ColorSeparationEditor::ColorSeparationEditor(Binding<payload::ColorSeparation> value,
                                             std::function<void(bool)> onEdit)
    : m_value(std::move(value)), m_onEdit(std::move(onEdit)) {}

void ColorSeparationEditor::setBindings(Binding<payload::ColorSeparation> value,
                                        std::function<void(bool)> onEdit) {
    m_value = std::move(value);
    m_onEdit = std::move(onEdit);
}

bool ColorSeparationEditor::selectSection(ColorSeparationFilterSection section) {
    if (m_section == section)
        return false;
    m_section = section;
    return true;
}

bool ColorSeparationEditor::receiveSection(ColorSeparationFilterSection section) {
    return section != ColorSeparationFilterSection::output && selectSection(section);
}

void ColorSeparationEditor::write(const payload::ColorSeparation& value, std::optional<bool> report) {
    const auto binding = m_value;
    const auto onEdit = m_onEdit;
    binding.set(value);
    if (report && onEdit)
        onEdit(*report);
}

void ColorSeparationEditor::openPicker() {
    m_pickerColor = complementarySwatchColor(m_value.get());
    m_pickerPresented = true;
}

void ColorSeparationEditor::pick(const RGB& colour) {
    m_pickerColor = colour;
    write(withPickedComplementary(m_value.get(), colour), std::nullopt);
}

void ColorSeparationEditor::resetComplementary() {
    m_pickerColor = RGB{1, 1, 1};
    m_pickerPresented = false;
    write(withComplementaryReset(m_value.get()), false);
}

void ColorSeparationEditor::setColorWash(bool on) {
    payload::ColorSeparation value = m_value.get();
    if (value.colorWash == on)
        return;
    value.colorWash = on;
    write(value, false);
}

} // namespace velisto
