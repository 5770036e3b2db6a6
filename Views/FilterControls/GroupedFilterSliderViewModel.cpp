/*
 * Keeps the rows, header state and accessory of one filter group in step with the store. Store
 * changes and the setters that feed the panels lead to rebuild(), which reuses rows where it can
 * and gives each panel a new context. Taps go the other way, as actions sent to the handler; their
 * effect comes back through the store subscriptions or setOpen(). Without a store rebuild() does
 * nothing, so values set earlier wait in the members until setStore() is called.
 */
#include "Views/FilterControls/GroupedFilterSliderViewModel.h"

#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/FilterRowModel.h"

namespace velisto {

GroupedFilterSliderViewModel::GroupedFilterSliderViewModel(SliderGroup group, FilterPanelRegistry& registry,
                                                           QObject* parent)
    : QObject(parent), m_group(group), m_registry(registry) {
    // The accessory is looked up once, here, so its panel must be registered before this model is
    // made. It gets its first context from rebuild().
    const std::string_view kind = headerAccessoryKind(group);
    if (const FilterPanelRegistry::Entry* entry = kind.empty() ? nullptr : m_registry.find(kind))
        m_accessory =
            new FilterRowModel({QString::fromUtf8(kind), entry->component}, entry->makeModel(nullptr), this);
}

GroupedFilterSliderViewModel::~GroupedFilterSliderViewModel() = default;

void GroupedFilterSliderViewModel::setStore(std::shared_ptr<EditorFilters> store) {
    if (store == m_store)
        return;
    // Has to be assigned before the two calls below, which both work on m_store.
    m_store = std::move(store);
    observeStore();
    rebuild();
}

void GroupedFilterSliderViewModel::setOnAction(GroupActionHandler onAction) {
    m_onAction = std::move(onAction);
    // The callbacks in the panels' contexts captured the previous handler, so they have to be made
    // again.
    rebuild();
}

void GroupedFilterSliderViewModel::setOpen(bool open) {
    if (m_open == open)
        return;
    m_open = open;
    // Records what listeners are about to read. Otherwise the next store change would find a
    // difference from the old state and emit toggleChanged() a second time.
    m_lastToggle = toggle();
    emit toggleChanged();
}

void GroupedFilterSliderViewModel::setChrome(bool showsBackground, bool clipCorners) {
    if (m_showsBackground == showsBackground && m_clipCorners == clipCorners)
        return;
    m_showsBackground = showsBackground;
    m_clipCorners = clipCorners;
    emit layoutChanged();
}

void GroupedFilterSliderViewModel::setEnvironment(const FilterSliderEnvironment::Values& environment) {
    if (m_environment == environment)
        return;
    m_environment = environment;
    emit layoutChanged();
    // The contexts carry the environment, and the compact colour-grade style selects another panel
    // kind, so the rows have to be gone through again.
    rebuild();
}

void GroupedFilterSliderViewModel::readEnvironment(QObject* environment) {
    // The cast gives null for a null pointer or an object of another type, and the current
    // environment then stays.
    if (auto* attached = qobject_cast<FilterSliderEnvironment*>(environment))
        setEnvironment(attached->values());
}

FilterGroupToggle GroupedFilterSliderViewModel::toggle() const {
    return {m_open, isEnabled(), hasChanges()};
}

QString GroupedFilterSliderViewModel::groupId() const {
    return QString::fromUtf8(rawValue(m_group));
}

QString GroupedFilterSliderViewModel::title() const {
    return QString::fromStdString(velisto::title(m_group));
}

// Without a store the group counts as enabled and unchanged, the same as the defaults of
// FilterGroupToggle.
bool GroupedFilterSliderViewModel::isEnabled() const {
    return m_store ? m_store->isGroupEnabled(m_group) : true;
}

bool GroupedFilterSliderViewModel::hasChanges() const {
    return m_store && m_store->isGroupModified(m_group);
}

QString GroupedFilterSliderViewModel::overflowTitle() const {
    return m_open ? tr("Hide") : tr("Show");
}

QString GroupedFilterSliderViewModel::accessoryKind() const {
    return QString::fromUtf8(headerAccessoryKind(m_group));
}

HeaderLayout GroupedFilterSliderViewModel::headerLayout() const {
    const auto elements = m_environment.headerElements;
    return velisto::headerLayout(elements.testFlag(FilterSliderHeaderElement::Title),
                                 elements.testFlag(FilterSliderHeaderElement::Menu),
                                 elements.testFlag(FilterSliderHeaderElement::Info),
                                 m_environment.showsHeaderPadding, m_environment.showsOverflowMenu);
}

bool GroupedFilterSliderViewModel::headerFaded() const {
    return m_environment.sliderFocusModeEnabled && m_environment.sliderFocusModeActive;
}

QList<QObject*> GroupedFilterSliderViewModel::rows() const {
    return {m_rows.begin(), m_rows.end()};
}

QObject* GroupedFilterSliderViewModel::accessory() const {
    return m_accessory;
}

void GroupedFilterSliderViewModel::setSharedState(Binding<std::vector<std::string>> selectedColorGradeIds,
                                                  Binding<HistogramState> hueHistogram) {
    m_selectedColorGradeIds = std::move(selectedColorGradeIds);
    m_hueHistogram = std::move(hueHistogram);
    rebuild();
}

void GroupedFilterSliderViewModel::reloadHistogram() {
    // Rows without a panel model, such as crop or an unregistered kind, are skipped. Contexts are
    // not renewed here; the panels read again through the binding they already have.
    for (FilterRowModel* row : m_rows)
        if (FilterPanelModel* panel = row->panel())
            panel->reloadHistogram();
    if (FilterPanelModel* accessory = m_accessory ? m_accessory->panel() : nullptr)
        accessory->reloadHistogram();
}

void GroupedFilterSliderViewModel::setLutConfig(std::function<LutRenderConfig()> lutConfig) {
    m_lutConfig = std::move(lutConfig);
    rebuild();
}

FilterPanelContext
GroupedFilterSliderViewModel::baseContext(const std::vector<FilterBinding>& toggles) const {
    // Fills in what all panels of the group share. The filter, its callbacks, type and enabled
    // flag keep their defaults, which is what the accessory receives; rebuild() sets them for the
    // rows.
    FilterPanelContext context;
    context.group = m_group;
    context.environment = m_environment;
    context.toggles = toggles;
    context.onAction = m_onAction;
    context.selectedColorGradeIds = m_selectedColorGradeIds;
    context.hueHistogram = m_hueHistogram;
    context.lutConfig = m_lutConfig;
    return context;
}

void GroupedFilterSliderViewModel::send(const HeaderGroupAction& action) const {
    if (m_onAction)
        m_onAction(action);
}

void GroupedFilterSliderViewModel::tapTitle() {
    runGroupSwitch(m_group, toggle(), m_onAction);
}

void GroupedFilterSliderViewModel::toggleOpen() {
    // m_open is left alone: the group opens or closes when the owner answers with setOpen().
    send(HeaderGroupAction{HeaderGroupAction::Toggle{}});
}

void GroupedFilterSliderViewModel::showInfo() {
    send(HeaderGroupAction{HeaderGroupAction::ShowInfo{}});
}

void GroupedFilterSliderViewModel::observeStore() {
    // Comes before the null check so that taking the store away also drops the subscriptions to
    // the old one.
    m_storeSubscriptions.clear();
    if (!m_store)
        return;
    // A value edit often leaves the header state as it was. Comparing with m_lastToggle limits
    // toggleChanged() to real differences, such as the first edit that makes the group count as
    // modified.
    const auto changed = [this] {
        rebuild();
        const FilterGroupToggle now = toggle();
        if (now != m_lastToggle) {
            m_lastToggle = now;
            emit toggleChanged();
        }
    };
    for (EditorFilterTypes type : filterTypes(m_group))
        m_storeSubscriptions.add(m_store->onChange(keyPathByFilterType(type), changed));
    // The set of disabled filters has its own notification, apart from the records, and both the
    // rows and the header depend on it.
    m_storeSubscriptions.add(m_store->onDisabledChange(changed));
}

void GroupedFilterSliderViewModel::rebuild() {
    if (!m_store)
        return;
    const std::vector<FilterBinding> toggles = EditorFilters::bindings(m_group, m_store);
    const DisabledFilters disabled = m_store->disabled();
    std::vector<FilterRowModel*> rows;
    // The new index grows beside the old one. Rows still in use are moved across, so whatever is
    // left in m_rowsByKey after the loop is no longer needed.
    std::map<std::pair<std::string, std::string>, FilterRowModel*> byKey;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        const FilterSliderConfig record = toggles[i].get();
        const FilterPanelSlot slot = panelSlot(record.value.kind(), m_environment.colorGradeUsesCompactStyle);
        // The key joins the record id with the panel kind. A value edit therefore keeps the row
        // and its view state, while a change from ColorGradeFilterSlider to
        // ColorGradeFilterSliderSmall makes a new row for the same record.
        auto key = std::make_pair(record.id, std::string(slot.kind));
        FilterRowModel* row = nullptr;
        if (const auto kept = m_rowsByKey.find(key); kept != m_rowsByKey.end()) {
            row = kept->second;
            // Taking the row out of the old index saves it from the deletion below.
            m_rowsByKey.erase(kept);
        } else {
            // Without an entry the row is still made, with no component and no model, so it keeps
            // its place and can show its placeholder text.
            const FilterPanelRegistry::Entry* entry =
                slot.kind.empty() ? nullptr : m_registry.find(slot.kind);
            FilterRowModel::Layout layout{QString::fromUtf8(slot.kind), entry ? entry->component : QUrl(),
                                          slot.inStack, slot.topPadding, slot.bottomPadding};
            row = new FilterRowModel(std::move(layout), entry ? entry->makeModel(nullptr) : nullptr, this);
        }
        // Reused panels need a new context too: their callbacks hold the disabled set and the
        // handler from the previous rebuild.
        if (FilterPanelModel* panel = row->panel()) {
            FilterPanelContext context = baseContext(toggles);
            context.filter = toggles[i];
            context.onEdit = editReporter(toggles[i], m_onAction);
            context.type = record.type;
            context.isEnabled = !disabled.contains(record.type);
            context.onToggleEnabled = filterEnableAction(record.type, disabled, m_onAction);
            panel->setContext(context);
        }
        rows.push_back(row);
        byKey.emplace(std::move(key), row);
    }
    if (FilterPanelModel* accessory = m_accessory ? m_accessory->panel() : nullptr)
        accessory->setContext(baseContext(toggles));
    // Rows whose record went (a new id, another case) go with it.
    for (auto& [key, row] : m_rowsByKey)
        row->deleteLater();
    // The dropped rows are deleted only when control returns to the event loop, so views that
    // still refer to them stay valid until rowsChanged() has been handled.
    m_rowsByKey = std::move(byKey);
    // Compares the pointers and their order. When every row was reused in place nothing is
    // emitted, and the QML side keeps its delegates during an edit; a row added, replaced or moved
    // does emit.
    if (rows != m_rows) {
        m_rows = std::move(rows);
        emit rowsChanged();
    }
}

} // namespace velisto
