/*
 * Runs whole VelistoStore operations against real files and checks what is published, what is
 * reported and what stays on disk. The usual path is to write records or a bundle, call
 * makeStore(), start an operation, call drain() and compare the published lists; the favourite
 * tests check right after the call, without a drain. PublishLog notes the order in which lists are
 * sent. Three tests do without the fixture: the sync summary text, the generated LUT bundle, and
 * the process-wide store read from two threads.
 */
#include "Services/Store/StoreTestSupport.h"

#include "GradingTools/Values/ModuleResources.h"
#include "Services/Luts/CubeFile.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppSettings.h"

namespace velisto::test {
namespace {

// Which published lists were sent, in order, after subscribing.
struct PublishLog {
    std::vector<std::string> sends;
    // Declared after sends, so the subscriptions end before the vector they write to is destroyed.
    // The callbacks hold this, so a log must stay where it is once it watches something.
    SubscriptionBag bag;

    template <class Subject>
    void watch(const Subject& subject, std::string name) {
        bool initial = true;
        // A subject calls a new subscriber at once with its current value. Each callback owns its
        // copy of the flag: the first call finds true, clears it and logs nothing, and later calls
        // append the name.
        bag.add(subject.subscribe([this, name, initial](const auto&) mutable {
            if (!std::exchange(initial, false))
                sends.push_back(name);
        }));
    }
    void watchAll(const VelistoStore& store) {
        watch(store.loadedPresets(), "loadedPresets");
        watch(store.defaultLUTs(), "defaultLUTs");
        watch(store.favLuts(), "favLuts");
        watch(store.userLUTs(), "userLUTs");
        watch(store.linkedSourceFolders(), "linkedSourceFolders");
        watch(store.loadedLUTs(), "loadedLUTs");
    }
};

// The log grows as the store sends, so this is the store's own publishing order, not the order of
// the subscriptions in watchAll().
const std::vector<std::string> kPublishOrder{"loadedPresets", "defaultLUTs",         "favLuts",
                                             "userLUTs",      "linkedSourceFolders", "loadedLUTs"};

TEST_F(StoreTest, ReloadPublishesEveryListOnceInOrderAndSplitsTheLibrary) {
    ASSERT_TRUE(m_loader->writeLinkedSources({source("S1", "Linked")}));
    // One record for each way a LUT can be sorted: no source goes to the user folder, the known
    // source S1 goes to its tree, and the unknown source GONE goes to neither.
    writeRecords({addStoredLut("plain.cube", 1), addStoredLut("linked.cube", 2, "S1", "A/linked.cube"),
                  addStoredLut("orphan.cube", 3, "GONE", "x/orphan.cube")});
    addStoredLut("unrecorded.cube", 0); // a file without a record is not listed by the loader
    auto& store = makeStore();
    PublishLog log;
    log.watchAll(store);

    // An empty optional means the callback never came, which the check below tells apart from a
    // reload that came back with an error.
    std::optional<Expected<void>> result;
    store.reloadLUTs([&](Expected<void> done) { result = done; });
    EXPECT_TRUE(log.sends.empty()) << "nothing is published before the main-thread step";
    drain();

    ASSERT_TRUE(result && *result);
    EXPECT_EQ(log.sends, kPublishOrder);
    EXPECT_EQ(names(store.loadedLUTs().value()).size(), 3u);
    ASSERT_TRUE(store.userLUTs().value());
    EXPECT_EQ(store.userLUTs().value()->id, "userLuts");
    EXPECT_EQ(names(store.userLUTs().value()->luts), (std::vector<std::string>{"plain.cube"}));
    ASSERT_EQ(store.linkedSourceFolders().value().size(), 1u);
    const auto& linked = store.linkedSourceFolders().value()[0];
    EXPECT_TRUE(linked.luts.empty());
    ASSERT_EQ(linked.folders.size(), 1u);
    // The folder id joins the source id and the folder part of the relative path in lower case: S1
    // with A/linked.cube gives S1:a.
    EXPECT_EQ(linked.folders[0].id, "S1:a");
    EXPECT_EQ(names(linked.folders[0].luts), (std::vector<std::string>{"linked.cube"}));
    // The LUT of a vanished source is loaded but in no folder.
    for (const auto& tree : store.linkedSourceFolders().value())
        EXPECT_EQ(std::ranges::count(names(tree.allLuts()), "orphan.cube"), 0);
    EXPECT_EQ(std::ranges::count(names(store.userLUTs().value()->luts), "orphan.cube"), 0);
    EXPECT_EQ(std::ranges::count(names(store.loadedLUTs().value()), "orphan.cube"), 1);
}

TEST_F(StoreTest, AmongDuplicateRecordsTheOldestDecidesTheFolder) {
    ASSERT_TRUE(m_loader->writeLinkedSources({source("S1", "Linked")}));
    const struct {
        bool olderIsLinked;
        bool expectLinked;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        auto older =
            addStoredLut("dup.cube", 1, c.olderIsLinked ? std::optional<std::string>("S1") : std::nullopt);
        auto newer =
            addStoredLut("dup.cube", 5, c.olderIsLinked ? std::nullopt : std::optional<std::string>("S1"));
        // The newer record is written first, so a store that took the first record in the file
        // would fail both cases. The times are 1 and 5, and the record with 1 must win.
        writeRecords({newer, older});
        auto& store = makeStore();
        store.reloadLUTs();
        drain();
        // The tree of S1 has to be present even when it holds no LUT, as in the second case;
        // otherwise at(0) throws.
        const bool inLinked = !store.linkedSourceFolders().value().at(0).allLuts().empty();
        EXPECT_EQ(inLinked, c.expectLinked);
        EXPECT_EQ(store.userLUTs().value()->luts.empty(), c.expectLinked);
    }
}

TEST_F(StoreTest, AFailedLoadKeepsTheOldListsAndReportsOnError) {
    writeRecords({addStoredLut("a.cube", 1)});
    auto& store = makeStore();
    store.reloadLUTs();
    drain();
    ASSERT_EQ(store.loadedLUTs().value().size(), 1u);

    // The file is broken only after a good reload, so that there is a list to keep. The log starts
    // after that reload too, and therefore holds only what the failed one sends.
    writeText(lutsFile(), "{ not json");
    PublishLog log;
    log.watchAll(store);
    int reloads = 0;
    std::vector<Error> errors;
    auto reloadSub = store.onReload.connect([&] { ++reloads; });
    auto errorSub = store.onError.subscribe([&](const Error& error) { errors.push_back(error); });
    std::optional<Expected<void>> result;
    store.reload([&](Expected<void> done) { result = done; });
    drain();

    // The failure arrives by two ways: the completion callback gets the error and onError fires
    // once. onReload stays silent, because nothing was reloaded.
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_TRUE(log.sends.empty());
    EXPECT_EQ(store.loadedLUTs().value().size(), 1u);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StoreTest, OverlappingReloadsLeaveTheNewestLists) {
    writeRecords({addStoredLut("old.cube", 1)});
    auto& store = makeStore();
    store.reloadLUTs(); // the older reload: its work waits in the queue
    const auto newRecord = addStoredLut("new.cube", 2);
    writeRecords({addStoredLut("old.cube", 1), newRecord});
    store.reloadLUTs();
    // Both reloads must be waiting as separate jobs. The front one belongs to the older call,
    // which the swap below relies on.
    ASSERT_EQ(m_jobs.size(), 2u);

    // The newer reload's work finishes first; the older one then reads the
    // library as it was and completes last.
    auto older = std::move(m_jobs.front());
    m_jobs.pop_front();
    auto newer = std::move(m_jobs.front());
    m_jobs.pop_front();
    newer();
    // The library is put back to one LUT, so the older job reads a result that differs from the
    // newer one's. If both read the same files, the final check could not tell which of them won.
    std::filesystem::remove(storage() / "new.cube");
    writeRecords({addStoredLut("old.cube", 1)});
    older();
    drain();

    // Had the last job to finish won, only old.cube would be listed.
    EXPECT_EQ(names(store.loadedLUTs().value()), (std::vector<std::string>{"new.cube", "old.cube"}));
}

TEST_F(StoreTest, FavouriteChanges) {
    auto& store = makeStore();
    int reloads = 0;
    auto reloadSub = store.onReload.connect([&] { ++reloads; });
    // No such file is ever written. Favourites are kept by file name alone, so the folder part is
    // dropped and the list shows x.cube.
    const std::filesystem::path x = storage() / "x.cube";

    // Marking twice from "not a favourite" appends twice; the file holds one.
    store.setFavorite(x, false);
    // The second argument is the state before the change, not the wanted one: false adds the name
    // and true removes it.
    store.setFavorite(x, false);
    EXPECT_EQ(store.favLuts().value(), (std::vector<std::string>{"x.cube", "x.cube"}));
    EXPECT_EQ(m_loader->readFavorites()->paths, (std::set<std::string>{"x.cube"}));
    EXPECT_TRUE(store.isFavorite(x));

    // One removal drops both entries.
    store.setFavorite(x, true);
    EXPECT_TRUE(store.favLuts().value().empty());
    EXPECT_TRUE(m_loader->readFavorites()->paths.empty());

    // Removing a name that is no favourite changes nothing but still reloads.
    store.setFavorite(storage() / "y.cube", true);
    EXPECT_TRUE(store.favLuts().value().empty());
    // Two additions, one removal and one removal without effect make four. The null path further
    // down must leave the count at four.
    EXPECT_EQ(reloads, 4);

    EXPECT_FALSE(store.isFavorite(std::nullopt));
    store.setFavorite(std::nullopt, false);
    EXPECT_EQ(reloads, 4);
}

TEST_F(StoreTest, AFavouriteChangeOverAnUnreadableFileIsRefused) {
    auto& store = makeStore();
    store.setFavorite(storage() / "keep.cube", false);
    // The store already holds keep.cube in memory when the file becomes unreadable, so memory and
    // disk can be checked separately.
    writeText(favoritesFile(), "{ broken");
    int reloads = 0;
    std::vector<Error> errors;
    auto reloadSub = store.onReload.connect([&] { ++reloads; });
    auto errorSub = store.onError.subscribe([&](const Error& error) { errors.push_back(error); });

    store.setFavorite(storage() / "new.cube", false);

    EXPECT_EQ(store.favLuts().value(), (std::vector<std::string>{"keep.cube"}));
    // The broken text must survive byte for byte. Writing a new list over it would lose favourites
    // that could still be recovered from the file.
    EXPECT_EQ(readText(favoritesFile()), "{ broken");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(reloads, 0);
}

TEST_F(StoreTest, AFavouriteThatCouldNotBeSavedIsNotShownAsSaved) {
    // A disk that refuses the write (full, gone) after the read succeeded.
    struct RefusingWrites : RemoteLutLoader {
        // Only the write is replaced. Reading still goes through the real loader, so the change
        // gets as far as saving before it fails.
        Expected<void> writeFavorites(const Favorites&) override {
            return makeError("Test", 28, "The favourites could not be saved.", "no space left");
        }
    };
    // Must come before makeStore(), which hands the store a reference to whichever loader is in
    // place then.
    m_loader = std::make_unique<RefusingWrites>();
    auto& store = makeStore();
    int reloads = 0;
    std::vector<Error> errors;
    auto reloadSub = store.onReload.connect([&] { ++reloads; });
    auto errorSub = store.onError.subscribe([&](const Error& error) { errors.push_back(error); });

    store.setFavorite(storage() / "new.cube", false);

    EXPECT_TRUE(store.favLuts().value().empty()) << "the list shows what the file holds";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].description, "The favourites could not be saved.");
    EXPECT_EQ(reloads, 0);
}

TEST_F(StoreTest, AddLutsStoresWhatItCanReloadsOnceAndReportsTheRest) {
    const std::string cube = "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    using Request = VelistoStore::MultiLutRequest;
    // One failed request is reported as Custom around its own error, while two are gathered into a
    // MultiError. In the first case "two" has no data, so 2 of 3 are stored and the error is
    // Custom; in the last case both lack data, so 0 are stored and it is MultiError.
    const struct {
        std::vector<Request> requests;
        std::size_t stored;
        std::optional<VelistoError::Kind> error;
    } cases[] = {
        {{Request{cube, "one", LUTType::cube}, Request{std::nullopt, "two", LUTType::cube},
          Request{cube, "three", LUTType::cube}},
         2,
         VelistoError::Kind::Custom},
        {{}, 0, std::nullopt},
        // A photo's bytes offered as a cube are not stored.
        {{Request{cube, "one", LUTType::cube}, Request{"\xff\xd8\xff\xe0 JFIF", "photo", LUTType::cube}},
         1,
         VelistoError::Kind::Custom},
        {{Request{std::nullopt, "a", LUTType::cube}, Request{std::nullopt, "b", LUTType::cube}},
         0,
         VelistoError::Kind::MultiError},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty library, otherwise the LUTs of the case before would be
        // counted in stored.
        std::filesystem::remove_all(documents());
        auto& store = makeStore();
        int reloads = 0;
        int publishes = -1; // the subscription's first call is the current value
        auto reloadSub = store.onReload.connect([&] { ++reloads; });
        auto lutsSub = store.loadedLUTs().subscribe([&](const auto&) { ++publishes; });
        std::optional<Expected<void>> result;
        store.addluts(c.requests, [&](Expected<void> done) { result = done; });
        drain();

        ASSERT_TRUE(result);
        EXPECT_EQ(store.loadedLUTs().value().size(), c.stored);
        // Exactly one reload for the whole batch, however many requests it has. An empty batch and
        // one in which everything failed reload once as well.
        EXPECT_EQ(reloads, 1);
        EXPECT_EQ(publishes, 1);
        EXPECT_EQ(result->has_value(), !c.error);
        // The expectation above does not end the test, so this guard keeps error() from being read
        // on a result that succeeded.
        if (c.error && !*result) {
            EXPECT_EQ(result->error().code, static_cast<int>(*c.error));
            if (*c.error == VelistoError::Kind::Custom) {
                // custom(custom(invalidLUT))
                ASSERT_TRUE(result->error().underlying);
                EXPECT_EQ(result->error().underlying->code, static_cast<int>(VelistoError::Kind::Custom));
                ASSERT_TRUE(result->error().underlying->underlying);
                EXPECT_EQ(result->error().underlying->underlying->code,
                          static_cast<int>(VelistoError::Kind::InvalidLUT));
            }
        }
    }
}

TEST_F(StoreTest, NamesFromOutsideLandInsideTheLibrary) {
    auto& store = makeStore();
    const std::string cube = "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    // Joined to the storage folder as they stand, the first name would resolve to a file beside
    // that folder and the second to a file in a subfolder a.
    store.addluts({{cube, "a/../../x", LUTType::cube}, {cube, "a/b", LUTType::cube}});
    drain();
    ASSERT_EQ(store.loadedLUTs().value().size(), 2u);
    // Both sides are made canonical, so a symbolic link or a dot-dot in the temporary path cannot
    // make equal folders look different.
    const auto root = std::filesystem::weakly_canonical(storage());
    for (const auto& lut : store.loadedLUTs().value())
        EXPECT_EQ(std::filesystem::weakly_canonical(lut.path).parent_path(), root) << lut.path;
}

TEST_F(StoreTest, LinkedFolderOperationFailuresEndWithoutAReload) {
    auto& store = makeStore();
    int reloads = 0;
    auto reloadSub = store.onReload.connect([&] { ++reloads; });
    std::optional<Expected<void>> removed;
    std::optional<Expected<FolderSyncResult>> synced;
    store.removeLinkedLutFolder("missing", [&](Expected<void> done) { removed = done; });
    store.syncLinkedLutFolder("missing", std::nullopt,
                              [&](Expected<FolderSyncResult> done) { synced = done; });
    drain();
    ASSERT_TRUE(removed && synced);
    EXPECT_FALSE(*synced);
    // Removing an unknown source may end either way, and only a success may reload. The sync must
    // fail and adds nothing to the count.
    EXPECT_EQ(reloads, removed->has_value() ? 1 : 0);
}

TEST_F(StoreTest, DeletingALutReloadsTheLibraryAndTheProjects) {
    writeRecords({addStoredLut("a.cube", 1), addStoredLut("b.cube", 2)});
    auto& store = makeStore();
    int projectReloads = 0;
    int reloads = 0;
    store.reloadProjects = [&] { ++projectReloads; };
    auto reloadSub = store.onReload.connect([&] { ++reloads; });
    // onReload is already connected here, yet the count is 1 after the deletion: reloadLUTs()
    // publishes the lists without firing onReload.
    store.reloadLUTs();
    drain();

    store.deleteLut(storage() / "a.cube");
    drain();
    EXPECT_FALSE(exists(storage() / "a.cube"));
    EXPECT_EQ(names(store.loadedLUTs().value()), (std::vector<std::string>{"b.cube"}));
    EXPECT_EQ(projectReloads, 1);
    EXPECT_EQ(reloads, 1);

    store.deleteLut(storage() / "never.cube"); // fails: logged, still reloaded
    drain();
    EXPECT_EQ(reloads, 2);
}

TEST(StoreSummary, SyncSummaryShowsRemovalsAndFailuresOnlyWhenThereAreAny) {
    // The fields run added, updated, unchanged, failed, removed, but the text puts Removed before
    // Failed. The rows with 4 and 3 pin this down: {1, 2, 3, 0, 4} ends in Removed 4 and {0, 0, 0,
    // 3, 0} in Failed 3. The first three counts are printed even when they are zero.
    const struct {
        FolderSyncResult result;
        const char* summary;
    } cases[] = {
        {{2, 0, 5, 0, 0, "S"}, "Added 2, Updated 0, Unchanged 5"},
        {{1, 2, 3, 0, 4, "S"}, "Added 1, Updated 2, Unchanged 3, Removed 4"},
        {{0, 0, 0, 3, 0, "S"}, "Added 0, Updated 0, Unchanged 0, Failed 3"},
        {{1, 1, 1, 2, 2, "S"}, "Added 1, Updated 1, Unchanged 1, Removed 2, Failed 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VelistoStore::syncSummary(c.result), c.summary);
}

TEST_F(StoreTest, CreationRewritesTheRenderVersionAndReadsTheBatchFlag) {
    const struct {
        std::optional<std::string> stored;
        std::optional<bool> batch;
        bool expectBatch;
    } cases[] = {
        {"version1", std::nullopt, false},
        {std::nullopt, true, true},
        {"version2", false, false},
        {"something", true, true},
    };
    for (const auto& c : cases) {
        // The defaults outlive each store, and creating one writes renderVersion, so without this
        // a case would see the values of the one before.
        m_defaults.removeAll();
        if (c.stored)
            m_defaults.set("renderVersion", *c.stored);
        if (c.batch)
            m_defaults.set("batch_exportSelected", *c.batch);
        auto& store = makeStore();
        // Whatever was stored, be it version1, an unknown word or nothing, creation leaves
        // version2 behind. A missing batch flag reads as false.
        EXPECT_EQ(m_defaults.value<std::string>("renderVersion"), "version2");
        EXPECT_EQ(store.renderPipelineType(), RenderPipelineType::version2);
        EXPECT_EQ(store.batchEditEnabled().value(), c.expectBatch);
        EXPECT_FALSE(store.isMediaEditorActive());
        EXPECT_TRUE(store.loadedLUTs().value().empty());
    }
}

TEST_F(StoreTest, BundledCategories) {
    const auto bundle = makeTempDir("bundle") / "DefaultLuts.bundle";
    // The files are empty because loading a bundle only lists them and does not parse them. A cube
    // at the top of the bundle belongs to no category and must not show up.
    writeText(bundle / "top.cube", "");
    writeText(bundle / "Creative" / "warm.cube", "");
    writeText(bundle / "Creative" / ".hidden.cube", "");
    // Creative is read flat, so the nested file is left out. Cineon is the reverse: direct.cube is
    // left out and its subfolders are followed to any depth, here Stock and then Deep.
    writeText(bundle / "Creative" / "Nested" / "ignored.cube", "");
    writeText(bundle / "Cineon" / "direct.cube", "");
    writeText(bundle / "Cineon" / "Stock" / "s.cube", "");
    writeText(bundle / "Cineon" / "Stock" / "Deep" / "d.cube", "");
    writeText(bundle / "Film" / "f.cube", "");
    auto& store = makeStore(bundle);

    const auto first = store.loadBundledLUTs();
    ASSERT_EQ(first.size(), 3u) << "the missing transform category is left out";
    EXPECT_EQ(first[0].name, "Creative");
    EXPECT_EQ(names(first[0].luts), (std::vector<std::string>{"warm.cube"}));
    EXPECT_TRUE(first[0].folders.empty());
    EXPECT_EQ(first[0].luts[0].lutName, "warm.cube");
    EXPECT_FALSE(first[0].luts[0].isUserUpload);
    EXPECT_EQ(first[1].name, "Cineon");
    EXPECT_TRUE(first[1].luts.empty());
    ASSERT_EQ(first[1].folders.size(), 1u);
    EXPECT_EQ(names(first[1].folders[0].luts), (std::vector<std::string>{"s.cube"}));
    ASSERT_EQ(first[1].folders[0].folders.size(), 1u);
    EXPECT_EQ(names(first[1].folders[0].folders[0].luts), (std::vector<std::string>{"d.cube"}));
    EXPECT_EQ(first[2].name, "Film");

    const auto second = store.loadBundledLUTs();
    ASSERT_EQ(second.size(), first.size());
    // Ids are made anew on each load, so an id kept from one load finds nothing in the next.
    // Compare folders by name instead.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NE(first[i].id, second[i].id);

    // This is the free function, not the store's member. No bundle and a missing folder both give
    // an empty list instead of an error.
    EXPECT_TRUE(loadBundledLUTs(std::nullopt).empty());
    EXPECT_TRUE(loadBundledLUTs(bundle / "missing").empty());
}

} // namespace
} // namespace velisto::test

namespace velisto::test {
namespace {

TEST(ShippedLuts, TheGeneratedBundleHoldsFourCategoriesOfReadableCubes) {
    const std::vector<std::filesystem::path> candidates{VELISTO_BUILD_RESOURCES};
    const auto bundle = findBundle(kDefaultLutsBundleName, candidates);
    ASSERT_TRUE(bundle) << bundle.error().description;
    const auto folders = loadBundledLUTs(bundle->root);
    ASSERT_EQ(folders.size(), 4u);
    std::vector<std::string> categories;
    for (const auto& folder : folders)
        categories.push_back(folder.name);
    EXPECT_EQ(categories,
              (std::vector<std::string>{"Creative", "Cineon", "Color Space Transform To Rec709", "Film"}));
    // Index 1 is Cineon, whose LUTs sit only in subfolders.
    EXPECT_TRUE(folders[1].luts.empty());
    EXPECT_FALSE(folders[1].folders.empty());
    std::size_t cubes = 0;
    for (const auto& lut : allDefaultLUTs(folders)) {
        // A file that cannot be read is passed on as empty text, so the loop goes on and the
        // remaining cubes are checked too.
        const auto parsed = parseCubeFile(readWholeFile(lut.path).value_or(""));
        EXPECT_TRUE(parsed) << lut.path;
        ++cubes;
    }
    // A lower bound, so that the bundle can gain cubes without a change here.
    EXPECT_GE(cubes, 12u);
}

} // namespace
} // namespace velisto::test

#include <atomic>
#include <thread>

namespace velisto::test {
namespace {

TEST(StoreShared, TwoThreadsSeeTheOneInstalledStore) {
    // Process-lived, like the app's: the installed store outlives the test.
    static RemoteLutLoader loader;
    static DefaultsStore defaults{std::filesystem::path()};
    static auto recorder = std::make_shared<RecordingTelemetryProvider>();
    static TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    // There is no queue to drain outside the fixture, so jobs run at once on the calling thread.
    auto& installed = VelistoStore::installShared(VelistoStore::Dependencies{
        .loader = loader,
        .telemetry = telemetry,
        .defaults = defaults,
        .previews = nullptr,
        .defaultLutsBundle = std::nullopt,
        .applicationDirectory = {},
        .lutsStore = nullptr,
        .runInBackground = [](std::function<void()> job) { job(); },
    });
    std::atomic<VelistoStore*> first{nullptr};
    std::atomic<VelistoStore*> second{nullptr};
    std::thread a([&] { first = &VelistoStore::shared(); });
    std::thread b([&] { second = &VelistoStore::shared(); });
    a.join();
    b.join();
    EXPECT_EQ(first.load(), &installed);
    EXPECT_EQ(second.load(), &installed);
    // The second set of dependencies is ignored, and the address returned is that of the store
    // installed above.
    EXPECT_EQ(&VelistoStore::installShared(VelistoStore::Dependencies{loader, telemetry, defaults}),
              &installed)
        << "a second install keeps the first store";
}

} // namespace
} // namespace velisto::test
