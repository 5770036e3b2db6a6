import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Scopes
import Velisto.CompactEditor

// The histogram chip: while shown, the live histogram or scope of `histogram`
// in the mode's frame with 4 points of padding on a rounded background
// (opaque dark grey behind the scopes, faint black behind the histograms);
// while hidden, a small round "chart.bar" button. A tap opens the menu:
// show or hide, then one row per mode with a checkmark on the current one.
AbstractButton {
    id: view
    required property CompactHistogramMenuModel chip
    // The histogram data drawn (the editor's histogram state).
    required property HistogramStateModel histogram

    readonly property real chipPadding: 4
    width: chip.isVisible ? chip.frameWidth + 2 * chipPadding : chip.collapsedButtonSize
    height: chip.isVisible ? chip.frameHeight + 2 * chipPadding : chip.collapsedButtonSize
    background: null
    padding: 0

    // Opening or closing the filter panel animates the chip's changes.
    Behavior on width { enabled: animateChanges.running; NumberAnimation { duration: 350; easing.type: Easing.Linear } }
    Behavior on height { enabled: animateChanges.running; NumberAnimation { duration: 350; easing.type: Easing.Linear } }
    Timer { id: animateChanges; interval: 350 }
    Connections {
        target: view.chip
        function onShowingFiltersChanged() { animateChanges.restart() }
    }

    onClicked: menu.popup(view, 0, view.height + 4)

    contentItem: Item {
        Rectangle {
            objectName: "histogramChipExpanded"
            anchors.fill: parent
            visible: view.chip.isVisible
            radius: 8
            color: view.chip.isScope ? Qt.rgba(0.08, 0.08, 0.08, 1) : Qt.rgba(0, 0, 0, 0.1)
            Item {
                anchors.centerIn: parent
                width: view.chip.frameWidth
                height: view.chip.frameHeight
                clip: true
                HistogramModeView {
                    anchors.fill: parent
                    state: view.histogram
                }
            }
        }
        Rectangle {
            objectName: "histogramChipCollapsed"
            anchors.fill: parent
            visible: !view.chip.isVisible
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.32)
            Icon {
                anchors.centerIn: parent
                name: "chart.bar"
                size: 12
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.9)
            }
        }
    }

    // A menu row: its title and, when marked, a trailing symbol.
    component ChipMenuItem: MenuItem {
        id: row
        property string symbol
        property bool leadingSymbol: false
        contentItem: Row {
            spacing: 8
            Icon {
                visible: row.leadingSymbol && row.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: row.symbol
                size: 14
                color: Theme.text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: row.availableWidth - 22
                text: row.text
                color: Theme.text
                font.pixelSize: 15
            }
            Icon {
                visible: !row.leadingSymbol && row.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: row.symbol
                size: 14
                color: Theme.text
            }
        }
    }

    Menu {
        id: menu
        objectName: "histogramMenu"
        width: 220
        background: Rectangle { radius: 12; color: Theme.raisedSurface }
        ChipMenuItem {
            objectName: "histogramShowHide"
            text: view.chip.isVisible ? qsTr("Hide Histogram") : qsTr("Show Histogram")
            symbol: view.chip.isVisible ? "eye.slash" : "eye"
            leadingSymbol: true
            onTriggered: view.chip.toggleVisibility()
        }
        MenuSeparator {}
        Instantiator {
            model: view.chip.modes
            delegate: ChipMenuItem {
                required property var modelData
                objectName: "histogramMode_" + modelData.mode
                text: modelData.title
                symbol: modelData.mode === view.chip.mode ? "checkmark" : ""
                onTriggered: view.chip.chooseMode(modelData.mode)
            }
            onObjectAdded: (index, object) => menu.insertItem(index + 2, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
