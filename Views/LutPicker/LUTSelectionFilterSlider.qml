import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Luts
import Velisto.FilterControls
import Velisto.EditorControls

// The LUT filter's panel: the applied LUTs ("Selected") as chips with a menu
// each and, for the chip being edited, its intensity row; the chosen
// folder's LUTs as a strip (or the empty-state placeholder); the folder menu
// and the menu of the folder's LUTs. Everything it shows comes from
// `panelModel`; every touch goes to it as an intent.
Column {
    id: root
    required property var panelModel
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): a new
    // sort order then fades the cells in at their places instead of sliding.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    objectName: "LUTSelectionFilterSlider"
    width: parent ? parent.width : implicitWidth
    spacing: 0
    Component.onCompleted: panelModel.appeared()

    Behavior on height { enabled: !root.panelModel.isSmallState; NumberAnimation { duration: 300 } }

    // ---- The stack ---------------------------------------------------------
    EdgeMoveReveal {
        objectName: "lutStackSection"
        width: root.width
        shown: root.panelModel.hasStack
        reduceMotion: root.reduceMotion

    Column {
        id: stackSection
        width: root.width
        spacing: 8

        Label {
            width: parent.width
            text: qsTr("Selected")
            color: "white"
            font.pixelSize: 14
            font.bold: true
        }

        ListView {
            id: chips
            objectName: "lutStack"
            width: root.width
            readonly property real chipWidth: root.panelModel.thumbnailWidth("small", width)
            height: chipWidth + 24
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.panelModel.stack
            // Chips are told apart by their place: the places a change adds
            // rise in from the strip's bottom edge (fade in, with reduce
            // motion), linearly in 0.3 s. The chips of a stack that appears
            // come in with it. The strip makes its chips anew on every
            // change, so the entrance is the strip's, not a chip's.
            property int knownCount: 0
            // The first new place while the entrance runs.
            property int enteringFrom: -1
            property real entrance: 1
            Component.onCompleted: knownCount = root.panelModel.stack.length
            Connections {
                target: root.panelModel
                function onStackChanged() {
                    const count = root.panelModel.stack.length
                    if (chips.knownCount > 0 && count > chips.knownCount) {
                        chips.enteringFrom = chips.knownCount
                        entranceAnimation.restart()
                    }
                    chips.knownCount = count
                }
            }
            NumberAnimation {
                id: entranceAnimation
                target: chips; property: "entrance"; from: 0; to: 1; duration: 300; easing.type: Easing.Linear
                onFinished: chips.enteringFrom = -1
            }
            delegate: Item {
                id: chip
                required property var modelData
                required property int index
                readonly property bool entering: chips.enteringFrom >= 0 && index >= chips.enteringFrom
                readonly property real moveOffset: rise.y
                objectName: "lutChip_" + index
                width: chips.chipWidth
                height: chips.height
                transform: Translate {
                    id: rise
                    y: chip.entering && !root.reduceMotion ? (1 - chips.entrance) * chips.height : 0
                }
                opacity: chip.entering && root.reduceMotion ? chips.entrance : 1

                LutImageView {
                    id: chipImage
                    anchors.fill: parent
                    anchors.margins: chip.modelData.isEditing ? 4 : 0
                    viewModel: chip.modelData.cell
                    isFit: false
                    opacity: chip.modelData.opacity
                }
                AppMenu {
                    id: chipMenu
                    objectName: "lutChipMenu_" + chip.index
                    anchors.fill: parent
                    // Item ids name the chip, so each chip's menu can be found.
                    contents: [
                        { kind: "item", id: "lutChipTitle_" + chip.index, text: chip.modelData.displayName },
                        { kind: "item", id: "lutChipEdit_" + chip.index, text: qsTr("Edit"),
                          systemImage: "slider.horizontal.3" },
                        { kind: "item", id: "lutChipRemove_" + chip.index, text: qsTr("Remove"), systemImage: "trash" }
                    ]
                    label: Component { Rectangle { color: "blue"; opacity: 0.0001 } }
                    onItemSelected: item => {
                        chipMenu.close()
                        if (item.id.startsWith("lutChipEdit_"))
                            root.panelModel.toggleEditing(chip.modelData.id)
                        else if (item.id.startsWith("lutChipRemove_"))
                            root.panelModel.removeLut(chip.modelData.id)
                    }
                }
                // The chip being edited: dimmed, ringed, a tap anywhere finishes.
                Rectangle {
                    objectName: "lutChipEditing_" + chip.index
                    visible: chip.modelData.isEditing
                    anchors.fill: chipImage
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.2)
                    border.color: "red"
                    border.width: 1
                    MouseArea { anchors.fill: parent; onClicked: root.panelModel.finishEditing() }
                    Icon {
                        objectName: "lutChipDone_" + chip.index
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.topMargin: 4
                        anchors.rightMargin: 4
                        name: "checkmark.circle.fill"
                        size: 14
                        color: "white"
                    }
                }
            }
        }

        EdgeMoveReveal {
            id: intensityReveal
            objectName: "lutIntensityReveal"
            width: root.width
            shown: root.panelModel.showsIntensity
            reduceMotion: root.reduceMotion
            // The row stays made while it leaves.
            Loader {
                objectName: "lutIntensityLoader"
                width: root.width
                active: intensityReveal.visible
                sourceComponent: AdjustControlItemView { model: root.panelModel.intensityRow }
            }
        }

        Item {
            width: root.width
            height: 25
            Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: "#33ffffff" }
        }
    }
    }

    // ---- The folder --------------------------------------------------------
    ListView {
        id: strip
        objectName: "lutStrip"
        visible: root.panelModel.hasFolderLuts
        width: root.width
        readonly property real cellWidth: root.panelModel.thumbnailWidth(root.panelModel.hasStack ? "selectedState" : "big", width)
        height: visible ? cellWidth + 24 : 0
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.panelModel.folderLuts
        // A new sort order slides every cell from its old place to its new
        // one, linearly in 0.3 s: the x each path had in the old order,
        // kept only while the re-ordered cells are made.
        property var slideFrom: ({})
        Connections {
            target: root.panelModel
            function onSortOrderChanged() {
                const from = {}
                const stride = strip.cellWidth + strip.spacing
                const old = strip.model
                for (let i = 0; i < old.length; ++i)
                    from[old[i].path] = i * stride
                strip.slideFrom = from
                Qt.callLater(() => strip.slideFrom = ({}))
            }
        }
        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            readonly property real slideOffset: slide.x
            objectName: "lutCell_" + index
            width: strip.cellWidth
            height: strip.height
            transform: Translate { id: slide }
            NumberAnimation { id: slideIn; target: slide; property: "x"; to: 0; duration: 300; easing.type: Easing.Linear }
            NumberAnimation { id: fadeIn; target: cell; property: "opacity"; from: 0; to: 1; duration: 300 }
            Component.onCompleted: {
                const from = strip.slideFrom[modelData.path]
                if (from === undefined)
                    return
                if (root.reduceMotion) {
                    fadeIn.start()
                    return
                }
                slide.x = from - index * (strip.cellWidth + strip.spacing)
                if (slide.x !== 0)
                    slideIn.start()
            }

            LutImageView {
                anchors.fill: parent
                viewModel: cell.modelData.cell
                isFit: false
                enabled: !cell.modelData.loading
            }
            Item {
                anchors.fill: parent
                visible: cell.modelData.loading
                BusyIndicator {
                    anchors.centerIn: parent
                    scale: 0.8
                    running: parent.visible
                    palette.dark: "white"
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.panelModel.tapLut(cell.modelData.path)
            }
        }
    }

    Item {
        objectName: "importedLutsPlaceholder"
        visible: !root.panelModel.hasFolderLuts
        width: root.width
        // Never shorter than the placeholder itself, which would otherwise
        // spill over the folder row below.
        height: !visible ? 0
              : Math.max(placeholder.implicitHeight + 8,
                         root.panelModel.isSmallState ? 140
                         : Math.max(140, (root.Window.height > 0 ? root.Window.height : 600) / (root.panelModel.hasStack ? 4 : 3)))
        NOLutsPlaceholder {
            id: placeholder
            anchors.centerIn: parent
            subtitle: qsTr("Imported LUTs will appear here")
        }
    }

    Row {
        id: folderRow
        width: root.width
        spacing: 8
        topPadding: 8
        bottomPadding: root.panelModel.isSmallState ? 8 : 0

        AppMenu {
            id: folderMenu
            objectName: "lutFolderMenu"
            width: folderRow.width - (lutMenu.visible ? lutMenu.width + folderRow.spacing : 0)
            height: 34
            contents: root.panelModel.folderMenu
            selectedID: root.panelModel.folderId
            label: Component {
                Rectangle {
                    radius: 8
                    color: Qt.rgba(0.0319, 0.0319, 0.0319, 0.8)
                    Label {
                        objectName: "lutFolderTitle"
                        anchors.left: parent.left
                        anchors.right: folderIcon.left
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.panelModel.folderTitle
                        color: "white"
                        font.pixelSize: 14
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Icon {
                        id: folderIcon
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        name: "folder"
                        size: 14
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                }
            }
            onItemSelected: item => {
                folderMenu.close()
                root.panelModel.chooseMenuItem(item.id, false)
            }
        }

        AppMenu {
            id: lutMenu
            objectName: "lutMenu"
            visible: root.panelModel.hasFolder && root.panelModel.hasFolderLuts
            width: 30
            height: 34
            contents: root.panelModel.lutMenu
            label: Component {
                Item {
                    Icon {
                        anchors.centerIn: parent
                        name: "cube.transparent"
                        size: 14
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                }
            }
            onItemSelected: item => {
                lutMenu.close()
                root.panelModel.chooseMenuItem(item.id, true)
            }
        }
    }
}
