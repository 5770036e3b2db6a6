import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.TuCommon
import Velisto.Presets
import Velisto.DebugViews

// The auto edit sheet's content: the mode, the preset grid with its recent
// selections, the current mode's options (rows from the view model) and the
// start button, which never scrolls away.
Item {
    id: root
    required property AutoEditSheetViewModel viewModel

    objectName: "autoEditSheet"
    Component.onCompleted: viewModel.appeared()


    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Flickable {
            id: scroller
            objectName: "autoEditScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            ColumnLayout {
                id: content
                width: scroller.width
                spacing: 12

                // Mode
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        Label { text: qsTr("Mode"); font.weight: Font.DemiBold }
                        Item { Layout.fillWidth: true }
                        ComboBox {
                            objectName: "autoEditModePicker"
                            implicitWidth: 200
                            model: root.viewModel.modeTitles
                            currentIndex: root.viewModel.modeIndex
                            onActivated: index => root.viewModel.modeIndex = index
                        }
                    }
                    Label {
                        objectName: "autoEditModeDescription"
                        Layout.fillWidth: true
                        text: root.viewModel.modeDescription
                        font.pixelSize: 12
                        opacity: 0.6
                        wrapMode: Text.WordWrap
                    }
                }

                // Presets
                ColumnLayout {
                    objectName: "autoEditPresetSection"
                    Layout.fillWidth: true
                    visible: root.viewModel.showsPresetSection
                    spacing: 6
                    Loader {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 200
                        active: root.viewModel.showsPresetSection
                        sourceComponent: PresetsView {
                            viewModel: root.viewModel.presetStrip
                            Component.onCompleted: root.viewModel.gridBuilt()
                        }
                    }
                    ColumnLayout {
                        objectName: "autoEditRecentSelections"
                        visible: root.viewModel.recentSelections.length > 0
                        spacing: 6
                        Label { text: qsTr("Recent selections"); font.weight: Font.DemiBold }
                        Flickable {
                            Layout.fillWidth: true
                            Layout.preferredWidth: content.width
                            implicitHeight: recentRow.implicitHeight
                            contentWidth: recentRow.implicitWidth
                            clip: true
                            Row {
                                id: recentRow
                                spacing: 8
                                Repeater {
                                    model: root.viewModel.recentSelections
                                    AutoEditChip {
                                        objectName: "autoEditRecent" + index
                                        required property var modelData
                                        required property int index
                                        text: modelData.label
                                        enabled: modelData.available
                                        opacity: modelData.opacity
                                        onClicked: root.viewModel.applyRecentSelection(index)
                                    }
                                }
                            }
                        }
                    }
                }

                // Options of the mode
                ColumnLayout {
                    objectName: "autoEditOptions"
                    Layout.fillWidth: true
                    spacing: 12
                    Repeater {
                        model: root.viewModel.options
                        AutoEditOptionRow {
                            required property var modelData
                            Layout.fillWidth: true
                            row: modelData
                            viewModel: root.viewModel
                        }
                    }
                    ColumnLayout {
                        objectName: "autoEditSelectedPresets"
                        visible: root.viewModel.showsSelectedPresetsRow
                        spacing: 6
                        Label { text: root.viewModel.selectedPresetsTitle; font.weight: Font.DemiBold }
                        Flickable {
                            Layout.preferredWidth: content.width
                            implicitHeight: selectedRow.implicitHeight
                            contentWidth: selectedRow.implicitWidth
                            clip: true
                            Row {
                                id: selectedRow
                                spacing: 8
                                Repeater {
                                    model: root.viewModel.selectedPresets
                                    AutoEditChip {
                                        objectName: "autoEditSelected" + index
                                        required property var modelData
                                        required property int index
                                        text: modelData.name
                                        onClicked: root.viewModel.removeSelected(modelData.id)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Label {
            objectName: "autoEditNotice"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.viewModel.notice
            font.pixelSize: 12
            opacity: 0.7
            wrapMode: Text.WordWrap
        }

        ProminentButton {
            objectName: "autoEditStart"
            Layout.fillWidth: true
            text: root.viewModel.startLabel
            enabled: root.viewModel.canStart
            onClicked: root.viewModel.start()
        }
    }
}
