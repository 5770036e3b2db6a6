/*
 * Works the HSL qualifier control in a QML scene with simulated pointer input. Its view model
 * reads and writes the test's record through a getter and a setter, so the effect of a gesture is
 * checked directly on that record. One test visits the tabs and drags the hue window past the end
 * of its track; the other drags single sliders in small steps and checks that the slider item
 * survives the drag.
 */
#include "Views/MaskEditing/HSLQualifierControlViewModel.h"
#include "support/QmlHarness.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace velisto {
namespace {

// The qualifier editor loaded offscreen over a record held by the test:
// each tab to look at, a switched-off tab dimmed, and a hue window dragged
// across the end of the track.
class HSLQualifierUi : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        // A centre of 0.9 with a width of 0.2 gives a window from 0.8 to 1.0, touching the end of
        // the track, so a drag to the right has to wrap.
        record.hueCenter = 0.9;
        record.hueWidth = 0.2;
        // Leaves one tab switched off, for the dimming check and the switch.
        record.satEnabled = false;
        // The second binding is a constant false that the editor cannot change.
        viewModel = std::make_unique<HSLQualifierControlViewModel>(
            ValueBinding<LuminanceRangeMaskData>{[this] { return record; },
                                                 [this](const LuminanceRangeMaskData& d) { record = d; }},
            ValueBinding<bool>::readOnly(false));
    }
    void TearDown() override {
        viewModel.reset();
        test::QmlHarness::TearDown();
    }
    QObject* loadEditor() {
        return load(R"(
import QtQuick
import Velisto.MaskEditing
Rectangle {
    color: "#15171a"
    required property HSLQualifierControlViewModel viewModel
    HSLQualifierControlView { y: 40; width: parent.width; viewModel: parent.viewModel }
}
)",
                    {{"viewModel", QVariant::fromValue(viewModel.get())}});
    }

    LuminanceRangeMaskData record;
    std::unique_ptr<HSLQualifierControlViewModel> viewModel;
};

TEST_F(HSLQualifierUi, EveryTabAndTheHueDrag) {
    ASSERT_TRUE(loadEditor());
    ASSERT_TRUE(waitFor([&] { return viewModel->currentTab() == "hue"; }));
    waitForStill();
    screenshot("qualifier-hue");

    // Attached before the drag so that its opening signal is counted too.
    QSignalSpy editing(viewModel.get(), &HSLQualifierControlViewModel::editingChanged);
    QQuickItem* slider = findItem("qualifierRangeSlider");
    ASSERT_TRUE(slider);
    const double y = slider->height() / 2;
    // From the middle of the window (0.9 of the width), 20 % to the right.
    const double x = slider->width() * 0.85;
    // Pressed at 0.85 of the width, inside the window, and released at 1.05, beyond the slider's
    // right edge. The centre moves by 0.2 from 0.9 to 1.1, which wraps to 0.1.
    drag(slider, {x, y}, {x + slider->width() * 0.2, y});
    ASSERT_TRUE(waitFor([&] { return std::abs(record.hueCenter - 0.1) < 0.02; })) << record.hueCenter;
    // Wrapping must move the window without resizing it.
    EXPECT_NEAR(record.hueWidth, 0.2, 1e-9);
    // At least a start and an end are expected. This is an ASSERT because last() needs a non-empty
    // list.
    ASSERT_GE(editing.count(), 2);
    EXPECT_FALSE(editing.last().at(0).toBool());
    waitForStill();
    screenshot("qualifier-hue-wrapped");

    for (const char* tab : {"saturation", "luminance", "refine"}) {
        click(QStringLiteral("qualifierTab-") + tab);
        ASSERT_TRUE(waitFor([&] { return viewModel->currentTab() == tab; }));
        waitForStill();
        screenshot(std::string("qualifier-") + tab);
    }

    click("qualifierTab-saturation");
    ASSERT_TRUE(waitFor([&] { return viewModel->currentTab() == "saturation"; }));
    EXPECT_LT(findItem("qualifierTabContent")->opacity(), 0.5) << "the switched-off tab is dimmed";
    click("qualifierEnabledSwitch");
    EXPECT_TRUE(waitFor([&] { return record.satEnabled; }));

    click("qualifierMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("qualifierMatteSwitch")->isVisible(); }));
    waitForStill();
    screenshot("qualifier-matte-menu");
}

// A single slider dragged a long way follows the pointer to the end: the
// slider under the pointer stays the same item through the whole drag, and
// the record takes the value the thumb ends on.
TEST_F(HSLQualifierUi, ASingleSliderFollowsALongDrag) {
    struct Case {
        const char* key;
        double to;
        // A pointer to member lets one loop read whichever field the slider edits.
        double LuminanceRangeMaskData::*field;
    };
    // One drag to the right, from 0.2 to 0.9, and one to the left, from 0.9 to 0.1.
    const Case cases[] = {
        {"hueWidth", 0.9, &LuminanceRangeMaskData::hueWidth},
        {"hueCenter", 0.1, &LuminanceRangeMaskData::hueCenter},
    };
    ASSERT_TRUE(loadEditor());
    waitForStill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString name = QStringLiteral("qualifierEditSlider-") + c.key;
        // QPointer becomes null when the item is destroyed, so a slider rebuilt during the drag is
        // noticed instead of leaving a dangling pointer.
        QPointer<QQuickItem> slider = findItem(name);
        ASSERT_TRUE(slider);
        const double from = slider->property("from").toDouble();
        const double to = slider->property("to").toDouble();
        // The thumb's centre runs over the width less one thumb (20 points).
        const auto pointAt = [&](double value) {
            // For a width of 220 and a range of 0 to 1, the value 0.2 lies at 10 + 200 * 0.2 = 50.
            const double x = 10 + (slider->width() - 20) * (value - from) / (to - from);
            return slider->mapToScene({x, slider->height() / 2}).toPoint();
        };
        const QPoint start = pointAt(record.*(c.field));
        const QPoint end = pointAt(c.to);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, start);
        const int steps = 24;
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing makes the last step, 24 of 24, land exactly on `end`.
            // The moves are 8 ms apart.
            QTest::mouseMove(window(), start + (end - start) * i / steps, 8);
            if (i == steps / 2) {
                waitForFrame();
                screenshot(std::string("qualifier-drag-") + c.key + "-midway");
                EXPECT_EQ(findItem(name), slider.data()) << "the slider under the pointer was remade";
            }
        }
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, end, 8);
        ASSERT_TRUE(slider) << "the slider under the pointer was remade";
        // Finding the same item by name also rules out a replacement made while the old slider is
        // still alive.
        EXPECT_EQ(findItem(name), slider.data());
        EXPECT_NEAR(record.*(c.field), c.to, 0.01);
        // The slider has to show the value it wrote, not just store it in the record.
        EXPECT_NEAR(slider->property("value").toDouble(), c.to, 0.01);
        waitForStill();
        screenshot(std::string("qualifier-drag-") + c.key + "-after");
    }
}

} // namespace
} // namespace velisto
