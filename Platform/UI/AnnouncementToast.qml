import QtQuick
import QtQuick.Window
import Velisto.UI

// Shows what a model announces (its `announced(text)` signal: "Saved to
// Photo Library") as a toast of the window's toast centre, the window
// `anchor` is shown in. Not an item, so a popup's content stays its one
// child.
QtObject {
    id: announcer
    property QtObject source: null
    property Item anchor: null

    readonly property Connections connections: Connections {
        target: announcer.source
        function onAnnounced(text) {
            const window = announcer.anchor ? announcer.anchor.Window.window : null
            if (window && window.toastCenter)
                window.toastCenter.show(text, "checkmark.circle.fill")
        }
    }
}
