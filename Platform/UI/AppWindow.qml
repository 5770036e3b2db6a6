import QtQuick
import QtQuick.Controls
import Velisto.UI

// The app's one window: portrait and phone-sized by default (390 x 844
// points), resizable, dark. The root screen goes inside; toasts show above it.
// It owns the stack of open popups (`presentationStack`) that presentations
// from outside the view tree ask where to go.
ApplicationWindow {
    id: window
    required property ToastCenter toastCenter
    required property DeviceTraits deviceTraits
    readonly property PresentationStack presentationStack: PresentationStack {
        window: window
    }

    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    color: Theme.background
    title: "Velisto"
    // The style writes button texts in capitals; the app's texts show as
    // written. Set here, every control inherits it.
    font.capitalization: Font.MixedCase

    ToastHost {
        parent: Overlay.overlay
        center: window.toastCenter
    }
}
