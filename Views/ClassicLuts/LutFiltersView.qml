import QtQuick
import Velisto.ClassicLuts
import QtQuick.Controls
import Velisto.UI
import Velisto.Luts
import Velisto.EditorControls

// The classic panel's LUT list: the applied LUTs under "Selected LUTs",
// each with a menu to edit its intensity or remove it, the intensity
// slider of the edited one, and the chosen folder's LUTs, where a tap
// applies one more LUT. Everything shown comes from the model.
Column {
    id: list
    required property LutFiltersViewModel model
    // The editor the slider edits; its end records the panel's undo step.
    property QtObject scope: null
    // The intensity slider, which the host scrolls to when editing starts.
    readonly property Item editView: editSlider

    spacing: 8
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
    property bool reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false
    // The applied section comes and goes on a spring (0.3 s with a bounce):
    // it fades, its slot opens and closes, and its strip comes down from the
    // section's top edge. With reduce motion it only fades, in a slot that
    // takes its height at once and keeps it until the fade has ended.
    property real appliedShown: model.selected ? 1 : 0
    Behavior on appliedShown { NumberAnimation { duration: 300; easing.type: Easing.OutBack; easing.overshoot: 1.2 } }
    readonly property real appliedProgress: Math.max(0, Math.min(1, appliedShown))

    Item {
        objectName: "appliedSlot"
        width: list.width
        visible: list.appliedProgress > 0
        height: list.reduceMotion ? applied.implicitHeight : applied.implicitHeight * list.appliedProgress
        clip: true

    Column {
        id: applied
        objectName: "appliedSection"
        width: list.width
        spacing: 0
        opacity: list.appliedProgress

        Text {
            text: qsTr("Selected LUTs")
            color: "white"
            font.pixelSize: Theme.captionPixelSize
            font.bold: true
            bottomPadding: 4
        }
        ListView {
            id: appliedStrip
            objectName: "appliedStrip"
            // Down from the top edge as the section comes, up as it goes.
            readonly property real moveOffset: stripMove.y
            transform: Translate {
                id: stripMove
                y: list.reduceMotion ? 0 : -(1 - list.appliedProgress) * appliedStrip.height
            }
            width: applied.width
            height: 68
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: list.model.appliedRows
            delegate: Item {
                id: appliedRow
                required property var modelData
                objectName: "appliedRow_" + modelData.index
                width: 68
                height: 68
                Rectangle {
                    anchors.fill: parent
                    color: "black"
                    opacity: appliedRow.modelData.isEditing ? 0.5 : 0
                    z: 1
                }
                LutImageView {
                    anchors.fill: parent
                    viewModel: list.model.cell(appliedRow.modelData.path)
                    isFit: false
                    radius: 4
                    Component.onCompleted: viewModel.appeared()
                }
                Rectangle {
                    objectName: "editMarker_" + appliedRow.modelData.index
                    width: 10; height: 10; radius: 5
                    color: "yellow"
                    anchors.top: parent.top; anchors.right: parent.right; anchors.margins: 4
                    opacity: appliedRow.modelData.isEditing ? 1 : 0
                    z: 2
                }
                TapHandler { onTapped: rowMenu.open() }
                Menu {
                    id: rowMenu
                    objectName: "appliedRowMenu_" + appliedRow.modelData.index
                    background: MenuBackground {}
                    MenuItem { text: appliedRow.modelData.displayName; enabled: false }
                    SymbolMenuItem {
                        objectName: "removeLut_" + appliedRow.modelData.index
                        text: qsTr("Remove")
                        symbol: "trash"
                        destructive: true
                        onTriggered: list.model.removeLut(appliedRow.modelData.index)
                    }
                    SymbolMenuItem {
                        objectName: "editLut_" + appliedRow.modelData.index
                        text: qsTr("Edit")
                        symbol: "slider.horizontal.below.square.filled.and.square"
                        onTriggered: list.model.toggleEditing(appliedRow.modelData.index)
                    }
                }
            }
            // The newest LUT's row is scrolled to with the default spring
            // (0.5 s, no bounce); with reduce motion the strip is there at
            // once and fades in.
            NumberAnimation {
                id: appliedScroll
                target: appliedStrip; property: "contentX"; duration: 500; easing.type: Easing.OutCubic
            }
            NumberAnimation { id: appliedArrival; target: appliedStrip; property: "opacity"; from: 0; to: 1; duration: 250 }
            Connections {
                target: list.model
                function onScrollToRow(rowID) {
                    const rows = list.model.appliedRows
                    for (let i = 0; i < rows.length; ++i) {
                        if (rows[i].rowID !== rowID)
                            continue
                        appliedScroll.stop()
                        const from = appliedStrip.contentX
                        appliedStrip.positionViewAtIndex(i, ListView.Contain)
                        const to = appliedStrip.contentX
                        if (to === from)
                            return
                        if (list.reduceMotion) {
                            appliedArrival.restart()
                            return
                        }
                        appliedStrip.contentX = from
                        appliedScroll.to = to
                        appliedScroll.restart()
                        return
                    }
                }
            }
        }
        Item { width: 1; height: list.model.sliderVisible ? 16 : 0 }
        SingleSlider {
            id: editSlider
            objectName: "editView"
            visible: list.model.sliderVisible
            width: applied.width
            model: SingleSliderModel {
                kind: "lut"
                scope: list.scope
                value: list.model.sliderValue
                onChange: v => list.model.setIntensity(v)
            }
        }
    }
    }

    Rectangle {
        objectName: "lutDivider"
        width: list.width
        height: 1
        color: Theme.separator
        opacity: list.model.selected ? 0.8 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
    }

    Column {
        width: list.width
        spacing: 4
        Text {
            objectName: "lutFolderName"
            visible: list.model.hasFolder
            width: parent.width
            text: list.model.folderName
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Theme.captionPixelSize
            font.bold: true
        }
        Item {
            objectName: "importedLutsPlaceholder"
            visible: list.model.hasFolder && list.model.folderLuts.length === 0
            width: parent.width
            height: visible ? 150 : 0
            NOLutsPlaceholder {
                anchors.centerIn: parent
                subtitle: qsTr("Imported LUTs will appear here")
                scale: 0.6
            }
        }
        ListView {
            id: folderStrip
            objectName: "folderStrip"
            visible: !(list.model.hasFolder && list.model.folderLuts.length === 0)
            width: parent.width
            height: list.model.folderLuts.length > 0 ? 150 : 0
            orientation: ListView.Horizontal
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: list.model.folderLuts
            delegate: Item {
                id: folderRow
                required property var modelData
                required property int index
                objectName: "folderLut_" + index
                width: 150
                height: 150
                LutImageView {
                    anchors.fill: parent
                    anchors.margins: 4
                    viewModel: list.model.cell(folderRow.modelData.path)
                    isFit: false
                    radius: 4
                    Component.onCompleted: viewModel.appeared()
                }
                Item {
                    anchors.fill: parent
                    visible: list.model.loadingLUTID === folderRow.modelData.path
                    Rectangle { anchors.fill: parent; color: "black"; opacity: 0.4 }
                    BusyIndicator { objectName: "lutLoading"; anchors.centerIn: parent; running: parent.visible }
                }
                TapHandler { onTapped: list.model.applyFolderLut(folderRow.index) }
            }
        }
    }

    Component.onCompleted: list.model.appeared()
}
