#pragma once

// The colour separation panel's rules, apart from its views: the three
// tabs, the complementary colour's angle, swatch and inverse pick, and the
// editing of one `colorSeparation` record. Plain C++, main thread only.

#include "GradingTools/Values/ColorSeparationSlice.h"
#include "TuCommon/Binding.h"
#include "TuCommon/Subject.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

enum class ColorSeparationFilterSection { target, masks, output };
inline constexpr std::array kColorSeparationSections{ColorSeparationFilterSection::target,
                                                     ColorSeparationFilterSection::masks,
                                                     ColorSeparationFilterSection::output};

std::string_view rawValue(ColorSeparationFilterSection section);
std::optional<ColorSeparationFilterSection> colorSeparationSection(std::string_view raw);
// "Target", "Masks", "Output", localised.
std::string colorSeparationSectionTitle(ColorSeparationFilterSection section);

// One process-wide subject: the auto edit turns every shown panel to a tab.
PassthroughSubject<ColorSeparationFilterSection>& colorSeparationSectionSubject();

// The hue (0...360) the complementary slider points at: the opposite of the
// target hue, turned 30 degrees towards lower hues per step of `shift`.
double complementaryAngle(double targetHue, double shift);
// The colour the swatch shows, which is also the one the picker opens on: a
// stored colour unless it is (nearly) white while the slider is moved, else
// the pure hue of the complementary angle.
RGB complementarySwatchColor(const payload::ColorSeparation& value);
// A colour picked for the complementary: stored, and the slider set so that
// its angle points at the colour's hue, in proportion to its saturation
// (not clamped to the slider's bounds); (nearly) white resets the slider.
payload::ColorSeparation withPickedComplementary(payload::ColorSeparation value, const RGB& colour);
// The slider at its default and no stored colour.
payload::ColorSeparation withComplementaryReset(payload::ColorSeparation value);

// The editing of one record and the panel's own state. Writes go through
// copies of the binding and reporter (a write may renew them).
class ColorSeparationEditor {
public:
    ColorSeparationEditor(Binding<payload::ColorSeparation> value, std::function<void(bool)> onEdit);
    void setBindings(Binding<payload::ColorSeparation> value, std::function<void(bool)> onEdit);

    ColorSeparationFilterSection section() const { return m_section; }
    // A tab tap; true when the shown tab changed.
    bool selectSection(ColorSeparationFilterSection section);
    // From the section subject: target and masks switch the tab, output
    // leaves it (the auto edit never sends it); writes nothing.
    bool receiveSection(ColorSeparationFilterSection section);

    bool isPickerPresented() const { return m_pickerPresented; }
    const RGB& pickerColor() const { return m_pickerColor; }
    // Opens the popover on the swatch's colour; writes and reports nothing.
    void openPicker();
    // A tap outside the popover.
    void closePicker() { m_pickerPresented = false; }
    // A colour from the picker's own drag (its drag reports the edit).
    void pick(const RGB& colour);
    // The Reset button: one write, the popover closed, one finished report.
    void resetComplementary();
    // The user's own toggle of the colour wash switch: one write, one
    // finished report. Changes from outside (undo, redo, presets) report
    // nothing on purpose: they bring their own undo step, and a finished
    // report would record a second step of the same values (without the
    // preset's id), so the next undo would seem to do nothing.
    void setColorWash(bool on);

private:
    void write(const payload::ColorSeparation& value, std::optional<bool> report);

    Binding<payload::ColorSeparation> m_value;
    std::function<void(bool)> m_onEdit;
    ColorSeparationFilterSection m_section = ColorSeparationFilterSection::target;
    bool m_pickerPresented = false;
    RGB m_pickerColor{1, 1, 1};
};

} // namespace velisto
