import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Dashboard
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

    Dialog {
        objectName: "importErrorAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: sheets.dashboard.picker.errorMessage.length > 0
        title: qsTr("Failed to Import LUT")
        closePolicy: Popup.NoAutoClose
        Label { text: sheets.dashboard.picker.errorMessage; wrapMode: Text.WordWrap; width: 260 }
        footer: DialogButtonBox {
            Button {
                objectName: "importErrorOK"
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
