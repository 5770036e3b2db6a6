/*
 * Loads the edit slider, gradient, curve and curve slider controls into a live Qt Quick scene and
 * operates them with simulated mouse input. One test renders the tracks for a screenshot and
 * checks that a touch away from the thumb stays silent. The other connects a C++ model to the QML
 * slider, records what the model reports during a drag, and then double taps the thumb. The finer
 * rules for thresholds and report order are tested without a scene elsewhere.
 */
#include "Views/Controls/CurveSliderModel.h"
#include "support/QmlHarness.h"

#include <QTest>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace velisto {
namespace {

using ControlsUi = test::QmlHarness;

// The tracks of the edit slider, a grain gradient track and a curve, to look at.
TEST_F(ControlsUi, TracksGrainGradientAndCurve) {
    QObject* root = load(R"(
import QtQuick
import Velisto.Controls
Rectangle {
    color: "#15171a"
    Column {
        x: 20; y: 20; width: 350; spacing: 18
        EditSlider { objectName: "progress"; width: parent.width; from: -1; to: 1; value: 0.4 }
        EditSlider { width: parent.width; sliderType: "temperature"; value: 0.5 }
        EditSlider { width: parent.width; sliderType: "tint"; value: 0.5 }
        EditSlider { width: parent.width; sliderType: "hue"; value: 0.2 }
        GrainGradientFill {
            objectName: "grainTrack"
            width: parent.width; height: 12
            colors: [Qt.rgba(0.24, 0.67, 0.97, 0), Qt.rgba(0.24, 0.67, 0.97, 0.4), Qt.rgba(0.24, 0.67, 0.97, 1),
                     Qt.rgba(0.97, 0.5, 0.3, 1), Qt.rgba(0.97, 0.5, 0.3, 0.4), Qt.rgba(0.97, 0.5, 0.3, 0.1),
                     Qt.rgba(0.97, 0.5, 0.3, 0)]
        }
        ToneCurveEditorCurveLayer {
            width: parent.width; height: 160
            values: [0, 0.3, 0.5, 0.8, 1]
            lineColor: "white"; lineWidth: 1.5
        }
        ToneCurveEditorCurveLayer {
            width: parent.width; height: 80
            values: [0.1, 0.6, 0.4, 0.9, 0.7]
            curveShape: ToneCurveEditorCurveLayer.Straight; isDashed: true; lineColor: "orange"
        }
    }
}
)");
    ASSERT_TRUE(root);
    ASSERT_TRUE(findItem("grainTrack"));
    waitForStill();
    screenshot("tracks-grain-gradient-curves");

    // A touch on the track away from the thumb reports nothing.
    QQuickItem* progress = findItem("progress");
    // The item is known here only as a QQuickItem, so its own signals have to be named through the
    // string-based SIGNAL form.
    QSignalSpy moved(progress, SIGNAL(moved(double)));
    QSignalSpy editing(progress, SIGNAL(editingChanged(bool)));
    // With a value of 0.4 between -1 and 1 the thumb sits about 70% along the 350 wide track, near
    // 245, so x = 10 is well clear of it.
    click(progress, QPointF(10, progress->height() / 2));
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(editing.count(), 0);
}

TEST_F(ControlsUi, ACurveSliderDragReportsItsEndValueAndADoubleTapEndsTheEdit) {
    CurveSliderModel model;
    std::vector<double> values;
    std::vector<bool> editing;
    int doubleTaps = 0;
    QObject::connect(&model, &CurveSliderModel::valueReported, [&](double v) { values.push_back(v); });
    QObject::connect(&model, &CurveSliderModel::editingReported, [&](bool e) { editing.push_back(e); });
    QObject::connect(&model, &CurveSliderModel::doubleTapped, [&] { ++doubleTaps; });
    // Starting halfway leaves room for the upward drag to change the value.
    model.setValueFromCode(0.5);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.Controls
Rectangle {
    required property var sliderModel
    color: "#15171a"
    CurvesSliderWithLabelView {
        objectName: "curveSlider"
        x: 100; y: 100; height: 240
        model: parent.sliderModel
        gradientColors: ["white", "red", "black"]
    }
}
)",
                     {{"sliderModel", QVariant::fromValue(static_cast<QObject*>(&model))}}));
    QQuickItem* thumb = findItem("curveSliderThumb");
    ASSERT_TRUE(thumb);
    // Given in the thumb's own coordinates, so the drag starts on the thumb wherever the value has
    // placed it.
    const QPointF centre(thumb->width() / 2, thumb->height() / 2);
    drag(thumb, centre, centre - QPointF(0, 400), 10); // beyond the top: ends at 1
    ASSERT_FALSE(values.empty());
    // The 400 travelled exceeds the slider's whole height of 240, so the value has to be clamped;
    // exactly 1.0 must arrive as the last report, whatever the steps before it gave.
    EXPECT_DOUBLE_EQ(values.back(), 1.0);
    ASSERT_FALSE(editing.empty());
    // The last report must be the end of the edit, or a listener would go on treating the slider
    // as held.
    EXPECT_FALSE(editing.back());
    EXPECT_EQ(model.label(), "100%");
    waitForStill();
    screenshot("curve-slider-at-top");

    editing.clear();
    // The position is worked out again because the drag moved the thumb. mapToScene is needed
    // since QTest takes window coordinates.
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier,
                       thumb->mapToScene(QPointF(thumb->width() / 2, thumb->height() / 2)).toPoint());
    EXPECT_EQ(doubleTaps, 1);
    // mouseDClick sends a full press and release before the second click, so the thumb also sees
    // ordinary touches. None of them may leave an edit open.
    EXPECT_FALSE(model.isCurrentlyEditing());
}

} // namespace
} // namespace velisto
