#include "Views/MaskEditing/HSLQualifierControlViewModel.h"
#include "support/QmlHarness.h"

#include <QSignalSpy>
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
        record.hueCenter = 0.9;
        record.hueWidth = 0.2;
        record.satEnabled = false;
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

    QSignalSpy editing(viewModel.get(), &HSLQualifierControlViewModel::editingChanged);
    QQuickItem* slider = findItem("qualifierRangeSlider");
    ASSERT_TRUE(slider);
    const double y = slider->height() / 2;
    // From the middle of the window (0.9 of the width), 20 % to the right.
    const double x = slider->width() * 0.85;
    drag(slider, {x, y}, {x + slider->width() * 0.2, y});
    ASSERT_TRUE(waitFor([&] { return std::abs(record.hueCenter - 0.1) < 0.02; })) << record.hueCenter;
    EXPECT_NEAR(record.hueWidth, 0.2, 1e-9);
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

} // namespace
} // namespace velisto
