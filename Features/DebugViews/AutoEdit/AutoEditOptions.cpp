/*
 * Builds the option rows of each auto edit mode once at start-up and gives the sheet the functions
 * to show and change them. A row names a configuration field by member pointer, or holds a
 * picker's three functions, so the same row works on whichever configuration is passed in.
 * optionRows picks the list for a mode, isVisible and rowLabel decide what is shown, and the
 * stepper functions read and write the field. Several modes edit the same field under other labels
 * and ranges, so a value set in one mode turns up in another.
 */
#include "Features/DebugViews/AutoEdit/AutoEditOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace velisto {
namespace {

using C = Configuration;
using K = OptionControl;

// The member pointer is a template argument, not a capture. That lets the three lambdas convert to
// the plain function pointers a PickerBinding stores; a lambda capturing the member could not.
template <auto Member>
PickerBinding enumPicker() {
    using E = std::remove_cvref_t<decltype(std::declval<C>().*Member)>;
    return {[](const C&) {
                std::vector<std::string_view> titles;
                for (const E value : allCases<E>())
                    titles.push_back(displayTitle(value));
                return titles;
            },
            [](const C& c) { return static_cast<int>(caseIndex(c.*Member)); },
            [](C& c, int index) {
                const auto cases = allCases<E>();
                // An index outside the cases, such as -1 or the case count itself, leaves the
                // field as it was.
                if (index >= 0 && static_cast<std::size_t>(index) < cases.size())
                    c.*Member = cases[static_cast<std::size_t>(index)];
            }};
}

// The font pickers of the promo modes and of the carousel.
const PickerBinding promoFontPicker = enumPicker<&C::promoFontStyle>();

// Presents a bool as two segments: false is index 0, true is index 1, and setting an index other
// than 1 gives false.
const PickerBinding wipeStepsPicker = {[](const C&) {
                                           return std::vector<std::string_view>{"Per tool", "Per phase"};
                                       },
                                       [](const C& c) { return c.promoWipeUsesPhases ? 1 : 0; },
                                       [](C& c, int index) { c.promoWipeUsesPhases = index == 1; }};

// "Card" is offered only while the readout draws its values.
const PickerBinding layoutPicker = {
    [](const C& c) {
        // The titles may be one shorter than the case list, while get and set below still count
        // through all cases. Title and index agree for the remaining layouts only as long as card
        // is the last case.
        std::vector<std::string_view> titles;
        for (const auto value : allCases<CarouselLayoutStyle>())
            if (value != CarouselLayoutStyle::card || c.carouselReadout == CarouselReadoutStyle::drawn)
                titles.push_back(displayTitle(value));
        return titles;
    },
    enumPicker<&C::carouselLayout>().get, enumPicker<&C::carouselLayout>().set};

const PickerBinding readoutPicker = {enumPicker<&C::carouselReadout>().titles,
                                     enumPicker<&C::carouselReadout>().get, [](C& c, int index) {
                                         // The choice is stored first because the rule reads the
                                         // new readout. With the card layout showing, choosing
                                         // capturedUI stores it and then moves the layout to
                                         // stacked, so the layout picker isn't left on a choice it
                                         // no longer offers.
                                         enumPicker<&C::carouselReadout>().set(c, index);
                                         applyReadoutRule(c);
                                     }};

// This and videoCarousel are plain functions because a row keeps its visibility test as a function
// pointer.
bool textOverlaysOn(const C& c) {
    return c.showTextOverlays;
}
bool videoCarousel(const C& c) {
    return c.carouselOutput == CarouselOutputMode::video;
}

// Both labels belong to toggles of showEditedOnIPhoneBadge. The second drops the logo character
// but keeps the spaces on both sides of it, hence the double space.
constexpr std::string_view badgeWithLogo = "Show \xEF\xA3\xBF Edited on iPhone";
constexpr std::string_view badgeWithoutLogo = "Show  Edited on iPhone";

// Fills OptionRow by position, so reordering that struct's members breaks these helpers. It takes
// double fields only; the one int stepper, "Max slides: ", is written out as a row.
OptionRow stepper(std::string_view label, double C::*field, double minimum, double maximum, double step,
                  StepperFormat format = StepperFormat::seconds1) {
    return {K::stepper, label, field, minimum, maximum, step, format};
}
OptionRow toggle(std::string_view label, bool C::*field) {
    return {K::toggle, label, field};
}
OptionRow picker(std::string_view label, PickerBinding binding) {
    return {K::picker, label, binding};
}
// The field stays monostate, since a caption has no value to read or write.
OptionRow caption(std::string_view text) {
    return {K::caption, text};
}
// Works on its own copy of the row. The shared firstText can therefore depend on the overlays in
// the preset sequence and still be shown unconditionally in the slider walkthrough.
OptionRow whenOverlays(OptionRow row) {
    row.visible = textOverlaysOn;
    return row;
}
OptionRow whenVideo(OptionRow row) {
    row.visible = videoCarousel;
    return row;
}
// The lists below copy these shared rows and the pickers above while they are initialised, which
// happens in order of definition, so the shared ones must stay above their users.
const OptionRow firstText{K::firstTextField, "First Text", &C::firstText};
const OptionRow cornerText{K::cornerTextField, "Corner text", &C::promoBadgeText};

const std::vector<OptionRow> sliderWalkthroughRows = {
    firstText,
    toggle("Show Sliders", &C::showSliders),
    toggle("Walk Wheel Controls", &C::showColorGradeSliders),
    toggle("Replay Masks", &C::walkthroughMasks),
};

// Some of these rows depend on others: Readout limits what Layout offers, Slides sets the caption
// beneath it, and Output decides whether the three timing and loop rows for video appear.
const std::vector<OptionRow> carouselRows = {
    picker("Output", enumPicker<&C::carouselOutput>()),
    picker("Aspect", enumPicker<&C::carouselAspect>()),
    picker("Layout", layoutPicker),
    picker("Credit", enumPicker<&C::carouselBadge>()),
    picker("Type", enumPicker<&C::carouselFontStyle>()),
    picker("Readout", readoutPicker),
    picker("Slides", enumPicker<&C::carouselDetail>()),
    OptionRow{.control = K::caption,
              .dynamicLabel = [](const C& c) { return explanation(c.carouselDetail); }},
    firstText,
    OptionRow{K::textField, "Cover subtitle", &C::carouselSubtitle},
    OptionRow{K::textField, "Last slide text", &C::carouselOutroText},
    OptionRow{K::textField, "Handle (optional)", &C::carouselHandle},
    stepper("Media height: ", &C::carouselMediaFraction, 0.4, 0.85, 0.05, StepperFormat::percent),
    OptionRow{K::stepper, "Max slides: ", &C::carouselMaxSlides, 3, 20, 1, StepperFormat::count},
    OptionRow{.control = K::backgroundColorRow,
              .label = "Background",
              .field = &C::carouselBackgroundHex,
              .capitalises = true},
    toggle("Center text", &C::carouselCentersText),
    toggle("Show slide numbers", &C::carouselShowsIndex),
    whenVideo(stepper("Slide length: ", &C::carouselSlideDuration, 1.5, 10, 0.5)),
    whenVideo(stepper("Settings ramp: ", &C::carouselRampDuration, 0.3, 3, 0.1)),
    whenVideo(toggle("Loop back at the end", &C::carouselLoopBack)),
    toggle("Fake Log Start", &C::fakeLogStart),
};

const std::vector<OptionRow> presetSequenceRows = {
    stepper("Interval: ", &C::presetInterval, 0.5, 10.0, 0.5),
    toggle("Show Text Overlays", &C::showTextOverlays),
    whenOverlays(firstText),
    toggle("Show before/after slider after sequence", &C::showBeforeAfterAfterSequence),
    toggle("Play video at end", &C::playVideoAtEnd),
    toggle("Run slider walkthrough after sequence", &C::runSliderWalkthroughAfterSequence),
};

// Serves both phased modes, the screen recording and the render, so a row added here appears in
// both.
const std::vector<OptionRow> phasedRows = {
    stepper("Raw video time: ", &C::phasedVideoInitialDelay, 0.0, 10.0, 0.5),
    stepper("Phase wait: ", &C::phasedVideoPhaseDelay, 0.0, 5.0, 0.1),
    toggle("Show Text Overlays", &C::showTextOverlays),
    toggle(badgeWithLogo, &C::showEditedOnIPhoneBadge),
    toggle("Fake Log Start", &C::fakeLogStart),
};

const std::vector<OptionRow> staggeredRows = {
    OptionRow{
        .control = K::caption,
        .dynamicLabel = [](const C& c) -> std::string_view {
            // The lambda's explicit string_view return type is needed: the two literals would
            // otherwise make it return const char*, and it would no longer convert to the
            // dynamicLabel pointer type. Returning a view is fine because literals live as long as
            // the program.
            return c.staggeredExportSelectionMode == StaggeredExportSelectionMode::includeOnlySelected
                       ? "Exports two images from the current photo: first with only the selected tools "
                         "applied, then the full render."
                       : "Exports two images from the current photo: first with the selected tools "
                         "removed, then the full render.";
        }},
    picker("Selection Mode", enumPicker<&C::staggeredExportSelectionMode>()),
    OptionRow{K::toolsSection, "Tools"},
};

const std::vector<OptionRow> cinematicRows = {
    stepper("Raw hold: ", &C::promoRevealHold, 0.3, 6.0, 0.1),
    stepper("Sweep: ", &C::promoSweepDuration, 0.4, 4.0, 0.1),
    stepper("Graded hold: ", &C::promoGradedHold, 1.0, 15.0, 0.5),
    toggle("Show Text Overlays", &C::showTextOverlays),
    whenOverlays(firstText),
    toggle(badgeWithLogo, &C::showEditedOnIPhoneBadge),
    toggle("Fake Log Start", &C::fakeLogStart),
};

// Raw video time and Phase hold reuse the phased modes' two delay fields. The phased rows allow a
// raw time of 0, while this list starts at 0.3.
const std::vector<OptionRow> gradeBuildRows = {
    cornerText,
    picker("Type", promoFontPicker),
    stepper("Raw video time: ", &C::phasedVideoInitialDelay, 0.3, 10.0, 0.5),
    stepper("Phase ramp: ", &C::promoPhaseRamp, 0.2, 3.0, 0.1),
    stepper("Phase hold: ", &C::phasedVideoPhaseDelay, 0.0, 5.0, 0.1),
    toggle("End Before/After", &C::promoEndBeforeAfter),
    toggle("Show Text Overlays", &C::showTextOverlays),
    toggle(badgeWithLogo, &C::showEditedOnIPhoneBadge),
    toggle("Fake Log Start", &C::fakeLogStart),
};

// Transition moves in steps of 0.05, so it shows two decimals; with one, neighbouring steps could
// read the same.
const std::vector<OptionRow> lookReelRows = {
    stepper("Intro hold: ", &C::phasedVideoInitialDelay, 0.5, 6.0, 0.5),
    stepper("Look hold: ", &C::promoLookInterval, 1.0, 8.0, 0.1),
    stepper("Transition: ", &C::promoLookTransition, 0.2, 1.5, 0.05, StepperFormat::seconds2),
    toggle("End with before/after reveal", &C::promoEndBeforeAfter),
    toggle("Show Text Overlays", &C::showTextOverlays),
    toggle(badgeWithLogo, &C::showEditedOnIPhoneBadge),
    toggle("Fake Log Start", &C::fakeLogStart),
};

const std::vector<OptionRow> wipeRows = {
    cornerText,
    picker("Type", promoFontPicker),
    picker("Steps", wipeStepsPicker),
    stepper("Hold on original: ", &C::promoWipeHold, 0.3, 10.0, 0.1),
    stepper("Wipe: ", &C::promoSweepDuration, 0.3, 4.0, 0.1),
    stepper("Hold after each wipe: ", &C::promoWipeStepHold, 0.0, 5.0, 0.1),
    stepper("Play out: ", &C::promoGradedHold, 1.0, 15.0, 0.5),
    caption("The frame stays frozen through every tool wipe, the original wipes back, and the video starts "
            "playing on the FINAL wipe."),
    toggle("Show Text Overlays", &C::showTextOverlays),
    toggle(badgeWithoutLogo, &C::showEditedOnIPhoneBadge),
    toggle("Fake Log Start", &C::fakeLogStart),
};

// The rows keep views of both arguments rather than copies, so callers must pass text that
// outlives the lists, as the literals below do.
std::vector<OptionRow> gridRows(std::string_view lastHold, std::string_view captionText) {
    return {
        stepper("Intro hold: ", &C::phasedVideoInitialDelay, 0.5, 6.0, 0.5),
        stepper("Grid hold: ", &C::promoGridHold, 1.0, 10.0, 0.5),
        stepper("Cell stagger: ", &C::promoGridStagger, 0.1, 1.0, 0.05, StepperFormat::seconds2),
        stepper(lastHold, &C::promoGradedHold, 1.0, 15.0, 0.5),
        caption(captionText),
        toggle("Show Text Overlays", &C::showTextOverlays),
        toggle("Show Badge", &C::showEditedOnIPhoneBadge),
        toggle("Fake Log Start", &C::fakeLogStart),
    };
}
const std::vector<OptionRow> lookGridRows =
    gridRows("Winner hold: ", "Uses up to 4 selected presets. Last selection wins the frame.");
const std::vector<OptionRow> phaseGridRows =
    gridRows("Final hold: ", "Cells: log/original, CST + LUTs, color tone, film adjustments. The final grade "
                             "expands out of the film cell.");

// In mode declaration order.
const std::array<const std::vector<OptionRow>*, 12> rowsByMode = {
    &sliderWalkthroughRows, &carouselRows,   &presetSequenceRows, &phasedRows, &phasedRows,   &staggeredRows,
    &cinematicRows,         &gradeBuildRows, &lookReelRows,       &wipeRows,   &lookGridRows, &phaseGridRows,
};

} // namespace

// The list is found by position alone, so a mode moved or added in the enum needs the same change
// in rowsByMode. Indices 3 and 4, the two phased modes, lead to the same list. The vectors are
// never changed after start-up, which keeps the returned span valid.
std::span<const OptionRow> optionRows(AutoEditMode mode) {
    return *rowsByMode[caseIndex(mode)];
}

// A row without a test is always shown.
bool isVisible(const OptionRow& row, const Configuration& configuration) {
    return !row.visible || row.visible(configuration);
}

std::string rowLabel(const OptionRow& row, const Configuration& configuration) {
    // A dynamic label replaces the fixed one entirely, and the row's own label may then be empty.
    if (row.dynamicLabel)
        return std::string(row.dynamicLabel(configuration));
    if (row.control != OptionControl::stepper)
        return std::string(row.label);
    const double value = stepperValue(row, configuration);
    char text[64];
    // Examples with the default configuration: "Interval: 1.0s", "Transition: 0.35s", "Media
    // height: 65%" and "Max slides: 10".
    switch (row.format) {
    case StepperFormat::seconds1:
        std::snprintf(text, sizeof text, "%.1fs", value);
        break;
    case StepperFormat::seconds2:
        std::snprintf(text, sizeof text, "%.2fs", value);
        break;
    case StepperFormat::percent:
        // Truncated, as an integer percentage (1e-9 keeps 0.65 * 100 at 65).
        std::snprintf(text, sizeof text, "%lld%%", static_cast<long long>(value * 100.0 + 1e-9));
        break;
    case StepperFormat::count:
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        break;
    }
    return std::string(row.label) + text;
}

// Reads double and int fields alike, widening the int. In the double-star expressions, the first
// star belongs to the member access and the second dereferences the pointer that get_if returned.
double stepperValue(const OptionRow& row, const Configuration& configuration) {
    if (const auto* field = std::get_if<double C::*>(&row.field))
        return configuration.**field;
    if (const auto* field = std::get_if<int C::*>(&row.field))
        return configuration.**field;
    // Reached by rows bound to no number, such as toggles and captions.
    return 0;
}

void setStepperValue(const OptionRow& row, Configuration& configuration, double value) {
    // Clamping needs minimum <= maximum. It limits the value but doesn't round it to the step: for
    // Max slides 21 becomes 20, while 0.37 stays 0.37 for Transition.
    value = std::clamp(value, row.minimum, row.maximum);
    // An int field gets the nearest whole number, so 9.6 is stored as 10 where a plain cast would
    // give 9. Rows bound to another type are left untouched.
    if (const auto* field = std::get_if<double C::*>(&row.field))
        configuration.** field = value;
    else if (const auto* field = std::get_if<int C::*>(&row.field))
        configuration.** field = static_cast<int>(std::lround(value));
}

// Changes the layout and never the readout. Going back to the drawn readout offers card again but
// doesn't restore it.
void applyReadoutRule(Configuration& configuration) {
    if (configuration.carouselLayout == CarouselLayoutStyle::card &&
        configuration.carouselReadout == CarouselReadoutStyle::capturedUI)
        configuration.carouselLayout = CarouselLayoutStyle::stacked;
}

} // namespace velisto
