import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Preview
import Velisto.CompactEditor

// The editor's navigation bar: back on the left; the history menu, the
// split button, save as preset, the HDR toggle and the options menu in one
// row on the right, each of the last four after a divider; then export.
// `toolbar` decides what shows and runs every action.
Item {
    id: view
    required property EditorToolbarModel toolbar
    // The editor's player face, for the HDR toggle; may be null.
    property EditorPreviewPlayer player: null

    implicitHeight: 44

    // An icon button: the symbol with 5 points of padding in 30 x 30.
    component ToolbarIcon: AbstractButton {
        id: iconButton
        property string symbol
        property color tint: "white"
        width: 30
        height: 30
        background: null
        contentItem: Icon {
            anchors.centerIn: parent
            name: iconButton.symbol
            size: 20
            color: iconButton.enabled ? iconButton.tint : Qt.rgba(1, 1, 1, 0.35)
        }
    }
    // A menu's label: the symbol in bold caption size, 30 x 30.
    component MenuLabel: AbstractButton {
        id: menuButton
        property string symbol
        width: 30
        height: 30
        background: null
        contentItem: Icon {
            anchors.centerIn: parent
            name: menuButton.symbol
            size: 13
            font.bold: true
            color: menuButton.enabled ? "white" : Qt.rgba(1, 1, 1, 0.35)
        }
    }

    // A row of the history menu: symbol and title on a raised tile.
    component HistoryAction: AbstractButton {
        id: action
        property string title
        property string symbol
        property color tint: "white"
        width: 100
        height: 40
        opacity: enabled ? 1 : 0.35
        background: Rectangle { radius: 8; color: action.pressed ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(1, 1, 1, 0.08) }
        contentItem: Row {
            spacing: 6
            leftPadding: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: action.symbol
                size: 16
                color: action.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: action.title
                color: action.tint
                font.pixelSize: 15
            }
        }
    }

    // ---- Leading: back -----------------------------------------------------------
    Item {
        id: leading
        objectName: "editorToolbarLeading"
        visible: view.toolbar.showsCancel
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        enabled: !(view.toolbar.hasCancelDialog && view.toolbar.isSavingProject)

        BusyIndicator {
            objectName: "editorSavingIndicator"
            anchors.centerIn: parent
            width: 44
            height: 44
            visible: view.toolbar.hasCancelDialog && view.toolbar.isSavingProject
            running: visible
            palette.dark: "white"
            palette.highlight: "white"
        }
        ToolbarIcon {
            objectName: "editor_back"
            anchors.centerIn: parent
            visible: !(view.toolbar.hasCancelDialog && view.toolbar.isSavingProject)
            symbol: "chevron.left"
            onClicked: view.toolbar.back()
        }
    }
    ToolbarIcon {
        objectName: "editor_auto_edit"
        visible: view.toolbar.showsAutoFilterMaker
        anchors.left: leading.visible ? leading.right : parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        symbol: "wand.and.stars"
        onClicked: view.toolbar.showAutoFilterMaker()
    }
    Loader {
        active: view.toolbar.hasCancelDialog
        sourceComponent: ConfirmationDialog { model: view.toolbar.cancelDialog }
    }

    // ---- Trailing: the grouped items, then export ----------------------------------
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Rectangle {
            id: group
            objectName: "editorToolbarGroup"
            visible: groupRow.width > 0
            anchors.verticalCenter: parent.verticalCenter
            width: groupRow.width + 12
            height: 36
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.35)
            border.color: Qt.rgba(1, 1, 1, 0.08)

            Row {
                id: groupRow
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: view.toolbar.trailingEntries
                    delegate: Loader {
                        required property string modelData
                        objectName: "toolbarEntry_" + modelData
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        sourceComponent: {
                            switch (modelData) {
                            case "divider": return divider
                            case "historyMenu": return historyMenu
                            case "splitMask": return splitButton
                            case "savePreset": return saveMenu
                            case "hdrToggle": return hdrToggle
                            case "optionsMenu": return optionsMenu
                            }
                            return null
                        }
                    }
                }
            }
        }
        ToolbarIcon {
            objectName: "editor_export_media"
            visible: view.toolbar.showsExport
            anchors.verticalCenter: parent.verticalCenter
            symbol: "square.and.arrow.up"
            onClicked: view.toolbar.exportMedia()
        }
    }

    Component {
        id: divider
        Rectangle { width: 1; height: 18; color: Qt.rgba(1, 1, 1, 0.2) }
    }

    Component {
        id: historyMenu
        MenuLabel {
            id: historyButton
            objectName: "historyMenuButton"
            symbol: "arrow.circlepath"
            enabled: view.toolbar.historyMenuEnabled
            onClicked: {
                // Right-aligned under the button, placed once per opening.
                historyPopup.x = historyButton.width - historyPopup.implicitWidth
                historyPopup.open()
            }

            // A popup rather than a Menu: choosing an action keeps it open, so
            // undo and redo can be repeated.
            Popup {
                id: historyPopup
                objectName: "historyMenu"
                y: historyButton.height + 6
                padding: 8
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                // Escape reaches it only while it holds the keyboard focus.
                focus: true
                background: Rectangle { color: Theme.raisedSurface; radius: 12 }
                contentItem: Column {
                    spacing: 6
                    Row {
                        spacing: 6
                        HistoryAction {
                            objectName: "undoItem"
                            title: qsTr("Undo")
                            symbol: "arrow.uturn.backward.circle.fill"
                            enabled: view.toolbar.undoEnabled
                            onClicked: view.toolbar.undo()
                        }
                        HistoryAction {
                            objectName: "redoItem"
                            title: qsTr("Redo")
                            symbol: "arrow.uturn.forward.circle.fill"
                            enabled: view.toolbar.redoEnabled
                            onClicked: view.toolbar.redo()
                        }
                    }
                    HistoryAction {
                        objectName: "resetItem"
                        visible: view.toolbar.resetVisible
                        width: 206
                        title: qsTr("Reset")
                        symbol: "arrow.triangle.2.circlepath"
                        tint: Theme.destructive
                        enabled: view.toolbar.resetEnabled
                        onClicked: view.toolbar.reset()
                    }
                }
            }
        }
    }

    Component {
        id: splitButton
        Item {
            id: split
            readonly property var config: view.toolbar.splitMaskConfig
            readonly property string symbol: config.orientation === SplitMaskConfigModel.Horizontal
                                             ? "trapezoid.and.line.horizontal.fill"
                                             : "trapezoid.and.line.vertical.fill"
            objectName: symbol
            width: 30
            height: 30

            Icon {
                anchors.centerIn: parent
                name: split.symbol
                size: 20
                color: split.config.enabled ? Theme.editorAccentColor : "white"
            }
            // A tap toggles the split; a long press offers the orientations.
            GestureArea {
                objectName: "splitTouch"
                anchors.fill: parent
                gestures: view.toolbar.splitGestures
            }
            Connections {
                target: view.toolbar
                function onOrientationMenuRequested() { orientationMenu.popup(split, 0, split.height) }
            }
            Menu {
                id: orientationMenu
                objectName: "splitOrientationMenu"
                background: MenuBackground {}
                MenuItem {
                    objectName: "verticalSplitItem"
                    text: qsTr("Vertical Split")
                    onTriggered: view.toolbar.selectSplitOrientation(true)
                }
                MenuItem {
                    objectName: "horizontalSplitItem"
                    text: qsTr("Horizontal Split")
                    onTriggered: view.toolbar.selectSplitOrientation(false)
                }
            }
            TipPopover {
                tips: view.toolbar.tips
                tip: "SplitMaskOrientationTip"
                anchorItem: split
                arrowEdge: "bottom"
                onDismissRequested: view.toolbar.splitTipActed()
            }
        }
    }

    Component {
        id: saveMenu
        MenuLabel {
            id: saveButton
            objectName: "savePresetMenuButton"
            symbol: "square.and.arrow.down"
            onClicked: saveMenuPopup.popup(saveButton, 0, saveButton.height)
            Menu {
                id: saveMenuPopup
                objectName: "savePresetMenu"
                background: MenuBackground {}
                MenuItem {
                    objectName: "savePresetItem"
                    text: qsTr("Save As Preset")
                    onTriggered: view.toolbar.savePreset()
                }
            }
        }
    }

    Component {
        id: hdrToggle
        Item {
            width: 30
            height: 30
            Loader {
                anchors.fill: parent
                active: view.player !== null
                sourceComponent: HDRToggleButton { player: view.player }
            }
        }
    }

    Component {
        id: optionsMenu
        EditorOptionsMenu {
            objectName: "editorOptionsMenuItem"
            showsPlaybackOptions: view.toolbar.showsPlaybackOptions
            tips: view.toolbar.tips
        }
    }
}
