import QtQuick
import QtQuick.Controls
import Velisto.UI

// What a start that does not open its folder shows (a second start on a
// folder in use, or a folder that cannot be locked): the message, the folder
// and the process holding it or the path concerned, and OK, which closes the
// window and ends that start.
Window {
    id: window
    required property string message
    required property string detail

    objectName: "alreadyOpenWindow"
    title: "Velisto"
    flags: Qt.Dialog
    width: 340
    height: content.implicitHeight + 2 * Theme.padding
    minimumWidth: 260
    color: Theme.surface
    visible: true

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.padding

        Label {
            objectName: "alreadyOpenMessage"
            width: parent.width
            text: window.message
            font.bold: true
            color: Theme.text
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "alreadyOpenDetail"
            width: parent.width
            text: window.detail
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "alreadyOpenOK"
            anchors.right: parent.right
            text: "OK"
            highlighted: true
            focus: true
            onClicked: window.close()
            Keys.onReturnPressed: window.close()
        }
    }
}
