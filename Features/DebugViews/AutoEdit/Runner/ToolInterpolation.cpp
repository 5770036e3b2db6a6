// Moving some sliders of the structured tool values (colour separation,
// primaries wheels, one colour-grade slider) toward a target, at once or
// animated with the preview following.

#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"
#include "Features/DebugViews/AutoEdit/Runner/StepLoop.h"

#include "GradingTools/Values/Interpolation.h"

#include <cmath>

namespace velisto {

namespace {

// Picks between one direct write and runSteps. A duration under one step, such as 0.01 s, still
// counts as animated, but runSteps then makes a single write at fraction 1.
bool animates(double duration) {
    return std::isfinite(duration) && duration > 0;
}

} // namespace

// The list members: start and goal are fixed when the step begins, every
// write replaces the whole value, so unlisted sliders keep their start.
template <class T>
static MainTask<> moveSliderList(LiveAutoEditRunner& runner, EditorFilterTypes type,
                                 std::vector<SliderConfig T::*> keyPaths, T target, double duration,
                                 bool animate) {
    AutoEditHost& host = runner.host();
    // Resolved once, so the writes of this step keep going to the same filters even if the current
    // ones change while it is suspended.
    const FilterBinding binding = EditorFilters::binding(type, host.renderController().currentFilters());
    const FilterSliderConfig record = binding.get();
    const T* current = record.value.get<T>();
    // A record that holds another value type has no T to move; the step ends without a write or a
    // preview refresh.
    if (!current)
        co_return;
    const T start = *current;
    // Starting from a copy of start gives unlisted sliders the same value at both ends. With start
    // A 10, B 20, target A 50, B 90 and only A listed, the goal is A 50, B 20. An empty list
    // rewrites the start value.
    T goal = start;
    for (const auto keyPath : keyPaths)
        goal.*keyPath = target.*keyPath;
    const auto write = [&](double fraction) {
        // Built from the record read at the beginning, so changes made to this tool by others
        // during the animation are overwritten at the next write.
        FilterSliderConfig next = record;
        next.value = interpolated(start, goal, fraction);
        binding.set(next);
    };
    // The direct path refreshes the preview once through the host, while the animated path below
    // calls the runner's refreshAfterWrite after each write.
    if (!animates(duration)) {
        write(1.0);
        if (animate)
            host.refreshPreview(false);
        co_return;
    }
    // The callback refers to locals of this coroutine; awaiting here keeps them alive until the
    // last write.
    co_await runSteps(duration, [&](double fraction) {
        write(fraction);
        if (animate)
            runner.refreshAfterWrite();
    });
}

// The single slider members read the record again at every write, so other
// colour-grade sliders changed meanwhile survive.
static MainTask<> moveColorGradeSlider(LiveAutoEditRunner& runner,
                                       SliderConfig payload::ColorGrading::*keyPath, SliderConfig target,
                                       double duration, bool animate) {
    AutoEditHost& host = runner.host();
    const FilterBinding binding =
        EditorFilters::binding(EditorFilterTypes::colorGrade, host.renderController().currentFilters());
    const FilterSliderConfig record = binding.get();
    const payload::ColorGrading* current = record.value.get<payload::ColorGrading>();
    if (!current)
        co_return;
    // Only the start of the moved slider is fixed here. The record around it is not reused, and a
    // change made to this same slider during the step is replaced by the next write.
    const SliderConfig start = (*current).*keyPath;
    const auto write = [&](double fraction) {
        FilterSliderConfig latest = binding.get();
        // The value type can differ by the time of a later write. That write is then skipped, but
        // the loop goes on and tries again at the next fraction.
        payload::ColorGrading* grading = latest.value.get<payload::ColorGrading>();
        if (!grading)
            return;
        (*grading).*keyPath = interpolated(start, target, fraction);
        binding.set(latest);
    };
    // Same split as in moveSliderList: one write at the target and at most one refresh, with no
    // suspension.
    if (!animates(duration)) {
        write(1.0);
        if (animate)
            host.refreshPreview(false);
        co_return;
    }
    co_await runSteps(duration, [&](double fraction) {
        write(fraction);
        if (animate)
            runner.refreshAfterWrite();
    });
}

MainTask<>
LiveAutoEditRunner::applyColorSeparationSliders(std::vector<SliderKeyPath<payload::ColorSeparation>> keyPaths,
                                                payload::ColorSeparation target, double duration) {
    // This is a plain function, not a coroutine, so its parameters end when it returns.
    // moveSliderList takes the list and target by value, which moves them into its own frame. The
    // runner is passed by reference and must outlive the task.
    return moveSliderList(*this, EditorFilterTypes::colorSeparation, std::move(keyPaths), std::move(target),
                          duration, false);
}

MainTask<> LiveAutoEditRunner::animateColorSeparationSliders(
    std::vector<SliderKeyPath<payload::ColorSeparation>> keyPaths, payload::ColorSeparation target,
    double duration) {
    // The final true makes the preview follow the writes; the apply variant passes false and
    // leaves refreshing to its caller.
    return moveSliderList(*this, EditorFilterTypes::colorSeparation, std::move(keyPaths), std::move(target),
                          duration, true);
}

MainTask<>
LiveAutoEditRunner::applyPrimariesWheelsSliders(std::vector<SliderKeyPath<payload::PrimariesWheels>> keyPaths,
                                                payload::PrimariesWheels target, double duration) {
    return moveSliderList(*this, EditorFilterTypes::primariesWheels, std::move(keyPaths), std::move(target),
                          duration, false);
}

MainTask<> LiveAutoEditRunner::animatePrimariesWheelsSliders(
    std::vector<SliderKeyPath<payload::PrimariesWheels>> keyPaths, payload::PrimariesWheels target,
    double duration) {
    return moveSliderList(*this, EditorFilterTypes::primariesWheels, std::move(keyPaths), std::move(target),
                          duration, true);
}

MainTask<> LiveAutoEditRunner::applyColorGradeSlider(SliderKeyPath<payload::ColorGrading> keyPath,
                                                     SliderConfig target, double duration) {
    // Goes to the single slider helper, which merges into the latest record, rather than to the
    // list helper, which replaces the whole value.
    return moveColorGradeSlider(*this, keyPath, std::move(target), duration, false);
}

MainTask<> LiveAutoEditRunner::animateColorGradeSlider(SliderKeyPath<payload::ColorGrading> keyPath,
                                                       SliderConfig target, double duration) {
    return moveColorGradeSlider(*this, keyPath, std::move(target), duration, true);
}

} // namespace velisto
