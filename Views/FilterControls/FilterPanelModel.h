#pragma once

#include "GradingTools/Store/ControlUpdates.h"
#include "TuCommon/Views/FilterSliderEnvironment.h"

#include <QObject>

#include <functional>

namespace velisto {

// What a tool panel is made with for one filter row, renewed on every
// rebuild of its group: the filter's record, the edit reporter, the enable
// switch of plain slider rows and the environment of the group.
struct FilterPanelContext {
    FilterBinding filter;
    std::function<void(bool)> onEdit;
    EditorFilterTypes type = EditorFilterTypes::exposure;
    SliderGroup group = SliderGroup::primaries;
    bool isEnabled = true;
    std::function<void()> onToggleEnabled;
    FilterSliderEnvironment::Values environment;
};

// The view model of one tool panel. It lives as long as its row keeps its
// identity (record id and case), across rebuilds of the group: view state
// (a selected tab, a band) stays; setContext() hands it the new adapters.
// It keeps no copy of the value beyond what the view shows: refresh() reads
// the record again after a change from outside (undo, presets).
class FilterPanelModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void setContext(const FilterPanelContext& context) = 0;
    virtual void refresh() = 0;
};

} // namespace velisto
