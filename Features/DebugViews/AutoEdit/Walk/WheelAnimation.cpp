/*
 * Moves the colour grade and primaries wheels panels towards a target by bringing a control into
 * view, selecting it, then animating it or setting it and sweeping the result in. A colour grade
 * call handles exactly one component, chosen by the caller. A primaries call goes through all
 * modified wheels itself, keeps a list of the sliders it moved, and finishes with one extra move
 * for changed sliders that no wheel covered. Both take a local copy of the target record first,
 * because they pause many times while using it.
 */
#include "Features/DebugViews/AutoEdit/Walk/WheelAnimation.h"

#include "Features/DebugViews/AutoEdit/Walk/RevealSweep.h"
#include "GradingTools/Values/RawValueTable.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <array>
#include <vector>

namespace velisto {

namespace {

using CG = payload::ColorGrading;
using PW = payload::PrimariesWheels;

constexpr std::array<ColorGradeSlider, 4> kComponents{&CG::shadowColor, &CG::midtoneColor,
                                                      &CG::highlightColor, &CG::globalColor};

// The second pass of animatePrimariesWheels searches this table for leftovers, so a slider missing
// here and belonging to no wheel would never be walked.
constexpr std::array<PrimariesSlider, 16> kPrimariesSliders{
    &PW::liftR,      &PW::liftG,       &PW::liftB,      &PW::gammaR,  &PW::gammaG,  &PW::gammaB,
    &PW::gainR,      &PW::gainG,       &PW::gainB,      &PW::offsetR, &PW::offsetG, &PW::offsetB,
    &PW::masterLift, &PW::masterGamma, &PW::masterGain, &PW::lumMix};

// Moves the listed primaries sliders: animated, or at once and swept in.
MainTask<> movePrimaries(LiveAutoEditRunner& runner, std::vector<PrimariesSlider> sliders, PW target,
                         bool showSliders, double holdDuration, double animationDuration) {
    if (showSliders) {
        co_await runner.animatePrimariesWheelsSliders(std::move(sliders), std::move(target),
                                                      animationDuration);
    } else {
        // Set with duration 0; the sweep that follows renders the store, so it has to come after
        // this write.
        co_await runner.applyPrimariesWheelsSliders(std::move(sliders), std::move(target), 0);
        co_await sweepInCurrentGrade(runner, holdDuration, true);
    }
}

} // namespace

std::span<const ColorGradeSlider> colorGradeComponents() {
    return kComponents;
}

std::span<const PrimariesSlider> primariesWheelsSliders() {
    return kPrimariesSliders;
}

MainTask<> LiveAutoEditRunner::animateColorGradeComponent(SliderKeyPath<payload::ColorGrading> component,
                                                          std::shared_ptr<const EditorFilters> target,
                                                          bool showSliders, double holdDuration,
                                                          double animationDuration) {
    const EditorFilterValue record = target->config(EditorFilterTypes::colorGrade).value;
    const CG* grade = record.get<CG>();
    if (!grade)
        co_return;
    // The whole slider config is copied, since its type names the wheel and its value is the goal
    // of the move.
    const SliderConfig goal = grade->*component;
    const std::string raw(rawValue(goal.type));
    VELISTO_LOG_INFO("Auto Edit: Animating color grade component ", raw);
    // With showSliders off this returns at once, but the selection, the scroll to the component
    // and the 0.5 s pause below still take place.
    co_await scrollToTool(EditorFilterTypes::colorGrade, SliderGroup::colorGrade, showSliders);
    // The component's raw type name is the id for both the selection and the scroll.
    host().appendSelectedColorGradeID(raw);
    host().scrollToFilter(raw);
    co_await sleepSeconds(0.5);
    if (showSliders) {
        co_await animateColorGradeSlider(component, goal, animationDuration);
    } else {
        co_await applyColorGradeSlider(component, goal, 0);
        co_await sweepInCurrentGrade(*this, holdDuration, true);
    }
    co_await sleepSeconds(animationDuration);
}

MainTask<> LiveAutoEditRunner::animatePrimariesWheels(std::shared_ptr<const EditorFilters> target,
                                                      bool showSliders, double holdDuration,
                                                      double animationDuration) {
    // goal points into this local record, which must therefore live until the last await.
    const EditorFilterValue record = target->config(EditorFilterTypes::primariesWheels).value;
    const PW* goal = record.get<PW>();
    if (!goal)
        co_return;
    std::vector<PrimariesSlider> walked;
    for (const PrimariesWheelKind wheel : kPrimariesWheelKinds) {
        // An unmodified wheel costs no time: it is neither shown nor followed by a pause.
        if (!isModified(*goal, wheel))
            continue;
        VELISTO_LOG_INFO("Auto Edit: Animating primaries wheel ", rawValue(wheel));
        co_await scrollToTool(EditorFilterTypes::primariesWheels, SliderGroup::primariesWheels, showSliders);
        co_await sleepSeconds(0.3);
        // Selected even with showSliders off, so the panel shows the wheel whose change is being
        // swept in.
        host().showPrimariesWheel(wheel);
        co_await sleepSeconds(0.4);
        // All channels of the wheel move together, including those whose target is the default,
        // and all of them then count as walked.
        const std::vector<PrimariesSlider> sliders = channelKeyPaths(wheel);
        co_await movePrimaries(*this, sliders, *goal, showSliders, holdDuration, animationDuration);
        walked.insert(walked.end(), sliders.begin(), sliders.end());
        co_await sleepSeconds(animationDuration);
    }
    // Collects what the wheels left over. If lumMix is the only changed slider and no wheel is
    // modified, walked is empty and rest holds just lumMix.
    std::vector<PrimariesSlider> rest;
    for (PrimariesSlider slider : kPrimariesSliders) {
        // A leftover slider whose target is the default is not moved here even if the working
        // store has it changed; setUnwalkedRecords brings such values in after the walk.
        if (std::find(walked.begin(), walked.end(), slider) == walked.end() && !(goal->*slider).isDefault())
            rest.push_back(slider);
    }
    // Ends without the extra move and its closing pause when the wheels covered everything.
    if (rest.empty())
        co_return;
    co_await movePrimaries(*this, std::move(rest), *goal, showSliders, holdDuration, animationDuration);
    co_await sleepSeconds(animationDuration);
}

} // namespace velisto
