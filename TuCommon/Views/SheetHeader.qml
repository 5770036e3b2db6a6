import QtQuick
import QtQuick.Controls
import Velisto.UI

// The title bar at the top of a sheet: a heavy title filling the row, a
// round close button at the trailing edge, then a divider that reaches 16
// points past the content edges on each side. Put it first in the sheet's
// column; `closeRequested` is the close button, which Escape presses too
// unless `escapeCloses` is false.
Column {
    id: header
    property string title
    property bool escapeCloses: true

    signal closeRequested()

    spacing: 0

    Row {
        width: header.width
        topPadding: 4
        bottomPadding: Theme.spacing
        Label {
            objectName: "sheetHeaderTitle"
            width: parent.width - closeButton.width
            anchors.verticalCenter: parent.verticalCenter
            text: header.title
            font.pixelSize: 22
            font.weight: Font.Black
            color: Theme.text
            elide: Text.ElideRight
        }
        AbstractButton {
            id: closeButton
            objectName: "sheetHeaderClose"
            property bool closesOnEscape: header.escapeCloses
            width: 30
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            background: GlassBackground { shape: GlassBackground.Circle }
            contentItem: Icon { name: "xmark"; size: 14 }
            onClicked: header.closeRequested()
        }
    }
    Rectangle {
        x: -16
        width: header.width + 32
        height: 1
        color: Theme.separator
    }
}
