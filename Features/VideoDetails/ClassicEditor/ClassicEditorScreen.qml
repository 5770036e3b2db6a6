import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Preview
import Velisto.Masks
import Velisto.MaskUI
import Velisto.EditorControls
import Velisto.CompactEditor
import Velisto.Projects
import Velisto.VideoDetails

// The classic editing screen (the editor host's classic slot): the
// navigation bar (back, HDR, export), the preview with its overlays, the
// video controls, the row of the mask chip and the top filters menu, the
// media strip of a batch and the tool area under its drag handle. The host
// gives `host` and `tips` once the screen is loaded; the session makes the
// models over the host's editor and every rule lives in them.
Item {
    id: screen
    property EditorHost host: null
    property TipsStore tips: null
    readonly property ClassicEditorSession session: session

    objectName: "classicEditorScreen"

    ClassicEditorSession {
        id: session
        host: screen.host
        tips: screen.tips
    }

    Rectangle { anchors.fill: parent; color: "black" }

    Loader {
        objectName: "classicEditorContent"
        anchors.fill: parent
        active: session.screen !== null
        sourceComponent: content
    }

    Component {
        id: content

        Item {
            id: page
            readonly property ClassicEditorModel model: session.screen

            Component.onCompleted: model.appeared()

            // ---- Navigation bar ---------------------------------------------
            Item {
                id: navigationBar
                objectName: "classicNavigationBar"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 44
                z: 30
                visible: !page.model.hideUIForAutoRun

                AbstractButton {
                    objectName: "editorBack"
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    height: 36
                    width: page.model.isSavingProject ? 36 : backLabel.implicitWidth + 8
                    enabled: !page.model.isSavingProject
                    onClicked: page.model.back()
                    contentItem: Item {
                        Row {
                            id: backLabel
                            visible: !page.model.isSavingProject
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Icon { name: "chevron.left"; size: 17; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: qsTr("Cancel"); color: "white"; font.pixelSize: 17; anchors.verticalCenter: parent.verticalCenter }
                        }
                        BusyIndicator {
                            objectName: "editorBackSpinner"
                            anchors.centerIn: parent
                            width: 28; height: 28
                            visible: page.model.isSavingProject
                            running: visible
                            palette.dark: "white"
                        }
                    }
                    background: null
                }

                Row {
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    HDRToggleButton { player: session.preview; anchors.verticalCenter: parent.verticalCenter }
                    AbstractButton {
                        objectName: "editorExportMedia"
                        width: 30; height: 30
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: page.model.exportTapped()
                        contentItem: Icon { name: "square.and.arrow.up"; size: 20; color: "white" }
                        background: null
                    }
                }
            }

            // ---- Main column ------------------------------------------------
            Item {
                id: mainColumn
                objectName: "classicMainColumn"
                anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }

                SizeReader {
                    target: mainColumn
                    onSizeRead: size => page.model.screenHeight = size.height
                }

                // The preview takes what the tools column leaves: the video
                // preview for a video, the still preview for a photo.
                Loader {
                    id: preview
                    objectName: "classicPreview"
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tools.top }
                    sourceComponent: page.model.isVideo ? videoPreview : photoPreview
                    Component {
                        id: videoPreview
                        EditVideoPreview { player: session.preview }
                    }
                    Component {
                        id: photoPreview
                        EditImagePreview { player: session.preview }
                    }
                }
                // The video preview covers a video that is not ready; a photo
                // being prepared is covered here.
                LoadingView {
                    objectName: "classicPhotoLoading"
                    anchors.fill: preview
                    visible: !page.model.ready && !page.model.isVideo
                }

                Column {
                    id: tools
                    objectName: "classicToolsColumn"
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    spacing: 4
                    visible: !page.model.hideUIForAutoRun
                    height: visible ? implicitHeight : 0

                    // Videos only: play, time, scrubbing, mute.
                    Loader {
                        objectName: "classicVideoControlsRow"
                        active: page.model.isVideo
                        width: parent.width - 16
                        x: 8
                        visible: active
                        sourceComponent: InlineVideoPlayerControlsView { player: session.preview }
                    }

                    // The mask chip (single medium) and the top filters menu.
                    Item {
                        objectName: "classicTopRow"
                        readonly property real inset: page.model.layoutState === 2 ? 16 : 0
                        width: parent.width
                        height: 36 + 8 + 2 * inset
                        z: 20

                        Row {
                            x: 4 + parent.inset
                            y: 8 + parent.inset
                            height: 36
                            spacing: 6
                            visible: !page.model.isBatch

                            AbstractButton {
                                id: chipButton
                                objectName: "maskChip"
                                anchors.verticalCenter: parent.verticalCenter
                                height: 30
                                width: chipText.implicitWidth + 24
                                onClicked: page.model.chipTapped()
                                background: null
                                contentItem: Item {
                                    Rectangle { anchors.fill: parent; radius: height / 2; color: Qt.rgba(0, 0, 0, 0.3) }
                                    CapsuleChipStyle {
                                        anchors.fill: parent
                                        Text {
                                            id: chipText
                                            objectName: "maskChipLabel"
                                            width: chipButton.width
                                            height: chipButton.height
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                            text: page.model.chipLabel
                                            color: "white"
                                            font.pixelSize: 11
                                            font.bold: true
                                        }
                                    }
                                }
                            }

                            // Only while the selected mask's layer is on; the
                            // menu starts afresh for another mask id.
                            Loader {
                                objectName: "maskSecondaryMenuSlot"
                                anchors.verticalCenter: parent.verticalCenter
                                active: session.showsSecondaryMenu
                                sourceComponent: SelectedMaskSecondaryMenuView { viewModel: session.secondaryMenu }
                            }
                        }

                        TopFiltersMenuView {
                            objectName: "classicTopFiltersMenu"
                            anchors { right: parent.right; rightMargin: 4 + parent.inset }
                            y: 8 + parent.inset
                            menu: session.topMenu
                            isHistoryMenuDisabled: page.model.isHistoryMenuDisabled
                            canUndoDisabled: page.model.canUndoDisabled
                            canRedoDisabled: page.model.canRedoDisabled
                            canResetDisabled: page.model.canResetDisabled
                            isCropActive: page.model.isCropActive
                        }
                    }

                    MediaSelectionBarView {
                        objectName: "classicMediaStrip"
                        visible: page.model.showsMediaStrip
                        width: parent.width - 8
                        x: 4
                        bar: session.mediaBar
                    }

                    ClassicToolAreaView {
                        width: parent.width
                        session: screen.session
                        model: page.model
                    }
                }
            }

            ClassicEditorSheets {
                anchors.fill: parent
                session: screen.session
                model: page.model
            }
        }
    }
}
