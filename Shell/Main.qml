import QtQuick
import Velisto.UI
import Velisto.Shell

// The app window with its root screen. Later the dashboard router takes the
// root's place.
AppWindow {
    id: window
    visible: true

    RootScreen {
        anchors.fill: parent
    }
}
