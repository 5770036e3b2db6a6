/*
 * Drives the colour-grade rows, the colour space transform panel and the compact colour wheels
 * with simulated clicks and drags, and checks what reaches the filter record. A test finds an item
 * by object name, acts on it, polls until a condition holds, then reads the record and the shared
 * list of edits, whose last entry tells through isEditing whether the gesture has finished.
 * Because that flag stays false between gestures, a later gesture is recognised by a grown edit
 * count as well. The compact tests need a main dispatcher and the compact style in place before
 * they look for a panel, which their fixture sees to.
 */
#include "ToolPanelsUiFixture.h"

#include "GradingTools/Values/FilterRecords.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "TuCommon/Views/FilterSliderEnvironment.h"
#include "Views/Controls/GrainGradientModel.h"
#include "Views/FilterSliders/ColorSpaceTransformPanel.h"
#include "Views/FilterSliders/WorkingSpacePresets.h"

#include <QGuiApplication>
#include <cmath>
#include <QtQml/qqml.h>

namespace velisto {
namespace {

using test::ToolPanelsUi;

// The pointer from get is dereferenced unchecked, so the record must hold a colour grade.
// Returning by value lets a test keep the payload as a snapshot while later drags change the
// record.
payload::ColorGrading colorGrade(const FilterSliderConfig& record) {
    return *record.value.get<payload::ColorGrading>();
}

TEST_F(ToolPanelsUi, TheColourGradeRowsOpenAndEdit) {
    ASSERT_TRUE(reveal("Shadow", 0));
    screenshot("color-grade-closed");
    // False is passed as the second argument where the item may rightly be absent.
    EXPECT_FALSE(findItem("Shadow-blend", false)) << "a closed row builds no slider rows";

    // A closed row renders no gradient; an open one draws its tint's.
    const auto gradient = [&](const char* row) {
        // The model is looked up afresh on each call, so the same lambda serves before and after
        // the row opens.
        return findItem(QString(row) + "-gradient")->findChild<GrainGradientModel*>()->image();
    };
    EXPECT_TRUE(gradient("Shadow").isNull());
    click(reveal("Shadow-row-header"));
    // The blend row exists once the row has opened, so its appearance is the sign that the click
    // took effect; the gradient is read after that.
    ASSERT_TRUE(waitFor([&] { return findItem("Shadow-blend", false) != nullptr; }));
    EXPECT_FALSE(gradient("Shadow").isNull());
    click(reveal("Midtone-row-header"));
    ASSERT_TRUE(waitFor([&] { return findItem("Midtone-blend", false) != nullptr; }));
    EXPECT_TRUE(findItem("Shadow-blend", false)) << "several rows may be open";

    // A colour picked on the Shadows wheel and the Midtones blend dragged.
    QQuickItem* wheel = reveal("Shadow", 0)->findChild<QQuickItem*>("pickerWheel");
    ASSERT_TRUE(wheel);
    // The drag ends near the right rim, well away from the centre, so that the picked tint is
    // clearly not white. On a wheel of 100 by 100 it runs from (55, 50) to (90, 45) in 12 steps.
    drag(wheel, QPointF(wheel->width() / 2 + 5, wheel->height() / 2),
         QPointF(wheel->width() * 0.9, wheel->height() * 0.45), 12);
    // The empty check must come first, since back() on an empty list is undefined.
    ASSERT_TRUE(waitFor([&] { return !edits.empty() && !edits.back().isEditing; }));
    const EditorFilterTypes type = EditorFilterTypes::colorGrade;
    // This stops the test when no colour was stored, as the next line dereferences the optional.
    ASSERT_TRUE(colorGrade(record(type)).shadowColor.colorValue);
    EXPECT_FALSE(colorGrade(record(type)).shadowColor.colorValue->isNearlyWhite());

    QQuickItem* blend = reveal("Midtone-blend", 60)->findChild<QQuickItem*>("Blending-slider");
    ASSERT_TRUE(blend);
    // The wheel's last edit is already finished, so waiting for isEditing to be false would
    // succeed before the blend drag had reported anything. The count makes the wait look for a
    // newer edit.
    const std::size_t before = edits.size();
    const payload::ColorGrading pickedValue = colorGrade(record(type));
    drag(blend, QPointF(blend->width() / 2, blend->height() / 2),
         QPointF(blend->width() * 0.85, blend->height() / 2), 12);
    ASSERT_TRUE(waitFor([&] { return edits.size() > before && !edits.back().isEditing; }));
    // The exact blend a drag gives is not predicted. The stored blend is copied into the earlier
    // snapshot, so the comparison below fails if anything but the midtone blend changed, while the
    // check against 0.5 shows that dragging right raised it.
    payload::ColorGrading expected = pickedValue;
    expected.midtoneColor.colorGradeBlend = colorGrade(record(type)).midtoneColor.colorGradeBlend;
    EXPECT_GT(expected.midtoneColor.colorGradeBlend, 0.5);
    EXPECT_EQ(colorGrade(record(type)), expected);

    reveal("Shadow", 0);
    waitForStill(); // the gradient's fade
    screenshot("color-grade-open");
}

TEST_F(ToolPanelsUi, TheColourSpaceTransformPanelAppliesACameraPreset) {
    ASSERT_TRUE(reveal("ColorSpaceTransformFilterSlider", 0));
    screenshot("cst-new");
    click(reveal("cstPresetsLabel"));
    // The polling lambda assigns this pointer, so after the wait it refers to the item that was
    // found visible.
    QQuickItem* appleLog = nullptr;
    ASSERT_TRUE(waitFor([&] {
        return (appleLog = findItem("menuItem_applelog-dwg-rec709", false)) && appleLog->isVisible();
    }));
    waitForStill();
    screenshot("cst-presets-menu");
    click(appleLog);
    const EditorFilterTypes type = EditorFilterTypes::colorSpaceTransform;
    ASSERT_TRUE(waitFor([&] {
        // The pointer is tested before use, so the poll goes on while the record holds no
        // transform.
        const auto* value = record(type).value.get<payload::ColorSpaceTransform>();
        return value && value->inputGamma == payload::ColorSpaceTransform::Gamma::appleLog;
    }));
    ASSERT_FALSE(edits.empty());
    EXPECT_FALSE(edits.back().isEditing);
    QQuickItem* toneMapping = findItem("toneMapping-switch");
    // The switch is polled because the wait above watched the record, and the control may follow
    // it a little later.
    ASSERT_TRUE(waitFor([&] { return toneMapping->property("checked").toBool(); }));
    EXPECT_FALSE(findItem("matchTimeline-switch")->property("checked").toBool());
    reveal("ColorSpaceTransformFilterSlider", 0);
    waitForStill();
    screenshot("cst-after-apple-log");

    // Input matched again: the columns dim and read "Use Timeline".
    click(findItem("matchTimeline-switch"));
    // The preset applied above has already put a transform in the record, so the pointer is used
    // without a test here.
    ASSERT_TRUE(waitFor([&] {
        return record(type).value.get<payload::ColorSpaceTransform>()->inputColorSpace ==
               payload::ColorSpaceTransform::ColorSpace::timeline;
    }));
    waitForStill();
    screenshot("cst-input-matched");
}

// Every row of the presets menu tapped in turn: a heading keeps the menu
// open and changes nothing; a camera writes its whole transform; a working
// space moves the timeline and pins what followed it.
TEST_F(ToolPanelsUi, EveryPresetsMenuRowDoesWhatItSays) {
    using Value = payload::ColorSpaceTransform;
    const EditorFilterTypes type = EditorFilterTypes::colorSpaceTransform;
    // A record without a transform counts as a default-constructed one, which gives the first row
    // a value to compare with.
    const auto current = [&] {
        const auto* value = record(type).value.get<Value>();
        return value ? *value : Value{};
    };
    // Builds the expected change for one working space. The four fields that follow the timeline
    // must be pinned before the timeline itself is replaced: an input set to timeline takes the
    // old timeline colour space, and doing it after the replacement would give it the new one
    // instead.
    const auto workingSpace = [](Value::ColorSpace space, Value::Gamma gamma) {
        return [=](Value value) {
            if (value.inputColorSpace == Value::ColorSpace::timeline)
                value.inputColorSpace = value.timelineColorSpace;
            if (value.inputGamma == Value::Gamma::timeline)
                value.inputGamma = value.timelineGamma;
            if (value.outputColorSpace == Value::ColorSpace::timeline)
                value.outputColorSpace = value.timelineColorSpace;
            if (value.outputGamma == Value::Gamma::timeline)
                value.outputGamma = value.timelineGamma;
            value.timelineColorSpace = space;
            value.timelineGamma = gamma;
            return value;
        };
    };
    // The expectation is a function of the value before the click, because the result of a working
    // space depends on it; a camera preset ignores its argument.
    struct Row {
        std::string name;                     // the row's objectName
        std::function<Value(Value)> expected; // none: a heading
    };
    std::vector<Row> rows{{"menuHeading_heading-presets", {}}};
    // The transform is copied into the lambda, so the row does not refer back to the loop's camera
    // when it is called later.
    for (const CSTCamera& camera : cameraPresets())
        rows.push_back(
            {"menuItem_" + camera.id, [transform = camera.transform](Value) { return transform; }});
    rows.push_back({"menuHeading_heading-working-space", {}});
    // From the neutral state, so that input and output follow the timeline.
    rows.push_back({"menuItem_reset", [](Value) { return cameraPreset("reset")->transform; }});
    // The rows are clicked in list order and each starts from what the previous one left, so the
    // first working space acts on the reset state and the next on its result.
    for (const WorkingSpacePreset& preset : workingSpacePresets())
        rows.push_back({"menuItem_" + preset.id, workingSpace(preset.colorSpace, preset.gamma)});

    ASSERT_TRUE(reveal("ColorSpaceTransformFilterSlider", 0));
    QQuickItem* menu = findItem("cstPresets");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // After a heading the menu is still open, so the label is clicked only when there is a
        // menu to open.
        if (!menu->property("opened").toBool())
            click(reveal("cstPresetsLabel"));
        QQuickItem* item = nullptr;
        ASSERT_TRUE(waitFor(
            [&] { return (item = findItem(QString::fromStdString(row.name), false)) && item->isVisible(); }));
        waitForStill();
        // The value and the edit count are taken after the menu has settled and just before the
        // click, so a difference can be put down to this row.
        const Value before = current();
        const std::size_t editsBefore = edits.size();
        click(item);
        // A heading should cause no change, so there is no condition to poll for; the test lets
        // the window settle and then checks that all is as before.
        if (!row.expected) {
            waitForStill();
            EXPECT_TRUE(menu->property("opened").toBool()) << "a heading is not a choice";
            EXPECT_EQ(current(), before);
            EXPECT_EQ(edits.size(), editsBefore);
            continue;
        }
        const Value expected = row.expected(before);
        ASSERT_TRUE(waitFor([&] { return edits.size() > editsBefore && !edits.back().isEditing; }));
        EXPECT_EQ(current(), expected);
        EXPECT_TRUE(waitFor([&] { return !menu->property("opened").toBool(); }))
            << "a choice closes the menu";
        // The menu holds the presses until it has gone, as a user sees it go.
        ASSERT_TRUE(waitFor([&] { return !findObject("cstPresetsPopup")->property("visible").toBool(); }));
    }
    // The last choice closed the menu, so it is opened again for the picture.
    click(reveal("cstPresetsLabel"));
    waitForStill();
    screenshot("cst-presets-headings");
}

// The list with the compact colour-grade style asked for, as the compact
// editor's slider panel asks for it; the wheel's recognisers run on the
// event loop's clock.
class CompactWheelsUi : public ToolPanelsUi {
protected:
    void SetUp() override {
        ToolPanelsUi::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        // The attached object is created on the root if it has none yet. The cast gives null for
        // an object of another type, hence the assertion before the style is set.
        auto* environment = qobject_cast<FilterSliderEnvironment*>(
            qmlAttachedPropertiesObject<FilterSliderEnvironment>(root()));
        ASSERT_TRUE(environment);
        environment->setColorGradeUsesCompactStyle(true);
    }
    // The dispatcher is set through a free function and would otherwise stay in place after the
    // fixture. It is removed last, so it is still there while the base class tears down.
    void TearDown() override {
        ToolPanelsUi::TearDown();
        setMainDispatcher(nullptr);
    }
};

TEST_F(CompactWheelsUi, TheCompactWheelsTintHideAndReset) {
    ASSERT_TRUE(reveal("ColorGradeFilterSliderSmall", 0));
    EXPECT_FALSE(findItem("ColorGradeFilterSlider", false)) << "the compact style replaces the full panel";
    screenshot("compact-wheels");

    click(findItem("colorGradeTab-0"));
    QQuickItem* wheel = findItem("colorGradeWheel-0")->findChild<QQuickItem*>("wheelTouch");
    ASSERT_TRUE(wheel);
    const std::size_t before = edits.size();
    // The drag goes from the centre to the lower left, for a wheel of 100 by 100 from (50, 50) to
    // (30, 80), which moves the colour away from white.
    drag(wheel, QPointF(wheel->width() / 2, wheel->height() / 2),
         QPointF(wheel->width() * 0.3, wheel->height() * 0.8), 12);
    ASSERT_TRUE(waitFor([&] { return edits.size() > before && !edits.back().isEditing; }));
    const EditorFilterTypes type = EditorFilterTypes::colorGrade;
    ASSERT_TRUE(colorGrade(record(type)).shadowColor.colorValue);
    EXPECT_FALSE(colorGrade(record(type)).shadowColor.colorValue->isNearlyWhite());
    waitForStill();
    screenshot("compact-wheels-shadows-tinted");

    click(findItem("colorGradeVisibility"));
    // Hiding is recorded as an entry in disabledStyles, and the second click below must take it
    // out again and leave the set empty.
    ASSERT_TRUE(waitFor([&] {
        return colorGrade(record(type)).disabledStyles.contains(AdjustmentType::colorGradeShadowColor);
    }));
    EXPECT_FALSE(edits.back().isEditing);
    waitForStill();
    screenshot("compact-wheels-shadows-hidden");
    click(findItem("colorGradeVisibility"));
    ASSERT_TRUE(waitFor([&] { return colorGrade(record(type)).disabledStyles.empty(); }));

    click(findItem("colorGradeReset"));
    // Reset is expected to leave a stored colour that is nearly white, not an empty optional,
    // since the value is dereferenced here.
    ASSERT_TRUE(waitFor([&] { return colorGrade(record(type)).shadowColor.colorValue->isNearlyWhite(); }));
    waitForStill();
    screenshot("compact-wheels-reset");
}

// The underline slides to a new tonal range's tab; with reduced motion it
// is under the new tab at once and fades in there.
TEST_F(CompactWheelsUi, TheTabUnderlineSlidesOrFadesWithReducedMotion) {
    ASSERT_TRUE(reveal("ColorGradeFilterSliderSmall", 0));
    QQuickItem* panel = findItem("ColorGradeFilterSliderSmall");
    QQuickItem* underline = findItem("colorGradeTabUnderline");
    ASSERT_TRUE(underline);
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        panel->setProperty("reduceMotion", reduceMotion);
        click(findItem("colorGradeTab-0"));
        // Both rounds use the same panel, so the underline must first be back under tab 0;
        // otherwise the second round would start from where the first one ended.
        ASSERT_TRUE(waitFor([&] { return underline->x() == findItem("colorGradeTab-0")->x(); }));
        const double from = underline->x();
        const double to = findItem("colorGradeTab-2")->x();

        click(findItem("colorGradeTab-2"));
        // One frame is let through so that the check meets the underline just after the change of
        // tab.
        waitForFrame();
        expectSlidesOrFadesTo(underline, from, to, reduceMotion);
    }
}

// Reset springs the knob back to the centre; a drag grows its dot on a
// spring. With reduced motion the knob lands at once and fades in, and the
// dot takes its size at once.
TEST_F(CompactWheelsUi, TheKnobSpringsOrFadesWithReducedMotion) {
    ASSERT_TRUE(reveal("ColorGradeFilterSliderSmall", 0));
    click(findItem("colorGradeTab-0"));
    QQuickItem* view = findItem("colorGradeWheel-0");
    QQuickItem* touch = view->findChild<QQuickItem*>("wheelTouch");
    QQuickItem* knob = view->findChild<QQuickItem*>("wheelKnob");
    QQuickItem* dot = view->findChild<QQuickItem*>("wheelKnobDot");
    ASSERT_TRUE(touch && knob && dot);
    // The model is held as a plain QObject, so its drag methods are called by name further down.
    QObject* wheel = view->property("model").value<QObject*>();
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        view->setProperty("reduceMotion", reduceMotion);
        drag(touch, QPointF(touch->width() / 2, touch->height() / 2),
             QPointF(touch->width() * 0.3, touch->height() * 0.8), 12);
        waitForStill();
        // This is the x at which the knob sits in the middle: for a view 200 wide and a knob 40
        // wide, 100 - 20 = 80.
        const double centre = view->width() / 2 - knob->width() / 2;
        // The knob must be well off the centre before the reset, or the checks after it could pass
        // without any movement.
        ASSERT_GT(std::abs(knob->x() - centre), 10);

        click(findItem("colorGradeReset"));
        // After a single frame the two modes can be told apart: the spring is still under way at
        // full opacity, while the reduced form is already in place but not yet opaque. Both must
        // end in the same state.
        waitForFrame();
        if (reduceMotion) {
            EXPECT_EQ(knob->x(), centre);
            EXPECT_LT(knob->opacity(), 1);
        } else {
            EXPECT_NE(knob->x(), centre);
            EXPECT_EQ(knob->opacity(), 1);
        }
        EXPECT_TRUE(waitFor([&] { return knob->x() == centre && knob->opacity() == 1; }));

        // Calling the model directly starts a drag without pointer events and leaves it open, so
        // the dot can be measured one frame into its growth towards 16.
        QMetaObject::invokeMethod(wheel, "dragMoved", Q_ARG(QPointF, QPointF(20, 20)));
        waitForFrame();
        if (reduceMotion)
            EXPECT_EQ(dot->width(), 16);
        else
            EXPECT_LT(dot->width(), 16);
        // The drag is ended and the wheel reset so that the next round starts with no open gesture
        // and the knob at the centre.
        QMetaObject::invokeMethod(wheel, "dragEnded");
        click(findItem("colorGradeReset"));
        waitForStill();
    }
}

} // namespace
} // namespace velisto
