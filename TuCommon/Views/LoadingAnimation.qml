import QtQuick
import Qt.labs.lottieqt

// The looping vector animation of LoadingView.
LottieAnimation {
    property url animationSource
    source: animationSource
    loops: LottieAnimation.Infinite
    autoPlay: true
}
