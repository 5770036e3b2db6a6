/*
 * Checks how the LUTs named in a saved edit are matched to LUTs on this device, and how a saved
 * edit is then written to an editor store or a classic filter set. The first tests call the
 * matching functions on plain in-memory lists. The later ones drive an applier through a fake
 * library and a hand-run dispatcher, so a test decides when a load ends and when its follow-up
 * work runs. The usual sequence is apply, finish a load, run the main thread, then look at the
 * store.
 */
#include "Presets/SavedEdit/SavedEditApply.h"

#include "StoreSupport.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

// Fills the record by position, so reordering the fields of LUTValue means reordering these
// arguments too.
LUTValue lut(const char* path, LUTType type = LUTType::cube, double intensity = 1.0) {
    return LUTValue{path, std::nullopt, type, false, std::nullopt, intensity};
}

// Comparing plain path strings lets one assertion check the number, the choice and the order of
// the results.
std::vector<std::string> paths(const std::vector<LUTValue>& luts) {
    std::vector<std::string> result;
    for (const auto& value : luts) {
        result.push_back(value.path.string());
    }
    return result;
}

TEST(SavedLutResolution, MatchesByFileNameWithTheTypesExtension) {
    const std::vector<LUTValue> library = {lut("/lib/A/Teal.cube"),
                                           lut("/lib/B/Teal.png", LUTType::haldclut)};
    // The saved folder /old is not in the library, so the name decides. The extension's case does
    // not matter, because the one that belongs to the type is used.
    EXPECT_EQ(paths(resolveSavedLuts(std::vector{lut("/old/Teal.CUBE")}, library)),
              std::vector<std::string>{"/lib/A/Teal.cube"});
    // The type outranks the extension in the saved path: Teal.cube marked as haldclut is looked up
    // as Teal.png.
    EXPECT_EQ(paths(resolveSavedLuts(std::vector{lut("/old/Teal.cube", LUTType::haldclut)}, library)),
              std::vector<std::string>{"/lib/B/Teal.png"});
    // The name before the extension stays case-sensitive, so teal does not find Teal.
    EXPECT_TRUE(resolveSavedLuts(std::vector{lut("/old/teal.cube")}, library).empty());
}

TEST(SavedLutResolution, PrefersTheFolderItWasSavedFrom) {
    const std::vector<LUTValue> library = {lut("/lib/Film/Look.cube"), lut("/lib/Video/Look.cube")};
    // The wanted LUT is second in the library, so a search that simply took the first Look.cube
    // would return the Film one and fail here.
    EXPECT_EQ(paths(resolveSavedLuts(std::vector{lut("/lib/Video/Look.cube")}, library)),
              std::vector<std::string>{"/lib/Video/Look.cube"});
    // That folder no longer holds it: the first LUT of that name elsewhere.
    EXPECT_EQ(paths(resolveSavedLuts(std::vector{lut("/lib/Gone/Look.cube")}, library)),
              std::vector<std::string>{"/lib/Film/Look.cube"});
}

TEST(SavedLutResolution, LookupOrderDropsAndIntensities) {
    VSModels::LUTFolder sub{"s", "/lib/root/sub", "sub", {lut("/lib/root/sub/X.cube")},
                            {},  std::nullopt,    false};
    VSModels::LUTFolder root{"r", "/lib/root", "root", {lut("/lib/root/X.cube")}, {sub}, std::nullopt, false};
    const std::vector<LUTValue> loaded = {lut("/loaded/X.cube")};
    // Candidate order is priority order: LUTs already loaded, then a folder's own LUTs, then those
    // of its subfolders.
    const auto candidates = lutCandidates(loaded, std::vector{root});
    EXPECT_EQ(paths(candidates),
              (std::vector<std::string>{"/loaded/X.cube", "/lib/root/X.cube", "/lib/root/sub/X.cube"}));
    // All three candidates are called X.cube and none lies in /elsewhere, so the first in line,
    // the loaded one, wins.
    EXPECT_EQ(paths(resolveSavedLuts(std::vector{lut("/elsewhere/X.cube")}, candidates)),
              std::vector<std::string>{"/loaded/X.cube"});

    // Of these four entries Missing.cube matches nothing and is dropped without leaving a gap. The
    // other three keep their saved order: 0.4 stays, while 1.7 and NaN both come back as 1.0.
    const std::vector<LUTValue> saved = {lut("/a/X.cube", LUTType::cube, 0.4), lut("/a/Missing.cube"),
                                         lut("/a/X.cube", LUTType::cube, 1.7),
                                         lut("/a/X.cube", LUTType::cube, NAN)};
    const auto resolved = resolveSavedLuts(saved, candidates);
    ASSERT_EQ(resolved.size(), 3u);
    EXPECT_EQ(resolved[0].intensity, 0.4);
    EXPECT_EQ(resolved[1].intensity, 1.0);
    EXPECT_EQ(resolved[2].intensity, 1.0);
    const payload::Luts record = lutRecord(resolved);
    ASSERT_EQ(record.luts.size(), 3u);
    EXPECT_EQ(record.luts[0].id, "/loaded/X.cube");
    // The same LUT saved twice stays two entries. Both carry the resolved path as id, so an id
    // does not identify a single entry of the record.
    EXPECT_EQ(record.luts[0].id, record.luts[1].id);
    EXPECT_EQ(record.luts[0].intensity.currentValue, 0.4);
    for (const auto& entry : record.luts) {
        EXPECT_TRUE(std::isfinite(entry.intensity.filterValue()));
    }
}

class SavedEditApplierTest : public ::testing::Test {
protected:
    // The applier takes the library and the dispatcher at construction, so it has to be declared
    // after both of them.
    std::shared_ptr<test::FakeLutLibrary> library =
        std::make_shared<test::FakeLutLibrary>(std::vector{lut("/lib/A.cube"), lut("/lib/B.cube")});
    ManualDispatcher main;
    SavedEditApplier applier{library, main};

    // Everything else in the edit stays neutral. The exposure serves as a marker that shows which
    // edit reached the store last.
    static SavableFiltersModel editWith(std::vector<LUTValue> luts, double exposure) {
        SavableFiltersModel saved;
        saved.luts = std::move(luts);
        saved.exposure.value = exposure;
        return saved;
    }
};

TEST_F(SavedEditApplierTest, LoadsOneAfterAnotherThenWritesEverything) {
    auto store = std::make_shared<EditorFilters>();
    bool done = false;
    // Missing.cube resolves to nothing and never becomes a load, so this apply needs two loads, A
    // then B.
    applier.apply(editWith({lut("/x/A.cube"), lut("/x/Missing.cube"), lut("/x/B.cube")}, 1.0), store, nullptr,
                  [&] { done = true; });
    ASSERT_EQ(library->loads.size(), 1u);
    library->finishOldest();
    EXPECT_EQ(library->loads.size(), 1u) << "the next load waits for the main thread";
    main.runReady();
    ASSERT_EQ(library->loads.size(), 2u);
    EXPECT_EQ(library->loads[1].path, "/lib/B.cube");
    // A is loaded but B is still pending. The filters are written together after the last load, so
    // the store never shows half an edit.
    EXPECT_EQ(store->get(FilterProperty::exposure).value.sliderValue().filterValue(), 0)
        << "nothing written yet";
    library->finishOldest();
    main.runReady();
    EXPECT_TRUE(done);
    EXPECT_EQ(store->get(FilterProperty::exposure).value.sliderValue().filterValue(), 1.0);
    EXPECT_EQ(store->get(FilterProperty::luts).value.lutsValue().luts.size(), 2u);
}

TEST_F(SavedEditApplierTest, OverlappingAppliesFinishInRequestOrder) {
    auto store = std::make_shared<EditorFilters>();
    std::vector<int> finished;
    applier.apply(editWith({lut("/x/A.cube")}, 0.5), store, nullptr, [&] { finished.push_back(1); });
    // This edit has no LUTs to wait for and could be written at once, which makes it the case
    // where order might slip.
    applier.apply(editWith({}, 1.0), store, nullptr, [&] { finished.push_back(2); });
    EXPECT_TRUE(finished.empty()) << "the later apply waits for the earlier one";
    library->finishOldest();
    main.runReady();
    EXPECT_EQ(finished, (std::vector{1, 2}));
    EXPECT_EQ(store->get(FilterProperty::exposure).value.sliderValue().filterValue(), 1.0);
}

TEST_F(SavedEditApplierTest, SlowEarlierLoadsNeverOverwriteALaterEdit) {
    auto store = std::make_shared<EditorFilters>();
    applier.apply(editWith({lut("/x/A.cube")}, 0.25), store, nullptr);
    applier.apply(editWith({lut("/x/B.cube")}, 0.75), store, nullptr);
    // Both loads are pending and end in reverse order. The second edit is ready first, yet it is
    // held back until the first has been written, so 0.75 and not 0.25 is the final exposure.
    library->finishNewest();
    main.runReady();
    EXPECT_EQ(store->get(FilterProperty::exposure).value.sliderValue().filterValue(), 0)
        << "waits for the first";
    library->finishOldest();
    main.runReady();
    EXPECT_EQ(store->get(FilterProperty::exposure).value.sliderValue().filterValue(), 0.75);
}

TEST_F(SavedEditApplierTest, ClassicAppliesLoadFirstAndKeepTheRequestOrder) {
    auto store = std::make_shared<EditorFilters>();
    Filters classic;
    classic.contrast.value = 1.3;
    std::optional<Filters> written;
    std::vector<int> finished;
    // The classic path hands its result to the callback instead of a store. Keeping it in an
    // optional separates "not called yet" from "called with neutral filters".
    applier.applyClassic(editWith({lut("/x/A.cube")}, 0.6), classic, nullptr, [&](Filters result) {
        written = std::move(result);
        finished.push_back(1);
    });
    // Classic and store applies share one queue, so this edit without LUTs still finishes second.
    applier.apply(editWith({}, 1.0), store, nullptr, [&] { finished.push_back(2); });
    EXPECT_FALSE(written) << "nothing is written before the LUT has loaded";
    library->finishOldest();
    main.runReady();
    EXPECT_EQ(finished, (std::vector{1, 2}));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->exposure.value, 0.6);
    EXPECT_EQ(written->contrast.value, 0) << "the saved contrast replaces the copy's";
    ASSERT_EQ(written->luts.size(), 1u);
    EXPECT_EQ(written->luts[0].path, "/lib/A.cube");
    // The grain id is an exception to the replacement: it remains that of the filters passed in,
    // while exposure, contrast and LUTs come from the saved edit.
    EXPECT_EQ(written->filmGrainFilter.id, classic.filmGrainFilter.id);
}

} // namespace
} // namespace velisto
