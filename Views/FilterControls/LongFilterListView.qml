import QtQuick
import QtQuick.Controls
import Velisto.UI

// The editor's long list of every filter group, in the list's order, with
// 4 points between panels. It scrolls where its model asks.
Flickable {
    id: root
    required property var listModel

    objectName: "longFilterList"
    contentWidth: width
    contentHeight: column.implicitHeight + listModel.bottomPadding
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: root.width
        spacing: 4
        Repeater {
            model: root.listModel.groups
            delegate: GroupedFilterSliderView {
                required property var modelData
                group: modelData
                width: column.width
                foldsOnToggle: true
            }
        }
    }

    NumberAnimation {
        id: scrollAnimation
        target: root
        property: "contentY"
        easing.type: Easing.Linear
    }

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    Connections {
        target: root.listModel
        function onScrollRequested(id, anchor, durationMs) {
            const target = root.findByName(column, id)
            if (!target)
                return
            const top = target.mapToItem(column, 0, 0).y
            let y = top
            if (anchor === "center")
                y = top - (root.height - target.height) / 2
            else if (anchor === "")
                y = top < root.contentY ? top
                    : Math.max(root.contentY, top + target.height - root.height)
            y = Math.max(0, Math.min(y, root.contentHeight - root.height))
            scrollAnimation.stop()
            scrollAnimation.to = y
            scrollAnimation.duration = durationMs
            scrollAnimation.start()
        }
    }
}
