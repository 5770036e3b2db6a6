import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Luts
import Velisto.Telemetry
import Velisto.EditorControls
import Velisto.LUTGallery

// The full-screen LUT gallery: every folder's LUTs graded on the preview
// photo, two per row or one, with the preview-photo picker on top. A tap
// enlarges a LUT over a dimmed screen; a tap or a vertical swipe closes it.
// The toolbar closes the sheet, holds the options (preview picker, layout)
// and switches the before/after cursors.
Item {
    id: screen
    required property LUTGalleryFullModel model
    property ThumbnailPickerModel thumbnailPicker: null
    property TelemetryObject telemetry: null
    signal closeRequested()

    readonly property color accent: Qt.rgba(61 / 255, 172 / 255, 247 / 255, 1)
    readonly property LutGalleryFullViewModel gallery: model.viewModel

    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
    property bool reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false
    // The enlarged LUT comes and goes on the gallery spring (0.3 s with a
    // slight bounce), growing from 0.9 and shrinking back as it fades; with
    // reduce motion it only fades. It keeps showing its LUT while it goes.
    property real enlargedShown: model.showingFullScreen ? 1 : 0
    Behavior on enlargedShown { NumberAnimation { duration: 300; easing.type: Easing.OutBack; easing.overshoot: 0.8 } }
    property string enlargedPath: ""
    Connections {
        target: screen.model
        function onSelectionChanged() {
            if (screen.model.selectedPath.length > 0)
                screen.enlargedPath = screen.model.selectedPath
        }
    }

    objectName: "lutGalleryFull"
    Component.onCompleted: model.appeared()

    FadePanelBackground { anchors.fill: parent }

    Item {
        id: toolbar
        width: parent.width
        height: 52
        z: 5
        Item {
            objectName: "galleryFullClose"
            visible: !screen.model.showingFullScreen
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 40; height: 40
            Accessible.name: qsTr("Close")
            Icon { anchors.centerIn: parent; name: "xmark"; size: 18; color: "white" }
            MouseArea { anchors.fill: parent; onClicked: screen.closeRequested() }
        }
        Text {
            anchors.centerIn: parent
            text: qsTr("Gallery")
            color: "white"
            font.pixelSize: Theme.headlinePixelSize
            font.weight: Font.DemiBold
        }
        Row {
            visible: !screen.model.showingFullScreen
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            Item {
                objectName: "galleryFullOptions"
                width: 40; height: 40
                Icon {
                    anchors.centerIn: parent
                    name: screen.model.onePerRow ? "rectangle.grid.1x2" : "square.grid.2x2"
                    size: 14; color: "white"
                }
                MouseArea { anchors.fill: parent; onClicked: optionsMenu.open() }
                Menu {
                    id: optionsMenu
                    objectName: "galleryFullOptionsMenu"
                    y: parent.height
                    background: Rectangle { implicitWidth: 200; color: Theme.raisedSurface; radius: 12 }
                    MenuItem {
                        objectName: "galleryFullPreviewToggle"
                        text: qsTr("Preview Image")
                        checkable: true
                        checked: screen.model.showThumbnailPicker
                        onTriggered: screen.model.showThumbnailPicker = !screen.model.showThumbnailPicker
                    }
                    MenuSeparator {}
                    MenuItem { enabled: false; text: qsTr("Layout") }
                    MenuItem {
                        objectName: "galleryFullLayout_twoByTwo"
                        text: qsTr("2×2")
                        checkable: true
                        checked: !screen.model.onePerRow
                        onTriggered: screen.model.layoutModeRaw = "twoByTwo"
                    }
                    MenuItem {
                        objectName: "galleryFullLayout_onePerRow"
                        text: qsTr("1×")
                        checkable: true
                        checked: screen.model.onePerRow
                        onTriggered: screen.model.layoutModeRaw = "onePerRow"
                    }
                }
            }
            Item {
                objectName: "galleryFullCompare"
                width: 40; height: 40
                Icon {
                    anchors.centerIn: parent
                    name: "square.and.line.vertical.and.square.filled"
                    size: 18
                    color: screen.model.showingCursors ? screen.accent : "white"
                }
                MouseArea { anchors.fill: parent; onClicked: screen.model.showingCursors = !screen.model.showingCursors }
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "galleryFullScroll"
        anchors { top: toolbar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: contentItem.childrenRect.height + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        // Rebuilt whole for each preview photo, so every thumbnail renders again.
        Repeater {
            model: [screen.model.previewReloadToken]
            delegate: Column {
                id: content
                x: 16
                y: 16
                width: scroll.width - 32
                spacing: 16

                Loader {
                    active: screen.thumbnailPicker !== null && screen.model.showThumbnailPicker
                    visible: active
                    width: parent.width
                    sourceComponent: ThumbnailPickerView {
                        model: screen.thumbnailPicker
                        allowsRemovingUploadedImage: false
                    }
                }

                Repeater {
                    model: screen.model.sections
                    delegate: Column {
                        id: section
                        required property var modelData
                        width: content.width
                        spacing: 8
                        Text {
                            width: parent.width
                            text: section.modelData.name
                            color: "white"
                            font.pixelSize: Theme.headlinePixelSize
                            font.weight: Font.DemiBold
                        }
                        Loader {
                            width: parent.width
                            active: !section.modelData.hasSubfolders
                            visible: active
                            sourceComponent: lutBlock
                            property var luts: section.modelData.luts
                        }
                        Item {
                            visible: section.modelData.hasSubfolders
                            width: parent.width
                            height: visible ? panel.implicitHeight + 32 : 0
                            GlassPanelBackground { anchors.fill: parent }
                            Column {
                                id: panel
                                x: 16; y: 16
                                width: parent.width - 32
                                spacing: 16
                                Repeater {
                                    model: section.modelData.hasSubfolders ? section.modelData.subfolders : []
                                    delegate: Column {
                                        id: subfolder
                                        required property var modelData
                                        width: panel.width
                                        spacing: 8
                                        Text {
                                            width: parent.width
                                            text: subfolder.modelData.name
                                            color: "white"
                                            font.pixelSize: Theme.headlinePixelSize
                                            font.weight: Font.DemiBold
                                        }
                                        Loader {
                                            width: parent.width
                                            sourceComponent: lutBlock
                                            property var luts: subfolder.modelData.luts
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: lutBlock
        Item {
            width: parent ? parent.width : 0
            implicitHeight: luts.length > 0 ? blockGrid.implicitHeight : 150
            readonly property var luts: parent ? parent.luts : []
            LUTGalleryFullGrid {
                id: blockGrid
                visible: parent.luts.length > 0
                width: parent.width
                model: screen.model
                luts: parent.luts
                spacing: 16
                viewport: scroll
                onSelected: path => screen.model.select(path)
            }
            NOLutsPlaceholder {
                visible: parent.luts.length === 0
                anchors.centerIn: parent
            }
        }
    }

    // The dim behind an enlarged LUT; a tap closes it.
    Rectangle {
        objectName: "galleryFullDim"
        anchors.fill: parent
        z: 10
        color: "black"
        opacity: screen.model.showingFullScreen ? 0.8 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
        MouseArea { anchors.fill: parent; onClicked: screen.model.closeSelection() }
    }

    Loader {
        anchors.fill: parent
        z: 20
        active: screen.model.showingFullScreen || screen.enlargedShown > 0
        sourceComponent: Item {
            id: enlarged
            objectName: "galleryFullEnlarged"
            property point offset: Qt.point(0, 0)
            scale: screen.reduceMotion ? 1 : 0.9 + 0.1 * screen.enlargedShown
            opacity: Math.max(0, Math.min(1, screen.enlargedShown))
            enabled: screen.model.showingFullScreen
            LutImageView {
                id: picture
                objectName: "galleryFullPicture"
                x: 16
                y: (enlarged.height - height) / 2 + enlarged.offset.y
                // A short swipe springs back; with reduce motion it is back at once.
                Behavior on y {
                    enabled: !swipe.following && !screen.reduceMotion
                    SpringAnimation { spring: 5; damping: 0.85 }
                }
                width: enlarged.width - 32
                height: width * Math.max(1, screen.model.inputImage.height) / Math.max(1, screen.model.inputImage.width) + 20
                viewModel: screen.model.cell(screen.model.showingFullScreen ? screen.model.selectedPath : screen.enlargedPath)
                isFit: true
                radius: 4
            }
            MouseArea {
                id: swipe
                objectName: "galleryFullSwipe"
                anchors.fill: parent
                property point start
                property bool moved: false
                // The picture follows the finger at once while this is set.
                // (`pressed` tells its change only after `released` has run,
                // too late for the spring back.)
                property bool following: false
                onPressed: mouse => { start = Qt.point(mouse.x, mouse.y); moved = false; following = true }
                onCanceled: { following = false; enlarged.offset = Qt.point(0, 0) }
                onPositionChanged: mouse => {
                    const translation = Qt.point(mouse.x - start.x, mouse.y - start.y)
                    if (!moved && Math.hypot(translation.x, translation.y) >= 10)
                        moved = true
                    if (moved)
                        enlarged.offset = screen.model.swipeFollow(enlarged.offset, translation)
                }
                onReleased: {
                    following = false
                    if (!moved)
                        return
                    if (screen.model.swipeDismisses(enlarged.offset))
                        screen.model.closeSelection()
                    else
                        enlarged.offset = Qt.point(0, 0)
                }
                onClicked: if (!moved) screen.model.closeSelection()
            }
        }
    }

    ShareSheet {
        service: screen.gallery.shareService
        presented: screen.gallery.sharePresented
        onDismissRequested: screen.gallery.clearExport()
    }

    Loader {
        active: screen.telemetry !== null
        sourceComponent: LoggedAnalytics { telemetry: screen.telemetry; screenName: "Gallery" }
    }
}
