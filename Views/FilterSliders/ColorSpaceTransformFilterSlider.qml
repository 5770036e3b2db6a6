import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.TuCommon

// The colour space transform panel: tone mapping, the Timeline / Input /
// Output sections with their colour-space and gamma columns, the presets
// menu, and a summary of the sections not shown.
ColumnLayout {
    id: root
    required property var panelModel

    objectName: "ColorSpaceTransformFilterSlider"
    width: parent ? parent.width : implicitWidth
    spacing: 8

    // A labelled switch, as the panels show their on/off options.
    component SwitchLine: RowLayout {
        id: line
        property string title
        property bool isOn
        property string name
        property int pixelSize: Theme.captionPixelSize
        signal toggledTo(bool on)
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        Label {
            text: line.title
            color: "white"
            font.pixelSize: line.pixelSize
            font.weight: Font.Medium
        }
        Item { Layout.fillWidth: true }
        Switch {
            objectName: line.name
            checked: line.isOn
            scale: 0.85
            transformOrigin: Item.Right
            Layout.rightMargin: 4
            Accessible.name: line.title
            onToggled: {
                line.toggledTo(checked)
                checked = Qt.binding(() => line.isOn)
            }
        }
    }

    SwitchLine {
        title: qsTr("Tone Mapping")
        name: "toneMapping-switch"
        pixelSize: 15
        isOn: root.panelModel.toneMapping
        onToggledTo: (on) => root.panelModel.setToneMapping(on)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        TabBar {
            id: sections
            objectName: "cstSections"
            Layout.fillWidth: true
            currentIndex: root.panelModel.selectedTab
            Repeater {
                model: root.panelModel.sectionLabels
                TabButton {
                    required property string modelData
                    required property int index
                    objectName: "cstSection-" + index
                    text: modelData
                    onClicked: root.panelModel.selectTab(index)
                }
            }
        }
        AppMenu {
            id: presets
            objectName: "cstPresets"
            implicitWidth: 33
            implicitHeight: 33
            contents: root.panelModel.presetsMenu
            label: Component {
                Item {
                    Icon { anchors.centerIn: parent; name: "cine-camera"; size: 17; color: "white" }
                }
            }
            Accessible.name: qsTr("Presets")
            onItemSelected: (item) => {
                root.panelModel.choosePreset(item.id)
                presets.close()
            }
        }
    }

    SwitchLine {
        visible: root.panelModel.showsMatchSwitch
        title: qsTr("Match timeline values")
        name: "matchTimeline-switch"
        isOn: root.panelModel.isMatched
        onToggledTo: (on) => root.panelModel.setMatched(on)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        enabled: !root.panelModel.isMatched
        opacity: root.panelModel.isMatched ? 0.5 : 1
        ColorSpaceTransformMenuColumn {
            objectName: "cstColorSpace"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            model: root.panelModel.colorSpaceColumn
        }
        ColorSpaceTransformMenuColumn {
            objectName: "cstGamma"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            model: root.panelModel.gammaColumn
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 16
        Repeater {
            model: root.panelModel.summaries
            ColumnLayout {
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: modelData.label
                    color: Theme.secondaryText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "cstSummary-" + index
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData.text
                    color: Qt.rgba(1, 1, 1, 0.35)
                    font.pixelSize: 11
                    font.family: "monospace"
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
