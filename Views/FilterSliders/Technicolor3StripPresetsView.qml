import QtQuick
import Velisto.UI
import Velisto.TuCommon

// The three-strip group's preset menu: a film-stack button listing the presets.
AppMenu {
    id: root
    required property var panelModel

    objectName: "technicolorPresets"
    contents: panelModel.menu
    implicitWidth: 32
    implicitHeight: 32
    label: Component {
        Item {
            Icon { anchors.centerIn: parent; name: "film.stack"; size: 14; color: "white" }
        }
    }
    Accessible.name: qsTr("Presets")
    onItemSelected: (item) => {
        root.panelModel.choose(item.id)
        root.close()
    }
}
