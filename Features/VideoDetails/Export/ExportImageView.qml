import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.Export
import Velisto.TuCommon

// The image export sheet: options (batch strip, format, quality, bit depth,
// "Keep Original Date", Export), progress while the export runs, then the
// share page with the written files and the export actions. It fits its
// content, cannot be swiped away and is left through its close buttons;
// closing deletes the exports. The presenter binds `presented` and clears it
// on `dismissRequested`. The pages cross-fade while the sheet springs to the
// new page's height; the batch strip scales and fades with its page. With
// reduced motion the heights and scales change at once and the fades stay.
BottomSheet {
    id: sheet
    required property ExportImageSheetModel model
    // Pad or phone sizes; none counts as a phone.
    property DeviceTraits deviceTraits: null
    readonly property bool isPad: deviceTraits !== null && deviceTraits.isPad

    objectName: "exportImageSheet"
    fitsContent: true
    resizeDuration: 250
    interactiveDismissDisabled: true

    onOpened: sheet.model.appear()
    Connections {
        target: sheet.model
        function onCloseRequested() { sheet.dismissRequested() }
    }

    Component {
        id: fullScreenPreview
        ExportBatchFullScreenPreview {}
    }

    function presentFullScreenPreview(index) {
        // Nothing is shown without a window that presents.
        const window = ApplicationWindow.window
        const stack = window ? window.presentationStack : null
        if (!stack)
            return
        if (model.isVideoItem(index))
            stack.present(fullScreenPreview, { playerModel: model.makeVideoPreview(index) })
        else
            stack.present(fullScreenPreview, { previewBuffer: model.photoPreview(index), fileUrl: model.fileOf(index) })
    }

    Item {
        id: content
        width: parent ? parent.width : 390
        implicitHeight: pages.height + 2 * Theme.padding
        // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
        property bool reduceMotion: Window.window && Window.window.deviceTraits
                                    ? Window.window.deviceTraits.reduceMotion : false

        // The pages lie over each other, the current one shown.
        Item {
            id: pages
            objectName: "exportPages"
            readonly property int current: sheet.model.state === "loading" ? 1 : sheet.model.state === "exported" ? 2 : 0
            readonly property var all: [optionsPage, progressPage, sharePage]
            property real shownHeight: all[current] ? all[current].implicitHeight : 0
            SpringBehavior on shownHeight { response: 0.3; dampingFraction: 0.8; reduceMotion: content.reduceMotion }
            x: Theme.padding
            y: Theme.padding
            width: parent.width - 2 * Theme.padding
            height: shownHeight
            clip: true

            // ---- Options ----------------------------------------------------
            Column {
                id: optionsPage
                objectName: "exportOptionsPage"
                width: parent.width
                spacing: 16
                enabled: pages.current === 0
                opacity: enabled ? 1 : 0
                // The coming page takes touches at once; the going one fades.
                visible: enabled || opacity > 0
                SpringBehavior on opacity { response: 0.3; dampingFraction: 0.8; epsilon: 0.005 }

                SheetHeader {
                    width: parent.width
                    title: qsTr("Export Options")
                    onCloseRequested: sheet.model.close()
                }

                ExportBatchPreviewsView {
                    readonly property bool shown: sheet.model.showsBatch && optionsPage.enabled
                    width: parent.width
                    visible: sheet.model.showsBatch && opacity > 0
                    // Scaled about its centre from nothing, and back.
                    scale: shown || content.reduceMotion ? 1 : 0.00001
                    opacity: shown ? 1 : 0
                    SpringBehavior on scale { response: 0.3; dampingFraction: 0.8; epsilon: 0.005; reduceMotion: content.reduceMotion }
                    SpringBehavior on opacity { response: 0.3; dampingFraction: 0.8; epsilon: 0.005 }
                    model: sheet.model.batch
                    activeMediaID: sheet.model.activeMediaID
                    onSelectItem: index => sheet.presentFullScreenPreview(index)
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
                    ComboBox {
                        id: formatMenu
                        objectName: "exportFormatMenu"
                        width: parent.width
                        model: sheet.model.formatTitles
                        currentIndex: sheet.model.formatIndex
                        onActivated: index => sheet.model.formatIndex = index
                        font.bold: true
                        indicator: Icon {
                            objectName: "exportFormatChevron"
                            x: formatMenu.width - width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.up.chevron.down"
                            size: 14
                            color: Theme.text
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: Theme.separator }
                }

                Column {
                    objectName: "exportQualitySection"
                    width: parent.width
                    spacing: 8
                    visible: sheet.model.showsQuality
                    Item {
                        width: parent.width
                        height: qualityTitle.implicitHeight
                        Label {
                            id: qualityTitle
                            text: qsTr("Quality")
                            color: Theme.text
                            font.pixelSize: Theme.headlinePixelSize
                        }
                        Label {
                            objectName: "exportQualityText"
                            anchors.right: parent.right
                            text: sheet.model.qualityText
                            color: Theme.secondaryText
                            font.pixelSize: 15
                        }
                    }
                    Slider {
                        objectName: "exportQualitySlider"
                        width: parent.width
                        from: 0.1
                        to: 1.0
                        value: sheet.model.quality
                        onMoved: sheet.model.quality = value
                        Accessible.name: qsTr("Quality")
                    }
                }

                Column {
                    objectName: "exportBitDepthSection"
                    width: parent.width
                    spacing: 8
                    visible: sheet.model.showsBitDepth
                    Label {
                        text: qsTr("Bit Depth")
                        color: Theme.text
                        font.pixelSize: Theme.headlinePixelSize
                    }
                    Row {
                        width: parent.width
                        Repeater {
                            model: sheet.model.bitDepthTitles
                            delegate: Button {
                                required property int index
                                required property string modelData
                                objectName: "exportBitDepth" + index
                                width: parent.width / 2
                                text: modelData
                                highlighted: sheet.model.bitDepthIndex === index
                                flat: !highlighted
                                onClicked: sheet.model.bitDepthIndex = index
                            }
                        }
                    }
                }

                PreserveTimestampToggle {
                    width: parent.width
                    isOn: sheet.model.preserveOriginalTimestamp
                    onToggled: on => sheet.model.preserveOriginalTimestamp = on
                }

                ProminentButton {
                    objectName: "exportButton"
                    width: parent.width
                    text: qsTr("Export")
                    enabled: sheet.model.canExport
                    onClicked: sheet.model.startExport()
                }
            }

            // ---- Progress ---------------------------------------------------
            Item {
                id: progressPage
                objectName: "exportProgressPage"
                width: parent.width
                implicitHeight: 200
                height: implicitHeight
                opacity: pages.current === 1 ? 1 : 0
                visible: pages.current === 1 || opacity > 0
                SpringBehavior on opacity { response: 0.3; dampingFraction: 0.8; epsilon: 0.005 }
                SheetHeader {
                    id: progressHeader
                    width: parent.width
                    title: qsTr("Export Image")
                    // Escape never stops a running export.
                    escapeCloses: false
                }
                Column {
                    x: 32
                    width: parent.width - 64
                    y: progressHeader.height + (parent.height - progressHeader.height - height) / 2
                    spacing: 16
                    BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: pages.currentIndex === 1 }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Exporting...")
                        color: Theme.text
                        font.pixelSize: Theme.bodyPixelSize
                        font.weight: Font.Light
                    }
                    // The encoders report nothing while they work: the steps
                    // and the time since the start show that it goes on.
                    ProgressBar {
                        objectName: "exportImageProgressBar"
                        width: parent.width
                        from: 0
                        to: 1
                        value: sheet.model.progressFraction
                    }
                    Label {
                        objectName: "exportImageStep"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: sheet.model.progressText
                        color: Theme.secondaryText
                        font.pixelSize: Theme.captionPixelSize
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "exportImageElapsed"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        visible: text.length > 0
                        text: sheet.model.elapsedText
                        color: Theme.secondaryText
                        font.pixelSize: Theme.captionPixelSize
                    }
                }
            }

            // ---- Share ------------------------------------------------------
            Column {
                id: sharePage
                objectName: "exportSharePage"
                width: parent.width
                spacing: 8
                enabled: pages.current === 2
                opacity: enabled ? 1 : 0
                visible: enabled || opacity > 0
                SpringBehavior on opacity { response: 0.3; dampingFraction: 0.8; epsilon: 0.005 }
                SheetHeader {
                    width: parent.width
                    title: qsTr("Share Image")
                    onCloseRequested: sheet.model.close()
                }
                ExportGenericShareView {
                    width: parent.width
                    actions: sheet.model.actions
                    countDescription: sheet.model.exportedCountText

                    Item {
                        width: parent.width
                        height: Math.min(sheet.isPad ? 800 : 430, width)
                        BusyIndicator {
                            anchors.centerIn: parent
                            visible: sheet.model.exportedThumbnails.length === 0
                            running: visible
                        }
                        // A paged list rather than a SwipeView: the thumbnails
                        // arrive one by one, and each new list would rebuild a
                        // SwipeView's pages under its synced current index.
                        ListView {
                            id: pagesView
                            objectName: "exportedImagesPages"
                            anchors.fill: parent
                            clip: true
                            orientation: ListView.Horizontal
                            snapMode: ListView.SnapOneItem
                            highlightRangeMode: ListView.StrictlyEnforceRange
                            boundsBehavior: Flickable.StopAtBounds
                            model: sheet.model.exportedThumbnails
                            delegate: Item {
                                required property var modelData
                                width: pagesView.width
                                height: pagesView.height
                                BufferImage {
                                    anchors.fill: parent
                                    buffer: modelData
                                    fillMode: BufferImage.PreserveAspectFit
                                }
                            }
                        }
                        PageIndicator {
                            objectName: "exportedImagesIndicator"
                            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                            visible: count > 1
                            count: pagesView.count
                            currentIndex: pagesView.currentIndex
                            background: Rectangle { radius: height / 2; color: Qt.rgba(0, 0, 0, 0.45) }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: failure
        objectName: "exportFailedAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(270, parent ? parent.width - 32 : 270)
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: sheet.model.showError
        title: qsTr("Failed to export Image")
        onOpened: PresentationTracker.opened(failure)
        onClosed: PresentationTracker.closed(failure)
        background: Rectangle { color: Theme.raisedSurface; radius: 14 }
        header: Label {
            text: failure.title
            padding: 24
            bottomPadding: 0
            color: Theme.text
            font.pixelSize: Theme.headlinePixelSize
            font.bold: true
            wrapMode: Text.Wrap
        }
        Overlay.modal: Rectangle { color: Theme.dim }
        footer: DialogButtonBox {
            background: null
            Button {
                flat: true
                objectName: "exportFailedOK"
                property bool closesOnEscape: true
                text: qsTr("OK")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: sheet.model.close()
            }
        }
    }
}
