#include "Views/Masks/MaskMenuViewModel.h"
#include "TuCommon/AppSettings.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// The qualifier branch: adding a qualifier presents its editor; editing
// follows the matte setting; dismissing clears the three ids.
TEST(MaskMenuViewModel, QualifierEditorBranch) {
    MaskRendererRegistry registry;
    MaskLayersRender stack{registry};
    MaskMenuViewModel menu(stack, true);
    std::vector<std::vector<MaskMenuActionType>> sent;
    std::vector<bool> editing;
    menu.onActions = [&](const std::vector<MaskMenuActionType>& a) {
        sent.push_back(a);
        stack.handleActions(a);
    };
    menu.onQualifierEditing = [&](bool e) { editing.push_back(e); };
    EXPECT_EQ(menu.qualifierEditor(), nullptr);

    menu.triggerAddAction(6); // "HSL Qualifier"
    ASSERT_EQ(sent.size(), 1u);
    const std::string id = stack.maskLayers().back().masks[0].id;
    ASSERT_TRUE(menu.qualifierEditor());

    AppSettings::qualifierShowsMatteWhileEditing().setValue(true);
    emit menu.qualifierEditor()->editingChanged(true);
    EXPECT_EQ(stack.qualifierEditingMaskID(), id);
    AppSettings::qualifierShowsMatteWhileEditing().setValue(false);
    emit menu.qualifierEditor()->editingChanged(true);
    EXPECT_EQ(stack.qualifierEditingMaskID(), std::nullopt) << "the matte setting is off";
    EXPECT_EQ(editing, (std::vector<bool>{true, true})) << "reported either way";
    AppSettings::qualifierShowsMatteWhileEditing().setValue(true);

    stack.setPickingQualifierMaskID(id);
    emit menu.qualifierEditor()->dismissRequested();
    EXPECT_EQ(stack.presentedLuminanceRangeMaskID(), std::nullopt);
    EXPECT_EQ(stack.pickingQualifierMaskID(), std::nullopt);
    EXPECT_EQ(stack.qualifierEditingMaskID(), std::nullopt);
    EXPECT_EQ(menu.qualifierEditor(), nullptr);
    EXPECT_EQ(stack.selectedMaskID(), id) << "the list comes back with its row selected";
}

TEST(MaskMenuViewModel, RowTapsAndItems) {
    MaskRendererRegistry registry;
    MaskLayersRender stack{registry};
    MaskMenuViewModel menu(stack, false);
    std::vector<std::optional<std::string>> selected;
    int batches = 0;
    menu.onSelect = [&](std::optional<std::string> id) { selected.push_back(id); };
    menu.onActions = [&](const std::vector<MaskMenuActionType>& a) {
        ++batches;
        stack.handleActions(a);
    };
    EXPECT_EQ(menu.rowCount(), 1) << "an empty stack: the base row only";
    menu.triggerAddAction(2); // "Linear Mask"
    ASSERT_EQ(menu.rowCount(), 2);
    menu.tapRow(1);
    EXPECT_EQ(stack.selectedMaskID(), std::nullopt);
    EXPECT_EQ(selected.back(), std::nullopt);
    menu.tapRow(0);
    ASSERT_TRUE(stack.selectedMaskID());
    // The selected single row: its menu's "Delete" (the last item).
    const int deleteAt = static_cast<int>(menu.rows()[0].menu.size()) - 1;
    menu.triggerMenuItem(0, {deleteAt});
    EXPECT_EQ(batches, 2);
    EXPECT_TRUE(stack.maskLayers().empty());
}

} // namespace
} // namespace velisto
