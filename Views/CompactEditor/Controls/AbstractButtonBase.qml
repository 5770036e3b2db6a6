import QtQuick

// A plain tappable item: `clicked` on a tap.
Item {
    signal clicked()
    TapHandler { onTapped: parent.clicked() }
}
