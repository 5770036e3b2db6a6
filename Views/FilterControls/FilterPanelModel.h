#pragma once

#include "CoreFolder/LUTRender/LutRenderConfig.h"
#include "CoreFolder/RenderController/EditorState.h"
#include "GradingTools/Store/ControlUpdates.h"
#include "TuCommon/Views/FilterSliderEnvironment.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <QObject>

#include <functional>

namespace velisto {

// What a tool panel is made with for one filter row, renewed on every
// rebuild of its group: the filter's record, the edit reporter, the enable
// switch of plain slider rows and the environment of the group. A header
// accessory gets the same, with `filter` empty: it binds to the group's
// first record of its case through lookupAdapter() over `toggles`.
struct FilterPanelContext {
    FilterBinding filter;
    std::function<void(bool)> onEdit;
    EditorFilterTypes type = EditorFilterTypes::exposure;
    SliderGroup group = SliderGroup::primaries;
    bool isEnabled = true;
    std::function<void()> onToggleEnabled;
    FilterSliderEnvironment::Values environment;
    // The whole group, for header accessories, and its action handler.
    std::vector<FilterBinding> toggles;
    GroupActionHandler onAction;
    // The owner's expanded colour-grade wheels and the editor's histograms
    // (the colour-shift source bins for the HSL panel, the whole state for
    // the curves editor); read-only empty ones where the owner has none.
    Binding<std::vector<std::string>> selectedColorGradeIds = Binding<std::vector<std::string>>::readOnly({});
    Binding<HistogramState> hueHistogram = Binding<HistogramState>::readOnly({});
    // The editor's LUT rendering (the LUT picker's thumbnails and loads);
    // empty where the owner gives none.
    std::function<LutRenderConfig()> lutConfig;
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
    // The editor's histogram changed (it is counted after the row is made,
    // and again as the picture changes): a panel that shows it reads it
    // again through its context.
    virtual void reloadHistogram() {}
};

} // namespace velisto
