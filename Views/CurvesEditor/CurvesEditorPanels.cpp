/*
 * Registers, under the name "ResolveCurvesView", a QML page together with a factory that builds
 * its panel model; the options are captured by value, so the factory can run long after this call
 * has returned.
 */
#include "Views/CurvesEditor/CurvesEditorPanels.h"

#include "Views/CurvesEditor/ResolveCurvesPanelModel.h"
#include "Views/FilterControls/FilterPanelRegistry.h"

namespace velisto {

void registerCurvesEditorPanels(FilterPanelRegistry& registry, CurvesEditorOptions options) {
    registry.registerPanel("ResolveCurvesView",
                           {QUrl(QStringLiteral("qrc:/qt/qml/Velisto/CurvesEditor/ResolveCurvesView.qml")),
                            [options](QObject* parent) -> FilterPanelModel* {
                                return new ResolveCurvesPanelModel(options, parent);
                            }});
}

} // namespace velisto
