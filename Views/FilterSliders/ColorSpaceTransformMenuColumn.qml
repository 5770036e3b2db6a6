import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon

// A titled pull-down over one option list (a colour space, a gamma): the
// current choice in a rounded field, ringed in the accent colour while it
// differs from its default; the entries mark the current one.
Column {
    id: root
    required property var model

    spacing: 6

    Label {
        text: root.model.title
        color: Theme.secondaryText
        font.pixelSize: 13
        font.bold: true
    }

    AppMenu {
        id: menu
        objectName: root.objectName.length > 0 ? root.objectName + "-menu" : ""
        width: root.width
        implicitHeight: 36
        contents: root.model.menu
        selectedID: root.model.selectedId
        label: Component {
            Rectangle {
                radius: 9
                color: Qt.rgba(1, 1, 1, 0.06)
                border.width: 1
                border.color: root.model.differsFromDefault
                              ? Qt.rgba(Theme.editorAccentColor.r, Theme.editorAccentColor.g,
                                        Theme.editorAccentColor.b, 0.5)
                              : Qt.rgba(1, 1, 1, 0.08)
                Label {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.right: chevron.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.selectionName
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 13
                }
                Icon {
                    id: chevron
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.up.chevron.down"
                    size: 11
                    color: Theme.secondaryText
                }
            }
        }
        onItemSelected: (item) => {
            root.model.choose(item.id)
            menu.close()
        }
    }
}
