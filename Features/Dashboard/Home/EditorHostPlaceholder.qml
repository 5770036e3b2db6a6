import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Dashboard

// Shown full screen on a media selection until the editor host arrives:
// the selected media and a way back.
FullScreenCover {
    id: cover
    required property MainDashboardModel dashboard
    // The app's tips store, for the editor screens the host shows.
    property TipsStore tips: null
    objectName: "editorHost"
    presented: dashboard.editorPresented
    onDismissRequested: dashboard.closeEditor()

    Rectangle {
        anchors.fill: parent
        color: "black"
        Button {
            objectName: "editorBackButton"
            anchors { left: parent.left; top: parent.top; margins: Theme.spacing }
            flat: true
            text: qsTr("Back")
            onClicked: cover.dashboard.closeEditor()
        }
        Column {
            anchors.centerIn: parent
            spacing: Theme.spacing
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Editor")
                color: "white"
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            Repeater {
                model: cover.dashboard.editorMedia
                Text {
                    required property string modelData
                    anchors.horizontalCenter: parent.horizontalCenter
                    objectName: "editorMedium_" + modelData
                    text: modelData
                    color: Theme.secondaryText
                    font.pixelSize: Theme.bodyPixelSize
                }
            }
        }
    }
}
