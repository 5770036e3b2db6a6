import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Velisto.UI

// The app's file and folder picker, over the whole window and laid out for
// a phone-wide one: the folder's path (typed into, Ctrl+L) with an up
// button, its folders and files (name above, size and date below, each
// elided), a chooser of the name filters, and Cancel and the choice.
//
// Each `kind` of picker ("media", "luts", "export") opens where that kind
// was last left (FileDialogFolders) and remembers where it is left.
//
//     FilePicker {
//         id: picker
//         kind: "luts"
//         mode: FilePicker.OpenFiles
//         nameFilters: ["Cube LUTs (*.cube)"]
//         onAccepted: importer.importFiles(selectedFiles)
//     }
//     ... picker.open()
//
// A tap on a folder goes into it (Folder: Choose takes the one shown); a
// tap on a file chooses it (adds it to, or takes it from, the choice in
// OpenFiles). Typing a folder's path and Return goes there; a file's path
// chooses that file at once.
Popup {
    id: picker

    enum Mode { OpenFile, OpenFiles, SaveFile, Folder }

    property string title
    property int mode: FilePicker.OpenFile
    property string kind
    // "Name (*.a *.b)" entries; the pattern list of the one chosen applies.
    property var nameFilters: []
    property url currentFolder
    // The choice, once accepted: the file (SaveFile: the one to write), the
    // files (OpenFiles, in the order chosen) or the folder.
    property url selectedFile
    property var selectedFiles: []
    property url selectedFolder

    signal accepted()
    signal rejected()

    // The folder's entries, only while the picker shows: each model keeps
    // a thread of its own, and a window holds several pickers.
    readonly property FolderListModel folderModel: folderModels.object
    Instantiator {
        id: folderModels
        active: picker.visible
        delegate: FolderListModel {
            folder: picker.currentFolder
            showDirsFirst: true
            showFiles: !picker.choosesFolder
            showDotAndDotDot: false
            sortCaseSensitive: false
            nameFilters: picker.patternsOf(picker.nameFilters[filterBox.currentIndex])
        }
    }

    readonly property bool choosesFolder: mode === FilePicker.Folder
    readonly property string acceptText: mode === FilePicker.SaveFile ? qsTr("Save")
                                       : choosesFolder ? qsTr("Choose") : qsTr("Open")
    readonly property string folderPath: decodeURIComponent(currentFolder.toString().replace(/^file:\/\//, ""))
    // The files chosen so far, as URL strings.
    property var chosen: []
    property bool finished: false

    objectName: "filePicker"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape

    onAboutToShow: {
        finished = false
        chosen = []
        if (kind.length > 0)
            currentFolder = FileDialogFolders.startFolder(kind)
        nameField.text = mode === FilePicker.SaveFile ? fileNameOf(selectedFile.toString()) : ""
    }
    onOpened: PresentationTracker.opened(picker)
    onClosed: {
        PresentationTracker.closed(picker)
        if (finished)
            return
        remember(currentFolder)
        rejected()
    }

    function fileNameOf(url) {
        const path = decodeURIComponent(url.toString())
        return path.substring(path.lastIndexOf("/") + 1)
    }
    function childUrl(folder, name) {
        const base = folder.toString()
        return base + (base.endsWith("/") ? "" : "/") + encodeURIComponent(name)
    }
    // The pattern list of a "Name (*.a *.b)" entry; none shows every file.
    function patternsOf(filter) {
        const open = filter ? filter.indexOf("(") : -1
        if (open < 0)
            return []
        return filter.substring(open + 1, filter.lastIndexOf(")")).split(" ").filter(p => p.length > 0)
    }
    function labelOf(filter) {
        const open = filter.indexOf(" (")
        return open < 0 ? filter : filter.substring(0, open)
    }
    function formatSize(bytes) {
        if (bytes < 1000)
            return qsTr("%1 bytes").arg(bytes)
        const units = ["KB", "MB", "GB", "TB"]
        let value = bytes / 1000
        let unit = 0
        while (value >= 1000 && unit < units.length - 1) {
            value /= 1000
            ++unit
        }
        return (value < 10 ? value.toFixed(1) : Math.round(value)) + " " + units[unit]
    }
    function remember(folderOrFile) {
        if (kind.length > 0)
            FileDialogFolders.remember(kind, folderOrFile)
    }
    function toggle(url) {
        const at = chosen.indexOf(url)
        if (mode === FilePicker.OpenFiles)
            chosen = at < 0 ? chosen.concat([url]) : chosen.filter(u => u !== url)
        else
            chosen = at < 0 ? [url] : []
        if (mode === FilePicker.SaveFile && chosen.length > 0)
            nameField.text = fileNameOf(url)
    }
    function finish(files) {
        finished = true
        if (choosesFolder) {
            selectedFolder = files.length > 0 ? files[0] : currentFolder
            remember(selectedFolder)
        } else {
            selectedFiles = files
            selectedFile = files.length > 0 ? files[0] : ""
            remember(currentFolder)
        }
        close()
        accepted()
    }
    function acceptChoice() {
        if (mode === FilePicker.SaveFile) {
            if (nameField.text.trim().length > 0)
                finish([childUrl(currentFolder, nameField.text.trim())])
        } else if (choosesFolder || chosen.length > 0) {
            finish(chosen)
        }
    }
    // A typed location: a folder is gone into, a file chosen.
    function enterPath(text) {
        const what = FileDialogFolders.kindOfPath(text)
        const url = FileDialogFolders.urlOfPath(text)
        if (what === "folder") {
            currentFolder = url
            chosen = []
        } else if (what === "file" && !choosesFolder) {
            currentFolder = url.toString().substring(0, url.toString().lastIndexOf("/"))
            finish([url])
        }
        pathField.text = Qt.binding(() => picker.folderPath)
    }

    Shortcut {
        sequence: "Ctrl+L"
        enabled: picker.opened
        onActivated: {
            pathField.forceActiveFocus()
            pathField.selectAll()
        }
    }

    // A fade, as a cover's: the style's zoom suits small popups only.
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 } }
    background: Rectangle { color: Theme.background }

    contentItem: ColumnLayout {
        spacing: 0

        // ---- Title, Cancel and the choice ----
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spacing
            Button {
                objectName: "filePickerCancel"
                text: qsTr("Cancel")
                flat: true
                onClicked: picker.close()
            }
            Label {
                Layout.fillWidth: true
                text: picker.title
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                color: Theme.text
                font.pixelSize: Theme.headlinePixelSize
                font.weight: Font.DemiBold
            }
            Button {
                objectName: "filePickerAccept"
                text: picker.acceptText
                flat: true
                enabled: picker.mode === FilePicker.SaveFile ? nameField.text.trim().length > 0
                                                              : picker.choosesFolder || picker.chosen.length > 0
                onClicked: picker.acceptChoice()
            }
        }

        // ---- Where: up, and the path typed into ----
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing
            Layout.rightMargin: Theme.padding
            spacing: Theme.spacing
            ToolButton {
                objectName: "filePickerUp"
                enabled: picker.folderModel !== null && picker.folderModel.parentFolder.toString().length > 0
                contentItem: Icon { name: "chevron.left"; size: 18; color: parent.enabled ? Theme.text : Theme.secondaryText }
                Accessible.name: qsTr("Enclosing Folder")
                onClicked: {
                    picker.currentFolder = picker.folderModel.parentFolder
                    picker.chosen = []
                }
            }
            TextField {
                id: pathField
                objectName: "filePickerPath"
                Layout.fillWidth: true
                text: picker.folderPath
                color: Theme.text
                font.pixelSize: Theme.bodyPixelSize
                selectByMouse: true
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhUrlCharactersOnly
                onAccepted: picker.enterPath(text)
            }
        }

        // ---- The folder's entries ----
        ListView {
            id: list
            objectName: "fileDialogListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            model: picker.folderModel
            delegate: ItemDelegate {
                id: entry
                required property int index
                required property string fileName
                required property url fileUrl
                required property bool fileIsDir
                required property real fileSize
                required property date fileModified
                readonly property bool isChosen: picker.chosen.indexOf(fileUrl.toString()) >= 0

                objectName: "fileDialogDelegate_" + index
                width: ListView.view.width
                height: 56
                padding: 0
                leftPadding: Theme.padding
                rightPadding: Theme.padding
                highlighted: isChosen
                Accessible.name: fileName
                onClicked: {
                    if (fileIsDir) {
                        picker.currentFolder = fileUrl
                        picker.chosen = []
                    } else {
                        picker.toggle(fileUrl.toString())
                    }
                }
                background: Rectangle {
                    color: entry.isChosen ? Qt.rgba(10 / 255, 132 / 255, 1, 0.25)
                         : entry.down ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 12
                    Icon {
                        name: entry.fileIsDir ? "folder" : "doc"
                        size: 22
                        color: entry.fileIsDir ? Theme.accent : Theme.secondaryText
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "filePickerName"
                            Layout.fillWidth: true
                            text: entry.fileName
                            elide: Text.ElideMiddle
                            color: Theme.text
                            font.pixelSize: Theme.bodyPixelSize
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing
                            Label {
                                objectName: "filePickerSize"
                                visible: !entry.fileIsDir
                                text: picker.formatSize(entry.fileSize)
                                elide: Text.ElideRight
                                color: Theme.secondaryText
                                font.pixelSize: Theme.captionPixelSize
                            }
                            Label {
                                objectName: "filePickerDate"
                                Layout.fillWidth: true
                                text: entry.fileModified.toLocaleString(Qt.locale(), Locale.ShortFormat)
                                elide: Text.ElideRight
                                color: Theme.secondaryText
                                font.pixelSize: Theme.captionPixelSize
                            }
                        }
                    }
                    Icon {
                        visible: entry.fileIsDir
                        name: "chevron.right"
                        size: 14
                        color: Theme.secondaryText
                    }
                }
            }

            Label {
                objectName: "filePickerEmpty"
                anchors.centerIn: parent
                visible: list.count === 0 && picker.folderModel !== null
                         && picker.folderModel.status === FolderListModel.Ready
                text: picker.choosesFolder ? qsTr("No folders here") : qsTr("No matching files here")
                color: Theme.secondaryText
            }
        }

        // ---- The name to save as, and the filter ----
        TextField {
            id: nameField
            objectName: "filePickerFileName"
            visible: picker.mode === FilePicker.SaveFile
            Layout.fillWidth: true
            Layout.leftMargin: Theme.padding
            Layout.rightMargin: Theme.padding
            placeholderText: qsTr("File name")
            color: Theme.text
            selectByMouse: true
            onAccepted: picker.acceptChoice()
        }
        ComboBox {
            id: filterBox
            objectName: "filePickerFilter"
            visible: picker.nameFilters.length > 0 && !picker.choosesFolder
            Layout.fillWidth: true
            Layout.margins: Theme.padding
            model: picker.nameFilters.map(filter => picker.labelOf(filter))
            popup.background: MenuBackground {}
        }
    }
}
