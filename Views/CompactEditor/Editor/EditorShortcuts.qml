import QtQuick

// The editors' desktop keys: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo,
// and Backslash turns the before/after split on or off. Each key sends the
// intent its button sends, and only while that button would take a tap;
// the screen wires the three. While a sheet or menu is open over the
// editor, Qt holds the keys back for it.
Item {
    id: keys
    property bool canUndo: false
    property bool canRedo: false
    property bool canSplit: false

    signal undo()
    signal redo()
    signal toggleSplit()

    objectName: "editorShortcuts"
    width: 0
    height: 0

    Shortcut {
        objectName: "undoShortcut"
        sequences: [StandardKey.Undo]
        enabled: keys.enabled && keys.visible && keys.canUndo
        onActivated: keys.undo()
    }
    Shortcut {
        objectName: "redoShortcut"
        sequences: ["Ctrl+Shift+Z", "Ctrl+Y"]
        enabled: keys.enabled && keys.visible && keys.canRedo
        onActivated: keys.redo()
    }
    Shortcut {
        objectName: "splitShortcut"
        sequence: "\\"
        enabled: keys.enabled && keys.visible && keys.canSplit
        onActivated: keys.toggleSplit()
    }
}
