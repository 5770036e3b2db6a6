/*
 * Ties three panel kinds to their QML file and to a factory that makes the model behind it.
 * Registering creates no model; each factory does so when it is run, with the parent it is given.
 * Only the full colour-grade model also receives a callback, which marks its tip as shown.
 */
#include "Views/FilterSliders/FilterSliderPanels.h"

#include "Platform/UI/TipsStore.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterSliders/ColorGradeFilterSliderModel.h"
#include "Views/FilterSliders/ColorGradeFilterSliderSmallModel.h"
#include "Views/FilterSliders/ColorSpaceTransformFilterSliderModel.h"

#include <QPointer>

namespace velisto {
namespace {

QUrl sliders(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velisto/FilterSliders/") + QLatin1String(file));
}

} // namespace

void registerFilterSliderPanels(FilterPanelRegistry& registry, TipsStore* tips) {
    // The callback is copied into the factory and on to the models, so it may outlive the store.
    // QPointer becomes null when the store is destroyed, and the callback then does nothing, just
    // as when no store was given.
    const QPointer<TipsStore> store(tips);
    const auto retireTip = [store] {
        if (store)
            store->setParameter(TipId::colorGradeSlider, tipkey::isShown, true);
    };
    registry.registerPanel("ColorGradeFilterSlider",
                           {sliders("ColorGradeFilterSlider.qml"), [retireTip](QObject* parent) {
                                return static_cast<FilterPanelModel*>(
                                    new ColorGradeFilterSliderModel(retireTip, parent));
                            }});
    registry.registerPanel("ColorGradeFilterSliderSmall",
                           {sliders("ColorGradeFilterSliderSmall.qml"), [](QObject* parent) {
                                return static_cast<FilterPanelModel*>(
                                    new ColorGradeFilterSliderSmallModel(parent));
                            }});
    registry.registerPanel("ColorSpaceTransformFilterSlider",
                           {sliders("ColorSpaceTransformFilterSlider.qml"), [](QObject* parent) {
                                return static_cast<FilterPanelModel*>(
                                    new ColorSpaceTransformFilterSliderModel(parent));
                            }});
}

} // namespace velisto
