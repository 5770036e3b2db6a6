import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Dashboard

// The add sheet: media rows (Video, Image, Files and the batch-edit switch)
// or LUT rows, by the dashboard's context. A row only tells the picker
// controller what to pick; it presents the picker and runs the import.
// Only the close button or a finished LUT import closes the sheet.
BottomSheet {
    id: sheet
    required property MainDashboardModel dashboard
    readonly property PickerControllerModel picker: dashboard.picker
    // Where the pickers open: the window's overlay, found from the item the
    // sheet hangs off, so that they also open while the sheet is closed (the
    // gallery card asks for them), when its own content is in no window.
    readonly property Item pickerHost: parent ? parent.Overlay.overlay : null

    objectName: "addMenuSheet"
    presented: dashboard.addMenuPresented
    fitsContent: true
    interactiveDismissDisabled: true
    onDismissRequested: dashboard.dismissAddMenu()

    Column {
        width: sheet.width
        bottomPadding: 24

        SheetHeader {
            objectName: "addMenuHeader"
            x: 20
            width: parent.width - 40
            title: qsTranslate("Dashboard", sheet.dashboard.addMenuTitle)
            onCloseRequested: sheet.dashboard.dismissAddMenu()
        }

        Repeater {
            model: sheet.dashboard.addMenuRows
            delegate: ItemDelegate {
                id: row
                required property int index
                required property var modelData
                objectName: "addRow_" + modelData.title
                width: sheet.width
                height: 64
                padding: 0
                Accessible.name: modelData.title
                background: Rectangle { color: row.down ? Qt.rgba(1, 1, 1, 0.06) : "transparent" }
                contentItem: AddMenuRowContent {
                    symbol: row.modelData.symbol
                    title: qsTranslate("Dashboard", row.modelData.title)
                    subtitle: qsTranslate("Dashboard", row.modelData.subtitle)
                }
                onClicked: sheet.start(sheet.dashboard.chooseAddMenuRow(index))
            }
        }

        Item {
            objectName: "batchEditRow"
            visible: !sheet.dashboard.addMenuForLuts
            width: sheet.width
            height: visible ? batchContent.implicitHeight + 16 : 0
            AddMenuRowContent {
                id: batchContent
                anchors { left: parent.left; right: batchSwitch.left; verticalCenter: parent.verticalCenter }
                symbol: "square.stack.3d.up"
                title: qsTr("Batch Edit")
                subtitle: qsTr("Edit several items at once")
                note: sheet.dashboard.batchEditEnabled ? qsTr("Projects aren't supported in batch edit.") : ""
                showsChevron: false
            }
            Switch {
                id: batchSwitch
                objectName: "batchEditSwitch"
                anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                checked: sheet.dashboard.batchEditEnabled
                onToggled: sheet.dashboard.batchEditEnabled = checked
            }
        }
    }

    // Imports the LUT gallery card asks for run through the same pickers.
    Connections {
        target: sheet.dashboard
        function onImportRequested(kind) { sheet.start(kind) }
    }

    function start(action) {
        switch (action) {
        case "editVideo": picker.pickFromLibrary(true); break
        case "editPhoto": picker.pickFromLibrary(false); break
        case "addMediaFromFiles": mediaFiles.open(); break
        case "addCubeFromFiles": cubeFiles.open(); break
        case "addLutFolderFromFiles": lutFolder.open(); break
        case "addLutImageFromFiles": imageLutFiles.open(); break
        case "addLutImageFromPhotos": picker.pickImageLutFromLibrary(); break
        default: picker.reportUnavailable(action); break
        }
    }

    // Each picker opens where its kind was last left.
    FilePicker {
        id: mediaFiles
        parent: sheet.pickerHost
        objectName: "mediaFileDialog"
        kind: "media"
        title: qsTr("Choose media")
        mode: sheet.picker.fileSelectionIsMultiple ? FilePicker.OpenFiles : FilePicker.OpenFile
        nameFilters: sheet.picker.mediaNameFilters
        onAccepted: sheet.picker.importMediaFiles(selectedFiles)
    }
    FilePicker {
        id: cubeFiles
        parent: sheet.pickerHost
        objectName: "cubeFileDialog"
        kind: "luts"
        title: qsTr("Choose cube LUTs")
        mode: FilePicker.OpenFiles
        nameFilters: sheet.picker.cubeNameFilters
        onAccepted: sheet.picker.importCubeFiles(selectedFiles)
    }
    FilePicker {
        id: imageLutFiles
        parent: sheet.pickerHost
        objectName: "imageLutFileDialog"
        kind: "luts"
        title: qsTr("Choose an image LUT")
        nameFilters: sheet.picker.imageLutNameFilters
        onAccepted: sheet.picker.importImageLutFile(selectedFile)
    }
    FilePicker {
        id: lutFolder
        parent: sheet.pickerHost
        objectName: "lutFolderDialog"
        kind: "luts"
        title: qsTr("Choose a folder of LUTs")
        mode: FilePicker.Folder
        onAccepted: sheet.picker.addLutFolder(selectedFolder)
    }
}
