import QtQuick
import Velisto.UI
import Velisto.TuCommon

// A horizontally scrolling strip of tabs, 30 points high. It keeps the
// selected tab in view (and the last one too when the second-to-last is
// selected), shades the tab under the pointer unless it is the selected one,
// and reports taps; the screen decides what a tap does.
//
//     TabsItemView {
//         tabs: viewModel.tabs
//         onTapped: (itemId) => viewModel.tabs.select(itemId)
//     }
// No screen uses it yet; kept, with its test, as a shared piece.
ListView {
    id: strip
    required property TabItemsModel tabs
    // Draws one tab; its parent (a Loader) carries itemId, title, iconName,
    // selected and hoveringId.
    property Component content: defaultContent
    property string hoveringId: ""

    signal tapped(string itemId)

    objectName: "tabsStrip"
    orientation: ListView.Horizontal
    implicitHeight: 30
    spacing: 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: tabs

    delegate: Item {
        id: cell
        required property int index
        required property string itemId
        required property string title
        required property string iconName
        readonly property bool selected: itemId === strip.tabs.selectedId

        objectName: "tab_" + itemId
        width: loader.implicitWidth
        height: 30

        HoverHandler {
            onHoveredChanged: {
                if (hovered)
                    strip.hoveringId = cell.itemId
                else if (strip.hoveringId === cell.itemId)
                    strip.hoveringId = ""
            }
        }
        Loader {
            id: loader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: strip.content
            readonly property string itemId: cell.itemId
            readonly property string title: cell.title
            readonly property string iconName: cell.iconName
            readonly property bool selected: cell.selected
            readonly property string hoveringId: strip.hoveringId
        }
        Rectangle {
            objectName: "tabHoverShade_" + cell.itemId
            anchors.fill: parent
            z: 1
            color: "#1a000000"
            visible: strip.hoveringId === cell.itemId && !cell.selected
        }
        TapHandler { onTapped: strip.tapped(cell.itemId) }
    }

    function positionAtTarget() {
        if (tabs.scrollTargetIndex >= 0)
            positionViewAtIndex(tabs.scrollTargetIndex, ListView.Contain)
    }
    // Tabs not made yet are placed by estimate; once made, place again.
    function keepSelectionInView() {
        positionAtTarget()
        Qt.callLater(positionAtTarget)
    }
    Connections {
        target: strip.tabs
        function onScrollTargetIndexChanged() { strip.keepSelectionInView() }
    }
    Component.onCompleted: keepSelectionInView()

    Component {
        id: defaultContent
        Text {
            readonly property bool selected: parent ? parent.selected : false
            text: parent ? parent.title : ""
            padding: 12
            color: selected ? Theme.text : Theme.secondaryText
            font.pixelSize: Theme.bodyPixelSize
            font.weight: selected ? Font.DemiBold : Font.Normal
        }
    }
}
