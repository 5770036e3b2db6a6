import QtQuick

// The controls of one tab of a grading panel: shown only while its tab is
// selected, and fading in linearly when it becomes the shown one, so a tab
// change eases from one section to the next (the platform's default
// linear animation, 0.35 s).
Column {
    property bool shown: false

    visible: shown
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.Linear } }
}
