/*
 * Registers the LUT picker's two QML panels, pairing each page's qrc URL with a factory that
 * builds its model under the given parent. A factory may run after registration has returned, so
 * it captures copies and not references to the arguments.
 */
#include "Views/LutPicker/LutPickerPanels.h"

#include "Platform/UI/TipsStore.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/LutPicker/LUTSelectionPanelModel.h"
#include "Views/LutPicker/LUTSortMenuModel.h"

#include <QPointer>

namespace velisto {
namespace {

QUrl component(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velisto/LutPicker/") + QLatin1String(file));
}

} // namespace

void registerLutPickerPanels(FilterPanelRegistry& registry, LutPickerServices services) {
    // Neither panel is registered without a store, because the first factory dereferences it.
    if (!services.store)
        return;
    // QPointer turns null once the tips store is destroyed, so a later callback skips the update
    // and a later sort menu receives null.
    const QPointer<TipsStore> tips = services.tips;
    registry.registerPanel(
        "LUTSelectionFilterSlider",
        {component("LUTSelectionFilterSlider.qml"), [services, tips](QObject* parent) -> FilterPanelModel* {
             LutPicker::Dependencies dependencies{.store = *services.store};
             dependencies.setHasMultipleLuts = [tips](bool hasMultiple) {
                 if (tips)
                     tips->setParameter(TipId::lutSortStack, tipkey::hasMultipleLuts, hasMultiple);
             };
             return new LUTSelectionPanelModel(std::move(dependencies), services.isPad, parent);
         }});
    registry.registerPanel("LUTSortMenuView",
                           {component("LUTSortMenuView.qml"), [tips](QObject* parent) -> FilterPanelModel* {
                                return new LUTSortMenuModel(tips.data(), parent);
                            }});
}

} // namespace velisto
