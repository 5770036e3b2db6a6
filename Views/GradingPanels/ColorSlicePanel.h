#pragma once

// The colour slice panel's rules, apart from its views: the two tabs, the
// slice centres as the filter resolves them, the slider tracks, the slice
// wheel's highlight and spokes, the edited-slice selection, the "Show Mask"
// press and the editing of one `colorSlice` record. Plain C++, main thread
// only.

#include "GradingTools/Values/ColorSeparationSlice.h"
#include "TuCommon/Binding.h"
#include "TuCommon/ViewGeometry.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

using ColorSliceSliceKind = payload::ColorSlice::Slice;
inline constexpr std::array kColorSlices{ColorSliceSliceKind::red,    ColorSliceSliceKind::skin,
                                         ColorSliceSliceKind::yellow, ColorSliceSliceKind::green,
                                         ColorSliceSliceKind::cyan,   ColorSliceSliceKind::blue,
                                         ColorSliceSliceKind::magenta};

enum class ColorSliceSection { slices, global };
inline constexpr std::array kColorSliceSections{ColorSliceSection::slices, ColorSliceSection::global};
// "Slices", "Global", localised.
std::string colorSliceSectionTitle(ColorSliceSection section);

// "Red", "Skin", ... localised; the base hue in degrees (skin 20.141).
std::string colorSliceTitle(ColorSliceSliceKind slice);
double colorSliceBaseHue(ColorSliceSliceKind slice);

// Hue (0...1 of a turn), saturation, brightness and opacity of a drawn colour.
struct SliceColour {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    double opacity = 1;
    bool operator==(const SliceColour&) const = default;
};
// The slice's base colour: its base hue at saturation 0.85, brightness 1.
SliceColour colorSliceBaseColour(ColorSliceSliceKind slice);

// The seven centre hues (degrees, not wrapped) where the filter puts them
// for the record's centre sliders: the filter's own rule, so the wheel
// shows what the render does.
std::array<float, 7> resolvedSliceCentres(const payload::ColorSlice& value);

// The hue slider's track: the hues at 90, 60, 30, 0, -30, -60, -90 degrees
// from the slice's resolved centre.
std::array<SliceColour, 7> sliceHueRamp(double centre);
// The density track: the base hue at brightness 1, 0.62, 0.24.
std::array<SliceColour, 3> sliceDensityTrack(ColorSliceSliceKind slice);
// The saturation track: grey at half opacity, the base colour at 0.75, the
// base colour.
std::array<SliceColour, 3> sliceSaturationTrack(ColorSliceSliceKind slice);

// Any of the slice's four sliders off its default.
bool isSliceEdited(const payload::ColorSlice::Controls& controls);
// Where the panel's selection goes when it comes on screen: it stays on an
// edited slice; from an untouched one it moves to the first edited slice;
// none when it stays.
std::optional<ColorSliceSliceKind> editedSliceSelection(const payload::ColorSlice& value,
                                                        ColorSliceSliceKind selected);

// The slice wheel: its 121 gradient locations (k / 120).
inline constexpr int kSliceWheelStops = 121;
// The highlight's opacity at each of the 121 locations for the selected
// slice (0.9 at its centre, falling as cos² to its neighbours' centres);
// empty without a selection or with other than seven centres.
std::vector<double> sliceHighlightOpacities(std::span<const float> centres,
                                            std::optional<std::size_t> selected);
// The screen angle of a centre's spoke: clockwise from 3 o'clock, 0...360.
double sliceSpokeAngle(double centre);

// The "Show Mask" chip's press: pressing from touch-down until the touch
// lifts, is cancelled or moves more than 60 points away. Reports each change.
class ShowMaskPress {
public:
    static constexpr double kMaximumDistance = 60;
    explicit ShowMaskPress(std::function<void(bool pressing)> onPressing)
        : m_onPressing(std::move(onPressing)) {}

    void touchDown(ViewPoint point);
    void touchMoved(ViewPoint point);
    void touchUp() { end(); }
    void touchCancelled() { end(); }
    bool isPressing() const { return m_pressing; }

private:
    void end();

    std::function<void(bool)> m_onPressing;
    ViewPoint m_start;
    bool m_pressing = false;
};

// The editing of one record and the panel's own state. Writes go through
// copies of the binding and reporter (a write may renew them).
class ColorSliceEditor {
public:
    ColorSliceEditor(Binding<payload::ColorSlice> value, std::function<void(bool)> onEdit);
    void setBindings(Binding<payload::ColorSlice> value, std::function<void(bool)> onEdit);

    ColorSliceSection section() const { return m_section; }
    ColorSliceSliceKind selectedSlice() const { return m_slice; }
    // True when the shown tab or slice changed.
    bool selectSection(ColorSliceSection section);
    bool selectSlice(ColorSliceSliceKind slice);
    // The panel came on screen: the edited-slice selection.
    bool appear();

    // The "Show Mask" chip: a press shows the selected slice's mask, the
    // end of it none; each real change writes and reports the press state.
    void setMaskPressed(bool pressing);
    // The panel left the screen: a mask still shown is cleared, so neither
    // the preview nor an export keeps it.
    void disappear() { setMaskPressed(false); }

private:
    Binding<payload::ColorSlice> m_value;
    std::function<void(bool)> m_onEdit;
    ColorSliceSection m_section = ColorSliceSection::slices;
    ColorSliceSliceKind m_slice = ColorSliceSliceKind::red;
};

} // namespace velisto
