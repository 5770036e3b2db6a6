import QtQuick
import QtQuick.Controls
import QtQuick.Window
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

    implicitWidth: row.contentWidth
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

    // The row keeps the entries that stay when the layout changes, so only
    // those that come or go move: they rise in from below and leave upwards
    // while fading (a fade alone with reduced motion); the history and save
    // menus come and go at once. The look's blur is not drawn.
    readonly property bool reduceMotion: Window.window && Window.window.deviceTraits
                                         ? Window.window.deviceTraits.reduceMotion : false
    ListModel { id: shownEntries }
    Connections {
        target: view.menu
        function onRowChanged() { view.syncEntries() }
    }
    Component.onCompleted: syncEntries()
    // A separator is known by the control after it, so it comes and goes
    // with that control.
    function entryKeys() {
        const names = view.menu.entries
        const keys = []
        for (let i = 0; i < names.length; ++i)
            keys.push(names[i] === "separator" && i + 1 < names.length ? "separator:" + names[i + 1] : names[i])
        return keys
    }
    function syncEntries() {
        const keys = entryKeys()
        // The entries keep one fixed order, so removing the ones that went
        // and inserting the new ones in place gives the new row.
        for (let i = shownEntries.count - 1; i >= 0; --i)
            if (keys.indexOf(shownEntries.get(i).key) < 0)
                shownEntries.remove(i)
        for (let i = 0; i < keys.length; ++i)
            if (i >= shownEntries.count || shownEntries.get(i).key !== keys[i])
                shownEntries.insert(i, { key: keys[i], entry: keys[i].startsWith("separator") ? "separator" : keys[i] })
    }

    ListView {
        id: row
        objectName: "topMenuRow"
        height: parent.height
        width: contentWidth
        orientation: ListView.Horizontal
        interactive: false
        model: shownEntries
        readonly property int duration: 250
        add: Transition {
            id: entering
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: entering.ViewTransition.item.moves ? row.duration : 0 }
            NumberAnimation {
                property: "y"; from: view.reduceMotion ? 0 : 8; to: 0
                duration: entering.ViewTransition.item.moves ? row.duration : 0
            }
        }
        remove: Transition {
            id: leaving
            NumberAnimation { property: "opacity"; to: 0; duration: leaving.ViewTransition.item.moves ? row.duration : 0 }
            NumberAnimation {
                property: "y"; to: view.reduceMotion ? 0 : -8
                duration: leaving.ViewTransition.item.moves ? row.duration : 0
            }
        }
        displaced: Transition { NumberAnimation { properties: "x,y"; duration: row.duration } }
        delegate: Loader {
            required property string entry
            readonly property string modelData: entry
            readonly property bool moves: entry !== "undoMenu" && entry !== "saveMenu"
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

    Component {
        id: separator
        Rectangle { width: 1; height: row.height; color: Qt.rgba(1, 1, 1, 0.06) }
    }
    // One action of the history menu: its symbol and title; disabled ones fade.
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
                objectName: "symbol_" + action.symbol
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
    // A menu item with its leading symbol.
    component SymbolMenuItem: MenuItem {
        id: item
        property string symbol
        contentItem: Row {
            spacing: 8
            Icon {
                objectName: "symbol_" + item.symbol
                anchors.verticalCenter: parent.verticalCenter
                name: item.symbol
                size: 14
                color: Theme.text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                color: Theme.text
                font.pixelSize: 15
            }
        }
    }

    Component {
        id: undoMenu
        MenuButton {
            id: historyButton
            objectName: "undoMenuButton"
            symbol: "arrow.circlepath"
            enabled: !view.isHistoryMenuDisabled
            onClicked: historyLoader.item.open()
            Loader {
                id: historyLoader
                // A new identity after Reset rebuilds the menu, which closes it.
                property string identity: view.menu.historyMenuAction
                onIdentityChanged: { active = false; active = true }
                // A popup rather than a Menu: choosing Undo or Redo keeps it
                // open, so either can be repeated.
                sourceComponent: Popup {
                    objectName: "historyMenu"
                    y: historyButton.height + 6
                    padding: 8
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                    // Escape reaches it only while it holds the keyboard focus.
                    focus: true
                    background: MenuBackground {}
                    contentItem: Column {
                        spacing: 6
                        Row {
                            spacing: 6
                            HistoryAction {
                                objectName: "undoItem"; title: qsTr("Undo")
                                symbol: "arrow.uturn.backward.circle.fill"
                                enabled: !view.canUndoDisabled
                                onClicked: view.menu.trigger(TopFiltersMenuModel.Undo)
                            }
                            HistoryAction {
                                objectName: "redoItem"; title: qsTr("Redo")
                                symbol: "arrow.uturn.forward.circle.fill"
                                enabled: !view.canRedoDisabled
                                onClicked: view.menu.trigger(TopFiltersMenuModel.Redo)
                            }
                        }
                        HistoryAction {
                            objectName: "resetItem"; title: qsTr("Reset")
                            width: 206
                            symbol: "arrow.triangle.2.circlepath"
                            tint: Theme.destructive
                            enabled: !view.canResetDisabled
                            onClicked: view.menu.trigger(TopFiltersMenuModel.Reset)
                        }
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
                SymbolMenuItem {
                    objectName: "verticalSplitItem"; text: qsTr("Vertical Split")
                    symbol: "trapezoid.and.line.vertical.fill"
                    onTriggered: view.menu.chooseSplitOrientation(true)
                }
                SymbolMenuItem {
                    objectName: "horizontalSplitItem"; text: qsTr("Horizontal Split")
                    symbol: "trapezoid.and.line.horizontal.fill"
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
                SymbolMenuItem {
                    objectName: "saveAsPresetItem"; text: qsTr("Save As Preset")
                    symbol: "rectangle.stack.badge.plus"
                    onTriggered: view.menu.trigger(TopFiltersMenuModel.SaveAsPreset)
                }
            }
        }
    }
}
