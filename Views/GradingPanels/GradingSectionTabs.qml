import QtQuick
import QtQuick.Controls
import Velisto.UI

// The section tabs of the grading panels: titles over a 2-point accent
// underline that slides to the selected tab, a divider under the row. In
// slider focus mode the row is nearly invisible and takes no touches, but
// keeps its place.
Item {
    id: root
    required property var titles
    required property int selectedIndex
    property bool focusFaded: false
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): the
    // underline then moves at once and fades in under its new tab.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false
    // objectName prefix of the tabs ("<prefix>-<index>").
    property string tabName: "sectionTab"
    signal selected(int index)

    implicitWidth: 300
    implicitHeight: tabRow.height + 1

    Item {
        id: tabRow
        width: parent.width
        height: 12 + 6 + 2 + 4
        opacity: root.focusFaded ? 0.01 : 1
        enabled: !root.focusFaded
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Row {
            id: row
            anchors.fill: parent
            spacing: 8
            Repeater {
                id: tabs
                model: root.titles
                delegate: AbstractButton {
                    id: tab
                    required property string modelData
                    required property int index
                    readonly property bool isSelected: root.selectedIndex === index
                    objectName: root.tabName + "-" + index
                    text: modelData
                    width: (row.width - row.spacing * (tabs.count - 1)) / Math.max(1, tabs.count)
                    height: row.height
                    Accessible.selected: isSelected
                    contentItem: Item {}
                    background: Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 4
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tab.modelData
                        color: "white"
                        opacity: tab.isSelected ? 1 : 0.5
                        font.pixelSize: 10
                        font.weight: tab.isSelected ? Font.DemiBold : Font.Normal
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 5
                        elide: Text.ElideNone
                    }
                    onClicked: root.selected(index)
                }
            }
        }
        // One underline for all tabs, so a change slides it across.
        Rectangle {
            id: underline
            objectName: root.tabName + "Underline"
            readonly property Item target: tabs.count > root.selectedIndex && root.selectedIndex >= 0
                                           ? tabs.itemAt(root.selectedIndex) : null
            visible: target !== null
            x: target ? target.x : 0
            width: target ? target.width : 0
            y: parent.height - 2
            height: 2
            color: Theme.editorAccentColor
            Behavior on x { enabled: !root.reduceMotion; SpringAnimation { spring: 6; damping: 1 } }
            NumberAnimation on opacity {
                id: underlineFade
                running: false
                from: 0
                to: 1
                duration: 250
            }
        }
        Connections {
            target: root
            function onSelectedIndexChanged() {
                if (root.reduceMotion)
                    underlineFade.restart()
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.rgba(1, 1, 1, 0.12)
    }
}
