/*
 * Fills a panel registry with pairs of a QML component and a factory, each under a kind string.
 * Table panels all share ToolPanelView.qml and ToolPanelModel and differ only in their descriptor,
 * while the other kinds name their own model class. Registration creates no model; that happens
 * when a factory is called with a parent.
 */
#include "Views/FilterSliders/ToolPanels.h"

#include "TuCommon/AppSettings.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/HSLPanelModel.h"
#include "Views/FilterControls/OverlayTexturePanelModel.h"
#include "Views/FilterControls/TetraPanelModel.h"
#include "Views/FilterSliders/DesatchPanelModel.h"
#include "Views/FilterSliders/DisplayModeMenuModel.h"
#include "Views/FilterSliders/Technicolor3StripPanelModel.h"
#include "Views/FilterSliders/ToolPanelTables.h"

namespace velisto {
namespace {

// The path is put together at run time, so a misspelt file name compiles and shows up only when
// the component is loaded.
QUrl sliders(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velisto/FilterSliders/") + QLatin1String(file));
}

QUrl controls(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velisto/FilterControls/") + QLatin1String(file));
}

// Suits models that can be constructed from a parent alone. A model needing more arguments must
// bring its own factory, as the three-strip panel does below.
template <class Model>
FilterPanelRegistry::Entry entry(QUrl component) {
    return {std::move(component), [](QObject* parent) -> FilterPanelModel* { return new Model(parent); }};
}

} // namespace

void registerToolPanels(FilterPanelRegistry& registry) {
    // The factory runs long after this loop, yet may capture by reference because the descriptors
    // live in a static vector. Each call copies the descriptor into a new model.
    for (const ToolPanelDescriptor& descriptor : tableToolPanels())
        registry.registerPanel(descriptor.kind,
                               {sliders("ToolPanelView.qml"), [&descriptor](QObject* parent) {
                                    return static_cast<FilterPanelModel*>(
                                        new ToolPanelModel(descriptor, parent));
                                }});
    registry.registerPanel("Technicolor3StripFilterSlider",
                           {sliders("ToolPanelView.qml"), [](QObject* parent) -> FilterPanelModel* {
                                // The setting is read inside the factory, so each new panel asks
                                // for it again instead of keeping the value from start-up.
                                return new Technicolor3StripPanelModel(
                                    AppSettings::technicolorLinksChannels(), parent);
                            }});
    registry.registerPanel("Technicolor3StripPresetsView",
                           entry<Technicolor3StripPresetsModel>(sliders("Technicolor3StripPresetsView.qml")));
    registry.registerPanel("DesatchFilterSlider",
                           entry<DesatchPanelModel>(sliders("DesatchFilterSlider.qml")));
    registry.registerPanel("ColorSeparationDisplayModeMenu",
                           entry<DisplayModeMenuModel>(sliders("ColorSeparationDisplayModeMenu.qml")));
    registry.registerPanel("TetraFilterSlider", entry<TetraPanelModel>(controls("TetraFilterSlider.qml")));
    registry.registerPanel("HSLFilterSlider", entry<HSLPanelModel>(controls("HSLFilterSlider.qml")));
    registry.registerPanel("OverlayFilterSliderView",
                           entry<OverlayTexturePanelModel>(controls("OverlayFilterSliderView.qml")));
}

} // namespace velisto
