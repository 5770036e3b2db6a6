#pragma once

#include "Views/FilterControls/FilterPanelModel.h"

#include <QUrl>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace velisto {

// Panel kind -> how its panel is made: a view model factory and the QML
// component that shows it (with a `required property var panelModel`).
// FilterControls registers its own slider row; every panel module offers one
// register...Panels(FilterPanelRegistry&), which the host that links the
// module calls at start-up. A kind nobody registered shows a labelled
// placeholder. Main thread only.
class FilterPanelRegistry {
public:
    struct Entry {
        QUrl component;
        std::function<FilterPanelModel*(QObject* parent)> makeModel;
    };

    // A later registration of the same kind replaces the earlier one.
    void registerPanel(std::string kind, Entry entry);
    const Entry* find(std::string_view kind) const;

    // The registry of the app, with the panels of FilterControls registered.
    static FilterPanelRegistry& shared();

private:
    std::map<std::string, Entry, std::less<>> m_entries;
};

// Registers the panels of this module (the plain slider row).
void registerFilterControlsPanels(FilterPanelRegistry& registry);

} // namespace velisto
