import QtQuick
import QtQuick.Controls
import Velisto.UI

// A menu row with its symbol before the title, as menus of the app show
// them: `symbol` is an icon name ("trash", "eye.slash"); `destructive`
// draws the row in the destructive colour. The symbol item is named after
// the row ("<objectName>Symbol") so tests can find what it draws.
MenuItem {
    id: row
    property string symbol
    property bool destructive: false

    contentItem: Row {
        spacing: 8
        Icon {
            objectName: row.objectName + "Symbol"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            name: row.symbol
            size: 14
            visible: row.symbol.length > 0
            color: row.destructive ? Theme.destructive : Theme.text
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            color: row.destructive ? Theme.destructive : (row.enabled ? Theme.text : Theme.secondaryText)
            font.pixelSize: 15
        }
    }
}
