import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Preview
import Velisto.NewFeatures

// One page of the new-features sheet: the picture (a still image, or the
// before/after wipe), then the description. Made anew for every page, so a
// wipe starts at its first step and stops when its page leaves.
Column {
    id: page
    required property NewFeatureSheetViewModel viewModel
    // With reduced motion the wipe is a cross-fade: the before picture stays
    // whole and fades out and in over the same steps and timings.
    property bool reduceMotion: false

    topPadding: 12
    spacing: 12

    Item {
        objectName: "newFeaturePicture"
        visible: page.viewModel.hasImage
        width: page.width
        height: visible ? page.viewModel.imageHeight : 0
        clip: true

        Image {
            objectName: "newFeatureStill"
            visible: !page.viewModel.isSplit
            anchors.fill: parent
            source: page.viewModel.isSplit ? "" : page.viewModel.imageSource
            fillMode: Image.PreserveAspectFit
        }
        Loader {
            anchors.fill: parent
            active: page.viewModel.isSplit
            sourceComponent: Item {
                id: wipe
                SplitMaskConfigModel {
                    id: wipeConfig
                    enabled: true
                    position: 1.0
                    orientation: SplitMaskConfigModel.Vertical
                    showDivider: !page.reduceMotion
                    dividerWidth: 2
                    dividerColor: "white"
                }
                HSplitImageView {
                    objectName: "newFeatureWipe"
                    anchors.fill: parent
                    config: wipeConfig
                    leftContent: Component {
                        Image {
                            objectName: "newFeatureWipeBefore"
                            source: page.viewModel.imageSource
                            fillMode: Image.PreserveAspectFit
                            opacity: page.reduceMotion ? wipe.fade : 1
                        }
                    }
                    rightContent: Component {
                        Image { source: page.viewModel.afterImageSource; fillMode: Image.PreserveAspectFit }
                    }
                }
                // The wipe's four steps, looping until the page goes.
                readonly property var steps: page.viewModel.wipeSteps
                // What the steps move: the split's position, or with reduced
                // motion the before picture's opacity.
                property real fade: 1.0
                readonly property QtObject stepTarget: page.reduceMotion ? wipe : wipeConfig
                readonly property string stepProperty: page.reduceMotion ? "fade" : "position"
                SequentialAnimation {
                    objectName: "newFeatureWipeAnimation"
                    running: true
                    loops: Animation.Infinite
                    PropertyAction { target: wipe.stepTarget; property: wipe.stepProperty; value: wipe.steps[0].position }
                    PauseAnimation { duration: wipe.steps[0].pauseMs }
                    NumberAnimation { target: wipe.stepTarget; property: wipe.stepProperty; to: wipe.steps[1].position; duration: wipe.steps[1].durationMs; easing.type: Easing.InOutQuad }
                    PauseAnimation { duration: wipe.steps[1].pauseMs - wipe.steps[1].durationMs }
                    NumberAnimation { target: wipe.stepTarget; property: wipe.stepProperty; to: wipe.steps[2].position; duration: wipe.steps[2].durationMs; easing.type: Easing.InOutQuad }
                    PauseAnimation { duration: wipe.steps[2].pauseMs - wipe.steps[2].durationMs }
                    NumberAnimation { target: wipe.stepTarget; property: wipe.stepProperty; to: wipe.steps[3].position; duration: wipe.steps[3].durationMs; easing.type: Easing.InOutQuad }
                    PauseAnimation { duration: wipe.steps[3].pauseMs - wipe.steps[3].durationMs }
                }
            }
        }
    }

    Label {
        objectName: "newFeatureDescription"
        width: page.width
        text: page.viewModel.pageDescription
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.secondaryText
        font.pixelSize: Theme.bodyPixelSize
    }
}
