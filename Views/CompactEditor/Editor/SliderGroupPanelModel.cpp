/*
 * Builds and replaces the view model of the open slider group and connects it to the bottom bar.
 * The bar reports its changes through barModelChanged, storeChanged and barEnvironmentChanged; the
 * first may swap the group view in syncGroup, the other two push new values into the existing one.
 * Header actions come back through handleHeaderAction and end in the bar's state, its services or
 * its callbacks. Scroll requests take a separate path: one pending request at most, run after a
 * delay or as soon as a newer one replaces it.
 */
#include "Views/CompactEditor/Editor/SliderGroupPanelModel.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/MainDispatcher.h"
#include "Views/CompactEditor/Editor/ButtonsBottomController.h"
#include "Views/FilterControls/GroupedFilterSliderViewModel.h"

#include <variant>

namespace velisto {
namespace {

const QString kCenter = QStringLiteral("center");

FilterSliderEnvironment::Values environmentValues(const SliderPanelEnvironment& panel) {
    FilterSliderEnvironment::Values values;
    values.colorGradeAllowsMultipleOpen = panel.colorGradeAllowsMultipleOpen;
    values.colorGradeRadius = panel.colorGradeRadius;
    values.colorGradeUsesCompactStyle = panel.colorGradeUsesCompactStyle;
    values.sliderFocusModeActive = panel.sliderFocusModeActive;
    values.focusedSliderConfigId = QString::fromStdString(panel.focusedSliderConfigId);
    if (panel.showsAllHeaderElements)
        values.headerElements = FilterSliderEnvironment::HeaderElements(FilterSliderHeaderElement::Title |
                                                                        FilterSliderHeaderElement::Menu |
                                                                        FilterSliderHeaderElement::Info);
    values.showsOverflowMenu = panel.showsOverflowMenu;
    return values;
}

} // namespace

SliderGroupPanelModel::SliderGroupPanelModel(ButtonsBottomController& bar) : QObject(&bar), m_bar(bar) {
    // Every value of either subject scrolls the panel, centred.
    m_subscriptions.add(scrollToFilterTypeSubject().subscribe(
        [this](const std::string& id) { scheduleScroll(id, kCenter); }));
    m_subscriptions.add(
        scrollToFilterSubject().subscribe([this](const std::string& id) { scheduleScroll(id, kCenter); }));
    if (const auto& observe = m_bar.observeHistogram())
        m_subscriptions.add(observe([this] {
            if (m_group)
                m_group->reloadHistogram();
        }));
    // Recorded as the starting point, so that barModelChanged later signals just real differences.
    // Both calls go through the bar's view model, which must exist by now.
    m_announcedShown = shown();
    m_announcedMaxHeight = maxHeight();
    syncGroup();
}

SliderGroupPanelModel::~SliderGroupPanelModel() {
    // A delayed scroll still due finds no pending request.
    m_scrollToTask.reset();
}

QObject* SliderGroupPanelModel::groupView() const {
    return m_group;
}

QObject* SliderGroupPanelModel::leavingGroupView() const {
    return m_leavingGroup;
}

QString SliderGroupPanelModel::groupId() const {
    return m_group ? m_group->groupId() : QString();
}

bool SliderGroupPanelModel::shown() const {
    const ButtonsBottomViewModel& model = *m_bar.viewModel();
    return model.selectedSliderGroup().has_value() && model.showContent();
}

QVariant SliderGroupPanelModel::maxHeight() const {
    const auto height = sliderPanelMaxHeight(m_bar.viewModel()->contentPanelHeight(), m_bar.isPad());
    return height ? QVariant(*height) : QVariant();
}

double SliderGroupPanelModel::minHeight() const {
    return kSliderPanelMinHeight;
}

double SliderGroupPanelModel::backgroundOpacity() const {
    return sliderPanelBackgroundOpacity(m_bar.isFocusDimmed());
}

// This and the other CONSTANT environment properties read a default-constructed environment, so
// they cannot follow the bar; a value that has to change at run time needs a notify signal.
bool SliderGroupPanelModel::colorGradeAllowsMultipleOpen() const {
    return SliderPanelEnvironment{}.colorGradeAllowsMultipleOpen;
}

double SliderGroupPanelModel::colorGradeRadius() const {
    return SliderPanelEnvironment{}.colorGradeRadius;
}

bool SliderGroupPanelModel::colorGradeUsesCompactStyle() const {
    return SliderPanelEnvironment{}.colorGradeUsesCompactStyle;
}

bool SliderGroupPanelModel::showsOverflowMenu() const {
    return SliderPanelEnvironment{}.showsOverflowMenu;
}

bool SliderGroupPanelModel::sliderFocusModeActive() const {
    return m_bar.isFocusDimmed();
}

QString SliderGroupPanelModel::focusedSliderConfigId() const {
    return m_bar.focusedSliderConfigId();
}

void SliderGroupPanelModel::barModelChanged() {
    // The view is swapped first, so a slot on shownChanged or maxHeightChanged already finds the
    // new group view.
    syncGroup();
    if (const bool now = shown(); now != m_announcedShown) {
        m_announcedShown = now;
        emit shownChanged();
    }
    if (QVariant now = maxHeight(); now != m_announcedMaxHeight) {
        m_announcedMaxHeight = std::move(now);
        emit maxHeightChanged();
    }
}

void SliderGroupPanelModel::storeChanged() {
    if (m_group)
        m_group->setStore(m_bar.store());
}

void SliderGroupPanelModel::barEnvironmentChanged() {
    if (m_group)
        m_group->setEnvironment(environmentValues(
            sliderPanelEnvironment(m_bar.isFocusDimmed(), m_bar.focusedSliderConfigId().toStdString())));
    // Sent without a group too: opacity and the focus properties read the bar directly.
    emit environmentChanged();
}

// Brings the views in line with the bar's selection. Going from group A to none moves A to
// m_leavingGroup; opening B after that schedules A for deletion and makes B; going straight from A
// to B schedules A for deletion without a leaving view.
void SliderGroupPanelModel::syncGroup() {
    const std::optional<SliderGroup> selected = m_bar.viewModel()->selectedSliderGroup();
    if (m_group && selected == m_group->group())
        return;
    // Returning here keeps the leaving view: a second bar change with nothing selected would
    // otherwise delete it while the body may still be leaving.
    if (!m_group && !selected)
        return;
    // A header action may be running in the old view: it goes once it
    // returned. A closing group's view stays for the body's removal.
    if (m_leavingGroup)
        m_leavingGroup->deleteLater();
    m_leavingGroup = nullptr;
    if (m_group && !selected)
        m_leavingGroup = m_group;
    else if (m_group)
        m_group->deleteLater();
    m_group = nullptr;
    if (selected) {
        const SliderGroup group = *selected;
        auto* made = new GroupedFilterSliderViewModel(group, m_bar.registry(), this);
        made->setObjectName(QString::fromUtf8(rawValue(group)));
        made->setOpen(true);
        made->setChrome(false, false);
        made->setEnvironment(environmentValues(
            sliderPanelEnvironment(m_bar.isFocusDimmed(), m_bar.focusedSliderConfigId().toStdString())));
        // The expanded wheels live in the bar's group state; reads and
        // writes go through copies of it.
        made->setSharedState({[this] { return m_bar.filterGroupState().selectedColorGradeIds; },
                              [this](const std::vector<std::string>& ids) {
                                  FilterGroupState state = m_bar.filterGroupState();
                                  state.selectedColorGradeIds = ids;
                                  m_bar.setFilterGroupState(state);
                              }},
                             m_bar.hueHistogram());
        made->setLutConfig(m_bar.lutConfig());
        // The group is captured by value, so an action is applied to the group this view was made
        // for.
        made->setOnAction(
            [this, group](const HeaderGroupAction& action) { handleHeaderAction(action, group); });
        made->setStore(m_bar.store());
        m_group = made;
    }
    emit groupViewChanged();
}

void SliderGroupPanelModel::handleHeaderAction(const HeaderGroupAction& actionRef, SliderGroup group) {
    // The caller's record may go with a rebuild that this action causes.
    const HeaderGroupAction action = actionRef;
    const ButtonsBottomCallbacks callbacks = m_bar.callbacks();
    if (std::holds_alternative<HeaderGroupAction::Toggle>(action.action)) {
        FilterGroupState state = m_bar.filterGroupState();
        const std::string id(rawValue(group));
        // erase returns how many entries it removed: 1 means the group was open and is now closed,
        // 0 means it was closed and gets inserted.
        if (!state.openGroups.erase(id))
            state.openGroups.insert(id);
        // The bar takes the new state before it is saved and reported, so a callback that reads
        // the bar sees the same open groups.
        m_bar.setFilterGroupState(state);
        // Raw values, and "," for none, so that closing the last group is
        // not read back as every group open.
        m_bar.groupStateService().save(state);
        if (callbacks.onOpenGroupsChange)
            callbacks.onOpenGroupsChange(state.openGroups);
        return;
    }
    if (std::holds_alternative<HeaderGroupAction::ShowInfo>(action.action)) {
        m_bar.telemetry().logEvent(
            "filter_info_selection",
            TelemetryParameters{{"groupId", std::string(rawValue(group))}, {"groupName", title(group)}});
        if (callbacks.onShowFilterInfo)
            callbacks.onShowFilterInfo(group);
        return;
    }
    // Holding a shared pointer keeps the store alive through the edit and the report, even if the
    // bar switches stores meanwhile.
    const std::shared_ptr<EditorFilters> store = m_bar.store();
    if (!store)
        return;
    if (const auto update = applyToStore(action, group, *store); update && callbacks.onEdit)
        callbacks.onEdit(*update);
}

void SliderGroupPanelModel::scheduleScroll(const std::string& id, const QString& anchor) {
    // The replaced request still scrolls, at once.
    if (std::optional<ScrollRequest> replaced = std::exchange(m_scrollToTask, std::nullopt))
        scrollNow(*replaced);
    // Each request gets its own number. If request 1 is replaced by 2 before its delay is over, 1
    // scrolls at once and its delayed run later finds 2 pending and returns, so it neither scrolls
    // twice nor fires 2 early.
    const std::uint64_t generation = ++m_scrollGeneration;
    m_scrollToTask = ScrollRequest{id, anchor, generation};
    // The delayed run can outlive the panel; the QPointer is then null and nothing is touched.
    QPointer<SliderGroupPanelModel> self(this);
    mainDispatcher().postAfter(std::chrono::milliseconds(kPanelScrollDelayMs), [self, generation] {
        if (!self || !self->m_scrollToTask || self->m_scrollToTask->generation != generation)
            return;
        // Cleared before the signal goes out, so hasPendingScroll() is already false for its slots
        // and a request made by one of them starts afresh.
        const ScrollRequest due = *std::exchange(self->m_scrollToTask, std::nullopt);
        self->scrollNow(due);
    });
}

void SliderGroupPanelModel::scrollNow(const ScrollRequest& request) {
    emit scrollRequested(QString::fromStdString(request.id), request.anchor, kPanelScrollDurationMs);
}

} // namespace velisto
