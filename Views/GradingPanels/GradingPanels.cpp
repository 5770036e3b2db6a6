#include "Views/GradingPanels/GradingPanels.h"

#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/GradingPanels/ColorSeparationPanelModel.h"
#include "Views/GradingPanels/ColorSlicePanelModel.h"
#include "Views/GradingPanels/PrimariesWheelsPanelModel.h"
#include "Views/GradingPanels/RGBMixerPanelModel.h"
#include "Views/GradingPanels/ToneCurvePanelModel.h"

namespace velisto {
namespace {

QUrl componentUrl(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velisto/GradingPanels/") + QString::fromLatin1(file));
}

template <class Model>
FilterPanelRegistry::Entry entry(const char* file) {
    return {componentUrl(file), [](QObject* parent) -> FilterPanelModel* { return new Model(parent); }};
}

} // namespace

void registerGradingPanels(FilterPanelRegistry& registry) {
    registry.registerPanel("ColorSeparationFilterSlider",
                           entry<ColorSeparationPanelModel>("ColorSeparationFilterSlider.qml"));
    registry.registerPanel("ColorSliceFilterSlider",
                           entry<ColorSlicePanelModel>("ColorSliceFilterSlider.qml"));
    registry.registerPanel("PrimariesWheelsFilterSlider",
                           entry<PrimariesWheelsPanelModel>("PrimariesWheelsFilterSlider.qml"));
    registry.registerPanel("RGBMixerFilterSlider", entry<RGBMixerPanelModel>("RGBMixerFilterSlider.qml"));
    registry.registerPanel("ToneCurveFilterSlider", entry<ToneCurvePanelModel>("ToneCurveFilterSlider.qml"));
    registry.registerPanel("ToneCurveFilterSliderPresetsView",
                           entry<ToneCurvePresetsModel>("ToneCurveFilterSliderPresetsView.qml"));
}

} // namespace velisto
