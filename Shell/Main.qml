import QtQuick
import Velisto.UI
import Velisto.Shell

// The app window with its root screen. Later the dashboard router takes the
// root's place.
AppWindow {
    id: window
    visible: true

    // The prompt that asks for photo library access, and the app's access
    // page (the stand-in of its page in the system settings); the shell
    // passes both in.
    property PhotoAuthorizationPromptModel photoAuthorizationPrompt: null
    property PhotoAppAccessModel photoAppAccess: null

    RootScreen {
        anchors.fill: parent
    }
    Loader {
        active: window.photoAuthorizationPrompt !== null
        sourceComponent: PhotoAuthorizationPrompt { model: window.photoAuthorizationPrompt }
    }
    Loader {
        active: window.photoAppAccess !== null
        sourceComponent: PhotoAppAccessDialog { model: window.photoAppAccess }
    }
}
