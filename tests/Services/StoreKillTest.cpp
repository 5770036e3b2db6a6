// Each store written by a child process that is killed (SIGKILL) at random
// moments: afterwards every file parses and holds the old or the new
// content, and the next open (a fresh process) leaves no temporary behind.

#include "Services/Luts/RemoteLutLoader.h"
#include "TuCommon/DefaultsStore.h"

#include "LibraryTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <thread>

namespace velisto {
namespace {

using test::LibraryTest;
using namespace std::chrono_literals;

constexpr int kKillsPerStore = 30;

std::string version(int i) {
    return i % 2 == 0 ? "A" : "B";
}

SavedPresetsValue maskedPreset(const std::string& name) {
    json::Json record = {{"id", "P"}, {"name", name}, {"createdAt", 1000.0}};
    SavedMaskLayersModel stack;
    stack.layers.resize(1);
    stack.layers[0].id = "L";
    stack.layers[0].masks.push_back({"M", "", false, "add", "linesOnly", SavedMaskLayersModel::Draw{"M", 0, 0}});
    record["maskLayers"] = json::encode(stack);
    record["filters"] = json::Json::object();
    return *json::decode<SavedPresetsValue>(record);
}

struct KillCase {
    const char* store;
    std::function<void(int)> write; // in the child, over and over
    std::function<void()> open;     // in a fresh child, after the kill
    // In the parent: the files hold one whole version.
    std::function<void()> check;
};

// Runs `body` in a child process; returns its exit status.
int inChild(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

class StoreKillTest : public LibraryTest {
protected:
    std::vector<std::string> strays() {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(*appRootDirectory())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos || name.ends_with(".staging") ||
                name.ends_with(".backup") || name.ends_with(".record"))
                found.push_back(entry.path().string());
        }
        return found;
    }

    void run(const KillCase& c) {
        std::mt19937 random(20260101);
        std::uniform_int_distribution<int> delayMicros(0, 12000);
        for (int kill = 0; kill < kKillsPerStore; ++kill) {
            const pid_t writer = ::fork();
            if (writer == 0) {
                for (int i = 0;; ++i)
                    c.write(i);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(writer, SIGKILL);
            int status = 0;
            ::waitpid(writer, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << c.store;
            c.check();
            // A temporary made within the last clock tick of the kill could
            // look as young as the next process: wait out the tick.
            std::this_thread::sleep_for(20ms);
            ASSERT_EQ(inChild(c.open), 0) << c.store;
            c.check();
            ASSERT_EQ(strays(), std::vector<std::string>{}) << c.store << " after kill " << kill;
            if (HasFatalFailure())
                return;
        }
    }
};

TEST_F(StoreKillTest, EveryStoreSurvivesKillsMidWrite) {
    const auto settingsFile = documents().parent_path() / "Library" / "Preferences" / "settings.json";
    {
        DefaultsStore settings(settingsFile);
        settings.set("look", version(0));
        RemoteLutLoader loader;
        ASSERT_TRUE(loader.store("cube", "Film", LUTType::cube));
        ASSERT_TRUE(loader.renameLut("Film.cube", version(0)));
        ASSERT_TRUE(loader.writeFavorites(Favorites{{version(0)}}));
        ASSERT_TRUE(loader.writeLinkedSources({LinkedLutSource{"S", version(0), {}, "/x"}}));
        ASSERT_TRUE(loader.writeUserPresets({maskedPreset(version(0))}));
        ASSERT_TRUE(loader.savePreset(maskedPreset(version(0)), false, DrawMaskAssets{{"M", version(0)}}));
    }
    const auto isVersion = [](const json::Json& value) {
        return value.is_string() && (value == version(0) || value == version(1));
    };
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
                 EXPECT_EQ(readText(masksRoot() / "P" / "M.png"), record["name"].get<std::string>());
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        run(c);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace velisto
