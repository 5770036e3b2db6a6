import QtQuick
import QtQuick.Controls
import Velisto.UI

// A menu item with its symbol after the text, as the system menus place an
// item's image; a checkable item shows a checkmark before the text while
// checked. The style's own icon takes image files only, not the symbols of
// the icon font.
//     Menu { SymbolMenuItem { text: qsTr("Sync"); symbol: "arrow.triangle.2.circlepath" } }
MenuItem {
    id: item
    property string symbol
    property color symbolColor: item.destructive ? Theme.destructive : "white"
    property bool destructive: false

    contentItem: Item {
        implicitHeight: Math.max(label.implicitHeight, 20)
        implicitWidth: check.width + 8 + label.implicitWidth + 12 + glyph.width
        Icon {
            id: check
            objectName: item.objectName.length > 0 ? item.objectName + "Check" : ""
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: item.checkable ? 16 : 0
            name: "checkmark"
            size: 14
            color: "white"
            visible: item.checkable && item.checked
        }
        Label {
            id: label
            anchors.left: check.right
            anchors.leftMargin: item.checkable ? 8 : 0
            anchors.right: glyph.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            elide: Text.ElideRight
            color: !item.enabled ? Theme.secondaryText : item.destructive ? Theme.destructive : "white"
        }
        Icon {
            id: glyph
            objectName: item.objectName.length > 0 ? item.objectName + "Symbol" : ""
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: item.symbol.length > 0
            width: visible ? 20 : 0
            name: item.symbol
            size: 18
            color: item.symbolColor
        }
    }
    indicator: null
}
