/*
 * Drives the filter list's QML views in a window and checks what a user would see: heights while a
 * group folds, opacity, header insets, and values changed by mouse drags and double taps. A test
 * loads a small QML page around a C++ model, finds items by name, acts through the model or the
 * mouse, and waits where a change takes several event loop turns. Results are read from the items,
 * from the shared store and from the edits that the models report.
 */
#include "TuCommon/DefaultsStore.h"
#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/FilterRowModel.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "support/QmlHarness.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace velisto {
namespace {

// The long filter list over a real store in a host page, as the editor
// screens will place it.
class FilterListUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        makeList();
    }
    // A fresh list (its panels belong to the one screen that shows them).
    void makeList() {
        // The old list goes before the new one is built; assigning over it would leave both alive
        // on the same store for a moment.
        list.reset();
        LongFilterListViewModel::Dependencies dependencies;
        dependencies.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update); };
        list = std::make_unique<LongFilterListViewModel>(FilterGroupStateService(defaults), dependencies);
        list->setStore(store);
    }
    void TearDown() override {
        // The harness goes first because the page from loadList holds the list as a bare QObject
        // pointer, which keeps nothing alive.
        QmlHarness::TearDown();
        list.reset();
    }
    QObject* loadList() {
        return load(R"(
import QtQuick
import Velisto.FilterControls
Rectangle {
    required property var listModel
    color: "#15171a"
    LongFilterListView { anchors.fill: parent; anchors.margins: 8; listModel: parent.listModel }
}
)",
                    {{"listModel", QVariant::fromValue(static_cast<QObject*>(list.get()))}});
    }
    // Reads the store and not the slider, so a test on this value shows that the edit travelled
    // through the models.
    double exposure() const {
        return store->config(EditorFilterTypes::exposure).value.sliderValue().currentValue;
    }

    DefaultsStore defaults{std::filesystem::path{}};
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    std::vector<SliderConfigUpdate> edits;
    std::unique_ptr<LongFilterListViewModel> list;
};

TEST_F(FilterListUi, TheListShowsItsGroupsAndPlaceholders) {
    ASSERT_TRUE(loadList());
    ASSERT_TRUE(findItem("Light"));
    ASSERT_TRUE(findItem("exposure-slider"));
    screenshot("long-list-open");

    // Closed, opened, switched off (dimmed, still editable).
    list->group(SliderGroup::colorSpaceTransform)->toggleOpen();
    list->group(SliderGroup::balance)->toggleOpen();
    waitForStill();
    screenshot("long-list-two-closed");
    // toggleOpen flips the state, so this second call reopens balance; only then can its dimmed
    // rows show in the last screenshot. tapTitle then changes the enabled flag in the store.
    list->group(SliderGroup::balance)->toggleOpen();
    list->group(SliderGroup::balance)->tapTitle();
    waitForStill();
    EXPECT_FALSE(store->isGroupEnabled(SliderGroup::balance));
    screenshot("long-list-balance-switched-off");
}

// Opening or closing a group folds it over a short while, not at once.
TEST_F(FilterListUi, OpeningAndClosingAGroupFoldsItsContent) {
    ASSERT_TRUE(loadList());
    QQuickItem* content = findItem("Light-content");
    QQuickItem* rows = findItem("Light-rows");
    // The layout rounds the content's height to whole points.
    const auto settled = [&] { return std::abs(content->height() - rows->height()) < 1; };
    // The 100 matters: before the first layout both heights can be 0, which would already count as
    // settled.
    ASSERT_TRUE(waitFor([&] { return content->height() > 100 && settled(); }));
    auto* group = list->group(SliderGroup::primaries);
    group->toggleOpen();
    // Read after the toggle but before any waiting: the height must still be the full one here.
    // Had it dropped to 0 in the call itself, the next wait would look for a height below -1 and
    // time out.
    const double full = content->height();
    ASSERT_TRUE(waitFor([&] { return content->height() < full - 1; }));
    // From a height of 300, say, a first lower reading of 290 passes here, while a jump straight
    // to 0 fails.
    EXPECT_GT(content->height(), 1) << "the first step of the fold is not the last";
    ASSERT_TRUE(waitFor([&] { return content->height() == 0; }));
    group->toggleOpen();
    ASSERT_TRUE(waitFor([&] { return content->height() > 1; }));
    EXPECT_LT(content->height(), rows->height() - 1) << "the first step of the unfolding is not the last";
    ASSERT_TRUE(waitFor([&] { return content->height() > 100 && settled(); }));
}

// A group outside the long list (the bottom tool bar's, the help's) takes
// its new height at once when it is opened or closed: only the list folds.
TEST_F(FilterListUi, AGroupOutsideTheListOpensAndClosesAtOnce) {
    ASSERT_TRUE(load(
        R"(
import QtQuick
import Velisto.FilterControls
Rectangle {
    required property var groupModel
    color: "#15171a"
    GroupedFilterSliderView { x: 8; y: 8; width: parent.width - 16; group: parent.groupModel }
}
)",
        {{"groupModel", QVariant::fromValue(static_cast<QObject*>(list->group(SliderGroup::primaries)))}}));
    QQuickItem* content = findItem("Light-content");
    QQuickItem* rows = findItem("Light-rows");
    ASSERT_TRUE(
        waitFor([&] { return content->height() > 100 && std::abs(content->height() - rows->height()) < 1; }));
    waitForStill();
    screenshot("group-on-glass");
    // Taken before the toggle, unlike in the folding test: here the height may already be 0 when
    // toggleOpen returns.
    const double full = content->height();
    auto* group = list->group(SliderGroup::primaries);
    group->toggleOpen();
    // waitFor stops at the first lower reading, and the check after it takes that same state: a
    // step between full and 0 would show up there as a height other than 0.
    ASSERT_TRUE(waitFor([&] { return content->height() < full - 1; }));
    EXPECT_EQ(content->height(), 0) << "no fold";
    group->toggleOpen();
    ASSERT_TRUE(waitFor([&] { return content->height() > 1; }));
    EXPECT_GT(content->height(), full - 1) << "the whole height at once";
}

// With reduce motion a group takes its new height at once and its rows fade in.
TEST_F(FilterListUi, WithReduceMotionAGroupFadesInsteadOfFolding) {
    ASSERT_TRUE(loadList());
    QQuickItem* group = findItem("Light");
    QQuickItem* content = findItem("Light-content");
    QQuickItem* rows = findItem("Light-rows");
    ASSERT_TRUE(waitFor([&] { return content->height() > 100; }));
    group->setProperty("reduceMotion", true);
    const double full = content->height();
    auto* model = list->group(SliderGroup::primaries);
    model->toggleOpen();
    ASSERT_TRUE(waitFor([&] { return content->height() < full - 1; }));
    EXPECT_EQ(content->height(), 0) << "no fold";
    // The rows must reach 0 while the group is closed, or the fade-in below would have no start to
    // rise from.
    ASSERT_TRUE(waitFor([&] { return rows->opacity() == 0; }));
    model->toggleOpen();
    ASSERT_TRUE(waitFor([&] { return content->height() > 1; }));
    EXPECT_GT(content->height(), full - 1) << "the whole height at once";
    // Checked in the moment the height is back: an opacity already at 1 would mean the rows had
    // appeared without a fade.
    EXPECT_LT(rows->opacity(), 1) << "the rows fade in";
    ASSERT_TRUE(waitFor([&] { return rows->opacity() == 1; }));
}

TEST_F(FilterListUi, TheEnvironmentOfAPlaceReachesItsGroups) {
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.TuCommon
import Velisto.FilterControls
Rectangle {
    required property var listModel
    color: "#15171a"
    FilterSliderEnvironment.headerElements: FilterSliderEnvironment.Title | FilterSliderEnvironment.Menu
                                            | FilterSliderEnvironment.Info
    FilterSliderEnvironment.showsOverflowMenu: false
    FilterSliderEnvironment.colorGradeRadius: 130
    LongFilterListView { anchors.fill: parent; listModel: parent.listModel }
}
)",
                     {{"listModel", QVariant::fromValue(static_cast<QObject*>(list.get()))}}));
    // The page sets the attached values on the Rectangle and not on the list view, so they have to
    // travel down to the groups' models.
    GroupedFilterSliderViewModel* light = list->group(SliderGroup::primaries);
    // showsInfo is false by default, so its turning true marks the arrival of the page's values;
    // the other two are read only after that.
    ASSERT_TRUE(waitFor([&] { return light->showsInfo(); }));
    EXPECT_FALSE(light->showsOverflowMenu());
    EXPECT_TRUE(light->showsTitle());
    // Where nothing is written, the defaults hold.
    GroupedFilterSliderViewModel other(SliderGroup::bloom, FilterPanelRegistry::shared());
    EXPECT_FALSE(other.showsInfo());
    EXPECT_TRUE(other.showsOverflowMenu());
    screenshot("environment-info-no-overflow");
}

// The header area's inset stays when the header row is hidden; without a
// header area the content reaches the container's edges. The container
// clips what reaches past it.
TEST_F(FilterListUi, AHiddenHeaderRowKeepsTheHeaderAreaInset) {
    const struct {
        bool padding;
        QPointF contentAt;
    } cases[] = {{true, {12, 4}}, {false, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.padding ? "with header padding" : "without");
        makeList();
        // headerElements is 0, no flag set, in both cases, so the header padding is the one
        // setting that differs between the two pages.
        ASSERT_TRUE(load(
            R"(
import QtQuick
import Velisto.TuCommon
import Velisto.FilterControls
Rectangle {
    required property var listModel
    required property bool padding
    readonly property int noElements: 0
    color: "#15171a"
    FilterSliderEnvironment.headerElements: noElements
    FilterSliderEnvironment.showsHeaderPadding: padding
    LongFilterListView { anchors.fill: parent; anchors.margins: 8; listModel: parent.listModel }
}
)",
            {{"listModel", QVariant::fromValue(static_cast<QObject*>(list.get()))}, {"padding", c.padding}}));
        QQuickItem* group = nullptr;
        QQuickItem* content = nullptr;
        // The items are looked up again on each poll, and the order of the conditions matters: the
        // height is read only once both pointers are set.
        ASSERT_TRUE(waitFor([&] {
            group = findItem("Light", false);
            content = findItem("Light-content", false);
            return group && content && !list->group(SliderGroup::primaries)->showsHeaderRow() &&
                   content->height() > 0;
        }));
        EXPECT_EQ(content->mapToItem(group, QPointF(0, 0)), c.contentAt);
        // The inset counts on both sides: 2 * 12 = 24 less width for the content. The height is
        // checked as at least 2 * 4 = 8 less, so more space above or below is allowed.
        EXPECT_EQ(group->width() - content->width(), 2 * c.contentAt.x());
        EXPECT_GE(group->height() - content->height(), 2 * c.contentAt.y());
        EXPECT_TRUE(group->clip());
        screenshot(c.padding ? "hidden-header-padded" : "hidden-header-unpadded");
    }
}

TEST_F(FilterListUi, ASliderRowIsDraggedAndDoubleTappedBackToItsDefault) {
    ASSERT_TRUE(loadList());
    list->group(SliderGroup::colorSpaceTransform)->toggleOpen();
    list->group(SliderGroup::balance)->toggleOpen();
    // Closing groups can shift the rows after them, so pointer positions are worked out only when
    // nothing moves any more.
    waitForStill();
    QQuickItem* slider = findItem("exposure-slider");
    ASSERT_TRUE(slider);
    QQuickItem* thumb = nullptr;
    for (QQuickItem* child : slider->childItems())
        if (child->objectName() == "editSliderThumb")
            thumb = child;
    ASSERT_TRUE(thumb);
    const QPointF centre(thumb->width() / 2, thumb->height() / 2);
    drag(thumb, centre, centre + QPointF(80, 0), 16);
    // A last report with isEditing false marks the end of the drag; the first one must be true, so
    // the gesture is bracketed.
    ASSERT_TRUE(waitFor([&] { return !edits.empty() && !edits.back().isEditing; }));
    EXPECT_GT(exposure(), 0.1);
    EXPECT_TRUE(edits.front().isEditing);
    waitForStill();
    screenshot("slider-dragged");

    // A touch on the track away from the thumb does not move the value.
    const double dragged = exposure();
    // The count is compared as well as the value, so a click that reports an edit without changing
    // anything fails too.
    const std::size_t reports = edits.size();
    click(slider, QPointF(8, slider->height() / 2));
    waitForStill();
    EXPECT_EQ(exposure(), dragged);
    EXPECT_EQ(edits.size(), reports);

    // A double tap on the thumb resets.
    const QPointF thumbCentre = thumb->mapToItem(slider, QPointF(thumb->width() / 2, thumb->height() / 2));
    // The thumb has moved with the drag, so its centre is mapped afresh, first into the slider and
    // then into the scene, whose points the window's mouse event takes.
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, slider->mapToScene(thumbCentre).toPoint());
    ASSERT_TRUE(waitFor([&] { return exposure() == 0; }));
    EXPECT_FALSE(edits.back().isEditing);
    waitForStill();
    screenshot("slider-double-tapped");
}

TEST_F(FilterListUi, ASliderRowWithColoursShowsTheirGradient) {
    SliderConfig stored{AdjustmentType::saturation};
    AdjustControlItemModel row;
    AdjustControlItemModel::Options options;
    options.sliderColors = {QColor("grey"), QColor("orange"), QColor("red")};
    options.isEnabled = false; // a switched-off filter's row: half opacity
    row.configure({[&] { return stored; }, [&](const SliderConfig& value) { stored = value; }}, options);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.FilterControls
Rectangle {
    required property var rowModel
    color: "#15171a"
    AdjustControlItemView { x: 20; y: 40; width: 350; model: parent.rowModel }
}
)",
                     {{"rowModel", QVariant::fromValue(static_cast<QObject*>(&row))}}));
    // The config is a plain saturation one; with sliderColors given, the row reports the "hsl"
    // type.
    EXPECT_EQ(row.sliderType(), "hsl");
    ASSERT_TRUE(findItem("saturation-slider"));
    waitForStill();
    screenshot("slider-row-colours-switched-off");
}

TEST_F(FilterListUi, ThePickerShowsItsDiscAndPicksTheColourUnderADrag) {
    SliderConfig stored{AdjustmentType::colorGradeShadowColor};
    stored.colorValue.reset();
    std::vector<bool> reports;
    AdjustControlItemModel row;
    AdjustControlItemModel::Options options;
    options.onEditingChanged = [&](bool isEditing) { reports.push_back(isEditing); };
    row.configure({[&] { return stored; }, [&](const SliderConfig& value) { stored = value; }}, options);
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.FilterControls
Rectangle {
    required property var rowModel
    color: "#15171a"
    AdjustControlItemView { anchors.centerIn: parent; model: parent.rowModel }
}
)",
                     {{"rowModel", QVariant::fromValue(static_cast<QObject*>(&row))}}));
    QQuickItem* wheel = findItem("pickerWheel");
    ASSERT_TRUE(wheel);
    waitForStill();
    EXPECT_FALSE(stored.colorValue); // shown white, nothing written
    screenshot("picker-white");
    const QPointF centre(wheel->width() / 2, wheel->height() / 2);
    // 0.4 of the width is four fifths of the radius: on a wheel 200 wide, 80 of the 100 from
    // centre to rim, to the right. That spot must give a strong red with little blue.
    drag(wheel, centre, centre + QPointF(wheel->width() * 0.4, 0), 8); // from the knob
    ASSERT_TRUE(stored.colorValue);
    EXPECT_GT(stored.colorValue->r, 0.9);
    EXPECT_LT(stored.colorValue->b, 0.4);
    ASSERT_FALSE(reports.empty());
    EXPECT_FALSE(reports.back());
    // True may be reported many times during the drag, but false exactly once and as the last one,
    // so the end is not reported twice.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), false), 1);
    waitForStill();
    screenshot("picker-dragged-red");
}

} // namespace
} // namespace velisto
