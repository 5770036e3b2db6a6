import QtQuick
import Velisto.UI

// A menu sheet exactly as tall as its content: it grows and shrinks with it
// (linearly over 0.25 s, no upper limit), cannot be swiped away and blocks
// the screen behind it. It keeps the sheet's own background.
BottomSheet {
    objectName: "menuSheetBottom"
    fitsContent: true
    resizeDuration: 250
    interactiveDismissDisabled: true
    backgroundInteractionDisabled: true
}
