import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.TuCommon

// The container of one filter group: a header row (title, accessory,
// overflow menu, info button) over the content, which collapses to no
// height while closed and stays built. It keeps no state: `group` says what
// to show, and the header's controls send intents to it.
Item {
    id: root
    required property var group
    default property alias content: contentColumn.data
    // Opening or closing shows the new height at once, unless the owner
    // animates it (the long filter list folds its groups over 0.3 s).
    property bool foldsOnToggle: false
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): a
    // fold then shows its new height at once and fades the rows in.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    implicitHeight: frame.implicitHeight
    // Qt Quick clips to rectangles only (and the software scene graph of
    // offscreen runs has no shader to mask with): the container clips to its
    // bounds and the background draws the radius-16 corners.
    clip: root.group.clipCorners

    GlassPanelBackground {
        objectName: root.group.groupId + "-background"
        anchors.fill: parent
        visible: root.group.showsBackground
        radius: root.group.clipCorners ? 16 : 0
    }

    ColumnLayout {
        id: frame
        width: parent.width
        spacing: 0

        // The title on the leading side, the accessory, the overflow menu and
        // the info button on the trailing side.
        Item {
            id: headerRow
            objectName: root.group.groupId + "-header"
            visible: root.group.showsHeaderRow
            opacity: root.group.headerFaded ? 0.01 : 1
            Layout.fillWidth: true
            Layout.topMargin: root.group.hasHeaderArea ? 4 : 0
            Layout.leftMargin: root.group.hasHeaderArea ? 12 : 0
            Layout.rightMargin: root.group.hasHeaderArea ? 12 : 0
            implicitHeight: Math.max(titleLabel.implicitHeight, trailing.implicitHeight)

            Label {
                id: titleLabel
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                objectName: root.group.groupId + "-title"
                visible: root.group.showsTitle
                text: root.group.title
                color: "white"
                opacity: root.group.isEnabled ? 1 : 0.5
                font.pixelSize: Theme.bodyPixelSize
                font.weight: root.group.titleIsHeavy ? Font.Black : Font.DemiBold
                TapHandler { onTapped: root.group.tapTitle() }
            }
            Row {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Loader {
                objectName: root.group.groupId + "-accessory"
                visible: root.group.showsAccessory
                active: root.group.showsAccessory && root.group.accessory !== null
                Component.onCompleted: {
                    if (root.group.accessory)
                        setSource(root.group.accessory.component, { panelModel: root.group.accessory.panelModel })
                }
            }
            Icon {
                objectName: root.group.groupId + "-overflow"
                visible: root.group.showsOverflowMenu
                name: "ellipsis"
                size: 20
                color: Theme.editorAccentColor
                // A MouseArea, not a TapHandler: a click passed on by a drag
                // handle lying over the header reaches MouseAreas only.
                MouseArea { anchors.fill: parent; onClicked: overflowMenu.popup() }
                Menu {
                    id: overflowMenu
                    objectName: root.group.groupId + "-overflowMenu"
                    background: MenuBackground {}
                    MenuItem {
                        objectName: root.group.groupId + "-overflow-item"
                        text: root.group.overflowTitle
                        onTriggered: root.group.toggleOpen()
                    }
                }
            }
            Icon {
                objectName: root.group.groupId + "-info"
                visible: root.group.showsInfo
                name: "info.circle"
                size: 20
                MouseArea { anchors.fill: parent; onClicked: root.group.showInfo() }
            }
            }
        }

        Item {
            id: foldArea
            objectName: root.group.groupId + "-content"
            Layout.fillWidth: true
            // The header area's top inset, which a hidden header row leaves
            // to the content.
            Layout.topMargin: root.group.hasHeaderArea && !root.group.showsHeaderRow ? 4 : 0
            Layout.bottomMargin: root.group.hasHeaderArea ? 4 : 0
            Layout.leftMargin: root.group.hasHeaderArea ? 12 : 0
            Layout.rightMargin: root.group.hasHeaderArea ? 12 : 0
            // Where the owner asks for it, opening or closing the group folds
            // it linearly in 0.3 s; other size changes of an open panel
            // follow at once. A group shows as it is when it is made.
            property real unfolded: root.group.isOpen ? 1 : 0
            Behavior on unfolded {
                enabled: foldArea.foldable && root.foldsOnToggle && !root.reduceMotion
                NumberAnimation { duration: 300; easing.type: Easing.Linear }
            }
            // Under reduce motion the rows fade in instead (the height is
            // already whole).
            property real shown: root.group.isOpen ? 1 : 0
            Behavior on shown {
                enabled: foldArea.foldable && root.foldsOnToggle
                NumberAnimation { duration: 300 }
            }
            property bool foldable: false
            Component.onCompleted: foldArea.foldable = true
            implicitHeight: contentColumn.implicitHeight * foldArea.unfolded
            // Clipped only while folded or folding: an open panel may reach
            // past its margins (the tone curve's area does).
            clip: !root.group.isOpen || height < contentColumn.implicitHeight
            enabled: root.group.isOpen

            Column {
                id: contentColumn
                objectName: root.group.groupId + "-rows"
                width: parent.width
                opacity: root.reduceMotion ? foldArea.shown : 1
            }
        }
    }
}
