import QtQuick
import QtQuick.Dialogs
import Velisto.TuCommon

// The system colour dialog, reporting through a ColorPickerCoordinator:
// each selected colour, then the end of picking (accepted or not).
ColorDialog {
    id: picker
    required property ColorPickerCoordinator coordinator

    onSelectedColorChanged: coordinator.colorSelected(selectedColor)
    onAccepted: {
        coordinator.colorSelected(selectedColor)
        coordinator.finished()
    }
    onRejected: coordinator.finished()
}
