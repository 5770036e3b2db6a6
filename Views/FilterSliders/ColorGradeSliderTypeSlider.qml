import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI

// A collapsible row: a header of a title and a colour swatch that opens and
// closes the row on a tap, and under it `content`, made only while open.
// The row asks its owner to change `isOpen` through `toggled`.
Column {
    id: root
    property string title
    property bool isOpen: false
    property color strokeColor: "white"
    property color fillColor: "transparent"
    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property Component content
    signal toggled()

    spacing: 0

    Item {
        id: header
        objectName: root.objectName.length > 0 ? root.objectName + "-header" : ""
        width: root.width
        height: headerRow.implicitHeight + 8
        RowLayout {
            id: headerRow
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            Label {
                text: root.title
                color: Theme.editorWhiteColor
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true }
            ColorGradeSwatch {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                strokeColor: root.strokeColor
                fillColor: root.fillColor
                shadowColor: root.shadowColor
                shadowRadius: root.shadowRadius
            }
        }
        TapHandler { onTapped: root.toggled() }
    }

    Item {
        width: root.width
        height: root.isOpen && body.item ? body.item.implicitHeight + 8 : 0
        Loader {
            id: body
            y: 8
            width: parent.width
            active: root.isOpen
            sourceComponent: root.content
            opacity: status === Loader.Ready ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
    }
}
