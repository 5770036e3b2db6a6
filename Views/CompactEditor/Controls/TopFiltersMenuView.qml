import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Preview
import Velisto.EditorControls

// The editor's floating capsule of icon buttons. Its screen owns `menu`
// (layout, medium, split configuration, tips) and answers `menu.action`.
Item {
    id: view

    required property TopFiltersMenuModel menu
    property bool isHistoryMenuDisabled: false
    property bool canUndoDisabled: false
    property bool canRedoDisabled: false
    property bool canResetDisabled: false
    property bool isCropActive: false
    // The "cube_icon" picture of the LUT bundle.
    property url cubeIconSource: menu.cubeIcon

    readonly property var split: menu.splitMaskConfig
    readonly property bool splitOn: split !== null && split.enabled
    readonly property bool splitHorizontal: split !== null && split.orientation === SplitMaskConfigModel.Horizontal

    implicitWidth: row.width
    implicitHeight: 36

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.4)
        clip: true
        Rectangle { anchors.fill: parent; radius: parent.radius; color: Qt.rgba(1, 1, 1, 0.05) }
        border.color: Qt.rgba(0.5, 0.5, 0.5, 0.1)
        border.width: 1
    }

    component MenuButton: AbstractButton {
        id: button
        property string symbol
        property bool highlighted: false
        width: 30
        height: view.height
        contentItem: Item {
            Rectangle {
                anchors.centerIn: parent
                width: 26; height: 26; radius: 13
                color: button.highlighted ? "black" : "transparent"
            }
            Icon {
                anchors.centerIn: parent
                name: button.symbol
                size: 13
                font.bold: true
                color: button.highlighted ? Theme.editorAccentColor : "white"
            }
        }
        background: null
    }

    Row {
        id: row
        height: parent.height
        Repeater {
            model: view.menu.entries
            delegate: Loader {
                required property string modelData
                objectName: "entry_" + modelData
                height: row.height
                sourceComponent: {
                    switch (modelData) {
                    case "separator": return separator
                    case "undoMenu": return undoMenu
                    case "filtersSwitch": return filtersSwitch
                    case "masksSwitch": return masksSwitch
                    case "split": return splitButton
                    case "crop": return cropButton
                    case "smartCrop": return smartCropButton
                    case "fullscreenSwitch": return fullscreenSwitch
                    case "fullScreenVideo": return fullScreenVideo
                    case "exportLUT": return exportLUT
                    case "saveMenu": return saveMenu
                    }
                    return null
                }
            }
        }
    }

    Component {
        id: separator
        Rectangle { width: 1; height: row.height; color: Qt.rgba(1, 1, 1, 0.06) }
    }
    Component {
        id: undoMenu
        MenuButton {
            objectName: "undoMenuButton"
            symbol: "arrow.circlepath"
            enabled: !view.isHistoryMenuDisabled
            onClicked: historyLoader.item.popup(this, 0, height)
            Loader {
                id: historyLoader
                // A new identity after Reset rebuilds the menu, which closes it.
                property string identity: view.menu.historyMenuAction
                onIdentityChanged: { active = false; active = true }
                sourceComponent: Menu {
                    objectName: "historyMenu"
                    background: MenuBackground {}
                    MenuItem {
                        objectName: "undoItem"; text: qsTr("Undo"); enabled: !view.canUndoDisabled
                        icon.name: "arrow.uturn.backward.circle.fill"
                        onTriggered: view.menu.trigger(TopFiltersMenuModel.Undo)
                    }
                    MenuItem {
                        objectName: "redoItem"; text: qsTr("Redo"); enabled: !view.canRedoDisabled
                        onTriggered: view.menu.trigger(TopFiltersMenuModel.Redo)
                    }
                    MenuSeparator {}
                    MenuItem {
                        objectName: "resetItem"; text: qsTr("Reset"); enabled: !view.canResetDisabled
                        palette.windowText: Theme.destructive
                        onTriggered: view.menu.trigger(TopFiltersMenuModel.Reset)
                    }
                }
            }
        }
    }
    Component {
        id: filtersSwitch
        MenuButton {
            objectName: "filtersSwitch"
            symbol: view.menu.layoutState === 1 ? "slider.horizontal.2.square.on.square" : "rectangle.stack"
            onClicked: view.menu.trigger(TopFiltersMenuModel.ToggleFilters)
        }
    }
    Component {
        id: masksSwitch
        MenuButton {
            objectName: "masksSwitch"
            symbol: view.menu.layoutState === 3 ? "theatermasks.fill" : "theatermasks"
            onClicked: view.menu.trigger(TopFiltersMenuModel.ToggleMasks)
        }
    }
    Component {
        id: splitButton
        MenuButton {
            id: splitControl
            objectName: "splitButton"
            symbol: view.splitHorizontal ? "trapezoid.and.line.horizontal.fill" : "trapezoid.and.line.vertical.fill"
            highlighted: view.splitOn
            onClicked: view.menu.trigger(TopFiltersMenuModel.ToggleSplitMask)
            onPressAndHold: orientationMenu.popup(this, 0, height)
            Menu {
                id: orientationMenu
                objectName: "orientationMenu"
                background: MenuBackground {}
                MenuItem {
                    objectName: "verticalSplitItem"; text: qsTr("Vertical Split")
                    onTriggered: view.menu.chooseSplitOrientation(true)
                }
                MenuItem {
                    objectName: "horizontalSplitItem"; text: qsTr("Horizontal Split")
                    onTriggered: view.menu.chooseSplitOrientation(false)
                }
            }
            TipPopover {
                tips: view.menu.tips
                tip: "SplitMaskOrientationTip"
                anchorItem: splitControl
                arrowEdge: "bottom"
            }
        }
    }
    Component {
        id: cropButton
        MenuButton {
            objectName: "cropButton"
            symbol: "crop"
            highlighted: view.isCropActive
            onClicked: view.menu.trigger(TopFiltersMenuModel.Crop)
            Rectangle {
                visible: view.isCropActive
                width: 6; height: 6; radius: 3
                color: Theme.editorAccentColor
                x: parent.width / 2 + 6 - 4; y: parent.height / 2 - 9 + 4
            }
        }
    }
    Component {
        id: smartCropButton
        MenuButton {
            objectName: "smartCropButton"; symbol: "wand.and.stars"
            onClicked: view.menu.trigger(TopFiltersMenuModel.SmartCrop)
        }
    }
    Component {
        id: fullscreenSwitch
        MenuButton {
            objectName: "fullscreenSwitch"
            symbol: view.menu.layoutState === 2 ? "square.dashed.inset.filled" : "square.dashed"
            highlighted: view.menu.layoutState === 2
            onClicked: view.menu.trigger(TopFiltersMenuModel.ToggleFullscreen)
        }
    }
    Component {
        id: fullScreenVideo
        MenuButton {
            objectName: "fullScreenVideoButton"; symbol: "play.tv.fill"
            onClicked: view.menu.trigger(TopFiltersMenuModel.PresentFullScreenVideo)
        }
    }
    Component {
        id: exportLUT
        MenuButton {
            id: exportButton
            objectName: "exportLUTButton"
            onClicked: view.menu.trigger(TopFiltersMenuModel.ExportLUT)
            Image {
                id: cube
                anchors.centerIn: parent
                width: 18; height: 18
                fillMode: Image.PreserveAspectFit
                source: view.cubeIconSource
            }
            TipPopover {
                tips: view.menu.tips
                tip: "ExportAsLUTTip"
                anchorItem: cube
                arrowEdge: "bottom"
            }
        }
    }
    Component {
        id: saveMenu
        MenuButton {
            objectName: "saveMenuButton"; symbol: "square.and.arrow.down"
            onClicked: saveItems.popup(this, 0, height)
            Menu {
                id: saveItems
                objectName: "saveMenu"
                background: MenuBackground {}
                MenuItem {
                    objectName: "saveAsPresetItem"; text: qsTr("Save As Preset")
                    onTriggered: view.menu.trigger(TopFiltersMenuModel.SaveAsPreset)
                }
            }
        }
    }
}
