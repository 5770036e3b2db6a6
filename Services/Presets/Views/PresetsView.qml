import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Presets

// The preset strip: one horizontal row of square tiles grouped by category,
// a thin divider between two groups, a menu per tile (rename, update from
// the current edit, duplicate, delete) and the rename dialog. The row is
// rebuilt whenever the model regroups; a new `selectedID` scrolls its tile
// to the centre. The caller sets the height.
Item {
    id: strip
    required property PresetsStripModel viewModel

    objectName: "presetsView"
    implicitHeight: 120
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): the
    // row then jumps to a newly selected tile and fades in there.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    ListView {
        id: row
        objectName: "presetsRow"
        anchors.fill: parent
        anchors.bottomMargin: 20
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.horizontal: null
        model: strip.viewModel.entries
        // Every regrouping hands a new list: the tiles are made again and
        // ask for their previews (cached ones come back at once).

        delegate: Loader {
            required property var modelData
            required property int index
            height: row.height
            width: modelData.kind === "divider" ? 1 : row.height
            sourceComponent: modelData.kind === "divider" ? dividerComponent : tileComponent

            Component {
                id: dividerComponent
                Rectangle {
                    objectName: "presetDivider"
                    width: 1
                    height: row.height
                    color: "white"
                    opacity: 0.4
                }
            }
            Component {
                id: tileComponent
                PresetTile {
                    entry: modelData
                    image: (strip.viewModel.imagesRevision, strip.viewModel.previewImage(modelData.id))
                    fallbackImage: strip.viewModel.sourceImage
                    selected: strip.viewModel.multiSelection.indexOf(modelData.id) >= 0
                        || (strip.viewModel.selectedID !== "" && strip.viewModel.selectedID === modelData.id)
                    onTapped: strip.viewModel.select(modelData.id)
                    onMenuRequested: (x, y) => strip.openMenu(modelData)
                    Component.onCompleted: strip.viewModel.tileShown(modelData.id)
                }
            }
        }

        NumberAnimation {
            id: scrollAnimation
            target: row
            property: "contentX"
            duration: 200
            easing.type: Easing.Linear
        }
        NumberAnimation {
            id: jumpFade
            objectName: "presetsRowFade"
            target: row
            property: "opacity"
            from: 0
            to: 1
            duration: 200
            easing.type: Easing.Linear
        }
    }

    Connections {
        target: strip.viewModel
        function onSelectedIDChanged() { strip.scrollToSelected() }
    }

    function scrollToSelected() {
        const entries = viewModel.entries
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].kind === "tile" && entries[i].id === viewModel.selectedID) {
                const from = row.contentX
                row.positionViewAtIndex(i, ListView.Center)
                const to = row.contentX
                if (strip.reduceMotion) {
                    scrollAnimation.stop()
                    if (to !== from)
                        jumpFade.restart()
                    return
                }
                row.contentX = from
                scrollAnimation.from = from
                scrollAnimation.to = to
                scrollAnimation.restart()
                return
            }
        }
    }

    // Opens the menu of one entry (a long press or a right click on its tile).
    function openMenu(entry) {
        tileMenu.entry = entry
        tileMenu.popup()
    }

    // A menu row with its symbol drawn in the app's icon font before the
    // text, both in the style's text colour (red for a destructive row).
    component SymbolMenuItem: MenuItem {
        id: symbolItem
        property string symbol
        property bool destructive: false
        contentItem: Row {
            spacing: 10
            Icon {
                objectName: symbolItem.objectName + "Symbol"
                anchors.verticalCenter: parent.verticalCenter
                name: symbolItem.symbol
                size: 16
                color: label.color
            }
            Label {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: symbolItem.text
                Binding on color {
                    when: symbolItem.destructive
                    value: Theme.destructive
                }
            }
        }
    }

    Menu {
        id: tileMenu
        objectName: "presetMenu"
        background: MenuBackground {}
        property var entry: ({})
        readonly property bool isUser: entry.isUser === true

        SymbolMenuItem {
            objectName: "presetMenuRename"
            text: qsTr("Rename")
            symbol: "textformat"
            visible: tileMenu.isUser
            height: visible ? implicitHeight : 0
            onTriggered: strip.viewModel.beginRename(tileMenu.entry.id)
        }
        SymbolMenuItem {
            objectName: "presetMenuUpdate"
            text: qsTr("Update Using Current")
            symbol: "arrow.down.circle.dotted"
            visible: tileMenu.isUser && strip.viewModel.canUpdate
            height: visible ? implicitHeight : 0
            onTriggered: strip.viewModel.updateUsingCurrent(tileMenu.entry.id)
        }
        SymbolMenuItem {
            objectName: "presetMenuDuplicate"
            text: qsTr("Duplicate")
            symbol: "rectangle.stack.badge.plus"
            onTriggered: strip.viewModel.duplicate(tileMenu.entry.id)
        }
        MenuSeparator {
            objectName: "presetMenuSeparator"
            visible: tileMenu.isUser
            height: visible ? implicitHeight : 0
        }
        SymbolMenuItem {
            objectName: "presetMenuDelete"
            text: qsTr("Delete")
            symbol: "trash"
            destructive: true
            visible: tileMenu.isUser
            height: visible ? implicitHeight : 0
            onTriggered: strip.viewModel.remove(tileMenu.entry.id)
        }
    }

    Dialog {
        id: renameDialog
        objectName: "presetRenameDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(300, parent ? parent.width - 40 : 300)
        modal: true
        title: qsTr("Rename Preset")
        visible: strip.viewModel.showingRename
        closePolicy: Popup.CloseOnEscape
        onClosed: strip.viewModel.cancelRename()

        contentItem: Column {
            spacing: 12
            Label {
                width: parent.width
                text: qsTr("Select a new name for this preset")
                wrapMode: Text.WordWrap
            }
            TextField {
                id: nameField
                objectName: "presetRenameField"
                width: parent.width
                placeholderText: qsTr("Preset Name")
                text: strip.viewModel.presetName
                onTextChanged: strip.viewModel.presetName = text
            }
            TextLengthLimit {
                target: nameField
                maxLength: 10
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                Button {
                    objectName: "presetRenameCancel"
                    text: qsTr("Cancel")
                    onClicked: strip.viewModel.cancelRename()
                }
                Button {
                    objectName: "presetRenameConfirm"
                    text: qsTr("Rename")
                    highlighted: true
                    enabled: strip.viewModel.presetName.length > 0
                    onClicked: strip.viewModel.confirmRename()
                }
            }
        }
    }
}
