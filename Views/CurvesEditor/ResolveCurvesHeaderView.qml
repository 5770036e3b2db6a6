import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.CurvesEditor

// The header row: one button per curve kind, then a divider, the reset
// button and the "Curve Options" menu at the trailing edge. When the row
// does not fit it scrolls sideways (without bouncing when it fits).
Flickable {
    id: root
    required property ResolveCurvesPanelModel model
    property real compactHorizontalPadding: 5
    property real compactVerticalPadding: 5

    objectName: "curvesHeader"
    implicitHeight: row.implicitHeight
    height: implicitHeight
    contentWidth: Math.max(width, row.implicitWidth)
    contentHeight: height
    interactive: contentWidth > width
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.HorizontalFlick
    clip: true

    RowLayout {
        id: row
        width: root.contentWidth
        spacing: 6

        Repeater {
            model: root.model.curveTitles
            delegate: ResolveCurvesToolbarButton {
                required property string modelData
                required property int index
                objectName: "curveMode-" + index
                text: modelData
                isSelected: root.model.activeCurve === index
                horizontalPadding: root.compactHorizontalPadding
                verticalPadding: root.compactVerticalPadding
                content: Component {
                    ResolveCurvesModeIcon {
                        implicitWidth: 20
                        implicitHeight: 20
                        kind: index
                        primarySymbolSize: 9.5
                        secondarySymbolSize: 9.5
                    }
                }
                onClicked: root.model.selectCurve(index)
            }
        }
        Item { Layout.fillWidth: true }
        Rectangle {
            implicitWidth: 1
            implicitHeight: 28
            color: Qt.rgba(1, 1, 1, 0.12)
        }
        ResolveCurvesToolbarButton {
            objectName: "resetCurrentCurveButton"
            text: qsTr("Reset Current Curve")
            horizontalPadding: root.compactHorizontalPadding
            verticalPadding: root.compactVerticalPadding
            content: Component {
                Icon { name: "arrow.counterclockwise"; size: 14; font.weight: Font.Medium; color: Qt.rgba(1, 1, 1, 0.86) }
            }
            onClicked: root.model.resetActiveCurve()
        }
        ResolveCurvesToolbarButton {
            objectName: "curveOptionsButton"
            text: qsTr("Curve Options")
            horizontalPadding: root.compactHorizontalPadding
            verticalPadding: root.compactVerticalPadding
            content: Component {
                Icon { name: "ellipsis"; size: 14; font.weight: Font.Bold; color: Qt.rgba(1, 1, 1, 0.86) }
            }
            onClicked: optionsMenu.open()

            Menu {
                id: optionsMenu
                objectName: "curveOptionsMenu"
                x: parent.width - width
                y: parent.height + 4
                background: Rectangle {
                    implicitWidth: 220
                    color: "#ee2a2a2e"
                    radius: 12
                    border.color: "#33ffffff"
                }
                MenuItem {
                    objectName: "deleteSelectedPointItem"
                    text: qsTr("Delete Selected Point")
                    enabled: root.model.canDeleteSelectedPoint
                    palette.windowText: Theme.destructive
                    onTriggered: root.model.deleteSelectedPoint()
                }
                MenuItem {
                    objectName: "resetCurrentCurveItem"
                    text: qsTr("Reset Current Curve")
                    onTriggered: root.model.resetActiveCurve()
                }
                MenuItem {
                    objectName: "resetAllCurvesItem"
                    text: qsTr("Reset All Curves")
                    onTriggered: root.model.resetAllCurves()
                }
            }
        }
    }
}
