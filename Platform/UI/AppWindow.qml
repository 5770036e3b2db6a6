import QtQuick
import QtQuick.Controls
import Velisto.UI

// The app's one window: portrait and phone-sized by default (390 x 844
// points), resizable, dark. The root screen goes inside; toasts show above it.
ApplicationWindow {
    id: window
    required property ToastCenter toastCenter

    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    color: Theme.background
    title: "Velisto"

    ToastHost {
        parent: Overlay.overlay
        center: window.toastCenter
    }
}
