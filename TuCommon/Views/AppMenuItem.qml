import QtQuick
import QtQuick.Controls
import Velisto.UI

// One row of a data-driven menu: the item's text, and a checkmark when
// `selectedID` (not empty) equals the item's id. A tap emits `triggered`
// with the item.
ItemDelegate {
    id: row
    required property var item
    property string selectedID: ""
    readonly property bool isSelected: selectedID.length > 0 && selectedID === item.id
    signal triggered(var item)

    objectName: "menuItem_" + item.id
    height: 40
    leftPadding: 12
    contentItem: Row {
        spacing: 8
        Item {
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            Icon {
                objectName: "menuCheck_" + row.item.id
                anchors.centerIn: parent
                size: 16
                name: "checkmark"
                color: "white"
                visible: row.isSelected
            }
        }
        Label {
            text: row.item.text
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    onClicked: row.triggered({id: item.id, text: item.text, systemImage: item.systemImage})
}
