#include "Platform/UI/UiEngine.h"

#include "Platform/UI/Icons.h"
#include "Platform/UI/WheelScrolling.h"

#include <QQmlEngine>
#include <QQuickStyle>

namespace velisto {

void applyDarkAppearance() {
    // Material's dark theme colours every control, popup and dialog
    // (including the file dialog); Qt 6.4 has no system dark scheme to
    // follow. The environment wins so a developer can compare themes.
    auto setDefault = [](const char* name, const char* value) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, value);
    };
    setDefault("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
    setDefault("QT_QUICK_CONTROLS_MATERIAL_ACCENT", "#0A84FF");
    setDefault("QT_QUICK_CONTROLS_MATERIAL_BACKGROUND", "#1C1C1E");
    setDefault("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

void configureQmlEngine(QQmlEngine& engine) {
    engine.addImportPath(QString::fromLatin1(kQmlImportPath));
    Icons::iconFontFamily();
    WheelScrolling::install();
}

} // namespace velisto
