/*
 * Tests the classic filter panel against a real editor and store, with time and queued work under
 * the test's control. Panel calls change the editor's render controller, its undo history and the
 * chosen folder, and the tests read those back. Gesture ends arrive through shared subjects that
 * carry the editor they belong to, so panels on different editors must tell them apart. Open
 * sections and tutorial flags live in the defaults store. The folder menu is checked as plain
 * data, and the sync tests work on real files in a temporary folder.
 */
#include "FilterPanelTestSupport.h"

#include "Features/VideoDetails/FilterPanel/FilterPanelMenu.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Views/ClassicLuts/LUTTutorial.h"
#include "Views/CompactEditor/Controls/ColourWheel.h"

#include <fstream>

namespace velisto::test {
namespace {

using Section = FiltersSection;

// The text is split at commas. Empty pieces and unknown names are skipped, so "balance,,hsv,bogus"
// gives two sections and text with no known name gives an empty set, not the defaults.
TEST(FiltersSections, StoredTextDecodesToTheOpenSections) {
    const struct {
        const char* stored;
        FiltersSections expected;
    } cases[] = {
        {"balance,,hsv,bogus", {Section::balance, Section::hsv}},
        {"bogus", {}},
        {",,", {}},
        {"Balance,light", {Section::light}}, // letter case matters
        {"luts,balance,light,hsv,style,grain,colorGrade,halation",
         {kAllFiltersSections.begin(), kAllFiltersSections.end()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeActiveSections(c.stored), c.expected) << c.stored;
}

TEST_F(FilterPanelTest, SectionsStartFromTheStoredTextAndWriteEveryChange) {
    // makePanel binds *m_store, so the store has to be made before a panel.
    makeStore();
    auto editor = makeEditor();
    const struct {
        const char* stored;
        // Empty text means nothing was saved and gives the default sections. Text that holds no
        // known name gives none at all, so the panel opens with each section closed.
        FiltersSections expected;
    } cases[] = {
        {"", defaultActiveSections()},
        {"balance,,hsv,bogus", {Section::balance, Section::hsv}},
        {"bogus", {}},
    };
    for (const auto& c : cases) {
        activeSectionsSetting(m_defaults).setValue(c.stored);
        FiltersPanel& panel = makePanel(*editor, editor.get());
        // The stored text is read in viewDidLoad and not in the constructor.
        EXPECT_EQ(panel.activeSections(), defaultActiveSections()) << "before the first appearance";
        panel.viewDidLoad();
        EXPECT_EQ(panel.activeSections(), c.expected) << c.stored;
    }
    EXPECT_EQ(defaultActiveSections(), (FiltersSections{Section::luts, Section::balance, Section::light,
                                                        Section::style, Section::grain}));

    activeSectionsSetting(m_defaults).setValue("");
    FiltersPanel& panel = makePanel(*editor, editor.get());
    panel.viewDidLoad();
    // One section that was closed and one that was open, so toggling is checked both ways:
    // halation is added to the five defaults and balance is taken out.
    panel.toggle(Section::halation);
    panel.toggle(Section::balance);
    const FiltersSections expected{Section::luts, Section::light, Section::style, Section::grain,
                                   Section::halation};
    EXPECT_EQ(panel.activeSections(), expected);
    // Decoded before comparing, because the order in which the names are joined is not fixed.
    EXPECT_EQ(decodeActiveSections(activeSectionsSetting(m_defaults).value()), expected)
        << "the joined raw values, in any order";
}

TEST_F(FilterPanelTest, FirstAppearanceTakesTheStoresFolderOnlyWhenNoneIsChosen) {
    auto& store = makeStore();
    VSModels::LUTFolder remembered{.id = "remembered", .name = "Remembered"};
    VSModels::LUTFolder chosen{.id = "chosen", .name = "Chosen"};
    store.setSelectedLutFolderDuringEditing(remembered);

    auto fresh = makeEditor();
    makePanel(*fresh, fresh.get()).viewDidLoad();
    ASSERT_TRUE(fresh->selectedLUTFolder());
    EXPECT_EQ(fresh->selectedLUTFolder()->id, "remembered");

    auto choosing = makeEditor();
    choosing->setSelectedLUTFolder(chosen);
    FiltersPanel& panel = makePanel(*choosing, choosing.get());
    panel.viewDidLoad();
    EXPECT_EQ(choosing->selectedLUTFolder()->id, "chosen");
    // Empties the choice and loads the same panel again. If viewDidLoad took the store's folder
    // each time, "remembered" would appear here and undo a user's choice to have no folder.
    choosing->setSelectedLUTFolder(std::nullopt);
    panel.viewDidLoad();
    EXPECT_FALSE(choosing->selectedLUTFolder()) << "only the first appearance";
}

// The subjects are shared by all panels, and each event names its editor. Two editors with one
// panel each show that a panel records a step for its own editor and leaves the other's history
// alone.
TEST_F(FilterPanelTest, OneUndoStepPerFinishedGestureOfThisPanelsOwnControls) {
    makeStore();
    auto first = makeEditor();
    auto second = makeEditor();
    FiltersPanel& panel = makePanel(*first, first.get());
    FiltersPanel& other = makePanel(*second, second.get());
    // Counts are compared with the starting size, so the test does not depend on what a new
    // editor's history holds.
    const auto steps = [](VideoControllerViewModel& editor) {
        return editor.renderController().filtersHistory().size();
    };
    const SectionSlider& exposure = *sectionSlider("exposure");
    const std::size_t start = steps(*first), otherStart = steps(*second);

    panel.setValue(exposure, 0.3);
    // setValue changes the filter but adds no undo step; the step comes with the end of the
    // gesture. A drag through many values is therefore undone in one go.
    SingleSlider::editingEnded().send({first.get()});
    EXPECT_EQ(steps(*first), start + 1) << "a slider's end";

    panel.setValue(exposure, 0.4);
    // A wheel reports true repeatedly while it moves and false once at the end, and that last
    // event makes the step.
    colorWheelDraggingSubject().send({first.get(), true});
    colorWheelDraggingSubject().send({first.get(), true});
    EXPECT_EQ(steps(*first), start + 1) << "none while a wheel moves";
    colorWheelDraggingSubject().send({first.get(), false});
    EXPECT_EQ(steps(*first), start + 2) << "a wheel's end";

    other.setValue(exposure, -0.5);
    SingleSlider::editingEnded().send({second.get()});
    // This wheel end follows neither a wheel start nor a new value, and the second editor's count
    // stays at one step. The event without an editor counts for neither panel.
    colorWheelDraggingSubject().send({second.get(), false});
    SingleSlider::editingEnded().send({nullptr});
    EXPECT_EQ(steps(*first), start + 2) << "another editor's events and unscoped rows add nothing here";
    EXPECT_EQ(steps(*second), otherStart + 1);

    // A switch has no gesture end to wait for, so each call is a step of its own: on and off take
    // the count from 2 to 4.
    panel.setHalationEnabled(true);
    panel.setHalationEnabled(false);
    EXPECT_EQ(steps(*first), start + 4) << "one step per halation switch";
    EXPECT_FALSE(first->renderController().filtersV1().halation.isEnabled);

    // Starts from a copy of the current filter so that the fields not set here keep their values.
    // The first setGrain changes the selected grain and is recorded at once; the second changes
    // just the intensity, which is treated like a slider.
    GrainOverlayFilter grain = first->renderController().filtersV1().filmGrainFilter;
    grain.selected = *allCases<GrainOverlayFiltersOptions>().begin();
    grain.intensity = 0.5;
    panel.setGrain(grain);
    EXPECT_EQ(steps(*first), start + 5) << "a grain pick";
    grain.intensity = 0.7;
    panel.setGrain(grain);
    EXPECT_EQ(steps(*first), start + 5) << "an intensity move waits for its row's end";
    EXPECT_EQ(steps(*second), otherStart + 1);
}

TEST_F(FilterPanelTest, TheForcedRenderShowsTheNewValue) {
    makeStore();
    const auto photo = makeTempDir("photo") / "photo.png";
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, 64, 48, ColorSpaceId::SRGB).value();
    // x counts bytes, not pixels: each fourth byte is alpha and stays 255. The colour bytes rise
    // to 40 + 254 / 2 = 167, so they fit in a byte and give the render a gradient.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64 * 4; ++x)
            buffer.row<std::uint8_t>(y)[x] = static_cast<std::uint8_t>(x % 4 == 3 ? 255 : 40 + x / 2);
    ImageWriteOptions options;
    options.format = ImageFileFormat::PNG;
    const auto written = writeImage(buffer, photo, options);
    ASSERT_TRUE(written) << written.error().description << " " << written.error().detail;
    auto editor = makeEditor(photo);
    editor->selectInput(0, true);
    // The photo is loaded by the editor's own threads, which post back to the test's dispatcher,
    // so the work has to be pumped until the image is there.
    ASSERT_TRUE(pumpUntil([&] { return editor->ready() && editor->inputOriginalImage(); }));
    FiltersPanel& panel = makePanel(*editor, editor.get());

    std::vector<double> renderedWith;
    // Registered after loading, so renders made while the photo was opened are not recorded. The
    // variable keeps the subscription for the rest of the test.
    auto subscription = editor->onInputEdited([&](const ImagePtr&) {
        renderedWith.push_back(editor->renderController().filtersV1().contrast.value);
    });
    // No queued work is run between this call and the check, so the render has to happen inside
    // setValue, and after the new value has reached the controller. In the other order the picture
    // would lag one step behind the slider.
    panel.setValue(*sectionSlider("contrast"), 1.6);
    ASSERT_FALSE(renderedWith.empty()) << "the forced render runs at once";
    EXPECT_EQ(renderedWith.back(), 1.6) << "the controller holds the new value when the render reads it";
}

TEST(FilterPanelMenuEntries, ShapesDividersChecksAndTheSyncItem) {
    const auto linked = [](std::string id, std::optional<std::string> source, bool isLinked) {
        return VSModels::LUTFolder{
            .id = std::move(id), .name = "L", .sourceID = std::move(source), .isLinkedSource = isLinked};
    };
    // Turns a menu into one letter per entry, so that a whole layout fits in a short string: S
    // sync, G gallery, F folder, F* checked folder, M submenu, T tutorials and - for a divider.
    const auto shape = [](const std::vector<FilterPanelMenuEntry>& entries) {
        std::string text;
        for (const auto& e : entries) {
            using K = FilterPanelMenuEntry::Kind;
            text += e.kind == K::divider      ? "-"
                    : e.kind == K::syncFolder ? "S"
                    : e.kind == K::gallery    ? "G"
                    : e.kind == K::submenu    ? "M"
                    : e.kind == K::tutorials  ? "T"
                                              : (e.checked ? "F*" : "F");
        }
        return text;
    };
    const VSModels::LUTFolder favorites{.id = "favorites", .name = "Favorite LUTs"};
    const std::vector<MenuContent> builtIn{MenuContent::item({"b1", "Cineon LUTS", {}}),
                                           MenuContent::submenu("b2", "Film", {})};
    // In "S-G-FF-FM-F*-T" the groups are sync, gallery, MY LUTs with favourites, built-in, linked
    // folders and tutorials. Without linked folders that group goes along with its divider, but an
    // empty built-in group keeps both dividers, hence the "--". The sync entry needs a chosen
    // folder that is both marked as linked and has a source id; either one alone is not enough.
    const struct {
        const char* name;
        FilterPanelMenuInput input;
        std::string expected;
    } cases[] = {
        {"nothing chosen, no user folder, no linked folders",
         {std::nullopt, std::nullopt, favorites, builtIn, {}},
         "G-FF-FM-T"},
        {"a chosen linked folder with a source id",
         {linked("S1", "S1", true), std::nullopt, favorites, builtIn, {linked("S1", "S1", true)}},
         "S-G-FF-FM-F*-T"},
        {"linked, but no source id",
         {linked("S1", std::nullopt, true), std::nullopt, favorites, {}, {}},
         "G-FF--T"},
        {"a source id, but not a linked folder",
         {linked("S1", "S1", false), std::nullopt, favorites, {}, {}},
         "G-FF--T"},
        {"the favourites chosen",
         {favorites, VSModels::LUTFolder{.id = "userLuts"}, favorites, {}, {}},
         "G-FF*--T"},
        {"an empty-id folder chosen: MY LUTs with the empty id stays unchecked",
         {VSModels::LUTFolder{.id = ""}, std::nullopt, favorites, {}, {}},
         "G-FF--T"},
    };
    for (const auto& c : cases) {
        const auto entries = filterPanelMenu(c.input);
        EXPECT_EQ(shape(entries), c.expected) << c.name;
        const auto mine =
            std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.text == "MY LUTs"; });
        // MY LUTs is listed even when there is no user folder. The check also guards the
        // dereference that follows.
        ASSERT_NE(mine, entries.end());
        EXPECT_EQ(mine->id, c.input.userLUTs ? c.input.userLUTs->id : "") << c.name;
    }
    const auto entries = filterPanelMenu(cases[1].input);
    EXPECT_EQ(entries[0].id, "S1");
    EXPECT_EQ(entries[0].text, "Sync Folder");
    EXPECT_EQ(entries[0].systemImage, "arrow.triangle.2.circlepath");
    EXPECT_EQ(entries.back().content.size(), 2u);
    EXPECT_EQ(entries.back().content[0].asItem()->text, "💭 Using Cineon LUTs");
    EXPECT_EQ(entries.back().content[1].asItem()->text, "💬 Using Rec.709 Transform LUTs");
}

TEST_F(FilterPanelTest, ATutorialOpensOnlyFromTheFolderMenuAndOnlyTheFirstTime) {
    makeStore();
    auto editor = makeEditor();
    FiltersPanel& panel = makePanel(*editor, editor.get());
    using Selection = FilterPanelMenuEntry::Selection;
    const MenuItem cineon{"cineon-id", "Cineon LUTS", std::nullopt};

    // A plain pick must neither open the tutorial nor set its flag; otherwise the first real
    // chance to show it would be lost.
    panel.selectFolder(cineon, Selection::plain);
    EXPECT_FALSE(panel.sheetChoice()) << "MY LUTs, favourites and linked folders never open one";
    EXPECT_FALSE(LUTTutorialView::hasShownCineonTutorial(m_defaults).value());

    panel.selectFolder(cineon, Selection::tutorialCheck);
    EXPECT_EQ(panel.sheetChoice(), FiltersPanel::SheetChoice::cineonTut);
    // Closes the sheet, so that the next check sees whether a new one opens and not the one left
    // over.
    panel.setSheetChoice(std::nullopt);
    // The names are matched as text, so their spelling here has to stay as it is. Rec709 has a
    // flag of its own and still opens after the Cineon one was used.
    panel.selectFolder({"other", "Cinenon Film Transform", std::nullopt}, Selection::tutorialCheck);
    EXPECT_FALSE(panel.sheetChoice()) << "the two Cineon names share one flag";
    panel.selectFolder({"rec", "Color Space Transform To Rec709", std::nullopt}, Selection::tutorialCheck);
    EXPECT_EQ(panel.sheetChoice(), FiltersPanel::SheetChoice::rec709Transform);
    EXPECT_FALSE(editor->selectedLUTFolder()) << "an id the store does not know selects no folder";
}

// Each message starts a timer of 3 s. The first is due at 3000 ms and the second, shown at 2000
// ms, at 5000 ms. The clock stops at 3500, 4900 and 5000 ms, which covers the old timer firing,
// the last moment before the clearing and the clearing itself.
TEST_F(FilterPanelTest, SyncMessagesClearThreeSecondsAfterTheNewestAndOnAFolderPick) {
    makeStore();
    auto editor = makeEditor();
    FiltersPanel& panel = makePanel(*editor, editor.get());
    using namespace std::chrono_literals;

    panel.showLutSyncMessage("first");
    m_dispatcher->advance(2000ms);
    panel.showLutSyncMessage("second");
    m_dispatcher->advance(1500ms);
    EXPECT_EQ(panel.lutSyncMessage(), "second") << "the first timer leaves the newer message";
    m_dispatcher->advance(1400ms);
    EXPECT_EQ(panel.lutSyncMessage(), "second");
    m_dispatcher->advance(100ms);
    EXPECT_FALSE(panel.lutSyncMessage()) << "cleared 3 s after it appeared";

    panel.showLutSyncMessage("third");
    // The store does not know this id, so the message is cleared even when the pick selects no
    // folder.
    panel.selectFolder({"x", "X", std::nullopt}, FilterPanelMenuEntry::Selection::plain);
    EXPECT_FALSE(panel.lutSyncMessage()) << "picking a folder clears it at once";
}

TEST_F(FilterPanelTest, ASyncKeepsTheChosenRootOrSubfolder) {
    auto& store = makeStore();
    // A folder of the user's own, outside the app's folder.
    const auto linkedFolder = makeTempDir("linked") / "Looks";
    std::filesystem::create_directories(linkedFolder / "Sub");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // queued work reads it.
    std::ofstream(linkedFolder / "a.cube") << cube(false);
    std::ofstream(linkedFolder / "Sub" / "b.cube") << cube(true);
    std::optional<Expected<FolderSyncResult>> linked;
    store.addLinkedLutFolder(linkedFolder, [&](Expected<FolderSyncResult> result) { linked = result; });
    runWork();
    // Tells a callback that never came from one that came with an error.
    ASSERT_TRUE(linked && *linked) << (linked ? linked->error().description : "no answer");
    ASSERT_EQ(store.linkedSourceFolders().value().size(), 1u);
    const VSModels::LUTFolder root = store.linkedSourceFolders().value()[0];
    ASSERT_TRUE(root.sourceID);
    ASSERT_EQ(root.folders.size(), 1u);
    const VSModels::LUTFolder sub = root.folders[0];
    EXPECT_NE(sub.id, root.id);

    auto editor = makeEditor();
    FiltersPanel& panel = makePanel(*editor, editor.get());
    // The subfolder comes first and the root last, because the count after the loop is taken from
    // the folder that is still chosen. Both are copies from before the syncs, so the editor starts
    // each round with outdated contents.
    for (const VSModels::LUTFolder& chosen : {sub, root}) {
        editor->setSelectedLUTFolder(chosen);
        // The folder's name in the file name makes a new file in each round, so each sync has
        // exactly one to add. It counts as new although its contents equal those of a.cube.
        std::ofstream(linkedFolder / "Sub" / ("new-" + chosen.name + ".cube")) << cube(false);
        panel.syncLinkedFolder(*root.sourceID);
        runWork();
        ASSERT_TRUE(panel.lutSyncMessage()) << chosen.name;
        EXPECT_TRUE(panel.lutSyncMessage()->starts_with("Added 1")) << *panel.lutSyncMessage();
        ASSERT_TRUE(editor->selectedLUTFolder());
        // A sync replaces the chosen folder with its refreshed version, found by id. Falling back
        // to the root would pass for the root but fail for the subfolder.
        EXPECT_EQ(editor->selectedLUTFolder()->id, chosen.id) << "the chosen folder stays chosen";
    }
    // a.cube, b.cube and the two files added in the loop. Three of them lie in Sub, so allLuts
    // also counts subfolders.
    EXPECT_EQ(editor->selectedLUTFolder()->allLuts().size(), 4u) << "the refreshed folder";

    // An unknown source has to answer with a message too, and must leave the root chosen.
    panel.syncLinkedFolder("no-such-source");
    runWork();
    ASSERT_TRUE(panel.lutSyncMessage());
    EXPECT_FALSE(panel.lutSyncMessage()->starts_with("Added")) << "the error's description";
    EXPECT_EQ(editor->selectedLUTFolder()->id, root.id) << "a failed sync keeps the folder";
}

} // namespace
} // namespace velisto::test
