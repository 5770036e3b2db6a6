import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velisto.UI
import Velisto.Dashboard
import Velisto.LUTGallery
import Velisto.Telemetry

// The tab-bar dashboard: Projects and LUTs tabs and the action tab, which
// is never selected and opens the add sheet for the tab the user was on
// (on iPad also a floating round button). Hosts the add sheet with its
// pickers and the editor on a media selection; the router hosts settings.
Rectangle {
    id: root
    required property MainDashboardModel dashboard
    required property DeviceTraits deviceTraits
    // Handed on to the editor screens.
    property TipsStore tips: null
    // Where the gallery's screen views are recorded; none records nothing.
    property TelemetryObject telemetry: null
    // `source`: the button, which the settings sheet zooms out of.
    signal settingsRequested(Item source)

    color: "black"

    Item {
        id: pages
        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: tabBar.top }
        ProjectsTab {
            anchors.fill: parent
            visible: root.dashboard.lastSelectedTabID === "dashboard.projects"
            grid: root.dashboard.projects
            banner: root.dashboard.photoBanner
            // The editor, a sheet or a menu over it, or a minimised window.
            covered: root.dashboard.editorPresented
                     || (Window.window !== null && (Window.window.visibility === Window.Minimized
                         || (Window.window.presentationStack !== undefined
                             && Window.window.presentationStack.count > 0)))
            onSettingsRequested: source => root.settingsRequested(source)
        }
        // Built while its tab is shown, so a hidden tab renders no thumbnails.
        Loader {
            anchors.fill: parent
            active: root.dashboard.lastSelectedTabID === "dashboard.luts"
            sourceComponent: LUTGalleryV2 {
                objectName: "lutsTab"
                viewModel: root.dashboard.lutGalleryV2
                telemetry: root.telemetry
                hasSettings: true
                onSettingsRequested: source => root.settingsRequested(source)
            }
        }
    }

    Rectangle {
        id: tabBar
        objectName: "dashboardTabBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 64
        color: "#0d0d0d"
        Rectangle { width: parent.width; height: 1; color: Theme.separator }
        Row {
            anchors.fill: parent
            Repeater {
                model: [
                    { id: "dashboard.projects", title: qsTr("Projects"), icon: "folder" },
                    { id: "dashboard.luts", title: qsTr("LUTs"), picture: root.dashboard.lutsTabPicture,
                      selectedPicture: root.dashboard.lutsTabSelectedPicture },
                    // The action tab's picture stays white: it is never the selected tab.
                    { id: "dashboard.add", title: qsTranslate("Dashboard", root.dashboard.actionTabTitle),
                      picture: root.dashboard.actionTabPicture, selectedPicture: root.dashboard.actionTabPicture }
                ]
                delegate: ItemDelegate {
                    id: tabButton
                    required property var modelData
                    readonly property bool selected: root.dashboard.lastSelectedTabID === modelData.id
                    objectName: "tab_" + modelData.id
                    width: tabBar.width / 3
                    height: tabBar.height
                    background: null
                    Accessible.name: modelData.title
                    contentItem: Column {
                        spacing: 2
                        topPadding: 8
                        Icon {
                            visible: tabButton.modelData.icon !== undefined
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tabButton.modelData.icon ?? ""
                            size: 22
                            color: tabButton.selected ? Theme.editorAccentColor : "white"
                        }
                        // A picture tab draws its picture in the tab's tint, as a symbol would be.
                        Image {
                            objectName: "tabPicture_" + tabButton.modelData.id
                            visible: tabButton.modelData.picture !== undefined
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 22; height: 22
                            sourceSize: Qt.size(66, 66)
                            fillMode: Image.PreserveAspectFit
                            source: visible ? (tabButton.selected ? tabButton.modelData.selectedPicture
                                                                  : tabButton.modelData.picture) : ""
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tabButton.modelData.title
                            color: tabButton.selected ? Theme.editorAccentColor : Theme.secondaryText
                            font.pixelSize: 11
                        }
                    }
                    onClicked: root.dashboard.selectTab(modelData.id)
                }
            }
        }
    }

    RoundButton {
        objectName: "dashboard.floatingAction"
        visible: root.deviceTraits.isPad
        anchors { right: parent.right; bottom: tabBar.top; margins: 20 }
        width: 56; height: 56
        background: Rectangle { radius: 28; color: Theme.editorAccentColor }
        contentItem: Icon { name: "plus"; size: 24; color: "white" }
        Accessible.name: root.dashboard.actionTabTitle
        onClicked: root.dashboard.presentAddMenu(root.dashboard.lastSelectedTabID === "dashboard.luts")
    }

    DashboardSheets { dashboard: root.dashboard; tips: root.tips }
}
