/*
 * Walks a colour separation filter from its current values to a target look, one scripted step at
 * a time. animateColorSeparation picks the sliders of each step whose target is not the default,
 * shows the matching section and display, and hands the move to applyColorSeparationStep. It
 * remembers what it moved, and finish then writes the rest in one go. The working store is the
 * only state the helpers share: each one reads the record, changes it, writes it back and
 * refreshes the preview.
 */
#include "Features/DebugViews/AutoEdit/Walk/ColorSeparationWalk.h"

#include "Features/DebugViews/AutoEdit/Walk/RevealSweep.h"
#include "GradingTools/Values/Interpolation.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <array>

namespace velisto {

namespace {

using CS = payload::ColorSeparation;

// finish loops over this table, so a slider left out of it would keep its old value unless a step
// walks it. separationMethod is listed here but is in no step, which means finish is what brings
// it to the target.
constexpr std::array<ColorSeparationSlider, 8> kSliders{
    &CS::strength,           &CS::targetHue,     &CS::targetSaturation, &CS::complementaryHue,
    &CS::highSaturationMask, &CS::luminanceMask, &CS::preserveNeutrals, &CS::separationMethod};

FilterBinding workingBinding(AutoEditHost& host) {
    return EditorFilters::binding(EditorFilterTypes::colorSeparation,
                                  host.renderController().currentFilters());
}

bool contains(const std::vector<ColorSeparationSlider>& sliders, ColorSeparationSlider slider) {
    return std::find(sliders.begin(), sliders.end(), slider) != sliders.end();
}

// The working store's value with every slider not walked at its target
// (ids kept), the colour wash as in the target and the mask off; one write.
void finish(LiveAutoEditRunner& runner, const CS& target, const std::vector<ColorSeparationSlider>& walked) {
    // One binding serves both the read and the write, so the record goes back to the store it came
    // from even though the selection may change between calls.
    const FilterBinding binding = workingBinding(runner.host());
    FilterSliderConfig record = binding.get();
    CS* value = record.value.get<CS>();
    if (!value)
        return;
    for (ColorSeparationSlider slider : kSliders) {
        // Sliders already walked are skipped because their step has put them at the target. For
        // example, if strength and luminanceMask were walked, the other six sliders are set here.
        if (!contains(walked, slider))
            value->*slider = interpolated(value->*slider, target.*slider, 1.0);
    }
    value->colorWash = target.colorWash;
    value->displayMode = ColorSeparationDisplayMode::maskOff;
    binding.set(record);
    runner.refreshAutoEditPreview();
}

} // namespace

std::vector<ColorSeparationStep> colorSeparationSteps() {
    using Mode = ColorSeparationDisplayMode;
    using Section = ColorSeparationFilterSection;
    return {
        {Section::target, Mode::targetColor, {&CS::targetHue, &CS::targetSaturation}},
        {Section::target, Mode::maskOff, {&CS::strength, &CS::complementaryHue}},
        {Section::masks, Mode::saturationMask, {&CS::highSaturationMask}},
        {Section::masks, Mode::luminanceMask, {&CS::luminanceMask}},
        {Section::masks, Mode::maskOff, {&CS::preserveNeutrals}},
    };
}

std::span<const ColorSeparationSlider> colorSeparationSliders() {
    return kSliders;
}

void setColorSeparationDisplayMode(LiveAutoEditRunner& runner, ColorSeparationDisplayMode mode) {
    const FilterBinding binding = workingBinding(runner.host());
    FilterSliderConfig record = binding.get();
    CS* value = record.value.get<CS>();
    // Without this check, a step that keeps the current display would still write the record and
    // refresh the preview for nothing.
    if (!value || value->displayMode == mode)
        return;
    value->displayMode = mode;
    binding.set(record);
    runner.refreshAutoEditPreview();
}

MainTask<> applyColorSeparationStep(LiveAutoEditRunner& runner, std::vector<ColorSeparationSlider> sliders,
                                    payload::ColorSeparation target, ColorSeparationDisplayMode displayMode,
                                    AutoEditWalkOptions options, double holdDuration,
                                    double animationDuration) {
    // The animated path needs neither hold nor sweep, since the moving sliders already show the
    // change; holdDuration is unused here.
    if (options.showSliders) {
        co_await runner.animateColorSeparationSliders(std::move(sliders), std::move(target),
                                                      animationDuration);
        co_return;
    }
    // A duration of 0 sets the sliders at once, so the hold or the sweep below is what gives the
    // viewer time to see the result.
    co_await runner.applyColorSeparationSliders(std::move(sliders), std::move(target), 0);
    if (displayMode != ColorSeparationDisplayMode::maskOff) {
        runner.refreshAutoEditPreview();
        co_await sleepSeconds(holdDuration);
    } else {
        co_await sweepInCurrentGrade(runner, holdDuration, true);
    }
}

MainTask<> LiveAutoEditRunner::animateColorSeparation(std::shared_ptr<const EditorFilters> target,
                                                      AutoEditWalkOptions options, double holdDuration,
                                                      double animationDuration) {
    // goal points into this local copy, which lives in the coroutine frame, so it stays valid
    // across the awaits below.
    const EditorFilterValue targetRecord = target->config(EditorFilterTypes::colorSeparation).value;
    const CS* goal = targetRecord.get<CS>();
    if (!goal)
        co_return;
    std::vector<ColorSeparationSlider> walked;
    // Loops over awaits use named ranges: g++ 12 mishandles temporaries in coroutines.
    const std::vector<ColorSeparationStep> steps = colorSeparationSteps();
    for (const ColorSeparationStep& step : steps) {
        std::vector<ColorSeparationSlider> moved;
        for (ColorSeparationSlider slider : step.sliders) {
            // The test looks at the target alone, not at its difference from the working value. A
            // slider that is changed now but default in the target is therefore not walked; finish
            // resets it.
            if (!(goal->*slider).isDefault())
                moved.push_back(slider);
        }
        // A step with nothing to move shows no section, changes no display and adds no pause.
        if (moved.empty())
            continue;
        VELISTO_LOG_INFO("Auto Edit: Animating color separation, display ", title(step.displayMode));
        host().showColorSeparationSection(step.section);
        setColorSeparationDisplayMode(*this, step.displayMode);
        co_await sleepSeconds(0.4);
        // moved is passed as a copy because it is still needed for the walked list afterwards.
        co_await applyColorSeparationStep(*this, moved, *goal, step.displayMode, options, holdDuration,
                                          animationDuration);
        walked.insert(walked.end(), moved.begin(), moved.end());
        co_await sleepSeconds(animationDuration);
    }
    // Runs even when no step had anything to move, so a target with only a colour wash or a
    // separation method still arrives, and the mask display always ends switched off.
    finish(*this, *goal, walked);
}

} // namespace velisto
