import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.NewFeatures

// The new-features sheet: one page at a time (title, picture or wipe,
// description), a back button from the second page on and a forward button
// that closes on the last page. It sizes itself to its content and closes
// only through its buttons; each closing sends the view model's `dismissed`
// once, then `closeRequested`, which the presenter answers by clearing
// `presented`.
//
//     NewFeatureSheet {
//         presented: editor.showNewFeatureSheet
//         viewModel: NewFeatureSheetViewModel {
//             onDismissed: editor.markNewFeaturesSeen()
//             onCloseRequested: editor.closeNewFeatureSheet()
//         }
//     }
BottomSheet {
    id: sheet
    required property NewFeatureSheetViewModel viewModel

    objectName: "newFeatureSheet"
    fitsContent: true
    resizeDuration: 250
    interactiveDismissDisabled: true
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
    property bool reduceMotion: ApplicationWindow.window && ApplicationWindow.window.deviceTraits
                                ? ApplicationWindow.window.deviceTraits.reduceMotion : false

    background: Rectangle { color: "black"; radius: Theme.sheetCornerRadius }

    component FooterButton: Button {
        id: footerButton
        property string iconName
        font.bold: true
        contentItem: Row {
            spacing: 6
            // The row leaves a hidden chevron out; its natural width is read, never bound to.
            Item { width: Math.max(0, (footerButton.availableWidth - label.implicitWidth - (chevron.visible ? chevron.implicitWidth : 0) - (label.text.length > 0 && chevron.visible ? 6 : 0)) / 2); height: 1 }
            Label { id: label; text: footerButton.text; font: footerButton.font; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            Icon { id: chevron; name: footerButton.iconName; size: 14; visible: name.length > 0; anchors.verticalCenter: parent.verticalCenter }
        }
        background: Rectangle { radius: height / 2; color: footerButton.pressed ? Qt.darker(Theme.accent, 1.2) : Theme.accent }
    }

    Column {
        id: content
        width: parent ? parent.width : implicitWidth
        leftPadding: Theme.padding
        rightPadding: Theme.padding
        readonly property real innerWidth: width - leftPadding - rightPadding
        onInnerWidthChanged: sheet.viewModel.availableWidth = innerWidth
        Component.onCompleted: sheet.viewModel.availableWidth = innerWidth

        // Header: the page title and the close button.
        Item {
            width: content.innerWidth
            height: 24 + 30
            Label {
                objectName: "newFeatureTitle"
                anchors { left: parent.left; right: closeButton.left; bottom: parent.bottom }
                height: 30
                verticalAlignment: Text.AlignVCenter
                text: sheet.viewModel.title
                font.pixelSize: 22
                font.weight: Font.Black
                color: Theme.text
                elide: Text.ElideRight
            }
            AbstractButton {
                id: closeButton
                objectName: "newFeatureClose"
                property bool closesOnEscape: true
                anchors { right: parent.right; bottom: parent.bottom }
                width: 30
                height: 30
                Accessible.name: qsTr("Dismiss")
                background: GlassBackground { shape: GlassBackground.Circle }
                contentItem: Icon { name: "xmark"; size: 14 }
                onClicked: sheet.viewModel.close()
            }
        }

        // The page area: a new page for every page change.
        Item {
            width: content.innerWidth
            height: sheet.viewModel.pageAreaHeight
            Loader {
                id: page
                objectName: "newFeaturePage"
                anchors.fill: parent
                readonly property int pageIndex: sheet.viewModel.currentPage
                onPageIndexChanged: { active = false; active = true }
                sourceComponent: NewFeaturePage {
                    viewModel: sheet.viewModel
                    reduceMotion: sheet.reduceMotion
                }
            }
        }

        // Footer: back (from the second page on), forward.
        Item {
            width: content.innerWidth
            height: 44 + Theme.padding
            Row {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 44
                spacing: 12
                FooterButton {
                    id: backButton
                    objectName: "newFeatureBack"
                    visible: sheet.viewModel.hasBackButton
                    width: visible ? 44 : 0
                    height: 44
                    iconName: "chevron.left"
                    onClicked: sheet.viewModel.back()
                }
                FooterButton {
                    objectName: "newFeatureForward"
                    width: parent.width - (backButton.visible ? backButton.width + parent.spacing : 0)
                    height: 44
                    text: sheet.viewModel.forwardTitle
                    iconName: sheet.viewModel.forwardShowsChevron ? "chevron.right" : ""
                    onClicked: sheet.viewModel.forward()
                }
            }
        }
    }
}
