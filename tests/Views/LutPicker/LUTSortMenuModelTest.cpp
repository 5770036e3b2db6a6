/*
 * Drives the sort menu over a real filter store, following a choice from the offered options to
 * the stored LUT record and the reported action. The fixture connects the menu to the store
 * through the LUT group's bindings and collects the actions it emits. Folder flags are written
 * through the store, and the menu must be refreshed afterwards before its options are read.
 */
#include "Views/LutPicker/LUTSortMenuModel.h"

#include "GradingTools/Store/EditorFilters.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// The sort menu as the LUT group's header holds it, over a real filter store.
class LUTSortMenuModelTest : public ::testing::Test {
protected:
    LUTSortMenuModelTest() {
        FilterPanelContext context;
        context.group = SliderGroup::luts;
        context.toggles = EditorFilters::bindings(SliderGroup::luts, store);
        // Collects the emitted actions, so a test can tell a choice that was reported from one
        // that was ignored.
        context.onAction = [this](const HeaderGroupAction& action) { actions.push_back(action); };
        menu.setContext(context);
    }
    payload::Luts record() const { return store->config(EditorFilterTypes::luts).value.lutsValue(); }
    // Reads the current config, changes two flags and writes it back whole, so the sort option
    // already stored survives. That is what lets a test change folders after making a choice.
    void writeFlags(bool userUploaded, bool dated) {
        const FilterBinding binding = EditorFilters::binding(EditorFilterTypes::luts, store);
        FilterSliderConfig config = binding.get();
        payload::Luts luts = config.value.lutsValue();
        luts.currentFolderIsUserUploaded = userUploaded;
        luts.currentFolderHasDates = dated;
        config.value = luts;
        binding.set(config);
        menu.refresh();
    }
    // Puts the ids in menu order and marks a checked one with a star, as in "A-Z*", so one
    // comparison covers order, presence and check mark.
    QStringList offered() const {
        QStringList ids;
        for (const QVariant& option : menu.options())
            ids << option.toMap()["id"].toString() + (option.toMap()["checked"].toBool() ? "*" : "");
        return ids;
    }

    // Declared before `menu`, as is `actions`, so both still exist while the menu is being
    // destroyed.
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    std::vector<HeaderGroupAction> actions;
    LUTSortMenuModel menu{nullptr};
};

TEST_F(LUTSortMenuModelTest, OffersTheFolderOrdersAndWritesOnlyTheSortOption) {
    EXPECT_EQ(offered(), (QStringList{"A-Z*", "Z-A"}));
    writeFlags(true, true);
    EXPECT_EQ(offered(), (QStringList{"A-Z*", "Z-A", "Newest First", "Oldest First"}));

    menu.choose("Newest First");
    EXPECT_EQ(record().sortOption, LUTSortOption::dateNewest);
    EXPECT_TRUE(record().currentFolderIsUserUploaded && record().currentFolderHasDates);
    ASSERT_EQ(actions.size(), 1u);
    const auto* update = std::get_if<HeaderGroupAction::ConfigUpdate>(&actions[0].action);
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->update.isEditing);
    EXPECT_EQ(offered(), (QStringList{"A-Z", "Z-A", "Newest First*", "Oldest First"}));

    // A folder without dates: the stored date order stays, unchecked.
    writeFlags(true, false);
    EXPECT_EQ(offered(), (QStringList{"A-Z", "Z-A"}));
    EXPECT_EQ(record().sortOption, LUTSortOption::dateNewest);
    menu.choose("nonsense");
    // An unknown id emits nothing, so the count stays at the one action from the earlier choice.
    EXPECT_EQ(actions.size(), 1u);
}

} // namespace
} // namespace velisto
