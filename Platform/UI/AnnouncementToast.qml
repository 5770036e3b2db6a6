import QtQuick
import QtQuick.Window
import Velisto.UI

// Shows what a model announces (its `announced(text)` signal: "Saved to
// Photo Library") as a toast of the window's toast centre.
Item {
    id: announcer
    property QtObject source: null

    visible: false

    Connections {
        target: announcer.source
        function onAnnounced(text) {
            const window = announcer.Window.window
            if (window && window.toastCenter)
                window.toastCenter.show(text, "checkmark.circle.fill")
        }
    }
}
