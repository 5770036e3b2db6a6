#include "TuCommon/DefaultsStore.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "Views/GradingPanels/ColorSeparationPanelModel.h"
#include "Views/GradingPanels/ColorSlicePanelModel.h"
#include "Views/GradingPanels/GradingPanels.h"
#include "Views/GradingPanels/PrimariesWheelsPanelModel.h"
#include "Views/GradingPanels/RGBMixerPanelModel.h"
#include "Views/GradingPanels/ToneCurvePanelModel.h"
#include "support/QmlHarness.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace velisto {
namespace {

using CurveType = payload::ToneCurves::CurveType;

// The grading panels as the long filter list shows them, over a real store.
// The main dispatcher is a manual one, so double taps never depend on how
// fast a loaded machine delivers the clicks.
class FilterListPanelsUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(dispatcher);
        registerFilterControlsPanels(registry);
        registerGradingPanels(registry);
    }
    void TearDown() override {
        QmlHarness::TearDown();
        list.reset();
        setMainDispatcher(nullptr);
    }

    // Colour Separation's complementary colour picker, opened by its swatch,
    // with reduced motion as asked; its wheel (the picker is its parent), or
    // null once the picker did not show.
    QQuickItem* openColourWheel(bool reduceMotion) {
        if (!openGroup(SliderGroup::colorSeparation, "colorSeparationFilterSlider"))
            return nullptr;
        click("complementarySwatch");
        QQuickItem* wheel = nullptr;
        if (!waitFor([&] { return (wheel = findItem("pickerWheel", false)) && wheel->isVisible(); }))
            return nullptr;
        wheel->parentItem()->setProperty("reduceMotion", reduceMotion);
        return wheel;
    }

    // Opens `group` and scrolls it to the top; the panel's view by objectName.
    QQuickItem* openGroup(SliderGroup shown, const QString& viewName) {
        LongFilterListViewModel::Dependencies dependencies;
        dependencies.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update.isEditing); };
        dependencies.registry = &registry;
        dependencies.dispatcher = dispatcher.get();
        list = std::make_unique<LongFilterListViewModel>(FilterGroupStateService(defaults), dependencies);
        list->setStore(store);
        if (!load(R"(
import QtQuick
import Velisto.FilterControls
Rectangle {
    required property var listModel
    color: "#15171a"
    LongFilterListView { anchors.fill: parent; anchors.margins: 12; listModel: parent.listModel }
}
)",
                  {{"listModel", QVariant::fromValue(static_cast<QObject*>(list.get()))}}))
            return nullptr;
        if (!list->group(shown)->isOpen())
            list->group(shown)->toggleOpen();
        QQuickItem* view = nullptr;
        if (!waitFor([&] { return (view = findItem(viewName, false)) != nullptr; }))
            return nullptr;
        // The group unfolds over a short while; it is used once it is open.
        const QString id = QString::fromUtf8(rawValue(shown));
        QQuickItem* content = findItem(id + "-content");
        QQuickItem* rows = findItem(id + "-rows");
        if (!waitFor([&] { return rows->height() > 0 && std::abs(content->height() - rows->height()) < 1; }))
            return nullptr;
        QQuickItem* flick = findItem("longFilterList");
        QQuickItem* group = findItem(QString::fromUtf8(rawValue(shown)));
        waitForStill();
        const double top = group->mapToItem(flick->childItems().front(), QPointF(0, 0)).y();
        flick->setProperty("contentY", std::max(0.0, top - 8));
        waitForStill();
        dispatcher->runReady();
        return view;
    }
    template <class Model>
    Model* panelOf(QQuickItem* view) {
        return view ? qobject_cast<Model*>(view->property("panelModel").value<QObject*>()) : nullptr;
    }
    payload::ToneCurves record() const {
        return store->config(EditorFilterTypes::toneCurves).value.toneCurvesValue();
    }
    QString pointText(int index) {
        return findItem(QString("toneCurvePoint-%1").arg(index))->property("text").toString();
    }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    FilterPanelRegistry registry;
    DefaultsStore defaults{std::filesystem::path{}};
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    std::unique_ptr<LongFilterListViewModel> list;
    std::vector<bool> edits;
};

TEST_F(FilterListPanelsUi, ChannelsPresetsFromTheHeaderAndBackgroundCurves) {
    auto* panel = panelOf<ToneCurvePanelModel>(openGroup(SliderGroup::toneCurves, "toneCurveFilterSlider"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(pointText(1), "25%");
    EXPECT_FALSE(findItem("toneCurveBackground-1", false));
    screenshot("01-tone-curve-new");

    click("toneCurveChannel-1");
    ASSERT_TRUE(waitFor([&] { return record().selectedChannel == CurveType::red; }));
    EXPECT_TRUE(edits.empty());

    // "S-Curve (Contrast)" from the header menu: red only.
    click("toneCurvePresetsButton");
    QQuickItem* item = nullptr;
    ASSERT_TRUE(waitFor([&] { return (item = findItem("toneCurvePreset-1", false)) && item->isVisible(); }));
    waitForFrame();
    screenshot("02-presets-menu");
    click(item);
    ASSERT_TRUE(waitFor([&] { return record().red.points == std::vector<double>{0, 0.15, 0.5, 0.85, 1}; }));
    EXPECT_EQ(record().rgb.points, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    ASSERT_TRUE(waitFor([&] { return pointText(1) == "15%"; }));
    screenshot("03-red-s-curve");

    click("toneCurveChannel-0");
    ASSERT_TRUE(waitFor([&] { return findItem("toneCurveBackground-1", false) != nullptr; }));
    EXPECT_EQ(pointText(1), "25%");
    waitForFrame();
    screenshot("04-all-over-red");
}

TEST_F(FilterListPanelsUi, PrimariesWheelsDragsTapsAndTabs) {
    auto* panel = panelOf<PrimariesWheelsPanelModel>(
        openGroup(SliderGroup::primariesWheels, "primariesWheelsFilterSlider"));
    ASSERT_TRUE(panel);
    auto primaries = [&] {
        return store->config(EditorFilterTypes::primariesWheels).value.valueOr<payload::PrimariesWheels>();
    };
    screenshot("05-primaries-lift");

    // A wheel drag to the right tints lift towards blue: one finished edit.
    QQuickItem* wheel = findItem("primariesWheelTouch");
    ASSERT_TRUE(wheel);
    drag(wheel, {74, 74}, {110, 74});
    EXPECT_GT(primaries().liftB.currentValue, 0.05);
    EXPECT_LT(primaries().liftG.currentValue, 0);
    EXPECT_DOUBLE_EQ(primaries().liftR.currentValue, 0);
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back(), false);
    EXPECT_EQ(findItem("primariesTabDot-0")->isVisible(), true);
    waitForStill();
    screenshot("06-lift-tinted");

    // The ring 60 points up, then the dial 40 points right, on gain.
    click("primariesTab-2");
    ASSERT_EQ(panel->selectedWheel(), 2);
    drag(wheel, {3, 74}, {3, 14});
    EXPECT_NEAR(primaries().masterGain.currentValue, 1.24, 1e-9);
    QQuickItem* dial = findItem("primariesDialTouch");
    drag(dial, {100, 8}, {140, 8});
    EXPECT_NEAR(primaries().masterGain.currentValue, 1.4, 1e-9);
    EXPECT_NEAR(primaries().gainR.currentValue, 1.4, 1e-9);
    // The master field 50 points right.
    drag(findItem("primariesField-0Touch"), {20, 10}, {70, 10});
    EXPECT_NEAR(primaries().masterGain.currentValue, 1.5, 1e-9);
    EXPECT_EQ(findItem("primariesField-0Text")->property("text").toString(), "1.50");
    waitForStill();
    screenshot("07-gain-raised");

    // A double tap on the ring is the full reset of gain; lift keeps its tint.
    const std::size_t before = edits.size();
    click(wheel, QPointF(3, 74));
    click(wheel, QPointF(3, 74));
    EXPECT_DOUBLE_EQ(primaries().masterGain.currentValue, 1);
    EXPECT_DOUBLE_EQ(primaries().gainB.currentValue, 1);
    EXPECT_GT(primaries().liftB.currentValue, 0.05);
    EXPECT_EQ(edits.size(), before + 1);
    click("primariesResetButton");
    waitForStill();
    screenshot("08-gain-reset");
}

TEST_F(FilterListPanelsUi, RGBMixerFadersFieldsSwapAndSwitches) {
    auto* panel = panelOf<RGBMixerPanelModel>(openGroup(SliderGroup::rgbMixer, "rgbMixerFilterSlider"));
    ASSERT_TRUE(panel);
    auto mixer = [&] {
        return store->config(EditorFilterTypes::rgbMixer).value.valueOr<payload::RGBMixer>();
    };
    screenshot("09-mixer-new");

    // The red output's green fader 51 points up: 2, one finished edit.
    QQuickItem* fader = findItem("rgbMixerFader-0-1Touch");
    ASSERT_TRUE(fader);
    edits.clear();
    drag(fader, {8, 50}, {8, -1});
    EXPECT_NEAR(mixer().value(MixerOutput::red, MixerSource::green), 2, 1e-9);
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back(), false);
    // The blue output's blue field 50 points right: +0.2.
    drag(findItem("rgbMixerField-2-2Touch"), {5, 10}, {55, 10});
    EXPECT_NEAR(mixer().value(MixerOutput::blue, MixerSource::blue), 1.2, 1e-9);
    waitForStill();
    screenshot("10-mixer-edited");

    click("rgbMixerSwap-0-1");
    ASSERT_TRUE(waitFor([&] { return mixer().value(MixerOutput::green, MixerSource::green) == 2; }));
    EXPECT_DOUBLE_EQ(mixer().value(MixerOutput::red, MixerSource::green), 1);

    edits.clear();
    click("rgbMixerMonochrome");
    ASSERT_TRUE(waitFor([&] { return mixer().isMonochrome; }));
    EXPECT_EQ(edits, std::vector<bool>{false});
    EXPECT_FALSE(findItem("rgbMixerSwap-0-1")->isEnabled());
    waitForFrame();
    screenshot("11-mixer-monochrome");
}

TEST_F(FilterListPanelsUi, ColorSeparationTabsPickerAndColorWash) {
    auto* panel = panelOf<ColorSeparationPanelModel>(
        openGroup(SliderGroup::colorSeparation, "colorSeparationFilterSlider"));
    ASSERT_TRUE(panel);
    auto separation = [&] {
        return store->config(EditorFilterTypes::colorSeparation).value.valueOr<payload::ColorSeparation>();
    };
    EXPECT_FALSE(findItem("complementaryReset")->isVisible());
    screenshot("12-separation-target");

    // Opening the picker writes nothing; a drag on it stores a colour.
    const auto before = separation();
    click("complementarySwatch");
    QQuickItem* wheel = nullptr;
    ASSERT_TRUE(waitFor([&] { return (wheel = findItem("pickerWheel", false)) && wheel->isVisible(); }));
    EXPECT_EQ(separation(), before);
    waitForFrame();
    screenshot("13-separation-picker");
    edits.clear();
    drag(wheel, {95, 95}, {40, 95});
    EXPECT_TRUE(separation().complementaryHue.colorValue.has_value());
    EXPECT_NE(separation().complementaryHue.currentValue, 0);
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back(), false);

    // Reset closes the popover and reports once.
    ASSERT_TRUE(waitFor([&] { return findItem("complementaryReset")->isVisible(); }));
    edits.clear();
    click("complementaryReset");
    ASSERT_TRUE(waitFor([&] { return !panel->pickerPresented(); }));
    EXPECT_FALSE(separation().complementaryHue.colorValue.has_value());
    EXPECT_EQ(edits, std::vector<bool>{false});
    waitForStill();

    click("colorSeparationTab-2");
    ASSERT_EQ(panel->selectedSection(), 2);
    // The new tab's controls ease in rather than appear at once.
    EXPECT_LT(findItem("colorSeparationOutput")->opacity(), 1);
    EXPECT_FALSE(findItem("colorSeparationTarget")->isVisible());
    ASSERT_TRUE(waitFor([&] { return findItem("colorSeparationOutput")->opacity() == 1; }));
    edits.clear();
    click("colorWashSwitch");
    ASSERT_TRUE(waitFor([&] { return separation().colorWash; }));
    EXPECT_EQ(edits, std::vector<bool>{false});
    waitForFrame();
    screenshot("14-separation-output");
    click("colorSeparationTab-1");
    waitForFrame();
    screenshot("15-separation-masks");
}

// A new section's underline slides across to its tab; with reduced motion
// it is at the new tab at once and fades in there.
TEST_F(FilterListPanelsUi, TheSectionUnderlineSlidesOrFadesWithReducedMotion) {
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        ASSERT_TRUE(openGroup(SliderGroup::colorSeparation, "colorSeparationFilterSlider"));
        findItem("colorSeparationTabs")->setProperty("reduceMotion", reduceMotion);
        QQuickItem* underline = findItem("colorSeparationTabUnderline");
        QQuickItem* tab = findItem("colorSeparationTab-2");
        const double from = underline->x();
        const double to = tab->x();
        ASSERT_LT(from, to);

        click(tab);
        waitForFrame();
        expectSlidesOrFadesTo(underline, from, to, reduceMotion);
    }
}

// A new section fades in linearly over the platform's default 0.35 s.
TEST_F(FilterListPanelsUi, ANewSectionFadesInOverTheDefaultDuration) {
    ASSERT_TRUE(openGroup(SliderGroup::colorSeparation, "colorSeparationFilterSlider"));
    QQuickItem* page = findItem("colorSeparationOutput");
    click(findItem("colorSeparationTab-2"));
    waitForFrame();
    ASSERT_TRUE(page->isVisible());
    EXPECT_LT(page->opacity(), 1) << "on its way in";
    QObject* fade = nullptr;
    for (QObject* child : page->findChildren<QObject*>())
        if (child->inherits("QQuickNumberAnimation"))
            fade = child;
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->property("duration").toInt(), 350);
    EXPECT_TRUE(waitFor([&] { return page->opacity() == 1; }));
}

// The picker's knob springs back to the centre when the knob is double
// tapped; with reduced motion it is there at once and fades in.
TEST_F(FilterListPanelsUi, TheColourKnobSpringsOrFadesWithReducedMotion) {
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        QQuickItem* wheel = openColourWheel(reduceMotion);
        ASSERT_TRUE(wheel);
        QQuickItem* picker = wheel->parentItem();
        drag(wheel, {95, 95}, {40, 95});
        waitForStill();
        QQuickItem* knob = findItem("pickerKnob");
        const double from = knob->x();
        const double to = wheel->width() / 2 - knob->width() / 2;
        ASSERT_LT(from, to - 20);

        ASSERT_TRUE(QMetaObject::invokeMethod(picker->property("model").value<QObject*>(), "doubleTapKnob"));
        waitForFrame();
        expectSlidesOrFadesTo(knob, from, to, reduceMotion);
    }
}

// A drag grows the knob's dot on a spring; with reduced motion the dot
// takes its size at once.
TEST_F(FilterListPanelsUi, ThePickerDotGrowsOrTakesItsSizeWithReducedMotion) {
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        QQuickItem* wheel = openColourWheel(reduceMotion);
        ASSERT_TRUE(wheel);
        QQuickItem* picker = wheel->parentItem();
        QQuickItem* dot = findItem("pickerKnobDot");
        QObject* model = picker->property("model").value<QObject*>();
        ASSERT_TRUE(QMetaObject::invokeMethod(model, "dragChanged", Q_ARG(QPointF, QPointF(40, 95))));
        waitForFrame();
        if (reduceMotion)
            EXPECT_EQ(dot->width(), 20);
        else
            EXPECT_LT(dot->width(), 20);
        EXPECT_TRUE(waitFor([&] { return dot->width() == 20; }));
        ASSERT_TRUE(QMetaObject::invokeMethod(model, "dragEnded"));
        waitForStill();
    }
}

TEST_F(FilterListPanelsUi, ColorSliceButtonsShowMaskAndGlobal) {
    auto* panel = panelOf<ColorSlicePanelModel>(openGroup(SliderGroup::colorSlice, "colorSliceFilterSlider"));
    ASSERT_TRUE(panel);
    auto slice = [&] {
        return store->config(EditorFilterTypes::colorSlice).value.valueOr<payload::ColorSlice>();
    };
    screenshot("16-slice-red");

    click("colorSliceButton-4");
    ASSERT_EQ(panel->selectedSlice(), 4);
    panel->centre()->userChangedValue(0.6);
    panel->saturation()->userChangedValue(1.6);
    ASSERT_TRUE(waitFor([&] { return slice().slices[4].saturation.currentValue == 1.6; }));
    waitForFrame();
    screenshot("17-slice-cyan-edited");

    // Held: the cyan mask is previewed; released: cleared.
    QQuickItem* chip = findItem("colorSliceShowMaskTouch");
    const QPoint at = chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2)).toPoint();
    edits.clear();
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(waitFor([&] { return slice().previewedSlice == payload::ColorSlice::Slice::cyan; }));
    waitForFrame();
    screenshot("18-slice-show-mask-held");
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(waitFor([&] { return !slice().previewedSlice; }));
    EXPECT_EQ(edits, (std::vector<bool>{true, false}));

    click("colorSliceTab-1");
    ASSERT_EQ(panel->selectedSection(), 1);
    waitForFrame();
    screenshot("19-slice-global");
}

// What assistive technology reads of the RGB mixer: each fader is an
// adjustable element with its value; the read-outs under them stay silent.
TEST_F(FilterListPanelsUi, TheMixerFadersTellAssistiveTechnologyTheirValues) {
    const struct {
        const char* fader;
        const char* name;
        const char* value;
    } cases[] = {
        {"rgbMixerFader-0-1", "Red G", "0.00"},
        {"rgbMixerFader-2-2", "Blue B", "1.00"},
    };
    ASSERT_TRUE(openGroup(SliderGroup::rgbMixer, "rgbMixerFilterSlider"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fader);
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(findItem(c.fader));
        ASSERT_TRUE(a11y && a11y->valueInterface());
        EXPECT_EQ(a11y->role(), QAccessible::Slider);
        EXPECT_EQ(a11y->text(QAccessible::Name), c.name);
        EXPECT_EQ(a11y->valueInterface()->currentValue().toString(), c.value);
    }
    // The mixer's value fields repeat what the faders say: they stay silent.
    QQuickItem* field = findItem("rgbMixerField-0-0");
    ASSERT_TRUE(field);
    // The attached Accessible object is a child of the item it is set on.
    QObject* attached = nullptr;
    for (QObject* child : field->children())
        if (child->inherits("QQuickAccessibleAttached"))
            attached = child;
    ASSERT_TRUE(attached);
    EXPECT_TRUE(attached->property("ignored").toBool());
}

} // namespace
} // namespace velisto
