import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Export
import Velisto.Preview
import Velisto.TuCommon

// The video export sheet: the menu (export the video, or the playhead as a
// still), the settings page, progress while an export runs, then the still
// or the exported videos with the export actions. It fits its content,
// cannot be swiped away and is left through its close buttons; closing
// deletes the exports. The presenter binds `presented` and clears it on
// `dismissRequested`.
BottomSheet {
    id: sheet
    required property ExportVideoSheetModel model
    // Pad or phone sizes; none counts as a phone.
    property DeviceTraits deviceTraits: null
    readonly property bool isPad: deviceTraits !== null && deviceTraits.isPad
    readonly property var pageIndex: ({ "menu": 0, "loading": 1, "export": 2, "stillImage": 3, "done": 4 })

    objectName: "exportVideoSheet"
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

    // A menu tile: symbol, title and subtitle.
    component MenuTile: ContentItem {
        id: tile
        property string symbol
        property string title
        property string subtitle
        property int subtitlePixelSize: Theme.bodyPixelSize
        width: parent ? parent.width : 0
        Row {
            width: tile.width - 44
            spacing: 20
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: tile.symbol
                size: 30
                color: tile.color
            }
            Column {
                width: parent.width - 50
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Label {
                    width: parent.width
                    text: tile.title
                    color: Theme.text
                    font.pixelSize: Theme.headlinePixelSize
                    font.bold: true
                }
                Label {
                    width: parent.width
                    text: tile.subtitle
                    color: Theme.text
                    font.pixelSize: tile.subtitlePixelSize
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    // Scrolls when a page is taller than the window (the settings page of a batch).
    Flickable {
        objectName: "exportVideoSheetScroll"
        width: parent ? parent.width : 390
        implicitHeight: pages.implicitHeight + 2 * Theme.padding
        contentHeight: implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Each page starts at its top.
        readonly property string page: sheet.model.viewState
        onPageChanged: contentY = 0

        // One page shown at a time; the sheet fits the shown page.
        Item {
            id: pages
            readonly property int currentIndex: sheet.pageIndex[sheet.model.viewState] || 0
            readonly property var shown: [menuPage, progressPage, settingsPage, stillPage, sharePage][currentIndex]
            x: Theme.padding
            y: Theme.padding
            width: parent.width - 2 * Theme.padding
            implicitHeight: shown.implicitHeight

            // Each page change fades the new page in, linearly over 0.3 s
            // (already a fade, so reduced motion shows it the same way).
            onCurrentIndexChanged: pageFade.restart()
            NumberAnimation {
                id: pageFade
                objectName: "exportVideoPageFade"
                target: pages
                property: "opacity"
                from: 0
                to: 1
                duration: 300
                easing.type: Easing.Linear
            }

            // ---- Menu ---------------------------------------------------------
            Column {
                id: menuPage
                objectName: "exportVideoMenuPage"
                width: parent.width
                visible: pages.currentIndex === 0
                spacing: 16
                SheetHeader {
                    width: parent.width
                    title: qsTr("Export")
                    onCloseRequested: sheet.model.close()
                }
                MenuTile {
                    objectName: "exportVideoTile"
                    color: Theme.blue
                    symbol: "video.badge.plus"
                    title: qsTr("Export Video")
                    subtitle: qsTr("Export video to device or share it")
                    onClicked: sheet.model.showSettings()
                }
                MenuTile {
                    objectName: "exportStillTile"
                    color: Theme.red
                    symbol: "photo.artframe"
                    title: qsTr("Export As Still")
                    subtitle: qsTr("Export current playhead as a still photo")
                    subtitlePixelSize: Theme.captionPixelSize
                    onClicked: sheet.model.startStillExport()
                }
            }

            // ---- Progress -------------------------------------------------------
            Item {
                id: progressPage
                objectName: "exportVideoProgressPage"
                width: parent.width
                visible: pages.currentIndex === 1
                implicitHeight: Math.max(200, progressColumn.implicitHeight + 64)
                LoadingDotsModel { id: loadingAnimation }
                Column {
                    id: progressColumn
                    x: 32
                    y: 32
                    width: parent.width - 64
                    spacing: 32
                    Column {
                        width: parent.width
                        spacing: 4
                        Item {
                            width: parent.width
                            height: 50
                            // Empty when the animation or Qt Lottie is missing.
                            Loader {
                                anchors.fill: parent
                                active: pages.currentIndex === 1 && loadingAnimation.animationSource.toString() !== ""
                                source: "qrc:/qt/qml/Velisto/TuCommon/LoadingAnimation.qml"
                                onLoaded: item.animationSource = loadingAnimation.animationSource
                            }
                        }
                        Label {
                            width: parent.width
                            bottomPadding: 32
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("Exporting video")
                            color: Theme.text
                            font.pixelSize: 30
                            font.weight: Font.Black
                        }
                        Label {
                            objectName: "exportCounter"
                            width: parent.width
                            visible: sheet.model.counterText.length > 0
                            horizontalAlignment: Text.AlignHCenter
                            text: sheet.model.counterText
                            color: Theme.secondaryText
                            font.pixelSize: Theme.captionPixelSize
                            font.weight: Font.DemiBold
                        }
                    }
                    ProgressBar {
                        objectName: "exportProgressBar"
                        width: parent.width
                        from: 0
                        to: 1
                        value: sheet.model.progress
                    }
                    Label {
                        objectName: "exportFrameProgress"
                        width: parent.width
                        visible: text.length > 0
                        horizontalAlignment: Text.AlignHCenter
                        text: sheet.model.frameProgressText
                        color: Theme.secondaryText
                        font.pixelSize: Theme.captionPixelSize
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Please dont close the app or put it in the background")
                        color: Theme.text
                        font.pixelSize: Theme.bodyPixelSize
                        font.italic: true
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                    }
                    // A bordered button tinted with the accent colour.
                    Button {
                        id: cancelButton
                        objectName: "exportCancelButton"
                        width: parent.width
                        text: qsTr("Cancel")
                        font.bold: true
                        font.pixelSize: Theme.bodyPixelSize
                        leftPadding: 32
                        rightPadding: 32
                        topPadding: 4 + 7
                        bottomPadding: 4 + 7
                        onClicked: sheet.model.cancel()
                        contentItem: Text {
                            text: cancelButton.text
                            font: cancelButton.font
                            color: Theme.accent
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 8
                            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b,
                                           cancelButton.pressed ? 0.3 : 0.15)
                        }
                    }
                }
            }

            // ---- Settings -----------------------------------------------------------
            ExportVideoSettingsPanel {
                id: settingsPage
                width: parent.width
                visible: pages.currentIndex === 2
                model: sheet.model
                onSelectItem: index => sheet.presentFullScreenPreview(index)
            }

            // ---- Still result -------------------------------------------------------
            Column {
                id: stillPage
                objectName: "exportStillPage"
                width: parent.width
                visible: pages.currentIndex === 3
                spacing: 8
                SheetHeader {
                    width: parent.width
                    title: pages.currentIndex === 3 ? sheet.model.stillTitle : ""
                    onCloseRequested: sheet.model.close()
                }
                ExportGenericShareView {
                    width: parent.width
                    actions: sheet.model.actions
                    Item {
                        width: parent.width
                        height: Math.min(430, width)
                        BusyIndicator {
                            anchors.centerIn: parent
                            visible: !sheet.model.hasStillPreview
                            running: visible
                        }
                        BufferImage {
                            objectName: "exportStillPreview"
                            anchors.fill: parent
                            buffer: sheet.model.stillPreview
                            fillMode: BufferImage.PreserveAspectFit
                        }
                    }
                }
            }

            // ---- Video result ---------------------------------------------------------
            Column {
                id: sharePage
                objectName: "exportSharePage"
                width: parent.width
                visible: pages.currentIndex === 4
                spacing: 8
                SheetHeader {
                    width: parent.width
                    title: qsTr("Share Video")
                    onCloseRequested: sheet.model.close()
                }
                ExportGenericShareView {
                    width: parent.width
                    actions: sheet.model.actions
                    countDescription: sheet.model.countText
                    Item {
                        width: parent.width
                        height: Math.min(430, width)
                        BusyIndicator {
                            anchors.centerIn: parent
                            visible: sheet.model.resultPlayers.length === 0
                            running: visible
                        }
                        SwipeView {
                            id: players
                            objectName: "exportedVideoPages"
                            anchors.fill: parent
                            clip: true
                            Repeater {
                                model: sheet.model.resultPlayers
                                delegate: Item {
                                    required property var modelData
                                    required property int index
                                    VideoPlayerPage {
                                        objectName: "exportedVideoPage" + parent.index
                                        anchors.fill: parent
                                        anchors.margins: sheet.model.resultPlayers.length > 1 ? 8 : 0
                                        model: parent.modelData
                                    }
                                }
                            }
                        }
                        PageIndicator {
                            objectName: "exportedVideosIndicator"
                            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 48 }
                            visible: count > 1
                            count: players.count
                            currentIndex: players.currentIndex
                            background: Rectangle { radius: height / 2; color: Qt.rgba(0, 0, 0, 0.45) }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: failure
        objectName: "exportVideoFailedAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(270, parent ? parent.width - 32 : 270)
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: sheet.model.showError
        title: sheet.model.errorTitle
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
        Label {
            width: parent ? parent.width : 0
            visible: text.length > 0
            text: sheet.model.errorMessage
            color: Theme.text
            wrapMode: Text.Wrap
        }
        Overlay.modal: Rectangle { color: Theme.dim }
        footer: DialogButtonBox {
            background: null
            Button {
                flat: true
                objectName: "exportVideoFailedOK"
                property bool closesOnEscape: true
                text: qsTr("OK")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: sheet.model.acknowledgeError()
            }
        }
    }
}
