#include "CoreFolder/Masks/Views/BrushPanelViewModel.h"
#include "CoreFolder/Masks/Views/LinearMaskControlViewModel.h"
#include "CoreFolder/Masks/Views/RadialMaskControlViewModel.h"
#include "MaskViewsUiSupport.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace velisto {

// The radial control over a 390 x 390 image: dragging the right handle
// widens the ellipse, dragging inside moves it, and the stored, normalised
// data follows once the drag settles.
TEST_F(MaskViewsUi, RadialControlEditsTheMask) {
    ImageMaskItem::RadialData stored{{"r", {0.5, 0.5}, 0.25f, 0.25f, 0, 0.4, false},
                                     {"s", MaskVisibility::full}};
    RadialMaskControlViewModel vm(bindingTo(stored));
    QSignalSpy states(&vm, &RadialMaskControlViewModel::controlStateChanged);
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.Masks\n"
                     "Item { required property RadialMaskControlViewModel viewModel\n"
                     "  Rectangle { anchors.fill: parent; color: '#404850' }\n"
                     "  RadialMaskControlView { objectName: 'radial'; viewModel: parent.viewModel\n"
                     "    x: 0; y: 200; width: 390; height: 390 } }",
                     {{"viewModel", QVariant::fromValue(&vm)}}));
    waitFor([&] { return std::abs(vm.radiusX() - 390 * 0.25) < 1e-3; });
    ASSERT_NEAR(vm.radiusX(), 390 * 0.25, 1e-3);
    screenshot("radial-opened");

    QQuickItem* area = findItem("radialGestureArea");
    ASSERT_TRUE(area);
    const QPointF right(vm.center().x() + vm.radiusX(), vm.center().y());
    drag(area, right, right + QPointF(40, 0));
    EXPECT_NEAR(vm.radiusX(), 390 * 0.25 + 40, 2);
    EXPECT_NEAR(vm.radiusY(), 390 * 0.25, 1e-3) << "one axis";
    const QPointF inside(vm.center().x(), vm.center().y() + 40);
    drag(area, inside, inside + QPointF(-60, -30));
    EXPECT_NEAR(vm.center().x(), 195 - 60, 2);
    EXPECT_EQ(states.count(), 4) << "start and end of each drag";
    ASSERT_TRUE(waitFor([&] { return std::abs(stored.points.center.x - (195.0 - 60) / 390) < 0.01; }));
    EXPECT_NEAR(stored.points.radiusX, (390 * 0.25 + 40) / 390, 0.01);
    screenshot("radial-edited");
    unload();
}

// A tap hides the mask's red preview but keeps the ellipse and every
// handle, which still edit the mask; a double tap shows the preview again.
TEST_F(MaskViewsUi, RadialControlHiddenKeepsItsHandles) {
    ImageMaskItem::RadialData stored{{"r", {0.5, 0.5}, 0.25f, 0.25f, 0, 0.4, false},
                                     {"s", MaskVisibility::full}};
    RadialMaskControlViewModel vm(bindingTo(stored));
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.Masks\n"
                     "Item { required property RadialMaskControlViewModel viewModel\n"
                     "  Rectangle { anchors.fill: parent; color: '#404850' }\n"
                     "  RadialMaskControlView { viewModel: parent.viewModel\n"
                     "    x: 0; y: 200; width: 390; height: 390 } }",
                     {{"viewModel", QVariant::fromValue(&vm)}}));
    waitForFrame();
    QQuickItem* area = findItem("radialGestureArea");
    QQuickItem* preview = findItem("radialPreview");
    ASSERT_TRUE(area && preview);
    EXPECT_TRUE(preview->isVisible());

    click(area, QPointF(20, 20)); // away from the ellipse and its handles
    ASSERT_TRUE(waitFor([&] { return stored.settings.visibility == MaskVisibility::dotOnly; }));
    waitFor([&] { return !preview->isVisible(); });
    EXPECT_FALSE(preview->isVisible());
    for (const char* name : {"radialCenterHandle", "radialTopHandle", "radialBottomHandle",
                             "radialLeftHandle", "radialRightHandle"}) {
        QQuickItem* handle = findItem(name);
        ASSERT_TRUE(handle) << name;
        EXPECT_TRUE(handle->isVisible()) << name;
        // Only the radius handles carry the dark dot.
        QQuickItem* dot = findItem(QString(name) + "Dot");
        ASSERT_TRUE(dot) << name;
        EXPECT_EQ(dot->isVisible(), std::string(name) != "radialCenterHandle") << name;
    }
    screenshot("radial-hidden");

    const QPointF right(vm.center().x() + vm.radiusX(), vm.center().y());
    drag(area, right, right + QPointF(40, 0));
    EXPECT_NEAR(vm.radiusX(), 390 * 0.25 + 40, 2) << "the radius handles still work";
    ASSERT_TRUE(waitFor([&] { return std::abs(stored.points.radiusX - (390 * 0.25 + 40) / 390) < 0.01; }));

    vm.doubleTap();
    waitFor([&] { return preview->isVisible(); });
    EXPECT_TRUE(preview->isVisible());
    unload();
}

// A binding that also keeps every visibility written through it, so a step
// that is taken and undone at once still shows.
template <class T>
ValueBinding<T> recordingVisibility(T& value, std::vector<MaskVisibility>& written) {
    return {[&value] { return value; },
            [&value, &written](const T& v) {
                if (v.settings.visibility != value.settings.visibility)
                    written.push_back(v.settings.visibility);
                value = v;
            }};
}

// A double tap on either handle control only shows the full mask: the
// single tap's step (linear: lines only, radial: dot only) is never taken
// on the way, and a lone tap still takes it once the double tap's interval
// has passed.
TEST_F(MaskViewsUi, ADoubleTapSkipsTheSingleTapStep) {
    const QByteArray imports = "import QtQuick\nimport Velisto.Masks\n";
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const auto doubleTap = [&](const char* areaName) {
        QQuickItem* area = findItem(areaName);
        ASSERT_TRUE(area);
        QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier,
                           area->mapToScene(QPointF(20, 20)).toPoint());
        // The next double tap must not run into this one: Qt signals no end of the interval.
        settle(interval + 100);
    };
    {
        ImageMaskItem::LinearData stored{{"s", MaskVisibility::full}, {"l", {0.5, 0.3}, {0.5, 0.5}, false}};
        std::vector<MaskVisibility> written;
        LinearMaskControlViewModel vm(recordingVisibility(stored, written));
        ASSERT_TRUE(load(imports +
                             "LinearMaskControlView { required property LinearMaskControlViewModel model\n"
                             "  viewModel: model; width: 390; height: 390 }",
                         {{"model", QVariant::fromValue(&vm)}}));
        doubleTap("linearGestureArea");
        EXPECT_TRUE(written.empty()) << "first step " << int(written.front());
        EXPECT_EQ(stored.settings.visibility, MaskVisibility::full);
        click(findItem("linearGestureArea"), QPointF(20, 20));
        EXPECT_TRUE(waitFor([&] { return stored.settings.visibility == MaskVisibility::linesOnly; }));
        unload();
    }
    {
        ImageMaskItem::RadialData stored{{"r", {0.5, 0.5}, 0.25f, 0.25f, 0, 0.4, false},
                                         {"s", MaskVisibility::full}};
        std::vector<MaskVisibility> written;
        RadialMaskControlViewModel vm(recordingVisibility(stored, written));
        ASSERT_TRUE(load(imports +
                             "RadialMaskControlView { required property RadialMaskControlViewModel model\n"
                             "  viewModel: model; width: 390; height: 390 }",
                         {{"model", QVariant::fromValue(&vm)}}));
        doubleTap("radialGestureArea");
        EXPECT_TRUE(written.empty()) << "first step " << int(written.front());
        EXPECT_EQ(stored.settings.visibility, MaskVisibility::full);
        unload();
    }
}

TEST_F(MaskViewsUi, BrushPanelWritesTheSettings) {
    BrushProperties brush;
    BrushPanelViewModel vm(brush);
    ASSERT_TRUE(load("import QtQuick\nimport Velisto.Masks\n"
                     "Item { required property BrushPanelViewModel viewModel\n"
                     "  Rectangle { anchors.fill: parent; color: '#1c1c1e' }\n"
                     "  DrawMaskBrushPanel { viewModel: parent.viewModel; width: 200; x: 95; y: 100 } }",
                     {{"viewModel", QVariant::fromValue(&vm)}}));
    waitForFrame();
    click("eraseButton");
    EXPECT_TRUE(brush.isEraseMode());
    QQuickItem* opacity = findItem("brushOpacitySlider");
    ASSERT_TRUE(opacity);
    drag(opacity, {opacity->width() * 0.74, opacity->height() / 2},
         {opacity->width() * 0.3, opacity->height() / 2});
    EXPECT_LT(brush.brushOpacity(), 0.5f);
    EXPECT_EQ(vm.opacityText(), QString::fromStdString(brushPercentText(brush.brushOpacity())));
    screenshot("brush-panel");
    unload();
}

} // namespace velisto
