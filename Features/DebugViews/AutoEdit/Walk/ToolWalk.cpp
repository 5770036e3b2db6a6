#include "Features/DebugViews/AutoEdit/Walk/ToolWalk.h"

#include "Features/DebugViews/AutoEdit/Walk/RevealSweep.h"
#include "Features/DebugViews/AutoEdit/Walk/WheelAnimation.h"
#include "GradingTools/Store/FilterProperty.h"
#include "GradingTools/Values/Interpolation.h"
#include "GradingTools/Values/RawValueTable.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

using G = SliderGroup;

bool isWheelGroup(SliderGroup group) {
    return group == G::colorGrade || group == G::primariesWheels;
}

bool isOnlyColorSeparation(SliderGroup group) {
    const auto types = filterTypes(group);
    return types.size() == 1 && types.front() == EditorFilterTypes::colorSeparation;
}

// Opens the panel: the bar's panel at once when sliders show, else through
// its staged transition (replacing a running one); the long list scrolls
// when no bar lives.
void openPanel(AutoEditHost& host, SliderGroup group, bool showSliders) {
    const std::string raw(rawValue(group));
    if (auto bar = host.bottomBar()) {
        if (showSliders)
            bar->openSliderGroup(group);
        else
            bar->selectPanel(raw, {});
    } else {
        host.scrollToGroup(raw);
    }
}

// The filters of a generic panel the target modifies, one after the other.
MainTask<> walkFilters(LiveAutoEditRunner& runner, SliderGroup group,
                       std::shared_ptr<const EditorFilters> target, AutoEditWalkOptions options,
                       std::optional<std::string> badge, double holdDuration, double animationDuration) {
    const std::span<const EditorFilterTypes> types = filterTypes(group);
    for (const EditorFilterTypes type : types) {
        if (!target->config(type).value.isModified())
            continue;
        co_await runner.scrollToTool(type, group, options.showSliders);
        runner.host().setCurrentEvent(badge);
        if (type == EditorFilterTypes::colorSeparation) {
            co_await runner.animateColorSeparation(target, options, holdDuration, animationDuration);
        } else if (options.showSliders) {
            co_await runner.updateTool(type, target, true, animationDuration);
        } else {
            runner.prepareSplitReveal(true);
            co_await runner.updateTool(type, target, false, 0);
        }
    }
}

// The colour grade's changed colours, one wheel after the other.
MainTask<> walkColorGrade(LiveAutoEditRunner& runner, std::shared_ptr<const EditorFilters> target,
                          bool showSliders, double holdDuration, double animationDuration) {
    const EditorFilterValue record = target->config(EditorFilterTypes::colorGrade).value;
    const payload::ColorGrading* grade = record.get<payload::ColorGrading>();
    if (!grade)
        co_return;
    const std::span<const ColorGradeSlider> components = colorGradeComponents();
    for (const ColorGradeSlider component : components) {
        if (!(grade->*component).isDefault())
            co_await runner.animateColorGradeComponent(component, target, showSliders, holdDuration,
                                                       animationDuration);
    }
}

} // namespace

std::vector<SliderGroup> toolWalkGroups(bool walkWheelControls, std::span<const SliderGroup> order) {
    const std::vector<SliderGroup> walked = LiveAutoEditRunner::autoEditToolGroups(order);
    std::vector<SliderGroup> groups;
    for (const SliderGroup group : order) {
        if ((walkWheelControls && isWheelGroup(group)) ||
            std::find(walked.begin(), walked.end(), group) != walked.end())
            groups.push_back(group);
    }
    return groups;
}

std::optional<std::string> toolWalkBadge(SliderGroup group, const std::optional<std::string>& prefix,
                                         bool showTextOverlays) {
    if (!showTextOverlays)
        return std::nullopt;
    if (prefix)
        return *prefix + " \u00B7 " + title(group);
    return title(group);
}

void setUnwalkedRecords(AutoEditHost& host, const EditorFilters& target) {
    const std::shared_ptr<EditorFilters> store = host.renderController().currentFilters();
    for (const FilterProperty property : allFilterProperties())
        store->set(property, interpolated(store->get(property), target.get(property), 1.0));
}

MainTask<> LiveAutoEditRunner::walkTools(std::shared_ptr<const EditorFilters> target,
                                         AutoEditWalkOptions options, std::optional<std::string> badgePrefix,
                                         double holdDuration, double animationDuration) {
    const std::vector<SliderGroup> groups = toolWalkGroups(options.showColorGradeSliders);
    for (const SliderGroup group : groups) {
        if (!target->isGroupModified(group))
            continue;
        const std::optional<std::string> badge = toolWalkBadge(group, badgePrefix, options.showTextOverlays);
        host().setCurrentEvent(badge);
        openPanel(host(), group, options.showSliders);
        co_await sleepSeconds(animationDuration);

        const bool wheelWalk = options.showColorGradeSliders && isWheelGroup(group);
        if (wheelWalk && group == G::primariesWheels) {
            co_await animatePrimariesWheels(target, options.showSliders, holdDuration, animationDuration);
        } else if (wheelWalk) {
            co_await walkColorGrade(*this, target, options.showSliders, holdDuration, animationDuration);
        } else {
            co_await walkFilters(*this, group, target, options, badge, holdDuration, animationDuration);
            // Colour separation reveals its own steps.
            if (!isOnlyColorSeparation(group) && !options.showSliders && target->isGroupModified(group))
                co_await sweepInCurrentGrade(*this, holdDuration, false);
        }
        host().setCurrentEvent(std::nullopt);
        co_await sleepSeconds(animationDuration);
    }
}

double LiveAutoEditRunner::autoEditStartTime() const {
    const AutoEditHost::Medium* medium = m_host->currentMedium();
    if (!medium || medium->mediaType != AutoEditHost::Medium::MediaType::video || !m_host->hasVideoPlayer())
        return 0;
    const double time = m_host->playerTime();
    const double duration = m_host->duration();
    if (std::isfinite(time) && time > 0 && std::isfinite(duration) && duration > 0 && duration - time >= 3)
        return time;
    return 0;
}

} // namespace velisto
