import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Controls
import Velisto.MaskEditing

// The HSL qualifier editor: header (back, title, reset, the matte menu), the
// tab bar and the current tab's switch, range slider and single sliders.
// Every value and rule comes from the view model; this file only lays out.
Item {
    id: root
    required property HSLQualifierControlViewModel viewModel
    objectName: "hslQualifierControlView"
    implicitHeight: column.implicitHeight

    Component.onCompleted: viewModel.appear()

    Column {
        id: column
        x: 16
        width: root.width - 32
        spacing: 8

        Row {
            id: header
            width: parent.width
            spacing: 12
            height: 30
            ToolButton {
                objectName: "qualifierBackButton"
                width: 30; height: 30
                contentItem: Icon { name: "chevron.backward"; size: 12; color: "white" }
                onClicked: root.viewModel.dismiss()
            }
            Text {
                text: root.viewModel.title
                color: "white"
                font.bold: true
                font.pixelSize: 17
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - 3 * 30 - 3 * 12
            }
            ToolButton {
                objectName: "qualifierResetButton"
                width: 30; height: 30
                contentItem: Icon { name: "arrow.counterclockwise"; size: 12; color: "white" }
                onClicked: root.viewModel.resetTab()
            }
            ToolButton {
                id: menuButton
                objectName: "qualifierMenuButton"
                width: 30; height: 30
                contentItem: Icon { name: "ellipsis"; size: 12; color: "white" }
                onClicked: matteMenu.open()
                Menu {
                    id: matteMenu
                    y: menuButton.height
                    background: MenuBackground { implicitWidth: 270 }
                    MenuItem {
                        objectName: "qualifierMatteSwitch"
                        checkable: true
                        checked: root.viewModel.showsMatteWhileEditing
                        text: root.viewModel.localized("Show Mask While Editing")
                        onToggled: root.viewModel.setShowsMatteWhileEditing(checked)
                    }
                }
            }
        }

        ListView {
            objectName: "qualifierTabBar"
            width: parent.width
            height: 34
            orientation: ListView.Horizontal
            spacing: 8
            interactive: contentWidth > width
            model: root.viewModel.tabs
            delegate: Item {
                id: tabButton
                required property var modelData
                readonly property bool current: root.viewModel.currentTab === modelData.raw
                objectName: "qualifierTab-" + modelData.raw
                width: label.implicitWidth + 20
                height: 32
                y: 1
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: tabButton.current ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.22)
                                             : Qt.rgba(1, 1, 1, 0.06)
                    border.width: 1
                    border.color: tabButton.current ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.75)
                                                    : Qt.rgba(1, 1, 1, 0.08)
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: tabButton.modelData.label
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: tabButton.current ? "white" : Theme.secondaryText
                }
                TapHandler { onTapped: root.viewModel.selectTab(tabButton.modelData.raw) }
            }
        }

        Column {
            width: parent.width
            spacing: 10

            Row {
                visible: root.viewModel.hasSwitch
                width: parent.width
                height: 32
                Text {
                    text: root.viewModel.localized("Enabled")
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - enabledSwitch.width
                }
                Switch {
                    id: enabledSwitch
                    objectName: "qualifierEnabledSwitch"
                    scale: 0.9
                    checked: root.viewModel.tabEnabled
                    onToggled: root.viewModel.setTabEnabled(checked)
                }
            }

            Column {
                objectName: "qualifierTabContent"
                width: parent.width
                spacing: 10
                opacity: root.viewModel.tabEnabled ? 1 : 0.4
                enabled: root.viewModel.tabEnabled

                QualifierRangeSliderView {
                    objectName: "qualifierRangeSlider"
                    visible: root.viewModel.hasSwitch
                    width: parent.width
                    viewModel: root.viewModel
                }

                Flow {
                    width: parent.width
                    spacing: 16
                    Repeater {
                        model: root.viewModel.sliders
                        delegate: Column {
                            id: sliderColumn
                            required property var modelData
                            required property int index
                            // Two to a row where the layout pairs them.
                            readonly property bool paired: {
                                const tab = root.viewModel.currentTab
                                if (tab === "refine")
                                    return index >= 1 && index <= 4
                                return index <= 1
                            }
                            objectName: "qualifierSlider-" + modelData.key
                            width: paired ? (parent.width - 16) / 2 : parent.width
                            spacing: 2
                            Row {
                                width: parent.width
                                Text {
                                    text: sliderColumn.modelData.title
                                    color: "white"
                                    font.pixelSize: 12
                                    width: parent.width - valueText.width
                                }
                                Text {
                                    id: valueText
                                    objectName: "qualifierValueText"
                                    text: { root.viewModel.revision; return root.viewModel.sliderText(sliderColumn.modelData.key) }
                                    color: Theme.secondaryText
                                    font.pixelSize: 12
                                    font.family: "monospace"
                                }
                            }
                            EditSlider {
                                objectName: "qualifierEditSlider-" + sliderColumn.modelData.key
                                width: parent.width
                                sliderType: "progress"
                                from: sliderColumn.modelData.from
                                to: sliderColumn.modelData.to
                                stepSize: sliderColumn.modelData.step
                                // Read apart from the list, which a value change leaves whole.
                                value: { root.viewModel.revision; return root.viewModel.sliderValue(sliderColumn.modelData.key) }
                                onMoved: (v) => root.viewModel.setSliderValue(sliderColumn.modelData.key, v)
                                onEditingChanged: (e) => root.viewModel.sliderEditingChanged(e)
                                onReset: root.viewModel.resetSlider(sliderColumn.modelData.key)
                            }
                        }
                    }
                }
            }
        }
    }
}
