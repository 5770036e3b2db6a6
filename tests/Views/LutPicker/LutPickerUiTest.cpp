/*
 * Clicks through the LUT picker's QML inside the long filter list, checking both the record in the
 * filter store and what the items show. openPicker() builds the list model, loads the scene, opens
 * the LUT group and scrolls to it; record() then reads the stack and sort order back. Animations
 * are sampled through moveOffset, slideOffset and opacity right after the action that starts them,
 * and then awaited until they rest. Tests call reloadStore() before openPicker().
 */
#include "Platform/UI/TipsStore.h"
#include "Services/Luts/Views/LutViewsTestSupport.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "Views/LutPicker/LUTSelectionPanelModel.h"
#include "Views/LutPicker/LutPickerPanels.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace velisto::test {
namespace {

// The LUT picker where the editor shows it: the LUT group of the long
// filter list, over a real filter store, library and app store.
class LutPickerUi : public LutViewsTest {
protected:
    void SetUp() override {
        LutViewsTest::SetUp();
        tips = std::make_unique<TipsStore>(makeTempDir("tips") / "tips.json");
        registerFilterControlsPanels(registry);
        // The panels get plain pointers to the store and the tips, so both have to exist before
        // registration.
        registerLutPickerPanels(registry, {.store = store.get(), .tips = tips.get(), .isPad = false});
    }
    void TearDown() override {
        // The base goes down first here: the scene was handed a raw pointer to `list`, so the list
        // has to outlive it. The tips follow, since the panels made for the list were given a
        // pointer to them.
        LutViewsTest::TearDown();
        list.reset();
        tips.reset();
    }

    // Opens the LUT group of the list, scrolled to the top.
    LUTSelectionPanelModel* openPicker() {
        // Returns null when the scene fails to load, the picker does not appear or its model has
        // another type. Callers assert on the result before using it.
        LongFilterListViewModel::Dependencies dependencies;
        // Keeps just the editing flag of each update. The values themselves are checked through
        // record().
        dependencies.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update.isEditing); };
        dependencies.registry = &registry;
        dependencies.dispatcher = &mainDispatcher();
        dependencies.lutConfig = [this] {
            return LutRenderConfig{caches.details.get(), photo, ColorSpaceType::rec709};
        };
        list = std::make_unique<LongFilterListViewModel>(FilterGroupStateService(defaults), dependencies);
        list->setStore(filters);
        // The model is cast to QObject* because QVariant::fromValue stores the static type it is
        // given, and the QML side takes it as a plain object.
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
        // Toggling a group that is already open would close it, so the state is checked first.
        if (!list->group(SliderGroup::luts)->isOpen())
            list->group(SliderGroup::luts)->toggleOpen();
        QQuickItem* view = nullptr;
        // The panel is created some time after the group opens. Passing false makes this a lookup
        // that may come back null, which the wait polls.
        if (!waitFor([&] { return (view = findItem("LUTSelectionFilterSlider", false)) != nullptr; }))
            return nullptr;
        QQuickItem* flick = findItem("longFilterList");
        QQuickItem* group = findItem(QString::fromUtf8(rawValue(SliderGroup::luts)));
        waitForFrame(); // laid out; its busy spinner never lets the scene be still
        // Measured in the Flickable's content item, its first child, so the result does not depend
        // on the current scroll position. A group at 300 gives a contentY of 292, and one at 5
        // gives 0 rather than a negative offset.
        const double top = group->mapToItem(flick->childItems().front(), QPointF(0, 0)).y();
        flick->setProperty("contentY", std::max(0.0, top - 8));
        waitForFrame();
        return qobject_cast<LUTSelectionPanelModel*>(view->property("panelModel").value<QObject*>());
    }
    // Read afresh on each call, so a wait that polls it sees the current stack.
    payload::Luts record() const { return filters->config(EditorFilterTypes::luts).value.lutsValue(); }
    // Opens a chip's menu and picks one of its entries.
    void chooseFromChip(int index, const QString& entry) {
        // A chip is tapped once the stack has come to rest.
        QQuickItem* section = findItem("lutStackSection");
        // Both conditions are needed: with reduce motion the offset is 0 from the start, and the
        // opacity alone tells that the stack has settled.
        ASSERT_TRUE(waitFor([&] {
            return section->property("moveOffset").toDouble() == 0 &&
                   section->childItems().front()->opacity() == 1;
        }));
        // The index is the chip's place in the stack: for index 0 this clicks lutChipMenu_0Label,
        // and the Edit entry is then menuItem_lutChipEdit_0.
        click(QString("lutChipMenu_%1Label").arg(index));
        QQuickItem* item = nullptr;
        ASSERT_TRUE(waitFor([&] {
            return (item = findItem(QString("menuItem_%1_%2").arg(entry).arg(index), false)) &&
                   item->isVisible();
        }));
        // A visible entry may still be moving while the menu opens, and a click aimed at its old
        // place could miss.
        waitForStill();
        click(item);
    }

    std::unique_ptr<TipsStore> tips;
    FilterPanelRegistry registry;
    // Shared with the list model, so what the picker writes is what record() reads.
    std::shared_ptr<EditorFilters> filters = std::make_shared<EditorFilters>();
    std::shared_ptr<const PixelBuffer> photo = samplePhoto(240, 160);
    std::unique_ptr<LongFilterListViewModel> list;
    std::vector<bool> edits;
};

TEST_F(LutPickerUi, TwoStackedLutsTheIntensitySliderAndRemoval) {
    addLut("Amber", true);
    addLut("Blue");
    ASSERT_TRUE(reloadStore());
    LUTSelectionPanelModel* panel = openPicker();
    ASSERT_TRUE(panel);
    // The second cell is awaited, which shows that both LUTs have been listed.
    ASSERT_TRUE(waitFor([&] { return findItem("lutCell_1", false) != nullptr; }));
    EXPECT_EQ(findItem("lutFolderTitle")->property("text").toString(), panel->folderTitle());
    waitForFrame();
    screenshot("01-user-folder");

    // Another folder through the folder menu, then back.
    const auto chooseFolder = [&](const std::string& id) {
        click("lutFolderMenuLabel");
        QQuickItem* item = nullptr;
        ASSERT_TRUE(waitFor([&] {
            return (item = findItem(QString::fromStdString("menuItem_" + id), false)) && item->isVisible();
        }));
        settle(200); // Fixed: a busy spinner keeps frames coming, so none tells that the menu is open.
        click(item);
        // The menu holds the presses until it has gone, as a user sees it go.
        ASSERT_TRUE(waitFor([&] { return !findObject("lutFolderMenuPopup")->property("visible").toBool(); }));
    };
    chooseFolder(kFavoriteLutsFolderID);
    // No LUT was marked as a favourite, so this folder shows the placeholder.
    ASSERT_TRUE(waitFor([&] { return findItem("importedLutsPlaceholder")->isVisible(); }));
    chooseFolder(kUserLutsFolderID);
    // The strip's visibility is checked too, because a cell can be found by name while the strip
    // around it is hidden.
    ASSERT_TRUE(waitFor([&] { return findItem("lutCell_1", false) && findItem("lutStrip")->isVisible(); }));

    // Stacking is on by default: two taps, two LUTs.
    click("lutCell_0");
    // The second tap waits for the first LUT to arrive. Stacked LUTs take the order in which their
    // loads finish, so quick taps could give Blue, Amber.
    ASSERT_TRUE(waitFor([&] { return record().luts.size() == 1; }));
    click("lutCell_1");
    ASSERT_TRUE(waitFor([&] { return record().luts.size() == 2; }));
    EXPECT_EQ(record().luts[0].lut.displayName(), "Amber");
    EXPECT_EQ(record().luts[1].lut.displayName(), "Blue");
    ASSERT_TRUE(waitFor([&] { return findItem("lutChip_1", false) != nullptr; }));

    chooseFromChip(0, "lutChipEdit");
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitFor([&] { return (row = findItem("lutIntensity", false)) && row->isVisible(); }));
    EXPECT_TRUE(findItem("lutChipEditing_0")->isVisible());
    // Lower the first LUT to half.
    auto* intensity = qobject_cast<AdjustControlItemModel*>(panel->intensityRow());
    ASSERT_TRUE(intensity);
    // The three calls a drag makes, in its order: editing starts, the value changes, editing ends.
    intensity->editingChanged(true);
    intensity->userChangedValue(0.5);
    intensity->editingChanged(false);
    // Comparing exactly is fine because 0.5 has an exact binary form.
    ASSERT_TRUE(waitFor([&] { return record().luts[0].intensity.currentValue == 0.5; }));
    EXPECT_DOUBLE_EQ(record().luts[1].intensity.currentValue, 1.0);
    // The chip's picture takes its opacity from the intensity, so 0.5 on the slider shows as 0.5
    // here.
    ASSERT_TRUE(waitFor(
        [&] { return std::abs(findItem("lutChip_0")->childItems().front()->opacity() - 0.5) < 1e-6; }));
    // Let the thumbnails render before the picture.
    waitFor([&] {
        // The result of this wait is ignored: a thumbnail that is late spoils the picture but does
        // not fail the test.
        const auto cells = panel->stack();
        for (const QVariant& chip : cells)
            if (auto* cell = qobject_cast<LutImageViewViewModel*>(chip.toMap()["cell"].value<QObject*>());
                !cell || !cell->lutImage())
                return false;
        return true;
    });
    // The intensity row has to finish rising before the picture is taken.
    ASSERT_TRUE(
        waitFor([&] { return findItem("lutIntensityReveal")->property("moveOffset").toDouble() == 0; }));
    waitForFrame();
    screenshot("02-two-stacked-intensity-open");

    // A tap on the edited chip finishes; then its menu removes it.
    click("lutChipEditing_0");
    ASSERT_TRUE(waitFor([&] { return !findItem("lutChipEditing_0")->isVisible(); }));
    EXPECT_TRUE(panel->editingLutId().isEmpty());
    chooseFromChip(0, "lutChipRemove");
    ASSERT_TRUE(waitFor([&] { return record().luts.size() == 1; }));
    EXPECT_EQ(record().luts[0].lut.displayName(), "Blue");
    // The row may be destroyed or merely hidden once editing is over, and either counts as closed.
    ASSERT_TRUE(
        waitFor([&] { return !findItem("lutIntensity", false) || !findItem("lutIntensity")->isVisible(); }));
    waitForFrame();
    screenshot("03-one-left");
    EXPECT_FALSE(edits.empty());
}

// A new order slides the cells to their new places instead of swapping them.
TEST_F(LutPickerUi, ANewSortOrderSlidesTheCellsToTheirPlaces) {
    addLut("Amber");
    addLut("Blue");
    ASSERT_TRUE(reloadStore());
    ASSERT_TRUE(openPicker());
    ASSERT_TRUE(waitFor([&] { return findItem("lutCell_1", false) != nullptr; }));
    click("lutSortMenuLabel");
    QQuickItem* item = nullptr;
    ASSERT_TRUE(waitFor([&] { return (item = findItem("menuItem_Z-A", false)) && item->isVisible(); }));
    waitForStill();
    click(item);
    // Checked without a wait: the click has to change the record at once, and the slide is already
    // running.
    ASSERT_EQ(record().sortOption, LUTSortOption::alphabeticalDesc);
    // Cells are named by place, not by LUT, so lutCell_0 is now Blue.
    QQuickItem* first = findItem("lutCell_0");
    // The offset is the distance from the new place, shrinking to 0. Blue moves from second to
    // first and starts positive; Amber goes the other way and starts negative. It is read right
    // away, before the slide runs out.
    EXPECT_GT(first->property("slideOffset").toDouble(), 1) << "Blue sets off from the second place";
    EXPECT_LT(findItem("lutCell_1")->property("slideOffset").toDouble(), -1) << "Amber from the first";
    screenshot("05-sort-sliding");
    ASSERT_TRUE(waitFor([&] {
        return first->property("slideOffset").toDouble() == 0 &&
               findItem("lutCell_1")->property("slideOffset").toDouble() == 0;
    }));

    // With reduce motion the cells fade in at their new places.
    findItem("LUTSelectionFilterSlider")->setProperty("reduceMotion", true);
    click("lutSortMenuLabel");
    ASSERT_TRUE(waitFor([&] { return (item = findItem("menuItem_A-Z", false)) && item->isVisible(); }));
    waitForStill();
    click(item);
    ASSERT_EQ(record().sortOption, LUTSortOption::alphabeticalAsc);
    // Looked up again, since the new order may put another item in first place.
    first = findItem("lutCell_0");
    // An offset of 0 with an opacity below 1 tells a fade from a slide.
    EXPECT_EQ(first->property("slideOffset").toDouble(), 0);
    EXPECT_LT(first->opacity(), 1);
    ASSERT_TRUE(waitFor([&] { return first->opacity() == 1; }));
}

// The stack, a new chip and the intensity row come in from the bottom edge
// and fade, and go the same way; with reduce motion they only fade.
TEST_F(LutPickerUi, TheStackItsChipsAndTheIntensityRowMoveInFromTheBottom) {
    addLut("Amber");
    addLut("Blue");
    ASSERT_TRUE(reloadStore());
    ASSERT_TRUE(openPicker());
    ASSERT_TRUE(waitFor([&] { return findItem("lutCell_1", false) != nullptr; }));
    QQuickItem* picker = findItem("LUTSelectionFilterSlider");
    QQuickItem* section = findItem("lutStackSection", false);
    ASSERT_TRUE(section);
    // With no LUT applied the section exists but is hidden, so showing it later is an entrance.
    EXPECT_FALSE(section->isVisible());

    // What moves, when it should be moving (offset, opacity).
    const auto midway = [&](QQuickItem* item, QQuickItem* faded) {
        // The item that moves and the one that fades can differ: the section and the intensity row
        // fade their first child, while a chip fades itself.
        return std::pair{item->property("moveOffset").toDouble(), faded->opacity()};
    };
    struct Case {
        bool reduceMotion;
    };
    // Both passes run in the same scene. Each ends with an empty stack and a hidden section, so
    // the second starts where the first did.
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.reduceMotion ? "reduce motion" : "motion");
        picker->setProperty("reduceMotion", c.reduceMotion);
        click("lutCell_0");
        ASSERT_TRUE(waitFor([&] { return record().luts.size() == 1 && section->isVisible(); }));
        // Sampled as soon as the section is visible; a later reading could find the animation
        // finished.
        auto [offset, opacity] = midway(section, section->childItems().front());
        if (c.reduceMotion) {
            EXPECT_EQ(offset, 0) << "no move";
        } else {
            EXPECT_GT(offset, 1) << "the stack rises from below";
        }
        EXPECT_LT(opacity, 1);
        if (!c.reduceMotion) {
            // Lets the stack become visible enough for the picture. The result is not asserted, as
            // nothing else depends on it.
            waitFor([&] { return section->childItems().front()->opacity() > 0.4; });
            screenshot("06-stack-rising");
        }
        ASSERT_TRUE(waitFor([&] {
            return section->property("moveOffset").toDouble() == 0 &&
                   section->childItems().front()->opacity() == 1;
        }));

        click("lutCell_1");
        QQuickItem* chip = nullptr;
        ASSERT_TRUE(waitFor([&] { return (chip = findItem("lutChip_1", false)) != nullptr; }));
        std::tie(offset, opacity) = midway(chip, chip);
        if (c.reduceMotion) {
            EXPECT_EQ(offset, 0);
        } else {
            EXPECT_GT(offset, 1) << "the new chip rises from the strip's bottom";
        }
        if (c.reduceMotion) {
            EXPECT_LT(opacity, 1);
        }
        // Adding a chip must not restart the entrance of its neighbour.
        EXPECT_EQ(findItem("lutChip_0")->property("moveOffset").toDouble(), 0)
            << "the chip already there stays";
        ASSERT_TRUE(
            waitFor([&] { return chip->property("moveOffset").toDouble() == 0 && chip->opacity() == 1; }));

        QQuickItem* row = findItem("lutIntensityReveal", false);
        ASSERT_TRUE(row);
        chooseFromChip(0, "lutChipEdit");
        ASSERT_TRUE(waitFor([&] { return row->isVisible(); }));
        std::tie(offset, opacity) = midway(row, row->childItems().front());
        if (c.reduceMotion) {
            EXPECT_EQ(offset, 0);
        } else {
            EXPECT_GT(offset, 1) << "the intensity row rises too";
        }
        EXPECT_LT(opacity, 1);
        ASSERT_TRUE(waitFor([&] { return row->childItems().front()->opacity() == 1; }));

        // Both go: finishing the edit, then removing both LUTs. While going they are still there.
        click("lutChipEditing_0");
        // Waits for the fade to begin, so that the visibility check below is made during the exit
        // and not before it.
        ASSERT_TRUE(
            waitFor([&] { return findItem("lutIntensityReveal")->childItems().front()->opacity() < 1; }));
        EXPECT_TRUE(row->isVisible()) << "the row fades out instead of vanishing";
        ASSERT_TRUE(waitFor([&] { return !row->isVisible(); }));
        // The second chip goes first, which leaves the other one at index 0 for the next call.
        chooseFromChip(1, "lutChipRemove");
        ASSERT_TRUE(waitFor([&] { return record().luts.size() == 1; }));
        chooseFromChip(0, "lutChipRemove");
        ASSERT_TRUE(waitFor([&] { return record().luts.empty(); }));
        // The record is already empty here, so the section is on screen just for its exit.
        EXPECT_TRUE(section->isVisible()) << "the stack sinks and fades instead of vanishing";
        if (!c.reduceMotion) {
            // The wait ends when the section has moved or when it has vanished, and the check
            // after it tells which. Waiting for movement alone would turn an abrupt exit into a
            // timeout.
            EXPECT_TRUE(waitFor(
                [&] { return section->property("moveOffset").toDouble() > 1 || !section->isVisible(); }));
            EXPECT_TRUE(section->isVisible());
        }
        ASSERT_TRUE(waitFor([&] { return !section->isVisible(); }));
    }
}

// No LUT is added, so the user folder opens empty.
TEST_F(LutPickerUi, AnEmptyFolderShowsThePlaceholderAndTheSortMenuOffersTwo) {
    ASSERT_TRUE(reloadStore());
    ASSERT_TRUE(openPicker());
    ASSERT_TRUE(waitFor([&] { return findItem("importedLutsPlaceholder")->isVisible(); }));
    EXPECT_FALSE(findItem("lutMenu")->isVisible()) << "no LUT menu for an empty folder";
    click("lutSortMenuLabel");
    QQuickItem* heading = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (heading = findItem("menuItem_sortHeading", false)) && heading->isVisible(); }));
    // Looked up once the heading is visible, so an entry that is not found was left out rather
    // than still being made.
    EXPECT_TRUE(findItem("menuItem_A-Z", false));
    EXPECT_FALSE(findItem("menuItem_Newest First", false));
    waitForFrame();
    screenshot("04-empty-folder-sort-menu");
}

} // namespace
} // namespace velisto::test
