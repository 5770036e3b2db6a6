/*
 * Maps panel kinds to the QML component and model factory that make them, with the module's own
 * slider row entered when the shared registry is first used.
 */
#include "Views/FilterControls/FilterPanelRegistry.h"

#include "Views/FilterControls/AdjustControlItemModel.h"

namespace velisto {

void FilterPanelRegistry::registerPanel(std::string kind, Entry entry) {
    m_entries.insert_or_assign(std::move(kind), std::move(entry));
}

const FilterPanelRegistry::Entry* FilterPanelRegistry::find(std::string_view kind) const {
    const auto found = m_entries.find(kind);
    // Points into the map. Later registrations of other kinds leave the pointer valid, as std::map
    // does not move its nodes; registering the same kind again changes the entry behind it.
    return found == m_entries.end() ? nullptr : &found->second;
}

FilterPanelRegistry& FilterPanelRegistry::shared() {
    static FilterPanelRegistry registry = [] {
        FilterPanelRegistry made;
        // The registry is passed in because a call to shared() from within its own initialiser
        // would be undefined behaviour.
        registerFilterControlsPanels(made);
        return made;
    }();
    return registry;
}

void registerFilterControlsPanels(FilterPanelRegistry& registry) {
    registry.registerPanel(
        "AdjustControlItemView",
        {QUrl(QStringLiteral("qrc:/qt/qml/Velisto/FilterControls/SliderFilterPanel.qml")),
         [](QObject* parent) -> FilterPanelModel* { return new AdjustControlItemModel(parent); }});
}

} // namespace velisto
