import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.FilterControls
import Velisto.MaskUI
import Velisto.Telemetry
import Velisto.EditorControls
import Velisto.FilterHelp

// The help screen of one tool: its paragraph, a live preview that shows the
// unedited image while held, the tool's own panel and what each slider
// does; a menu switches tools, the bottom bar undoes, redoes and resets.
// The presenter owns the model and closes the screen on dismissRequested.
Rectangle {
    id: root
    objectName: "filterInfoScreen"

    required property FilterInfoScreenModel model
    required property TelemetryObject telemetry

    signal dismissRequested()

    color: "black"
    // The help's panels: no header elements, header padding, one compact
    // colour-grade wheel of radius 150 at a time and never slider focus.
    readonly property int noHeaderElements: 0
    FilterSliderEnvironment.headerElements: noHeaderElements
    FilterSliderEnvironment.showsHeaderPadding: true
    FilterSliderEnvironment.colorGradeAllowsMultipleOpen: false
    FilterSliderEnvironment.colorGradeRadius: 150
    FilterSliderEnvironment.colorGradeUsesCompactStyle: true
    FilterSliderEnvironment.sliderFocusModeEnabled: false
    FilterSliderEnvironment.sliderFocusModeActive: false

    readonly property bool appeared: visible && Window.window !== null
    property bool shown: false
    function followAppearance() {
        if (appeared && !shown)
            model.appear()
        else if (!appeared && shown)
            model.disappear()
        shown = appeared
    }
    onAppearedChanged: followAppearance()
    Component.onCompleted: followAppearance()
    Component.onDestruction: if (model) model.disappear()

    LoggedAnalytics { telemetry: root.telemetry; screenName: "FilterInfo" }

    // Background: the panel gradient with a red and a green glow, under a
    // darkening veil.
    FadePanelBackground { anchors.fill: parent }
    Rectangle {
        x: root.width / 2 - width / 2 + 30; y: root.height / 2 - height / 2 - 200
        width: 220; height: 220; radius: 110; opacity: 0.1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: "red" }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        x: root.width / 2 - width / 2 + 30; y: root.height / 2 - height / 2 + 300
        width: 260; height: 260; radius: 130; opacity: 0.1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: "green" }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.3) }

    // Top bar: close, the large title and the tool menu.
    Item {
        id: topBar
        width: parent.width
        height: 96
        z: 2
        ToolButton {
            objectName: "closeButton"
            x: 8; y: 6
            contentItem: Icon { name: "xmark" }
            onClicked: root.dismissRequested()
        }
        ToolButton {
            id: menuButton
            objectName: "toolMenuButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 6
            contentItem: Icon { name: "slider.horizontal.3" }
            onClicked: toolMenu.open()
            Menu {
                id: toolMenu
                objectName: "toolMenu"
                y: menuButton.height
                x: menuButton.width - width
                height: Math.min(implicitHeight, root.height - 140)
                background: Rectangle {
                    implicitWidth: 250
                    radius: 12
                    color: Theme.raisedSurface
                }
                Repeater {
                    model: root.model.menuEntries
                    delegate: MenuItem {
                        required property var modelData
                        objectName: "toolMenu_" + modelData.id
                        contentItem: Row {
                            spacing: 8
                            Text { text: modelData.title; color: Theme.text; font.pixelSize: 15 }
                            Icon { name: "checkmark"; size: 15; visible: modelData.checked }
                        }
                        onTriggered: {
                            toolMenu.close()
                            root.model.selectGroup(modelData.id)
                        }
                    }
                }
            }
        }
        Text {
            objectName: "title"
            x: 16; y: 50
            width: parent.width - 32
            text: root.model.title
            color: Theme.text
            font.pixelSize: 32
            font.bold: true
            elide: Text.ElideRight
        }
    }

    Flickable {
        id: scroll
        objectName: "content"
        anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: bottomBar.top }
        contentWidth: width
        contentHeight: stack.implicitHeight + 8 + 32
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        NumberAnimation { id: scrollToTop; target: scroll; property: "contentY"; to: 0; duration: 500; easing.type: Easing.OutCubic }
        Connections {
            target: root.model
            function onScrollToTopRequested() { scrollToTop.restart() }
        }

        Column {
            id: stack
            objectName: "FilterInfoScreenTop"
            x: 16; y: 8
            width: scroll.width - 32
            spacing: 8

            Column {
                width: parent.width
                spacing: 12
                Text {
                    objectName: "paragraph"
                    width: parent.width
                    text: root.model.paragraph
                    color: Theme.secondaryText
                    font.pixelSize: 17
                    wrapMode: Text.Wrap
                }
                Item {
                    id: previewBox
                    objectName: "previewBox"
                    width: parent.width
                    height: width
                    clip: true
                    Rectangle { anchors.fill: parent; anchors.margins: -3; radius: 3; color: Qt.rgba(1, 1, 1, 0.1) }
                    MediaPreviewSection {
                        anchors.fill: parent
                        model: root.model.preview
                    }
                    GestureArea {
                        objectName: "previewHold"
                        anchors.fill: parent
                        gestures: root.model.previewHold
                    }
                    Item {
                        objectName: "holdButton"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 10
                        width: 36; height: 36
                        Accessible.role: Accessible.Button
                        Accessible.name: root.model.holdAccessibilityLabel
                        Rectangle { anchors.fill: parent; radius: 18; color: Qt.rgba(0, 0, 0, root.model.isShowingBefore ? 0.6 : 0.35) }
                        Icon { anchors.centerIn: parent; name: "rectangle.split.2x1" }
                        GestureArea { anchors.fill: parent; gestures: root.model.buttonHold }
                    }
                }
            }

            GroupedFilterSliderView {
                objectName: "toolPanel"
                width: parent.width
                group: root.model.panel
            }

            Column {
                objectName: "sliders"
                width: parent.width
                spacing: 12
                topPadding: 16
                Text {
                    text: root.model.slidersHeadline
                    color: Theme.text
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: root.model.sliderRows
                    delegate: SliderDescriptionRow {
                        required property var modelData
                        objectName: "sliderRow_" + modelData.key
                        width: parent ? parent.width : 0
                        title: modelData.title
                        description: modelData.description
                    }
                }
            }
        }
    }

    // Bottom bar: undo, redo and reset of the help's own edit.
    Row {
        id: bottomBar
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        height: 44
        spacing: 8
        ToolButton {
            objectName: "undoButton"
            enabled: root.model.canUndo
            opacity: enabled ? 1 : 0.4
            contentItem: Icon { name: "arrow.uturn.backward" }
            onClicked: root.model.undo()
        }
        ToolButton {
            objectName: "redoButton"
            enabled: root.model.canRedo
            opacity: enabled ? 1 : 0.4
            contentItem: Icon { name: "arrow.uturn.forward" }
            onClicked: root.model.redo()
        }
        ToolButton {
            objectName: "resetButton"
            enabled: root.model.canReset
            opacity: enabled ? 1 : 0.4
            contentItem: Icon { name: "arrow.counterclockwise" }
            onClicked: root.model.reset()
        }
    }
}
