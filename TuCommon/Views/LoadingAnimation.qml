import QtQuick
import Qt.labs.lottieqt

// The looping vector animation of LoadingView and the export sheets. The
// player draws it at the size it was made at, whatever the item's size, so
// it is scaled here to fit the room it is given, centred. It exists only
// while shown and `playing`: a screen that covers it (the editor over the
// dashboard) sets `playing` false, so an idle app draws no frames; it
// starts again from its first frame when uncovered. (The player, once
// paused, does not take up drawing again in this Qt.)
Item {
    id: area
    property url animationSource
    property bool playing: true

    Loader {
        id: player
        anchors.centerIn: parent
        active: area.playing && area.visible
        sourceComponent: LottieAnimation {
            id: animation
            objectName: "loadingLottie"
            source: area.animationSource
            loops: LottieAnimation.Infinite
            autoPlay: true
            readonly property real madeWidth: implicitWidth > 0 ? implicitWidth : width
            readonly property real madeHeight: implicitHeight > 0 ? implicitHeight : height
            scale: madeWidth > 0 && madeHeight > 0 ? Math.min(1, area.width / madeWidth, area.height / madeHeight) : 1
        }
    }

    // This Qt's players share one render thread, which can miss its wake-up
    // when a new player starts while it is already running (another player
    // was shown before): it has drawn the first frames when the start resets
    // them, and then never draws the next one, so the animation rests on its
    // second frame for good. Any player that starts wakes the thread again,
    // so a second after each start a hidden one is read in and let go.
    Timer {
        interval: 1000
        running: player.item !== null && player.item.status === LottieAnimation.Ready
        onTriggered: nudge.active = true
    }
    Loader {
        id: nudge
        active: false
        sourceComponent: LottieAnimation {
            visible: false
            autoPlay: false
            source: area.animationSource
            onStatusChanged: if (status !== LottieAnimation.Loading) Qt.callLater(() => nudge.active = false)
        }
    }
}
