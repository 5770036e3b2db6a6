import QtQuick
import Velisto.UI
import Velisto.TuCommon

// The colour separation group's display mask menu: a badge of the target
// colour opening the list of display modes.
AppMenu {
    id: root
    required property var panelModel

    objectName: "displayMaskMenu"
    contents: panelModel.menu
    selectedID: panelModel.selectedId
    implicitWidth: 40
    implicitHeight: 40
    Accessible.name: panelModel.title
    Accessible.description: panelModel.modeTitle
    label: Component {
        Item {
            Rectangle {
                anchors.centerIn: parent
                width: 17; height: 17; radius: 8.5
                color: root.panelModel.badgeColor
                border.width: 2
                border.color: root.panelModel.showsMask ? Theme.editorAccentColor : Qt.rgba(1, 1, 1, 0.25)
                Icon {
                    anchors.centerIn: parent
                    visible: root.panelModel.showsMask
                    name: root.panelModel.symbol
                    size: 11
                    color: "white"
                    style: Text.Raised
                    styleColor: Qt.rgba(0, 0, 0, 0.33)
                }
            }
        }
    }
    onItemSelected: (item) => {
        root.panelModel.choose(item.id)
        root.close()
    }
}
