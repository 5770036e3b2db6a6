/*
 * Checks how the set of open panels is turned into one stored text and back. Loading has to tell
 * three situations apart: nothing usable stored, which opens every panel, a list of names, and a
 * lone comma, which means that all are closed. The last test passes the state through a file with
 * a new store and service at each stage.
 */
#include "CoreFolder/Editor/FilterGroupStateService.h"

#include "GradingTools/Values/SliderGroup.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/DefaultsStore.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Groups = std::set<std::string>;

TEST(FilterGroupStateService, LoadsTheStoredTextByItsRules) {
    const Groups all = FilterGroupStateService::allOpen().openGroups;
    struct Case {
        std::optional<std::string> stored;
        Groups expected;
    };
    // Text is split at commas and empty pieces are dropped, so ",Balance,,Light," yields two
    // names. An empty text counts as nothing stored, while "," is a list without names.
    const std::vector<Case> cases{
        {std::nullopt, all},
        {"", all},
        {",", {}},
        {"Balance,Light", {"Balance", "Light"}},
        {",Balance,,Light,", {"Balance", "Light"}},
        {" Balance", {" Balance"}}, // not trimmed: matches no panel
        {"Nope", {"Nope"}},         // kept, written back on the next save
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<missing>"));
        // A store for each case, so that text set by an earlier one cannot show up in the next.
        DefaultsStore defaults{std::filesystem::path{}};
        if (c.stored)
            defaults.set("filter_group_states", *c.stored);
        const FilterGroupState state = FilterGroupStateService(defaults).load();
        EXPECT_EQ(state.openGroups, c.expected);
        EXPECT_TRUE(state.selectedColorGradeIds.empty());
    }
    DefaultsStore wrongType{std::filesystem::path{}};
    // A number under the key is treated like a missing text and does not fail the load.
    wrongType.set("filter_group_states", 3);
    EXPECT_EQ(FilterGroupStateService(wrongType).load().openGroups, all);
}

TEST(FilterGroupStateService, FirstLaunchOpensEveryPanelByItsRawValue) {
    DefaultsStore defaults{std::filesystem::path{}};
    const FilterGroupState state = FilterGroupStateService(defaults).load();
    EXPECT_EQ(state.openGroups.size(), defaultOrder().size());
    // The histogram feed looks for the curves panel by its raw value.
    EXPECT_TRUE(state.openGroups.contains(kResolveCurvesGroup));
    EXPECT_TRUE(state.openGroups.contains(kColorShiftGroup));
    EXPECT_TRUE(state.openGroups.contains("Light"));
    EXPECT_FALSE(state.openGroups.contains("Curves")); // the title, not the raw value
}

TEST(FilterGroupStateService, ASavedStateIsReadBackByANewServiceAndClosingAllIsRemembered) {
    const auto file = test::makeTempDir("group-state") / "defaults.json";
    {
        // The inner blocks end each store before the next one opens the file, so what is read back
        // comes from the file and not from memory.
        DefaultsStore defaults{file};
        FilterGroupStateService service(defaults);
        FilterGroupState state = service.load();
        state.openGroups = {"Balance", "Grain"};
        state.selectedColorGradeIds = {"wheel"};
        service.save(state);
    }
    {
        DefaultsStore defaults{file};
        FilterGroupStateService service(defaults);
        const FilterGroupState state = service.load();
        EXPECT_EQ(state.openGroups, (Groups{"Balance", "Grain"}));
        EXPECT_TRUE(state.selectedColorGradeIds.empty()); // never stored
        service.save(FilterGroupState{});
    }
    DefaultsStore defaults{file};
    // Closing everything is written as a comma because an empty text would load as all panels
    // open.
    EXPECT_EQ(defaults.value<std::string>("filter_group_states"), ",");
    EXPECT_TRUE(FilterGroupStateService(defaults).load().openGroups.empty());
}

} // namespace
} // namespace velisto
