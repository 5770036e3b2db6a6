import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Dashboard

// Files dropped on the window come in as the Files choice brings them (the
// same limit and names, through the same picker). Not over an open editor,
// whose edit a new selection would replace, nor while an import runs.
DropArea {
    id: drop
    required property MainDashboardModel dashboard

    objectName: "mediaDropArea"
    enabled: dashboard !== null && !dashboard.editorPresented && !dashboard.picker.loading
    onEntered: (drag) => { if (!drag.hasUrls) drag.accepted = false }
    onDropped: (event) => {
        if (!event.hasUrls)
            return
        event.acceptProposedAction()
        drop.dashboard.picker.importDroppedFiles(event.urls)
    }

    Rectangle {
        objectName: "mediaDropHighlight"
        anchors.fill: parent
        visible: drop.containsDrag
        color: Qt.rgba(0, 0, 0, 0.8)
        border.color: Theme.accent
        border.width: 3
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.padding, dropText.implicitWidth + 2 * Theme.padding)
            height: dropText.implicitHeight + 2 * Theme.padding
            radius: Theme.cornerRadius
            color: Theme.surface
            Label {
                id: dropText
                anchors.fill: parent
                anchors.margins: Theme.padding
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                text: qsTr("Drop photos or videos to edit them")
                color: Theme.text
                font.pixelSize: Theme.headlinePixelSize
            }
        }
    }
}
