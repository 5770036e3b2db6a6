/*
 * Runs the list of slider groups: it makes one model per group, passes the store down to them and
 * handles the actions they send up. Which groups are open and which wheels are selected live in
 * one FilterGroupState, kept by the owner's binding if there is one and otherwise in m_ownState.
 * Changes copy that state, edit the copy and write it back. Scroll requests from the shared
 * subjects and from opening a group all end in scrollNow(), which drops unknown ids before it
 * signals the view.
 */
#include "Views/FilterControls/LongFilterListViewModel.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "GradingTools/Values/AutoEditSliderType.h"
#include "Views/FilterControls/FilterPanelRegistry.h"

namespace velisto {
namespace {

// The first value is handed to the delayed scroll; the other three are durations passed on with
// scrollRequested.
constexpr std::chrono::milliseconds kScrollDelay{100};
constexpr int kDelayedScrollMs = 400;
constexpr int kGroupScrollMs = 300;
constexpr int kFilterTypeScrollMs = 200;

} // namespace

// Members are initialised in the order of their declaration, so m_dependencies must be declared
// before m_delayedScroll, which reads the dispatcher from it. The parameter itself has been moved
// from by then.
LongFilterListViewModel::LongFilterListViewModel(FilterGroupStateService service, Dependencies dependencies,
                                                 QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_dependencies(std::move(dependencies)),
      m_delayedScroll(
          kScrollDelay,
          [this](const ScrollRequest& request) { scrollNow(request.id, request.anchor, kDelayedScrollMs); },
          m_dependencies.dispatcher ? *m_dependencies.dispatcher : mainDispatcher()) {
    // Loaded from the service just when no outside binding supplies the state, as m_ownState is
    // not read otherwise.
    if (!m_dependencies.groupState)
        m_ownState = m_service.load();
    FilterPanelRegistry& registry =
        m_dependencies.registry ? *m_dependencies.registry : FilterPanelRegistry::shared();
    for (SliderGroup group : defaultOrder()) {
        auto* model = new GroupedFilterSliderViewModel(group, registry, this);
        // The object name doubles as the group's key in openGroups; refreshOpenGroups() looks it
        // up, so changing it would leave the group closed.
        model->setObjectName(QString::fromUtf8(rawValue(group)));
        model->setOnAction([this, group](const HeaderGroupAction& action) { handleAction(group, action); });
        // Selecting wheels saves nothing: the ids live in the group state only.
        model->setSharedState({[this] { return groupState().selectedColorGradeIds; },
                               [this](const std::vector<std::string>& ids) {
                                   // Starts from the current state so that the open groups survive
                                   // when the ids are replaced.
                                   FilterGroupState state = groupState();
                                   state.selectedColorGradeIds = ids;
                                   if (m_dependencies.groupState)
                                       m_dependencies.groupState->set(state);
                                   else
                                       m_ownState = state;
                               }},
                              m_dependencies.hueHistogram.value_or(Binding<HistogramState>::readOnly({})));
        if (m_dependencies.lutConfig)
            model->setLutConfig(m_dependencies.lutConfig);
        m_groups.push_back(model);
    }
    // The models start closed, so the loaded state has to be applied once here.
    refreshOpenGroups();
    if (m_dependencies.observeHistogram)
        m_subscriptions.add(m_dependencies.observeHistogram([this] {
            for (GroupedFilterSliderViewModel* group : m_groups)
                group->reloadHistogram();
        }));
    // Group and filter type requests scroll at once, while a request for a single filter goes
    // through the delayed scroll.
    m_subscriptions.add(scrollToGroupSubject().subscribe(
        [this](const std::string& id) { scrollNow(id, QStringLiteral("top"), kGroupScrollMs); }));
    m_subscriptions.add(scrollToFilterTypeSubject().subscribe(
        [this](const std::string& id) { scrollNow(id, QStringLiteral("center"), kFilterTypeScrollMs); }));
    m_subscriptions.add(scrollToFilterSubject().subscribe(
        [this](const std::string& id) { requestScroll(id, QStringLiteral("center")); }));
}

LongFilterListViewModel::~LongFilterListViewModel() = default;

void LongFilterListViewModel::setStore(std::shared_ptr<EditorFilters> store) {
    m_store = std::move(store);
    for (GroupedFilterSliderViewModel* group : m_groups)
        group->setStore(m_store);
}

// Returns a copy, so an edit has no effect until it is written back to the binding or to
// m_ownState.
FilterGroupState LongFilterListViewModel::groupState() const {
    return m_dependencies.groupState ? m_dependencies.groupState->get() : m_ownState;
}

QList<QObject*> LongFilterListViewModel::groups() const {
    return {m_groups.begin(), m_groups.end()};
}

GroupedFilterSliderViewModel* LongFilterListViewModel::group(SliderGroup group) const {
    for (GroupedFilterSliderViewModel* model : m_groups)
        if (model->group() == group)
            return model;
    return nullptr;
}

void LongFilterListViewModel::refreshOpenGroups() {
    const FilterGroupState state = groupState();
    for (GroupedFilterSliderViewModel* group : m_groups)
        group->setOpen(state.openGroups.contains(group->objectName().toStdString()));
}

// Opening and closing is dealt with before the store is checked, so it works with no store set.
// The other actions need the store and are dropped without one.
void LongFilterListViewModel::handleAction(SliderGroup group, const HeaderGroupAction& action) {
    if (std::holds_alternative<HeaderGroupAction::Toggle>(action.action)) {
        FilterGroupState state = groupState();
        const std::string id(rawValue(group));
        const bool opening = !state.openGroups.contains(id);
        if (opening)
            state.openGroups.insert(id);
        else
            state.openGroups.erase(id);
        if (m_dependencies.groupState)
            m_dependencies.groupState->set(state);
        else
            m_ownState = state;
        // Saved in both cases, also when the state belongs to the owner's binding.
        m_service.save(state);
        // Runs before the scroll request, so the group is already open when the list scrolls to
        // it. Closing a group does not scroll.
        refreshOpenGroups();
        if (opening)
            requestScroll(id, QStringLiteral("top"));
        return;
    }
    if (!m_store)
        return;
    // The store is changed whether or not anyone listens; onEdit is called when applyToStore()
    // returns an update to report.
    if (const auto update = applyToStore(action, group, *m_store); update && m_dependencies.onEdit)
        m_dependencies.onEdit(*update);
}

// Accepts an id that names a known group, filter type, auto edit slider or adjustment. It does not
// check whether that row is on screen or its group open.
bool LongFilterListViewModel::showsTarget(const std::string& id) const {
    return fromRawValue<SliderGroup>(id) || fromRawValue<EditorFilterTypes>(id) ||
           fromRawValue<AutoEditSliderType>(id) || fromRawValue<AdjustmentType>(id);
}

void LongFilterListViewModel::requestScroll(const std::string& id, const QString& anchor) {
    m_delayedScroll.push(ScrollRequest{id, anchor});
}

// Immediate and delayed scrolls both pass here, so the id check covers every request.
void LongFilterListViewModel::scrollNow(const std::string& id, const QString& anchor, int durationMs) {
    if (showsTarget(id))
        emit scrollRequested(QString::fromStdString(id), anchor, durationMs);
}

} // namespace velisto
