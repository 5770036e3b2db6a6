import QtQuick
import QtQuick.Controls
import Velisto.TuCommon
import Velisto.UI
import Velisto.Preview

// A plain player for a file (the export sheets' result and still pages):
// the picture fitted by aspect, play / pause, a scrubbing slider, the
// times and mute; inline, or over the whole window while `fullScreen`. The
// frames are decoded no larger than the picture's area.
// A file without a video track shows a placeholder.
Item {
    id: page
    required property VideoPlayerPageModel model
    property bool fullScreen: false
    signal dismissRequested()

    Component {
        id: content
        Item {
            Rectangle { anchors.fill: parent; color: "black" }
            LutVideoPreviewView {
                id: surface
                objectName: "playerPageSurface"
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
                visible: page.model.hasVideo
                videoPlayer: page.model.videoPlayer
            }
            // Frames are decoded no larger than the surface shows them.
            SizeReader {
                target: surface
                onSizeRead: size => page.model.setDisplaySize(size, surface.Screen.devicePixelRatio)
            }
            Column {
                objectName: "playerPagePlaceholder"
                anchors.centerIn: parent
                visible: page.model.showsPlaceholder
                spacing: 8
                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "film.stack"; size: 40; color: "gray" }
                Text { text: qsTr("No video to show"); color: "gray"; font.pixelSize: 15 }
            }
            Row {
                id: bar
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
                height: 36
                spacing: 10
                enabled: page.model.hasVideo
                AbstractButton {
                    objectName: "playerPagePlay"
                    width: 30; height: 30
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: page.model.togglePlayPause()
                    contentItem: Icon {
                        name: page.model.playing ? "pause.fill" : page.model.ended ? "gobackward" : "play.fill"
                        size: 20; color: "white"
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.model.currentTimeText; color: "white"; font.pixelSize: 12
                }
                Slider {
                    objectName: "playerPageSlider"
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.width - 30 - 20 - 2 * 50 - 4 * bar.spacing
                    from: 0; to: 1
                    value: page.model.progress
                    onMoved: page.model.scrub(value)
                    onPressedChanged: pressed ? page.model.beginScrubbing() : page.model.endScrubbing()
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.model.durationText; color: "white"; font.pixelSize: 12
                }
                AbstractButton {
                    objectName: "playerPageMute"
                    width: 20; height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: page.model.toggleMute()
                    contentItem: Icon {
                        name: page.model.isMuted ? "speaker.slash.fill" : "speaker.2.fill"
                        size: 16; color: "white"
                    }
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: !page.fullScreen
        sourceComponent: content
    }
    FullScreenCover {
        presented: page.fullScreen
        interactiveDismissDisabled: false
        onDismissRequested: page.dismissRequested()
        contentItem: Loader { active: page.fullScreen; sourceComponent: content }
    }
}
