import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.CompactEditor

// The toolbar's options button: a menu that toggles the remembered editor
// preferences, with the tip that announces the new highlights and shadows.
Item {
    id: optionsMenu

    property EditorSettingsObject settings: EditorSettingsObject {}
    // The toolbar passes whether the current medium is a video.
    property bool showsPlaybackOptions: false
    property TipsStore tips: null

    implicitWidth: 30
    implicitHeight: 30

    Component.onCompleted: settings.menuAppeared(tips)

    component PreferenceItem: MenuItem {
        property string symbol
        checkable: true

    }

    AbstractButton {
        id: button
        objectName: "editorOptionsButton"
        anchors.fill: parent
        contentItem: Icon {
            anchors.centerIn: parent
            name: "ellipsis.circle"
            size: 13
            font.bold: true
            color: "white"
        }
        background: null
        onClicked: menu.popup(button, button.width - menu.width, button.height)
    }

    TipPopover {
        tips: optionsMenu.tips
        tip: "HighlightsShadowsChangeTip"
        anchorItem: button
        arrowEdge: "bottom"
        onDismissRequested: if (tips !== null) optionsMenu.settings.highlightsShadowsTipActed(tips)
    }

    Menu {
        id: menu
        objectName: "editorOptionsMenu"
        width: 290
        background: MenuBackground {}
        MenuSeparator { contentItem: Label { text: qsTr("Preview"); color: "gray"; font.pixelSize: 12 } }
        PreferenceItem {
            objectName: "optionLiftsPreview"
            text: qsTr("Fit image to panel"); symbol: "rectangle.compress.vertical"
            checked: optionsMenu.settings.liftsPreview
            onToggled: optionsMenu.settings.liftsPreview = checked
        }
        PreferenceItem {
            objectName: "optionFullscreenWhileEditing"
            text: qsTr("Full screen while editing"); symbol: "rectangle.expand.vertical"
            checked: optionsMenu.settings.fullscreenWhileEditing
            onToggled: optionsMenu.settings.fullscreenWhileEditing = checked
        }
        PreferenceItem {
            objectName: "optionSmoothPlayback"
            text: qsTr("Smooth Preview Playback"); symbol: "bolt"
            visible: optionsMenu.showsPlaybackOptions
            height: visible ? implicitHeight : 0
            checked: optionsMenu.settings.smoothPlayback
            onToggled: optionsMenu.settings.smoothPlayback = checked
        }
        PreferenceItem {
            objectName: "optionLegacyHighlightsShadows"
            text: qsTr("Legacy Highlights/Shadows"); symbol: "circle.lefthalf.filled"
            checked: optionsMenu.settings.useLegacyHighlightsShadows
            onToggled: optionsMenu.settings.useLegacyHighlightsShadows = checked
        }
        MenuSeparator {}
        PreferenceItem {
            objectName: "optionLutsStack"
            text: qsTr("Stack LUTs"); symbol: "square.stack.3d.up"
            checked: optionsMenu.settings.lutsStackEnabled
            onToggled: optionsMenu.settings.lutsStackEnabled = checked
        }
    }
}
