#pragma once

class QQmlEngine;

namespace velisto {

// The QML modules of the app are compiled into the binary under this prefix.
inline constexpr const char* kQmlImportPath = "qrc:/qt/qml";

// Dark appearance for every screen: Qt Quick Controls' Material style in
// its dark theme (Theme.qml holds matching colours for our own items). Call
// after the QGuiApplication exists and before the first engine loads QML.
void applyDarkAppearance();

// Prepares an engine to load the app's screens: the import path of the
// compiled-in modules and the bundled icon font; it also gives the running
// application the desktop's wheel on sideways strips (WheelScrolling). The
// app and the UI test harness both call it.
void configureQmlEngine(QQmlEngine& engine);

} // namespace velisto
