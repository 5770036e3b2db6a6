import QtQuick
import Velisto.ClassicLuts
import Velisto.UI
import Velisto.Preview

// A LUT tutorial sheet: the page of `tutorialType` ("cinenon" or
// "rec709") standing on a blurred, tinted copy of what lies behind it
// (`backdropSource`, grabbed when the sheet opens), over a 30 % black
// dimming of the screen. `dismiss` is the close button.
Item {
    id: sheet
    property string tutorialType: "cinenon"
    // The item the backdrop blurs (the screen behind the sheet).
    property Item backdropSource: null
    signal dismiss()

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.3) }
    LUTTutorialModel { id: tutorials }
    ItemBlurModel { id: blur; radius: 10; scale: 1 }

    Item {
        id: panel
        objectName: "lutTutorialPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: page.item ? page.item.implicitHeight + 2 * Theme.spacing + 16 : 0
        clip: true

        // The backdrop: the blurred screen, tinted with the dark panel
        // colour, its two top corners rounded by 20.
        Item {
            anchors.fill: parent
            anchors.bottomMargin: -20
            Rectangle { anchors.fill: parent; radius: 20; color: Theme.appDarkPanelColor }
            GpuImageViewView {
                objectName: "tutorialBackdrop"
                anchors.fill: parent
                image: blur.image
                resizeMode: 0
                opacity: 0.6
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: Qt.rgba(0.071, 0.070, 0.070, 0.933 * 0.4)
            }
        }
        Loader {
            id: page
            x: Theme.spacing
            y: Theme.spacing + 8
            width: panel.width - 2 * Theme.spacing
            sourceComponent: sheet.tutorialType === "rec709" ? rec709Page : cinenonPage
        }
    }

    Component {
        id: cinenonPage
        CinenonTutorial { objectName: "cinenonTutorial"; model: tutorials; onDismiss: sheet.dismiss() }
    }
    Component {
        id: rec709Page
        ColorSpaceTransformTutorial { objectName: "rec709Tutorial"; model: tutorials; onDismiss: sheet.dismiss() }
    }

    function grabBackdrop() {
        if (sheet.backdropSource)
            sheet.backdropSource.grabToImage(result => blur.setSource(result.image))
    }
    Component.onCompleted: grabBackdrop()
}
