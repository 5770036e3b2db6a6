import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Export

// The share page of the export sheets: an optional subtitle and count
// text, the caller's preview of the result, and the actions footer.
Column {
    id: shareView
    required property ExportActionsModel actions
    property string subtitle
    property string countDescription
    default property alias preview: previewArea.data

    objectName: "export_share"
    spacing: 18

    Column {
        width: parent.width
        topPadding: 2
        spacing: 8
        Label {
            width: parent.width
            visible: shareView.subtitle.length > 0
            text: shareView.subtitle
            color: Theme.secondaryText
            font.pixelSize: 15
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "exportCountText"
            width: parent.width
            visible: shareView.countDescription.length > 0
            text: shareView.countDescription
            color: Theme.secondaryText
            font.pixelSize: Theme.captionPixelSize
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Item {
        id: previewArea
        width: parent.width
        height: Math.max(220, childrenRect.height)
    }
    ExportImageActionsFooter {
        anchors.horizontalCenter: parent.horizontalCenter
        model: shareView.actions
    }
}
