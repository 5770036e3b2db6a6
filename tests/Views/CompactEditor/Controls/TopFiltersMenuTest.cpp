/*
 * Checks the top menu in two parts: the pure function that picks the row of entries, and the model
 * that acts on taps. The model works on a tips store and a split-mask configuration handed to it
 * by pointer, and the tests read the results back from those two, from the application settings
 * and from the model's signals.
 */
#include "Views/CompactEditor/Controls/TopFiltersMenuModel.h"

#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "Platform/UI/TipsStore.h"
#include "TuCommon/AppSettings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velisto {
namespace {

using E = TopMenuEntry;
using L = EditorLayout;
using M = EditorMediaType;
constexpr E S = E::separator;

TEST(TopFiltersMenu, TheRowByLayoutMediumAndMaskFlag) {
    struct Case {
        L layout;
        M media;
        bool hideMask;
        std::vector<E> row;
    };
    // Across these rows the full-screen video entry comes only with video and smart crop only with
    // a photo. Hiding masks removes the switch together with its separator, so two separators
    // never meet.
    const Case cases[] = {
        {L::Fullscreen, M::photo, false, {E::undoMenu, S, E::fullscreenSwitch}},
        {L::Fullscreen, M::video, false, {E::undoMenu, S, E::fullscreenSwitch, S, E::fullScreenVideo}},
        {L::Regular,
         M::photo,
         false,
         {E::undoMenu, S, E::filtersSwitch, S, E::masksSwitch, S, E::split, S, E::crop, S, E::smartCrop, S,
          E::fullscreenSwitch, S, E::exportLUT, S, E::saveMenu}},
        {L::Filters,
         M::video,
         false,
         {E::undoMenu, S, E::filtersSwitch, S, E::masksSwitch, S, E::split, S, E::crop, S,
          E::fullscreenSwitch}},
        {L::Masks,
         M::photo,
         true,
         {E::undoMenu, S, E::filtersSwitch, S, E::split, S, E::crop, S, E::smartCrop, S,
          E::fullscreenSwitch}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(topMenuEntries(c.layout, c.media, c.hideMask), c.row) << int(c.layout) << int(c.media);
}

class TopFiltersMenuModelTest : public ::testing::Test {
protected:
    // VELISTO_HOME must be set before the fixture is built, since a path can't be made from a null
    // pointer.
    std::filesystem::path tipsFile = std::filesystem::path(std::getenv("VELISTO_HOME")) / "menu-tips.json";
    TipsStore tips{tipsFile};
    SplitMaskConfigModel split;
    // Declared last, so it is destroyed before the store and the configuration it points to.
    TopFiltersMenuModel menu;
    void SetUp() override {
        menu.setTips(&tips);
        menu.setSplitMaskConfig(&split);
    }
};

TEST_F(TopFiltersMenuModelTest, HorizontalSplitWritesFourTimesAndReportsNothing) {
    // Each starting value differs from the one the menu will write, so every write shows as a
    // change. The spies come afterwards and don't count this preparation.
    split.setEnabled(false);
    split.setPosition(0.2);
    AppSettings::splitMaskOrientationIsVertical().setValue(true);
    QSignalSpy actions(&menu, &TopFiltersMenuModel::action);
    QSignalSpy writes(&split, &SplitMaskConfigModel::configChanged);

    menu.chooseSplitOrientation(false);
    EXPECT_EQ(split.orientation(), SplitMaskConfigModel::Orientation::Horizontal);
    EXPECT_FALSE(AppSettings::splitMaskOrientationIsVertical().value());
    EXPECT_DOUBLE_EQ(split.position(), 0.5);
    EXPECT_TRUE(split.enabled());
    EXPECT_EQ(writes.count(), 3); // orientation, position, enabled; the fourth write is the setting
    // The menu carries out the choice itself, so no action is passed on.
    EXPECT_EQ(actions.count(), 0);
}

TEST_F(TopFiltersMenuModelTest, ResetRenewsTheMenuAndTapsDonateTheTipEvents) {
    QSignalSpy renewed(&menu, &TopFiltersMenuModel::historyMenuActionChanged);
    const QString before = menu.historyMenuAction();
    menu.trigger(TopFiltersMenuModel::Undo);
    // Undo leaves the identifier alone; only Reset replaces it, with a single change signal.
    EXPECT_EQ(menu.historyMenuAction(), before);
    menu.trigger(TopFiltersMenuModel::Reset);
    EXPECT_NE(menu.historyMenuAction(), before);
    EXPECT_EQ(renewed.count(), 1);

    menu.trigger(TopFiltersMenuModel::ToggleSplitMask);
    menu.trigger(TopFiltersMenuModel::SaveAsPreset);
    EXPECT_EQ(tips.donationCount("splitMaskTapped"), 1);
    EXPECT_EQ(tips.donationCount("ExportAsLUTTip"), 1);
}

} // namespace
} // namespace velisto
