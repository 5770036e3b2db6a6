/*
 * Works out the phased timeline from its two delays, and the frame size that the crop leaves.
 * phasedRenderDuration() passes raw delays through phasedDelay() itself, while phasedStateIndex()
 * takes them as given, so its callers normalise them first.
 */
#include "Features/DebugViews/AutoEdit/Phased/PhasedRenderTiming.h"

#include "CoreFolder/Editor/VideoCompositionPlan.h"

#include <algorithm>
#include <cmath>

namespace velisto {

double phasedDelay(double seconds) {
    return std::isnan(seconds) ? 0.0 : std::max(seconds, 0.0);
}

std::size_t phasedStateIndex(double time, double initialDelay, double phaseDelay, std::size_t stateCount) {
    if (stateCount == 0)
        return 0;
    const std::size_t last = stateCount - 1;
    if (!std::isfinite(time) || !std::isfinite(initialDelay) || !std::isfinite(phaseDelay))
        return last;
    if (time < initialDelay)
        return 0;
    if (phaseDelay <= 0)
        return last;
    // With delays of 2 s and 1.5 s and six stages, 4 s gives floor(2 / 1.5) + 1 = 2, and 10 s
    // gives 6, clamped to 5. The clamp comes before the cast because converting a double that is
    // out of range for the integer type is undefined.
    const double step = std::floor((time - initialDelay) / phaseDelay) + 1;
    return static_cast<std::size_t>(std::clamp(step, 0.0, static_cast<double>(last)));
}

double phasedRenderDuration(std::optional<double> clipDuration, double initialDelay, double phaseDelay) {
    // Four phase delays lead from the first of five phases to the last: 2 s and 1.5 s give 2 + 6 +
    // 3 = 11 s. A 5 s clip cuts that to 5 s.
    const double target = phasedDelay(initialDelay) + 4 * phasedDelay(phaseDelay) + kPhasedFinalHoldSeconds;
    if (clipDuration && std::isfinite(*clipDuration) && *clipDuration > 0 && *clipDuration < target)
        return *clipDuration;
    return target;
}

RenderSize phasedCropRenderSize(const EditorFilters& filters, RenderSize current) {
    const FilterSliderConfig record = filters.config(EditorFilterTypes::crop);
    const payload::Crop* held = record.value.get<payload::Crop>();
    const payload::Crop crop = held ? *held : payload::Crop{};
    if (!crop.cropInfo && !crop.normalizedRect)
        return current;
    // The composition plan's rule on whole pixels, so the render matches the
    // editor's own export of the same crop.
    const PixelSize natural{static_cast<int>(std::lround(current.width)),
                            static_cast<int>(std::lround(current.height))};
    if (natural.width <= 0 || natural.height <= 0)
        return current;
    const RenderSizeF size = compositionRenderSize(natural, true, crop);
    return {size.width, size.height};
}

} // namespace velisto
