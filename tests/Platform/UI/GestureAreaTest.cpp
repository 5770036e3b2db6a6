#include "Platform/UI/GestureArea.h"

#include "support/QmlHarness.h"

#include <QTest>
#include <gtest/gtest.h>

namespace velisto {
namespace {

using GestureAreaUi = test::QmlHarness;

// A GestureArea feeding a view model's pan; hiding it mid-drag cancels.
TEST_F(GestureAreaUi, GestureAreaFeedsItsSetAndCancelsWhenHidden) {
    GestureSetModel gestures;
    std::vector<GesturePhase> phases;
    PanRecognizer pan(6, [&](const PanRecognizer::Event& event) { phases.push_back(event.phase); });
    gestures.set().add(pan);
    QObject* root = load(R"(
import QtQuick
import Velisto.UI
Rectangle {
    required property var gestureModel
    color: "#15171a"
    GestureArea { objectName: "area"; anchors.fill: parent; gestures: parent.gestureModel }
}
)",
                         {{"gestureModel", QVariant::fromValue(&gestures)}});
    ASSERT_TRUE(root);
    QQuickItem* area = findItem("area");
    drag(area, {100, 100}, {200, 100}, 10);
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), GesturePhase::began);
    EXPECT_EQ(phases.back(), GesturePhase::ended);

    phases.clear();
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    QTest::mouseMove(window(), QPoint(150, 300), 8);
    area->setVisible(false);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), GesturePhase::cancelled);
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 300), 8);
}

} // namespace
} // namespace velisto
