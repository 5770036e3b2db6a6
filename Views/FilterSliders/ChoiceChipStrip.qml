import QtQuick
import QtQuick.Controls
import Velisto.UI

// A heading (when the panel has one) over a sideways-scrolling strip of
// choice chips; a tap chooses the chip's option.
Column {
    id: root
    required property var model

    objectName: model.field + "-chips"
    width: parent ? parent.width : implicitWidth
    spacing: 4

    Label {
        visible: root.model.heading.length > 0
        text: root.model.heading
        color: Theme.secondaryText
        font.pixelSize: Theme.captionPixelSize
        font.weight: Font.DemiBold
    }

    Flickable {
        id: strip
        width: root.width
        height: chipRow.height + 4
        contentWidth: chipRow.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // The selected chip shows when the strip is made (a panel's rows
        // changing makes it anew).
        function showSelected() {
            const chip = chipRepeater.itemAt(root.model.selectedIndex)
            if (!chip || (chip.x >= contentX && chip.x + chip.width <= contentX + width))
                return
            contentX = Math.max(0, Math.min(chip.x - 8, contentWidth - width))
        }
        // After the layout settles; a timer of the strip, not Qt.callLater, so
        // a strip destroyed meanwhile never runs it.
        Timer {
            id: showLater
            interval: 0
            onTriggered: strip.showSelected()
        }
        Component.onCompleted: showLater.restart()

        Row {
            id: chipRow
            y: 2
            spacing: 8
            Repeater {
                id: chipRepeater
                model: root.model.options
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    readonly property bool isSelected: index === root.model.selectedIndex
                    objectName: root.model.field + "-chip-" + modelData.title
                    width: chipText.implicitWidth + 20
                    height: chipText.implicitHeight + 16
                    radius: height / 2
                    color: isSelected ? Qt.rgba(Theme.editorAccentColor.r, Theme.editorAccentColor.g,
                                                Theme.editorAccentColor.b, 0.22)
                                      : Qt.rgba(1, 1, 1, 0.06)
                    border.width: 1
                    border.color: isSelected ? Qt.rgba(Theme.editorAccentColor.r, Theme.editorAccentColor.g,
                                                       Theme.editorAccentColor.b, 0.75)
                                             : Qt.rgba(1, 1, 1, 0.08)
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.title
                    Accessible.selected: isSelected
                    Label {
                        id: chipText
                        anchors.centerIn: parent
                        text: modelData.title
                        color: parent.isSelected ? "white" : Theme.secondaryText
                        font.pixelSize: Theme.captionPixelSize
                        font.weight: Font.DemiBold
                    }
                    TapHandler { onTapped: root.model.choose(index) }
                }
            }
        }
    }
}
