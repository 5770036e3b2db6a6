import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.TuCommon
import Velisto.Luts
import Velisto.Preview

// The LUT export sheet: the preview of the grade as the LUT will carry it,
// the cube size, Export, then the stored file's name and Share. It cannot
// be swiped away; the close button emits `closeRequested`, which the
// presenter answers. The preview renders on the sheet's first appearance.
// The state area springs to each state's and each size's height while the
// states cross-fade; the Export button moves and fades in and out with its
// state. With reduced motion the heights change at once and the fades stay.
MenuSheetBottom {
    id: sheet
    required property ExportLutPreviewModel viewModel
    property real imgSize: 150
    signal closeRequested()

    objectName: "exportLutSheet"
    onDismissRequested: closeRequested()
    onOpened: if (!loaded) { loaded = true; viewModel.loadPreview() }
    property bool loaded: false

    ColumnLayout {
        id: column
        width: parent ? parent.width : 390
        spacing: 8
        // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
        property bool reduceMotion: Window.window && Window.window.deviceTraits
                                    ? Window.window.deviceTraits.reduceMotion : false

        // Title bar.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Label {
                objectName: "sheetHeaderTitle"
                Layout.fillWidth: true
                text: qsTr("Export Filters As LUT")
                font.bold: true
                font.pixelSize: 17
                color: "white"
            }
            ToolButton {
                objectName: "sheetHeaderClose"
                property bool closesOnEscape: true
                contentItem: Icon { name: "xmark"; size: 16; color: "white" }
                onClicked: sheet.closeRequested()
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: "#33ffffff" }

        Item {
            objectName: "exportLutPreview"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.preferredHeight: sheet.imgSize
            Repeater {
                // Rebuilt at every new preview.
                model: sheet.viewModel.renderedImage.isNull ? [] : [sheet.viewModel.reloadID]
                delegate: SelfSizingGpuView {
                    objectName: "exportLutPreviewImage"
                    anchors.fill: parent
                    image: sheet.viewModel.renderedImage
                    cornerRadius: 8
                    cornerColor: Theme.surface
                }
            }
            Image {
                objectName: "exportLutCubeIcon"
                source: sheet.viewModel.cubeIcon
                width: sheet.imgSize * 0.2
                height: width
                anchors.right: parent.right
                anchors.bottom: parent.bottom
            }
        }

        // The state area: the pages lie over each other, the current one
        // shown; a page that goes fades out while the new one fades in.
        Item {
            id: stateArea
            objectName: "exportLutStateArea"
            readonly property int current: sheet.viewModel.viewState
            readonly property var pages: [choosePage, exportingPage, exportedPage]
            property real shownHeight: pages[current] ? pages[current].implicitHeight : 0
            SpringBehavior on shownHeight { response: 0.5; dampingFraction: 1; reduceMotion: column.reduceMotion }
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.preferredHeight: shownHeight
            clip: true

            ColumnLayout {
                id: choosePage
                objectName: "exportLutChoose"
                width: parent.width
                spacing: 16
                enabled: stateArea.current === 0
                opacity: enabled ? 1 : 0
                // The coming state takes touches at once; the going one fades.
                visible: enabled || opacity > 0
                SpringBehavior on opacity { response: 0.5; epsilon: 0.005 }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Masks, Grain, Sharpness, Bloom, Halation and other effects will not be included in the LUT export.")
                    wrapMode: Text.WordWrap
                    font.italic: true
                    font.weight: Font.Medium
                    color: "white"
                }
                Label {
                    objectName: "exportLutError"
                    Layout.fillWidth: true
                    visible: sheet.viewModel.errorMessage.length > 0
                    text: sheet.viewModel.errorMessage
                    wrapMode: Text.WordWrap
                    color: "red"
                    font.pixelSize: 12
                }
                Label { text: qsTr("Cube LUT Size"); font.bold: true; color: "white" }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Repeater {
                        model: [{raw: "cube33", label: qsTr("Cube 33")}, {raw: "cube64", label: qsTr("Cube 64")}]
                        delegate: Button {
                            required property var modelData
                            objectName: "lutSize_" + modelData.raw
                            Layout.fillWidth: true
                            text: modelData.label
                            font.bold: true
                            checkable: true
                            checked: sheet.viewModel.selectedSize === modelData.raw
                            // A segmented picker: the chosen size stands out.
                            background: Rectangle {
                                radius: 6
                                color: parent.checked ? Theme.accent : Qt.rgba(0.55, 0.55, 0.58, 0.15)
                            }
                            onClicked: sheet.viewModel.selectedSize = modelData.raw
                        }
                    }
                }
                Label {
                    objectName: "exportLutSizeDescription"
                    Layout.fillWidth: true
                    text: sheet.viewModel.sizeDescription
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    font.weight: Font.Light
                    color: "white"
                }
                ProminentButton {
                    objectName: "exportLutButton"
                    Layout.fillWidth: true
                    text: qsTr("Export")
                    enabled: sheet.viewModel.canExport
                    onClicked: sheet.viewModel.exportLUT()
                    // It comes up from below as its state comes, and goes down.
                    transform: Translate {
                        y: choosePage.enabled || column.reduceMotion ? 0 : 24
                        SpringBehavior on y { response: 0.5; reduceMotion: column.reduceMotion }
                    }
                }
            }

            ColumnLayout {
                id: exportingPage
                objectName: "exportLutExporting"
                width: parent.width
                spacing: 16
                opacity: stateArea.current === 1 ? 1 : 0
                visible: stateArea.current === 1 || opacity > 0
                SpringBehavior on opacity { response: 0.5; epsilon: 0.005 }
                BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: sheet.viewModel.viewState === 1; scale: 1.5 }
                Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Exporting LUT..."); color: "#aaffffff"; font.bold: true }
                Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Processing ") + sheet.viewModel.sizeLabel; color: "#aaffffff"; font.pixelSize: 12 }
            }

            ColumnLayout {
                id: exportedPage
                objectName: "exportLutExported"
                width: parent.width
                spacing: 8
                enabled: stateArea.current === 2
                opacity: enabled ? 1 : 0
                visible: enabled || opacity > 0
                SpringBehavior on opacity { response: 0.5; epsilon: 0.005 }
                Icon { Layout.alignment: Qt.AlignHCenter; name: "checkmark.circle.fill"; size: 40; color: "#34c759" }
                Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Export Successful!"); font.bold: true; color: "white" }
                Label {
                    objectName: "exportLutSavedName"
                    Layout.alignment: Qt.AlignHCenter
                    visible: sheet.viewModel.exportedFileName.length > 0
                    text: sheet.viewModel.exportedFileName + qsTr(" saved to your LUT collection")
                    color: "#aaffffff"
                    font.pixelSize: 11
                }
                Label {
                    objectName: "exportLutReloadError"
                    Layout.fillWidth: true
                    visible: sheet.viewModel.reloadError.length > 0
                    text: sheet.viewModel.reloadError
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: "red"
                    font.pixelSize: 12
                }
                Button {
                    objectName: "shareLutButton"
                    Layout.fillWidth: true
                    text: qsTr("Share")
                    font.bold: true
                    highlighted: true
                    onClicked: sheet.viewModel.share()
                }
            }
        }
    }
}
