import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Projects

// One open editor, full screen: the compact or the classic editor screen
// (the `useCompactUI` choice), the share sheet the app store asks for and
// the editor's alert. The presenter fills the two slots with the editor
// screens; an empty slot shows a page naming its screen. A filled slot's
// item gets the host through its `host` property and the app's tips store
// through `tips`. The host goes before the page when the app quits with an
// editor open, so every read of it is guarded.
FullScreenCover {
    id: page
    required property EditorHost host
    // The two screens come from modules above this one (the compact one
    // from Velisto.CompactEditorHost, the classic one from
    // Velisto.VideoDetails), so they are named by their resource paths
    // rather than imported; where a module is not linked its slot stays empty.
    property Component compactEditor: linkedCompactEditor.status === Component.Ready ? linkedCompactEditor : null
    readonly property Component linkedCompactEditor:
        Qt.createComponent("qrc:/qt/qml/Velisto/CompactEditorHost/CompactEditorHostScreen.qml")
    property Component classicEditor: linkedClassicEditor.status === Component.Ready ? linkedClassicEditor : null
    readonly property Component linkedClassicEditor:
        Qt.createComponent("qrc:/qt/qml/Velisto/VideoDetails/ClassicEditorScreen.qml")
    property TipsStore tips: null

    // Whatever else the window shows (a sheet, What's New, a menu) closes
    // first; the editor comes up once it has gone.
    property bool othersClosed: false

    objectName: "editorHost"
    presented: host && othersClosed ? host.presented : false
    Component.onCompleted: PresentationTracker.dismissAll(page, () => { page.othersClosed = true })
    onDismissRequested: if (host) host.close()

    background: Rectangle { color: "black" }

    Loader {
        id: content
        objectName: "editorContent"
        anchors.fill: parent
        readonly property Component chosen: page.host && page.host.useCompactUI ? page.compactEditor
                                                                                 : page.classicEditor
        sourceComponent: chosen ? chosen : placeholder
        onLoaded: {
            if (!chosen)
                return
            if (item.hasOwnProperty("host"))
                item.host = page.host
            if (item.hasOwnProperty("tips"))
                item.tips = page.tips
        }
    }

    Component {
        id: placeholder
        Rectangle {
            objectName: page.host && page.host.useCompactUI ? "compactEditorPlaceholder"
                                                            : "classicEditorPlaceholder"
            color: "black"
            Button {
                objectName: "editorBackButton"
                anchors { left: parent.left; top: parent.top; margins: Theme.spacing }
                flat: true
                text: qsTr("Back")
                onClicked: if (page.host) page.host.close()
            }
            Column {
                anchors.centerIn: parent
                spacing: Theme.spacing
                Text {
                    objectName: "editorScreenName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.host ? qsTr(page.host.screenName) : ""
                    color: "white"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                Repeater {
                    model: page.host ? page.host.mediaNames : []
                    Text {
                        required property string modelData
                        anchors.horizontalCenter: parent.horizontalCenter
                        objectName: "editorMedium_" + modelData
                        text: modelData
                        color: Theme.secondaryText
                        font.pixelSize: Theme.bodyPixelSize
                    }
                }
            }
        }
    }

    ShareSheet {
        service: page.host ? page.host.shareService : null
        presented: page.host ? page.host.sharePresented : false
        onDismissRequested: if (page.host) page.host.dismissShare()
    }

    ErrorAlert { model: page.host ? page.host.alert : null }
}
