/*
 * Loads the long filter list in QML over a filter store and works the tone-curve panel by clicks
 * on named items. A click goes through the panel model into the store, and the test reads the
 * result back both from the store's record and from the texts and curves on screen. Because these
 * can follow a click with a delay, it waits for a condition before it goes on. openToneCurves()
 * has to succeed first: it builds the list, opens the group and scrolls it into view.
 */
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "Views/GradingPanels/GradingPanels.h"
#include "Views/GradingPanels/ToneCurvePanelModel.h"
#include "support/QmlHarness.h"

#include <QTest>
#include <gtest/gtest.h>

namespace velisto {
namespace {

using CurveType = payload::ToneCurves::CurveType;

// The tone-curve panel as the long filter list shows it, over a real store.
class ToneCurvePanelUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(dispatcher);
        registerFilterControlsPanels(registry);
        registerGradingPanels(registry);
    }
    void TearDown() override {
        // The scene was given a raw pointer to `list`, so the harness goes down before the list is
        // released.
        QmlHarness::TearDown();
        list.reset();
        setMainDispatcher(nullptr);
    }

    // Returns null when the QML does not load or the slider never appears, so callers assert on
    // the result first.
    ToneCurvePanelModel* openToneCurves() {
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
        // toggleOpen would close a group that is already open.
        if (!list->group(SliderGroup::toneCurves)->isOpen())
            list->group(SliderGroup::toneCurves)->toggleOpen();
        QQuickItem* view = nullptr;
        if (!waitFor([&] { return (view = findItem("toneCurveFilterSlider", false)) != nullptr; }))
            return nullptr;
        QQuickItem* flick = findItem("longFilterList");
        QQuickItem* group = findItem(QString::fromUtf8(rawValue(SliderGroup::toneCurves)));
        settle();
        // Measured against the flickable's content item, so the result does not depend on the
        // current scroll position. The scroll then leaves 8 points above the group but never goes
        // negative: a top of 300 scrolls to 292, a top of 5 to 0.
        const double top = group->mapToItem(flick->childItems().front(), QPointF(0, 0)).y();
        flick->setProperty("contentY", std::max(0.0, top - 8));
        settle(100);
        // Work posted to the manual dispatcher runs only when the test asks for it.
        dispatcher->runReady();
        return qobject_cast<ToneCurvePanelModel*>(view->property("panelModel").value<QObject*>());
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

TEST_F(ToneCurvePanelUi, ChannelsPresetsFromTheHeaderAndBackgroundCurves) {
    ToneCurvePanelModel* panel = openToneCurves();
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
    // The entry can exist before the menu shows it, and a click needs it visible.
    ASSERT_TRUE(waitFor([&] { return (item = findItem("toneCurvePreset-1", false)) && item->isVisible(); }));
    settle(300);
    screenshot("02-presets-menu");
    click(item);
    ASSERT_TRUE(waitFor([&] { return record().red.points == std::vector<double>{0, 0.15, 0.5, 0.85, 1}; }));
    EXPECT_EQ(record().rgb.points, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    ASSERT_TRUE(waitFor([&] { return pointText(1) == "15%"; }));
    screenshot("03-red-s-curve");

    click("toneCurveChannel-0");
    ASSERT_TRUE(waitFor([&] { return findItem("toneCurveBackground-1", false) != nullptr; }));
    // Channel 0 still has its identity curve, so its second point is back at 25% while red's curve
    // is drawn behind it.
    EXPECT_EQ(pointText(1), "25%");
    settle(300);
    screenshot("04-all-over-red");
}

} // namespace
} // namespace velisto
