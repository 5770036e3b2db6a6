import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.GradingPanels

// The tone-curve group's header menu: a preset replaces the selected
// channel's points.
AbstractButton {
    id: root
    required property ToneCurvePresetsModel panelModel
    readonly property ToneCurvePresetsModel presets: panelModel

    objectName: "toneCurvePresetsButton"
    text: qsTr("Curve Presets")
    padding: 8
    contentItem: Icon {
        name: "point.bottomleft.filled.forward.to.point.topright.scurvepath"
        size: 12
        color: "white"
    }
    background: Item {}
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "toneCurvePresetsMenu"
        y: root.height + 4
        background: Rectangle {
            implicitWidth: 240
            color: "#ee2a2a2e"
            radius: 12
            border.color: "#33ffffff"
        }
        Repeater {
            model: root.presets.presets
            delegate: MenuItem {
                required property var modelData
                required property int index
                objectName: "toneCurvePreset-" + index
                text: modelData.title
                icon.name: ""
                contentItem: Row {
                    spacing: 10
                    Icon { name: modelData.symbol; size: 14; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: modelData.title; color: "white"; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
                }
                onTriggered: root.presets.apply(index)
            }
        }
    }
}
