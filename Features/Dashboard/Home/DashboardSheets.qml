import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Dashboard
import Velisto.Luts
import Velisto.Projects

// What both home screens present: the add sheet with the photo picker,
// the import alert, the loading overlay and the
// editor host.
Item {
    id: sheets
    required property MainDashboardModel dashboard
    property TipsStore tips: null
    anchors.fill: parent

    AddMenuSheet { dashboard: sheets.dashboard }
    PhotoPicker { controller: sheets.dashboard.picker.photoPicker }

    // The layout choice of an image LUT picked from files.
    BottomSheet {
        id: confirmSheet
        objectName: "confirmImageLutSheet"
        presented: sheets.dashboard.picker.confirmationPresented
        detents: [0.65]
        interactiveDismissDisabled: true
        onDismissRequested: sheets.dashboard.picker.cancelImageLut()
        Loader {
            anchors.fill: parent
            active: confirmSheet.presented
            sourceComponent: ConfirmImageLutView {
                fileUrl: sheets.dashboard.picker.confirmationLutUrl
                photo: sheets.dashboard.picker.confirmationPhoto
                // A picked photo brings no name: the user types one.
                photoName: ""
                onSaved: (lutType, name, fileUrl) => sheets.dashboard.picker.confirmImageLut(lutType, name, fileUrl)
                onCloseRequested: sheets.dashboard.picker.cancelImageLut()
            }
        }
    }

    Dialog {
        id: importErrorAlert
        objectName: "importErrorAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        // A fixed width: sized by its content the dialog loops on its own width.
        width: Math.min(300, parent ? parent.width - 2 * Theme.padding : 300)
        modal: true
        visible: sheets.dashboard.picker.errorMessage.length > 0
        title: sheets.dashboard.picker.errorTitle
        closePolicy: Popup.NoAutoClose
        onOpened: PresentationTracker.opened(importErrorAlert)
        onClosed: PresentationTracker.closed(importErrorAlert)
        // The app's own panel: the style's shadowed one does not draw
        // without a GPU.
        background: MenuBackground { radius: 14 }
        Overlay.modal: Rectangle { color: Theme.dim }
        // The title on the panel, without the style's own band behind it.
        header: Label {
            text: importErrorAlert.title
            font.bold: true
            font.pixelSize: Theme.headlinePixelSize
            color: Theme.text
            wrapMode: Text.Wrap
            padding: 24
            bottomPadding: 0
        }
        Label {
            objectName: "importErrorMessage"
            width: importErrorAlert.availableWidth
            text: sheets.dashboard.picker.errorMessage
            wrapMode: Text.WordWrap
        }
        footer: DialogButtonBox {
            background: null
            Button {
                objectName: "importErrorOK"
                property bool closesOnEscape: true
                text: qsTr("OK")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: sheets.dashboard.picker.clearError()
            }
        }
    }

    Rectangle {
        objectName: "importLoadingOverlay"
        parent: Overlay.overlay
        anchors.fill: parent
        visible: sheets.dashboard.picker.loading
        color: Qt.rgba(0, 0, 0, 0.45)
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }

    // The editor screens come with their own modules; until then both slots
    // are empty and the page shows the screen's placeholder.
    Loader {
        active: sheets.dashboard.editorHost !== null
        sourceComponent: Component {
            EditorHostPage { host: sheets.dashboard.editorHost; tips: sheets.tips }
        }
    }
}
