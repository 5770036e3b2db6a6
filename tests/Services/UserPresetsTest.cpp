/*
 * Exercises the user preset part of RemoteLutLoader: saving, loading, deleting and duplicating
 * presets together with their Draw Mask images. Each test makes a loader over the test library's
 * folders, calls it, and then reads the preset file and the mask folders directly instead of
 * trusting the loader's own answer. The fixture counts reload notices and leftover work folders,
 * so failed calls can be shown to have changed nothing. Later tests damage the files, use ids that
 * point outside the masks folder, imitate an interrupted save, and write from several threads.
 */
#include "Services/Luts/RemoteLutLoader.h"

#include "LibraryTestSupport.h"

#include <atomic>
#include <thread>

namespace velisto {
namespace {

using test::LibraryTest;

// Builds a preset by decoding a JSON record, the way one from the file is read. Each entry in
// drawMasks becomes a mask in a single layer, and that id also names its image, so "A" belongs to
// A.png. With no masks the "maskLayers" key is left out altogether.
SavedPresetsValue preset(const std::string& id, const std::string& name,
                         std::vector<std::string> drawMasks = {}) {
    json::Json record = {
        {"id", id}, {"name", name}, {"createdAt", 1000.0}, {"filters", json::Json::object()}};
    if (!drawMasks.empty()) {
        SavedMaskLayersModel stack;
        stack.layers.resize(1);
        for (const auto& mask : drawMasks)
            stack.layers[0].masks.push_back(
                {mask, "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{mask, 0, 0}});
        record["maskLayers"] = json::encode(stack);
    }
    return *json::decode<SavedPresetsValue>(record);
}

class UserPresetsTest : public LibraryTest {
protected:
    RemoteLutLoader makeLoader() {
        RemoteLutLoaderOptions options;
        // Captures the fixture, so a loader must not outlive it. The tests keep theirs as a local
        // of the test body, which ends first.
        options.onReload = [this] { ++reloads; };
        // One built-in look, so a loaded list is one longer than the stored one.
        options.builtInPresets = [] { return std::vector<SavedPresetsValue>{preset("builtin", "Cinema")}; };
        return RemoteLutLoader(options);
    }
    // Reads the file itself in stored order, which shows where a new preset was put.
    std::vector<std::string> storedNames() {
        std::vector<std::string> names;
        for (const auto& p : readJson(presetsFile()))
            names.push_back(p["name"]);
        return names;
    }
    // A missing folder gives an empty set. A set is used because the order of directory entries is
    // unspecified.
    std::set<std::string> maskFiles(const std::string& id) {
        std::set<std::string> names;
        if (exists(masksRoot() / id))
            for (const auto& e : std::filesystem::directory_iterator(masksRoot() / id))
                names.insert(e.path().filename().string());
        return names;
    }
    // Counts entries whose name starts with a dot, the form of the staging and backup folders,
    // such as ".P-<uuid>.backup". After a finished call none should remain.
    std::size_t leftovers() {
        std::size_t count = 0;
        if (exists(masksRoot()))
            for (const auto& e : std::filesystem::directory_iterator(masksRoot()))
                count += e.path().filename().string().starts_with(".");
        return count;
    }
    // Atomic because loaders may send the notice from several threads at once, as in the
    // overlapping-writes test.
    std::atomic<int> reloads = 0;
};

TEST_F(UserPresetsTest, NewPresetsAreNumberedAndStoredFirst) {
    auto loader = makeLoader();
    // The second argument is true for a new preset and false for an update of a stored one.
    // Passing no assets leaves mask images alone.
    ASSERT_TRUE(loader.savePreset(preset("P1", "Filter"), true, std::nullopt));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Filter-0"}));
    ASSERT_TRUE(loader.savePreset(preset("P2", "Filter"), true, std::nullopt));
    // The second "Filter" gets number 1 since "Filter-0" is taken, and goes in front of it.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Filter-1", "Filter-0"}));
    EXPECT_EQ(reloads.load(), 2);
    EXPECT_EQ(readText(presetsFile()).find('\n'), std::string::npos) << "compact JSON";
    auto loaded = loader.loadPresets();
    ASSERT_TRUE(loaded);
    // Two user presets followed by the built-in one, which is therefore at index 2.
    ASSERT_EQ(loaded->size(), 3u);
    EXPECT_EQ((*loaded)[0].category, "0User Filters");
    EXPECT_EQ((*loaded)[0].isUser, true);
    EXPECT_EQ((*loaded)[2].id, "builtin");
    EXPECT_EQ(readJson(presetsFile())[0]["category"], "") << "the stamped category lives in memory only";
}

TEST_F(UserPresetsTest, MaskImagesAreReplacedAsAWhole) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader.savePreset(preset("P", "Masked", {"A", "B"}), true,
                                  DrawMaskAssets{{"A", "png-a"}, {"B", "png-b"}}));
    EXPECT_EQ(maskFiles("P"), (std::set<std::string>{"A.png", "B.png"}));
    // A changed preset with other masks: the folder is replaced, not merged.
    ASSERT_TRUE(loader.savePreset(preset("P", "Masked", {"C"}), false, DrawMaskAssets{{"C", "png-c"}}));
    EXPECT_EQ(maskFiles("P"), (std::set<std::string>{"C.png"}));
    EXPECT_EQ(readText(masksRoot() / "P" / "C.png"), "png-c");
    // No dictionary: the folder stays; an empty one: it goes.
    ASSERT_TRUE(loader.savePreset(preset("P", "Masked", {"C"}), false, std::nullopt));
    EXPECT_EQ(maskFiles("P"), (std::set<std::string>{"C.png"}));
    // An empty dictionary is an instruction, unlike none: the preset now has no images, so the
    // folder is removed and not left empty.
    ASSERT_TRUE(loader.savePreset(preset("P", "Plain"), false, DrawMaskAssets{}));
    EXPECT_FALSE(exists(masksRoot() / "P"));
    EXPECT_EQ(leftovers(), 0u);
    // An update of a preset that is not stored fails: nothing is written,
    // no images are stored and no reload is sent.
    const std::string list = readText(presetsFile());
    const int reloadsBefore = reloads.load();
    // The image matches the preset's mask, so the unknown id is the only reason to fail.
    auto missing = loader.savePreset(preset("Q", "Elsewhere", {"Z"}), false, DrawMaskAssets{{"Z", "z"}});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, static_cast<int>(LutLibraryErrorCode::presetNotFound));
    EXPECT_EQ(readText(presetsFile()), list);
    EXPECT_FALSE(exists(masksRoot() / "Q"));
    EXPECT_EQ(leftovers(), 0u);
    EXPECT_EQ(reloads.load(), reloadsBefore);
}

TEST_F(UserPresetsTest, MismatchedMaskImagesWriteNothing) {
    auto loader = makeLoader();
    auto saved =
        loader.savePreset(preset("P", "Masked", {"A", "B"}), true, DrawMaskAssets{{"A", "a"}, {"X", "x"}});
    ASSERT_FALSE(saved);
    // The preset draws A and B but images came for A and X, so B is missing and X is extra. The
    // message must name both sides.
    EXPECT_EQ(saved.error().description,
              "Draw Mask assets do not match the preset (missing: [B], extra: [X]).");
    // The check comes before any write: even the preset file, which did not exist yet, is not
    // created.
    EXPECT_FALSE(exists(presetsFile()));
    EXPECT_EQ(leftovers(), 0u);
    EXPECT_EQ(reloads.load(), 0);
}

TEST_F(UserPresetsTest, AnUnreadablePresetFileIsNeverOverwritten) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader.savePreset(preset("P", "Keep"), true, std::nullopt));
    // A record cut off in the middle, as a torn write would leave it. Treating it as an empty list
    // would let the next save replace what can still be recovered.
    const std::string torn = R"([{"id":"P","name":"Keep-0","createdAt":10)";
    writeText(presetsFile(), torn);
    EXPECT_FALSE(loader.savePreset(preset("N", "New"), true, std::nullopt));
    // Loading still succeeds so that the built-in looks remain usable, while the calls that would
    // rewrite the file fail.
    auto loaded = loader.loadPresets();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 1u) << "only the built-in looks";
    auto deleted = loader.deletePreset("P");
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error().code, static_cast<int>(LutLibraryErrorCode::unreadableFile));
    EXPECT_FALSE(loader.duplicatePreset(preset("P", "Keep")));
    EXPECT_EQ(readText(presetsFile()), torn);
    // Only the first save sent a notice; the failed calls and the load sent none.
    EXPECT_EQ(reloads.load(), 1);
}

TEST_F(UserPresetsTest, DeleteAndDuplicate) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader.savePreset(preset("P", "Masked", {"A"}), true, DrawMaskAssets{{"A", "a"}}));
    ASSERT_TRUE(loader.savePreset(preset("R", "Plain"), true, std::nullopt));
    // New presets go first, so after R was saved P sits at index 1. The stored record is used
    // because it carries the numbered name "Masked-0".
    ASSERT_TRUE(loader.duplicatePreset(*json::decode<SavedPresetsValue>(readJson(presetsFile())[1])));
    const json::Json list = readJson(presetsFile());
    ASSERT_EQ(list.size(), 3u);
    const std::string copyID = list[0]["id"];
    // The copy needs its own id, since the mask folder is named after it and sharing one would tie
    // the two presets' images together.
    EXPECT_NE(copyID, "P");
    // A copy keeps the name as it is and gets no further number.
    EXPECT_EQ(list[0]["name"], "Masked-0");
    EXPECT_EQ(list[0]["isUser"], true);
    EXPECT_EQ(maskFiles(copyID), (std::set<std::string>{"A.png"}));
    // The list is now copy, R, P, so index 1 is R. It has no mask folder, and its absence must not
    // stop the duplicate.
    ASSERT_TRUE(loader.duplicatePreset(*json::decode<SavedPresetsValue>(list[1])));
    EXPECT_EQ(readJson(presetsFile()).size(), 4u);

    ASSERT_TRUE(loader.deletePreset("P"));
    EXPECT_FALSE(exists(masksRoot() / "P"));
    // The copy owns real copies of the images, so deleting the original leaves them in place.
    EXPECT_TRUE(exists(masksRoot() / copyID));
    const std::string before = readText(presetsFile());
    const int reloadsBefore = reloads.load();
    // Deleting an unknown id succeeds and leaves the file text as it was, yet still sends a
    // reload.
    ASSERT_TRUE(loader.deletePreset("not-stored"));
    EXPECT_EQ(readText(presetsFile()), before);
    EXPECT_EQ(reloads.load(), reloadsBefore + 1);
}

TEST_F(UserPresetsTest, IdsFromTheFileNeverLeaveTheMasksFolder) {
    auto loader = makeLoader();
    // Joined to a folder inside UserPresets, the id "../precious" would lead to this file, so it
    // shows whether a delete followed the id.
    writeText(documents() / "UserPresets" / "precious" / "keep.png", "keep");
    writeText(
        presetsFile(),
        R"([{"id":"..","name":"Evil","createdAt":1,"filters":{}},{"id":"../precious","name":"Evil","createdAt":1,"filters":{}}])");
    // Joined to the masks folder, ".." means its parent. Both deletes succeed, but must not remove
    // any folder outside.
    ASSERT_TRUE(loader.deletePreset(".."));
    ASSERT_TRUE(loader.deletePreset("../precious"));
    EXPECT_EQ(readText(documents() / "UserPresets" / "precious" / "keep.png"), "keep");
    EXPECT_TRUE(exists(presetsFile()));
    // Where a folder or image would have to be written or copied, such an id is refused outright.
    // The mask id is held to the same rule as the preset id.
    EXPECT_FALSE(loader.savePreset(preset("../x", "Evil"), true, std::nullopt));
    EXPECT_FALSE(loader.savePreset(preset("P", "Evil", {"../../x"}), true, DrawMaskAssets{{"../../x", "x"}}));
    EXPECT_FALSE(loader.duplicatePreset(preset("../precious", "Evil")));
    EXPECT_FALSE(exists(documents() / "x.png"));
}

TEST_F(UserPresetsTest, LeftoversOfAnInterruptedSaveAreCleared) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader.savePreset(preset("P", "Masked", {"A"}), true, DrawMaskAssets{{"A", "old"}}));
    // A crash after the old folder was moved aside and before the new one
    // was moved in: the backup holds the only images.
    const std::string uuid = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
    // Recreates the gap between the two renames: P has no folder, the old images sit in the backup
    // and the new ones in staging.
    std::filesystem::rename(masksRoot() / "P", masksRoot() / (".P-" + uuid + ".backup"));
    writeText(masksRoot() / (".P-" + uuid + ".staging") / "A.png", "new");
    ASSERT_TRUE(loader.loadPresets());
    // Loading restores the backup and drops the staging folder, so the image is "old" and not
    // "new". Clearing both as mere leftovers would lose the only complete set.
    EXPECT_EQ(readText(masksRoot() / "P" / "A.png"), "old");
    EXPECT_EQ(leftovers(), 0u);
}

TEST_F(UserPresetsTest, OverlappingWritesLoseNothing) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader.savePreset(preset("P", "Base"), true, std::nullopt));
    std::vector<std::thread> threads;
    // Threads 0, 2 and 4 duplicate the base preset; 1, 3 and 5 save N1, N3 and N5.
    for (int i = 0; i < 6; ++i)
        threads.emplace_back([&, i] {
            // Racing writers may each lose a race; what counts is the list they leave.
            if (i % 2 == 0)
                loader.duplicatePreset(preset("P", "Base-0"));
            else
                loader.savePreset(preset("N" + std::to_string(i), "New"), true, std::nullopt);
        });
    for (auto& t : threads)
        t.join();
    // One base preset plus six writes make 7. If two threads read the same list and each wrote
    // back its own version, one entry would vanish and the count would be lower.
    EXPECT_EQ(readJson(presetsFile()).size(), 7u);
}

} // namespace
} // namespace velisto

namespace velisto {
namespace {

// A file as the earlier store wrote it: no "filters" form checks beyond an
// object, masks under "_0", and a key this version does not know.
TEST_F(UserPresetsTest, TodaysFileLoadsKeepsItsMasksAndUnknownKeysThroughRewrites) {
    // The mask's own id "m" differs from its Draw id "D" on purpose: the image file and
    // drawMaskIds() go by "D".
    SavedMaskLayersModel stack;
    stack.layers.resize(1);
    stack.layers[0].masks = {{"m", "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{"D", 0, 0}}};
    writeText(presetsFile(), R"([{"id":"M","name":"Masked-0","createdAt":100,"filters":{"exposure":)"
                             R"({"type":"exposure","value":0.5}},"histroical":[],"maskLayers":)" +
                                 json::encode(stack).dump() +
                                 R"(,"category":"","version":2,"future":{"kept":[1,"a"]}}])");
    writeText(masksRoot() / "M" / "D.png", "png-d");
    auto loader = makeLoader();
    auto loaded = loader.loadPresets();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2u);
    SavedPresetsValue masked = (*loaded)[0];
    EXPECT_EQ(drawMaskIds(masked), (std::set<std::string>{"D"}));
    EXPECT_EQ(masked.filters.exposure.value, 0.5);

    // Adding another preset rewrites the whole file, so M's record passes through the writer
    // without being edited itself.
    ASSERT_TRUE(loader.savePreset(preset("N", "Filter"), true, std::nullopt));
    masked.name = "Renamed";
    // The second rewrite replaces M with the decoded and renamed value. The unknown "future" key
    // must survive this as well.
    ASSERT_TRUE(loader.savePreset(masked, false, std::nullopt));
    const json::Json list = readJson(presetsFile());
    ASSERT_EQ(list.size(), 2u);
    // N was put in front, so M is at index 1 and keeps that place when updated. An update takes
    // the name as given, without a number.
    EXPECT_EQ(list[1]["name"], "Renamed");
    EXPECT_EQ(list[1]["future"], json::Json::parse(R"({"kept":[1,"a"]})"));
    EXPECT_TRUE(list[1].contains("maskLayers"));
    // Both saves passed no assets, so the image from before the rewrites must still be there.
    EXPECT_EQ(readText(masksRoot() / "M" / "D.png"), "png-d");
}

} // namespace
} // namespace velisto
