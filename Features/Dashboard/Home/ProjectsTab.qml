import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Dashboard

// The Projects tab: title, settings and sort buttons, and the waterfall grid
// of saved projects (or the empty state). Every action names the project by
// id through the grid model.
Rectangle {
    id: tab
    required property ProjectsGridModel grid
    // The photo-access card above the grid; none leaves the grid alone.
    property PhotoPermissionBannerModel banner: null
    // A screen over the tab (the editor): its animation rests meanwhile.
    property bool covered: false
    // `source`: the button, which the settings sheet zooms out of.
    signal settingsRequested(Item source)

    objectName: "projectsTab"
    color: "black"

    Item {
        id: bar
        anchors { top: parent.top; left: parent.left; right: parent.right }
        height: 52
        Text {
            objectName: "projectsTitle"
            anchors { left: parent.left; leftMargin: Theme.padding; verticalCenter: parent.verticalCenter }
            text: qsTr("Projects")
            color: "white"
            font.pixelSize: 26
            font.weight: Font.Bold
        }
        Row {
            anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            Button {
                id: settingsButton
                objectName: "projectsSettingsButton"
                flat: true
                contentItem: Icon { name: "gearshape.fill"; size: 22; color: "white" }
                Accessible.name: qsTr("Settings")
                onClicked: tab.settingsRequested(settingsButton)
            }
            Button {
                id: sortButton
                objectName: "projectsSortButton"
                flat: true
                contentItem: Icon { name: "arrow.up.arrow.down"; size: 22; color: "white" }
                Accessible.name: qsTr("Sort By")
                onClicked: sortMenu.open()
                Menu {
                    id: sortMenu
                    objectName: "projectsSortMenu"
                    y: sortButton.height
                    title: qsTr("Sort By")
                    background: MenuBackground {}
                    Repeater {
                        model: tab.grid.sortTitles
                        MenuItem {
                            required property int index
                            required property string modelData
                            objectName: "sort_" + index
                            text: qsTranslate("Dashboard", modelData)
                            checkable: true
                            checked: tab.grid.sortIndex === index
                            onTriggered: tab.grid.setSort(index)
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "projectsGrid"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        // Room for the banner, which floats over the top of the grid.
        topMargin: bannerLoader.item ? tab.banner.topInset(bannerLoader.item.height) : 0
        contentWidth: width
        contentHeight: tab.grid.contentHeight
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onWidthChanged: tab.grid.layoutWidth = width
        Component.onCompleted: tab.grid.layoutWidth = width

        Repeater {
            model: tab.grid
            delegate: ProjectCell {
                grid: tab.grid
            }
        }
    }

    Loader {
        id: bannerLoader
        active: tab.banner !== null
        anchors { top: bar.bottom; topMargin: 8; left: parent.left; leftMargin: 16; right: parent.right
                  rightMargin: 16 }
        height: item ? item.implicitHeight : 0
        sourceComponent: PhotoPermissionBanner { model: tab.banner }
    }

    Column {
        objectName: "projectsEmptyState"
        visible: tab.grid.isEmpty
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 300)
        spacing: 12
        // The looping animation, 240 points wide at its own aspect (half as
        // high when it is missing), 24 points above the texts.
        LoadingAnimation {
            objectName: "projectsEmptyAnimation"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            height: tab.grid.emptyStateAnimation.toString() !== "" ? 160 : 120
            animationSource: tab.grid.emptyStateAnimation
            playing: !tab.covered
        }
        Item { width: 1; height: 24 - 2 * parent.spacing }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "No projects yet"
            color: "white"
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Edits you save will show up here."
            color: Theme.secondaryText
            font.pixelSize: 15
        }
    }

    Loader {
        active: tab.grid.alert !== null
        sourceComponent: ConfirmationDialog { model: tab.grid.alert }
    }
}
