import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Export
import Velisto.TuCommon

// The settings page of the video export sheet: the batch strip, Format, the
// bit-depth note, the advanced rows (Resolution, Bit Rate with its custom
// entry and caption, Codec), "Keep Original Date" and Export. Every choice
// is stored at once by the model; closing returns to the sheet's menu.
Column {
    id: panel
    required property ExportVideoSheetModel model
    signal selectItem(int index)

    objectName: "exportSettingsPage"
    spacing: 16

    // A titled menu row: the closed label shows `current`, the items `titles`.
    component MenuRow: Column {
        id: row
        property alias title: rowTitle.text
        property var titles: []
        property int currentIndex: -1
        property string current
        signal chosen(int index)
        width: panel.width
        spacing: 8
        Label {
            id: rowTitle
            color: Theme.text
            font.pixelSize: 22
            font.weight: Font.Black
        }
        Button {
            id: opener
            objectName: row.objectName + "Menu"
            width: parent.width
            onClicked: menu.open()
            background: Rectangle { radius: 8; color: Qt.rgba(1, 1, 1, 0.1) }
            contentItem: Item {
                implicitHeight: closedLabel.implicitHeight + 16
                Label {
                    id: closedLabel
                    objectName: row.objectName + "Title"
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    text: row.current
                    color: Theme.text
                    font.pixelSize: Theme.bodyPixelSize
                    font.bold: true
                }
                Icon {
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    name: "chevron.down"
                    size: 15
                    color: Theme.text
                }
            }
            Menu {
                id: menu
                objectName: row.objectName + "Items"
                y: opener.height
                width: opener.width
                background: MenuBackground {}
                Repeater {
                    model: row.titles
                    delegate: MenuItem {
                        required property int index
                        required property string modelData
                        objectName: row.objectName + "Item" + index
                        text: modelData
                        checkable: true
                        checked: index === row.currentIndex
                        onTriggered: row.chosen(index)
                    }
                }
            }
        }
    }

    SheetHeader {
        width: parent.width
        title: qsTr("Export Video")
        onCloseRequested: panel.model.showMenu()
    }

    // The batch strip grows from its centre while it fades in each time the
    // page is shown (with reduced motion it only fades), over the page's own
    // 0.3-second linear fade.
    ExportBatchPreviewsView {
        id: batchStrip
        readonly property bool reduceMotion: Window.window && Window.window.deviceTraits
                                             ? Window.window.deviceTraits.reduceMotion : false
        width: parent.width
        visible: panel.model.showsBatch
        model: panel.model.batch
        activeMediaID: panel.model.activeMediaID
        onSelectItem: index => panel.selectItem(index)
        transformOrigin: Item.Center
    }
    onVisibleChanged: if (visible && batchStrip.visible) batchEntrance.restart()
    ParallelAnimation {
        id: batchEntrance
        objectName: "exportSettingsBatchEntrance"
        NumberAnimation {
            target: batchStrip; property: "opacity"; from: 0; to: 1
            duration: 300; easing.type: Easing.Linear
        }
        NumberAnimation {
            target: batchStrip; property: "scale"; from: batchStrip.reduceMotion ? 1 : 0.00001; to: 1
            duration: 300; easing.type: Easing.Linear
        }
    }

    Column {
        width: parent.width
        spacing: 8
        Label {
            text: qsTr("Format")
            color: Theme.text
            font.pixelSize: Theme.headlinePixelSize
            font.bold: true
        }
        // A segmented control: the chosen segment sits on a raised pill. The
        // pill is drawn here, not by the style, whose elevated button
        // background does not draw without a GPU.
        Rectangle {
            objectName: "exportFileTypes"
            width: parent.width
            height: 36
            radius: 9
            color: Qt.rgba(1, 1, 1, 0.08)
            Row {
                anchors.fill: parent
                anchors.margins: 2
                Repeater {
                    model: panel.model.fileTypeTitles
                    delegate: AbstractButton {
                        id: segment
                        required property int index
                        required property string modelData
                        objectName: "exportFileType" + modelData
                        width: parent.width / panel.model.fileTypeTitles.length
                        height: parent.height
                        checked: panel.model.fileTypeIndex === index
                        onClicked: panel.model.fileTypeIndex = index
                        background: Rectangle {
                            radius: 7
                            color: segment.checked ? Qt.rgba(1, 1, 1, 0.24) : "transparent"
                        }
                        contentItem: Label {
                            text: segment.modelData
                            color: Theme.text
                            font.pixelSize: Theme.headlinePixelSize
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.separator }
    }

    Label {
        width: parent.width
        text: qsTr("HEVC exports use 10-bit encoding. H.264 exports use 8-bit encoding.")
        color: Theme.secondaryText
        font.pixelSize: 11
        font.italic: true
        wrapMode: Text.Wrap
    }

    MenuRow {
        objectName: "exportResolution"
        visible: panel.model.showsAdvanced
        title: qsTr("Resolution")
        titles: panel.model.resolutionTitles
        currentIndex: panel.model.resolutionIndex
        current: panel.model.resolutionTitles[panel.model.resolutionIndex] || ""
        onChosen: index => panel.model.resolutionIndex = index
    }

    Column {
        objectName: "exportBitRateSection"
        width: parent.width
        spacing: 8
        visible: panel.model.showsBitRate
        MenuRow {
            objectName: "exportBitRate"
            title: "Bit Rate"
            titles: panel.model.bitRateTitles
            currentIndex: panel.model.bitRateIndex
            current: panel.model.bitRateTitle
            onChosen: index => panel.model.selectBitRate(index)
        }
        Column {
            objectName: "exportCustomBitRate"
            visible: panel.model.showsCustomEntry
            spacing: 6
            Label {
                text: qsTr("Enter custom target (0-100 Mbps)")
                color: Theme.text
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Row {
                spacing: 10
                TextField {
                    id: customField
                    objectName: "exportCustomBitRateField"
                    width: 90
                    placeholderText: "35"
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: panel.model.customBitRateInput
                    // The model keeps only numbers and clamps; the field shows its text.
                    onTextEdited: {
                        panel.model.setCustomBitRateInput(text)
                        text = Qt.binding(() => panel.model.customBitRateInput)
                    }
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Mbps"
                    color: Theme.secondaryText
                    font.pixelSize: Theme.captionPixelSize
                    font.bold: true
                }
            }
        }
        Label {
            objectName: "exportBitRateCaption"
            text: panel.model.bitRateCaption
            color: Theme.secondaryText
            font.pixelSize: Theme.captionPixelSize
            font.weight: Font.DemiBold
        }
    }

    MenuRow {
        objectName: "exportCodec"
        visible: panel.model.showsAdvanced
        title: qsTr("Codec")
        titles: panel.model.codecTitles
        currentIndex: panel.model.codecIndex
        current: panel.model.codecTitle
        onChosen: index => panel.model.codecIndex = index
    }

    PreserveTimestampToggle {
        width: parent.width
        isOn: panel.model.preserveOriginalTimestamp
        onToggled: on => panel.model.preserveOriginalTimestamp = on
    }

    ProminentButton {
        objectName: "exportButton"
        width: parent.width
        text: qsTr("Export")
        enabled: panel.model.canExport
        onClicked: panel.model.startVideoExport()
    }
}
