import QtQuick
import Velisto.FilterPanel
import QtQuick.Controls
import Velisto.UI

// A section card's title row: the title as written, and an "ellipsis" menu
// whose one entry hides the section ("Hide", eye) or shows it again
// ("Show", crossed-out eye).
Row {
    id: header
    required property FiltersViewModel model
    required property string section
    property string title

    readonly property bool active: model.activeSections.indexOf(section) >= 0
    spacing: 8

    Text {
        id: titleText
        width: header.width - menuButton.width - header.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 20
        font.bold: true
    }
    Item {
        id: menuButton
        objectName: "sectionMenu_" + header.section
        width: 20
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        Icon { anchors.centerIn: parent; name: "ellipsis"; color: "white"; size: 18 }
        TapHandler { onTapped: menu.open() }
        Menu {
            id: menu
            objectName: "sectionMenuPopup_" + header.section
            background: MenuBackground {}
            SymbolMenuItem {
                objectName: "sectionToggle_" + header.section
                text: header.active ? qsTr("Hide") : qsTr("Show")
                symbol: header.active ? "eye" : "eye.slash"
                onTriggered: header.model.toggle(header.section)
            }
        }
    }
}
