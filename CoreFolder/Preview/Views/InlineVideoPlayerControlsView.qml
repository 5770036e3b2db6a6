import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Preview

// The row under the editor's video preview: play / pause / replay, the
// current time, the scrubbing slider, the duration and mute. It binds its
// view model when shown, for every new player and whenever the video turns
// ready; it is disabled while there is no player.
Row {
    id: row
    required property EditorPreviewPlayer player
    readonly property VideoPlayerControlsViewModel viewModel: controls
    spacing: 12
    enabled: row.player.hasVideoPlayer

    VideoPlayerControlsViewModel { id: controls }

    Component.onCompleted: controls.bind(row.player)
    Component.onDestruction: controls.unbind()
    Connections {
        target: row.player
        function onVideoPlayerChanged() {
            if (row.player.hasVideoPlayer)
                controls.bind(row.player)
        }
        function onReadyChanged() {
            if (row.player.ready)
                controls.bind(row.player)
        }
    }

    AbstractButton {
        objectName: "playButton"
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        onClicked: controls.togglePlayPause()
        contentItem: Icon {
            id: playIcon
            name: controls.playbackState === "ended" ? "gobackward"
                : controls.playbackState === "playing" ? "pause.fill" : "play.fill"
            size: 20
            color: "white"
            onNameChanged: playReplace.start()
        }
        SymbolEffect { id: playReplace; objectName: "playReplace"; target: playIcon; kind: "replace" }
    }
    Text {
        objectName: "currentTimeLabel"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(66, implicitWidth)
        horizontalAlignment: Text.AlignHCenter
        text: controls.currentTimeText
        color: "white"
        font.pixelSize: 12
        font.weight: Font.Medium
    }
    Slider {
        id: slider
        objectName: "progressSlider"
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - 30 - 66 - 44 - 20 - 4 * row.spacing
        from: 0
        to: 1
        value: controls.progressValue
        palette.highlight: "white"
        onMoved: controls.scrub(value)
        onPressedChanged: pressed ? controls.beginScrubbing() : controls.endScrubbing()
    }
    Text {
        objectName: "durationLabel"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(44, implicitWidth)
        horizontalAlignment: Text.AlignHCenter
        text: controls.durationText
        color: "white"
        font.pixelSize: 12
        font.weight: Font.Medium
    }
    AbstractButton {
        objectName: "muteButton"
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        onClicked: controls.toggleMute()
        // Bounces on every change of the mute state, whoever made it.
        readonly property bool muted: controls.isMuted
        onMutedChanged: muteBounce.start()
        contentItem: Icon {
            id: muteIcon
            name: controls.isMuted ? "speaker.slash.fill" : "speaker.2.fill"
            size: 16
            color: "white"
        }
        SymbolEffect { id: muteBounce; objectName: "muteBounce"; target: muteIcon }
    }
}
