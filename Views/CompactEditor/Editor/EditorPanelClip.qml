import QtQuick

// The clip every panel of the editor gets: the same rounded clip of radius
// 16 as the controls' concentric clip, under the name the panels use.
ConcentricClip {}
