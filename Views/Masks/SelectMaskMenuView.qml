import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Velisto.UI
import Velisto.Preview
import Velisto.MaskUI
import Velisto.MaskEditing

// The mask layer menu: the header (title, add menu, Done) over the tree of
// layers, last layer first, and the base image last; or, while a qualifier
// mask is presented, its HSL qualifier editor instead. Everything shown
// comes from the view model's rows; intents go back to it (menu items are
// sent once the menu has closed, as the rows are rebuilt by the edit).
Item {
    id: panel
    required property MaskMenuViewModel viewModel
    readonly property real pad: 16
    readonly property real sz: 30
    readonly property real thumb: 36
    readonly property real treeColumnWidth: 28
    readonly property color selectedColor: Qt.rgba(0, 0, 0, 0.6)
    implicitHeight: viewModel.qualifierEditor && qualifier.item ? qualifier.item.implicitHeight
                                                                : header.height + list.contentHeight + 8

    // While a qualifier is presented its editor replaces the list.
    Loader {
        id: qualifier
        width: parent.width
        active: panel.viewModel.qualifierEditor !== null
        sourceComponent: HSLQualifierControlView {
            objectName: "maskMenuQualifierEditor"
            width: parent ? parent.width : 0
            viewModel: panel.viewModel.qualifierEditor
        }
    }

    component ChipButton: Rectangle {
        property alias text: label.text
        property alias icon: glyph.name
        signal clicked
        implicitWidth: label.text.length > 0 ? label.implicitWidth + 32 : panel.sz
        implicitHeight: panel.sz
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.55)
        border.color: Qt.rgba(1, 1, 1, 0.12)
        Text {
            id: label
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: 12
            font.bold: true
        }
        Icon {
            id: glyph
            anchors.centerIn: parent
            visible: name.length > 0
            size: 14
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: parent.clicked()
        }
    }

    // A pull-down menu built from a row's items; its submenus (one level)
    // come from a component of their own, as a component cannot create an
    // instance of itself while it is being created.
    Component {
        id: itemMenuComponent
        Menu {
            id: pulldown
            property var items: []
            property var onChosen: null
            delegate: submenuOpener
            background: MenuBackground {}
            Instantiator {
                model: pulldown.items
                delegate: QtObject {
                    required property var modelData
                    required property int index
                    Component.onCompleted: {
                        if (modelData.kind === "submenu") {
                            pulldown.addMenu(subMenuComponent.createObject(pulldown, {
                                title: modelData.title, symbol: modelData.symbol, items: modelData.children,
                                path: [index], onChosen: pulldown.onChosen }))
                        } else {
                            pulldown.addItem(panel.makeEntry(pulldown, modelData, [index], pulldown.onChosen))
                        }
                    }
                }
            }
        }
    }
    Component {
        id: subMenuComponent
        Menu {
            id: submenu
            property var items: []
            property var path: []
            property string symbol
            property var onChosen: null
            background: MenuBackground {}
            Instantiator {
                model: submenu.items
                delegate: QtObject {
                    required property var modelData
                    required property int index
                    Component.onCompleted: submenu.addItem(
                        panel.makeEntry(submenu, modelData, submenu.path.concat([index]), submenu.onChosen))
                }
            }
        }
    }
    // The entry of a submenu in its parent menu, in the buttons' look.
    Component {
        id: submenuOpener
        MenuItem {
            id: opener
            objectName: "maskMenuItem-" + text
            contentItem: Row {
                spacing: 8
                Icon { name: opener.subMenu ? opener.subMenu.symbol : ""; size: 14; color: Theme.text }
                Text { text: opener.text; color: Theme.text; font.pixelSize: 14 }
            }
        }
    }
    // Entries are made inside the menu's list, so that they are in the
    // scene from the start; the menu takes them over when they are added.
    function makeEntry(owner, data, path, onChosen) {
        if (data.kind === "divider")
            return separatorComponent.createObject(owner.contentItem)
        return menuItemComponent.createObject(owner.contentItem, {
            text: data.title, symbol: data.symbol, enabled: data.enabled,
            destructive: data.destructive, path: path, onChosen: onChosen })
    }
    Component {
        id: separatorComponent
        MenuSeparator {}
    }
    Component {
        id: menuItemComponent
        MenuItem {
            property string symbol
            property bool destructive
            property var path: []
            property var onChosen: null
            objectName: "maskMenuItem-" + text
            contentItem: Row {
                spacing: 8
                Icon { name: parent.parent.symbol; size: 14; color: parent.parent.destructive ? Theme.destructive : Theme.text }
                Text {
                    text: parent.parent.text
                    color: parent.parent.destructive ? Theme.destructive : (parent.parent.enabled ? Theme.text : Theme.secondaryText)
                    font.pixelSize: 14
                }
            }
            onTriggered: { const chosen = onChosen; const at = path; Qt.callLater(() => chosen(at)) }
        }
    }

    Column {
        id: content
        visible: panel.viewModel.qualifierEditor === null
        anchors.fill: parent

        Item {
            id: header
            width: parent.width
            height: 46
            Text {
                objectName: "maskMenuTitle"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: panel.viewModel.title
                color: "white"
                font.pixelSize: 17
                font.bold: true
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                ChipButton {
                    id: addButton
                    objectName: "maskMenuAddButton"
                    icon: "plus"
                    onClicked: addMenu.popup(addButton, 0, addButton.height)
                }
                ChipButton {
                    objectName: "maskMenuDoneButton"
                    visible: !panel.viewModel.isSmallState
                    text: panel.viewModel.localized("Done")
                    onClicked: panel.viewModel.done()
                }
            }
            Menu {
                id: addMenu
                objectName: "maskMenuAddMenu"
                background: MenuBackground {}
                Instantiator {
                    model: panel.viewModel.addActions
                    delegate: QtObject {
                        required property var modelData
                        required property int index
                        Component.onCompleted: {
                            const at = index
                            if (modelData.kind === "divider") {
                                addMenu.addItem(separatorComponent.createObject(addMenu.contentItem))
                                return
                            }
                            addMenu.addItem(menuItemComponent.createObject(addMenu.contentItem, {
                                text: modelData.title, symbol: modelData.symbol,
                                onChosen: () => panel.viewModel.triggerAddAction(at) }))
                        }
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "maskMenuList"
            width: parent.width
            height: parent.height - header.height
            topMargin: 8
            clip: true
            model: panel.viewModel
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: Item {
                id: row
                required property int index
                required property string rowKind
                required property string rowID
                required property string name
                required property string highlight
                required property bool showsSwitch
                required property bool layerEnabled
                required property bool showsMenu
                required property var menu
                required property string thumbKind
                required property string thumbMaskKind
                required property string thumbSymbol
                required property bool thumbSubtract
                required property bool thumbInverted
                required property var thumbGeometry
                required property bool connectorIsLast
                required property bool dividerAfter
                readonly property bool grouped: rowKind === "groupedMask"
                objectName: "maskRow-" + rowID
                width: ListView.view.width
                height: (grouped ? panel.pad + panel.thumb : panel.thumb + panel.pad) + (dividerAfter ? 3 : 0)

                Rectangle {
                    anchors.fill: rowBody
                    color: row.highlight === "full" ? panel.selectedColor
                         : row.highlight === "group" ? Qt.rgba(0, 0, 0, 0.6 * 0.8) : "transparent"
                }
                MouseArea {
                    anchors.fill: rowBody
                    onClicked: panel.viewModel.tapRow(row.index)
                }
                Item {
                    id: rowBody
                    width: parent.width
                    height: panel.thumb + panel.pad

                    // The tree lines of a group's mask rows: ├ for all but the last, └ for it.
                    Shape {
                        id: connector
                        visible: row.grouped
                        x: panel.pad
                        width: panel.treeColumnWidth
                        height: parent.height
                        ShapePath {
                            strokeColor: Qt.rgba(1, 1, 1, 0.28)
                            strokeWidth: 1
                            fillColor: "transparent"
                            startX: 9; startY: 0
                            PathLine { x: 9; y: row.connectorIsLast ? connector.height / 2 : connector.height }
                            PathMove { x: 9; y: connector.height / 2 }
                            PathLine { x: connector.width; y: connector.height / 2 }
                        }
                    }

                    Row {
                        x: row.grouped ? panel.pad + panel.treeColumnWidth : panel.pad
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - panel.pad
                        spacing: 10

                        // The thumbnail box.
                        Rectangle {
                            objectName: "maskRowThumbnail-" + row.rowID
                            width: panel.thumb
                            height: panel.thumb
                            radius: 8
                            clip: true
                            color: row.thumbKind === "kindIcon" ? Qt.rgba(1, 1, 1, 0.12) : "black"
                            readonly property var picture: { panel.viewModel.rowsChanged; return panel.viewModel.thumbnailImage(row.index) }
                            GpuImageViewView {
                                anchors.fill: parent
                                visible: !parent.picture.isNull
                                image: parent.picture
                                resizeMode: 1
                            }
                            // Gradients of linear and radial masks (and of a qualifier without a picture).
                            Canvas {
                                anchors.fill: parent
                                visible: row.thumbKind === "preview" && parent.picture.isNull &&
                                         (row.thumbMaskKind === "linear" || row.thumbMaskKind === "radial" ||
                                          row.thumbMaskKind === "luminanceRange")
                                readonly property var state: [row.thumbGeometry, row.thumbInverted, row.thumbMaskKind]
                                onStateChanged: requestPaint()
                                onPaint: {
                                    const ctx = getContext("2d")
                                    ctx.reset()
                                    const g = row.thumbGeometry
                                    const first = row.thumbInverted ? "black" : "white"
                                    const second = row.thumbInverted ? "white" : "black"
                                    let grad
                                    if (row.thumbMaskKind === "linear") {
                                        grad = ctx.createLinearGradient(g.cx * width, g.cy * height, g.ex * width, g.ey * height)
                                        grad.addColorStop(0, first); grad.addColorStop(1, second)
                                    } else if (row.thumbMaskKind === "radial") {
                                        grad = ctx.createRadialGradient(g.cx * width, g.cy * height, 0,
                                                                        g.cx * width, g.cy * height, g.rx * width)
                                        grad.addColorStop(0, "white"); grad.addColorStop(1, "rgba(255,255,255,0)")
                                    } else {
                                        grad = ctx.createLinearGradient(0, 0, width, 0)
                                        grad.addColorStop(0, second); grad.addColorStop(1, first)
                                    }
                                    ctx.fillStyle = grad
                                    ctx.fillRect(0, 0, width, height)
                                }
                            }
                            Icon {
                                anchors.centerIn: parent
                                visible: row.thumbKind === "kindIcon" ||
                                         (parent.picture.isNull && (row.thumbMaskKind === "draw" || row.thumbMaskKind === "image"))
                                name: row.thumbSymbol
                                size: 15
                                color: row.thumbKind === "kindIcon" ? "white" : Qt.rgba(1, 1, 1, 0.9)
                            }
                            // "minus.circle.fill" in two levels: a white minus
                            // on a disc of black at 60 %.
                            Item {
                                objectName: "maskRowSubtractBadge-" + row.rowID
                                visible: row.thumbSubtract
                                width: 11
                                height: 11
                                x: parent.width / 2 + 0.3 * panel.thumb - width / 2
                                y: parent.height / 2 + 0.3 * panel.thumb - height / 2
                                Icon { anchors.centerIn: parent; name: "circle.fill"; size: 11; color: Qt.rgba(0, 0, 0, 0.6) }
                                Icon { anchors.centerIn: parent; name: "minus"; size: 9; font.bold: true; color: "white" }
                            }
                        }

                        Text {
                            width: parent.width - panel.thumb - 10 - (trailing.visible ? trailing.width + 10 : 0)
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.name
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            font.bold: row.highlight !== "none"
                            font.weight: row.highlight !== "none" ? Font.Bold : Font.Medium
                            color: row.highlight !== "none" ? "white" : Theme.secondaryText
                        }

                        Row {
                            id: trailing
                            visible: row.showsSwitch || row.showsMenu
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Switch {
                                objectName: "maskRowSwitch-" + row.rowID
                                visible: row.showsSwitch
                                scale: 0.75
                                checked: row.layerEnabled
                                Accessible.name: panel.viewModel.localized(row.layerEnabled ? "Disable Edits" : "Enable Edits")
                                onToggled: { const at = row.index; Qt.callLater(() => panel.viewModel.toggleLayerEdits(at)) }
                            }
                            Item {
                                objectName: "maskRowMenuButton-" + row.rowID
                                visible: row.showsMenu
                                width: panel.sz
                                height: panel.sz
                                Icon { anchors.centerIn: parent; name: "ellipsis"; size: 18; color: "white" }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        const at = row.index
                                        const pulldown = itemMenuComponent.createObject(panel, {
                                            items: row.menu,
                                            onChosen: path => panel.viewModel.triggerMenuItem(at, path) })
                                        pulldown.objectName = "maskRowMenu"
                                        // Let go of it on the next turn: a menu that closes
                                        // because the window goes is gone by then.
                                        pulldown.closed.connect(() => Qt.callLater(() => { if (pulldown) pulldown.destroy() }))
                                        pulldown.popup(parent, 0, parent.height)
                                    }
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    visible: row.dividerAfter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 2
                    width: parent.width
                    height: 1
                    color: Theme.separator
                    opacity: 0.4
                }
            }
        }
    }
}
