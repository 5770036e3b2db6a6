// Each store written by a child process that is killed (SIGKILL) at random
// moments: afterwards every file parses and holds the old or the new
// content, and the next open (a fresh process) leaves no temporary behind.

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Projects/ProjectStore.h"
#include "TuCommon/DefaultsStore.h"

#include "LibraryTestSupport.h"
#include "support/KillHarness.h"

namespace velisto {
namespace {

using test::KillCase;
using test::LibraryTest;
using namespace std::chrono_literals;

// The test below runs three newer cases and five others, so 8 x 30 = 240 kills in all. The running
// time grows in step with this number.
constexpr int kKillsPerStore = 30;

// Even counters give A and odd ones B. Anything else found in a file after a kill is damage, which
// is why every store is seeded with version(0) first.
std::string version(int i) {
    return i % 2 == 0 ? "A" : "B";
}

SavedPresetsValue maskedPreset(const std::string& name) {
    json::Json record = {{"id", "P"}, {"name", name}, {"createdAt", 1000.0}};
    SavedMaskLayersModel stack;
    stack.layers.resize(1);
    stack.layers[0].id = "L";
    // The mask id M is also the key under which savePreset() is given the image, and it names the
    // file P/M.png that the check reads.
    stack.layers[0].masks.push_back(
        {"M", "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{"M", 0, 0}});
    record["maskLayers"] = json::encode(stack);
    record["filters"] = json::Json::object();
    return *json::decode<SavedPresetsValue>(record);
}

SavedProjectValue project(const std::string& name) {
    SavedProjectValue p;
    // The id and both dates are fixed, so every save replaces the same project and only the name
    // tells the versions apart.
    p.id = "P";
    p.name = name;
    p.createdAt = p.updatedAt = json::dateFromReferenceSeconds(1000);
    p.mediaRef = MediaRef::photoLibraryAsset("asset");
    p.thumbnailRelativePath = ProjectStore::thumbnailRelativePath(p.id);
    p.thumbnailSize = {512, 384};
    return p;
}

PixelBuffer noise(unsigned seed) {
    PixelBuffer buffer = *PixelBuffer::make(PixelFormat::RGBA8, 640, 480);
    for (int y = 0; y < buffer.height(); ++y)
        for (int i = 0; i < buffer.width() * 4; ++i) {
            // Unsigned arithmetic wraps, so overflow is well defined here. The byte is taken from
            // bits 16 to 23, since the lowest bits of such a generator repeat after few steps. The
            // same seed gives the same picture on every run, and noise hardly compresses, which
            // keeps the file large.
            seed = seed * 1103515245u + 12345u;
            buffer.row<std::uint8_t>(y)[i] = static_cast<std::uint8_t>(seed >> 16);
        }
    return buffer;
}

// A JPEG of noise, about half a megabyte: long enough to write or copy that
// kills land midway.
std::filesystem::path noiseJpeg(const std::filesystem::path& path) {
    // An ASSERT cannot be used in a function that returns a value, so a failed write is recorded
    // and the path is still returned.
    EXPECT_TRUE(writeImage(noise(1), path, {.format = ImageFileFormat::JPEG, .quality = 1.0}));
    return path;
}

class StoreKillTest : public LibraryTest {
protected:
    std::vector<std::string> strays() {
        std::vector<std::string> found;
        // Walks the whole app folder, so one scan finds the leftovers of every store. A store that
        // names its temporary files in another way must be added to the conditions below, or its
        // leftovers go unseen.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(*appRootDirectory())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos || name.ends_with(".staging") ||
                name.ends_with(".backup") || name.ends_with(".record"))
                found.push_back(entry.path().string());
        }
        return found;
    }

    // The project store, the photo library and an image export.
    std::vector<KillCase> newerStoreCases() {
        const auto projects = documents() / "UserProjects";
        const auto photos = *appRootDirectory() / "Photo Library";
        const auto photo = noiseJpeg(documents() / "export-1.jpg");
        // Measured before any kill, as the size each imported copy must have.
        const auto photoSize = std::filesystem::file_size(photo);
        {
            PhotoLibrary library(photos);
            BookmarkStore bookmarks;
            // The project check reads its files without asking whether they exist, so one finished
            // save has to come first. The other two checks here accept a missing file.
            EXPECT_TRUE(ProjectStore(library, bookmarks).save(project(version(0))));
        }
        const auto exported = documents() / PhotoPickerDownloader::kEditingFolderName / "export.jpg";
        // Each case gives a name, the write repeated in the child, the open that follows a kill,
        // and the check. The lambdas copy the paths they use, because these locals are gone by the
        // time the cases run.
        return {
            {"photo export",
             [exported](int i) {
                 static const auto folder = PhotoPickerDownloader::editingFolder();
                 static const PixelBuffer pixels[] = {noise(1), noise(2)};
                 // A failed write leaves the previous picture, which the
                 // check accepts.
                 if (!writeImage(pixels[i % 2], *folder / exported.filename(),
                                 {.format = ImageFileFormat::JPEG}))
                     return;
             },
             [] { EXPECT_TRUE(PhotoPickerDownloader::editingFolder()); },
             [exported] {
                 // A kill before the first export was finished leaves no file, which is a valid
                 // old state.
                 if (!exists(exported))
                     return;
                 auto source = ImageSource::open(exported);
                 ASSERT_TRUE(source) << source.error().detail;
                 // Decoding reads the pixels as well, so a picture with a sound header but missing
                 // data is not accepted on the header alone.
                 EXPECT_TRUE(source->decode());
             }},
            {"project store",
             [photos](int i) {
                 // Static, so the store is opened once in the writing process and the kills fall
                 // on the writes instead of on repeated opens.
                 static PhotoLibrary library(photos);
                 static BookmarkStore bookmarks;
                 static ProjectStore store(library, bookmarks);
                 // The child writes until it is killed; a failed save
                 // leaves the previous version, which the check accepts.
                 if (!store.save(project(version(i))))
                     return;
             },
             [photos] {
                 PhotoLibrary library(photos);
                 BookmarkStore bookmarks;
                 EXPECT_TRUE(ProjectStore(library, bookmarks).loadIndex());
             },
             [this, projects] {
                 const auto index = readJson(projects / "projects.json");
                 ASSERT_EQ(index.size(), 1u);
                 // The index and the project's own file are each compared with both versions but
                 // not with each other, so A in one and B in the other passes.
                 EXPECT_TRUE(index[0]["name"] == version(0) || index[0]["name"] == version(1));
                 const auto file = readJson(projects / "P" / "project.json");
                 EXPECT_TRUE(file["name"] == version(0) || file["name"] == version(1));
             }},
            {"photo library",
             [photos, photo](int) {
                 static PhotoLibrary library(photos);
                 if (!library.performChanges([&](PhotoLibraryChanges& changes) {
                         changes.creationRequestForAsset(PhotoMediaType::image, photo);
                     }))
                     return; // as above: nothing of a failed change is kept
             },
             [photos] { EXPECT_TRUE(PhotoLibrary(photos).allAssets()); },
             [this, photos, photoSize] {
                 // Every file the index lists is a whole copy.
                 const auto indexFile = photos / PhotoLibrary::kIndexFileName;
                 if (!exists(indexFile))
                     return;
                 for (const auto& asset : readJson(indexFile)["assets"]) {
                     const auto file = photos / asset["originalFile"].get<std::string>();
                     ASSERT_TRUE(exists(file)) << file;
                     // Only the size is compared: it shows a copy that was cut short, not one with
                     // wrong bytes.
                     EXPECT_EQ(std::filesystem::file_size(file), photoSize) << file;
                 }
             }},
        };
    }

    void run(const KillCase& c) {
        // The scan is passed as a function, so it sees the folder as it is when the harness calls
        // it, not as it was before the kills.
        test::runKills(c, kKillsPerStore, [this] { return strays(); });
    }
};

TEST_F(StoreKillTest, EveryStoreSurvivesKillsMidWrite) {
    const auto settingsFile = documents().parent_path() / "Library" / "Preferences" / "settings.json";
    {
        DefaultsStore settings(settingsFile);
        settings.set("look", version(0));
        RemoteLutLoader loader;
        ASSERT_TRUE(loader.store("cube", "Film", LUTType::cube));
        // store() names the record Film, which is neither version, so it is renamed before the
        // first check. The file stays Film.cube, because a rename changes only the name in the
        // record.
        ASSERT_TRUE(loader.renameLut("Film.cube", version(0)));
        ASSERT_TRUE(loader.writeFavorites(Favorites{{version(0)}}));
        ASSERT_TRUE(loader.writeLinkedSources({LinkedLutSource{"S", version(0), {}, "/x"}}));
        ASSERT_TRUE(loader.writeUserPresets({maskedPreset(version(0))}));
        // The image holds the same text as the preset's name, so a name from one save next to an
        // image from another can be noticed later.
        ASSERT_TRUE(loader.savePreset(maskedPreset(version(0)), false, DrawMaskAssets{{"M", version(0)}}));
    }
    const auto isVersion = [](const json::Json& value) {
        // The type is tested first, so a missing or null entry counts as damage.
        return value.is_string() && (value == version(0) || value == version(1));
    };
    // These lambdas hold references to locals of this test, which is fine only because the cases
    // run before it returns.
    const std::vector<KillCase> cases{
        {"settings",
         [&](int i) {
             static DefaultsStore settings(settingsFile);
             settings.set("look", version(i));
         },
         [&] { DefaultsStore settings(settingsFile); },
         [&] { EXPECT_TRUE(isVersion(readJson(settingsFile)["look"])); }},
        {"LUT library",
         [](int i) {
             static RemoteLutLoader loader;
             (void)loader.renameLut("Film.cube", version(i));
         },
         [] { (void)RemoteLutLoader().loadLuts(); },
         [&] {
             EXPECT_TRUE(isVersion(readJson(lutsFile())[0]["name"]));
             // The content must be untouched by all the renames, whichever name the record ended
             // with.
             EXPECT_EQ(readText(storage() / "Film.cube"), "cube");
         }},
        {"favourites",
         [](int i) {
             static RemoteLutLoader loader;
             (void)loader.writeFavorites(Favorites{{version(i)}});
         },
         [] { (void)RemoteLutLoader().readFavorites(); },
         [&] { EXPECT_TRUE(isVersion(readJson(favoritesFile())["paths"][0])); }},
        {"linked sources",
         [](int i) {
             static RemoteLutLoader loader;
             (void)loader.writeLinkedSources({LinkedLutSource{"S", version(i), {}, "/x"}});
         },
         [] { (void)RemoteLutLoader().loadLinkedSources(); },
         [&] { EXPECT_TRUE(isVersion(readJson(linkedFile())[0]["displayName"])); }},
        {"user presets",
         [](int i) {
             static RemoteLutLoader loader;
             (void)loader.savePreset(maskedPreset(version(i)), false, DrawMaskAssets{{"M", version(i)}});
         },
         [] { (void)RemoteLutLoader().loadPresets(); },
         [&] {
             const auto record = readJson(presetsFile())[0];
             EXPECT_TRUE(isVersion(record["name"]));
             // The images belong to the listed record once an open has
             // finished or dropped what a kill cut short.
             if (strays().empty()) {
                 // Name B beside an image holding A would mean that only half of a save was kept.
                 EXPECT_EQ(readText(masksRoot() / "P" / "M.png"), record["name"].get<std::string>());
             }
         }},
    };
    for (const auto& c : newerStoreCases()) {
        SCOPED_TRACE(c.name);
        run(c);
        // A failed ASSERT in a check leaves only that function. Without this test the loop would
        // go on to the next store.
        if (HasFatalFailure())
            return;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace velisto
